#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>

// The sixteen basic colours the font chooser offers, in the order of the
// Windows font dialog, as 0x00BBGGRR values with their Italian names.
struct NamedColour
{
    quint32 bgr;
    QString name;
};

const QList<NamedColour> &basicColours();

// The index of a colour in basicColours(), or -1 when it is not one of them.
int basicColourIndex(quint32 bgr);
