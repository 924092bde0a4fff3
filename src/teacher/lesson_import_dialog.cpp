/*
 * Shows what importing a lesson file would do before anything is written, then asks about each
 * replacement and hands the answers to the importer. The constructor offers a free lesson name and
 * explains any clash with the file's own name. It builds one card per planned picture, captioned
 * "nuova" or "sostituisce", with a note on where a replaced word already is. importLesson checks
 * the trimmed name with nameProblem, asks one question per replacing word and passes the answers
 * on. The dialog closes only when the importer reports success, so after a failed import it stays
 * open for another try.
 */
#include "teacher/lesson_import_dialog.h"
#include "platform/plain_text.h"
#include "game/words.h"
#include "round/card_geometry.h"
#include "teacher/import_cards_model.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Room around each card in the list, for its word and what becomes of it beneath.
constexpr int CellMargin = 20;
// Added beneath each card for two text lines: the word and "nuova" or "sostituisce".
constexpr int CellTextHeight = 52;
// With VisibleColumns, the list's minimum size is four cells wide and two cells tall.
constexpr int VisibleRows = 2;
constexpr int VisibleColumns = 4;

// Replacing words are those with any entry in replaces; the rest are fresh. For example, a plan of
// 5 with 2 replacing gives "3 parole nuove; 2 parole ci sono già…", and a plan where all replace
// gives "0 parole nuove" followed by that note.
QString summary(const QList<ImportedWord> &plan)
{
    const qsizetype replacing =
        std::count_if(plan.cbegin(), plan.cend(), [](const ImportedWord &word) { return !word.replaces.isEmpty(); });
    const qsizetype fresh = plan.size() - replacing;
    QString text = fresh == 1 ? QStringLiteral("Una parola nuova") : QStringLiteral("%1 parole nuove").arg(fresh);
    if (replacing == 1)
        text += QStringLiteral("; una parola c'è già nella raccolta: prima di sostituirla ti sarà chiesto.");
    else if (replacing > 1)
        text += QStringLiteral("; %1 parole ci sono già nella raccolta: prima di sostituire ciascuna ti sarà chiesto.")
                    .arg(replacing);
    else
        text += u'.';
    return text;
}

// Why another lesson, or the game, has the name already; empty when none has.
QString clashOf(const QString &name, const QStringList &lessons)
{
    // The whole-collection name is checked first, so it gives its own reason even when no lesson
    // has that name; both checks ignore case.
    if (name.compare(WholeCollectionLesson, Qt::CaseInsensitive) == 0)
        return QStringLiteral("«%1» è il nome che il gioco dà a tutte le parole insieme").arg(name);
    if (lessons.contains(name, Qt::CaseInsensitive))
        return QStringLiteral("C'è già una lezione di nome «%1»").arg(name);
    return {};
}

// What becomes of the voice of a word replaced, when the lesson brings none; empty otherwise.
QString keptVoiceNote(const ImportedWord &word)
{
    // keptVoice is non-empty only when the file brings no recording and a replaced word has one,
    // so this note appears only then.
    return word.keptVoice.isEmpty() ? QString()
                                    : QStringLiteral("La lezione non porta la sua voce: resterà quella di prima.");
}

// Joins each replaced word's place and picture name, such as "nella lezione Animali (GAT-TO.gif),
// tra le parole senza lezione (gatto.png)".
QString places(const ImportedWord &word)
{
    QStringList where;
    for (const CollectionWord &old : word.replaces)
        where << QStringLiteral("%1 (%2)").arg(wordPlace(old), old.pictureName);
    return where.join(QStringLiteral(", "));
}
}

