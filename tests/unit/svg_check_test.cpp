/*
 * Tests checkSvg, which reads an SVG document's bytes and returns a fault, a cleaned document, the
 * first outside reference met and the declared size. Hostile documents from HostileSvgs and a
 * table of ordinary and referencing documents run through the same two checks. The fault must
 * match the expected one. A document that passes must hold only in-document references and data:
 * images and no @import, and must come back unchanged when checked again. Separate tests draw
 * embedded pictures through decodePicture and read the reported reference and size.
 */
#include "hostile_svgs.h"
#include "picture_files.h"
#include "platform/picture_loader.h"
#include "platform/svg_check.h"
#include "qt_app.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {
using HostileSvgs::image;
using HostileSvgs::svg;

// The hostile documents name files in a folder that is never there: the
// check reads nothing but the bytes it is given.
const QString Nowhere = QStringLiteral("/nonexistent-bolmarindo-outside");

// Turns a fault into its name so a failed comparison prints words instead of numbers; a value
// outside the switch gives an empty string.
QString faultName(SvgFault fault)
{
    switch (fault) {
    case SvgFault::None:
        return QStringLiteral("None");
    case SvgFault::Malformed:
        return QStringLiteral("Malformed");
    case SvgFault::Encoding:
        return QStringLiteral("Encoding");
    case SvgFault::External:
        return QStringLiteral("External");
    case SvgFault::Embedded:
        return QStringLiteral("Embedded");
    case SvgFault::Oversized:
        return QStringLiteral("Oversized");
    }
    return {};
}

class SvgCheckCases : public ::testing::TestWithParam<HostileSvgs::Case>
{
protected:
    // Each case makes sure the shared application exists first, as the rendering tests here also
    // do.
    void SetUp() override { ensureApplication(); }
};

TEST_P(SvgCheckCases, TheVerdictIsWhatTheRendererWouldDo)
{
    // Compared as names, so a mismatch reports both verdicts readably.
    EXPECT_EQ(faultName(checkSvg(GetParam().document).fault).toStdString(),
              faultName(GetParam().fault).toStdString());
}

// What the renderer is given names nothing but parts of itself and pictures
// re-encoded from checked bytes, and reads the same when checked again.
TEST_P(SvgCheckCases, TheRenderedDocumentHoldsOnlyFragmentsAndCheckedData)
{
    const SvgCheck check = checkSvg(GetParam().document);
    // A faulted document must come back empty, so the renderer is handed nothing at all.
    if (check.fault != SvgFault::None) {
        EXPECT_TRUE(check.document.isEmpty());
        return;
    }
    QXmlStreamReader xml(check.document);
    // With namespace processing off, names keep their prefixes, so xlink:href and svg:style still
    // end in href and style.
    xml.setNamespaceProcessing(false);
    // Every style sheet and style attribute, where an @import would fetch a file.
    QStringList styles;
    bool inStyle = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters && inStyle)
            styles << xml.text().toString();
        // Text belongs to a style sheet only right after a start tag whose name ends in style.
        // Text tokens, CDATA included, keep that state, and any other token ends it.
        inStyle = token == QXmlStreamReader::StartElement ? xml.qualifiedName().endsWith(QLatin1String("style"))
                  : token == QXmlStreamReader::Characters ? inStyle
                                                           : false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Every attribute value counts as style, not only style itself, so an @import is caught
        // wherever it is written.
        for (const auto &attribute : xml.attributes())
            styles << attribute.value().toString();
        for (const auto &attribute : xml.attributes()) {
            if (!attribute.qualifiedName().endsWith(QLatin1String("href")))
                continue;
            const QStringView value = attribute.value();
            // An image may only name a data:image/ URI. Every other href must point inside the
            // document once the blanks around it are trimmed, as in the " #a" case.
            if (xml.qualifiedName() == QLatin1String("image"))
                EXPECT_TRUE(value.startsWith(QLatin1String("data:image/"))) << value.toString().toStdString();
            else
                EXPECT_TRUE(value.trimmed().startsWith(u'#')) << value.toString().toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError());
    for (const QString &style : styles)
        EXPECT_FALSE(style.contains(QLatin1String("@import"), Qt::CaseInsensitive)) << style.toStdString();
    // Checking settles in one pass: the cleaned document checks to itself.
    EXPECT_EQ(checkSvg(check.document).document, check.document);
}

INSTANTIATE_TEST_SUITE_P(Hostile, SvgCheckCases, ::testing::ValuesIn(HostileSvgs::cases(Nowhere)),
                         [](const auto &info) { return std::string(info.param.name); });

QByteArray svgWith(const char *body)
{
    // Each table document ends with the same red rectangle after its own body, so each has
    // something to draw.
    return svg(QByteArray(body) + "<rect width=\"4\" height=\"4\" fill=\"red\"/>");
}

