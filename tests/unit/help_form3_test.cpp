/*
 * Tests the Form3 window built with fixed mail and website addresses: its fixed size, where each
 * named child control sits, the Ok and help buttons, the read-only help panel, the about panel's
 * labels and links, and the painted background with its outlines. Each fixture test builds a fresh
 * form, finds controls by object name, and reads colours back from the texture of the palette's
 * window brush, converted into the quint32 form the colour constants use. A separate table builds
 * its own forms with empty addresses to check which links and pictures are left out.
 */
#include "help/clickable_label.h"
#include "help/form3.h"
#include "draw/decoration.h"
#include "help/form3_decoration.h"
#include "platform/colour.h"
#include "qt_app.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// Both addresses are non-empty, so every fixture form has the mail link, its picture and the
// banner.
const AboutAddresses kAddresses{QStringLiteral("autore@bolmarindo.test"), QStringLiteral("https://bolmarindo.test/")};

class Form3Test : public ::testing::Test
{
protected:
    // The comma expression runs ensureApplication before form is constructed, because a widget
    // needs the application object to exist; the parent passed is nullptr and the document
    // handlers are default-constructed.
    Form3Test() : form((ensureApplication(), nullptr), DocumentHandlers{}, kAddresses) {}

    // findChild searches all descendants for that object name and type, and yields nullptr when
    // none matches.
    template <typename T> T *child(const char *name) { return form.findChild<T *>(QString::fromLatin1(name)); }
    QWidget *widget(const char *name) { return child<QWidget>(name); }
    // The background is taken from the palette's window brush texture, so checks see what the form
    // paints under its children and not the children themselves.
    QImage background() { return form.palette().window().texture().toImage(); }
    // QImage::pixel gives a QRgb; bgrFromRgb turns it into the same quint32 form as OutlineColour
    // and the gradient constants, so they compare directly.
    quint32 backgroundAt(int x, int y) { return bgrFromRgb(background().pixel(x, y)); }

    Form3 form;
};

TEST_F(Form3Test, InnerAreaIsTheWindowLessAToolWindowFrame)
{
    // Equal minimum and maximum sizes fix the window at 384 by 243.
    EXPECT_EQ(form.size(), QSize(384, 243));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

// One expected geometry, in parent coordinates, for the control with the given object name.
struct PlaceCase
{
    const char *name;
    QRect geometry;
};

// Lets gtest print a case by its control name instead of its raw bytes.
void PrintTo(const PlaceCase &c, std::ostream *out)
{
    *out << c.name;
}

class Form3Places : public Form3Test, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Form3Places, ControlsSitWhereTheLoadingPutsThem)
{
    QWidget *control = widget(GetParam().name);
    ASSERT_NE(control, nullptr) << GetParam().name;
    EXPECT_EQ(control->geometry(), GetParam().geometry) << GetParam().name;
}

// Text1 and Picture1 share one rectangle, so the help and about panels occupy the same place; the
// name generator makes each case show as its control name, for example .../cmdHelp.
INSTANTIATE_TEST_SUITE_P(
    Layout, Form3Places,
    ::testing::Values(PlaceCase{"cmdHelp", QRect(5, 212, 66, 26)},
                      PlaceCase{"Command1", QRect(314, 212, 66, 26)},
                      PlaceCase{"Text1", QRect(5, 5, 374, 202)},
                      PlaceCase{"Picture1", QRect(5, 5, 374, 202)},
                      PlaceCase{"Image3", QRect(6, 8, 32, 32)},
                      PlaceCase{"Image2", QRect(12, 157, 32, 32)},
                      PlaceCase{"Image1", QRect(236, 174, 134, 14)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Form3Test, OkIsTheDefaultButton)
{
    auto *ok = child<QPushButton>("Command1");
    EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
    // isDefault makes the button respond to Enter in the dialog.
    EXPECT_TRUE(ok->isDefault());
}

TEST_F(Form3Test, HelpPanelIsAReadOnlyTextWithTheHelp)
{
    auto *text = child<QPlainTextEdit>("Text1");
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The help content is recognised by a file name it mentions.
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("GAT-TO.gif")));
    EXPECT_DOUBLE_EQ(text->font().pointSizeF(), 9.75);
}

