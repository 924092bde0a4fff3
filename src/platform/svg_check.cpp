#include "platform/svg_check.h"
#include "platform/picture_integrity.h"
#include "platform/picture_format.h"

#include <QBuffer>
#include <QImageReader>
#include <QStringDecoder>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
// Qt's renderer takes an image's reference as embedded data only when it
// starts with exactly this (after trimming); anything else is a file name.
const QLatin1String DataScheme("data:");
// The renderer decodes what follows the last occurrence of this.
const QLatin1String Base64Marker("base64,");

// The embedded pictures found so far, over every nesting level.
struct Budget
{
    int pictures = 0;
    qint64 bytes = 0;
    qint64 pixels = 0;
};

SvgCheck checkDocument(const QByteArray &data, int depth, Budget &budget);

// A reference is kept this long at most: a whole data: URI may be megabytes.
constexpr qsizetype MaxReferenceKept = 80;

SvgCheck fault(SvgFault kind, const QString &reference = {})
{
    const QString kept = reference.size() > MaxReferenceKept ? reference.left(MaxReferenceKept) + QStringLiteral("…")
                                                               : reference;
    return SvgCheck{kind, kept, {}, {}};
}

// UTF-8 without NUL bytes: a UTF-16 document without a byte-order mark is
// valid UTF-8 byte for byte, and the XML parser would read it as UTF-16.
bool isPlainUtf8(const QByteArray &data)
{
    if (data.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(data);
    return !decoder.hasError();
}

// The part after a qualified name's prefix: the renderer reads names as written
// (no namespace processing), so any prefix is taken as possibly meaning the
// one the renderer looks for.
QStringView localName(QStringView qualifiedName)
{
    return qualifiedName.mid(qualifiedName.lastIndexOf(u':') + 1);
}

bool isPlainFragment(QStringView reference)
{
    const QStringView target = reference.trimmed();
    if (!target.startsWith(u'#'))
        return false;
    for (const QChar c : target.mid(1))
        if (c.isSpace() || c == u'/' || c == u'\\' || c == u':')
            return false;
    return true;
}

// The first url(...) target in style text that is not a #fragment, or @import;
// empty when there is none.
QString outsideUrl(QStringView text)
{
    if (text.contains(QLatin1String("@import"), Qt::CaseInsensitive))
        return QStringLiteral("@import");
    for (qsizetype at = text.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(QLatin1String("url("), at + 1, Qt::CaseInsensitive)) {
        QStringView rest = text.mid(at + 4);
        rest = rest.left(rest.indexOf(u')')).trimmed();
        while (rest.startsWith(u'"') || rest.startsWith(u'\''))
            rest = rest.mid(1).trimmed();
        while (rest.endsWith(u'"') || rest.endsWith(u'\''))
            rest.chop(1);
        if (!rest.startsWith(u'#'))
            return rest.isEmpty() ? QStringLiteral("url()") : rest.toString();
    }
    return {};
}

// The format Qt's reader picks for bytes without a name, as the renderer's
// QImage::fromData does.
QByteArray detectedFormat(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).format();
}

// The size the renderer gives a document: its root element alone, read by the renderer.
QSize declaredSvgSize(const QXmlStreamAttributes &rootAttributes)
{
    QByteArray root;
    QXmlStreamWriter writer(&root);
    writer.writeStartElement(QStringLiteral("svg"));
    writer.writeAttributes(rootAttributes);
    writer.writeEndElement();
    return QSvgRenderer(root).defaultSize();
}

