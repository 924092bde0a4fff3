/*
 * Exercises the Form2 text-options dialog end to end, along with the pure helpers behind its
 * preview. Each fixture test writes the global Settings, builds a Parole folder of BMP pictures in
 * a temporary directory, and constructs a Form2 on that folder. It then registers a callback with
 * whenShown before calling exec, because exec blocks until the dialog closes. The callback drives
 * the controls by object name and reads the Picture1 surface pixel by pixel, and its final click
 * must close the dialog. After exec returns, the test checks Settings, Changed and Loaded.
 */
#include "qt_app.h"
#include "platform/colour.h"
#include "platform/picture_box.h"
#include "settings/font_chooser_window.h"
#include "settings/form2.h"
#include "settings/option_values.h"
#include "settings/picture_places.h"
#include "settings/preview_font.h"
#include "settings/preview_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtMath>
#include <functional>
#include <gtest/gtest.h>
#include "modal_driver.h"

namespace {
// Pictures are filled through rgbFromBgr, and the preview is compared against this packed value,
// so a preview pixel counts as picture only if it keeps exactly this colour.
constexpr quint32 PictureGreen = 0x00FF00;
constexpr quint32 KeyWhite = 0xFFFFFF;
constexpr int PictureSize = 50;


// child looks the button up by object name, so a renamed control makes every test that clicks it
// fail.
void click(QWidget *window, const char *button)
{
    QTest::mouseClick(child<QAbstractButton>(window, button), Qt::LeftButton);
}

const Surface &preview(QWidget *window)
{
    return child<PictureBox>(window, "Picture1")->surface();
}

// Where the word is: the pixels that differ from the card under it.
QRect wordBox(const Surface &surface)
{
    // Unions one-pixel rects for each pixel that differs from the surface's background image. The
    // result is empty when nothing is drawn. The scan visits every pixel, so it costs width times
    // height per call.
    QRect box;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (surface.image().pixel(x, y) != surface.background().pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Uses the image as the paint device so the metrics follow its resolution, and rounds up. This
// gives the upper bound the arrow test uses for where a word starting at tYpos may end.
int textHeight(const Surface &surface)
{
    return qCeil(QFontMetricsF(surface.font(), &surface.image()).height());
}

// Compares a single pixel to PictureGreen exactly, so tests pick points away from the white key
// pixel at the corner and away from the centred word.
bool isPicture(const Surface &surface, int x, int y)
{
    return surface.pixel(x, y) == PictureGreen;
}

// The baseline Settings. tYpos 115 equals wordTopFor(true), which matches ImageTop being true. The
// size of 12 lets the font tests see whether the chooser left the size alone.
OptionValues defaults()
{
    OptionValues values;
    values.fColor = 0xFF0000;
    values.fName = QStringLiteral("Arial");
    values.fSize = 12;
    values.fBold = true;
    values.tYpos = 115;
    values.tSep = QStringLiteral("-");
    values.ImageTop = true;
    values.Snap = 5;
    return values;
}

// Only the fields listed here are compared, so any other member of OptionValues goes unchecked by
// every test that uses this.
bool sameOptions(const OptionValues &a, const OptionValues &b)
{
    return a.fColor == b.fColor && a.fName == b.fName && a.fSize == b.fSize && a.fBold == b.fBold &&
           a.fItalic == b.fItalic && a.fUnderline == b.fUnderline && a.tYpos == b.tYpos && a.tSep == b.tSep &&
           a.ImageTop == b.ImageTop && a.Snap == b.Snap;
}

class Form2Test : public ::testing::Test
{
protected:
    // The application object must exist before any widget is built. The Parole folder is made
    // fresh each time because mkdir fails if it already exists, and the QTemporaryDir is removed
    // with the fixture.
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(program.isValid());
        ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("Parole")));
        Settings = defaults();
    }

    // A green square whose top-left pixel, the key colour, is white.
    void addPicture(const QString &fileName)
    {
        // The picture is 50 by 50, so a point 20 pixels in from the top-left of the card lands
        // inside it.
        QImage picture(PictureSize, PictureSize, QImage::Format_RGB32);
        picture.fill(rgbFromBgr(PictureGreen));
        picture.setPixel(0, 0, rgbFromBgr(KeyWhite));
        // fileName may name subfolders. Those must already exist, because save does not create
        // them; the parameterised test makes them with mkpath first.
        ASSERT_TRUE(picture.save(QDir(program.path()).filePath(QStringLiteral("Parole/") + fileName), "BMP"));
    }

