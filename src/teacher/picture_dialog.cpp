#include "teacher/picture_dialog.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace {
const QString PictureFilter =
    QStringLiteral("Immagini (*.png *.jpg *.jpeg *.gif *.bmp *.svg *.webp *.wmf *.emf *.tif *.tiff "
                   "*.PNG *.JPG *.JPEG *.GIF *.BMP *.SVG *.WEBP *.WMF *.EMF *.TIF *.TIFF);;Tutti i file (*)");
}

QString askPictureFile(QWidget *parent, const QString &title)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileDialog::getOpenFileName(parent, title, pictures, PictureFilter);
}
