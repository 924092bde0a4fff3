#include "draw/source_box.h"
#include "platform/file_names.h"
#include "platform/picture_loader.h"
#include "platform/surface.h"

bool loadSourceBox(Surface &box, quint32 backColour, const QString &path)
{
    // Read by the file's bytes, so that a name in an older code page loads too.
    const std::optional<QByteArray> bytes = readListedFile(path, kMaxCollectionFileBytes);
    const QImage picture = bytes ? decodePicture(*bytes) : QImage();
    box.setBackColor(backColour);
    box.resize(picture.width(), picture.height());
    box.setPicture(picture);
    return !picture.isNull();
}
