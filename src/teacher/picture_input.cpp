/*
 * Turns dropped or pasted data into a PictureChoice, taking a local file before image data and
 * nothing when neither is there.
 */
#include "teacher/picture_input.h"

#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace {
QString firstLocalFile(const QMimeData &data)
{
    // Remote links are passed over; the first local one wins.
    for (const QUrl &url : data.urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return QString();
}
}

PictureChoice pictureFromMime(const QMimeData &data)
{
    if (const QString path = firstLocalFile(data); !path.isEmpty())
        return pictureFromFile(path);
    if (data.hasImage())
        return pictureFromImage(qvariant_cast<QImage>(data.imageData()));
    // An empty choice with no failure, which takePicture ignores.
    return {};
}

bool mimeHoldsPicture(const QMimeData &data)
{
    return !firstLocalFile(data).isEmpty() || data.hasImage();
}
