/*
 * Decides which names a lesson may hold and whether a picture's bytes may be shown. lessonFileKind
 * sorts a file name into picture or recording by its stem and extension, isLessonName checks a
 * lesson's own name, and lessonFileWord reduces a file name to the word it stands for.
 * pictureRefusal first checks what the bytes declare (format, SVG references, metadata, pixel
 * count) and only then lets the game's loader try to draw them.
 */
#include "platform/lesson_entry_rules.h"
#include "draw/metafile/metafile.h"
#include "platform/picture_format.h"
#include "platform/picture_integrity.h"
#include "platform/picture_loader.h"
#include "platform/svg_check.h"
#include "platform/windows1252.h"
#include "platform/recording_lookup.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
const QString AccentedVowels = QStringLiteral("ÀÈÉÌÍÒÓÙÚàèéìíòóùú");
// The characters a collection splits its words with.
const QString Separators = QStringLiteral("-_+~=");
// The longest lesson name shown.
constexpr int MaxLessonNameChars = 100;

bool isItalianLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || AccentedVowels.contains(c);
}

bool allLetters(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isItalianLetter);
}

// The extension after the last dot, in lower case; empty without one.
QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// Keeps each glob's text after its first dot, so a pattern "*.png;*.jpg" gives "png" and "jpg".
QStringList extensionsOf(const char *pattern)
{
    QStringList extensions;
    for (const QString &glob : QString::fromLatin1(pattern).split(u';'))
        extensions << glob.mid(glob.indexOf(u'.') + 1);
    return extensions;
}

// Letters, or letters split once by one separator into two non-empty halves.
bool isWordStem(const QString &stem)
{
    if (allLetters(stem))
        return true;
    for (const QChar separator : Separators) {
        const qsizetype at = stem.indexOf(separator);
        // at > 0 rejects a leading separator, the count rejects a second one, and both halves must
        // be letters: "GAT-TO" passes, while "-GATTO", "GAT--TO" and "GAT-" fail.
        if (at > 0 && stem.count(separator) == 1 && allLetters(stem.left(at)) && allLetters(stem.mid(at + 1)))
            return true;
    }
    return false;
}

QString stemOf(const QString &name)
{
    return name.left(name.lastIndexOf(u'.'));
}
}

std::optional<LessonFileKind> lessonFileKind(const QString &name)
{
    // The byte length is checked on the whole name before its stem or extension is looked at.
    if (name.toUtf8().size() > MaxNameBytes || !isWordStem(stemOf(name)))
        return std::nullopt;
    static const QStringList pictures = extensionsOf(PicturePattern);
    static const QStringList recordings = extensionsOf(RecordingPattern);
    const QString extension = extensionOf(name);
    if (pictures.contains(extension))
        return LessonFileKind::Picture;
    // A recording's stem must be letters alone, so "GAT-TO.png" is a picture but "GAT-TO.wav" is
    // refused.
    if (recordings.contains(extension) && allLetters(stemOf(name)))
        return LessonFileKind::Recording;
    return std::nullopt;
}

bool isLessonName(const QString &name)
{
    // Slash, backslash, and control characters 0–31 and 127.
    static const QRegularExpression forbidden(QStringLiteral("[/\\\\\\x00-\\x1f\\x7f]"));
    // The character limit counts UTF-16 units and the byte limit counts UTF-8, so both are needed;
    // a leading dot would make the folder hidden.
    return !name.trimmed().isEmpty() && name.size() <= MaxLessonNameChars && !name.startsWith(u'.')
           && !name.contains(forbidden) && name.toUtf8().size() <= MaxNameBytes;
}

bool isSpellingOf(const QByteArray &bytes, const QString &name)
{
    // The stored bytes match if they are the name in either UTF-8 or Windows-1252.
    return bytes == name.toUtf8() || bytes == toWindows1252(name);
}

QString lessonFileWord(const QString &name)
{
    // For example, "GAT-TO.png" gives "gatto".
    QString word = stemOf(name).toLower();
    word.removeIf([](QChar c) { return Separators.contains(c); });
    return word;
}

namespace {
// Why a picture is refused by what its bytes declare, before anything decodes it; empty when it passes.
QString declaredPictureRefusal(const QByteArray &bytes, const QString &name)
{
    // Metafiles skip every declared check and are judged only by pictureDraws below.
    if (isMetafile(bytes))
        return {};
    const QByteArray format = pictureFormat(bytes);
    // An SVG the game does not read (compressed, UTF-16) is told apart by its name.
    const bool svg = format == "svg" || (format.isEmpty() && extensionOf(name) == QLatin1String("svg"));
    // Bytes with no recognised format pass only when the name ends in .svg.
    if (format.isEmpty() && !svg)
        return QStringLiteral("%1 non è un'immagine che il gioco sa mostrare.").arg(name);
    if (svg) {
        const SvgCheck check = checkSvg(bytes);
        if (check.fault == SvgFault::External)
            return QStringLiteral("Il disegno SVG %1 rimanda a file esterni (%2): non è sicuro aprirlo.")
                .arg(name, check.reference);
        if (check.fault != SvgFault::None)
            return QStringLiteral("Il disegno SVG %1 è danneggiato o contiene ciò che il gioco non mostra.")
                .arg(name);
        // An SVG without a valid declared size is not refused here.
        if (check.size.isValid() && !pictureSizeAllowed(check.size))
            return QStringLiteral("Il disegno SVG %1 è troppo grande.").arg(name);
        return {};
    }
    switch (rasterFault(bytes, format)) {
    case PictureFault::None:
        break;
    case PictureFault::LargeMetadata:
        return QStringLiteral("L'immagine %1 porta con sé troppe note (testi, profili di colore): il gioco non la "
                              "mostrerebbe.")
            .arg(name);
    case PictureFault::Damaged:
    case PictureFault::TooManyScans:
        return QStringLiteral("L'immagine %1 è danneggiata: il gioco non la mostrerebbe.").arg(name);
    }
    // An unreadable size comes back invalid and is refused here along with sizes that are too
    // large.
    const QSize size = MemoryPictureReader(bytes, format).declaredSize();
    if (!pictureSizeAllowed(size))
        return QStringLiteral("L'immagine %1 ha troppi pixel (o nessuna misura leggibile).").arg(name);
    return {};
}
}

QString pictureRefusal(const QByteArray &bytes, const QString &name)
{
    // The declared checks run first, so bytes already refused never reach the loader.
    if (const QString refusal = declaredPictureRefusal(bytes, name); !refusal.isEmpty())
        return refusal;
    // The game's own loader has the last word.
    if (!pictureDraws(bytes))
        return QStringLiteral("L'immagine %1 non si apre, o il gioco non ne disegnerebbe niente.").arg(name);
    return {};
}
