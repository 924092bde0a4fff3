#pragma once
#include <QFontDatabase>
#include <QList>
#include <QStringList>

// Whether a font with these writing systems can write the captions: it has
// the Latin letters and is not a symbol font, whose letters draw pictures.
bool writesCaptions(const QList<QFontDatabase::WritingSystem> &systems);

// The installed families that can write the captions, in the database's order.
QStringList captionFamilies();
