#include "teacher/stored_picture.h"
#include "collection_files.h"
#include "hostile_pictures.h"
#include "hostile_svgs.h"
#include "picture_files.h"
#include "qt_app.h"
#include "qt_printers.h"
#include "le_bytes.h"
#include "temp_program.h"
#include "platform/file_names.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray realFile(const char *name)
{
    QFile file(QStringLiteral(REALFILES_DIR "/metafiles/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage decoded(const QByteArray &bytes)
{
    return QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32);
}

// A w x h picture: green, with a red rectangle in its middle half.
QImage framedPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(30, 160, 40));
    QPainter(&image).fillRect(w / 4, h / 4, w / 2, h / 2, QColor(TestPictures::Red));
    return image;
}

// The header of a 24-bit BMP declaring the size, with no pixels after it.
QByteArray bmpHeader(int width, int height)
{
    const QByteArray info = le32(40) + le32(width) + le32(height) + le16(1) + le16(24) + le32(0) + le32(0)
        + le32(2835) + le32(2835) + le32(0) + le32(0);
    return QByteArray("BM") + le32(14 + info.size()) + le32(0) + le32(14 + info.size()) + info;
}

// The tiny GIF on a screen of 20000 x 20000 pixels.
QByteArray gifOnAnEnormousScreen()
{
    QByteArray gif = TempProgram::tinyGif();
    gif.replace(6, 4, le16(20000) + le16(20000));
    return gif;
}

class StoredPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(m_dir.isValid());
    }

    QString file(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(CollectionFiles::put(QFile::encodeName(path), bytes));
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(StoredPictureTest, EachFormatTheGameReadsIsKeptByteForByteWithItsOwnExtension)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString extension;
    } cases[] = {
        {"gif", TempProgram::tinyGif(), QStringLiteral("gif")},
        {"bmp", TempProgram::discPicture(), QStringLiteral("bmp")},
        {"png", TestPictures::encoded(TestPictures::transparentPicture(40), "PNG"), QStringLiteral("png")},
        {"jpeg", TestPictures::encoded(TestPictures::keyedPicture(40), "JPEG"), QStringLiteral("jpg")},
        {"webp", TestPictures::encoded(TestPictures::keyedPicture(40), "WEBP"), QStringLiteral("webp")},
        {"svg", TestPictures::transparentSvg(), QStringLiteral("svg")},
        {"wmf", realFile("wmf_libwmf_ant.wmf"), QStringLiteral("wmf")},
        {"emf", realFile("emf_poi_wrench.emf"), QStringLiteral("emf")},
    };
    for (const auto &c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
        // Named for another format: the content decides.
        const PictureChoice choice = pictureFromFile(file(QStringLiteral("scelta.tif"), c.bytes));
        ASSERT_TRUE(choice.picture) << c.name << ": " << choice.failure.toStdString();
        EXPECT_TRUE(choice.failure.isEmpty()) << c.name;
        EXPECT_EQ(choice.picture->bytes, c.bytes) << c.name;
        EXPECT_EQ(choice.picture->extension, c.extension) << c.name;
    }
}