// The offered name avoids the existing lessons and the whole-collection name. With a lesson
// "Animali" present, a file named "Animali" is offered "Animali (2)".
LessonImportDialog::LessonImportDialog(const LessonFileContents &contents, const QList<ImportedWord> &plan,
                                       const QStringList &lessons, const EntryReader &readEntry, Importer importer,
                                       QWidget *parent)
    : QDialog(parent),
      m_plan(plan),
      m_lessons(lessons),
      m_import(std::move(importer)),
      m_name(new QLineEdit(freeLessonName(contents.lessonName, QStringList(lessons) << WholeCollectionLesson), this)),
      m_cards(new QListView(this))
{
    setWindowTitle(QStringLiteral("Importa lezione"));
    m_name->setObjectName(QStringLiteral("lessonNameEdit"));
    m_cards->setObjectName(QStringLiteral("importCards"));

    auto *heading = plainLabel(QStringLiteral("La lezione «%1» contiene queste carte.").arg(contents.lessonName), this);
    heading->setObjectName(QStringLiteral("importHeading"));
    heading->setWordWrap(true);
    auto *clash = plainLabel(QStringLiteral("%1: la nuova lezione avrà il nome che scrivi qui sotto.")
                                 .arg(clashOf(contents.lessonName, lessons)),
                             this);
    clash->setObjectName(QStringLiteral("nameClash"));
    clash->setWordWrap(true);
    // The offered name differs from the file's only when freeLessonName found that name taken, by
    // the same case-blind checks clashOf makes, so the clash text is never empty when shown.
    clash->setVisible(m_name->text() != contents.lessonName);

    m_cards->setViewMode(QListView::IconMode);
    m_cards->setMovement(QListView::Static);
    m_cards->setResizeMode(QListView::Adjust);
    // Laid out by the first card alone: the others are drawn only when they come into view.
    m_cards->setUniformItemSizes(true);
    m_cards->setIconSize(QSize(Board::CardWidth, Board::CardHeight));
    // Each grid cell is the card plus CellMargin across and CellTextHeight below.
    const QSize cell(Board::CardWidth + CellMargin, Board::CardHeight + CellTextHeight);
    m_cards->setGridSize(cell);
    m_cards->setSelectionMode(QAbstractItemView::NoSelection);
    // The extra CellMargin leaves room beside the four columns.
    m_cards->setMinimumSize(cell.width() * VisibleColumns + CellMargin, cell.height() * VisibleRows);
    QList<ImportCard> cards;
    // A replacing card's note names where the word already is and, when its voice stays, says so.
    // trimmed drops the trailing space left when that note is empty.
    for (const ImportedWord &word : plan) {
        const QString shown = pictureWord(word.picture.name);
        const bool replacing = !word.replaces.isEmpty();
        cards.append({word.picture,
                      QStringLiteral("%1\n%2").arg(shown, replacing ? QStringLiteral("sostituisce")
                                                                    : QStringLiteral("nuova")),
                      replacing ? QStringLiteral("%1 c'è già %2. %3")
                                      .arg(shown, places(word), keptVoiceNote(word))
                                      .trimmed()
                                : QString(),
                      replacing});
    }
    // The model is parented to the view and reads each picture's bytes through readEntry.
    m_cards->setModel(new ImportCardsModel(cards, readEntry, m_cards));
    auto *counts = plainLabel(summary(plan), this);
    counts->setObjectName(QStringLiteral("importSummary"));
    counts->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *confirm = buttons->addButton(QStringLiteral("&Importa"), QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("importButton"));
    confirm->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Accept is not wired straight to accept(): importLesson decides whether the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &LessonImportDialog::importLesson);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *name = new QFormLayout;
    name->addRow(QStringLiteral("&Nome della lezione:"), m_name);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(name);
    layout->addWidget(clash);
    layout->addWidget(m_cards, 1);
    layout->addWidget(counts);
    layout->addWidget(buttons);
}

// Checks run in order: empty, then a leading dot, "/" or NUL, then a clash. The message names only
// the dot and "/", though NUL is refused with it.
QString LessonImportDialog::nameProblem(const QString &name, const QStringList &lessons)
{
    if (name.isEmpty())
        return QStringLiteral("Scrivi il nome della lezione.");
    if (name.startsWith(u'.') || name.contains(u'/') || name.contains(QChar(0)))
        return QStringLiteral("Il nome di una lezione non può cominciare con un punto né contenere «/».");
    if (const QString clash = clashOf(name, lessons); !clash.isEmpty())
        return clash + u'.';
    return {};
}

void LessonImportDialog::importLesson()
{
    // Leading and trailing spaces are dropped, so "  Animali " is checked and imported as
    // "Animali".
    const QString name = m_name->text().trimmed();
    // The dialog stays open with the name field focused, so the teacher can correct it.
    if (const QString problem = nameProblem(name, m_lessons); !problem.isEmpty()) {
        plainWarning(this, windowTitle(), problem);
        m_name->setFocus();
        return;
    }
    QStringList skipWords;
    QStringList replaceKeys;
    // One question per replacing word, in plan order. Yes records the word's whole-word key in
    // replaceKeys; No records its picture stem in skipWords.
    for (const ImportedWord &word : m_plan) {
        if (word.replaces.isEmpty())
            continue;
        const QString shown = pictureWord(word.picture.name);
        if (plainYesNo(this, windowTitle(),
                       QStringLiteral("La parola %1 c'è già %2.\nSostituirla con quella della lezione?%3\n"
                                      "Se rispondi No, la lezione sarà importata senza questa parola.")
                           .arg(shown, places(word),
                                word.keptVoice.isEmpty() ? QString() : u' ' + keptVoiceNote(word))))
            replaceKeys << word.key;
        else
            skipWords << word.name;
    }
    // The importer reports its own failure. The dialog then stays open, and pressing Importa again
    // asks every question again.
    if (m_import(name, skipWords, replaceKeys))
        accept();
}
