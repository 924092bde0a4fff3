// Names on the disk that are not UTF-8: a collection copied from an older
// system, its names in Windows-1252.
#include "board_fixture.h"
#include "app/card_array.h"
#include "app/half_card.h"
#include "game/words.h"
#include "platform/file_list.h"
#include "platform/file_names.h"
#include "platform/windows1252.h"
#include "sound/wav_image.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Writes a file under a name given as bytes, as an older system left it.
bool writeNamed(const QString &folder, const QByteArray &name, const QByteArray &content)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int descriptor = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    const bool written = ::write(descriptor, content.constData(), size_t(content.size())) == content.size();
    return ::close(descriptor) == 0 && written;
}

struct NameCase
{
    const char *name;
    QByteArray bytes;
    QString shown;
};

void PrintTo(const NameCase &c, std::ostream *out)
{
    *out << c.name;
}

class FileNameDecoding : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameDecoding, ShowsTheNameAndOpensItByItsBytes)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(decodeFileName(c.bytes), c.shown);

    QTemporaryDir folder;
    ASSERT_TRUE(writeNamed(folder.path(), c.bytes, c.name));
    const QString path = folder.path() + QLatin1Char('/') + c.shown;
    EXPECT_EQ(fileSystemPath(path), QFile::encodeName(folder.path()) + '/' + c.bytes);
    EXPECT_EQ(readListedFile(path, kMaxCollectionFileBytes), std::optional<QByteArray>(c.name));
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileNameDecoding,
    ::testing::Values(NameCase{"Ascii", "GAT-TO.gif", QStringLiteral("GAT-TO.gif")},
                      NameCase{"Utf8Accent", "P\xc3\xa8-RA.gif", QString::fromUtf8("P\xc3\xa8-RA.gif")},
                      NameCase{"Windows1252Grave", "P\xe8-RA.gif", QString::fromUtf8("P\xc3\xa8-RA.gif")},
                      NameCase{"Windows1252CapitalAcute", "PERCH\xc9.wav", QString::fromUtf8("PERCH\xc3\x89.wav")},
                      // Bytes that UTF-8 could begin a sequence with, not followed by one.
                      NameCase{"Windows1252LooksLikeUtf8Start", "\xc3-X.gif", QString::fromUtf8("\xc3\x83-X.gif")},
                      NameCase{"Windows1252Euro", "\x80-URO.bmp", QString::fromUtf8("\xe2\x82\xac-URO.bmp")}),
    [](const ::testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

TEST(Windows1252, EncodesWhatItDecodesAndRefusesTheRest)
{
    QByteArray every;
    for (int byte = 1; byte < 256; ++byte)
        every += char(byte);
    EXPECT_EQ(toWindows1252(fromWindows1252(every)), std::optional<QByteArray>(every));
    EXPECT_EQ(toWindows1252(QString::fromUtf8("\xe6\x97\xa5")), std::nullopt);  // a Japanese sun
    EXPECT_EQ(toWindows1252(QString::fromUtf8("\xc4\x80")), std::nullopt);      // A with macron
}

// Names in Windows-1252, one name spelt both ways, a dot-file, a folder, and
// links to a file and to a folder.
void fillMixedFolder(const QTemporaryDir &folder)
{
    for (const QByteArray &name : {QByteArray("P\xe8-RA.gif"), QByteArray("P\xc3\xa8-RA.gif"),
                                   QByteArray("GAT-TO.GIF"), QByteArray("\xc9LICA.wav"), QByteArray(".\xe8-X.gif")})
        ASSERT_TRUE(writeNamed(folder.path(), name, "x"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromUtf8("CAR-TA.gif")));
    // A link to a file is a file; a link to a folder is not.
    ASSERT_TRUE(
        QFile::link(folder.filePath(QStringLiteral("GAT-TO.GIF")), folder.filePath(QStringLiteral("LIN-K.bmp"))));
    ASSERT_TRUE(
        QFile::link(folder.filePath(QStringLiteral("CAR-TA.gif")), folder.filePath(QStringLiteral("DI-R.bmp"))));
}

const QStringList kMixedPictures{QStringLiteral("GAT-TO.GIF"), QStringLiteral("LIN-K.bmp"),
                                 QString::fromUtf8("P\xc3\xa8-RA.gif")};
const QStringList kMixedRecordings{QString::fromUtf8("\xc3\x89LICA.wav")};

TEST(FileListNames, ListsNamesThatAreNotUtf8AndSpellsEachOnce)
{
    QTemporaryDir folder;
    fillMixedFolder(folder);

    FileList pictures(QStringLiteral("*.gif;*.bmp"));
    pictures.setPath(folder.path());
    EXPECT_EQ(pictures.names(), kMixedPictures);

    FileList recordings(QStringLiteral("*.wav;*.wave"));
    recordings.setPath(folder.path());
    EXPECT_EQ(recordings.names(), kMixedRecordings);
}

TEST(FileListNames, OneListingServesEachPatternAsItsOwnListingWould)
{
    QTemporaryDir folder;
    fillMixedFolder(folder);
    QStringList listing = FileList::listing(folder.path());
    // Every ordinary file, both spellings of one name included, nothing else.
    QStringList sorted = listing;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("GAT-TO.GIF"), QStringLiteral("LIN-K.bmp"),
                                   QString::fromUtf8("P\xc3\xa8-RA.gif"), QString::fromUtf8("P\xc3\xa8-RA.gif"),
                                   QString::fromUtf8("\xc3\x89LICA.wav")}));

    FileList pictures(QStringLiteral("*.gif;*.bmp"));
    pictures.setPath(folder.path(), listing);
    EXPECT_EQ(pictures.names(), kMixedPictures);
    EXPECT_EQ(pictures.fullPath(0), QDir::toNativeSeparators(folder.filePath(QStringLiteral("GAT-TO.GIF"))));
    FileList recordings(QStringLiteral("*.wav;*.wave"));
    recordings.setPath(folder.path(), listing);
    EXPECT_EQ(recordings.names(), kMixedRecordings);

    // The lists take what the listing holds: the folder is not read again.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("GAT-TO.GIF"))));
    pictures.setPath(folder.path(), listing);
    EXPECT_EQ(pictures.names(), kMixedPictures);
    pictures.setPath(folder.path());
    EXPECT_EQ(pictures.names(), (QStringList{QString::fromUtf8("P\xc3\xa8-RA.gif")}));
}