TEST_F(StoredPictureTest, ATiffIsStoredAsAPngOfTheSamePixels)
{
    const QImage picture = framedPicture(30, 20);
    const QByteArray tiff = TestPictures::encoded(picture, "TIFF");
    ASSERT_TRUE(tiff.startsWith("II") || tiff.startsWith("MM"));
    const PictureChoice choice = pictureFromFile(file(QStringLiteral("foto.tiff"), tiff));
    ASSERT_TRUE(choice.picture) << choice.failure.toStdString();
    EXPECT_EQ(choice.picture->extension, QStringLiteral("png"));
    EXPECT_TRUE(choice.picture->bytes.startsWith("\x89PNG"));
    EXPECT_EQ(decoded(choice.picture->bytes), picture.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(StoredPictureTest, ABadFileIsRefusedWithAReason)
{
    const QByteArray externalSvg(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"10\" "
        "height=\"10\"><image xlink:href=\"gatto.png\" width=\"10\" height=\"10\"/></svg>");
    const QByteArray styledSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                               "<rect width=\"10\" height=\"10\" style=\"fill:url(http://esempio.it/a.svg#p)\"/></svg>");
    const QByteArray malformedSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect></svg>");
    const QByteArray notSvg("<html><body>gatto</body></html>");
    const struct
    {
        const char *name;
        QString path;
        QString reason;
    } cases[] = {
        {"missing", m_dir.filePath(QStringLiteral("nessuno.png")), QStringLiteral("non c'è")},
        {"a folder", m_dir.path(), QStringLiteral("non è un file")},
        {"text", file(QStringLiteral("testo.png"), "un gatto nero\n"), QStringLiteral("non si apre come immagine")},
        {"gif cut after its header", file(QStringLiteral("rotto.gif"), TempProgram::tinyGif().left(13)),
         QStringLiteral("Il file è danneggiato: rotto.gif non contiene l'immagine intera")},
        {"empty", file(QStringLiteral("vuoto.png"), QByteArray()), QStringLiteral("non si apre come immagine")},
        {"enormous canvas", file(QStringLiteral("enorme.bmp"), bmpHeader(12000, 9000)),
         QStringLiteral("troppo grande (12000 × 9000 pixel)")},
        {"gif on an enormous screen", file(QStringLiteral("schermo.gif"), gifOnAnEnormousScreen()),
         QStringLiteral("troppo grande (20000 × 20000 pixel)")},
        {"svg with an external picture", file(QStringLiteral("esterno.svg"), externalSvg),
         QStringLiteral("file esterni (gatto.png)")},
        {"svg with an external style", file(QStringLiteral("stile.svg"), styledSvg),
         QStringLiteral("file esterni (http://esempio.it/a.svg#p)")},
        {"malformed svg", file(QStringLiteral("rotto.svg"), malformedSvg), QStringLiteral("malformato")},
        {"xml that is not svg", file(QStringLiteral("pagina.svg"), notSvg), QStringLiteral("malformato")},
        // Qt's own reader would draw these, and the outside picture with them.
        {"compressed svg", file(QStringLiteral("compresso.svgz"), HostileSvgs::gzipped(externalSvg)),
         QStringLiteral("compresso (SVGZ)")},
        {"utf-16 svg", file(QStringLiteral("utf16.svg"), QStringEncoder(QStringEncoder::Utf16LE,
                                                                          QStringEncoder::Flag::WriteBom)(
                                                             QString::fromUtf8(externalSvg))),
         QStringLiteral("non è scritto in UTF-8")},
    };
    for (const auto &c : cases) {
        const PictureChoice choice = pictureFromFile(c.path);
        EXPECT_FALSE(choice.picture) << c.name;
        EXPECT_TRUE(choice.failure.contains(c.reason)) << c.name << ": " << choice.failure.toStdString();
    }
}

// The window takes a picture only if the game would draw it, as an import does.
TEST_F(StoredPictureTest, APictureTheGameWouldNotShowIsRefused)
{
    for (const HostilePictures::Case &c : HostilePictures::cases()) {
        const PictureChoice choice = pictureFromFile(file(QString::fromLatin1(c.fileName), c.bytes));
        EXPECT_EQ(choice.picture.has_value(), c.shown) << c.name << ": " << choice.failure.toStdString();
        EXPECT_EQ(choice.failure.isEmpty(), c.shown) << c.name;
    }
}

TEST_F(StoredPictureTest, AFileOverTheCollectionLimitIsRefusedUnread)
{
    const QString path = file(QStringLiteral("grande.png"), TestPictures::encoded(framedPicture(8, 8), "PNG"));
    QFile grown(path);
    ASSERT_TRUE(grown.resize(kMaxCollectionFileBytes + 1));
    const PictureChoice choice = pictureFromFile(path);
    EXPECT_FALSE(choice.picture);
    EXPECT_TRUE(choice.failure.contains(QStringLiteral("troppo grande"))) << choice.failure.toStdString();
}

TEST_F(StoredPictureTest, APastedImageIsStoredAsPng)
{
    const QImage picture = TestPictures::transparentPicture(24);
    const PictureChoice choice = pictureFromImage(picture);
    ASSERT_TRUE(choice.picture);
    EXPECT_EQ(choice.picture->extension, QStringLiteral("png"));
    EXPECT_EQ(decoded(choice.picture->bytes), picture.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(StoredPictureTest, APastedImageThatIsNullOrTooLargeIsRefused)
{
    const PictureChoice none = pictureFromImage(QImage());
    EXPECT_FALSE(none.picture);
    EXPECT_FALSE(none.failure.isEmpty());
    QImage wide(9000, 2, QImage::Format_RGB32);
    wide.fill(Qt::white);
    const PictureChoice tooWide = pictureFromImage(wide);
    EXPECT_FALSE(tooWide.picture);
    EXPECT_TRUE(tooWide.failure.contains(QStringLiteral("9000 × 2"))) << tooWide.failure.toStdString();
}

TEST_F(StoredPictureTest, SquaringCentresThePictureOnItsCornerColour)
{
    const QRgb green = qRgb(30, 160, 40);
    const QImage picture = framedPicture(60, 40);
    const PictureChoice choice = squaredPicture({TestPictures::encoded(picture, "PNG"), QStringLiteral("png")});
    ASSERT_TRUE(choice.picture) << choice.failure.toStdString();
    EXPECT_EQ(choice.picture->extension, QStringLiteral("png"));
    const QImage square = decoded(choice.picture->bytes);
    ASSERT_EQ(square.size(), QSize(60, 60));
    for (const QPoint corner : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 59), QPoint(59, 59)})
        EXPECT_EQ(square.pixel(corner), green) << corner.x() << "," << corner.y();
    // The picture is moved down by (60 - 40) / 2: its red middle spans rows 20 to 39 and columns 15 to 44.
    EXPECT_EQ(square.pixel(30, 19), green);
    EXPECT_EQ(square.pixel(30, 20), TestPictures::Red);
    EXPECT_EQ(square.pixel(30, 39), TestPictures::Red);
    EXPECT_EQ(square.pixel(30, 40), green);
    EXPECT_EQ(square.pixel(14, 30), green);
    EXPECT_EQ(square.pixel(15, 30), TestPictures::Red);
    EXPECT_EQ(square.pixel(44, 30), TestPictures::Red);
    EXPECT_EQ(square.pixel(45, 30), green);
}

TEST_F(StoredPictureTest, SquaringDrawsAnSvgAtItsOwnSizeFirst)
{
    const QByteArray svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">"
                         "<rect width=\"40\" height=\"20\" fill=\"#1e28c8\"/>"
                         "<rect x=\"10\" y=\"5\" width=\"20\" height=\"10\" fill=\"#dc1414\"/></svg>");
    const PictureChoice choice = squaredPicture({svg, QStringLiteral("svg")});
    ASSERT_TRUE(choice.picture) << choice.failure.toStdString();
    const QImage square = decoded(choice.picture->bytes);
    ASSERT_EQ(square.size(), QSize(40, 40));
    EXPECT_EQ(square.pixel(0, 0), qRgb(30, 40, 200));
    EXPECT_EQ(square.pixel(39, 39), qRgb(30, 40, 200));
    EXPECT_EQ(square.pixel(20, 20), TestPictures::Red);
}

