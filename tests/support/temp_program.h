#pragma once
#include <QStringList>
#include <QTemporaryDir>

// A program folder in a temporary directory, with a Parole folder holding the
// named files (pictures are tiny valid GIFs, other files a few bytes).
class TempProgram
{
public:
    explicit TempProgram(const QStringList &wordFiles = {}, bool withParole = true);

    QString folder() const { return m_dir.path(); }
    QString parole() const { return m_dir.path() + QStringLiteral("/Parole"); }
    QString ini() const { return m_dir.path() + QStringLiteral("/Bolmarindo.ini"); }

    void addWordFile(const QString &name) const;
    void writeIni(const QByteArray &content) const;
    QByteArray readIni() const;

    // A 2 x 2 GIF of one colour, for pictures in fixtures.
    static QByteArray tinyGif();

private:
    QTemporaryDir m_dir;
};
