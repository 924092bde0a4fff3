/*
 * Opens a chooser for picture files that starts in the user's pictures folder, or in the home
 * folder when there is none.
 */
#include "teacher/picture_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Each extension is listed in both cases, so the filter matches whether or not the dialog tells
// case apart; "Tutti i file" shows everything else.
const QString PictureFilter =
    QStringLiteral("Immagini (*.png *.jpg *.jpeg *.gif *.bmp *.svg *.webp *.wmf *.emf *.tif *.tiff "
                   "*.PNG *.JPG *.JPEG *.GIF *.BMP *.SVG *.WEBP *.WMF *.EMF *.TIF *.TIFF);;Tutti i file (*)");
}

QString askPictureFile(QWidget *parent, const QString &title)
{
    // The pictures folder when the user has one, else the home.
    QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The pictures location may be empty or not exist; either way the home folder is used.
    if (!QFileInfo(start).isDir())
        start = QDir::homePath();
    return QFileDialog::getOpenFileName(parent, title, start, PictureFilter);
}
