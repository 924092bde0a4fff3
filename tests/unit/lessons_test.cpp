/*
 * Tests the lesson logic below the board: ordering lesson names by their leading number, and
 * mapping a saved Lezione value to a lesson and to the folders a deal reads. It also checks which
 * sub-folders of Parole count as lessons, and how data locations treat words that live only in
 * lessons. Folder trees are built in temporary directories with POSIX calls, so byte-named paths,
 * permissions and symbolic links can be set up directly.
 */
#include "platform/data_locations.h"
#include "platform/file_list.h"
#include "platform/file_names.h"
#include "platform/lesson_folders.h"
#include "platform/lesson_order.h"
#include "platform/picture_loader.h"
#include "round/lessons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
TEST(LessonsTest, OrderByLeadingNumberThenName)
{
    struct Case { QStringList names; QStringList ordered; };
    // Names with a number sort by its value before names without one, and those sort by name
    // ignoring case. Equal values such as "02" and "2" fall back to the name, where "02 Doppie"
    // comes first.
    const Case cases[] = {
        {{"2 Doppie", "1 Sillabe semplici"}, {"1 Sillabe semplici", "2 Doppie"}},
        {{"10 Dittonghi", "2 Doppie", "1 Sillabe"}, {"1 Sillabe", "2 Doppie", "10 Dittonghi"}},
        {{"Settimana", "3 Suoni", "animali"}, {"3 Suoni", "animali", "Settimana"}},
        {{"02 Doppie", "1 Sillabe", "2 Altre"}, {"1 Sillabe", "02 Doppie", "2 Altre"}},
        {{"99999999999 Troppe", "5 Gruppi"}, {"5 Gruppi", "99999999999 Troppe"}},
        // Nine digits are a number, ten are a name: "(" sorts before every digit by name.
        {{"(Ripasso)", "999999999 Ultima", "5 Gruppi"}, {"5 Gruppi", "999999999 Ultima", "(Ripasso)"}},
        {{"1000000000 Oltre", "(Ripasso)", "5 Gruppi"}, {"5 Gruppi", "(Ripasso)", "1000000000 Oltre"}},
        {{}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Lessons::ordered(c.names), c.ordered) << c.names.join(QLatin1Char('|')).toStdString();
}

TEST(LessonsTest, ChosenAndDealFolders)
{
    const QStringList lessons{"1 Sillabe", "2 Doppie"};
    struct Case { QString saved; QString chosen; QStringList folders; };
    // A saved value matches a lesson exactly, or by the name after its number when the number has
    // changed, so "5 Doppie" and "Doppie" both find "2 Doppie". A case change, a partial name, a
    // bare number or an unknown name chooses nothing. Nothing chosen deals from the empty entry,
    // Parole itself, plus every lesson.
    const Case cases[] = {
        {"1 Sillabe", "1 Sillabe", {"1 Sillabe"}},
        {"2 Doppie", "2 Doppie", {"2 Doppie"}},
        {"", "", {"", "1 Sillabe", "2 Doppie"}},
        {"Tutte le parole", "", {"", "1 Sillabe", "2 Doppie"}},
        {"3 Gruppi", "", {"", "1 Sillabe", "2 Doppie"}},
        {"1 sillabe", "", {"", "1 Sillabe", "2 Doppie"}},
        {"5 Doppie", "2 Doppie", {"2 Doppie"}},
        {"Doppie", "2 Doppie", {"2 Doppie"}},
        {"2 Dopp", "", {"", "1 Sillabe", "2 Doppie"}},
        {"2", "", {"", "1 Sillabe", "2 Doppie"}},
    };
    for (const Case &c : cases) {
        const QString chosen = Lessons::chosen(c.saved, lessons);
        EXPECT_EQ(chosen, c.chosen) << c.saved.toStdString();
        EXPECT_EQ(Lessons::dealFolders(lessons, chosen), c.folders) << c.saved.toStdString();
    }
    // With no lessons a deal reads Parole itself only. A chosen name missing from the list deals
    // from everything.
    EXPECT_EQ(Lessons::dealFolders({}, QString()), QStringList{QString()});
    EXPECT_EQ(Lessons::dealFolders(lessons, QStringLiteral("gone")), (QStringList{"", "1 Sillabe", "2 Doppie"}));
}

// By its bytes: Qt's file classes cannot name a Windows-1252 path.
void touch(const QByteArray &path)
{
    // O_CREAT without O_TRUNC leaves an existing file alone; the tests only need the name to
    // exist, empty.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(descriptor, 0) << path.constData();
    ::close(descriptor);
}

TEST(LessonFoldersTest, OnlyReadableRealSubFoldersWithPicturesAreLessons)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    // Only 1 Sillabe, 2 Doppie and the byte-named lesson qualify. Vuota has no file, the picture
    // under Suoni sits one level deeper, .nascosta is hidden, Chiusa is closed by the chmod below,
    // Soltanto voci holds only a recording, and 4 Collegata is a link.
    for (const char *folder : {"/2 Doppie", "/1 Sillabe", "/Vuota", "/Suoni", "/Suoni/Dentro", "/.nascosta", "/Chiusa",
                               "/Soltanto voci"})
        ASSERT_EQ(::mkdir((root + folder).constData(), 0755), 0);
    // A lesson named in Windows-1252 ("Città" with 0xE0).
    ASSERT_EQ(::mkdir((root + "/3 Citt\xe0").constData(), 0755), 0);
    touch(root + "/2 Doppie/GAT-TO.gif");
    touch(root + "/1 Sillabe/CA-SA.PNG");
    touch(root + "/Suoni/Dentro/PE-SCE.gif");
    touch(root + "/.nascosta/LU-NA.gif");
    touch(root + "/Chiusa/A-PE.gif");
    touch(root + "/Soltanto voci/GATTO.wav");
    touch(root + "/3 Citt\xe0/TOR-RE.gif");
    touch(root + "/NON-LEZIONE.gif");
    // A link to a folder of pictures elsewhere is not a lesson.
    QTemporaryDir elsewhere;
    touch(QFile::encodeName(elsewhere.path()) + "/LU-NA.gif");
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(), (root + "/4 Collegata").constData()), 0);
    ASSERT_EQ(::chmod((root + "/Chiusa").constData(), 0), 0);

    const FileList pictures(QString::fromLatin1(PicturePattern));
    // The byte-named folder comes back under its Unicode name and takes its place by leading
    // number.
    QStringList expected{"1 Sillabe", "2 Doppie", QString::fromUtf8("3 Citt\xc3\xa0")};
    // A privileged user reads the closed folder all the same.
    if (::geteuid() == 0)
        expected << QStringLiteral("Chiusa");
    EXPECT_EQ(lessonFolders(dir.path(), pictures), expected);

    FileList lesson(QString::fromLatin1(PicturePattern));
    // The lesson is opened through its Unicode name, and its listing still finds the byte-named
    // file inside.
    lesson.setPath(dir.path() + QStringLiteral("/3 Citt\u00e0"));
    EXPECT_EQ(lesson.names(), QStringList{"TOR-RE.gif"});
    // A picture inside the lesson opens by its listed path.
    EXPECT_TRUE(readListedFile(lesson.fullPath(0), kMaxCollectionFileBytes).has_value());
    ::chmod((root + "/Chiusa").constData(), 0755);
    // Qt's removal cannot name them either.
    ::unlink((root + "/3 Citt\xe0/TOR-RE.gif").constData());
    ::rmdir((root + "/3 Citt\xe0").constData());
}

