#include "qt_app.h"
#include "settings/basic_colours.h"
#include "settings/caption_fonts.h"
#include "settings/font_chooser.h"
#include "settings/font_chooser_window.h"
#include "settings/font_flags.h"
#include "settings/font_size_range.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include "modal_driver.h"

namespace {

void click(QWidget *window, const char *button)
{
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

QFont dejaVu12()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    return font;
}

struct Call
{
    QFont font = dejaVu12();
    qint32 printer = ChoosePrinterContext;
    qint32 colour = 0xFF0000;
    qint32 sizeMin = 8;
    qint32 sizeMax = 30;
    qint32 flags = 0;
    bool result = false;

    void run(std::function<void(QWidget *)> action)
    {
        whenShown<QWidget>(action);
        result = ChooseFontDialog(font, printer, colour, sizeMin, sizeMax, flags);
    }
};

struct FlagsCase
{
    qint32 callerFlags;
    qint32 colour;
    qint32 sizeMin;
    qint32 sizeMax;
    qint32 expected;
};

// Readable names for the table cases, here and in the test list.
void PrintTo(const FlagsCase &c, std::ostream *out)
{
    *out << "flags " << std::hex << c.callerFlags << ", colour " << c.colour << std::dec << ", sizes " << c.sizeMin
         << " to " << c.sizeMax;
}

class FontFlagsTable : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(FontFlagsTable, AddsEffectsForAColourAndLimitsForASizeRange)
{
    const FlagsCase c = GetParam();
    EXPECT_EQ(chooseFontFlags(c.callerFlags, c.colour, c.sizeMin, c.sizeMax), c.expected);
}

INSTANTIATE_TEST_SUITE_P(FontChooser, FontFlagsTable, ::testing::Values(
    FlagsCase{0, 0xFF0000, 8, 30, 0x2547},   // the options dialog's call
    FlagsCase{0, NoColour, 0, 0, 0x447},
    FlagsCase{0, 0, 0, 0, 0x547},            // black is a colour
    FlagsCase{0, NoColour, 8, 0, 0x2447},
    FlagsCase{0, NoColour, 0, 30, 0x2447},
    FlagsCase{0x2, NoColour, 0, 0, 0x447},   // printer fonts are always asked for
    FlagsCase{0x10000, 255, 8, 30, 0x12547}));

struct SizeRangeCase
{
    int sizeMin;
    int sizeMax;
    double low;
    double high;
};

void PrintTo(const SizeRangeCase &c, std::ostream *out)
{
    *out << "sizes " << c.sizeMin << " to " << c.sizeMax;
}

class FontSizeRangeTable : public ::testing::TestWithParam<SizeRangeCase> {};

TEST_P(FontSizeRangeTable, ZeroMeansNoLimitOnThatSide)
{
    const SizeRangeCase c = GetParam();
    const FontSizeRange range = offeredFontSizes(c.sizeMin, c.sizeMax);
    EXPECT_EQ(range.low, c.low);
    EXPECT_EQ(range.high, c.high);
}

INSTANTIATE_TEST_SUITE_P(FontChooser, FontSizeRangeTable, ::testing::Values(
    SizeRangeCase{8, 30, 8, 30},
    SizeRangeCase{0, 0, SmallestFontSize, LargestFontSize},
    SizeRangeCase{0, 30, SmallestFontSize, 30},
    SizeRangeCase{8, 0, 8, LargestFontSize},
    SizeRangeCase{30, 8, 30, 30},
    SizeRangeCase{-5, 100000, SmallestFontSize, LargestFontSize}));

TEST(FontChooser, PrinterContextMinusOneBecomesTheOneUsedOthersStay)
{
    EXPECT_EQ(resolvePrinterContext(ChoosePrinterContext), 0);
    EXPECT_EQ(resolvePrinterContext(1234), 1234);
}

TEST(FontChooser, BasicColoursAreSixteenDistinctOnesWithRedAt255)
{
    ASSERT_EQ(basicColours().size(), 16);
    EXPECT_EQ(basicColours().at(basicColourIndex(0x0000FF)).name, QStringLiteral("Rosso"));
    EXPECT_EQ(basicColourIndex(0x123456), -1);
    for (const NamedColour &c : basicColours())
        EXPECT_EQ(basicColours().at(basicColourIndex(c.bgr)).bgr, c.bgr);
}

TEST(FontChooser, BoldItalicUnderlinedArialInRedComesBackAsSuch)
{
    ensureApplication();
    Call call;
    call.run([](QWidget *window) {
        QTest::mouseClick(child<QCheckBox>(window, "underline"), Qt::LeftButton);
        child<QComboBox>(window, "style")->setCurrentText(QStringLiteral("Grassetto corsivo"));
        child<QComboBox>(window, "colour")->setCurrentText(QStringLiteral("Rosso"));
        QLineEdit *faceEdit = child<QComboBox>(window, "face")->lineEdit();
        faceEdit->selectAll();
        QTest::keyClicks(faceEdit, QStringLiteral("Arial"));
        click(window, "ok");
    });
    ASSERT_TRUE(call.result);
    EXPECT_EQ(call.font.family(), QStringLiteral("Arial"));
    EXPECT_TRUE(call.font.bold());
    EXPECT_EQ(call.font.weight(), 700);
    EXPECT_TRUE(call.font.italic());
    EXPECT_TRUE(call.font.underline());
    EXPECT_FALSE(call.font.strikeOut());
    EXPECT_EQ(call.font.pointSizeF(), 12);
    EXPECT_EQ(call.colour, 255);
    EXPECT_EQ(call.flags, 0x2547);
    EXPECT_EQ(call.printer, 0);
}

TEST(FontChooser, ConfirmingKeepsAFractionalSizeAndAFaceTheListLacks)
{
    ensureApplication();
    Call call;
    call.font = QFont(QStringLiteral("No Such Face"));
    call.font.setPointSizeF(12);
    call.run([](QWidget *window) {
        child<QDoubleSpinBox>(window, "size")->setValue(10.5);
        click(window, "ok");
    });
    ASSERT_TRUE(call.result);
    EXPECT_EQ(call.font.family(), QStringLiteral("No Such Face"));
    EXPECT_EQ(call.font.pointSizeF(), 10.5);
    EXPECT_EQ(call.colour, 0xFF0000);
}

TEST(FontChooser, CancelOrCloseChangesNothing)
{
    ensureApplication();
    const std::function<void(QWidget *)> endings[] = {
        [](QWidget *window) { click(window, "cancel"); },
        [](QWidget *window) { window->close(); },
        [](QWidget *window) { QTest::keyClick(window, Qt::Key_Escape); },
    };
    for (const auto &ending : endings) {
        Call call;
        call.flags = 0x10000;
        const QFont before = call.font;
        call.run([ending](QWidget *window) {
            child<QComboBox>(window, "style")->setCurrentText(QStringLiteral("Grassetto"));
            child<QDoubleSpinBox>(window, "size")->setValue(20);
            child<QCheckBox>(window, "strikeOut")->setChecked(true);
            child<QComboBox>(window, "colour")->setCurrentText(QStringLiteral("Rosso"));
            ending(window);
        });
        EXPECT_FALSE(call.result);
        EXPECT_EQ(call.font, before);
        EXPECT_EQ(call.colour, 0xFF0000);
        EXPECT_EQ(call.flags, 0x10000);
    }
}

TEST(FontChooser, KeepsSizesWithinTheCallersLimits)
{
    ensureApplication();
    struct Case
    {
        double initial;
        Qt::Key key;      // pressed ten times in the size box
        const char *typed; // typed over the size box's text
        double chosen;
    };
    const Case cases[] = {
        {500, Qt::Key_unknown, "", 30},
        {4, Qt::Key_unknown, "", 8},
        {12, Qt::Key_PageUp, "", 30},
        {12, Qt::Key_PageDown, "", 8},
        {12, Qt::Key_unknown, "45", 12}, // refused while typed
        {12, Qt::Key_unknown, "2", 12},  // not a size of the range: the last one stays
        {12, Qt::Key_unknown, "25", 25},
    };
    constexpr int Presses = 10;
    for (const Case &c : cases) {
        Call call;
        call.font.setPointSizeF(c.initial);
        call.run([&c](QWidget *window) {
            auto *size = child<QDoubleSpinBox>(window, "size");
            EXPECT_EQ(size->minimum(), 8);
            EXPECT_EQ(size->maximum(), 30);
            for (int i = 0; c.key != Qt::Key_unknown && i < Presses; ++i)
                QTest::keyClick(size, c.key);
            if (*c.typed) {
                QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(size, QString::fromLatin1(c.typed));
            }
            click(window, "ok");
        });
        ASSERT_TRUE(call.result);
        EXPECT_EQ(call.font.pointSizeF(), c.chosen) << c.initial << " " << c.typed;
    }
}

TEST(FontChooser, NoColourHidesTheEffectsAndKeepsThem)
{
    ensureApplication();
    Call call;
    call.colour = NoColour;
    call.font.setUnderline(true);
    bool effectsShown = true;
    call.run([&effectsShown](QWidget *window) {
        effectsShown = child<QGroupBox>(window, "effects")->isVisible();
        click(window, "ok");
    });
    ASSERT_TRUE(call.result);
    EXPECT_FALSE(effectsShown);
    EXPECT_EQ(call.colour, NoColour);
    EXPECT_TRUE(call.font.underline());
    EXPECT_EQ(call.flags, 0x2447);
}

TEST(FontChooser, AColourOutsideTheSixteenIsOfferedAndKept)
{
    ensureApplication();
    Call call;
    call.colour = 0x123456;
    QString shown;
    call.run([&shown](QWidget *window) {
        shown = child<QComboBox>(window, "colour")->currentText();
        click(window, "ok");
    });
    ASSERT_TRUE(call.result);
    EXPECT_EQ(shown, QStringLiteral("Personalizzato"));
    EXPECT_EQ(call.colour, 0x123456);
}

TEST(FontChooser, WindowIsInItalian)
{
    ensureApplication();
    FontChooserWindow window(dejaVu12(), 0, offeredFontSizes(8, 30));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Carattere"));
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        texts << button->text();
    texts << window.findChild<QGroupBox *>(QStringLiteral("effects"))->title();
    for (const char *expected : {"Carattere:", "Stile:", "Dimensione:", "Effetti", "Barrato", "Sottolineato",
                                 "Colore:", "OK", "Annulla"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
}
struct WritingCase
{
    const char *name;
    QList<QFontDatabase::WritingSystem> systems;
    bool writes;
};

void PrintTo(const WritingCase &c, std::ostream *out)
{
    *out << c.name;
}

class CaptionFontTable : public ::testing::TestWithParam<WritingCase> {};

TEST_P(CaptionFontTable, OnlyLatinFontsThatAreNoSymbolFontsWriteCaptions)
{
    EXPECT_EQ(writesCaptions(GetParam().systems), GetParam().writes);
}

INSTANTIATE_TEST_SUITE_P(
    FontChooser, CaptionFontTable,
    ::testing::Values(
        WritingCase{"LatinOnly", {QFontDatabase::Latin}, true},
        WritingCase{"LatinAmongOthers", {QFontDatabase::Greek, QFontDatabase::Latin, QFontDatabase::Cyrillic}, true},
        WritingCase{"SymbolOnly", {QFontDatabase::Symbol}, false},
        WritingCase{"DingbatsThatAlsoClaimLatin", {QFontDatabase::Latin, QFontDatabase::Symbol}, false},
        WritingCase{"JapaneseOnly", {QFontDatabase::Japanese}, false},
        WritingCase{"GreekOnly", {QFontDatabase::Greek}, false},
        WritingCase{"Nothing", {}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Against the installed fonts: OpenSymbol (Debian's fonts-opensymbol) is a
// symbol font, the Liberation and DejaVu families write Latin.
TEST(FontChooser, TheFaceListOffersOnlyFontsThatWriteTheCaptions)
{
    ensureApplication();
    const QStringList installed = QFontDatabase::families();
    QStringList symbolFonts;
    for (const QString &family : installed)
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol))
            symbolFonts << family;
    ASSERT_TRUE(symbolFonts.contains(QStringLiteral("OpenSymbol")));

    Call call;
    QStringList offered;
    call.run([&offered](QWidget *window) {
        auto *face = child<QComboBox>(window, "face");
        for (int i = 0; i < face->count(); ++i)
            offered << face->itemText(i);
        click(window, "cancel");
    });
    for (const char *family : {"Liberation Sans", "Liberation Serif", "DejaVu Sans"})
        EXPECT_TRUE(offered.contains(QString::fromLatin1(family))) << family;
    for (const QString &family : symbolFonts)
        EXPECT_FALSE(offered.contains(family)) << family.toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("Noto Color Emoji")));
}
} // namespace
