/*
 * Fills a test program folder with word files under Parole, picking each file's bytes by its
 * extension, and writes or reads the file ini() names.
 */
#include "temp_program.h"

#include <QDir>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>

TempProgram::TempProgram(const QStringList &wordFiles, bool withParole)
{
    // Without Parole, addWordFile cannot open its files and writes nothing.
    if (withParole)
        QDir(m_dir.path()).mkdir(QStringLiteral("Parole"));
    for (const QString &name : wordFiles)
        addWordFile(name);
}

QByteArray TempProgram::tinyGif()
{
    // GIF89a, 2 x 2, a two-colour global table, all pixels colour 0 (red).
    static const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0,
        0xFF, 0, 0, 0, 0, 0xFF,
        0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0,
        2, 2, 0x84, 0x51, 0,
        0x3B};
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof(bytes));
}

QByteArray TempProgram::discPicture()
{
    QImage image(100, 100, QImage::Format_RGB32);
    // A grey background with a blue disc inset 10 pixels on each side, saved as BMP.
    image.fill(qRgb(236, 237, 237));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 200));
    p.drawEllipse(QRect(10, 10, 80, 80));
    // Painting is ended before saving so the disc is in the image.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

void TempProgram::addWordFile(const QString &name) const
{
    QFile file(parole() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Extensions match in any case, so .GIF gets the GIF; anything but gif or bmp gets the four
    // bytes RIFF.
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".gif")))
        file.write(tinyGif());
    else if (lower.endsWith(QLatin1String(".bmp")))
        file.write(discPicture());
    else
        file.write("RIFF");
}

void TempProgram::writeIni(const QByteArray &content) const
{
    QFile file(ini());
    // A failed open writes nothing and reports nothing.
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

QByteArray TempProgram::readIni() const
{
    QFile file(ini());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
