/*
 * Turns a file or a pasted image into the bytes the collection stores, or into an Italian reason
 * for refusing it. pictureFromFile checks the path on disk and reads the bytes, then routes them
 * by content. Metafiles are kept as they are. Formats that pictureFormat recognises go through
 * fromGameFormat's size, integrity, decode and drawing checks. Anything else goes to converted,
 * which decodes with QImageReader and re-encodes as PNG through pictureFromImage. squaredPicture
 * and pictureOwnSize work on a StoredPicture that has already been made this way.
 */
#include "teacher/stored_picture.h"
#include "draw/metafile/metafile.h"
#include "platform/file_names.h"
#include "platform/picture_integrity.h"
#include "platform/picture_loader.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QStringDecoder>
#include <QtEndian>
#include <cmath>

#include <sys/stat.h>

namespace {
// The widest square the game keeps exactly as the file has it: a photo squared
// larger would only make a file of many megabytes that every deal reduces again.
const int MaxSquareSide = int(std::sqrt(double(LargePicturePixels)));
// Where an Enhanced Metafile's header carries its signature.
constexpr qsizetype EmfSignatureOffset = 40;
// Where a GIF's header gives its screen's width and height.
constexpr qsizetype GifScreenAt = 6;
// The header's width and height are two little-endian 16-bit values, so a GIF must reach byte 10
// to declare its size.
constexpr qsizetype GifScreenEnd = GifScreenAt + 4;
// Used only to state the limits in whole megabytes and whole millions of pixels; integer division
// drops any remainder.
constexpr qint64 BytesPerMegabyte = 1024 * 1024;
constexpr qint64 PixelsPerMillion = 1000 * 1000;

// A refusal has no picture; callers test the picture, not the text.
PictureChoice refused(const QString &why)
{
    return PictureChoice{std::nullopt, why};
}

// An accepted picture carries an empty failure text.
PictureChoice kept(const QByteArray &bytes, const QString &extension)
{
    return PictureChoice{StoredPicture{bytes, extension}, QString()};
}

QString undecodable()
{
    return QStringLiteral("Il file non si apre come immagine.");
}

QString drawsNothing()
{
    return QStringLiteral("Il file si apre come immagine, ma il gioco non ne disegnerebbe niente.");
}

QString tooManyPixels(const QSize &size)
{
    return QStringLiteral("L'immagine è troppo grande (%1 × %2 pixel): al massimo %3 pixel per lato e %4 milioni "
                          "di pixel.")
        .arg(size.width())
        .arg(size.height())
        .arg(MaxPictureSide)
        .arg(MaxPicturePixels / PixelsPerMillion);
}

// SvgFault::None yields an empty string, so this is meant only for a real fault.
QString svgRefusal(const SvgCheck &check)
{
    switch (check.fault) {
    case SvgFault::None:
        break;
    case SvgFault::Malformed:
        return QStringLiteral("Il disegno SVG è malformato: il gioco non lo mostrerebbe.");
    case SvgFault::Encoding:
        return QStringLiteral("Il disegno SVG è compresso (SVGZ) o non è scritto in UTF-8: il gioco non lo "
                              "mostrerebbe. Salvalo come SVG semplice, in UTF-8.");
    case SvgFault::External:
        // The offending reference is named in parentheses only when checkSvg reported one.
        return QStringLiteral("Il disegno SVG prende parti da file esterni%1: il gioco non lo mostra.")
            .arg(check.reference.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(check.reference));
    case SvgFault::Embedded:
        return QStringLiteral("Il disegno SVG contiene un'immagine che il gioco non mostra: dentro un SVG vanno "
                              "solo immagini PNG, JPEG, GIF, WebP o SVG incluse nel file, al massimo %1 SVG uno "
                              "dentro l'altro.")
            .arg(MaxSvgNesting);
    case SvgFault::Oversized:
        return QStringLiteral("Il disegno SVG contiene troppe immagini, o troppo grandi: al massimo %1 immagini, "
                              "%2 MB e %3 milioni di pixel in tutto.")
            .arg(MaxSvgEmbeddedPictures)
            .arg(MaxSvgEmbeddedBytes / BytesPerMegabyte)
            .arg(MaxPicturePixels / PixelsPerMillion);
    }
    return {};
}

// Encodes into an in-memory buffer, and gives nullopt when QImage::save reports a failure.
std::optional<QByteArray> encodedPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    return bytes;
}

