/*
 * These tests start a board the way an installed program runs. Everything sits under one temporary
 * folder: the program folder is prefix/bin, the bundled collection is prefix/share/bolmarindo, and
 * the user and system folders are given to locateData. When no picture collection is found, load
 * fails and one message names the bundled Parole folder. A user's Parole folder that holds a
 * picture takes the place of the bundled one, not adding to it. Keys in the user INI override the
 * system INI, the merged settings are written back to the user's config only, and the system INI
 * and the prefix are left as they were.
 */
#include "board_fixture.h"
#include "platform/data_locations.h"
#include "settings/option_values.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A board of an installed program: a prefix with its bundled collection, a
// user's home and one system data and configuration folder, all temporary.
class InstalledBoard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test at once if the temporary folder could not be made.
        // prefix/bin must exist because start uses it as the program folder.
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path());
        root.mkpath(QStringLiteral("prefix/bin"));
    }

    QString at(const QString &relative) const { return root.filePath(relative); }

    // The parent folders are made first, relative to root. An ASSERT inside this void helper
    // leaves only put, not the test.
    void put(const QString &relative, const QByteArray &bytes) const
    {
        root.mkpath(QFileInfo(relative).path());
        QFile file(at(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray read(const QString &relative) const
    {
        QFile file(at(relative));
        // The "<missing>" marker lets an absent file compare unequal to any content a test
        // expects.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Returns nullptr when load fails; the reason is then found in fixture.messages.
    std::unique_ptr<Form1> start()
    {
        // The folders are given as home/data, system/share, home/config and system/etc. The two
        // system entries are lists of one folder each.
        const XdgFolders xdg{at(QStringLiteral("home/data")), {at(QStringLiteral("system/share"))},
                             at(QStringLiteral("home/config")), {at(QStringLiteral("system/etc"))}};
        BoardEnvironment env = fixture.environment();
        env.programFolder = at(QStringLiteral("prefix/bin"));
        env.locations = locateData(env.programFolder, at(QStringLiteral("prefix/share/bolmarindo")), xdg,
                                   fileSystemProbe());
        auto board = std::make_unique<Form1>(env);
        if (!board->load())
            return nullptr;
        return board;
    }

    QString bundledWords() const
    {
        // Native separators plus a trailing separator, the form in which the message shows the
        // folder.
        return QDir::toNativeSeparators(at(QStringLiteral("prefix/share/bolmarindo/Parole"))) + QDir::separator();
    }

    // The fixture only provides the environment; programFolder and locations are replaced in
    // start.
    BoardFixture fixture{QStringList{}};
    QTemporaryDir dir;
    QDir root;
};

TEST_F(InstalledBoard, NoCollectionAnywhereNamesTheBundledFolderAndWritesNothing)
{
    // An empty user Parole folder is not a collection, so the message names the bundled folder. No
    // config folder may be created.
    root.mkpath(QStringLiteral("home/data/bolmarindo/Parole"));
    EXPECT_EQ(start(), nullptr);
    ASSERT_EQ(fixture.messages.size(), 1);
    EXPECT_EQ(fixture.messages.first(),
              QStringLiteral("Bolmarindo|Impossibile trovare la cartella\n\n%1\n\nnecessaria al programma.")
                  .arg(bundledWords()));
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("home/config"))));
}

TEST_F(InstalledBoard, BundledRecordingsWithoutPicturesNameTheBundledFolder)
{
    // A recording alone is not a picture, so the bundled folder still counts as having no images.
    put(QStringLiteral("prefix/share/bolmarindo/Parole/GATTO.wav"), "RIFF");
    EXPECT_EQ(start(), nullptr);
    ASSERT_EQ(fixture.messages.size(), 1);
    EXPECT_EQ(fixture.messages.first(),
              QStringLiteral("Bolmarindo|Nella cartella\n%1\nnon ci sono immagini supportate dal programma.")
                  .arg(bundledWords()));
}

TEST_F(InstalledBoard, UsersOnePictureIsTheCollectionAndTheSystemIniGivesMissingKeys)
{
    // The bundled folder holds three pictures and the user's one. Only GAT-TO.gif is listed, and
    // Combo1 offers just "1", which matches pictureCountEntries(1).
    for (const char *name : {"A-PE.gif", "CA-NE.gif", "LU-NA.gif"})
        put(QStringLiteral("prefix/share/bolmarindo/Parole/") + QLatin1String(name), TempProgram::tinyGif());
    put(QStringLiteral("home/data/bolmarindo/Parole/GAT-TO.gif"), TempProgram::tinyGif());
    // The system INI gives fName, First and Snap=9. The user INI gives only Snap=3, which wins.
    // Both use CRLF line ends.
    const QByteArray system("[Opzioni]\r\nfName=Tahoma\r\nFirst=0\r\nSnap=9\r\n");
    put(QStringLiteral("system/etc/bolmarindo/Bolmarindo.ini"), system);
    put(QStringLiteral("home/config/bolmarindo/Bolmarindo.ini"), "[Opzioni]\r\nSnap=3\r\n");

    auto board = start();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->File1.names(), QStringList{QStringLiteral("GAT-TO.gif")});
    ASSERT_EQ(board->Combo1->count(), 1);
    EXPECT_EQ(board->Combo1->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(Settings.fName, QStringLiteral("Tahoma"));
    EXPECT_EQ(Settings.Snap, 3);
    board->activationHook();
    EXPECT_TRUE(fixture.modalShown.isEmpty()) << "the system INI's First=0 holds back the help";
    board->close();

    // After close the user INI holds both the inherited fName and its own Snap, still with CRLF.
    const QByteArray user = read(QStringLiteral("home/config/bolmarindo/Bolmarindo.ini"));
    EXPECT_TRUE(user.contains("fName=Tahoma\r\n")) << user.constData();
    EXPECT_TRUE(user.contains("Snap=3\r\n")) << user.constData();
    EXPECT_EQ(read(QStringLiteral("system/etc/bolmarindo/Bolmarindo.ini")), system);
    // The prefix still holds only bin and share, and bin stays empty, so nothing is written beside
    // the program.
    EXPECT_EQ(QDir(at(QStringLiteral("prefix"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("bin"), QStringLiteral("share")}));
    EXPECT_TRUE(QDir(at(QStringLiteral("prefix/bin"))).isEmpty());
}

} // namespace