TEST(FileListNames, AFolderWithOnlyNamesThatAreNotUtf8IsNotEmpty)
{
    QTemporaryDir folder;
    EXPECT_TRUE(FileList::listing(folder.path()).isEmpty());
    ASSERT_TRUE(writeNamed(folder.path(), "P\xe8-RA.gif", "x"));
    EXPECT_EQ(FileList::listing(folder.path()), QStringList{QString::fromUtf8("P\xc3\xa8-RA.gif")});
}

struct MatchCase
{
    const char *name;
    QList<QByteArray> files;
    bool found;
};

void PrintTo(const MatchCase &c, std::ostream *out)
{
    *out << c.name;
}

class FileListMatch : public ::testing::TestWithParam<MatchCase> {};

// The same answer as a full listing, without listing the folder.
TEST_P(FileListMatch, FindsAFileThePatternTakes)
{
    const MatchCase &c = GetParam();
    QTemporaryDir folder;
    for (const QByteArray &file : c.files)
        ASSERT_TRUE(writeNamed(folder.path(), file, "x"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("FOL-DER.gif")));
    const FileList pictures(QStringLiteral("*.gif;*.bmp"));
    EXPECT_EQ(pictures.hasMatchIn(folder.path()), c.found);
    FileList listed(QStringLiteral("*.gif;*.bmp"));
    listed.setPath(folder.path());
    EXPECT_EQ(listed.count() > 0, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FileListMatch,
    ::testing::Values(MatchCase{"OnlyAFolderOfThatName", {}, false},
                      MatchCase{"OnlyRecordings", {"GAT-TO.wav", "CA-NE.wav"}, false},
                      MatchCase{"OnlyADotFile", {".GAT-TO.gif"}, false},
                      MatchCase{"NameEndingLikeAPictureElsewhere", {"GAT-TO.gif.txt"}, false},
                      MatchCase{"UpperCaseSuffix", {"GAT-TO.GIF"}, true},
                      MatchCase{"SecondFilter", {"CA-NE.wav", "CA-NE.bmp"}, true},
                      MatchCase{"NameNotUtf8", {"P\xe8-RA.gif"}, true},
                      MatchCase{"AmongManyOthers", {"A.wav", "B.txt", "C.gif", "D.wav"}, true}),
    [](const ::testing::TestParamInfo<MatchCase> &info) { return std::string(info.param.name); });

// A filter "*.ext" takes names by their ending in any case; any other wildcard as the file dialog would.
TEST(FileListMatch, FiltersTakeNamesByEndingInAnyCaseOrByWildcard)
{
    const struct
    {
        const char *pattern;
        QStringList taken;
    } cases[] = {
        {"*.gif", {"A-PE.GIF", "a-pe.gif", "x.Gif", "GAT-TO.gif"}},
        {"*.jpg;*.jpeg", {"FO-TO.JpEg", "x.jpg"}},
        {" *.wav ; *.wave", {"APE.WAVE", "gatto.wav", "AB.wav", "ABC.wav"}},
        {"A?.wav", {"AB.wav"}},
        {"*.w[a]v", {"gatto.wav", "AB.wav", "ABC.wav"}},
        {"gat*", {"GAT-TO.gif", "gatto.wav"}},
    };
    const QStringList listing{"A-PE.GIF", "a-pe.gif", "x.Gif", "x.gifx", "agif", "FO-TO.JpEg", "x.jpg", "x.jpgg",
                              "APE.WAVE", "gatto.wav", "AB.wav", "ABC.wav", "GAT-TO.gif"};
    for (const auto &c : cases) {
        FileList list(QString::fromLatin1(c.pattern));
        list.setPath(QStringLiteral("/nowhere"), listing);
        QStringList expected = c.taken;
        expected.sort();
        EXPECT_EQ(list.names(), expected) << c.pattern;
    }
}

TEST(FileListMatch, AMissingFolderHasNoMatch)
{
    EXPECT_FALSE(FileList(QStringLiteral("*.gif")).hasMatchIn(QStringLiteral("/nonexistent/bolmarindo")));
}

TEST(ListedFile, OnlyOrdinaryFilesWithinTheLimitAreRead)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("A.wav"));
    ASSERT_TRUE(writeNamed(folder.path(), "A.wav", "12345"));
    EXPECT_EQ(readListedFile(path, 5), std::optional<QByteArray>("12345"));
    EXPECT_EQ(readListedFile(path, 4), std::nullopt);
    EXPECT_EQ(readListedFile(folder.filePath(QStringLiteral("missing.wav")), 5), std::nullopt);
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe.wav"))).constData(), 0644), 0);
    EXPECT_EQ(readListedFile(folder.filePath(QStringLiteral("pipe.wav")), 5), std::nullopt);
    EXPECT_EQ(readListedFile(folder.path(), 5), std::nullopt);
}

