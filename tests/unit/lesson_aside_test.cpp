// Lessons a killed rename left under hidden names come back at the next start,
// under their own name or a free "NAME (2)"-style one, with every file; never
// while a change in the same folder still runs.
#include "platform/aside_names.h"
#include "platform/lesson_aside.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A hidden name is the prefix, a number of decimal digits, a dash, then the lesson as bytes. An
// empty number, a non-digit, a missing dash or a lesson of nothing, "." or ".." gives no lesson. A
// lesson starting with a dot is accepted.
TEST(AsideNames, TheLessonInAHiddenName)
{
    const struct
    {
        QByteArray entry;
        std::optional<QByteArray> lesson;
    } cases[] = {
        {".bolmarindo-aside-4242-2 Doppie", "2 Doppie"},
        {".bolmarindo-aside-7-1 Sillabe-semplici", "1 Sillabe-semplici"},
        {".bolmarindo-aside-7-CITT\xc0", "CITT\xc0"},
        {".bolmarindo-aside-7-.hidden", ".hidden"},
        {".bolmarindo-aside-7-", std::nullopt},
        {".bolmarindo-aside-7-.", std::nullopt},
        {".bolmarindo-aside-7-..", std::nullopt},
        {".bolmarindo-aside--Doppie", std::nullopt},
        {".bolmarindo-aside-x7-Doppie", std::nullopt},
        {".bolmarindo-aside-Doppie", std::nullopt},
        {".bolmarindo-aside-7", std::nullopt},
        {".bolmarindo-importazione-a1B2c3", std::nullopt},
        {"bolmarindo-aside-7-Doppie", std::nullopt},
        {"2 Doppie", std::nullopt},
        {"", std::nullopt},
    };
    // The entry is printed on failure because several cases differ only by a character.
    for (const auto &c : cases)
        EXPECT_EQ(AsideNames::lessonOf(c.entry), c.lesson) << c.entry.constData();
    // lessonAside builds a name that lessonOf reads back, even for a lesson such as "7-8" that
    // itself holds a dash and digits.
    for (const QByteArray &lesson : {QByteArray("1 Sillabe"), QByteArray("CITT\xc0 (2)"), QByteArray("7-8")})
        EXPECT_EQ(AsideNames::lessonOf(AsideNames::lessonAside(31337, lesson)), lesson) << lesson.constData();
}

