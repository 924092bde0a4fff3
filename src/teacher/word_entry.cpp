#include "teacher/word_entry.h"

namespace {
const QString AccentedVowels = QStringLiteral("ÀÈÉÌÍÒÓÙÚàèéìíòóùú");

bool isItalianLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || AccentedVowels.contains(c);
}

void tell(QString *why, const QString &text)
{
    if (why)
        *why = text;
}
}

std::optional<QString> italianWord(const QString &typed, QString *why)
{
    const QString word = typed.trimmed();
    if (word.isEmpty()) {
        tell(why, QStringLiteral("Scrivi la parola."));
        return std::nullopt;
    }
    for (const QChar c : word) {
        if (!isItalianLetter(c)) {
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
    return syllables.left + separator + syllables.right + QLatin1Char('.') + extension.toLower();
}

QString recordingFileName(const QString &word)
{
    return word + QStringLiteral(".wav");
}
