/*
 * Checks how readCollection and readCard turn a folder of pictures and recordings into cards, each
 * with its own remarks, plus remarks about the folder as a whole. The fixture writes every file
 * into a temporary folder through CollectionFiles::put. makeEveryFault fills that folder with one
 * word per kind of remark, so a test can compare, picture by picture, the set of remark kinds it
 * expects. kindsOf reduces a remark list to its kinds, and findKind picks the first remark of a
 * given kind. The separator string passed to readCollection decides how picture names split into
 * syllables and which recording belongs to which word.
 */
#include "teacher/collection_report.h"
#include "collection_files.h"
#include "crafted_wavs.h"
#include "hostile_pictures.h"
#include "picture_files.h"
#include "qt_app.h"
#include "platform/picture_integrity.h"
#include "qt_printers.h"
#include "scan_heavy_jpeg.h"
#include "temp_program.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {
using Kinds = std::set<std::string>;

// A white picture with a blue square in its middle third and what draw paints on it, opaque, as PNG.
QByteArray whitePicture(int width, int height, const std::function<void(QPainter &)> &draw = {})
{
    // Format_RGB32 has no alpha channel, so the picture stays opaque whatever draw paints on it.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Integer thirds: for 60 × 40 the square starts at (20, 13) and is 20 × 13, so it sits inside
    // the picture whatever the size.
    painter.fillRect(width / 3, height / 3, width / 3, height / 3, QColor(TestPictures::Blue));
    // draw defaults to an empty std::function, which is skipped; only the blue square is drawn
    // then.
    if (draw)
        draw(painter);
    // Painting is ended before the image is encoded, so every fill has reached the image when it
    // is read.
    painter.end();
    return TestPictures::encoded(image, "PNG");
}

// A std::set drops duplicates and ignores order, so comparisons depend only on which kinds appear,
// not on how many times or in what order.
Kinds kindsOf(const QList<CardRemark> &remarks)
{
    Kinds kinds;
    for (const CardRemark &remark : remarks)
        kinds.insert(remark.kind.toStdString());
    return kinds;
}

// Returns a pointer into remarks, or nullptr when no remark has that kind; the pointer is valid
// only while that list lives unchanged.
const CardRemark *findKind(const QList<CardRemark> &remarks, const char *kind)
{
    const auto found = std::find_if(remarks.cbegin(), remarks.cend(),
                                    [kind](const CardRemark &r) { return r.kind == QLatin1String(kind); });
    return found == remarks.cend() ? nullptr : &*found;
}

