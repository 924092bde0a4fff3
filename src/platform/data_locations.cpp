/*
 * Decides where the game's words, balloons and settings live. xdgFolders turns the XDG variables
 * into absolute folders. locateData first looks for a Parole folder beside the program, which puts
 * everything there. Otherwise it searches the user's data folder, then the system data folders,
 * then the bundled folder, taking the first folder whose probe finds pictures. Every file system
 * question goes through the FolderProbe passed in. The one-argument locateData passes in the real
 * environment, home folder and file system.
 */
#include "platform/data_locations.h"
#include "platform/app_info.h"
#include "platform/file_list.h"
#include "platform/lesson_folders.h"
#include "platform/picture_loader.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString AppFolder = QStringLiteral("bolmarindo");
const QString WordsFolder = QStringLiteral("Parole");
const QString PrizesFolder = QStringLiteral("premi");

QString absoluteOrEmpty(const QString &path)
{
    // A relative or empty value gives an empty string, which callers read as unset; "data" gives
    // "" while "/srv//x/" gives "/srv/x".
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

QString folderOr(const QProcessEnvironment &environment, const char *name, const QString &fallback)
{
    const QString value = absoluteOrEmpty(environment.value(QLatin1String(name)));
    return value.isEmpty() ? fallback : value;
}

QStringList listOr(const QProcessEnvironment &environment, const char *name, const QStringList &fallback)
{
    QStringList folders;
    // Entries are colon-separated, and empty or relative ones are dropped. The default stands only
    // when none survives, so "rel:/opt/share" gives just "/opt/share".
    for (const QString &entry : environment.value(QLatin1String(name)).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString folder = absoluteOrEmpty(entry);
        if (!folder.isEmpty())
            folders << folder;
    }
    return folders.isEmpty() ? fallback : folders;
}

QString under(const QString &folder, const QString &name)
{
    return QDir::cleanPath(folder + QLatin1Char('/') + name);
}

QString shown(const QString &folder)
{
    // The folder in native form with the system separator appended, as messages show it.
    return QDir::toNativeSeparators(folder) + QDir::separator();
}

QString firstWithPicture(const QStringList &candidates, const std::function<bool(const QString &)> &holdsPicture)
{
    for (const QString &folder : candidates)
        if (holdsPicture(folder))
            return folder;
    // Nothing to play with: the bundled folder, the last looked for, is the one to name.
    return candidates.last();
}
}

XdgFolders xdgFolders(const QProcessEnvironment &environment, const QString &home)
{
    XdgFolders xdg;
    xdg.dataHome = folderOr(environment, "XDG_DATA_HOME", under(home, QStringLiteral(".local/share")));
    xdg.dataDirs = listOr(environment, "XDG_DATA_DIRS",
                          {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    xdg.configHome = folderOr(environment, "XDG_CONFIG_HOME", under(home, QStringLiteral(".config")));
    xdg.configDirs = listOr(environment, "XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    return xdg;
}

QString bundledDataFolder(const QString &programFolder)
{
    return under(programFolder, QStringLiteral(BOLMARINDO_DATA_FROM_PROGRAM));
}

QStringList installedCandidates(const QString &subFolder, const QString &bundledFolder, const XdgFolders &xdg)
{
    // The order searched is the data home, then each system data folder, then the bundled folder.
    // removeDuplicates keeps the first occurrence, so a bundled folder equal to a system one is
    // looked at only at its earlier place.
    QStringList candidates{under(xdg.dataHome, AppFolder + QLatin1Char('/') + subFolder)};
    for (const QString &dir : xdg.dataDirs)
        candidates << under(dir, AppFolder + QLatin1Char('/') + subFolder);
    candidates << under(bundledFolder, subFolder);
    candidates.removeDuplicates();
    return candidates;
}

DataLocations dataBesideProgram(const QString &programFolder)
{
    DataLocations found;
    found.pictureFolder = shown(under(programFolder, WordsFolder));
    found.prizeFolder = shown(under(programFolder, PrizesFolder));
    found.iniFolder = QDir::toNativeSeparators(QDir::cleanPath(programFolder));
    // Beside the program, the user's folders are the ones in use, so new words go into the
    // collection being read.
    found.userPictureFolder = found.pictureFolder;
    found.userPrizeFolder = found.prizeFolder;
    return found;
}

DataLocations locateData(const QString &programFolder, const QString &bundledFolder, const XdgFolders &xdg,
                         const FolderProbe &probe)
{
    // A words folder beside the program decides everything, even when it holds no picture, and the
    // balloons and INI are then taken from beside it too.
    if (probe.isFolder(under(programFolder, WordsFolder)))
        return dataBesideProgram(programFolder);
    DataLocations found;
    found.installed = true;
    found.pictureFolder =
        shown(firstWithPicture(installedCandidates(WordsFolder, bundledFolder, xdg), probe.holdsWords));
    // The balloons have no lessons: a folder within premi is not looked at.
    found.prizeFolder =
        shown(firstWithPicture(installedCandidates(PrizesFolder, bundledFolder, xdg), probe.holdsPicture));
    found.iniFolder = QDir::toNativeSeparators(under(xdg.configHome, AppFolder));
    const QString iniName = AppFolder + QLatin1Char('/') + appTitle() + QStringLiteral(".ini");
    // Each system config folder adds one default INI, in the order XDG lists them.
    for (const QString &dir : xdg.configDirs)
        found.defaultIniFiles << QDir::toNativeSeparators(under(dir, iniName));
    // The user's folders are always under the data home, whichever candidate is in use, so they
    // may differ from pictureFolder and prizeFolder.
    found.userPictureFolder = shown(under(xdg.dataHome, AppFolder + QLatin1Char('/') + WordsFolder));
    found.userPrizeFolder = shown(under(xdg.dataHome, AppFolder + QLatin1Char('/') + PrizesFolder));
    return found;
}

FolderProbe fileSystemProbe()
{
    return FolderProbe{
        [](const QString &path) { return QFileInfo(path).isDir(); },
        [](const QString &folder) { return FileList(QString::fromLatin1(PicturePattern)).hasMatchIn(folder); },
        // A folder whose pictures are all in lessons holds words too.
        [](const QString &folder) {
            // Pictures directly in the folder are checked first; only when there are none does
            // lessonFolders look into lessons with the same pattern.
            const FileList pictures(QString::fromLatin1(PicturePattern));
            return pictures.hasMatchIn(folder) || !lessonFolders(folder, pictures).isEmpty();
        },
    };
}

DataLocations locateData(const QString &programFolder)
{
    // Reads the live environment and home folder anew on each call.
    return locateData(programFolder, bundledDataFolder(programFolder),
                      xdgFolders(QProcessEnvironment::systemEnvironment(), QDir::homePath()), fileSystemProbe());
}