PictureChoice asPng(const QImage &image)
{
    if (const std::optional<QByteArray> png = encodedPng(image))
        return kept(*png, QStringLiteral("png"));
    return refused(QStringLiteral("Non si è riusciti a convertire l'immagine in PNG."));
}

QString metafileExtension(const QByteArray &bytes)
{
    // A file too short to reach offset 44 gives a shorter slice that never equals " EMF". Every
    // metafile without that signature is therefore named wmf.
    return bytes.mid(EmfSignatureOffset, 4) == " EMF" ? QStringLiteral("emf") : QStringLiteral("wmf");
}

QString rasterExtension(const QByteArray &format)
{
    // Qt's format name "jpeg" is stored with the extension jpg; every other format name becomes
    // the extension unchanged.
    return format == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(format);
}

// The size a raster file declares: a GIF's screen, any other by its format's reader.
QSize declaredSize(const QByteArray &bytes, const QByteArray &format)
{
    // Qt's reader gives no size for a screen it will not decode.
    if (format == "gif" && bytes.size() >= GifScreenEnd)
        return QSize(qFromLittleEndian<quint16>(bytes.constData() + GifScreenAt),
                     qFromLittleEndian<quint16>(bytes.constData() + GifScreenAt + 2));
    // Every format except GIF is sized by its reader, without decoding the pixels.
    return MemoryPictureReader(bytes, format).declaredSize();
}

// Why a raster file the game reads would not be shown whole, or empty.
QString faultMessage(const QByteArray &bytes, const QByteArray &format, const QString &name)
{
    // Each message names the file, and PictureFault::None yields an empty string, which
    // fromGameFormat reads as no fault.
    switch (rasterFault(bytes, format)) {
    case PictureFault::None:
        return {};
    case PictureFault::Damaged:
        return QStringLiteral("Il file è danneggiato: %1 non contiene l'immagine intera (forse è stato copiato o "
                              "scaricato solo in parte), e il gioco non lo mostrerebbe.")
            .arg(name);
    case PictureFault::LargeMetadata:
        return QStringLiteral("L'immagine PNG %1 porta con sé troppe note (testi, profili di colore: più di %2 KB): "
                              "salvala di nuovo senza, e scegli quella.")
            .arg(name)
            .arg(MaxPngAncillaryBytes / 1024);
    case PictureFault::TooManyScans:
        return QStringLiteral("L'immagine JPEG %1 è progressiva in %2 scansioni (al massimo %3): il gioco ci "
                              "metterebbe troppo a mostrarla. Salvala di nuovo come JPEG normale.")
            .arg(name)
            .arg(jpegLayout(bytes).scans)
            .arg(MaxJpegScans);
    }
    return {};
}