// A wrapped line would lose its indent.
TEST_F(Form3Test, EveryHelpLineFitsThePanelWithoutWrapping)
{
    // The form is shown first so the viewport has its laid-out width.
    form.show();
    auto *text = child<QPlainTextEdit>("Text1");
    const QFontMetrics metrics(text->font());
    // The usable width is the viewport width less the document margin on both sides.
    const int room = text->viewport()->width() - 2 * int(text->document()->documentMargin());
    const QStringList lines = text->toPlainText().split(QLatin1Char('\n'));
    // More than ten lines rules out an empty or unsplit text passing the loop trivially.
    ASSERT_GT(lines.size(), 10);
    for (const QString &line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
}

TEST_F(Form3Test, AboutPanelShowsTitleVersionAndTheLinuxLine)
{
    auto *title = child<QLabel>("Label5");
    EXPECT_EQ(title->text(), QStringLiteral("Bolmarindo"));
    EXPECT_EQ(title->pos(), QPoint(64, 4));
    EXPECT_EQ(title->font().family(), QStringLiteral("Comic Sans MS"));
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 20.25);
    // The title's text colour is checked in the same quint32 form as the outline colour.
    EXPECT_EQ(bgrFromColour(title->palette().color(QPalette::WindowText)), OutlineColour);

    auto *version = child<QLabel>("Label6");
    EXPECT_EQ(version->text(), QStringLiteral("1.0"));
    EXPECT_EQ(version->pos(), QPoint(315, 10));
    EXPECT_TRUE(version->font().bold());

    EXPECT_EQ(child<QLabel>("Label1")->text(), QStringLiteral("Applicazione per computer con sistema operativo Linux"));
}

