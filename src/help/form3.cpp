/*
 * Builds the help and about dialog. Its two panels, a read-only text and a picture box, share one
 * rectangle, and raising one brings it in front. Sizes are kept in twips and turned into pixels at
 * 15 twips per pixel. The constructor creates the widgets, lays them out, loads the help text,
 * builds the about panel onto the picture box, paints the decoration (which reads the final
 * geometry), and then connects the buttons and links. showPanel keeps m_helpShown, the caption,
 * the toggle's icon and its face property in step.
 */
#include "help/form3.h"

#include "app/toolbar_icons.h"
#include "draw/decoration.h"
#include "help/about_panel.h"
#include "help/clickable_label.h"
#include "help/form3_decoration.h"
#include "help/help_text.h"
#include "help/info_icon.h"
#include "platform/app_info.h"
#include "platform/picture_box.h"

#include <QCloseEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int kTwipsPerPixel = 15;
// Integer division truncates, so for example 4710 twips gives 314 pixels and 990 gives 66.
constexpr int pixels(int twips)
{
    return twips / kTwipsPerPixel;
}

// The window's size counts its frame, as the original toolkit's did: a fixed
// tool window with 3-pixel borders and an 18-pixel caption. The window manager
// draws its own frame outside, so the inner area is that size less the frame.
constexpr int kFormWidthTwips = 5850;
// Inner width: 5850 − 2×45 = 5760 twips, which is 384 pixels.
constexpr int kFormHeightTwips = 4005;
constexpr int kFrameBorderTwips = 3 * kTwipsPerPixel;
constexpr int kCaptionTwips = 18 * kTwipsPerPixel;
constexpr int kInnerWidthTwips = kFormWidthTwips - 2 * kFrameBorderTwips;
// Inner height: 4005 − 90 − 270 = 3645 twips, which is 243 pixels.
constexpr int kInnerHeightTwips = kFormHeightTwips - 2 * kFrameBorderTwips - kCaptionTwips;

constexpr int kMarginTwips = 75;
constexpr int kButtonWidthTwips = 990;
constexpr int kButtonHeightTwips = 390;
constexpr int kCmdHelpLeftTwips = 75;
constexpr int kCommand1LeftTwips = 4710;

constexpr qreal kTextPoints = 9.75;
constexpr qreal kOkPoints = 9.75;
const char *const kTextFace = "Arial";
const char *const kOkFace = "System";

const char *const kHelpSuffix = " Help";
const char *const kInfoSuffix = " Info";
const char *const kMailSubject = "?Subject=Programma ";

// White graphical buttons; the flat look clips their own border away.
const char *const kButtonStyle =
    "QPushButton { background: white; border: none; }"
    "QPushButton:pressed { background: #dce6f7; }";
constexpr quint32 kWindowColour = 0xFFFFFF;

// Buttons start at top 0 with their final left edge and size; layOut later moves them down and
// keeps x.
QPushButton *makeButton(QWidget *parent, const char *name, int leftTwips)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setStyleSheet(QString::fromLatin1(kButtonStyle));
    // With the sizes below, every button is 66 by 26 pixels: cmdHelp sits at x = 5 and Command1 at
    // x = 314.
    button->setGeometry(pixels(leftTwips), 0, pixels(kButtonWidthTwips), pixels(kButtonHeightTwips));
    return button;
}
}

