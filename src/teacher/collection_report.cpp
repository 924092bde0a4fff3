/*
 * Judges a collection for the teacher: one card per picture, with remarks on its file, name, shape
 * and recording, and remarks on the folder as a whole, each remark a kind and an Italian message.
 * readCollection reads one folder; readLessons joins the words folder with lesson subfolders,
 * prefixing each lesson card's names with its lesson and letting a card without a recording of its
 * own borrow the words folder's. A large picture may be left unlooked: lookAtPicture and
 * lookedCard finish its card later through the same cardOf. The kinds "suono" and "registrazione"
 * are tested again after the remarks are made.
 */
#include "teacher/collection_report.h"
#include "platform/file_list.h"
#include "platform/file_names.h"
#include "platform/lesson_folders.h"
#include "platform/picture_integrity.h"
#include "platform/picture_loader.h"
#include "platform/recording_lookup.h"
#include "platform/recording_rules.h"
#include "sound/wav_conversion.h"
#include "sound/wav_image.h"
#include "teacher/stored_picture.h"
#include "teacher/word_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Pictures some teachers have that the game does not read.
constexpr char ForeignPicturePattern[] = "*.tif;*.tiff";

// A recording is played to this format to learn whether the game can play it.
constexpr int ProbeRate = 22050;
// Mono, 22050 Hz, 16-bit is the target the conversion is tried against; only whether it converts
// is kept.
constexpr Uint8 ProbeChannels = 1;

// A hyphen drawn across the middle of a picture stands in for the separator in
// its name. A pixel this far (in any channel) from the top-left colour is ink.
constexpr int InkDistance = 48;
// A hyphen is at least this many times as wide as it is thick, and no thicker
// than this share of the picture's height.
constexpr int HyphenMinAspect = 2;
// On a picture 120 pixels tall, a patch more than 120 / 12 = 10 rows thick is no hyphen.
constexpr int HyphenMaxThicknessShare = 12;
// How far the hyphen's middle may stray from the picture's, in half pixels.
constexpr int HyphenToleranceHalfPixels = 1;

CardRemark remark(const char *kind, const QString &message)
{
    return CardRemark{QString::fromLatin1(kind), message};
}

QString pathIn(const QString &folder, const QString &name)
{
    // The folder is cleaned and given native separators; name is appended as given.
    return QDir::toNativeSeparators(QDir::cleanPath(folder)) + QDir::separator() + name;
}

// The word a picture's name gives: its syllables joined, or the whole stem.
QString wordOfStem(const QString &stem, const QString &separator)
{
    // When splitWord finds the two syllables, the word is them run together; otherwise the stem
    // stands whole.
    if (const auto parts = splitWord(stem, separator))
        return parts->left + parts->right;
    return stem;
}

bool isInk(QRgb pixel, QRgb key)
{
    // The largest single-channel difference decides: against a white key, a pixel of (200, 250,
    // 250) differs by 55, more than 48, so it is ink.
    return std::max({std::abs(qRed(pixel) - qRed(key)), std::abs(qGreen(pixel) - qGreen(key)),
                     std::abs(qBlue(pixel) - qBlue(key))})
        > InkDistance;
}

