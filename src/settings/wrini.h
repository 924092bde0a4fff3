#pragma once
#include <QList>
#include <QString>
#include <utility>

// One INI file and one section, read and written a key at a time as text.
class WRini
{
public:
    // The default Path is the INI file named after the program beside it.
    explicit WRini(const QString &programFolder);

    QString Path() const { return m_path; }
    // "win" in any case selects WinPath; any other text is stored unchanged.
    void setPath(const QString &vData);
    QString WinPath() const { return m_winPath; }

    // INI files that give the value of a key the file at Path lacks, the
    // first one winning; they are only read.
    void setDefaultFiles(const QList<QString> &files) { m_defaultFiles = files; }

    QString Sezione() const { return m_sezione; }
    void setSezione(const QString &vData) { m_sezione = vData; }

    // The key's value in the section, or DefaultValue; cut to 254 characters.
    QString Leggi(const QString &Chiave, const QString &DefaultValue);
    // Sets the key, creating file, section and key as needed; false on failure.
    bool Scrivi(const QString &Chiave, const QString &Valore);
    // Sets every key, in order, with one replacement of the file: a write cut
    // short anywhere leaves the file wholly as it was or wholly written.
    using Entries = QList<std::pair<QString, QString>>;
    bool Scrivi(const Entries &entries);

    static QString iniFileIn(const QString &folder);

private:
    void defaultSection();

    QString m_path;
    QString m_winPath;
    QString m_sezione;
    QList<QString> m_defaultFiles;
};
