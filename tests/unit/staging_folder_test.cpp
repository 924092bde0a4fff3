// A staging folder put in place as a new folder never replaces one that
// appeared meanwhile: the rename is refused, and both are left as they were.
#include "platform/staging_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
bool putFile(int folder, const char *name)
{
    // The name is resolved against the folder's descriptor. O_EXCL makes the call fail if the name
    // already exists. The result is true only if the file was both opened and closed.
    const int descriptor = ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return descriptor >= 0 && ::close(descriptor) == 0;
}

TEST(StagingFolderAsNew, TakesAMissingNameUnderItsOwnStagingName)
{
    QTemporaryDir root;
    const QString target = root.filePath(QStringLiteral("Animali"));
    {
        StagingFolder staging(target, "importazione");
        ASSERT_TRUE(staging.isValid());
        // The staging folder is made hidden beside the target. Its name begins with
        // ".importazione-", whose 14 characters are what left(14) keeps.
        EXPECT_EQ(QDir(root.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).first().left(14),
                  QStringLiteral(".importazione-"));
        ASSERT_TRUE(putFile(staging.descriptor(), "A-PE.gif"));
        EXPECT_TRUE(staging.putInPlaceAsNew());
    }
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/A-PE.gif")));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Animali")});
}

TEST(StagingFolderAsNew, NeverReplacesAFolderThatAppearedMeanwhile)
{
    // rename(2) may replace an empty directory, so the empty case is the one a plain rename would
    // let through. The non-empty case checks that the second kind of existing folder is refused
    // too.
    for (const bool empty : {true, false}) {
        QTemporaryDir root;
        const QString target = root.filePath(QStringLiteral("Animali"));
        {
            StagingFolder staging(target, "importazione");
            ASSERT_TRUE(staging.isValid());
            ASSERT_TRUE(putFile(staging.descriptor(), "A-PE.gif"));
            // The target appears after the staging folder was made, as it would if something else
            // created it meanwhile.
            ASSERT_TRUE(QDir().mkdir(target));
            if (!empty) {
                QFile mine(target + QStringLiteral("/MI-O.gif"));
                // Opening for writing creates the empty file MI-O.gif.
                ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
            }
            EXPECT_FALSE(staging.putInPlaceAsNew()) << "empty: " << empty;
            // Either errno is accepted, as both mean that the target exists.
            EXPECT_TRUE(errno == EEXIST || errno == ENOTEMPTY) << errno;
        }
        // The folder that appeared keeps exactly what it held, and A-PE.gif never reached it.
        EXPECT_EQ(QDir(target).entryList(QDir::Files), empty ? QStringList() : QStringList{QStringLiteral("MI-O.gif")});
        EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Animali")})
            << "the staging folder is removed";
    }
}
}