// Photos in a format of phones and cameras that Qt does not read, by the
// brand of their ISO media file: the format's name, or empty.
QString cameraFormat(const QByteArray &bytes)
{
    // An ISO media file carries "ftyp" at bytes 4–7 and its major brand at bytes 8–11. A brand in
    // the HEIF list is reported as HEIC, the two AVIF brands as AVIF, and anything else, including
    // a file too short to hold a brand, as no camera format.
    if (bytes.mid(4, 4) != "ftyp")
        return {};
    const QByteArray brand = bytes.mid(8, 4);
    for (const char *heif : {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1"})
        if (brand == heif)
            return QStringLiteral("HEIC");
    if (brand == "avif" || brand == "avis")
        return QStringLiteral("AVIF");
    return {};
}

// The cheap checks come first. A raster file's declared size is tested before it is decoded, so an
// oversized file is refused from its header alone. An SVG must pass checkSvg before Qt renders it.
// Only after the trial decode at probe size is the picture tested for drawing anything.
PictureChoice fromGameFormat(const QByteArray &bytes, const QByteArray &format, const QString &name)
{
    if (format == "svg") {
        const SvgCheck check = checkSvg(bytes);
        if (check.fault != SvgFault::None)
            return refused(svgRefusal(check));
        if (decodePicture(bytes, PictureProbeSize).isNull())
            return refused(undecodable());
        if (!pictureDraws(bytes))
            return refused(drawsNothing());
        return kept(bytes, QStringLiteral("svg"));
    }
    const QSize size = declaredSize(bytes, format);
    // When the header yields no valid size, this check is skipped and the trial decode decides.
    if (size.isValid() && !pictureSizeAllowed(size))
        return refused(tooManyPixels(size));
    if (const QString fault = faultMessage(bytes, format, name); !fault.isEmpty())
        return refused(fault);
    if (decodePicture(bytes, PictureProbeSize).isNull())
        return refused(undecodable());
    if (!pictureDraws(bytes))
        return refused(drawsNothing());
    // The bytes are kept unchanged; only the extension comes from the format.
    return kept(bytes, rasterExtension(format));
}

// An SVG Qt would read that the game does not: compressed (svgz), in UTF-16
// or UTF-32.
bool isSvgTheGameSkips(const QByteArray &bytes, QImageReader &reader)
{
    // A file reaches this point only when pictureFormat did not take it as SVG, so a file that
    // Qt's SVG reader claims is one the game does not accept.
    if (reader.format().startsWith("svg"))
        return true;
    // The encoding is guessed from the data, expecting '<' as the first character. Only a file
    // detected as something other than UTF-8 is decoded and searched for "<svg": a UTF-16 SVG is
    // refused, while a UTF-8 file falls through to the reader.
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes, u'<');
    if (!encoding || *encoding == QStringConverter::Utf8)
        return false;
    QStringDecoder decoder(*encoding);
    const QString text = decoder(bytes);
    return text.contains(QLatin1String("<svg"));
}

// Any other format Qt reads, told by its content.
PictureChoice converted(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The orientation recorded in the file is applied while reading, so the stored PNG is upright.
    reader.setAutoTransform(true);
    if (isSvgTheGameSkips(bytes, reader))
        return refused(svgRefusal(SvgCheck{SvgFault::Encoding, {}, {}, {}}));
    if (!reader.canRead()) {
        // Camera formats are named only when Qt cannot read the file, so a HEIC file that an
        // installed plugin does read is converted like any other image.
        if (const QString camera = cameraFormat(bytes); !camera.isEmpty())
            return refused(QStringLiteral("La foto è in formato %1, quello di molti telefoni, che qui non si apre: "
                                          "salvala come JPEG o PNG (o scegli sul telefono di fotografare in JPEG) e "
                                          "scegli quella.")
                               .arg(camera));
        return refused(undecodable());
    }
    const QSize size = reader.size();
    if (size.isValid() && !pictureSizeAllowed(size))
        return refused(tooManyPixels(size));
    const QImage image = reader.read();
    if (image.isNull())
        return refused(undecodable());
    // The decoded image goes through the same size check and PNG encoding as a pasted one.
    return pictureFromImage(image);
}

}