class CollectionTest : public ::testing::Test
{
protected:
    // The application object must exist before any QImage, QPainter or picture decoding runs; a
    // temporary folder that failed to be created ends the test here.
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(m_dir.isValid());
    }

    // The name is turned into bytes with QFile::encodeName because CollectionFiles::put takes a
    // byte path. A failed ASSERT_TRUE in this void helper returns from the helper only, and the
    // test goes on.
    void put(const QString &name, const QByteArray &bytes) const
    {
        ASSERT_TRUE(CollectionFiles::put(QFile::encodeName(m_dir.filePath(name)), bytes));
    }

    QString folder() const { return m_dir.path(); }

    // One word per kind of remark, each with that fault alone.
    void makeEveryFault() const
    {
        // One recording and one square picture are shared by many words, so each word differs from
        // a sound one only in its own fault.
        const QByteArray voice = CollectionFiles::pcmWav(400);
        const QByteArray square = whitePicture(60, 60);
        // GAT-TO with a GIF and its recording is a sound word, and the test expects no remarks for
        // it.
        put(QStringLiteral("GAT-TO.gif"), TempProgram::tinyGif());
        put(QStringLiteral("GATTO.wav"), voice);
        // 60 × 40 is not square, which should give only "quadrata".
        put(QStringLiteral("CA-NE.png"), whitePicture(60, 40));
        put(QStringLiteral("CANE.wav"), voice);
        // A 5 × 5 black patch in the top-right corner (x 55–59, y 0–4) on an otherwise sound
        // square picture should give "angoli".
        put(QStringLiteral("PE-SCE.png"), whitePicture(60, 60, [](QPainter &p) { p.fillRect(55, 0, 5, 5, Qt::black); }));
        put(QStringLiteral("PESCE.wav"), voice);
        // TOPO has no separator and no drawn hyphen, so it should get "nome".
        put(QStringLiteral("TOPO.png"), square);
        put(QStringLiteral("TOPO.wav"), voice);
        // A hyphen drawn across the middle stands in for the one missing from the name.
        QImage hyphen(60, 60, QImage::Format_RGB32);
        hyphen.fill(Qt::white);
        // The temporary QPainter is destroyed at the end of this statement, which ends painting
        // before the image is encoded. The bar covers x 10–49 and y 29–31 of the 60 × 60 picture,
        // and RANA is expected to have no remarks.
        QPainter(&hyphen).fillRect(10, 29, 40, 3, Qt::black);
        put(QStringLiteral("RANA.png"), TestPictures::encoded(hyphen, "PNG"));
        put(QStringLiteral("RANA.wav"), voice);
        // Two separators in RA-GNO-LO give "nome", and the message checked later begins "il nome
        // ha 2 trattini".
        put(QStringLiteral("RA-GNO-LO.png"), square);
        // A name that does not split speaks its whole stem.
        put(QStringLiteral("RA-GNO-LO.wav"), voice);
        // A-PE has no APE.wav, so only "registrazione" is expected.
        put(QStringLiteral("A-PE.png"), square);
        put(QStringLiteral("U-VA.png"), square);
        // UVA, MELA and PEPE each have a recording that is broken, MPEG-coded or ADPCM-coded, and
        // each is expected to give "suono".
        put(QStringLiteral("UVA.wav"), CollectionFiles::brokenWav());
        put(QStringLiteral("ME-LA.png"), square);
        put(QStringLiteral("MELA.wav"), CollectionFiles::mpegWav());
        put(QStringLiteral("PE-PE.png"), square);
        put(QStringLiteral("PEPE.wav"), CraftedWavs::imaAdpcm(460000, 46000));
        // A tEXt chunk holds a keyword, a NUL byte, then the text. Here that is 7 + 1 +
        // MaxPngAncillaryBytes bytes, which is 8 over the limit and should give "note".
        const QByteArray notes = QByteArray("Comment") + '\0' + QByteArray(MaxPngAncillaryBytes, 'n');
        put(QStringLiteral("NO-TA.png"), HostilePictures::withChunks(square, HostilePictures::pngChunk("tEXt", notes)));
        put(QStringLiteral("NOTA.wav"), voice);
        // Plain text under a .png name cannot be decoded, so "lettura" is expected.
        put(QStringLiteral("NO-CE.png"), QByteArray("non sono una noce"));
        put(QStringLiteral("NOCE.wav"), voice);
        const QByteArray photo = TestPictures::encoded(TestPictures::keyedPicture(60), "JPEG");
        // Keeping three quarters of the JPEG, for example 3000 of 4000 bytes, leaves a file that
        // starts well but lacks its end, which should give "danneggiato".
        put(QStringLiteral("BA-CO.jpg"), photo.left(photo.size() * 3 / 4));
        put(QStringLiteral("BACO.wav"), voice);
        // One scan more than MaxJpegScans gives "scansioni"; the message checked later gives the
        // limit as 100.
        put(QStringLiteral("PA-NE.jpg"), TestPictures::scanHeavyJpeg(64, MaxJpegScans + 1));
        put(QStringLiteral("PANE.wav"), voice);
        // The SVG draws an image taken from an outside file through xlink:href, which should give
        // "esterno" with fico.png named in the message.
        put(QStringLiteral("FI-CO.svg"),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"10\" "
            "height=\"10\"><image xlink:href=\"fico.png\" width=\"10\" height=\"10\"/></svg>");
        put(QStringLiteral("FICO.wav"), voice);
        // A transparent SVG is expected to give no remark, unlike the opaque pictures above.
        put(QStringLiteral("PE-RA.svg"), TestPictures::transparentSvg());
        put(QStringLiteral("PERA.wav"), voice);
        // ORSO.wav has no picture, so it should appear only as a folder remark "orfana".
        put(QStringLiteral("ORSO.wav"), voice);
        // A TIFF becomes no card but a folder remark "formato". The text file gives no remark at
        // all, which is why the folder remarks are exactly three.
        put(QStringLiteral("FOTO.tif"), TestPictures::encoded(TestPictures::keyedPicture(8), "TIFF"));
        put(QStringLiteral("note.txt"), "appunti");
    }

    // QTemporaryDir removes the folder and everything written into it when the fixture is
    // destroyed.
    QTemporaryDir m_dir;
};

