#pragma once
#include "platform/surface.h"

#include <QVariant>
#include <QWidget>

// A picture box with a persistent surface: it repaints itself from its image.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    Surface &surface() { return m_surface; }
    const Surface &surface() const { return m_surface; }

    // Size changes reach the surface at once, not only when the box is next shown.
    void setBounds(int x, int y, int width, int height);
    void setBoxSize(int width, int height);

    // Shows what was drawn on the surface.
    void refresh();

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Surface m_surface;
    QString m_tag;
};
