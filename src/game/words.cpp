/*
 * Splits a picture's name into two syllables around a single separator, and rebuilds the whole
 * word from a file name or a path. WordPart takes the part after the last native path separator,
 * pictureWord strips the extension with pictureStem, and SplitWord joins the syllables using the
 * separator from the settings. Text with no separator, or one that does not split, comes back as
 * it is.
 */
#include "game/words.h"
#include "settings/option_values.h"

#include <QDir>
#include <QLocale>

namespace {
// A picture extension has three letters and a dot, or four for these.
constexpr int ExtensionLength = 4;
const QLatin1StringView LongExtensions[] = {QLatin1StringView(".jpeg"), QLatin1StringView(".webp")};
}

std::optional<Syllables> splitWord(const QString &text, const QString &separator)
{
    // The separator must be exactly one character, so an empty or two-character separator never
    // splits anything.
    if (separator.size() != 1)
        return std::nullopt;
    const QChar sep = separator.at(0);
    // Both no separator and two or more separators give no split: "GAT-TO-NE" gives nothing, while
    // "GAT-TO" gives GAT and TO.
    if (text.count(sep) != 1)
        return std::nullopt;
    const qsizetype at = text.indexOf(sep);
    return Syllables{text.left(at), text.mid(at + 1)};
}

std::optional<Syllables> SplitWord(const QString &text)
{
    return splitWord(text, Settings.tSep);
}

QString pictureStem(const QString &fileName)
{
    int length = ExtensionLength;
    for (const QLatin1StringView extension : LongExtensions)
        if (fileName.endsWith(extension, Qt::CaseInsensitive))
            length = int(extension.size());
    // qMax stops the count from going negative when a name is shorter than its extension.
    // "GAT-TO.gif" (10 characters) loses 4 and gives "GAT-TO", while "x.jpeg" loses 5 and gives
    // "x".
    return fileName.left(qMax<qsizetype>(0, fileName.size() - length));
}

QString WordPart(const QString &text)
{
    if (text.isEmpty())
        return QString();
    // Only the platform's own separator marks a path; text without one is taken as an already
    // joined word and returned unchanged.
    const qsizetype slash = text.lastIndexOf(QDir::separator());
    if (slash < 0)
        return text;
    return pictureWord(text.mid(slash + 1));
}

QString pictureWord(const QString &fileName)
{
    const QString stem = pictureStem(fileName);
    if (const auto parts = SplitWord(stem))
        return parts->left + parts->right;
    return stem;
}

QString toDisplayCase(const QString &text)
{
    return QLocale().toUpper(text);
}
