/*
 * Holds the chooser's sixteen named colours in one list, built on first use, and finds a colour's
 * place in it by value.
 */
#include "settings/basic_colours.h"

const QList<NamedColour> &basicColours()
{
    // Values are 0x00BBGGRR, so 0x0000FF is Rosso and 0xFF0000 is Blu.
    static const QList<NamedColour> colours = {
        {0x000000, QStringLiteral("Nero")},
        {0x000080, QStringLiteral("Bordeaux")},
        {0x008000, QStringLiteral("Verde")},
        {0x008080, QStringLiteral("Verde oliva")},
        {0x800000, QStringLiteral("Blu marino")},
        {0x800080, QStringLiteral("Viola")},
        {0x808000, QStringLiteral("Verde acqua")},
        {0x808080, QStringLiteral("Grigio")},
        {0xC0C0C0, QStringLiteral("Argento")},
        {0x0000FF, QStringLiteral("Rosso")},
        {0x00FF00, QStringLiteral("Verde chiaro")},
        {0x00FFFF, QStringLiteral("Giallo")},
        {0xFF0000, QStringLiteral("Blu")},
        {0xFF00FF, QStringLiteral("Fucsia")},
        {0xFFFF00, QStringLiteral("Azzurro")},
        {0xFFFFFF, QStringLiteral("Bianco")},
    };
    return colours;
}

int basicColourIndex(quint32 bgr)
{
    const auto &colours = basicColours();
    // Compares all 32 bits and returns the first hit, so a value with its top byte set finds
    // nothing unless the caller masks it.
    for (int i = 0; i < colours.size(); ++i)
        if (colours.at(i).bgr == bgr)
            return i;
    return -1;
}
