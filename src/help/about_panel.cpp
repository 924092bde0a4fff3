/*
 * Places the about panel's labels as children of the given panel, at fixed pixel places: the
 * scaled program icon, the coloured title, the version, a wrapped line about the system, and then
 * the optional e-mail picture, e-mail link and website banner. The two links are ClickableLabels
 * that carry their target in their tag. They are handed back so that the caller can connect their
 * clicks. The helpers set font, colour and geometry: a text label sizes itself to its text and is
 * then moved, while a picture label takes its pixmap's own size.
 */
#include "help/about_panel.h"
#include "platform/plain_text.h"

#include "help/clickable_label.h"
#include "platform/app_info.h"
#include "platform/colour.h"

#include <QCursor>
#include <QFont>
#include <QPixmap>

namespace {
// Places in pixels from the panel's top-left corner.
constexpr QPoint kIconPlace(6, 8);
constexpr int kIconSize = 32;
constexpr QPoint kTitlePlace(64, 4);
constexpr QPoint kVersionPlace(315, 10);
constexpr QRect kSystemLineRect(78, 73, 238, 30);
constexpr QPoint kMailPicturePlace(12, 157);
constexpr QPoint kMailLinkPlace(50, 173);
constexpr QPoint kBannerPlace(236, 174);

constexpr quint32 kBlue = 0xFF0000; // 0x00BBGGRR
constexpr qreal kTitlePoints = 20.25;
constexpr qreal kVersionPoints = 9.75;
constexpr qreal kSmallPoints = 8.25;
const char *const kComicFace = "Comic Sans MS";
const char *const kSansSerifFace = "MS Sans Serif";

const char *const kSystemLine = "Applicazione per computer con sistema operativo Linux";
const char *const kMailTip = "Autore programma";
const char *const kWebsiteTip = "Materiali e applicazioni per la scuola";
const char *const kMailPicture = ":/resources/about-mail.png";
const char *const kBannerPicture = ":/resources/about-web.png";
const char *const kHandPointer = ":/resources/hand.png";
constexpr QPoint kHandHotSpot(2, 2);

// Builds a font from a Latin-1 family name, with a fractional point size and the given weight.
QFont face(const char *family, qreal points, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Only the WindowText role of this label's own palette changes, so only this label's text is
// recoloured.
void paintText(QLabel &label, quint32 bgr)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colourFromBgr(bgr));
    label.setPalette(palette);
}

// A label sized to its text, its top-left corner at place.
QLabel *textLabel(QLabel *label, const QString &text, const QFont &font, QPoint place)
{
    label->setText(text);
    label->setFont(font);
    // adjustSize runs before the move so that the label's width fits its text; place fixes only
    // the top-left corner.
    label->adjustSize();
    label->move(place);
    return label;
}

QLabel *pictureLabel(QLabel *label, const QPixmap &pixmap, QPoint place)
{
    label->setPixmap(pixmap);
    // The geometry is the pixmap's own size at place, so a picture is never stretched.
    label->setGeometry(QRect(place, pixmap.size()));
    return label;
}
}

AboutPanelLinks buildAboutPanel(QWidget &panel, const AboutAddresses &addresses)
{
    // Scaled smoothly so that the longer side is 32 pixels and the aspect ratio is kept.
    const QPixmap icon = QPixmap(programIconPath())
                             .scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pictureLabel(plainLabel(&panel), icon, kIconPlace)->setObjectName(QStringLiteral("Image3"));

    auto *title = textLabel(plainLabel(&panel), appTitle(), face(kComicFace, kTitlePoints, false),
                            kTitlePlace);
    title->setObjectName(QStringLiteral("Label5"));
    paintText(*title, kBlue);

    textLabel(plainLabel(&panel), appVersionText(), face(kComicFace, kVersionPoints, true),
              kVersionPlace)
        ->setObjectName(QStringLiteral("Label6"));

    // Unlike the other text labels, the system line keeps a fixed rectangle and wraps, centred,
    // inside it.
    auto *systemLine = plainLabel(QString::fromUtf8(kSystemLine), &panel);
    systemLine->setObjectName(QStringLiteral("Label1"));
    systemLine->setFont(face(kSansSerifFace, kSmallPoints, false));
    systemLine->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    systemLine->setWordWrap(true);
    systemLine->setGeometry(kSystemLineRect);

    // One hand cursor with its hot spot at (2, 2) is shared by both links.
    const QCursor hand(QPixmap(QString::fromLatin1(kHandPointer)), kHandHotSpot.x(), kHandHotSpot.y());
    // Each link stays null when its address is empty; the caller checks for null before connecting
    // a link.
    AboutPanelLinks links{nullptr, nullptr};

    // The mail picture is only created together with its link, so both are left out for an empty
    // address.
    if (!addresses.authorEmail.isEmpty()) {
        pictureLabel(plainLabel(&panel), QPixmap(QString::fromLatin1(kMailPicture)), kMailPicturePlace)
            ->setObjectName(QStringLiteral("Image2"));
        links.mail = new ClickableLabel(&panel);
        textLabel(links.mail, addresses.authorEmail, face(kSansSerifFace, kSmallPoints, true), kMailLinkPlace);
        links.mail->setObjectName(QStringLiteral("Link(0)"));
        paintText(*links.mail, kBlue);
        links.mail->setToolTip(QString::fromUtf8(kMailTip));
        // The tag is a mailto address; the caller adds a subject to it when the link is clicked.
        links.mail->setTag(QStringLiteral("mailto:") + addresses.authorEmail);
        links.mail->setCursor(hand);
    }

    if (!addresses.website.isEmpty()) {
        links.website = new ClickableLabel(&panel);
        // The banner picture is itself the clickable label, so a click on the picture opens the
        // website.
        pictureLabel(links.website, QPixmap(QString::fromLatin1(kBannerPicture)), kBannerPlace);
        links.website->setObjectName(QStringLiteral("Image1"));
        links.website->setToolTip(QString::fromUtf8(kWebsiteTip));
        links.website->setTag(addresses.website);
        links.website->setCursor(hand);
    }
    return links;
}
