#include "temp_program.h"

#include <QDir>
#include <QFile>

TempProgram::TempProgram(const QStringList &wordFiles, bool withParole)
{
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

void TempProgram::addWordFile(const QString &name) const
{
    QFile file(parole() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QString lower = name.toLower();
    file.write(lower.endsWith(QLatin1String(".gif")) ? tinyGif() : QByteArray("RIFF"));
}

void TempProgram::writeIni(const QByteArray &content) const
{
    QFile file(ini());
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

QByteArray TempProgram::readIni() const
{
    QFile file(ini());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
