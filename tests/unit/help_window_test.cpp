/*
 * Tests HelpWindow, which loads a Form3 on first use, shows it through a show callback, switches
 * it between the help and about panels, and unloads it when it is closed. The fixture gives
 * HelpWindow a show callback that counts and shows without blocking, plus recording document
 * handlers, so tests can drive buttons, links and the popup menu and check the state right after
 * each call. The HelpWindowModal tests use the default constructor instead, whose show blocks, and
 * answer the window from a zero-delay timer.
 */
#include "help/clickable_label.h"
#include "help/form3.h"
#include "help/help_window.h"
#include "platform/picture_box.h"
#include "qt_app.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
enum class Panel { Help, About };

// The expected caption, help button face and front panel for one state of the window.
struct Step
{
    const char *caption;
    const char *face;
    Panel front;
};

// With the help panel in front the help button carries Form3::kInfoFace, and with the about panel
// in front it carries kHelpFace.
const Step kHelp{"Bolmarindo Help", Form3::kInfoFace, Panel::Help};
const Step kAbout{"Bolmarindo Info", Form3::kHelpFace, Panel::About};

class HelpWindowTest : public ::testing::Test
{
protected:
    HelpWindowTest()
    {
        ensureApplication();
        // The show callback counts calls and uses the non-blocking show(), so entry calls return
        // while the form is still visible.
        window = std::make_unique<HelpWindow>(
            nullptr, [this](QDialog &dialog) { ++shows; dialog.show(); },
            DocumentHandlers{[this](const QUrl &url, const DocumentHandlers::Done &done) {
                                 opened.append(url);
                                 done(opens);
                             },
                             [this](QWidget *parent) { failures.append(parent); }},
            AboutAddresses{QStringLiteral("autore@bolmarindo.test"), QStringLiteral("https://bolmarindo.test/")});
    }

    // Only valid after an entry, the menu or a toggle has loaded the form.
    Form3 &form() { return *window->form(); }
    template <typename T> T *child(const char *name) { return form().findChild<T *>(QString::fromLatin1(name)); }

    // The panel whose widget is on top at the middle of the panels' place.
    Panel front()
    {
        auto *text = child<QPlainTextEdit>("Text1");
        // Text1 and Picture1 share a rectangle, so childAt at its centre finds the topmost panel;
        // the text edit's viewport is a descendant, hence the isAncestorOf check.
        QWidget *top = form().childAt(text->geometry().center());
        return (top == text || text->isAncestorOf(top)) ? Panel::Help : Panel::About;
    }

    void expectState(const Step &step)
    {
        EXPECT_EQ(form().windowTitle(), QString::fromLatin1(step.caption));
        EXPECT_EQ(child<QPushButton>("cmdHelp")->property(Form3::kFaceProperty).toString(),
                  QString::fromLatin1(step.face));
        EXPECT_EQ(front(), step.front);
        // helpShown must agree with the panel actually on top.
        EXPECT_EQ(form().helpShown(), step.front == Panel::Help);
    }

    // Clicks go through QTest so the buttons react as to a real mouse click.
    void toggle() { QTest::mouseClick(child<QPushButton>("cmdHelp"), Qt::LeftButton); }
    void clickOk() { QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton); }

    std::unique_ptr<HelpWindow> window;
    int shows = 0;
    bool opens = true;
    QList<QUrl> opened;
    QList<QWidget *> failures;
};

TEST_F(HelpWindowTest, NotLoadedBeforeItsFirstUse)
{
    // Constructing HelpWindow creates no form.
    EXPECT_EQ(window->form(), nullptr);
}

TEST_F(HelpWindowTest, HelpEntryShowsTheHelpPanel)
{
    window->helpEntry();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(form().isVisible());
    expectState(kHelp);
}

TEST_F(HelpWindowTest, AboutEntryShowsTheAboutPanel)
{
    window->aboutEntry();
    EXPECT_EQ(shows, 1);
    expectState(kAbout);
}

TEST_F(HelpWindowTest, HelpEntryAfterTheAboutPanelShowsTheHelpPanel)
{
    window->aboutEntry();
    clickOk();
    window->helpEntry();
    expectState(kHelp);
}

class ToggleTwice : public HelpWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ToggleTwice, SwapsThePanelsAndComesBack)
{
    const bool startWithHelp = GetParam();
    startWithHelp ? window->helpEntry() : window->aboutEntry();
    toggle();
    expectState(startWithHelp ? kAbout : kHelp);
    toggle();
    expectState(startWithHelp ? kHelp : kAbout);
}

