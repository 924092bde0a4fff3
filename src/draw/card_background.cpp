/*
 * Loads the resource card picture on the first call and returns that image to every call.
 */
#include "draw/card_background.h"
#include "platform/picture_loader.h"

QImage cardBackground()
{
    static const QImage card = loadPicture(QStringLiteral(":/resources/card.gif"));
    return card;
}
