/*
 * Builds SVG documents in memory for the SVG check, each case with the fault the check should
 * report: plain drawings and embedded pictures that must pass, references to files outside the
 * document in many spellings, embedded bytes that are not drawable pictures, documents not in
 * plain UTF-8, and picture bombs. svg wraps a body in a 10 by 10 root, image makes an image
 * element pointing at a reference, and dataUri base64-encodes bytes behind a media type. nested
 * stacks these so that an SVG is carried inside another. gzipped and utf16 re-encode a document so
 * the check meets it compressed or in another encoding.
 */
#include "hostile_svgs.h"
#include "picture_files.h"
#include "scan_heavy_jpeg.h"

#include <QBuffer>
#include <QImage>
#include <QStringEncoder>
#include <QtEndian>

namespace HostileSvgs {
namespace {
// Forty copies of a picture this large took gigabytes before embedded pictures were counted.
constexpr int LargeSide = 4096;
// 40 copies of a 4096-pixel square: 40 * 4096 * 4096 = 671,088,640 pixels once decoded.
constexpr int LargeCopies = 40;
// The side of the small embedded PNGs, 4 by 4.
constexpr int SmallSide = 4;

quint32 crc32(const QByteArray &bytes)
{
    // Starts from all ones and is inverted at the end, as the gzip trailer's checksum expects.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // Bit by bit, low bit first: 0u - (crc & 1u) is all ones when the low bit is set and zero
        // otherwise, so the constant is XORed in only then.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// An SVG holding an SVG, levels deep, the innermost holding body.
QByteArray nested(int levels, const QByteArray &body)
{
    // levels 0 gives a plain SVG around body; levels 2 gives an SVG holding an SVG holding the SVG
    // with body.
    if (levels == 0)
        return svg(body);
    return svg(image(dataUri("image/svg+xml", nested(levels - 1, body))));
}

QByteArray pngUri(QRgb colour = TestPictures::Red)
{
    return dataUri("image/png", png(SmallSide, colour));
}

// A 1 x 1 red GIF (Qt writes no GIF).
QByteArray gif()
{
    // The 35 bytes are given with their length so that the zero bytes inside them are kept.
    return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xDC\x14\x14\x00\x00\x00"
                      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                      35);
}

QByteArray utf16(const QByteArray &utf8, bool byteOrderMark)
{
    // Always little-endian: with the flag a byte order mark leads the bytes, and without it
    // nothing in them tells the encoding.
    QStringEncoder encoder(QStringEncoder::Utf16LE,
                           byteOrderMark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder(QString::fromUtf8(utf8));
}
}

QByteArray png(int side, QRgb colour)
{
    // RGB32 has no alpha channel, so the picture is opaque.
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(colour);
    // Compressed: the large ones are one colour and take a few kilobytes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QByteArray dataUri(const QByteArray &mediaType, const QByteArray &bytes)
{
    // The base64 is one unbroken run; the cases that need odd spacing, casing or entities before
    // it write the reference by hand.
    return "data:" + mediaType + ";base64," + bytes.toBase64();
}

QByteArray svg(const QByteArray &body)
{
    // The root declares the xlink prefix so that image can use xlink:href; the cases that need it
    // undeclared write their own root.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
        + body + "</svg>";
}

QByteArray image(const QByteArray &reference)
{
    // The reference goes into the attribute unescaped, so entities and newlines in it reach the
    // XML parser as written.
    return "<image x=\"0\" y=\"0\" width=\"10\" height=\"10\" xlink:href=\"" + reference + "\"/>";
}

QByteArray gzipped(const QByteArray &bytes)
{
    // qCompress: a 4-byte length, a 2-byte zlib header, the deflate stream, a 4-byte checksum.
    const QByteArray zlib = qCompress(bytes);
    // A fixed 10-byte gzip header, then qCompress's deflate stream alone: mid(6, size - 10) skips
    // the 4 + 2 leading bytes and leaves off the 4-byte checksum at the end.
    QByteArray out("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    out += zlib.mid(6, zlib.size() - 10);
    char trailer[8];
    // The trailer holds the CRC-32 and the length of the uncompressed bytes, both little-endian.
    qToLittleEndian(crc32(bytes), trailer);
    qToLittleEndian(quint32(bytes.size()), trailer + 4);
    return out + QByteArray(trailer, 8);
}

std::vector<Case> cases(const QString &outsideFolder)
{
    // Full paths into the outside folder; OutsidePicture, OutsideDocument and OutsideFifo are
    // names within it.
    const QByteArray picture = (outsideFolder + u'/' + OutsidePicture).toUtf8();
    const QByteArray document = (outsideFolder + u'/' + OutsideDocument).toUtf8();
    const QByteArray fifo = (outsideFolder + u'/' + OutsideFifo).toUtf8();
    // Base64 of a red PNG alone, for the references whose data: prefix is written by hand.
    const QByteArray redPng = png(SmallSide, TestPictures::Red).toBase64();
    // A red square with no reference at all; it is the body for the svgz, UTF-16 and Latin-1
    // cases.
    const QByteArray benign = svg("<rect width=\"10\" height=\"10\" fill=\"#dc1414\"/>");

    QByteArray fortyLarge;
    // Encoded once and repeated, so the document stays small while the decoded pixels add up.
    const QByteArray large = dataUri("image/png", png(LargeSide, TestPictures::Blue));
    for (int i = 0; i < LargeCopies; ++i)
        fortyLarge += image(large);
    QByteArray tooMany;
    // i runs from 0 to MaxSvgEmbeddedPictures inclusive, one picture more than the limit.
    for (int i = 0; i <= MaxSvgEmbeddedPictures; ++i)
        tooMany += image(pngUri());

    // SvgTwoDeep must pass while SvgThreeDeep is refused as Embedded whatever it names, so the
    // nesting limit sits between two and three levels. A reference counts as data only when
    // written exactly "data:" in lower case, entities allowed; any other casing, a split scheme or
    // a missing colon is expected as External. Media type labels are not taken at their word: an
    // SVG under image/png still reaches the file it names.
    return {
        // Drawn.
        {"Plain", benign, SvgFault::None},
        {"EmbeddedPng", svg(image(pngUri())), SvgFault::None},
        {"EmbeddedJpeg", svg(image(dataUri("image/jpeg", TestPictures::encoded(TestPictures::keyedPicture(8), "JPEG")))),
         SvgFault::None},
        {"EmbeddedGif", svg(image(dataUri("image/gif", gif()))), SvgFault::None},
        {"EmbeddedWebp", svg(image(dataUri("image/webp", TestPictures::encoded(TestPictures::keyedPicture(8), "WEBP")))),
         SvgFault::None},
        {"SvgInSvg", nested(1, image(pngUri())), SvgFault::None},
        {"SvgTwoDeep", nested(2, image(pngUri())), SvgFault::None},
        {"SpaceBeforeData", svg(image(" \n data:image/png;base64," + redPng)), SvgFault::None},
        {"DataWrittenAsEntities", svg(image("&#100;&#x61;ta:image/png;base64," + redPng)), SvgFault::None},
        {"UseOfAFragment", svg("<defs><rect id=\"r\" width=\"10\" height=\"10\" fill=\"red\"/></defs>"
                               "<use xlink:href=\"#r\"/>"),
         SvgFault::None},
        {"XlinkPrefixNotDeclared",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">" + image(pngUri()) + "</svg>",
         SvgFault::None},
        {"FewSmallPictures", svg(image(pngUri()) + image(pngUri(TestPictures::Blue))), SvgFault::None},

        // Files named, at any depth, in any spelling.
        {"AbsolutePath", svg(image(picture)), SvgFault::External},
        {"RelativePath", svg(image(OutsidePicture.toUtf8())), SvgFault::External},
        {"FileUrl", svg(image("file://" + picture)), SvgFault::External},
        {"Fifo", svg(image(fifo)), SvgFault::External},
        {"SvgInSvgNamingAFile", nested(1, image(picture)), SvgFault::External},
        {"SvgTwoDeepNamingAFile", nested(2, image(picture)), SvgFault::External},
        {"SvgTwoDeepNamingAFifo", nested(2, image(fifo)), SvgFault::External},
        {"SvgInSvgNamingAFifo", nested(1, image(fifo)), SvgFault::External},
        {"SvgThreeDeep", nested(3, image(pngUri())), SvgFault::Embedded},
        {"SvgThreeDeepNamingAFile", nested(3, image(picture)), SvgFault::Embedded},
        {"SvgUnderAPngMediaType", svg(image(dataUri("image/png", svg(image(picture))))), SvgFault::External},
        {"SvgzUnderAPngMediaType", svg(image(dataUri("image/png", gzipped(svg(image(picture)))))),
         SvgFault::Embedded},
        {"ImageFragment", svg(image("#x")), SvgFault::External},
        {"ImageFragmentByHref", svg("<image width=\"10\" height=\"10\" href=\"#x\"/>"), SvgFault::External},
        {"UpperCaseData", svg(image("DATA:image/png;base64," + redPng)), SvgFault::External},
        {"CapitalisedData", svg(image("Data:abc")), SvgFault::External},
        {"MixedCaseData", svg(image("dAtA:image/png;base64," + redPng)), SvgFault::External},
        {"UpperCaseDataAsEntities", svg(image("&#68;ATA:image/png;base64," + redPng)), SvgFault::External},
        {"SchemeSplitByANewline", svg(image("da&#10;ta:image/png;base64," + redPng)), SvgFault::External},
        {"DataWithoutColon", svg(image("data" + picture)), SvgFault::External},
        {"OtherPrefixForXlink",
         svg("<image xmlns:q=\"http://www.w3.org/1999/xlink\" width=\"10\" height=\"10\" q:href=\"" + picture
             + "\"/>"),
         SvgFault::External},
        {"XlinkPrefixNotDeclaredNamingAFile",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">" + image(picture) + "</svg>",
         SvgFault::External},
        {"UseOfAFile", svg("<use xlink:href=\"" + document + "#a\"/>"), SvgFault::External},
        {"UseOfData", svg("<use xlink:href=\"data:image/png;base64," + redPng + "\"/>"), SvgFault::External},
        {"FillFromAFile", svg("<rect width=\"10\" height=\"10\" fill=\"url(" + document + "#g)\"/>"),
         SvgFault::External},
        // A style sheet imported by a string names no url(): the rule on @import alone refuses it.
        {"StyleImportOfAFile", svg("<style>@import \"" + document + "\";</style>"), SvgFault::External},
        {"StyleImportInCdata", svg("<style><![CDATA[@IMPORT '" + document + "' screen;]]></style>"),
         SvgFault::External},
        {"ExternalEntity",
         "<!DOCTYPE svg [<!ENTITY e SYSTEM \"" + picture + "\">]>" + svg("<text>&e;</text>"), SvgFault::External},

        // Embedded bytes the game does not draw.
        {"EmbeddedBmp", svg(image(dataUri("image/bmp", TestPictures::encoded(TestPictures::keyedPicture(4), "BMP")))),
         SvgFault::Embedded},
        {"DataWithoutBase64", svg(image("data:image/png,abc")), SvgFault::Embedded},
        {"EmbeddedSvgz", svg(image(dataUri("image/svg+xml", gzipped(benign)))), SvgFault::Embedded},
        {"EmbeddedUtf16Svg", svg(image(dataUri("image/svg+xml", utf16(benign, true)))), SvgFault::Embedded},
        {"EmbeddedText", svg(image(dataUri("image/png", "ciao"))), SvgFault::Embedded},
        // Qt's renderer would decode these itself: a cut picture, and the JPEG that froze the game.
        {"EmbeddedCutPng", svg(image(dataUri("image/png", png(SmallSide, qRgb(0, 0, 255)).chopped(12)))),
         SvgFault::Embedded},
        {"EmbeddedJpegOfTwentyThousandScans",
         svg(image(dataUri("image/jpeg", TestPictures::scanHeavyJpeg(LargeSide / 4, 20000)))), SvgFault::Embedded},

        // Documents that are not plain UTF-8.
        {"Gzip", gzipped(svg(image(picture))), SvgFault::Encoding},
        {"Utf16", utf16(svg(image(picture)), true), SvgFault::Encoding},
        {"Utf16WithoutByteOrderMark", utf16(svg(image(picture)), false), SvgFault::Encoding},
        {"Latin1Declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + benign, SvgFault::Encoding},

        // Bombs.
        {"FortyLargePngs", svg(fortyLarge), SvgFault::Oversized},
        {"TooManyPictures", svg(tooMany), SvgFault::Oversized},
        {"EnormousEmbeddedSvg",
         svg(image(dataUri("image/svg+xml", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30000\" "
                                            "height=\"30000\"/>"))),
         SvgFault::Oversized},
    };
}
}
