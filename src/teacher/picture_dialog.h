#pragma once
#include <QString>

class QWidget;

// Asks the teacher for a picture file; empty when they cancel.
QString askPictureFile(QWidget *parent, const QString &title);