// Whether a thin, wide patch of ink crosses the picture's middle column with its own middle there.
bool hasCentredHyphen(const QImage &picture)
{
    const int w = picture.width();
    const int h = picture.height();
    // The top-left pixel is taken as the background colour.
    const QRgb key = picture.pixel(0, 0);
    const int maxThickness = std::max(1, h / HyphenMaxThicknessShare);
    // Shared by all scans, so a patch filled from one middle column is not filled again from the
    // next.
    std::vector<bool> seen(size_t(w) * size_t(h), false);
    const auto index = [w](int x, int y) { return size_t(y) * size_t(w) + size_t(x); };
    const auto ink = [&](int x, int y) { return isInk(picture.pixel(x, y), key); };
    // The middle column, or the two of an even width, left first.
    std::vector<int> middle{(w - 1) / 2};
    // Width 7 gives columns 3 and 3, one column; width 8 gives 3 and 4, two.
    if (w / 2 != middle.front())
        middle.push_back(w / 2);
    for (const int x : middle) {
        for (int y = 0; y < h; ++y) {
            if (seen[index(x, y)] || !ink(x, y))
                continue;
            // Each ink pixel not yet seen starts a flood fill that tracks the patch's bounding
            // box.
            int x0 = x, x1 = x, y0 = y, y1 = y;
            bool tooThick = false;
            std::vector<QPoint> stack{QPoint(x, y)};
            seen[index(x, y)] = true;
            while (!stack.empty() && !tooThick) {
                const QPoint p = stack.back();
                stack.pop_back();
                x0 = std::min(x0, p.x());
                x1 = std::max(x1, p.x());
                y0 = std::min(y0, p.y());
                y1 = std::max(y1, p.y());
                // A patch taller than maxThickness cannot be the hyphen; the fill stops there
                // rather than walk a whole drawing.
                if (y1 - y0 + 1 > maxThickness) {
                    tooThick = true;
                    break;
                }
                // Four neighbours only: ink touching at a corner alone counts as another patch.
                for (const QPoint n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (n.x() >= 0 && n.x() < w && n.y() >= 0 && n.y() < h && !seen[index(n.x(), n.y())]
                        && ink(n.x(), n.y())) {
                        seen[index(n.x(), n.y())] = true;
                        stack.push_back(n);
                    }
                }
            }
            // x0 + x1 is twice the patch's middle and w - 1 twice the picture's, so their
            // difference is in half pixels: for w = 100, a patch from 40 to 58, 19 pixels wide,
            // gives 98 against 99, within the tolerance of 1, and passes if it is at most 9 rows
            // thick.
            if (!tooThick && x1 - x0 + 1 >= HyphenMinAspect * (y1 - y0 + 1)
                && std::abs((x0 + x1) - (w - 1)) <= HyphenToleranceHalfPixels)
                return true;
        }
    }
    return false;
}

