#pragma once
#include <QString>
#include <optional>

// The naming rule: a picture named after its two syllables joined by the
// separator (GAT-TO.gif) gives the captions GAT and TO and the word GATTO.
struct Syllables
{
    QString left;
    QString right;
};

// The two syllables when the text holds the separator exactly once (an exact,
// case-sensitive comparison). A separator that is not one character never splits.
std::optional<Syllables> splitWord(const QString &text, const QString &separator);
// As splitWord, with the separator of the settings.
std::optional<Syllables> SplitWord(const QString &text);

// The whole word for a half-card's Tag (a picture's full path) or a joined
// card's Tag (a word, given back unchanged).
QString WordPart(const QString &text);

// The whole word a picture's file name gives: its syllables joined, or its
// whole stem when it does not split.
QString pictureWord(const QString &fileName);

// Upper case by the user's locale rules (perché gives PERCHÉ).
QString toDisplayCase(const QString &text);

// A picture's file name without its extension (the last 4 characters, 5 for
// ".jpeg" and ".webp").
QString pictureStem(const QString &fileName);