INSTANTIATE_TEST_SUITE_P(FromEitherPanel, ToggleTwice, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Help" : "About"; });

TEST_F(HelpWindowTest, OkHidesAndTheNextEntryKeepsTheScrollPosition)
{
    window->helpEntry();
    QScrollBar *bar = child<QPlainTextEdit>("Text1")->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // PageDown moves the scroll bar one page, giving a non-zero position to compare after Ok.
    QTest::keyClick(bar, Qt::Key_PageDown);
    const int scrolled = bar->value();
    ASSERT_GT(scrolled, 0);
    // A QPointer becomes null if the form is deleted, which tells hiding apart from unloading.
    QPointer<Form3> first = window->form();

    clickOk();
    EXPECT_FALSE(first->isVisible());
    // Ok only hides; the same form stays loaded.
    EXPECT_EQ(window->form(), first.data());

    window->helpEntry();
    EXPECT_EQ(window->form(), first.data());
    EXPECT_TRUE(first->isVisible());
    // The scroll bar belongs to the reused form, so its position survives hiding and showing
    // again.
    EXPECT_EQ(bar->value(), scrolled);
}

TEST_F(HelpWindowTest, TheCloseBoxUnloadsAndTheNextUseLoadsAgain)
{
    window->helpEntry();
    QScrollBar *bar = child<QPlainTextEdit>("Text1")->verticalScrollBar();
    QTest::keyClick(bar, Qt::Key_PageDown);
    QPointer<Form3> first = window->form();

    // form() is null straight after close, while the widget itself goes only once deferred deletes
    // are processed.
    ASSERT_TRUE(first->close());
    EXPECT_EQ(window->form(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    window->aboutEntry();
    ASSERT_NE(window->form(), nullptr);
    EXPECT_TRUE(form().isVisible());
    expectState(kAbout);
    // The newly loaded form starts scrolled to the top.
    EXPECT_EQ(child<QPlainTextEdit>("Text1")->verticalScrollBar()->value(), 0);
}

TEST_F(HelpWindowTest, TheMailLinkOpensAMessageToTheAuthorWithTheSubject)
{
    window->aboutEntry();
    QTest::mouseClick(child<ClickableLabel>("Link(0)"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    const QUrl url = opened.first();
    EXPECT_TRUE(url.isValid());
    // The subject is appended to the mailto address with its space encoded.
    EXPECT_EQ(url.toEncoded(),
              QByteArray("mailto:autore@bolmarindo.test?Subject=Programma%20Bolmarindo"));
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("autore@bolmarindo.test"));
    EXPECT_EQ(url.query(QUrl::FullyDecoded), QStringLiteral("Subject=Programma Bolmarindo"));
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(HelpWindowTest, TheBannerOpensTheWebsite)
{
    window->aboutEntry();
    QTest::mouseClick(child<ClickableLabel>("Image1"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(QStringLiteral("https://bolmarindo.test/")));
}

TEST_F(HelpWindowTest, AFailingLinkShowsTheMessageOnceAndTheWindowStays)
{
    opens = false;
    window->aboutEntry();
    QTest::mouseClick(child<ClickableLabel>("Link(0)"), Qt::LeftButton);
    ASSERT_EQ(failures.size(), 1);
    // The failure is reported over the form itself, which stays in its about state.
    EXPECT_EQ(failures.first(), window->form());
    EXPECT_TRUE(form().isVisible());
    expectState(kAbout);
}

TEST_F(HelpWindowTest, ThePopupMenuOffersBothEntriesAtThePointer)
{
    const QPoint pointer(120, 80);
    // Opening the menu loads the form, since the menu belongs to it, but shows no panel: shows
    // stays 0.
    window->popupMenu(pointer);
    ASSERT_NE(window->form(), nullptr);
    QMenu *menu = form().helpMenu();
    EXPECT_EQ(menu->objectName(), QStringLiteral("help"));
    EXPECT_EQ(menu->title(), QStringLiteral("Aiuto"));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), pointer);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->objectName(), QStringLiteral("mn_help"));
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Aiuto..."));
    EXPECT_EQ(menu->actions().at(1)->objectName(), QStringLiteral("mn_info"));
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Info su..."));
    EXPECT_EQ(shows, 0);
    // Closing the menu keeps it from staying open after the test.
    menu->close();
}

struct MenuCase
{
    // With the menu opened and no entry active, one Down press reaches the first entry and two
    // reach the second.
    int downPresses;
    Step step;
};

void PrintTo(const MenuCase &c, std::ostream *out)
{
    *out << c.downPresses << " down";
}

class MenuChoice : public HelpWindowTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuChoice, ChoosingAnEntryShowsItsPanel)
{
    window->popupMenu(QPoint(40, 40));
    QMenu *menu = form().helpMenu();
    for (int i = 0; i < GetParam().downPresses; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(shows, 1);
    expectState(GetParam().step);
}

// Cases are named after the chosen entry, Aiuto or Info.
INSTANTIATE_TEST_SUITE_P(Entries, MenuChoice,
                         ::testing::Values(MenuCase{1, kHelp}, MenuCase{2, kAbout}),
                         [](const auto &info) { return info.param.step.front == Panel::Help ? "Aiuto" : "Info"; });

TEST_F(HelpWindowTest, UnloadRemovesTheWindow)
{
    window->helpEntry();
    QPointer<Form3> loaded = window->form();
    // unload deletes the form at once, with no deferred-delete step needed before the QPointer is
    // null.
    window->unload();
    EXPECT_TRUE(loaded.isNull());
    EXPECT_EQ(window->form(), nullptr);
}

// The real modal show blocks until the window is hidden or closed.
TEST(HelpWindowModal, HelpEntryReturnsWhenOkHidesTheWindow)
{
    ensureApplication();
    // Only the parent is given, so the default show, document handlers and addresses are used.
    HelpWindow window(nullptr);
    // The timer fires inside the blocking show's event loop, when the form already exists and is
    // visible.
    QTimer::singleShot(0, [&window] {
        ASSERT_TRUE(window.form()->isVisible());
        QTest::mouseClick(window.form()->findChild<QPushButton *>(QStringLiteral("Command1")),
                          Qt::LeftButton);
    });
    // helpEntry returns only after Ok has hidden the window.
    window.helpEntry();
    ASSERT_NE(window.form(), nullptr);
    EXPECT_FALSE(window.form()->isVisible());
}

TEST(HelpWindowModal, AboutEntryReturnsWhenTheCloseBoxUnloadsTheWindow)
{
    ensureApplication();
    HelpWindow window(nullptr);
    // Closing unloads the form, which ends the blocking show, and form() is then null.
    QTimer::singleShot(0, [&window] { window.form()->close(); });
    window.aboutEntry();
    EXPECT_EQ(window.form(), nullptr);
}
}