bool isOpaque(const QImage &image)
{
    // An image without an alpha channel is opaque without a scan.
    if (!image.hasAlphaChannel())
        return true;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

// A large raster picture read at a small size (JPEG decodes scaled, fast).
PictureLook lookAtLargeRaster(const QByteArray &bytes, const QByteArray &format, const QSize &size)
{
    MemoryPictureReader memory(bytes, format);
    // The reader decodes straight to a size within PictureProbeSize, keeping the aspect.
    memory.reader().setScaledSize(size.scaled(PictureProbeSize, Qt::KeepAspectRatio));
    const QImage small = memory.reader().read();
    if (small.isNull())
        return {};
    // The look keeps the declared size, so the shape remark reports the full pixels; the small
    // copy serves the pixel checks only if it is opaque.
    return PictureLook{true, {}, size, isOpaque(small) ? small : QImage()};
}

PictureLook lookAt(const QByteArray &bytes)
{
    const QByteArray format = pictureFormat(bytes);
    // An SVG gets no opaque image, so the hyphen and corner checks leave it out.
    if (format == "svg") {
        PictureLook look;
        look.svg = checkSvg(bytes);
        if (look.svg.fault != SvgFault::None)
            return look;
        const QSvgRenderer renderer(look.svg.document);
        look.readable = renderer.isValid();
        look.size = renderer.defaultSize();
        return look;
    }
    if (!format.isEmpty()) {
        // Faults in the file's structure are reported before any decoding.
        if (const PictureFault fault = rasterFault(bytes, format); fault != PictureFault::None) {
            PictureLook look;
            look.fault = fault;
            return look;
        }
        const QSize size = MemoryPictureReader(bytes, format).declaredSize();
        if (!pictureSizeAllowed(size))
            return {};
        // The product is taken in 64 bits: a declared 50000 × 50000 is 2.5 billion pixels, beyond
        // an int.
        if (qint64(size.width()) * size.height() > LargePicturePixels)
            return lookAtLargeRaster(bytes, format, size);
    }
    // An empty format, one pictureFormat does not name, still gets a decode attempt.
    const Picture picture = decodePicture(bytes);
    if (picture.isNull())
        return {};
    // A picture with its own alpha, or of an unnamed format, keeps only its size, which leaves out
    // the pixel checks.
    const bool sizeOnly = picture.ownAlpha() || format.isEmpty();
    return PictureLook{true, {}, picture.size(), sizeOnly ? QImage() : QImage(picture)};
}

// Whether the game's sound would play the recording: the same header check and
// limits, and the same decoding and conversion as before it is queued.
bool recordingPlays(const QString &path)
{
    const std::optional<QByteArray> image = readWavFile(path);
    const std::optional<QByteArray> playable = image ? playableWav(*image) : std::nullopt;
    if (!playable || checkRecording(*playable).fault != RecordingFault::None)
        return false;
    const SdlAudioFunctions *sdl = sdlAudio();
    // Without SDL's audio functions, the checks so far decide alone.
    if (!sdl)
        return true;
    SDL_AudioSpec device{};
    device.freq = ProbeRate;
    device.format = AUDIO_S16SYS;
    device.channels = ProbeChannels;
    // It is the file as read, not the playable copy, that is converted; only whether a result
    // comes back counts.
    return toDeviceFormat(*sdl, *image, device).has_value();
}

QList<CardRemark> nameRemarks(const QString &stem, const QString &separator, const QImage &opaque)
{
    const qsizetype count = stem.count(separator);
    // No remark for exactly one separator of one character, or for an opaque picture with a hyphen
    // drawn at its centre; only an opaque picture can be searched for one.
    if ((count == 1 && separator.size() == 1) || (!opaque.isNull() && hasCentredHyphen(opaque)))
        return {};
    const QString why = count == 0
        ? QStringLiteral("il nome non ha il trattino %1: il gioco non scriverà le sillabe").arg(separator)
        : QStringLiteral("il nome ha %1 trattini: il gioco non scriverà le sillabe").arg(count);
    return {remark("nome", why + QStringLiteral(", e l'immagine non ha un trattino disegnato al centro"))};
}

QList<CardRemark> shapeRemarks(const PictureLook &look)
{
    QList<CardRemark> found;
    const QSize size = look.size;
    // The longer message, about deformation, is given only when an opaque copy was kept.
    if (size.width() != size.height()) {
        const QString dimensions = QStringLiteral("%1 × %2 pixel").arg(size.width()).arg(size.height());
        found << remark("quadrata", look.opaque.isNull()
                                        ? QStringLiteral("l'immagine non è quadrata (%1)").arg(dimensions)
                                        : QStringLiteral("l'immagine non è quadrata (%1): sulla carta apparirebbe "
                                                         "deformata")
                                              .arg(dimensions));
    }
    if (!look.opaque.isNull()) {
        const QImage &p = look.opaque;
        const int r = p.width() - 1;
        const int b = p.height() - 1;
        // RGB_MASK drops alpha, so only the colours of the other three corners are compared with
        // the top-left one.
        const QRgb corner = p.pixel(0, 0) & RGB_MASK;
        const bool uniform = (p.pixel(r, 0) & RGB_MASK) == corner && (p.pixel(0, b) & RGB_MASK) == corner
            && (p.pixel(r, b) & RGB_MASK) == corner;
        if (!uniform)
            found << remark("angoli", QStringLiteral("gli angoli hanno colori diversi: lo sfondo non è uniforme e "
                                                     "non diventerà del tutto trasparente"));
    }
    return found;
}

QList<CardRemark> recordingRemarks(const QString &folder, const CollectionCard &card)
{
    // No recording at all is one remark; a recording that would not play is another, of kind
    // "suono", which recordingPlayable looks for.
    if (card.recordingName.isEmpty())
        return {remark("registrazione", QStringLiteral("manca la registrazione della parola: %1.wav").arg(card.word))};
    if (!recordingPlays(pathIn(folder, card.recordingName)))
        return {remark("suono", QStringLiteral("il gioco non riesce a far sentire la registrazione %1: la parola "
                                               "resterebbe muta")
                                    .arg(card.recordingName))};
    return {};
}

// The card of a picture; without a look, its picture's remarks are left for later.
CollectionCard cardOf(const QString &folder, const QString &pictureName, const QString &separator,
                      const QStringList &recordings, const std::optional<PictureLook> &pictureLook)
{
    CollectionCard card;
    card.pictureName = pictureName;
    const QString stem = pictureStem(pictureName);
    card.syllables = splitWord(stem, separator);
    const QString word = wordOfStem(stem, separator);
    card.word = toDisplayCase(word);
    // The recording is matched on the plain word, before its display case.
    const int recording = findRecording(recordings, word);
    if (recording >= 0)
        card.recordingName = recordings.at(recording);

    // Without a look only the recording is judged now; lookedCard adds the picture's remarks later
    // through this same function.
    if (!pictureLook) {
        card.pictureLooked = false;
        card.remarks << recordingRemarks(folder, card);
        return card;
    }
    const PictureLook &look = *pictureLook;
    // Each fault below gives its one remark and returns, leaving out the name, shape and recording
    // checks.
    if (look.svg.fault == SvgFault::External) {
        card.remarks << remark("esterno", QStringLiteral("l'immagine rimanda a un file esterno%1: il gioco non la "
                                                         "mostra")
                                              .arg(look.svg.reference.isEmpty()
                                                       ? QString()
                                                       : QStringLiteral(" (%1)").arg(look.svg.reference)));
        return card;
    }
    if (look.fault == PictureFault::Damaged) {
        card.remarks << remark("danneggiato",
                               QStringLiteral("il file è danneggiato: non contiene l'immagine intera, e il gioco non "
                                              "la mostra"));
        return card;
    }
    if (look.fault == PictureFault::LargeMetadata) {
        card.remarks << remark("note", QStringLiteral("l'immagine PNG porta con sé più di %1 KB di note (testi, "
                                                      "profili di colore): il gioco non la mostra")
                                           .arg(MaxPngAncillaryBytes / 1024));
        return card;
    }
    if (look.fault == PictureFault::TooManyScans) {
        card.remarks << remark("scansioni", QStringLiteral("l'immagine JPEG ha più di %1 scansioni: il gioco non la "
                                                           "mostra, perché ci metterebbe troppo")
                                                .arg(MaxJpegScans));
        return card;
    }
    if (!look.readable) {
        card.remarks << remark("lettura", QStringLiteral("il file non si apre come immagine"));
        return card;
    }
    // Otherwise all three checks run, in the order their remarks are listed.
    card.remarks << nameRemarks(stem, separator, look.opaque) << shapeRemarks(look) << recordingRemarks(folder, card);
    return card;
}

// Photos are this large; the cards' small pictures are far smaller.
constexpr qint64 kLookLaterBytes = 256 * 1024;

bool lookLater(const QString &path)
{
    // With the 256 KB limit, a 300 KB photo is looked at later and a 200 KB picture at once.
    return QFileInfo(QFile::decodeName(fileSystemPath(path))).size() > kLookLaterBytes;
}

QStringList recordingsIn(const QString &folder)
{
    FileList recordings(QString::fromLatin1(RecordingPattern));
    recordings.setPath(folder);
    return recordings.names();
}

QList<CardRemark> folderRemarks(const QString &folder, const QStringList &recordings, const QSet<QString> &words)
{
    QList<CardRemark> found;
    for (const QString &name : recordings) {
        // Stems and words are both lowercased, so a recording differing only in case is not an
        // orphan; the praise recording is never one.
        const QString word = recordingStem(name).toLower();
        if (word != QString::fromLatin1(PraiseWord).toLower() && !words.contains(word))
            found << remark("orfana", QStringLiteral("%1: nessuna immagine ha questa parola: la registrazione non "
                                                     "si sentirà mai")
                                          .arg(name));
    }
    // The praise is first looked for, then tried as the game would play it.
    const int praise = findRecording(recordings, QString::fromLatin1(PraiseWord));
    if (praise < 0)
        found << remark("complimenti", QStringLiteral("manca la frase finale di lode: %1").arg(QString::fromLatin1(PraiseFileName)));
    else if (!recordingPlays(pathIn(folder, recordings.at(praise))))
        found << remark("suono", QStringLiteral("il gioco non riesce a far sentire %1: la lode finale resterebbe "
                                                "muta")
                                     .arg(recordings.at(praise)));
    FileList foreign(QString::fromLatin1(ForeignPicturePattern));
    foreign.setPath(folder);
    // Each file of a foreign format gets a remark of its own.
    for (const QString &name : foreign.names())
        found << remark("formato", QStringLiteral("%1: il gioco non legge questo formato: aggiungi l'immagine con "
                                                  "questa finestra, che la converte in PNG")
                                       .arg(name));
    return found;
}
}

