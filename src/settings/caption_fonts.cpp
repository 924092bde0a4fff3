/*
 * Filters the font database down to families that have Latin letters and are neither symbol fonts
 * nor private system families.
 */
#include "settings/caption_fonts.h"

bool writesCaptions(const QList<QFontDatabase::WritingSystem> &systems)
{
    return systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Symbol);
}

QStringList captionFamilies()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families(QFontDatabase::Latin))
        if (!QFontDatabase::isPrivateFamily(family) && writesCaptions(QFontDatabase::writingSystems(family)))
            families << family;
    return families;
}