    QString pictureFolder() const { return QDir(program.path()).filePath(QStringLiteral("Parole")); }

    // The action is registered before exec because exec runs its own event loop and does not
    // return until the action closes the dialog. Returns the dialog result, Accepted or Rejected.
    int open(Form2 &form, std::function<void(Form2 *)> action)
    {
        whenShown<Form2>(action);
        return form.exec();
    }

    QTemporaryDir program;
};

TEST_F(Form2Test, WindowIsAFixedCentredToolWindowWithItsControlsInPlace)
{
    addPicture(QStringLiteral("GAT-TO.bmp"));
    Form2 form(pictureFolder());
    open(form, [](Form2 *window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Opzioni Testo"));
        EXPECT_EQ(window->size(), QSize(253, 190));
        EXPECT_TRUE(window->windowFlags() & Qt::Tool);
        EXPECT_FALSE(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        const QRect screen = window->screen()->geometry();
        // The expected position uses integer division of the screen's spare width and height, so
        // an odd remainder is dropped on the left and top.
        EXPECT_EQ(window->pos(), QPoint(screen.left() + (screen.width() - 253) / 2,
                                        screen.top() + (screen.height() - 190) / 2));
        const struct
        {
            const char *name;
            QRect bounds;
            const char *caption;
        } controls[] = {
            {"Picture1", {10, 10, 130, 150}, ""},   {"VScroll1", {145, 10, 9, 150}, ""},
            {"Command2", {166, 15, 70, 25}, "Font"}, {"Option1_0", {166, 52, 70, 21}, ""},
            {"Option1_1", {166, 74, 70, 21}, ""},    {"Command1", {166, 105, 70, 25}, "Ok"},
            {"Command3", {166, 137, 70, 25}, "Annulla"},
        };
        for (const auto &c : controls) {
            QWidget *control = child<QWidget>(window, c.name);
            EXPECT_EQ(control->geometry(), c.bounds) << c.name;
            // Only push buttons have their captions checked. Option1_0 and Option1_1 carry an
            // empty caption entry, and the card and scroll bar are checked only for geometry.
            if (auto *button = qobject_cast<QPushButton *>(control)) {
                EXPECT_EQ(button->text(), QString::fromLatin1(c.caption)) << c.name;
            }
        }
        auto *scroll = child<QScrollBar>(window, "VScroll1");
        EXPECT_EQ(scroll->minimum(), 0);
        // A maximum of 135 is the range tYpos can take from the scroll bar; the later tests read
        // it back as the word's top.
        EXPECT_EQ(scroll->maximum(), 135);
        auto *hint = child<QLabel>(window, "Label1");
        EXPECT_EQ(hint->text(), QStringLiteral("     Le modifiche avranno effetto al prossimo avvio "));
        EXPECT_EQ(hint->geometry().left(), 0);
        EXPECT_EQ(hint->width(), 253);
        EXPECT_EQ(hint->geometry().bottom(), 189);
        EXPECT_GE(hint->y(), 162); // below the card and the buttons
        click(window, "Command3");
    });
}

TEST_F(Form2Test, OptionButtonsSelectedYellowOtherWhite)
{
    addPicture(QStringLiteral("GAT-TO.bmp"));
    Form2 form(pictureFolder());
    open(form, [](Form2 *window) {
        auto backOf = [window](const char *name) {
            // Colours are read back through bgrFromColour, so 0x00FFFF here is the yellow named in
            // the test title, in blue-green-red order.
            return bgrFromColour(child<QWidget>(window, name)->palette().color(QPalette::Button));
        };
        EXPECT_EQ(backOf("Option1_0"), 0x00FFFFu);
        EXPECT_EQ(backOf("Option1_1"), 0xFFFFFFu);
        click(window, "Option1_1");
        EXPECT_EQ(backOf("Option1_0"), 0xFFFFFFu);
        EXPECT_EQ(backOf("Option1_1"), 0x00FFFFu);
        click(window, "Command3");
    });
}

TEST_F(Form2Test, OkWithNothingTouchedCommitsTheValuesShown)
{
    addPicture(QStringLiteral("GAT-TO.bmp"));
    Settings.fSize = 10.5;
    Settings.tYpos = 40;
    Settings.ImageTop = false;
    Settings.fItalic = true;
    Settings.fUnderline = true;
    const OptionValues shown = Settings;
    Form2 form(pictureFolder());
    // Changed stays false through construction alone. The later assertions show that Ok sets it.
    EXPECT_FALSE(form.Changed());
    const int result = open(form, [](Form2 *window) {
        EXPECT_TRUE(window->Loaded());
        // Resetting Settings while the dialog is open shows that Ok writes back what was loaded at
        // construction, such as 10.5 points and tYpos 40, rather than re-reading Settings.
        Settings = defaults(); // what the dialog shows must come back
        click(window, "Command1");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(sameOptions(Settings, shown));
    EXPECT_TRUE(form.Changed());
    EXPECT_FALSE(form.Loaded());
}

TEST_F(Form2Test, CloseBoxEscAndAnnullaDiscardAlsoAfterAnEarlierOk)
{
    addPicture(QStringLiteral("GAT-TO.bmp"));
    const std::function<void(Form2 *)> endings[] = {
        [](Form2 *window) { window->close(); },
        [](Form2 *window) { click(window, "Command3"); },
        [](Form2 *window) { QTest::keyClick(window, Qt::Key_Escape); },
    };
    for (const auto &ending : endings) {
        Settings = defaults();
        Form2 form(pictureFolder());
        // A first Ok makes Changed true and commits the defaults, so the second opening starts
        // from a form that has already accepted once.
        open(form, [](Form2 *window) { click(window, "Command1"); });
        ASSERT_TRUE(form.Changed());
        // Each ending must leave exactly these values, even though the scroll and the place were
        // changed before closing.
        const OptionValues committed = Settings;
        const int result = open(form, [&ending](Form2 *window) {
            auto *scroll = child<QScrollBar>(window, "VScroll1");
            QTest::keyClick(scroll, Qt::Key_PageUp);
            click(window, "Option1_1");
            ending(window);
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_TRUE(sameOptions(Settings, committed));
        EXPECT_FALSE(form.Loaded());
    }
}

TEST_F(Form2Test, AnnullaDiscardsChangesOfTheFirstOpening)
{
    addPicture(QStringLiteral("GAT-TO.bmp"));
    const OptionValues before = Settings;
    Form2 form(pictureFolder());
    const int result = open(form, [](Form2 *window) {
        QTest::keyClick(child<QScrollBar>(window, "VScroll1"), Qt::Key_PageUp);
        click(window, "Command3");
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // Changed is true after Annulla even though Settings is untouched, so it records edits made in
    // the dialog, not only commits.
    EXPECT_TRUE(form.Changed());
    EXPECT_TRUE(sameOptions(Settings, before));
}

TEST_F(Form2Test, ArrowsMovePictureAndWord)
{
    addPicture(QStringLiteral("GAT-TO.bmp"));
    Form2 form(pictureFolder());
    open(form, [](Form2 *window) {
        const Surface &card = preview(window);
        auto *scroll = child<QScrollBar>(window, "VScroll1");
        const int upperOnly = UpperPictureTop + 5;   // inside the upper place only
        const int lowerOnly = LowerPictureTop + 95;  // inside the lower place only
        const int pictureColumn = 20;                // left of any centred word

        EXPECT_TRUE(isPicture(card, pictureColumn, upperOnly));
        EXPECT_FALSE(isPicture(card, pictureColumn, lowerOnly));

        click(window, "Option1_1");
        EXPECT_FALSE(isPicture(card, pictureColumn, upperOnly));
        EXPECT_TRUE(isPicture(card, pictureColumn, lowerOnly));
        // Choosing the lower place moves the scroll bar to wordTopFor(false), 15, and choosing the
        // upper place moves it back to 115.
        EXPECT_EQ(scroll->value(), 15);
        QRect word = wordBox(card);
        EXPECT_GE(word.top(), 15);
        EXPECT_LT(word.bottom(), 15 + textHeight(card));

        click(window, "Option1_0");
        EXPECT_TRUE(isPicture(card, pictureColumn, upperOnly));
        EXPECT_FALSE(isPicture(card, pictureColumn, lowerOnly));
        EXPECT_EQ(scroll->value(), 115);
        word = wordBox(card);
        EXPECT_GE(word.top(), 115);
        EXPECT_LT(word.bottom(), 115 + textHeight(card));

        click(window, "Command1");
    });
    EXPECT_TRUE(Settings.ImageTop);
    EXPECT_EQ(Settings.tYpos, 115);
}

TEST_F(Form2Test, ClickingTheSelectedPlaceKeepsTheWord)
{
    addPicture(QStringLiteral("GAT-TO.bmp"));
    Form2 form(pictureFolder());
    open(form, [](Form2 *window) {
        const QRect before = wordBox(preview(window));
        click(window, "Option1_0");
        EXPECT_FALSE(before.isEmpty());
        EXPECT_EQ(wordBox(preview(window)), before);
        click(window, "Command3");
    });
}

TEST_F(Form2Test, ScrollingMovesTheWordWhileDragging)
{
    addPicture(QStringLiteral("GAT-TO.bmp"));
    Form2 form(pictureFolder());
    open(form, [&form](Form2 *window) {
        auto *scroll = child<QScrollBar>(window, "VScroll1");
        // Holding the slider down makes setSliderPosition act like a drag, so the word must
        // already have moved to 60 before release, and Changed is set during the drag.
        scroll->setSliderDown(true);
        scroll->setSliderPosition(60);
        const QRect word = wordBox(preview(window));
        EXPECT_GE(word.top(), 60);
        EXPECT_LT(word.top(), 70);
        EXPECT_TRUE(form.Changed());
        scroll->setSliderDown(false);
        click(window, "Command1");
    });
    // The position reached while dragging is what Ok commits.
    EXPECT_EQ(Settings.tYpos, 60);
}

TEST_F(Form2Test, WideWordIsDrawnSmallerAndCentredButTheChosenSizeIsCommitted)
{
    addPicture(QStringLiteral("CHIACCHIE-RONE.bmp"));
    Settings.fSize = 10.5;
    Form2 form(pictureFolder());
    open(form, [](Form2 *window) {
        const Surface &card = preview(window);
        // The word is the file name with the tSep separator "-" removed, and it is wider than
        // PreviewTextMaxWidth at 10.5 points.
        ASSERT_GT(card.textWidth(QStringLiteral("CHIACCHIERONE")), PreviewTextMaxWidth);
        // The surface font still reports the chosen 10.5 while the drawn pixels fit within the
        // maximum width, and Settings keeps 10.5 after Ok.
        EXPECT_EQ(card.font().pointSizeF(), 10.5);
        const QRect word = wordBox(card);
        EXPECT_LE(word.width(), PreviewTextMaxWidth);
        EXPECT_NEAR(word.left() + word.width() / 2.0, PreviewCardWidth / 2.0, 2.0);
        click(window, "Command1");
    });
    EXPECT_EQ(Settings.fSize, 10.5f);
}

TEST_F(Form2Test, PictureWithoutTwoSyllablesShowsNoWordAndScrollingDrawsNothing)
{
    // CASA has no separator, so the picture is shown with no word. Scrolling changes the value and
    // sets Changed but still draws nothing.
    addPicture(QStringLiteral("CASA.bmp"));
    Settings.tYpos = 40;
    Form2 form(pictureFolder());
    open(form, [&form](Form2 *window) {
        const Surface &card = preview(window);
        auto *scroll = child<QScrollBar>(window, "VScroll1");
        EXPECT_TRUE(isPicture(card, 20, 20));
        EXPECT_TRUE(wordBox(card).isEmpty());
        EXPECT_EQ(scroll->value(), 40);
        QTest::keyClick(scroll, Qt::Key_PageDown);
        EXPECT_NE(scroll->value(), 40);
        EXPECT_TRUE(wordBox(card).isEmpty());
        EXPECT_EQ(card.font().pointSizeF(), 12);
        EXPECT_TRUE(form.Changed());
        click(window, "Command3");
    });
}

TEST_F(Form2Test, EmptyFolderLeavesTheCardAlone)
{
    Form2 form(pictureFolder());
    open(form, [](Form2 *window) {
        const Surface &card = preview(window);
        EXPECT_FALSE(isPicture(card, 20, 20));
        EXPECT_TRUE(wordBox(card).isEmpty());
        // With no picture in the folder the preview image equals its background, and Ok still
        // commits the default tYpos of 115.
        EXPECT_EQ(card.image(), card.background());
        click(window, "Command1");
    });
    EXPECT_EQ(Settings.tYpos, 115);
}

// Where the collection's only picture stands, and whether the preview shows it.
struct PicturePlace
{
    const char *name;
    // Relative to the Parole folder. Any folders in it are created before the picture is saved.
    const char *path;  // inside the words folder
    bool shown;
};

// GoogleTest uses this to name a case in failure messages instead of dumping its bytes.
void PrintTo(const PicturePlace &c, std::ostream *out)
{
    *out << c.name;
}

class Form2PicturePlace : public Form2Test, public ::testing::WithParamInterface<PicturePlace> {};

TEST_P(Form2PicturePlace, PreviewsAPictureOfTheWordsFolderOrOfALesson)
{
    const QString path = QString::fromUtf8(GetParam().path);
    // QFileInfo(path).path() is "." for a bare file name, so mkpath is harmless in the
    // words-folder case.
    ASSERT_TRUE(QDir(pictureFolder()).mkpath(QFileInfo(path).path()));
    addPicture(path);
    Form2 form(pictureFolder());
    open(form, [](Form2 *window) {
        const Surface &card = preview(window);
        EXPECT_EQ(isPicture(card, 20, 20), GetParam().shown);
        // The tag holds the word taken from the file name, GATTO for GAT-TO.bmp, and it is empty
        // when the picture is not previewed.
        EXPECT_EQ(child<PictureBox>(window, "Picture1")->tag(),
                  GetParam().shown ? QStringLiteral("GATTO") : QString());
        EXPECT_EQ(wordBox(card).isEmpty(), !GetParam().shown);
        click(window, "Command3");
    });
}

// Pictures directly in the folder or one lesson folder down are previewed. Those two levels down
// or in a dot-folder are not.
INSTANTIATE_TEST_SUITE_P(Form2, Form2PicturePlace, ::testing::Values(
    PicturePlace{"InTheWordsFolder", "GAT-TO.bmp", true},
    PicturePlace{"InALessonOnly", "2 Doppie/GAT-TO.bmp", true},
    PicturePlace{"InAFolderWithinALesson", "2 Doppie/Vecchie/GAT-TO.bmp", false},
    PicturePlace{"InAHiddenFolder", ".cache/GAT-TO.bmp", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Form2Test, CancelledFontChooserChangesNothing)
{
    addPicture(QStringLiteral("GAT-TO.bmp"));
    const OptionValues before = Settings;
    Form2 form(pictureFolder());
    open(form, [](Form2 *window) {
        const QImage shown = preview(window).image();
        const QFont font = preview(window).font();
        // The chooser is modal as well, so its handler is registered before Command2 opens it.
        // Picking cancel must leave the preview image and font exactly as captured.
        whenShown<FontChooserWindow>([](FontChooserWindow *chooser) {
            child<QComboBox>(chooser, "style")->setCurrentText(QStringLiteral("Grassetto corsivo"));
            child<QDoubleSpinBox>(chooser, "size")->setValue(20);
            child<QComboBox>(chooser, "colour")->setCurrentText(QStringLiteral("Rosso"));
            click(chooser, "cancel");
        });
        click(window, "Command2");
        EXPECT_EQ(preview(window).image(), shown);
        EXPECT_EQ(preview(window).font(), font);
        click(window, "Command1");
    });
    EXPECT_TRUE(sameOptions(Settings, before));
}

TEST_F(Form2Test, ConfirmedFontChooserRedrawsTheWordAndOkCommitsIt)
{
    addPicture(QStringLiteral("GAT-TO.bmp"));
    Settings.fBold = false;
    Form2 form(pictureFolder());
    open(form, [](Form2 *window) {
        const QRect before = wordBox(preview(window));
        whenShown<FontChooserWindow>([](FontChooserWindow *chooser) {
            // The chooser offers sizes from 8 to 30 points.
            EXPECT_EQ(child<QDoubleSpinBox>(chooser, "size")->minimum(), 8);
            EXPECT_EQ(child<QDoubleSpinBox>(chooser, "size")->maximum(), 30);
            child<QComboBox>(chooser, "style")->setCurrentText(QStringLiteral("Grassetto corsivo"));
            QTest::mouseClick(child<QCheckBox>(chooser, "underline"), Qt::LeftButton);
            child<QComboBox>(chooser, "colour")->setCurrentText(QStringLiteral("Rosso"));
            click(chooser, "ok");
        });
        click(window, "Command2");
        EXPECT_NE(wordBox(preview(window)), before);
        EXPECT_EQ(preview(window).foreColor(), 0x0000FFu);
        click(window, "Command1");
    });
    EXPECT_EQ(Settings.fName, QStringLiteral("Arial"));
    // The style "Grassetto corsivo" sets both bold and italic, turning fBold from false to true.
    // The size and face were not touched, so they keep the defaults of Arial and 12.
    EXPECT_TRUE(Settings.fBold);
    EXPECT_TRUE(Settings.fItalic);
    EXPECT_TRUE(Settings.fUnderline);
    // The preview shows 0x0000FF through foreColor, and the same value, 255, is what Ok stores in
    // fColor.
    EXPECT_EQ(Settings.fColor, 255);
    EXPECT_EQ(Settings.fSize, 12.0f);
}

// One out-of-range stored font setting, with a readable label in what.
struct BadSettingsCase
{
    const char *what;
    const char *face;
    float size;
    qint32 colour;
};

void PrintTo(const BadSettingsCase &c, std::ostream *out)
{
    *out << c.what;
}

class Form2BadSettings : public Form2Test, public ::testing::WithParamInterface<BadSettingsCase> {};

TEST_P(Form2BadSettings, OpensWithAUsablePreview)
{
    const BadSettingsCase c = GetParam();
    addPicture(QStringLiteral("GAT-TO.bmp"));
    Settings.fName = QString::fromLatin1(c.face);
    Settings.fSize = c.size;
    Settings.fColor = c.colour;
    Form2 form(pictureFolder());
    open(form, [](Form2 *window) {
        const QRect word = wordBox(preview(window));
        EXPECT_FALSE(word.isEmpty());
        EXPECT_LE(word.width(), PreviewTextMaxWidth);
        // The word must lie inside a card 130 wide by 150 high, which is the size of Picture1 in
        // the layout test.
        EXPECT_TRUE(QRect(0, 0, PreviewCardWidth, 150).contains(word));
        click(window, "Command1");
    });
    // Ok must replace the bad values: the size becomes at least 1 point and the colour fits in 24
    // bits.
    EXPECT_GE(Settings.fSize, 1.0f);
    EXPECT_GE(Settings.fColor, 0);
    EXPECT_LE(Settings.fColor, 0xFFFFFF);
}

INSTANTIATE_TEST_SUITE_P(Form2, Form2BadSettings, ::testing::Values(
    BadSettingsCase{"unknown face", "No Such Face At All", 12, 0xFF0000},
    BadSettingsCase{"empty face", "", 12, 0xFF0000},
    BadSettingsCase{"size zero", "Arial", 0, 0xFF0000},
    BadSettingsCase{"size 500", "Arial", 500, 0xFF0000},
    BadSettingsCase{"negative size", "Arial", -3, 0xFF0000},
    BadSettingsCase{"colour beyond 24 bits", "Arial", 12, 0x7FFFFFFF},
    BadSettingsCase{"negative colour", "Arial", 12, -5}),
    [](const auto &info) {
        // GoogleTest rejects parameter names with spaces, so they are stripped; for example, "size
        // zero" becomes "sizezero".
        QString name = QString::fromLatin1(info.param.what);
        name.remove(QLatin1Char(' '));
        return name.toStdString();
    });

// One row of the shrink table: the chosen size, the text width per point, and the size expected to
// be drawn.
struct ShrinkCase
{
    double chosen;
    int widthPerPoint;
    double drawn;
};

void PrintTo(const ShrinkCase &c, std::ostream *out)
{
    *out << c.chosen << " points chosen, " << c.widthPerPoint << " pixels a point";
}

class PreviewTextSizeTable : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(PreviewTextSizeTable, ShrinksByWholePointsWhileWiderThan100)
{
    const ShrinkCase c = GetParam();
    // The width is truncated to int, so it grows linearly with size. For example, at 10 pixels a
    // point, 10.5 points measures 105.
    const auto widthAt = [&c](double size) { return int(size * c.widthPerPoint); };
    EXPECT_EQ(previewTextSize(c.chosen, widthAt), c.drawn);
}

// For example, 12 points at 10 pixels a point measures 120, then 110 at 11, then 100 at 10, which
// fits. 10.5 measures 105, then 95 at 9.5. The smallest size is 1, so 1.5 has no whole point it
// can drop.
INSTANTIATE_TEST_SUITE_P(Form2, PreviewTextSizeTable, ::testing::Values(
    ShrinkCase{8, 10, 8},        // 80 pixels: fits
    ShrinkCase{10, 10, 10},      // exactly 100 fits
    ShrinkCase{12, 10, 10},
    ShrinkCase{10.5, 10, 9.5},   // whole points from a fractional size
    ShrinkCase{12, 1000, 1},     // never fits: stops at the smallest size
    ShrinkCase{1.5, 1000, 1.5},  // no whole point left to take
    ShrinkCase{0.5, 1000, 0.5}));

TEST(PreviewText, CentresOnTheCard)
{
    // The results follow (130 - width) / 2, with 130 the card width. For example, (130 - 55) / 2 =
    // 37.5 keeps half pixels, and a width of 0 gives the card's centre, 65.
    EXPECT_EQ(previewTextLeft(100), 15);
    EXPECT_EQ(previewTextLeft(55), 37.5);
    EXPECT_EQ(previewTextLeft(0), 65);
}

TEST(PicturePlaces, UpperAndLowerWithTheirWordHeights)
{
    // In the upper place the picture starts at 10 and the word at 115. In the lower place the
    // picture starts at 35 and the word at 15, above it.
    EXPECT_EQ(pictureTop(true), 10);
    EXPECT_EQ(pictureTop(false), 35);
    EXPECT_EQ(wordTopFor(true), 115);
    EXPECT_EQ(wordTopFor(false), 15);
}

TEST(PreviewFont, TakesUsableValuesAndKeepsTheStartForOthers)
{
    QFont start(QStringLiteral("DejaVu Sans"));
    start.setPointSizeF(9);
    OptionValues values = defaults();
    values.fSize = 10.5;
    values.fItalic = true;
    QFont font = previewFont(values, start);
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(font.pointSizeF(), 10.5);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.underline());

    // NaN fails every comparison, so it must fall back like 0, negative and huge sizes. A blank
    // face name of only spaces also keeps the starting family.
    for (float bad : {0.0f, -1.0f, 5000.0f, std::numeric_limits<float>::quiet_NaN()}) {
        values.fSize = bad;
        values.fName = QStringLiteral("  ");
        font = previewFont(values, start);
        EXPECT_EQ(font.pointSizeF(), 9) << bad;
        EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans"));
    }
}

TEST(PreviewFont, ColourOutOfRangeFallsBack)
{
    struct Case
    {
        qint32 stored;
        quint32 shown;
    };
    // Stored values from 0 to 0xFFFFFF are shown unchanged. Anything above 24 bits or negative,
    // down to the qint32 minimum, gives the fallback 0x123456 instead.
    for (const Case c : {Case{0, 0}, Case{255, 255}, Case{0xFFFFFF, 0xFFFFFF}, Case{0x1000000, 0x123456},
                         Case{-1, 0x123456}, Case{std::numeric_limits<qint32>::min(), 0x123456}})
        EXPECT_EQ(previewColour(c.stored, 0x123456), c.shown) << c.stored;
}
} // namespace
