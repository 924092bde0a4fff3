/*
 * A two-syllable split editor for one typed word, kept in three pieces of state: the validated
 * word (m_word), the length of its first syllable (m_cut, 0 for no split) and the Italian reason
 * there is none (m_why). Typing runs wordEdited, which validates the text with italianWord and
 * takes the split from proposeSyllables when spelling gives one. The arrows run moveSplit. Both
 * end in showSplit, which redraws the split, enables the arrows, shows or hides the reason and
 * emits changed. setSyllables fills the field and then lets the given split replace the proposed
 * one.
 */
#include "teacher/word_editor.h"
#include "platform/plain_text.h"
#include "game/syllables.h"
#include "settings/option_values.h"
#include "teacher/word_entry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
// The split is shown larger than the text around it, as the card's captions are.
constexpr qreal SplitFontScale = 1.6;
}

WordEditor::WordEditor(QWidget *parent)
    : QWidget(parent),
      m_edit(new QLineEdit(this)),
      m_split(plainLabel(this)),
      m_earlier(new QToolButton(this)),
      m_later(new QToolButton(this)),
      m_problem(plainLabel(this))
{
    m_edit->setObjectName(QStringLiteral("wordEdit"));
    m_split->setObjectName(QStringLiteral("splitLabel"));
    m_earlier->setObjectName(QStringLiteral("splitEarlier"));
    m_later->setObjectName(QStringLiteral("splitLater"));
    m_problem->setObjectName(QStringLiteral("wordProblem"));

    m_edit->setPlaceholderText(QStringLiteral("per esempio: gatto"));
    m_earlier->setArrowType(Qt::LeftArrow);
    m_later->setArrowType(Qt::RightArrow);
    m_earlier->setToolTip(QStringLiteral("Sposta la divisione a sinistra"));
    m_later->setToolTip(QStringLiteral("Sposta la divisione a destra"));
    QFont big = m_split->font();
    big.setPointSizeF(big.pointSizeF() * SplitFontScale);
    big.setBold(true);
    m_split->setFont(big);
    // The label is sized for a long split ahead of time, so its width does not change as the cut
    // moves or the word grows.
    m_split->setMinimumWidth(m_split->fontMetrics().horizontalAdvance(QStringLiteral("MMMMM-MMMMM")));
    m_split->setAlignment(Qt::AlignCenter);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #a00000"));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *wordLabel = plainLabel(QStringLiteral("&Parola:"), this);
    wordLabel->setBuddy(m_edit);
    layout->addWidget(wordLabel, 0, 0);
    layout->addWidget(m_edit, 0, 1, 1, 3);
    layout->addWidget(plainLabel(QStringLiteral("Sillabe:"), this), 1, 0);
    layout->addWidget(m_earlier, 1, 1);
    layout->addWidget(m_split, 1, 2);
    layout->addWidget(m_later, 1, 3);
    layout->addWidget(m_problem, 2, 0, 1, 4);
    layout->setColumnStretch(2, 1);

    // textEdited fires only for the user's typing, not for setText, so setSyllables has to call
    // wordEdited itself.
    connect(m_edit, &QLineEdit::textEdited, this, &WordEditor::wordEdited);
    connect(m_earlier, &QToolButton::clicked, this, [this] { moveSplit(-1); });
    connect(m_later, &QToolButton::clicked, this, [this] { moveSplit(1); });
    // Starts from the empty field: no word, no cut, arrows disabled and the reason hidden, and
    // changed is emitted once.
    wordEdited();
}

void WordEditor::setSyllables(const Syllables &syllables)
{
    m_edit->setText(syllables.left + syllables.right);
    // wordEdited turns the text into the validated word and may propose a different cut. The given
    // split replaces that cut only when the validated word equals the two halves joined; for GAT
    // and TO, m_word is GATTO and m_cut becomes 3.
    wordEdited();
    if (m_word == syllables.left + syllables.right) {
        m_cut = int(syllables.left.size());
        m_why.clear();
    }
    showSplit();
}

std::optional<Syllables> WordEditor::syllables() const
{
    // A cut of 0 means no split. Every cut set in this class leaves both halves non-empty.
    if (m_cut <= 0)
        return std::nullopt;
    return Syllables{m_word.left(m_cut), m_word.mid(m_cut)};
}

QString WordEditor::problem() const
{
    return m_why;
}

void WordEditor::wordEdited()
{
    // The cut is cleared first, so each branch that finds a problem leaves no split behind.
    m_cut = 0;
    QString why;
    const std::optional<QString> word = italianWord(m_edit->text(), &why);
    m_word = word.value_or(QString());
    if (!word) {
        m_why = m_edit->text().trimmed().isEmpty() ? QStringLiteral("Scrivi la parola.") : why;
    } else if (m_word.size() < 2) {
        m_why = QStringLiteral("Una parola di una lettera sola non si può dividere in due sillabe.");
    } else if (const std::optional<Syllables> proposed = proposeSyllables(m_word)) {
        m_cut = int(proposed->left.size());
        m_why.clear();
    } else if (oneSyllable()) {
        m_why = QStringLiteral("«%1» ha una sola sillaba: sulle due metà della carta ci vogliono due sillabe. "
                               "Scegli una parola di due sillabe.")
                    .arg(m_word);
    } else {
        // The cut stays 0 here. The first arrow press places it.
        m_why = QStringLiteral("«%1» non ha due sillabe: scegli con le frecce dove dividerla.").arg(m_word);
    }
    showSplit();
}

bool WordEditor::oneSyllable() const
{
    const std::optional<QStringList> all = spellingSyllables(m_word);
    return all && all->size() == 1;
}

bool WordEditor::splittable() const
{
    return m_word.size() >= 2 && !oneSyllable();
}

void WordEditor::moveSplit(int step)
{
    if (!splittable())
        return;
    // With no cut yet, the first press of either arrow puts the cut at the middle without
    // stepping. For GATTO (5 letters), from is 2, so the cut is 2. The next right press makes it
    // 3. The clamp to 1 through size−1 keeps both halves non-empty.
    const int from = m_cut > 0 ? m_cut : int(m_word.size()) / 2;
    m_cut = std::clamp(m_cut > 0 ? from + step : from, 1, int(m_word.size()) - 1);
    // A split chosen by hand settles the "choose where to split" reason, so the reason is cleared.
    m_why.clear();
    showSplit();
}

void WordEditor::showSplit()
{
    const std::optional<Syllables> parts = syllables();
    m_split->setText(parts ? parts->left + Settings.tSep + parts->right : m_word);
    // At the first and last possible cut the matching arrow turns off. With no cut (0), both
    // arrows stay on while the word is splittable.
    m_earlier->setEnabled(splittable() && m_cut != 1);
    m_later->setEnabled(splittable() && m_cut != m_word.size() - 1);
    // Nothing typed yet is no fault to show; the empty field says what to type.
    m_problem->setText(m_why);
    m_problem->setVisible(!m_why.isEmpty() && !m_edit->text().trimmed().isEmpty());
    // Emitted after every redraw, including the one the constructor causes, so listeners can read
    // syllables() and problem() again.
    emit changed();
}
