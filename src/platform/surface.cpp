/*
 * Keeps drawing in m_image and, in m_background, what cls restores: the back colour with an
 * optional picture, built on first use while null. Changing the colour or picture rebuilds the
 * background and replaces the image with it; resize keeps both layers' pixels at the top-left over
 * new back colour.
 */
#include "platform/surface.h"
#include "platform/colour.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
// 96 dots per inch in dots per metre, what Windows assumes for a standard screen.
constexpr int DotsPerMetre96 = 3780;
}

QImage Surface::blankImage(int width, int height, quint32 bgr)
{
    QImage image(qMax(width, 0), qMax(height, 0), QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMetre96);
    image.setDotsPerMeterY(DotsPerMetre96);
    image.fill(rgbFromBgr(bgr));
    return image;
}

Surface::Surface() : m_image(blankImage(0, 0, 0xFFFFFF)), m_background(m_image) {}

void Surface::resize(int width, int height)
{
    if (width == m_image.width() && height == m_image.height())
        return;
    auto grow = [&](const QImage &old) {
        QImage grown = blankImage(width, height, m_backColor);
        // With zero width or height the grown image is null and nothing is drawn; a null old image
        // just leaves the new one blank.
        if (!grown.isNull() && !old.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, old);
        }
        return grown;
    };
    m_image = grow(m_image);
    // A null background stays null, so it is built later at the new size.
    m_background = m_background.isNull() ? QImage() : grow(m_background);
}

void Surface::setAutoRedraw(bool on)
{
    // Switching persistent drawing off freezes what was drawn into the background.
    if (m_autoRedraw && !on)
        m_background = m_image;
    m_autoRedraw = on;
}

void Surface::setBackColor(quint32 bgr)
{
    m_backColor = bgr;
    m_picture = QImage();
    rebuildBackground();
    m_image = m_background;
}

void Surface::setPicture(const QImage &picture)
{
    m_picture = picture;
    rebuildBackground();
    m_image = m_background;
}

void Surface::clearPicture()
{
    setPicture(QImage());
}

void Surface::rebuildBackground()
{
    m_background = blankImage(width(), height(), m_backColor);
    if (!m_picture.isNull()) {
        QPainter p(&m_background);
        p.drawImage(0, 0, m_picture);
    }
}

void Surface::cls()
{
    m_image = background();
}

const QImage &Surface::background() const
{
    if (m_background.isNull())
        m_background = blankImage(width(), height(), m_backColor);
    return m_background;
}

quint32 Surface::pixel(int x, int y) const
{
    if (!m_image.valid(x, y))
        return m_backColor;
    return bgrFromRgb(m_image.pixel(x, y));
}

qreal Surface::exactTextWidth(const QString &text) const
{
    // The 1x1 probe carries blankImage's 96 dpi, so widths match what print draws on the image.
    const QImage probe = blankImage(1, 1, 0);
    return QFontMetricsF(m_font, &probe).horizontalAdvance(text);
}

int Surface::textWidth(const QString &text) const
{
    return int(std::lround(exactTextWidth(text)));
}

void Surface::print(const QString &text, double x, double y)
{
    QPainter p(&m_image);
    p.setFont(m_font);
    p.setPen(colourFromBgr(m_foreColor));
    const QFontMetricsF metrics(m_font, &m_image);
    // drawText takes a baseline point, so the ascent is added to put the text's top at y.
    p.drawText(QPointF(x, y + metrics.ascent()), text);
}
