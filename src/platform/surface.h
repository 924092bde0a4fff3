#pragma once
#include <QFont>
#include <QImage>
#include <QString>

// A persistent drawing surface in two layers: the background, which clearing
// restores, and the current image that everything is drawn on. While
// persistent drawing is on, what is drawn becomes the background the moment it
// is switched off again. Text is drawn and measured on the image at 96 dpi, so a
// size in points gives the same pixels on every screen.
class Surface
{
public:
    Surface();

    void resize(int width, int height);
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    void setAutoRedraw(bool on);
    bool autoRedraw() const { return m_autoRedraw; }

    // Setting the back colour clears both layers to it (and drops the picture).
    void setBackColor(quint32 bgr);
    quint32 backColor() const { return m_backColor; }
    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 bgr) { m_foreColor = bgr; }

    // A picture shown at (0, 0) over the back colour; it is part of the background.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    void clearPicture();

    // Back to the background layer.
    void cls();

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    const QImage &background() const;
    // 0x00BBGGRR of the image at (x, y); the back colour outside it.
    quint32 pixel(int x, int y) const;

    QFont &font() { return m_font; }
    const QFont &font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    int textWidth(const QString &text) const;
    qreal exactTextWidth(const QString &text) const;
    // Draws text in the fore colour without a background, its top-left corner at (x, y).
    void print(const QString &text, double x, double y);

    static QImage blankImage(int width, int height, quint32 bgr);

private:
    void rebuildBackground();

    QImage m_image;
    // Null while the background is plain back colour at the image's size: a
    // full-screen surface is then not filled twice before anything is drawn.
    mutable QImage m_background;
    QImage m_picture;
    QFont m_font;
    quint32 m_backColor = 0xFFFFFF;
    quint32 m_foreColor = 0;
    bool m_autoRedraw = false;
};
