#include "draw/source_box.h"
#include "platform/picture_loader.h"
#include "platform/surface.h"

bool loadSourceBox(Surface &box, quint32 backColour, const QString &path)
{
    const QImage picture = loadPicture(path);
    box.setBackColor(backColour);
    box.resize(picture.width(), picture.height());
    box.setPicture(picture);
    return !picture.isNull();
}