// References inside the document pass. So do text that merely mentions an address or @import, a
// standard doctype, editor metadata, an internal entity and a byte order mark. Outside images,
// links, imported or url-fetched style and a style-sheet instruction are External, while broken or
// non-SVG input is Malformed. In ManyLaughs each entity is ten of the one before, so e reaches
// 100,000 characters and the text ten times that, a million.
INSTANTIATE_TEST_SUITE_P(References, SvgCheckCases, ::testing::Values(
    HostileSvgs::Case{"Plain", TestPictures::transparentSvg(), SvgFault::None},
    HostileSvgs::Case{"UseOfAPartInside", svgWith("<defs><g id=\"a\"/></defs><use href=\"#a\"/><use xlink:href=\" #a\"/>"),
                      SvgFault::None},
    HostileSvgs::Case{"GradientInside", svgWith("<rect fill=\"url(#g)\" style=\"stroke: url( '#g' )\"/>"), SvgFault::None},
    HostileSvgs::Case{"TextThatMentionsAnAddress", svgWith("<text>url(http://example.org) @import</text>"), SvgFault::None},
    HostileSvgs::Case{"StandardDoctype",
                      QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                                 "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n")
                          + svgWith(""),
                      SvgFault::None},
    HostileSvgs::Case{"EditorMetadata",
                      svgWith("<metadata><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
                              "xmlns:cc=\"http://creativecommons.org/ns#\"><cc:Work rdf:about=\"\">"
                              "<cc:license rdf:resource=\"http://creativecommons.org/publicdomain/zero/1.0/\"/>"
                              "</cc:Work></rdf:RDF></metadata>"),
                      SvgFault::None},
    HostileSvgs::Case{"InternalEntity", QByteArray("<!DOCTYPE svg [<!ENTITY c \"red\">]>") + svgWith("<rect fill=\"&c;\"/>"),
                      SvgFault::None},
    HostileSvgs::Case{"ByteOrderMark", "\xEF\xBB\xBF" + svgWith(""), SvgFault::None},
    HostileSvgs::Case{"ImageBeside", svgWith("<image href=\"red.png\"/>"), SvgFault::External},
    HostileSvgs::Case{"ImageFromTheNetwork", svgWith("<image xlink:href=\"http://example.org/a.png\"/>"), SvgFault::External},
    HostileSvgs::Case{"Link", svgWith("<a href=\"https://example.org/\"><rect/></a>"), SvgFault::External},
    HostileSvgs::Case{"StyleImport", svgWith("<style>@import url(\"other.css\");</style>"), SvgFault::External},
    HostileSvgs::Case{"StyleImportOfAString", svgWith("<style>@import \"other.css\";</style>"), SvgFault::External},
    HostileSvgs::Case{"StyleAttributeImport", svgWith("<rect style=\"@import 'other.css'\"/>"), SvgFault::External},
    HostileSvgs::Case{"StyleBackground", svgWith("<style><![CDATA[rect { fill: url(pattern.svg#p) }]]></style>"),
                      SvgFault::External},
    HostileSvgs::Case{"StyleSheetInstruction",
                      QByteArray("<?xml-stylesheet href=\"s.css\" type=\"text/css\"?>") + svgWith(""), SvgFault::External},
    HostileSvgs::Case{"UndeclaredEntity", svgWith("<text>&nowhere;</text>"), SvgFault::Malformed},
    HostileSvgs::Case{"ManyLaughs",
                      QByteArray("<!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                 "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                                 "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>")
                          + svgWith("<text>&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;</text>"),
                      SvgFault::Malformed},
    HostileSvgs::Case{"Malformed", QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect></svg>"), SvgFault::Malformed},
    HostileSvgs::Case{"RootIsNotSvg", QByteArray("<html xmlns=\"http://www.w3.org/1999/xhtml\"/>"), SvgFault::Malformed},
    HostileSvgs::Case{"Empty", QByteArray(), SvgFault::Malformed}),
    [](const auto &info) { return std::string(info.param.name); });

// An embedded picture is drawn where the document puts it, at every allowed depth
// and in every spelling the renderer reads as data.
TEST(SvgCheck, EmbeddedPicturesAreDrawn)
{
    ensureApplication();
    // Base64 so it fits inside a data: URI.
    const QByteArray redPng = HostileSvgs::png(4, TestPictures::Red).toBase64();
    // The same red picture is written four ways: plain, after a leading blank, with the first
    // letter of data written as a character reference, and inside an SVG that is itself a data:
    // URI one level down.
    for (const QByteArray &document :
         {svg(image("data:image/png;base64," + redPng)), svg(image(" data:image/png;base64," + redPng)),
          svg(image("&#100;ata:image/png;base64," + redPng)),
          svg(image(HostileSvgs::dataUri("image/svg+xml", svg(image("data:image/png;base64," + redPng)))))}) {
        const Picture picture = decodePicture(document, QSize(20, 20));
        ASSERT_FALSE(picture.isNull()) << document.left(120).toStdString();
        // The middle point of the 20 by 20 result must be red, so the picture was drawn and not
        // dropped.
        EXPECT_EQ(picture.pixel(10, 10), TestPictures::Red) << document.left(120).toStdString();
    }
}

TEST(SvgCheck, TheOutsideReferenceIsNamedAndCutShort)
{
    // The reported reference is the attribute's text, whether from an image href or from url( ) in
    // a style, where the quotes and blanks around it are removed.
    EXPECT_EQ(checkSvg(svg(image("gatto.png"))).reference, QStringLiteral("gatto.png"));
    EXPECT_EQ(checkSvg(svg("<rect style=\"fill:url( 'http://esempio.it/a.svg#p' )\"/>")).reference,
              QStringLiteral("http://esempio.it/a.svg#p"));
    // An upper-case DATA: scheme is still reported as a reference. Of this 1022-character one only
    // the start is kept, at most 81 characters.
    const QString reference = checkSvg(svg(image("DATA:image/png;base64," + QByteArray(1000, 'A')))).reference;
    EXPECT_TRUE(reference.startsWith(QLatin1String("DATA:image/png;base64,AAAA")));
    EXPECT_LE(reference.size(), 81);
}

TEST(SvgCheck, TheDeclaredSizeIsTheRenderers)
{
    ensureApplication();
    // The size is the renderer's. The helper's bare document gives 10 by 10, and a viewBox alone
    // gives its width and height. Inches count 90 each, so 1in by 2in gives 90 by 180.
    EXPECT_EQ(checkSvg(svg("")).size, QSize(10, 10));
    EXPECT_EQ(checkSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 20\"/>").size, QSize(40, 20));
    EXPECT_EQ(checkSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1in\" height=\"2in\"/>").size, QSize(90, 180));
}
}
