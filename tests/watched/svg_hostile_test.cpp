// Runs under the open watcher (open_watch.cpp, preloaded by ctest): every file
// name the process opens is in the log, and no hostile SVG makes the game's
// loader or the teacher's window open a file outside the fixture's own. A named
// pipe lies among the files the documents name: opening it would block the
// test until ctest's timeout.
#include "open_log.h"
#include "hostile_svgs.h"
#include "platform/picture_loader.h"
#include "qt_app.h"
#include "teacher/collection_report.h"
#include "teacher/stored_picture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const QSize Card(200, 200);

// The window's message for each refusal names its cause.
QString messageFragment(SvgFault fault)
{
    switch (fault) {
    case SvgFault::None:
        break;
    case SvgFault::Malformed:
        return QStringLiteral("malformato");
    case SvgFault::Encoding:
        return QStringLiteral("UTF-8");
    case SvgFault::External:
        return QStringLiteral("file esterni");
    case SvgFault::Embedded:
        return QStringLiteral("PNG, JPEG, GIF, WebP o SVG");
    case SvgFault::Oversized:
        return QStringLiteral("troppe immagini");
    }
    return {};
}

// The files hostile documents name (a picture, a document, a named pipe), the
// folder of the fixture's own pictures, and the log of opened files. The
// working folder is the outside one, where relative names would be found.
class Watched : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(m_outside.isValid() && m_pictures.isValid());
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(m_outside.filePath(HostileSvgs::OutsidePicture)));
        QFile document(m_outside.filePath(HostileSvgs::OutsideDocument));
        ASSERT_TRUE(document.open(QIODevice::WriteOnly));
        document.write(HostileSvgs::svg("<rect id=\"a\" width=\"10\" height=\"10\"/>"));
        document.close();
        ASSERT_EQ(mkfifo(QFile::encodeName(m_outside.filePath(HostileSvgs::OutsideFifo)).constData(), 0600), 0);
        ASSERT_TRUE(QDir::setCurrent(m_outside.path()));
        m_log.watch();
    }

    QString outside() const { return m_outside.path(); }
    QString pictures() const { return m_pictures.path(); }

    // Starts a new log.
    void clearLog() const { m_log.clear(); }

    QStringList opened() const { return m_log.opened(); }

private:
    QTemporaryDir m_outside;
    QTemporaryDir m_pictures;
    OpenLog m_log;
};

Watched *const watched = static_cast<Watched *>(::testing::AddGlobalTestEnvironment(new Watched));

// Names opened outside the fixture: in the outside folder, or relative (to the working folder).
QStringList outsideOpens(const QStringList &opened)
{
    QStringList found;
    for (const QString &name : opened)
        if (name.startsWith(watched->outside()) || !name.startsWith(u'/'))
            found << name;
    return found;
}

// The watcher sees what Qt opens: a picture named by its path, read by QImage.
TEST(OpenWatch, SeesThePicturesQtOpens)
{
    watched->clearLog();
    const QString path = QDir(watched->outside()).filePath(HostileSvgs::OutsidePicture);
    EXPECT_FALSE(QImage(path).isNull());
    EXPECT_TRUE(watched->opened().contains(path));
    EXPECT_FALSE(QImage(HostileSvgs::OutsidePicture).isNull());
    EXPECT_EQ(outsideOpens(watched->opened()).size(), 2);
}

class HostileSvgLoading : public ::testing::TestWithParam<HostileSvgs::Case> {};

TEST_P(HostileSvgLoading, NothingOutsideIsOpenedAndTheResultIsTheCheck)
{
    const HostileSvgs::Case &c = GetParam();
    const bool drawn = c.fault == SvgFault::None;
    const QString name = QString::fromLatin1(c.name) + QStringLiteral(".svg");
    const QString path = QDir(watched->pictures()).filePath(name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.document);
    file.close();
    watched->clearLog();

    // The game.
    EXPECT_EQ(decodePicture(c.document, Card).isNull(), !drawn);
    EXPECT_EQ(loadPicture(path, Card).isNull(), !drawn);
    EXPECT_EQ(loadPicture(path).isNull(), !drawn);

    // The teacher's window: adding the picture, squaring it, the collection's report.
    const PictureChoice choice = pictureFromFile(path);
    EXPECT_EQ(choice.picture.has_value(), drawn) << choice.failure.toStdString();
    if (drawn)
        EXPECT_TRUE(squaredPicture(*choice.picture).picture.has_value());
    else
        EXPECT_TRUE(choice.failure.contains(messageFragment(c.fault))) << choice.failure.toStdString();
    const CollectionCard card = readCard(watched->pictures(), name, QStringLiteral("-"));
    bool unreadable = false;
    for (const CardRemark &remark : card.remarks)
        unreadable = unreadable || remark.kind == QLatin1String("lettura") || remark.kind == QLatin1String("esterno");
    EXPECT_EQ(unreadable, !drawn);

    const QStringList opened = watched->opened();
    EXPECT_TRUE(opened.contains(path)) << "the watcher saw nothing";
    EXPECT_TRUE(outsideOpens(opened).isEmpty()) << outsideOpens(opened).join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Svg, HostileSvgLoading, ::testing::ValuesIn(HostileSvgs::cases(watched->outside())),
                         [](const auto &info) { return std::string(info.param.name); });
}