PictureLook lookAtPicture(const QString &path)
{
    // When readListedFile gives no bytes, the look is empty.
    const std::optional<QByteArray> bytes = readListedFile(path, kMaxCollectionFileBytes);
    return bytes ? lookAt(*bytes) : PictureLook();
}

CollectionReport readCollection(const QString &folder, const QString &separator, LargePictures large)
{
    FileList pictures(QString::fromLatin1(PicturePattern));
    pictures.setPath(folder);
    const QStringList recordings = recordingsIn(folder);
    CollectionReport report;
    report.recordings = recordings;
    QSet<QString> words;
    for (const QString &name : pictures.names()) {
        const QString path = pathIn(folder, name);
        // Only with LookLater, and only for files over the limit, is the look left out.
        const bool later = large == LargePictures::LookLater && lookLater(path);
        report.cards << cardOf(folder, name, separator, recordings,
                               later ? std::nullopt : std::optional<PictureLook>(lookAtPicture(path)));
        // Every picture's word goes into the set, lowercased, for the orphan check.
        words.insert(wordOfStem(pictureStem(name), separator).toLower());
    }
    // The game looks for a lesson's word's recording here too: such a recording is not orphaned.
    for (const QString &lesson : lessonFolders(folder, pictures)) {
        FileList lessonPictures(QString::fromLatin1(PicturePattern));
        lessonPictures.setPath(pathIn(folder, lesson));
        for (const QString &name : lessonPictures.names())
            words.insert(wordOfStem(pictureStem(name), separator).toLower());
    }
    report.folderRemarks = folderRemarks(folder, recordings, words);
    // praiseName stays empty when the folder has no praise recording.
    if (const int praise = findRecording(recordings, QString::fromLatin1(PraiseWord)); praise >= 0)
        report.praiseName = recordings.at(praise);
    return report;
}

