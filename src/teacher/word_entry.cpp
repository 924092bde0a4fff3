/*
 * Checks what a teacher types as a new word, and builds the file names a word's picture and
 * recording take. italianWord trims the text, looks for an article before a noun, then checks each
 * character. Each refusal writes an Italian reason through tell, which accepts a null pointer.
 */
#include "teacher/word_entry.h"

#include <QStringList>

#include <algorithm>

namespace {
// Besides ASCII letters, these accented vowels are the only letters accepted, in either case.
const QString AccentedVowels = QStringLiteral("ÀÈÉÌÍÒÓÙÚàèéìíòóùú");

bool isItalianLetter(QChar c)
{
    const char16_t u = c.unicode();
    // Apostrophes, spaces, digits and every other character fall outside these ranges, so they are
    // refused.
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || AccentedVowels.contains(c);
}

void tell(QString *why, const QString &text)
{
    if (why)
        *why = text;
}

// The articles a teacher may type before a noun: elided (L'APE, UN'OCA) or
// apart (IL CANE, UNA RANA), in capitals.
const QStringList ElidedArticles{QStringLiteral("L"), QStringLiteral("UN"), QStringLiteral("GL")};
const QStringList Articles{QStringLiteral("IL"), QStringLiteral("LO"),  QStringLiteral("LA"),
                           QStringLiteral("I"),  QStringLiteral("GLI"), QStringLiteral("LE"),
                           QStringLiteral("UN"), QStringLiteral("UNO"), QStringLiteral("UNA")};
// Both the straight apostrophe and the typographic one are recognised.
const QString Apostrophes = QStringLiteral("'’");

bool allItalianLetters(const QString &text)
{
    // Empty text counts as no noun, so a bare "L'" or a single word is not taken for article plus
    // noun.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isItalianLetter);
}

// The noun of an article and a noun (L'APE, IL CANE), in capitals; empty for anything else.
QString nounAfterArticle(const QString &word)
{
    const QString upper = toDisplayCase(word);
    for (const QChar apostrophe : Apostrophes) {
        // at > 0 needs an article before the apostrophe. For "l'ape", upper is L'APE, at is 1, "L"
        // is an elided article and APE is all letters, so APE comes back.
        const qsizetype at = upper.indexOf(apostrophe);
        if (at > 0 && ElidedArticles.contains(upper.left(at)) && allItalianLetters(upper.mid(at + 1)))
            return upper.mid(at + 1);
    }
    // Empty parts are skipped, so "IL  CANE" with two spaces still splits into exactly two parts.
    const QStringList parts = upper.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 2 && Articles.contains(parts[0]) && allItalianLetters(parts[1]))
        return parts[1];
    return {};
}
}

std::optional<QString> italianWord(const QString &typed, QString *why)
{
    const QString word = typed.trimmed();
    if (word.isEmpty()) {
        tell(why, QStringLiteral("Scrivi la parola."));
        return std::nullopt;
    }
    // This runs before the character loop, so "IL CANE" gets the article advice instead of a
    // complaint about the space.
    if (const QString noun = nounAfterArticle(word); !noun.isEmpty()) {
        tell(why, QStringLiteral("Scrivi la parola senza l'articolo: %1, non %2.").arg(noun, toDisplayCase(word)));
        return std::nullopt;
    }
    for (const QChar c : word) {
        if (!isItalianLetter(c)) {
            // A surrogate is one half of a character outside the Basic Multilingual Plane, such as
            // an emoji. It is named as a symbol instead of printing half a pair.
            const QString shown = c.isSpace()       ? QStringLiteral("lo spazio")
                                  : c.isSurrogate() ? QStringLiteral("un simbolo")
                                                    : QStringLiteral("«%1»").arg(c);
            tell(why, QStringLiteral("La parola può avere solo lettere dell'alfabeto italiano: %1 non va bene.")
                          .arg(shown));
            return std::nullopt;
        }
    }
    return toDisplayCase(word);
}

QString pictureFileName(const Syllables &syllables, const QString &separator, const QString &extension)
{
    // For GAT, TO, separator "-" and extension PNG, the name is GAT-TO.png. The separator is
    // inserted as given.
    return syllables.left + separator + syllables.right + QLatin1Char('.') + extension.toLower();
}

QString recordingFileName(const QString &word)
{
    return word + QStringLiteral(".wav");
}
