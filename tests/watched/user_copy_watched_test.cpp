// Runs under the open watcher (open_watch.cpp, preloaded by ctest), which here
// logs the real path of every file opened: the first copy into the user's
// collection opens the lessons' files and nothing a link inside the
// collection leads to, nor anything in a folder within a lesson. A link leads
// to a named pipe: opening it blocking would hold the test until its timeout.
#include "open_log.h"
#include "platform/data_locations.h"
#include "platform/user_collection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the file's parent folders, then writes the bytes. Its ASSERTs leave only this helper
// when they fail, not the test that called it.
void put(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void link(const QString &target, const QString &path)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
}

// The watcher logs paths resolved through /proc/self/fd, so expected paths go through the same
// resolution before being compared. Otherwise a temporary folder reached through a link would
// never match.
QString real(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

TEST(WatchedUserCopy, OpensTheLessonsFilesAndNothingALinkOrADeeperFolderHolds)
{
    QTemporaryDir root;
    QTemporaryDir outside;
    const OpenLog log;
    ASSERT_TRUE(root.isValid() && outside.isValid());
    // The lessons folder holds a loose file, A-PE.gif, and the lesson "1 Sillabe". That lesson
    // holds two files of its own and a deeper folder, Vecchie, whose file must not be read.
    const QString words = root.filePath(QStringLiteral("prefix/share/bolmarindo/Parole"));
    const QString lesson = words + QStringLiteral("/1 Sillabe");
    put(words + QStringLiteral("/A-PE.gif"), "GIF89a ape");
    put(lesson + QStringLiteral("/LU-NA.gif"), "GIF89a luna");
    put(lesson + QStringLiteral("/LUNA.wav"), "RIFF luna");
    put(lesson + QStringLiteral("/Vecchie/VEC-CHIA.gif"), "GIF89a too deep");
    put(outside.filePath(QStringLiteral("SE-GRE-TO.gif")), "GIF89a beyond a link");
    // The pipe has no writer, so a blocking open of it would hang the copy.
    ASSERT_EQ(::mkfifo(QFile::encodeName(outside.filePath(QStringLiteral("TU-BO.gif"))).constData(), 0600), 0);
    // The lessons folder and the lesson each get three links: one to the outside folder, one to
    // its picture, and one to the pipe.
    for (const QString &folder : {words, lesson}) {
        link(outside.path(), folder + QStringLiteral("/Fuori"));
        link(outside.filePath(QStringLiteral("SE-GRE-TO.gif")), folder + QStringLiteral("/SE-GRE-TO.gif"));
        link(outside.filePath(QStringLiteral("TU-BO.gif")), folder + QStringLiteral("/TU-BO.gif"));
    }
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("prefix/bin"))));
    const XdgFolders xdg{root.filePath(QStringLiteral("home/data")), {root.filePath(QStringLiteral("system"))},
                         root.filePath(QStringLiteral("home/config")), {root.filePath(QStringLiteral("etc"))}};
    const DataLocations locations = locateData(root.filePath(QStringLiteral("prefix/bin")),
                                               root.filePath(QStringLiteral("prefix/share/bolmarindo")), xdg,
                                               fileSystemProbe());

    // Logs real paths only while the copy runs. Stopping first keeps the test's own reads out of
    // the log, including the read of the log itself.
    log.watch(true);
    const WritableCollection made = prepareUserCollection(locations);
    log.stop();
    EXPECT_EQ(made.failure, QString());

    const QStringList paths = log.opened();
    // Without this check, an empty log would pass every absence check below.
    EXPECT_TRUE(paths.contains(real(lesson + QStringLiteral("/LU-NA.gif")))) << "the watcher saw no lesson's file";
    for (const QString &path : paths) {
        EXPECT_FALSE(path.startsWith(real(outside.path()))) << path.toStdString();
        EXPECT_FALSE(path.contains(QStringLiteral("/Vecchie"))) << path.toStdString();
    }
    const QString userLesson = root.filePath(QStringLiteral("home/data/bolmarindo/Parole/1 Sillabe"));
    // QDir::System also lists pipes and broken links, so a copied pipe or link would show up and
    // break the exact two-file match.
    EXPECT_EQ(QDir(userLesson).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("LU-NA.gif"), QStringLiteral("LUNA.wav")}));
}

}
