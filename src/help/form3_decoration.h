#pragma once
#include <QList>
#include <QtGlobal>

class QWidget;

// The help window's light look, painted once while it loads into the window's
// own background: a vertical gradient over the whole inner area, flat buttons
// with a blue outline, and a blue outline one pixel outside the panel.
inline constexpr quint32 kForm3GradientTop = 0xFDF5F0; // 0x00BBGGRR
inline constexpr quint32 kForm3GradientBottom = 0xF7DFD2;

void decorateForm3(QWidget &window, const QList<QWidget *> &flatButtons, const QWidget &panel);