// stat runs first, so a missing path, something that is not a regular file (a directory, a device,
// a pipe) or an oversized file is refused before any byte is read. The read is capped at the same
// size limit.
PictureChoice pictureFromFile(const QString &path)
{
    struct stat status;
    if (::stat(fileSystemPath(path).constData(), &status) != 0)
        return refused(QStringLiteral("Il file %1 non c'è.").arg(path));
    if (!S_ISREG(status.st_mode))
        return refused(QStringLiteral("%1 non è un file.").arg(path));
    if (status.st_size > kMaxCollectionFileBytes)
        return refused(QStringLiteral("Il file è troppo grande: un'immagine della raccolta non supera i %1 MB.")
                           .arg(kMaxCollectionFileBytes / BytesPerMegabyte));
    const std::optional<QByteArray> bytes = readListedFile(path, kMaxCollectionFileBytes);
    if (!bytes)
        return refused(QStringLiteral("Il file %1 non si può leggere.").arg(path));
    // Metafiles bypass pictureFormat and the raster checks; they are decoded at their own size and
    // must draw something.
    if (isMetafile(*bytes)) {
        if (decodePicture(*bytes).isNull())
            return refused(undecodable());
        if (!pictureDraws(*bytes))
            return refused(drawsNothing());
        return kept(*bytes, metafileExtension(*bytes));
    }
    const QByteArray format = pictureFormat(*bytes);
    // Messages name only the file, not its folder.
    if (!format.isEmpty())
        return fromGameFormat(*bytes, format, QFileInfo(path).fileName());
    return converted(*bytes);
}

// Metafiles, and formats pictureFormat does not name, are decoded in full. An SVG gives its
// renderer's default size, and a GIF its header's screen size. Any other raster gives its reader's
// size, swapped when the file asks for a quarter turn: a 4000×3000 photo turned that way gives
// 3000×4000.
QSize pictureOwnSize(const StoredPicture &picture)
{
    const QByteArray &bytes = picture.bytes;
    const QByteArray format = pictureFormat(bytes);
    if (isMetafile(bytes) || format.isEmpty())
        return decodePicture(bytes).size();
    if (format == "svg")
        return QSvgRenderer(bytes).defaultSize();
    if (format == "gif")
        return declaredSize(bytes, format);
    MemoryPictureReader memory(bytes, format);
    const QSize size = memory.declaredSize();
    // A photo taken with the camera on its side is drawn turned upright.
    return memory.reader().transformation() & QImageIOHandler::TransformationRotate90 ? size.transposed() : size;
}

PictureChoice pictureFromImage(const QImage &image)
{
    if (image.isNull())
        return refused(QStringLiteral("Non c'è un'immagine."));
    if (!pictureSizeAllowed(image.size()))
        return refused(tooManyPixels(image.size()));
    return asPng(image);
}

// A 300×200 picture no wider than MaxSquareSide keeps a scale of 1 and gets a 300×300 canvas, with
// the picture drawn at (0, 50). A picture whose longer side is twice MaxSquareSide is drawn at
// half size on a MaxSquareSide square.
PictureChoice squaredPicture(const StoredPicture &picture)
{
    const Picture decoded = decodePicture(picture.bytes);
    if (decoded.isNull())
        return refused(undecodable());
    const int side = qMax(decoded.width(), decoded.height());
    const double scale = qMin(1.0, double(MaxSquareSide) / side);
    // The canvas keeps at least one pixel when rounding would otherwise give zero.
    const int canvasSide = qMax(1, int(std::lround(side * scale)));
    const QSizeF drawn = QSizeF(decoded.size()) * scale;
    QImage canvas(canvasSide, canvasSide, QImage::Format_ARGB32_Premultiplied);
    // The fill keeps the corner's alpha, so a transparent top-left corner gives a transparent
    // surround.
    canvas.fill(QColor::fromRgba(decoded.pixel(0, 0)));
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // On whole pixels, so that a picture kept at its size is not blurred.
    const QPointF at(std::round((canvasSide - drawn.width()) / 2), std::round((canvasSide - drawn.height()) / 2));
    painter.drawImage(QRectF(at, drawn), decoded);
    // The painter is ended so that all drawing is finished before the canvas is encoded.
    painter.end();
    return asPng(canvas);
}