TEST_F(CollectionTest, EachRemarkIsMadeWhereItsFaultIsAndNowhereElse)
{
    makeEveryFault();
    // "-" is the separator, so GAT-TO splits into two syllables while GAT_TO would not.
    const CollectionReport report = readCollection(folder(), QStringLiteral("-"));
    // The three sound words map to an empty set. Every remark kind appears under exactly one
    // picture, or two for "suono" and "nome", whose causes differ.
    const std::map<QString, Kinds> expected{
        {QStringLiteral("A-PE.png"), {"registrazione"}},
        {QStringLiteral("BA-CO.jpg"), {"danneggiato"}},
        {QStringLiteral("PA-NE.jpg"), {"scansioni"}},
        {QStringLiteral("CA-NE.png"), {"quadrata"}},
        {QStringLiteral("FI-CO.svg"), {"esterno"}},
        {QStringLiteral("GAT-TO.gif"), {}},
        {QStringLiteral("ME-LA.png"), {"suono"}},
        {QStringLiteral("NO-CE.png"), {"lettura"}},
        {QStringLiteral("NO-TA.png"), {"note"}},
        {QStringLiteral("PE-PE.png"), {"suono"}},
        {QStringLiteral("PE-RA.svg"), {}},
        {QStringLiteral("PE-SCE.png"), {"angoli"}},
        {QStringLiteral("RA-GNO-LO.png"), {"nome"}},
        {QStringLiteral("RANA.png"), {}},
        {QStringLiteral("TOPO.png"), {"nome"}},
        {QStringLiteral("U-VA.png"), {"suono"}},
    };
    std::map<QString, Kinds> found;
    for (const CollectionCard &card : report.cards)
        found[card.pictureName] = kindsOf(card.remarks);
    // Comparing the whole map also proves there are no extra cards, for example none for FOTO.tif,
    // ORSO.wav or note.txt.
    EXPECT_EQ(found, expected);
    // "complimenti" appears because the folder has no COMPLIMENTI.WAV.
    EXPECT_EQ(kindsOf(report.folderRemarks), (Kinds{"orfana", "complimenti", "formato"}));
    // The exact count shows each folder kind appears once, and it guards the findKind dereferences
    // below.
    ASSERT_EQ(report.folderRemarks.size(), 3);
    // Folder remark messages begin with the file's name and a colon.
    EXPECT_TRUE(findKind(report.folderRemarks, "orfana")->message.startsWith(QStringLiteral("ORSO.wav:")));
    EXPECT_TRUE(findKind(report.folderRemarks, "formato")->message.startsWith(QStringLiteral("FOTO.tif:")));
}