// An embedded picture's bytes made into the data: URI the renderer is given,
// or a fault: the reference is not data the renderer decodes, the bytes are
// not an allowed format (by Qt's reading and by the game's), or they take the
// budget beyond its limits.
SvgCheck embeddedPicture(QStringView reference, int depth, Budget &budget)
{
    const QStringView uri = reference.trimmed();
    if (!uri.startsWith(DataScheme))
        return fault(SvgFault::External, reference.toString());
    const qsizetype marker = uri.lastIndexOf(Base64Marker);
    if (marker < 0)
        return fault(SvgFault::Embedded);
    const QByteArray bytes = QByteArray::fromBase64(uri.mid(marker + Base64Marker.size()).toLatin1());
    const QByteArray format = pictureFormat(bytes);
    if (format == "bmp" || format.isEmpty() || detectedFormat(bytes) != format)
        return fault(SvgFault::Embedded);
    budget.bytes += bytes.size();
    if (++budget.pictures > MaxSvgEmbeddedPictures || budget.bytes > MaxSvgEmbeddedBytes)
        return fault(SvgFault::Oversized);
    SvgCheck picture;
    if (format == "svg") {
        if (depth >= MaxSvgNesting)
            return fault(SvgFault::Embedded);
        picture = checkDocument(bytes, depth + 1, budget);
        if (picture.fault != SvgFault::None)
            return picture;
    } else {
        // Qt's renderer decodes embedded pictures itself: the damage and scan rules must be applied here.
        if (rasterFault(bytes, format) != PictureFault::None)
            return fault(SvgFault::Embedded);
        picture.document = bytes;
        picture.size = MemoryPictureReader(bytes, format).declaredSize();
    }
    if (!pictureSizeAllowed(picture.size))
        return fault(SvgFault::Oversized);
    budget.pixels += qint64(picture.size.width()) * picture.size.height();
    if (budget.pixels > MaxPicturePixels)
        return fault(SvgFault::Oversized);
    const QByteArray mediaType = format == "svg" ? QByteArrayLiteral("svg+xml") : format;
    picture.document = "data:image/" + mediaType + ";base64," + picture.document.toBase64();
    return picture;
}

// The element's attributes as the renderer is to have them, or a fault.
SvgCheck checkedAttributes(QStringView element, const QXmlStreamAttributes &attributes, int depth, Budget &budget,
                           QXmlStreamAttributes &checked)
{
    const bool isImage = localName(element) == QLatin1String("image");
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QStringView name = attribute.qualifiedName();
        const QStringView value = attribute.value();
        if (localName(name) == QLatin1String("href")) {
            if (isImage) {
                const SvgCheck picture = embeddedPicture(value, depth, budget);
                if (picture.fault != SvgFault::None)
                    return picture;
                checked.append(name.toString(), QString::fromLatin1(picture.document));
                continue;
            }
            if (!isPlainFragment(value))
                return fault(SvgFault::External, value.toString());
        } else if (const QString url = outsideUrl(value); !url.isEmpty()) {
            return fault(SvgFault::External, url);
        }
        checked.append(attribute);
    }
    return {};
}

SvgCheck checkDocument(const QByteArray &data, int depth, Budget &budget)
{
    if (!isPlainUtf8(data))
        return fault(SvgFault::Encoding);
    QXmlStreamReader xml(data);
    // As the renderer reads it.
    xml.setNamespaceProcessing(false);
    SvgCheck result;
    QXmlStreamWriter writer(&result.document);
    bool rootSeen = false;
    bool inStyle = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartDocument: {
            const QStringView encoding = xml.documentEncoding();
            if (!encoding.isEmpty() && encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
                return fault(SvgFault::Encoding);
            writer.writeStartDocument();
            break;
        }
        case QXmlStreamReader::DTD:
            for (const auto &entity : xml.entityDeclarations())
                if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty() || !entity.notationName().isEmpty())
                    return fault(SvgFault::External, entity.systemId().toString());
            break;
        case QXmlStreamReader::EntityReference:
            return fault(SvgFault::Malformed);
        case QXmlStreamReader::ProcessingInstruction:
            return fault(SvgFault::External, xml.processingInstructionData().toString().trimmed());
        case QXmlStreamReader::StartElement: {
            const QStringView name = xml.qualifiedName();
            if (!rootSeen) {
                if (name != QLatin1String("svg"))
                    return fault(SvgFault::Malformed);
                result.size = declaredSvgSize(xml.attributes());
            }
            rootSeen = true;
            inStyle = localName(name) == QLatin1String("style");
            QXmlStreamAttributes attributes;
            const SvgCheck element = checkedAttributes(name, xml.attributes(), depth, budget, attributes);
            if (element.fault != SvgFault::None)
                return element;
            writer.writeStartElement(name.toString());
            writer.writeAttributes(attributes);
            break;
        }
        case QXmlStreamReader::EndElement:
            inStyle = false;
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (inStyle)
                if (const QString url = outsideUrl(xml.text()); !url.isEmpty())
                    return fault(SvgFault::External, url);
            writer.writeCurrentToken(xml);
            break;
        case QXmlStreamReader::EndDocument:
            writer.writeEndDocument();
            break;
        default:
            break;
        }
    }
    if (!rootSeen || xml.hasError())
        return fault(SvgFault::Malformed);
    return result;
}
}

SvgCheck checkSvg(const QByteArray &data)
{
    Budget budget;
    return checkDocument(data, 0, budget);
}

bool svgIsSelfContained(const QByteArray &data)
{
    return checkSvg(data).fault == SvgFault::None;
}