// Deals the one picture of a collection and joins its pair; gives the board.
std::unique_ptr<Form1> dealAndJoin(BoardFixture &f, const QByteArray &picture, const QByteArray &recording)
{
    EXPECT_TRUE(writeNamed(f.program.parole(), picture, TempProgram::discPicture()));
    EXPECT_TRUE(writeNamed(f.program.parole(), recording, "the recording of PERCHÉ"));
    f.program.writeIni("[Opzioni]\nFirst=0\n");
    auto board = f.start();
    if (!board)
        return board;
    board->Combo1->setCurrentIndex(board->Combo1->findText(QStringLiteral("1")));
    QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
    return board;
}

TEST(FileListNames, APictureAndARecordingNamedInWindows1252AreDealtCaptionedAndSpoken)
{
    BoardFixture legacy(QStringList{});
    auto board = dealAndJoin(legacy, "PER-CH\xc9.bmp", "perch\xe9.wav");
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->Picture1->count(), 2);
    // The same collection named in UTF-8 deals the very same halves.
    BoardFixture modern(QStringList{});
    auto reference = dealAndJoin(modern, "PER-CH\xc3\x89.bmp", "perch\xc3\xa9.wav");
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(reference->Picture1->count(), 2);
    for (int half : {0, 1})
        EXPECT_EQ(board->Picture1->at(half)->surface().image(), reference->Picture1->at(half)->surface().image())
            << "half " << half;
    // The picture itself, not just its captions: the blue disc meets at the seam.
    EXPECT_EQ(qBlue(board->Picture1->at(0)->surface().image().pixel(60, 60)), 200);

    HalfCard *left = board->Picture1->at(0);
    board->Picture1->at(1)->move(left->pos() + QPoint(65, 0));
    legacy.sound.played.clear();
    board->Unisci(1);
    EXPECT_EQ(left->tag(), QString::fromUtf8("PERCH\xc3\x89"));
    // The last join also ends the round, whose pops come from memory.
    QStringList files;
    for (const RecordingSound::Played &played : legacy.sound.played)
        if (!played.path.isEmpty())
            files << played.path;
    ASSERT_EQ(files.size(), 1);
    const QString spoken = files.first();
    EXPECT_EQ(QFileInfo(spoken).fileName(), QString::fromUtf8("perch\xc3\xa9.wav"));
    EXPECT_EQ(readWavFile(spoken), std::optional<QByteArray>("the recording of PERCHÉ"));
}

}