TEST_F(StoredPictureTest, SquaringAPhotoDrawsItNoLargerThanTheGameKeepsWhole)
{
    const QRgb green = qRgb(30, 160, 40);
    const PictureChoice choice =
        squaredPicture({TestPictures::encoded(framedPicture(1600, 800), "PNG"), QStringLiteral("png")});
    ASSERT_TRUE(choice.picture) << choice.failure.toStdString();
    const QImage square = decoded(choice.picture->bytes);
    ASSERT_EQ(square.size(), QSize(1024, 1024));
    EXPECT_EQ(square.pixel(0, 0), green);
    EXPECT_EQ(square.pixel(1023, 1023), green);
    // Drawn 1024 x 512 from row 256: the red middle spans rows 384 to 639.
    EXPECT_EQ(square.pixel(512, 370), green);
    EXPECT_EQ(square.pixel(512, 400), TestPictures::Red);
    EXPECT_EQ(square.pixel(512, 620), TestPictures::Red);
    EXPECT_EQ(square.pixel(512, 660), green);
}

TEST_F(StoredPictureTest, SquaringAnUndecodablePictureIsRefused)
{
    const PictureChoice choice = squaredPicture({QByteArray("GIF89a rotto"), QStringLiteral("gif")});
    EXPECT_FALSE(choice.picture);
    EXPECT_FALSE(choice.failure.isEmpty());
}
}
