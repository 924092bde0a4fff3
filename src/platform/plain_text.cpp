#include "platform/plain_text.h"

#include <QInputDialog>
#include <QLabel>
#include <QTextDocument>

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Set before the text, so that the text is never laid out as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel *plainLabel(QWidget *parent)
{
    return plainLabel(QString(), parent);
}

void makePlain(QMessageBox &box)
{
    box.setTextFormat(Qt::PlainText);
}

QMessageBox::StandardButton showPlainMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                             const QString &text, QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, QString(), buttons, parent);
    makePlain(box);
    box.setText(text);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void plainWarning(QWidget *parent, const QString &title, const QString &text)
{
    showPlainMessage(parent, QMessageBox::Warning, title, text);
}

void plainInformation(QWidget *parent, const QString &title, const QString &text)
{
    showPlainMessage(parent, QMessageBox::Information, title, text);
}

void plainCritical(QWidget *parent, const QString &title, const QString &text)
{
    showPlainMessage(parent, QMessageBox::Critical, title, text);
}

bool plainYesNo(QWidget *parent, const QString &title, const QString &text)
{
    return showPlainMessage(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No) == QMessageBox::Yes;
}

namespace {
// Asks with the dialog, its label plain: QInputDialog makes its label when it is first given one, and keeps it.
std::optional<QString> askPlain(QInputDialog &dialog, const QString &title, const QString &label)
{
    dialog.setWindowTitle(title);
    dialog.setLabelText(QString());
    if (auto *shown = dialog.findChild<QLabel *>())
        shown->setTextFormat(Qt::PlainText);
    dialog.setLabelText(label);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}
} // namespace

std::optional<QString> plainTextInput(QWidget *parent, const QString &title, const QString &label,
                                      const QString &text)
{
    QInputDialog dialog(parent);
    dialog.setTextValue(text);
    return askPlain(dialog, title, label);
}

std::optional<QString> plainItemChoice(QWidget *parent, const QString &title, const QString &label,
                                       const QStringList &items)
{
    QInputDialog dialog(parent);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    return askPlain(dialog, title, label);
}

QString plainToolTip(const QString &text)
{
    // Starting with a tag makes Qt take the tooltip as rich text, in which the escaped text stands as spelt.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