namespace {
// A lesson's card as the window lists it: named within the words folder, and
// speaking by the folder's own recording when its lesson has none.
CollectionCard inLesson(CollectionCard card, const QString &folder, const QString &lesson,
                        const QStringList &sharedRecordings, const QString &separator)
{
    // A slash, not the native separator, marks the lesson, and lookedCard splits on it.
    card.pictureName = lesson + u'/' + card.pictureName;
    if (!card.recordingName.isEmpty()) {
        card.recordingName = lesson + u'/' + card.recordingName;
        return card;
    }
    // The lesson prefix is stripped again to find the word.
    const int shared = findRecording(sharedRecordings,
                                     wordOfStem(pictureStem(card.pictureName.mid(lesson.size() + 1)), separator));
    if (shared < 0)
        return card;
    card.recordingName = sharedRecordings.at(shared);
    // removeIf gives the count removed: only a card that had the missing-recording remark is
    // judged again with the borrowed recording; a card stopped by a picture fault had none and
    // gets none.
    if (card.remarks.removeIf([](const CardRemark &remark) { return remark.kind == u"registrazione"; }) > 0)
        card.remarks << recordingRemarks(folder, card);
    return card;
}
}

CollectionReport readLessons(const QString &folder, const QStringList &lessons, const QString &separator,
                             LargePictures large)
{
    CollectionReport report;
    // "" stands for the words folder itself; when it is not asked for, only its recordings are
    // read, for lessons to borrow.
    if (lessons.contains(QString()))
        report = readCollection(folder, separator, large);
    else
        report.recordings = recordingsIn(folder);
    for (const QString &lesson : lessons) {
        if (lesson.isEmpty())
            continue;
        // Each lesson is read as a collection of its own, then its cards are prefixed and may
        // borrow.
        const CollectionReport part = readCollection(pathIn(folder, lesson), separator, large);
        // Kept so that lookedCard can rebuild a lesson card later against its own recordings.
        report.lessonRecordings.insert(lesson, part.recordings);
        for (const CollectionCard &card : part.cards)
            report.cards << inLesson(card, folder, lesson, report.recordings, separator);
        for (const CardRemark &remark : part.folderRemarks)
            // The praise is the words folder's alone.
            if (remark.kind != u"complimenti")
                report.folderRemarks << CardRemark{remark.kind, QStringLiteral("%1: %2").arg(lesson, remark.message)};
    }
    return report;
}

bool recordingPlayable(const CollectionCard &card)
{
    // Playable means named and without a "suono" remark.
    return !card.recordingName.isEmpty()
        && std::none_of(card.remarks.cbegin(), card.remarks.cend(),
                        [](const CardRemark &remark) { return remark.kind == u"suono"; });
}

CollectionCard readCard(const QString &folder, const QString &pictureName, const QString &separator)
{
    // A single card is looked at whatever its size.
    return cardOf(folder, pictureName, separator, recordingsIn(folder), lookAtPicture(pathIn(folder, pictureName)));
}

CollectionCard lookedCard(const QString &folder, const CollectionReport &report, qsizetype row,
                          const QString &separator, const PictureLook &look)
{
    const QString &listed = report.cards.at(row).pictureName;
    const qsizetype slash = listed.indexOf(u'/');
    // A name without a slash is a card of the words folder itself.
    if (slash < 0)
        return cardOf(folder, listed, separator, report.recordings, look);
    const QString lesson = listed.left(slash);
    // A lesson card, say "x/ca.png", is rebuilt inside folder x as "ca.png", then prefixed and
    // given a borrowed recording just as readLessons did.
    return inLesson(cardOf(pathIn(folder, lesson), listed.mid(slash + 1), separator,
                           report.lessonRecordings.value(lesson), look),
                    folder, lesson, report.recordings, separator);
}
