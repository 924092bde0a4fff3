// The new word's dialog judges a picture file on the disk before anything is
// stored: a damaged file is refused, and the picture's own size is told.
#include "app/board_layout.h"
#include "picture_files.h"
#include "qt_app.h"
#include "recording_sound.h"
#include "teacher/new_word_dialog.h"
#include "temp_program.h"
#include "teacher/stored_picture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
using namespace TestPictures;

class NewWordPicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(m_dir.isValid());
        m_dialog = std::make_unique<NewWordDialog>(m_sound, QString(), [](const NewWord &) { return true; });
        m_dialog->show();
    }

    QString put(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    void choose(const QString &path) { m_dialog->takePicture(pictureFromFile(path)); }

    void typeWord(const QString &word)
    {
        auto *edit = m_dialog->findChild<QLineEdit *>(QStringLiteral("wordEdit"));
        ASSERT_NE(edit, nullptr);
        edit->clear();
        QTest::keyClicks(edit, word);
    }

    template <typename T> T *part(const char *name) const
    {
        T *found = m_dialog->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString info() const { return part<QLabel>("pictureInfo")->text(); }
    bool addable() const { return part<QPushButton>("addButton")->isEnabled(); }
    bool squareRemarkShown() const { return part<QLabel>("squareRemark")->isVisibleTo(m_dialog.get()); }

    QTemporaryDir m_dir;
    RecordingSound m_sound;
    std::unique_ptr<NewWordDialog> m_dialog;
};

// A photo of many bytes: noise that JPEG cannot squeeze.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245 + 12345;
            image.setPixel(x, y, qRgb(int(state >> 24), int(state >> 16) & 0xFF, int(state >> 8) & 0xFF));
        }
    return image;
}

TEST_F(NewWordPicture, ADamagedFileIsRefusedNamingItAndCannotBeAdded)
{
    const QByteArray photo = encoded(noise(200, 200), "JPEG");
    ASSERT_GT(photo.size(), 40 * 1024);
    const QByteArray png = encoded(transparentPicture(80), "PNG");
    const QByteArray webp = encoded(noise(60, 60), "WEBP");
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"foto.jpg", photo.left(20 * 1024)},
        {"disegno.png", png.chopped(10)},
        {"animale.gif", cutGif()},
        {"immagine.webp", webp.left(webp.size() / 2)},
    };
    const QString good = put(QStringLiteral("buona.png"), png);
    typeWord(QStringLiteral("gatto"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A good picture first: the damaged one must not leave it behind.
        choose(good);
        ASSERT_TRUE(addable());
        choose(put(QString::fromLatin1(c.name), c.bytes));
        EXPECT_TRUE(info().startsWith(QStringLiteral("Il file è danneggiato: %1 ").arg(QLatin1String(c.name))))
            << qPrintable(info());
        EXPECT_FALSE(addable());
        EXPECT_TRUE(part<QLabel>("previewJoined")->pixmap().isNull());
    }
}

TEST_F(NewWordPicture, APhonesHeicPhotoIsRefusedNamingItsFormat)
{
    QByteArray heic("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24);
    heic += QByteArray(200, '\x42');
    choose(put(QStringLiteral("IMG_0042.HEIC"), heic));
    EXPECT_TRUE(info().contains(QStringLiteral("HEIC"))) << qPrintable(info());
    EXPECT_FALSE(addable());
}

TEST_F(NewWordPicture, TellsThePicturesOwnSizeAndWhetherItIsSquare)
{
    QImage wide(4000, 3000, QImage::Format_RGB32);
    wide.fill(White);
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString format;
        QString size;
        bool square;
    } cases[] = {
        {"foto.jpg", encoded(wide, "JPEG"), QStringLiteral("JPG"), QStringLiteral("4000 × 3000"), false},
        {"disegno.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"480\"><rect width=\"640\" height=\"480\" "
         "fill=\"#1e28c8\"/></svg>",
         QStringLiteral("SVG"), QStringLiteral("640 × 480"), false},
        {"pesce.png", encoded(transparentPicture(80), "PNG"), QStringLiteral("PNG"), QStringLiteral("80 × 80"), true},
    };
    auto *square = part<QCheckBox>("squareBox");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        square->setChecked(false);
        choose(put(QString::fromLatin1(c.name), c.bytes));
        EXPECT_EQ(info(), QStringLiteral("Immagine %1, %2 pixel.").arg(c.format, c.size));
        EXPECT_EQ(squareRemarkShown(), !c.square);
        if (c.square)
            continue;
        const QString remark = part<QLabel>("squareRemark")->text();
        EXPECT_TRUE(remark.startsWith(QStringLiteral("L'immagine non è quadrata"))) << qPrintable(remark);
        EXPECT_TRUE(remark.contains(QStringLiteral("(%1 pixel)").arg(c.size))) << qPrintable(remark);
        EXPECT_TRUE(remark.contains(QStringLiteral("«Rendi l'immagine quadrata»"))) << qPrintable(remark);
        // The dialog grows for the remark: the cards still show whole.
        EXPECT_EQ(part<QLabel>("previewJoined")->visibleRegion().boundingRect().height(), Board::CardHeight);
        // Squared, it no longer needs saying; nothing below it moves.
        const auto placed = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return QList<QPoint>{square->mapTo(m_dialog.get(), QPoint()),
                                 part<QLabel>("previewJoined")->mapTo(m_dialog.get(), QPoint()),
                                 part<QPushButton>("addButton")->mapTo(m_dialog.get(), QPoint())};
        };
        const QList<QPoint> before = placed();
        square->setChecked(true);
        EXPECT_FALSE(squareRemarkShown());
        EXPECT_EQ(placed(), before);
    }
}
}
