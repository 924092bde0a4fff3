/*
 * Shows a picture in a hidden surface that serves as a drawing source, and draws from that
 * surface. Loading goes through showInSourceBox, which sizes the box to the picture and returns an
 * empty result for a null picture. drawSourcePicture then chooses alpha or keyed drawing from that
 * result.
 */
#include "draw/source_box.h"
#include "draw/keyed.h"
#include "platform/picture_loader.h"
#include "platform/surface.h"

SourcePicture loadSourceBox(Surface &box, quint32 backColour, const QString &path, const QSize &drawnSize)
{
    return showInSourceBox(box, backColour, loadPicture(path, drawnSize));
}

SourcePicture showInSourceBox(Surface &box, quint32 backColour, const Picture &picture)
{
    box.setBackColor(backColour);
    box.resize(picture.width(), picture.height());
    box.setPicture(picture);
    // The box has already been resized to the null picture and given it, so nothing older stays in
    // it.
    if (picture.isNull())
        return {};
    return SourcePicture{&box, picture.ownAlpha()};
}

void drawSourcePicture(Surface &target, const QRect &targetRect, const SourcePicture &picture,
                       const QRect &sourceRect)
{
    if (!picture)
        return;
    if (picture.ownAlpha)
        DrawWithOwnAlpha(target, targetRect, *picture.box, sourceRect);
    else
        DrawKeyed(target, targetRect, *picture.box, sourceRect);
}