// A lesson keeps its name when it is free; otherwise it takes the first free "NAME (k)" counting
// from 2, filling a gap, as with only "(3)" taken giving "(2)". Names are compared by their bytes,
// so "2 doppie" does not block "2 Doppie".
TEST(AsideNames, TheNameALessonComesBackUnder)
{
    const struct
    {
        QByteArray lesson;
        QList<QByteArray> taken;
        QByteArray restored;
    } cases[] = {
        {"2 Doppie", {}, "2 Doppie"},
        {"2 Doppie", {"1 Sillabe", "2 Doppie (2)"}, "2 Doppie"},
        {"2 Doppie", {"2 Doppie"}, "2 Doppie (2)"},
        {"2 Doppie", {"2 Doppie", "2 Doppie (2)", "2 Doppie (3)"}, "2 Doppie (4)"},
        {"2 Doppie", {"2 Doppie", "2 Doppie (3)"}, "2 Doppie (2)"},
        {"2 Doppie", {"2 doppie"}, "2 Doppie"},
        {"CITT\xc0", {"CITT\xc0"}, "CITT\xc0 (2)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AsideNames::restoredName(c.lesson, c.taken), c.restored) << c.lesson.constData();
}

// Each test gets a fresh temporary folder standing for a words folder, read and written by bytes
// so Windows-1252 names work.
class AsideDisk : public ::testing::Test
{
protected:
    QString root() const { return m_dir.path(); }
    QByteArray rootBytes() const { return QFile::encodeName(m_dir.path()) + '/'; }

    // A failed mkdir of an existing folder is ignored, so several files can go into one folder; a
    // folder of "." puts the file in the root itself.
    void put(const QByteArray &folder, const QByteArray &name, const QByteArray &bytes)
    {
        // By bytes: a Windows-1252 name has no Unicode form that comes back the same.
        ::mkdir((rootBytes() + folder).constData(), 0755);
        // O_EXCL makes the test fail if a file of that name is already there.
        const int fd = ::open((rootBytes() + folder + '/' + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    }

    // Reads at most 64 bytes, enough for the short contents these tests write; "(missing)" lets an
    // absent file compare unequal to any expected content.
    QByteArray content(const QByteArray &path) const
    {
        const int fd = ::open((rootBytes() + path).constData(), O_RDONLY);
        if (fd < 0)
            return "(missing)";
        char bytes[64];
        const ssize_t n = ::read(fd, bytes, sizeof bytes);
        ::close(fd);
        return QByteArray(bytes, n < 0 ? 0 : n);
    }

    // The names in the root, without "." and "..", sorted by their bytes so the order of the
    // listing does not matter; if the folder cannot be opened the list is empty.
    QList<QByteArray> entries() const
    {
        QList<QByteArray> names;
        DIR *dir = ::opendir(rootBytes().constData());
        while (const dirent *entry = dir ? ::readdir(dir) : nullptr)
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                names << entry->d_name;
        if (dir)
            ::closedir(dir);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(AsideDisk, LessonsComeBackUnderAFreeNameWithEveryFile)
{
    // Two lessons set aside as "2 Doppie" while a lesson of that name exists, so they must come
    // back as "(2)" and "(3)".
    put(".bolmarindo-aside-99-1 Sillabe", "CA-SA.gif", "casa");
    put(".bolmarindo-aside-99-1 Sillabe", "CASA.wav", "voce");
    put(".bolmarindo-aside-98-2 Doppie", "GAT-TO.gif", "gatto");
    put("2 Doppie", "PAL-LA.gif", "palla");
    put(".bolmarindo-aside-97-2 Doppie", "TOP-PO.gif", "topo");
    put(".bolmarindo-aside-96-CITT\xc0", "A-PE.gif", "ape");
    // A word of a deleted lesson set aside is a file, not a lesson: it stays as it is.
    put(".", ".bolmarindo-aside-99-0", "scartata");

    // Restores every aside lesson found in the root folder.
    restoreAsideLessons(root());

    // A file in the aside format is not a folder, so it stays under its hidden name.
    const QList<QByteArray> expected{".bolmarindo-aside-99-0", "1 Sillabe", "2 Doppie", "2 Doppie (2)",
                                     "2 Doppie (3)", "CITT\xc0"};
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(content("1 Sillabe/CA-SA.gif"), "casa");
    EXPECT_EQ(content("1 Sillabe/CASA.wav"), "voce");
    EXPECT_EQ(content("2 Doppie/PAL-LA.gif"), "palla");
    EXPECT_EQ(content("CITT\xc0/A-PE.gif"), "ape");
    EXPECT_EQ(content(".bolmarindo-aside-99-0"), "scartata");
    // Which of the two set aside as "2 Doppie" took which number follows the listing; each keeps its own file.
    const bool gattoSecond = QFile::exists(root() + QStringLiteral("/2 Doppie (2)/GAT-TO.gif"));
    const QByteArray gatto = gattoSecond ? "2 Doppie (2)" : "2 Doppie (3)";
    const QByteArray topo = gattoSecond ? "2 Doppie (3)" : "2 Doppie (2)";
    EXPECT_EQ(content(gatto + "/GAT-TO.gif"), "gatto");
    EXPECT_EQ(content(topo + "/TOP-PO.gif"), "topo");
    // Removed by bytes: the temporary folder's own removal cannot name it.
    ::unlink((rootBytes() + "CITT\xc0/A-PE.gif").constData());
    ::rmdir((rootBytes() + "CITT\xc0").constData());
}

TEST_F(AsideDisk, ALessonAsideWhileAChangeRunsIsLeftToIt)
{
    put(".bolmarindo-aside-99-1 Sillabe", "CA-SA.gif", "casa");
    {
        // A change running in the same folder is held by this lock for the scope below; no lesson
        // may come back while it is held.
        const LessonChangeLock running(root());
        restoreAsideLessons(root());
        EXPECT_EQ(entries(), QList<QByteArray>{".bolmarindo-aside-99-1 Sillabe"});
    }
    // The lock is released at the end of its scope, so this second call brings the lesson back.
    restoreAsideLessons(root());
    EXPECT_EQ(entries(), QList<QByteArray>{"1 Sillabe"});
    EXPECT_EQ(content("1 Sillabe/CA-SA.gif"), "casa");
}

TEST_F(AsideDisk, AMissingWordsFolderIsLeftAlone)
{
    // The folder named does not exist; restoring must neither fail nor create it.
    restoreAsideLessons(root() + QStringLiteral("/Parole"));
    EXPECT_TRUE(entries().isEmpty());
}
}
