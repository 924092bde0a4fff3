#pragma once
#include <QStringList>
#include <QTemporaryDir>

// A program folder in a temporary directory, with a Parole folder holding the
// named files (GIFs are tiny, BMPs a blue disc on paper, other files a few bytes).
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
    // A 100 x 100 BMP: a blue disc on the card's paper colour.
    static QByteArray discPicture();

private:
    QTemporaryDir m_dir;
};
