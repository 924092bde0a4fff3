#pragma once
#include <QString>
#include <QtGlobal>

// The program-wide option values, one field per INI key. Filled at start-up,
// changed by the options dialog, read afresh at every deal and join.
struct OptionValues
{
    qint32 fColor = 0;
    QString fName;
    float fSize = 0;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    qint16 tYpos = 0;
    QString tSep;
    bool ImageTop = false;
    qint16 Snap = 0;
};

extern OptionValues Settings;
