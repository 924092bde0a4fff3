#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

// Where the game finds its words, its balloons and its settings.
//
// Run from a program folder (the build tree, an unpacked archive: Parole/
// beside the program) everything lives beside the program. Otherwise the
// program is installed read-only under a prefix, and the folders follow the
// XDG base directories: the user's own collection, then the system's data
// folders, then the collection bundled in the prefix; the user's INI with the
// system's INIs as defaults of the keys it lacks.

// The XDG base directories, every entry an absolute path.
struct XdgFolders
{
    QString dataHome;
    QStringList dataDirs;
    QString configHome;
    QStringList configDirs;
};

// The folders as the XDG base directory rules give them: a variable that is
// unset, empty or relative takes its default; relative entries of a list are
// dropped.
XdgFolders xdgFolders(const QProcessEnvironment &environment, const QString &home);

struct DataLocations
{
    bool installed = false;
    // The folders the game reads, with a closing separator, as messages show them.
    QString pictureFolder;
    QString prizeFolder;
    // The folder of Bolmarindo.ini, which the game reads and writes.
    QString iniFolder;
    // INI files giving the defaults of keys the user's INI lacks, the first
    // one winning; the game never writes them.
    QStringList defaultIniFiles;
    // Where a teacher's new words go; a new user collection starts as a copy
    // of the one in use.
    QString userPictureFolder;
    QString userPrizeFolder;
};

// What the decision asks of the file system.
struct FolderProbe
{
    std::function<bool(const QString &path)> isFolder;
    // The folder exists, can be listed and holds at least one picture file.
    std::function<bool(const QString &folder)> holdsPicture;
    // A words folder that holds a picture, in itself or in one of its lessons.
    std::function<bool(const QString &folder)> holdsWords;
};

// The probe over the real file system.
FolderProbe fileSystemProbe();

// The program's data folder inside an installation prefix, found from the
// program's own folder (<prefix>/bin → <prefix>/share/bolmarindo).
QString bundledDataFolder(const QString &programFolder);

// The folders searched in order for a collection sub-folder ("Parole" or
// "premi") of an installed program.
QStringList installedCandidates(const QString &subFolder, const QString &bundledFolder, const XdgFolders &xdg);

// Everything beside the program, as in a program folder.
DataLocations dataBesideProgram(const QString &programFolder);

DataLocations locateData(const QString &programFolder, const QString &bundledFolder, const XdgFolders &xdg,
                         const FolderProbe &probe);

// The decision over this process's environment and the real file system.
DataLocations locateData(const QString &programFolder);
