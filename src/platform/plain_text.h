#pragma once
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

class QInputDialog;
class QLabel;
class QWidget;

// Texts from outside the program (names of files, folders, lessons and words,
// a lesson file's fields, the system's errors) are shown as they are spelt:
// Qt's automatic rich-text detection would follow an <img> that a stranger
// named, opening any file on the disk. Every label, message, question and
// tooltip goes through these.

// A label that shows its text as it is spelt.
QLabel *plainLabel(const QString &text, QWidget *parent);
QLabel *plainLabel(QWidget *parent);

// A message box whose text is shown as it is spelt; call before setText. Its
// informative text, which has a label of its own, is not used.
void makePlain(QMessageBox &box);

QMessageBox::StandardButton showPlainMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                             const QString &text,
                                             QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
void plainWarning(QWidget *parent, const QString &title, const QString &text);
void plainInformation(QWidget *parent, const QString &title, const QString &text);
void plainCritical(QWidget *parent, const QString &title, const QString &text);
// Yes or No, No by default.
bool plainYesNo(QWidget *parent, const QString &title, const QString &text);

// The text typed; nothing when cancelled.
std::optional<QString> plainTextInput(QWidget *parent, const QString &title, const QString &label,
                                      const QString &text);
// The item chosen; nothing when cancelled.
std::optional<QString> plainItemChoice(QWidget *parent, const QString &title, const QString &label,
                                       const QStringList &items);

// A tooltip that shows its text as it is spelt, line breaks kept.
QString plainToolTip(const QString &text);