TEST_F(CollectionTest, RemarksSayWhatIsWrongInItalian)
{
    makeEveryFault();
    const CollectionReport report = readCollection(folder(), QStringLiteral("-"));
    // Returns an empty string when the picture or the kind is missing, so a failing EXPECT_EQ
    // shows an empty message.
    const auto remarkOf = [&report](const char *picture, const char *kind) {
        for (const CollectionCard &card : report.cards)
            if (card.pictureName == QLatin1String(picture))
                if (const CardRemark *r = findKind(card.remarks, kind))
                    return r->message;
        return QString();
    };
    // The message gives width × height with the multiplication sign, here 60 × 40.
    EXPECT_EQ(remarkOf("CA-NE.png", "quadrata"),
              QStringLiteral("l'immagine non è quadrata (60 × 40 pixel): sulla carta apparirebbe deformata"));
    // The missing recording's name is the word without separator plus ".wav": A-PE gives APE.wav.
    EXPECT_EQ(remarkOf("A-PE.png", "registrazione"), QStringLiteral("manca la registrazione della parola: APE.wav"));
    EXPECT_EQ(remarkOf("TOPO.png", "nome"),
              QStringLiteral("il nome non ha il trattino -: il gioco non scriverà le sillabe, e l'immagine non ha un "
                             "trattino disegnato al centro"));
    // Only the beginning is fixed here; the rest of the message is left free.
    EXPECT_TRUE(remarkOf("RA-GNO-LO.png", "nome").startsWith(QStringLiteral("il nome ha 2 trattini")));
    EXPECT_EQ(remarkOf("FI-CO.svg", "esterno"),
              QStringLiteral("l'immagine rimanda a un file esterno (fico.png): il gioco non la mostra"));
    EXPECT_EQ(remarkOf("NO-CE.png", "lettura"), QStringLiteral("il file non si apre come immagine"));
    EXPECT_EQ(remarkOf("BA-CO.jpg", "danneggiato"),
              QStringLiteral("il file è danneggiato: non contiene l'immagine intera, e il gioco non la mostra"));
    EXPECT_EQ(remarkOf("PA-NE.jpg", "scansioni"),
              QStringLiteral("l'immagine JPEG ha più di 100 scansioni: il gioco non la mostra, perché ci metterebbe "
                             "troppo"));
    // Only the recording's name is checked, because the three sound faults may be worded
    // differently.
    EXPECT_TRUE(remarkOf("U-VA.png", "suono").contains(QStringLiteral("UVA.wav")));
    EXPECT_EQ(findKind(report.folderRemarks, "complimenti")->message,
              QStringLiteral("manca la frase finale di lode: COMPLIMENTI.WAV"));
}

TEST_F(CollectionTest, ARecordingOfALessonsWordIsNotOrphaned)
{
    // The game speaks a lesson's word with the recording beside the lessons when the lesson has none.
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("1 Animali")));
    put(QStringLiteral("1 Animali/GAT-TO.gif"), TempProgram::tinyGif());
    put(QStringLiteral("GATTO.wav"), CollectionFiles::pcmWav(100));
    put(QStringLiteral("ORSO.wav"), CollectionFiles::pcmWav(100));
    const CollectionReport report = readCollection(folder(), QStringLiteral("-"));
    const QStringList orphans = [&] {
        QStringList found;
        for (const CardRemark &remark : report.folderRemarks)
            if (remark.kind == QLatin1String("orfana"))
                found << remark.message.section(QLatin1Char(':'), 0, 0);
        return found;
    }();
    // Only ORSO.wav is listed, which shows that GATTO.wav at the top counts as the voice of the
    // lesson's GAT-TO.
    EXPECT_EQ(orphans, QStringList{QStringLiteral("ORSO.wav")});
}