Form3::Form3(QWidget *owner, DocumentHandlers documents, const AboutAddresses &addresses)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_text1(new QPlainTextEdit(this))
    , m_picture1(new PictureBox(this))
    , m_cmdHelp(makeButton(this, "cmdHelp", kCmdHelpLeftTwips))
    , m_command1(makeButton(this, "Command1", kCommand1LeftTwips))
    , m_help(new QMenu(QStringLiteral("Aiuto"), this))
    , m_mnHelp(m_help->addAction(QStringLiteral("Aiuto...")))
    , m_mnInfo(m_help->addAction(QStringLiteral("Info su...")))
    , m_documents(std::move(documents))
{
    m_help->setObjectName(QStringLiteral("help"));
    m_mnHelp->setObjectName(QStringLiteral("mn_help"));
    m_mnInfo->setObjectName(QStringLiteral("mn_info"));

    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setReadOnly(true);
    m_text1->setFrameShape(QFrame::NoFrame);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont textFont(QString::fromLatin1(kTextFace));
    textFont.setPointSizeF(kTextPoints);
    m_text1->setFont(textFont);

    m_picture1->setObjectName(QStringLiteral("Picture1"));

    m_command1->setText(QStringLiteral("Ok"));
    QFont okFont(QString::fromLatin1(kOkFace));
    okFont.setPointSizeF(kOkPoints);
    okFont.setBold(true);
    m_command1->setFont(okFont);
    // As the default button, Ok also responds to Enter.
    m_command1->setDefault(true);
    m_cmdHelp->setIconSize(QSize(ToolbarIconSize, ToolbarIconSize));

    layOut();
    m_text1->setPlainText(loadHelpText());
    const AboutPanelLinks links = buildAboutPanel(*m_picture1, addresses);
    // decorateForm3 reads the window size and the geometry of the buttons and panel, so it must
    // run after layOut.
    decorateForm3(*this, {m_command1, m_cmdHelp}, *m_picture1);

    // Ok only hides the window, which stays loaded; only the close box reaches closeEvent.
    connect(m_command1, &QPushButton::clicked, this, &QWidget::hide);
    // The toggle flips to whichever panel is not in front at that moment.
    connect(m_cmdHelp, &QPushButton::clicked, this, [this] { showPanel(!m_helpShown); });
    if (links.mail)
        connect(links.mail, &ClickableLabel::clicked, this, [this, mail = links.mail] {
            // The mail link's mailto tag gets "?Subject=Programma " plus the title appended to it.
            openLink(*mail, QString::fromLatin1(kMailSubject) + appTitle());
        });
    if (links.website)
        connect(links.website, &ClickableLabel::clicked, this,
                [this, website = links.website] { openLink(*website, {}); });

    // The window always starts with the help panel in front.
    showPanel(true);
}

void Form3::layOut()
{
    setFixedSize(pixels(kInnerWidthTwips), pixels(kInnerHeightTwips));
    CentreForm(this);

    // Button top: 3645 − 390 − 75 = 3180 twips, which is 212 pixels, so both buttons sit 5 pixels
    // above the bottom.
    const int buttonTopTwips = kInnerHeightTwips - kButtonHeightTwips - kMarginTwips;
    m_command1->move(m_command1->x(), pixels(buttonTopTwips));
    m_cmdHelp->move(m_cmdHelp->x(), pixels(buttonTopTwips));

    // Each part is converted on its own, giving a panel at (5, 5) of 374 by 202 pixels (5610 and
    // 3030 twips).
    const QRect panel(pixels(kMarginTwips), pixels(kMarginTwips),
                      pixels(kInnerWidthTwips - 2 * kMarginTwips),
                      pixels(buttonTopTwips - 2 * kMarginTwips));
    m_text1->setGeometry(panel);
    m_picture1->setBounds(panel.x(), panel.y(), panel.width(), panel.height());
    m_picture1->surface().setBackColor(kWindowColour);
}

void Form3::bringHelpForward()
{
    showPanel(true);
}

void Form3::bringAboutForward()
{
    showPanel(false);
}

void Form3::showPanel(bool help)
{
    m_helpShown = help;
    if (help)
        m_text1->raise();
    else
        m_picture1->raise();
    // The caption is the title plus " Help" or " Info".
    setWindowTitle(appTitle() + QString::fromLatin1(help ? kHelpSuffix : kInfoSuffix));
    // The toggle shows the panel it leads to: the info sign while help is in front, the help sign
    // while about is.
    m_cmdHelp->setIcon(help ? infoIcon() : toolbarIcon(ToolbarGlyph::Help));
    m_cmdHelp->setProperty(kFaceProperty, QString::fromLatin1(help ? kInfoFace : kHelpFace));
}

void Form3::openLink(const ClickableLabel &link, const QString &suffix)
{
    OpenDocument(link.tag() + suffix, this, m_documents);
}

// The close is accepted, and the signal lets the owner delete the window instead of keeping it
// hidden.
void Form3::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closedByUser();
}
