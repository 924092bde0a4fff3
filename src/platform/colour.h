/*
 * Converts between the stored 0x00BBGGRR colour form and Qt's colours. Red sits in the low byte,
 * so 0x0000FF00 gives green and 0x00FF0000 gives blue.
 */
#pragma once
#include <QColor>
#include <QtGlobal>

// Colours are kept as 0x00BBGGRR values, the program's stored form.
inline QColor colourFromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline QRgb rgbFromBgr(quint32 bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline quint32 bgrFromRgb(QRgb rgb)
{
    return quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16);
}

inline quint32 bgrFromColour(const QColor &colour)
{
    return bgrFromRgb(colour.rgb());
}