TEST(LessonFoldersTest, AWordsFolderWithPicturesOnlyInLessonsHoldsPictures)
{
    QTemporaryDir dir;
    const QString parole = dir.path() + QStringLiteral("/Parole");
    QDir(dir.path()).mkpath(QStringLiteral("Parole/Vuota/1 Dentro"));
    touch(QFile::encodeName(parole + QStringLiteral("/Vuota/1 Dentro/GAT-TO.gif")));
    // The only picture sits two levels down, in Vuota/1 Dentro, and Vuota itself holds no picture,
    // so Parole does not yet hold words.
    const FolderProbe probe = fileSystemProbe();
    EXPECT_FALSE(probe.holdsWords(parole));
    QDir(parole).mkpath(QStringLiteral("1 Sillabe"));
    touch(QFile::encodeName(parole + QStringLiteral("/1 Sillabe/CA-SA.gif")));
    // Once a direct sub-folder holds a picture, Parole holds words even though its own level has
    // none.
    EXPECT_TRUE(probe.holdsWords(parole));
    // A picture in a sub-folder is no picture of the folder itself.
    EXPECT_FALSE(probe.holdsPicture(parole));
}

// Installed, the user's words are in use when their pictures are all in
// lessons; the user's balloons are not when theirs are all in a sub-folder.
TEST(LessonFoldersTest, InstalledWordsMayStandInLessonsAndBalloonsMayNot)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString userApp = root + QStringLiteral("/home/data/bolmarindo");
    const QString bundled = root + QStringLiteral("/prefix/share/bolmarindo");
    for (const QString &file : {bundled + QStringLiteral("/Parole/A-PE.gif"), bundled + QStringLiteral("/premi/A.gif"),
                                userApp + QStringLiteral("/Parole/1 Sillabe/CA-SA.gif"),
                                userApp + QStringLiteral("/premi/Vecchi/B.gif")}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        touch(QFile::encodeName(file));
    }
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/prefix/bin")));
    // The XDG data home lies under the temporary root, so the user's folders are searched under
    // home/data; prefix/bin is created so the executable's folder exists.
    const XdgFolders xdg{root + QStringLiteral("/home/data"), {root + QStringLiteral("/system")},
                         root + QStringLiteral("/home/config"), {root + QStringLiteral("/etc")}};
    const DataLocations found = locateData(root + QStringLiteral("/prefix/bin"), bundled, xdg, fileSystemProbe());
    // Both found folders end in a slash.
    EXPECT_EQ(found.pictureFolder, userApp + QStringLiteral("/Parole/"));
    EXPECT_EQ(found.prizeFolder, bundled + QStringLiteral("/premi/"));
}

TEST(LessonFoldersTest, MissingWordsFolderHasNoLesson)
{
    const FileList pictures(QString::fromLatin1(PicturePattern));
    // A folder that does not exist yields an empty list rather than a failure.
    EXPECT_TRUE(lessonFolders(QStringLiteral("/nonexistent/Parole"), pictures).isEmpty());
}
}
