#include "teacher/rename_dialog.h"
#include "teacher/word_editor.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

RenameDialog::RenameDialog(const Syllables &current, std::function<bool(const Syllables &)> rename, QWidget *parent)
    : QDialog(parent), m_word(new WordEditor(this))
{
    setWindowTitle(QStringLiteral("Rinomina %1").arg(current.left + current.right));
    m_word->setSyllables(current);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("&Rinomina"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("renameOk"));
    buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_word);
    layout->addWidget(buttons);
    connect(m_word, &WordEditor::changed, this, [this, ok] { ok->setEnabled(m_word->syllables().has_value()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, [this, rename] {
        if (const auto syllables = m_word->syllables(); syllables && rename(*syllables))
            accept();
    });
}