TEST_F(CollectionTest, CardsComeInTheGamesOrderWithWordSyllablesAndRecording)
{
    // A lower-case picture name and a mixed-case "Gatto.WAV" should still be paired.
    put(QStringLiteral("gat-to.gif"), TempProgram::tinyGif());
    put(QStringLiteral("Gatto.WAV"), CollectionFiles::pcmWav(100));
    // The non-ASCII À checks that letters beyond ASCII survive in the word.
    put(QStringLiteral("CIT-TÀ.gif"), TempProgram::tinyGif());
    // An upper-case .GIF extension still counts as a picture.
    put(QStringLiteral("A-PE.GIF"), TempProgram::tinyGif());
    put(QStringLiteral("LUNA.gif"), TempProgram::tinyGif());
    const CollectionReport report = readCollection(folder(), QStringLiteral("-"));
    // Four cards: the recording is no card.
    ASSERT_EQ(report.cards.size(), 4);
    QStringList order;
    for (const CollectionCard &card : report.cards)
        order << card.pictureName;
    // A-PE, CIT-TÀ, LUNA, then gat-to matches code-point order, in which every upper-case letter
    // comes before lower-case 'g'.
    EXPECT_EQ(order, (QStringList{QStringLiteral("A-PE.GIF"), QStringLiteral("CIT-TÀ.gif"), QStringLiteral("LUNA.gif"),
                                  QStringLiteral("gat-to.gif")}));
    const CollectionCard &gatto = report.cards.at(3);
    // The word is upper-cased and the separator removed, while the syllables below keep the name's
    // own case.
    EXPECT_EQ(gatto.word, QStringLiteral("GATTO"));
    ASSERT_TRUE(gatto.syllables);
    EXPECT_EQ(gatto.syllables->left, QStringLiteral("gat"));
    EXPECT_EQ(gatto.syllables->right, QStringLiteral("to"));
    EXPECT_EQ(gatto.recordingName, QStringLiteral("Gatto.WAV"));
    EXPECT_EQ(report.cards.at(1).word, QStringLiteral("CITTÀ"));
    // CIT-TÀ has no CITTÀ.wav, so its recording name is empty.
    EXPECT_TRUE(report.cards.at(1).recordingName.isEmpty());
    const CollectionCard &luna = report.cards.at(2);
    EXPECT_EQ(luna.word, QStringLiteral("LUNA"));
    // A name with no separator has no syllables at all, rather than one syllable.
    EXPECT_FALSE(luna.syllables);
}

TEST_F(CollectionTest, TheSeparatorIsTheOneGiven)
{
    put(QStringLiteral("GAT_TO.gif"), TempProgram::tinyGif());
    put(QStringLiteral("GATTO.wav"), CollectionFiles::pcmWav(100));
    // value(0) yields a default card if the list is empty, so a missing card makes the assertions
    // fail instead of crashing.
    const CollectionCard underscore = readCollection(folder(), QStringLiteral("_")).cards.value(0);
    ASSERT_TRUE(underscore.syllables);
    EXPECT_EQ(underscore.syllables->left, QStringLiteral("GAT"));
    EXPECT_EQ(underscore.word, QStringLiteral("GATTO"));
    EXPECT_EQ(underscore.recordingName, QStringLiteral("GATTO.wav"));
    EXPECT_EQ(kindsOf(underscore.remarks), Kinds{});

    const CollectionCard dash = readCollection(folder(), QStringLiteral("-")).cards.value(0);
    // With "-" the name GAT_TO does not split, so the word is GAT_TO. GATTO.wav no longer matches
    // it, hence "nome" and "registrazione".
    EXPECT_FALSE(dash.syllables);
    EXPECT_EQ(dash.word, QStringLiteral("GAT_TO"));
    EXPECT_EQ(kindsOf(dash.remarks), (Kinds{"nome", "registrazione"}));
}

TEST_F(CollectionTest, APlayablePraiseLeavesNoFolderRemarkAndABrokenOneIsReported)
{
    put(QStringLiteral("GAT-TO.gif"), TempProgram::tinyGif());
    put(QStringLiteral("GATTO.wav"), CollectionFiles::pcmWav(100));
    put(QStringLiteral("COMPLIMENTI.WAV"), CollectionFiles::pcmWav(100));
    // A playable praise recording, with every recording owned by a word, leaves no folder remark
    // at all.
    EXPECT_TRUE(readCollection(folder(), QStringLiteral("-")).folderRemarks.isEmpty());

    // Rewriting COMPLIMENTI.WAV as broken turns the folder remark into "suono" rather than
    // "complimenti".
    put(QStringLiteral("COMPLIMENTI.WAV"), CollectionFiles::brokenWav());
    const QList<CardRemark> remarks = readCollection(folder(), QStringLiteral("-")).folderRemarks;
    EXPECT_EQ(kindsOf(remarks), Kinds{"suono"});
    // Guards first() below; the message must name the praise file.
    ASSERT_FALSE(remarks.isEmpty());
    EXPECT_TRUE(remarks.first().message.contains(QStringLiteral("COMPLIMENTI.WAV")));
}

