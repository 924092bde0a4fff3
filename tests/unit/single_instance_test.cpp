/*
 * Tests acquireSingleInstance, which takes a program path and an ordered list of candidate folders
 * and returns a lock. The result is null when another copy holds the lock, an unlocked lock when
 * no folder could take one, and a locked lock otherwise. Folders are tried in order, and the first
 * usable one is created as needed. Paths beneath a regular file serve as places that can never
 * hold a lock.
 */
#include "app/single_instance.h"
#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SingleInstance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The regular file a-file is what makes every unwritable path fail.
        ASSERT_TRUE(m_dir.isValid());
        QFile file(m_dir.filePath(QStringLiteral("a-file")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // No lock can be made under a regular file, not even by root.
    QString unwritable(const char *name) const
    {
        return m_dir.filePath(QStringLiteral("a-file/") + QLatin1String(name));
    }
    QString writable(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    // This program path identifies the installation that the lock belongs to.
    QString program() const { return m_dir.filePath(QStringLiteral("prefix/bin")); }

    QTemporaryDir m_dir;
};

TEST_F(SingleInstance, AnUnwritableRuntimeFolderPassesToTheNextPlace)
{
    // The first place fails, the second takes the lock and holds exactly one file, and the third
    // is never created.
    const QStringList folders{unwritable("runtime"), writable("config/bolmarindo"), writable("tmp")};
    const std::unique_ptr<QLockFile> first = acquireSingleInstance(program(), folders);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isLocked());
    EXPECT_EQ(QDir(writable("config/bolmarindo")).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(writable("tmp")));
    // A second copy finds the same place, and the first one there.
    EXPECT_FALSE(acquireSingleInstance(program(), folders));
}

TEST_F(SingleInstance, ALockHeldInTheFirstPlaceIsNeverWalkedAround)
{
    // While the first place is held, a second copy gives up instead of trying config, which is
    // never created.
    const QStringList folders{writable("runtime"), writable("config")};
    const std::unique_ptr<QLockFile> first = acquireSingleInstance(program(), folders);
    ASSERT_TRUE(first && first->isLocked());
    EXPECT_FALSE(acquireSingleInstance(program(), folders));
    EXPECT_FALSE(QFileInfo::exists(writable("config")));
}

TEST_F(SingleInstance, AnotherInstallationRunsItsOwnCopy)
{
    // A different program path gets its own lock in the same folder, so the lock depends on the
    // program path.
    const QStringList folders{writable("runtime")};
    const std::unique_ptr<QLockFile> first = acquireSingleInstance(program(), folders);
    ASSERT_TRUE(first && first->isLocked());
    const std::unique_ptr<QLockFile> other = acquireSingleInstance(writable("elsewhere/bin"), folders);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->isLocked());
}

TEST_F(SingleInstance, WhereNoLockCanBeMadeTheGameStartsUnguarded)
{
    // When every place fails, a non-null but unlocked lock comes back, letting the game start.
    const std::unique_ptr<QLockFile> lock =
        acquireSingleInstance(program(), {unwritable("runtime"), unwritable("config"), unwritable("tmp")});
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->isLocked());
}

TEST_F(SingleInstance, TheDefaultPlacesEndWithTheTemporaryFolder)
{
    // The default places end with the system temporary folder, preceded by a path ending in a
    // fixed folder name.
    const QStringList folders = singleInstanceFolders();
    ASSERT_GE(folders.size(), 2);
    EXPECT_EQ(folders.last(), QDir::tempPath());
    EXPECT_TRUE(folders.at(folders.size() - 2).endsWith(QStringLiteral("/bolmarindo"))) << folders.join(' ').toStdString();
}

}
