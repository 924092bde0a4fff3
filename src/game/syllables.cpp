#include "game/syllables.h"

#include <vector>

namespace {
const QString Strong = QStringLiteral("AEOÀÈÉÒÓ");
const QString Weak = QStringLiteral("IUÌÍÙÚ");
const QString Alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
// Stops and F, V that, followed by L or R, begin Italian words (PRATO, BLU).
const QString BeforeLiquid = QStringLiteral("BCDFGPTV");
const QString Liquids = QStringLiteral("LR");
// Letters H joins into one consonant: CH and GH.
const QString BeforeH = QStringLiteral("CG");

// A letter, or CH / GH as one consonant.
using Token = QString;
using Tokens = std::vector<Token>;

bool isOneOf(const Token &t, const QString &set) { return t.size() == 1 && set.contains(t.front()); }
bool isStrong(const Token &t) { return isOneOf(t, Strong); }
bool isWeak(const Token &t) { return isOneOf(t, Weak); }
bool isVowel(const Token &t) { return isStrong(t) || isWeak(t); }

std::optional<QString> letters(const QString &text)
{
    const QString word = text.trimmed().toUpper().normalized(QString::NormalizationForm_C);
    if (word.isEmpty())
        return std::nullopt;
    for (const QChar c : word)
        if (!Alphabet.contains(c) && !Strong.contains(c) && !Weak.contains(c))
            return std::nullopt;
    return word;
}

Tokens tokens(const QString &word)
{
    Tokens out;
    for (const QChar c : word) {
        if (c == QLatin1Char('H') && !out.empty() && isOneOf(out.back(), BeforeH))
            out.back() += c;
        else
            out.emplace_back(c);
    }
    return out;
}

QString joined(Tokens::const_iterator from, Tokens::const_iterator to)
{
    QString text;
    for (auto t = from; t != to; ++t)
        text += *t;
    return text;
}

// True when the consonants can begin an Italian word, so spelling keeps them together.
bool beginsAWord(Tokens::const_iterator from, Tokens::const_iterator to)
{
    const auto count = to - from;
    if (count <= 1)
        return true;
    if (*from == QLatin1String("S"))
        return *(from + 1) != QLatin1String("S") && beginsAWord(from + 1, to);
    if (count == 2) {
        const Token &first = *from;
        const Token &second = *(from + 1);
        return (isOneOf(first, BeforeLiquid) && isOneOf(second, Liquids))
               || (first == QLatin1String("G") && second == QLatin1String("N"));
    }
    return false;
}

// How many consonants between two vowels stay with the vowel before. No word
// begins with a doubled consonant, CQ or CCH, so these split like any group
// that begins no word. A single consonant begins a word, so the loop ends.
std::ptrdiff_t consonantsLeft(const Tokens &group)
{
    std::ptrdiff_t left = 0;
    while (!beginsAWord(group.begin() + left, group.end()))
        ++left;
    return left;
}

// Where a run of vowels splits into syllables, as positions in the run.
std::vector<std::ptrdiff_t> vowelBreaks(const Tokens &vowels)
{
    std::vector<std::ptrdiff_t> breaks;
    for (std::size_t i = 1; i < vowels.size(); ++i) {
        const Token &before = vowels[i - 1];
        const Token &here = vowels[i];
        const bool betweenVowels = isStrong(before) && i + 1 < vowels.size();
        if ((isStrong(before) && isStrong(here)) || (isWeak(here) && betweenVowels))
            breaks.push_back(static_cast<std::ptrdiff_t>(i));
    }
    return breaks;
}

QStringList syllablesOf(const QString &word)
{
    // Runs of vowels and of consonants, in order.
    std::vector<Tokens> runs;
    for (const Token &t : tokens(word)) {
        if (!runs.empty() && isVowel(runs.back().front()) == isVowel(t))
            runs.back().push_back(t);
        else
            runs.push_back({t});
    }
    QStringList out{QString()};
    bool seenVowel = false;
    for (std::size_t n = 0; n < runs.size(); ++n) {
        const Tokens &run = runs[n];
        if (isVowel(run.front())) {
            std::ptrdiff_t last = 0;
            for (const std::ptrdiff_t b : vowelBreaks(run)) {
                out.back() += joined(run.begin() + last, run.begin() + b);
                out << QString();
                last = b;
            }
            out.back() += joined(run.begin() + last, run.end());
            seenVowel = true;
        } else if (!seenVowel || n + 1 == runs.size()) {
            out.back() += joined(run.begin(), run.end());
        } else {
            const auto left = run.begin() + consonantsLeft(run);
            out.back() += joined(run.begin(), left);
            out << joined(left, run.end());
        }
    }
    return out;
}

// Where the first two vowels side by side meet, as a position in the word.
std::optional<qsizetype> firstVowelPair(const QString &word)
{
    const Tokens all = tokens(word);
    qsizetype at = 0;
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        at += all[i].size();
        if (isVowel(all[i]) && isVowel(all[i + 1]))
            return at;
    }
    return std::nullopt;
}
}

std::optional<QStringList> spellingSyllables(const QString &word)
{
    const std::optional<QString> checked = letters(word);
    if (!checked)
        return std::nullopt;
    return syllablesOf(*checked);
}

std::optional<Syllables> proposeSyllables(const QString &word)
{
    const std::optional<QString> checked = letters(word);
    if (!checked)
        return std::nullopt;
    const QStringList found = syllablesOf(*checked);
    if (found.size() == 2)
        return Syllables{found[0], found[1]};
    if (found.size() == 1) {
        if (const std::optional<qsizetype> at = firstVowelPair(*checked))
            return Syllables{checked->left(*at), checked->mid(*at)};
    }
    return std::nullopt;
}
