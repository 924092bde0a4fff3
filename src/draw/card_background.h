#pragma once
#include <QImage>

// The card background from the resources: light grey paper in a blue bevelled
// frame, 130 x 150 pixels, opaque.
QImage cardBackground();