TEST_F(CollectionTest, ACardReadAfreshSeesItsNewFiles)
{
    // readCard reads one picture only. 60 × 40 and no recording give two remarks.
    put(QStringLiteral("A-PE.png"), whitePicture(60, 40));
    EXPECT_EQ(kindsOf(readCard(folder(), QStringLiteral("A-PE.png"), QStringLiteral("-")).remarks),
              (Kinds{"quadrata", "registrazione"}));
    // Overwriting the picture with a square one and adding a lower-case ape.wav must clear both
    // remarks on the next readCard.
    put(QStringLiteral("A-PE.png"), whitePicture(60, 60));
    put(QStringLiteral("ape.wav"), CollectionFiles::pcmWav(100));
    const CollectionCard card = readCard(folder(), QStringLiteral("A-PE.png"), QStringLiteral("-"));
    EXPECT_EQ(kindsOf(card.remarks), Kinds{});
    // The recording name is the file's own spelling, ape.wav, not the upper-case word.
    EXPECT_EQ(card.recordingName, QStringLiteral("ape.wav"));
}

TEST_F(CollectionTest, ALargePhotoIsLookedAtSmallYetMeasuredWhole)
{
    // A 1600 × 1200 photo with a 100 × 100 black patch in its top-right corner should give
    // "quadrata" and "angoli".
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(Qt::white);
    QPainter(&photo).fillRect(1500, 0, 100, 100, Qt::black);
    put(QStringLiteral("FO-TO.jpg"), TestPictures::encoded(photo, "JPEG"));
    put(QStringLiteral("FOTO.wav"), CollectionFiles::pcmWav(100));
    const CollectionCard card = readCollection(folder(), QStringLiteral("-")).cards.value(0);
    EXPECT_EQ(kindsOf(card.remarks), (Kinds{"quadrata", "angoli"}));
    const CardRemark *square = findKind(card.remarks, "quadrata");
    ASSERT_TRUE(square);
    // The size in the message must be the file's full 1600 × 1200, whatever size the picture is
    // examined at; the message is printed on failure.
    EXPECT_TRUE(square->message.contains(QStringLiteral("1600 × 1200"))) << square->message.toStdString();
}

TEST_F(CollectionTest, NamesInWindows1252AreReadByTheirBytes)
{
    // CAFFÈ in Windows-1252: È is the byte C8.
    const QByteArray folderBytes = QFile::encodeName(folder());
    ASSERT_TRUE(CollectionFiles::put(folderBytes + "/CAF-F\xC8.png", whitePicture(40, 40)));
    ASSERT_TRUE(CollectionFiles::put(folderBytes + "/CAFF\xC8.wav", CollectionFiles::brokenWav()));
    const CollectionCard card = readCollection(folder(), QStringLiteral("-")).cards.value(0);
    // The raw names are expected to come back decoded into a proper È in picture, word and
    // recording names.
    EXPECT_EQ(card.pictureName, QStringLiteral("CAF-FÈ.png"));
    EXPECT_EQ(card.word, QStringLiteral("CAFFÈ"));
    EXPECT_EQ(card.recordingName, QStringLiteral("CAFFÈ.wav"));
    // The picture is read (no "lettura"), the recording too, and found broken.
    EXPECT_EQ(kindsOf(card.remarks), Kinds{"suono"});
}

TEST_F(CollectionTest, AnEmptyOrMissingFolderHasNoCardsAndNoPraise)
{
    // An empty folder has no cards yet still lacks the praise recording.
    const CollectionReport empty = readCollection(folder(), QStringLiteral("-"));
    EXPECT_TRUE(empty.cards.isEmpty());
    EXPECT_EQ(kindsOf(empty.folderRemarks), Kinds{"complimenti"});
    // A folder that does not exist ("nessuna") is expected to give no cards; its folder remarks
    // are not checked.
    EXPECT_TRUE(readCollection(m_dir.filePath(QStringLiteral("nessuna")), QStringLiteral("-")).cards.isEmpty());
}
}