TEST_F(Form3Test, LinksCarryTheirAddressesTipsAndTheHandPointer)
{
    auto *mail = child<ClickableLabel>("Link(0)");
    EXPECT_EQ(mail->text(), QStringLiteral("autore@bolmarindo.test"));
    // The link shows the bare address, while its tag carries the mailto: form that is opened.
    EXPECT_EQ(mail->tag(), QStringLiteral("mailto:autore@bolmarindo.test"));
    EXPECT_EQ(mail->toolTip(), QStringLiteral("Autore programma"));
    EXPECT_EQ(mail->pos(), QPoint(50, 173));

    auto *banner = child<ClickableLabel>("Image1");
    EXPECT_EQ(banner->tag(), QStringLiteral("https://bolmarindo.test/"));
    EXPECT_EQ(banner->toolTip(), QStringLiteral("Materiali e applicazioni per la scuola"));

    // Both links share the same 32 by 32 bitmap cursor with its hot spot at (2, 2).
    for (QWidget *link : {static_cast<QWidget *>(mail), static_cast<QWidget *>(banner)}) {
        EXPECT_EQ(link->cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(link->cursor().hotSpot(), QPoint(2, 2));
        EXPECT_EQ(link->cursor().pixmap().size(), QSize(32, 32));
    }
}

TEST_F(Form3Test, BackgroundRunsFromTheTopColourToTheBottomColour)
{
    // The texture matches the form's size, so one texture pixel maps to one form pixel.
    EXPECT_EQ(background().size(), form.size());
    EXPECT_EQ(backgroundAt(0, 0), kForm3GradientTop);
    EXPECT_EQ(backgroundAt(form.width() - 1, 0), kForm3GradientTop);
    EXPECT_EQ(backgroundAt(0, form.height() - 1), kForm3GradientBottom);
}

class FlatButtons : public Form3Test, public ::testing::WithParamInterface<const char *> {};

TEST_P(FlatButtons, AreClippedTwoPixelsInAndOutlinedTouchingRightAndBottom)
{
    QWidget *button = widget(GetParam());
    const QRect r = button->geometry();
    // The mask trims two pixels from every side in button coordinates: a 66 by 26 button keeps the
    // region (2, 2, 62, 22).
    EXPECT_EQ(button->mask(), QRegion(2, 2, r.width() - 4, r.height() - 4));

    // For cmdHelp at (5, 212, 66, 26), right is 5 + 66 - 2 = 69 and bottom is 212 + 26 - 2 = 236,
    // so the outline runs from the button's top-left corner to (69, 236) in form coordinates.
    const int right = r.left() + r.width() - 2;
    const int bottom = r.top() + r.height() - 2;
    EXPECT_EQ(backgroundAt(r.left(), r.top()), OutlineColour);
    EXPECT_EQ(backgroundAt(right, bottom), OutlineColour);
    EXPECT_EQ(backgroundAt(r.left() + r.width() / 2, bottom), OutlineColour);
    // One pixel inside the left edge lies in the masked-off band, where the background shows
    // without outline.
    EXPECT_NE(backgroundAt(r.left() + 1, r.top() + r.height() / 2), OutlineColour);  // gap
    EXPECT_NE(backgroundAt(right + 1, r.top() + r.height() / 2), OutlineColour);     // outside
}

INSTANTIATE_TEST_SUITE_P(Buttons, FlatButtons, ::testing::Values("cmdHelp", "Command1"),
                         [](const auto &info) { return std::string(info.param); });

TEST_F(Form3Test, PanelIsOutlinedOnePixelOutside)
{
    // For Picture1 at (5, 5, 374, 202) the outline passes through (4, 4) and (379, 207), and not
    // one pixel further out on either side.
    const QRect p = widget("Picture1")->geometry();
    EXPECT_EQ(backgroundAt(p.left() - 1, p.top() - 1), OutlineColour);
    EXPECT_EQ(backgroundAt(p.left() + p.width(), p.top() + p.height()), OutlineColour);
    EXPECT_NE(backgroundAt(p.left() - 2, p.top() + 20), OutlineColour);
    EXPECT_NE(backgroundAt(p.left() + p.width() + 1, p.top() + 20), OutlineColour);
}

// An empty string stands for a build without that address.
struct AddressesCase
{
    const char *name;
    const char *email;
    const char *website;
};

void PrintTo(const AddressesCase &c, std::ostream *out)
{
    *out << c.name;
}

class AboutAddressesTable : public ::testing::TestWithParam<AddressesCase> {};

// A build without an address shows no placeholder: that link and its picture
// are left out, and the other items stay.
TEST_P(AboutAddressesTable, AnEmptyAddressLeavesItsLinkAndPictureOut)
{
    ensureApplication();
    const AddressesCase &c = GetParam();
    // The form is built here, not in a fixture, because each case needs its own addresses.
    const Form3 form(nullptr, DocumentHandlers{},
                     AboutAddresses{QString::fromLatin1(c.email), QString::fromLatin1(c.website)});
    // A C string is empty when its first character is the terminator.
    const bool mail = *c.email != 0;
    const bool website = *c.website != 0;
    auto *link = form.findChild<ClickableLabel *>(QStringLiteral("Link(0)"));
    EXPECT_EQ(link != nullptr, mail);
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Image2")) != nullptr, mail);
    if (link) {
        EXPECT_EQ(link->text(), QString::fromLatin1(c.email));
    }
    auto *banner = form.findChild<ClickableLabel *>(QStringLiteral("Image1"));
    // ASSERT stops the case before reading the banner's tag when its presence is wrong.
    ASSERT_EQ(banner != nullptr, website);
    if (banner) {
        EXPECT_EQ(banner->tag(), QString::fromLatin1(c.website));
    }
    // Exactly one ClickableLabel exists per non-empty address: OnlyEmail gives 1, Neither gives 0.
    EXPECT_EQ(form.findChildren<ClickableLabel *>().size(), int(mail) + int(website));
    // The picture, title, version and system line are present in every case.
    for (const char *item : {"Image3", "Label5", "Label6", "Label1"})
        EXPECT_NE(form.findChild<QLabel *>(QString::fromLatin1(item)), nullptr) << item;
}

// Cases appear by name, for example
// Form3/AboutAddressesTable.AnEmptyAddressLeavesItsLinkAndPictureOut/Neither.
INSTANTIATE_TEST_SUITE_P(
    Form3, AboutAddressesTable,
    ::testing::Values(AddressesCase{"Both", "autore@bolmarindo.test", "https://bolmarindo.test/"},
                      AddressesCase{"OnlyEmail", "autore@bolmarindo.test", ""},
                      AddressesCase{"OnlyWebsite", "", "https://bolmarindo.test/"},
                      AddressesCase{"Neither", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });
}
