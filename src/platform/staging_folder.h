#pragma once
#include <QByteArray>
#include <QString>
#include <sys/types.h>

// A folder made whole or not at all: it is filled in a hidden sibling,
// ".<name>-XXXXXX", and renamed into place in one step. A copy killed part-way
// leaves that sibling behind, which the next start removes. Names are bytes
// throughout, so that names in any encoding are copied and removed as they are.

// Whether an entry beside a folder is one of that folder's staging folders.
bool isStagingName(const QByteArray &entry, const QByteArray &folderName);

// Removes the staging folders a killed copy left beside a folder: only this
// user's folders of the staging pattern that no running copy holds.
void removeStaleStaging(const QString &folder);

class StagingFolder
{
public:
    // Makes the hidden sibling of target (an absolute path), held for this copy.
    explicit StagingFolder(const QString &target);
    // Makes a hidden ".<stagingName>-XXXXXX" beside target instead, so that
    // folders of one kind are staged under one name whatever their targets.
    StagingFolder(const QString &target, const QByteArray &stagingName);
    // Makes a hidden ".<stagingName>-XXXXXX" in the open folder parent for its
    // entry targetName, with mode as mkdir(2) takes it (the umask applying), so
    // that the folder put in place has the mode of a folder made there; every
    // step is taken through parent, wherever its name now leads.
    StagingFolder(int parent, const QByteArray &targetName, const QByteArray &stagingName, mode_t mode);
    // Removes the sibling unless it was put in place.
    ~StagingFolder();
    StagingFolder(const StagingFolder &) = delete;
    StagingFolder &operator=(const StagingFolder &) = delete;

    bool isValid() const { return m_descriptor >= 0; }
    // The open folder, for creating files in it.
    int descriptor() const { return m_descriptor; }

    // Renames the staging folder onto the target in one step: a missing or
    // empty target is replaced, one holding only what a copy of words takes
    // (ordinary files, lessons of ordinary files) is exchanged and its old copy
    // removed. False leaves the target as it was.
    bool putInPlace();
    // Renames the staging folder onto a target that must not exist; errno
    // tells why it failed, and then nothing was renamed.
    bool putInPlaceAsNew();

private:
    void make(const QByteArray &stagingName, mode_t mode);

    // The folder that holds both the staging folder and its target, and their names in it.
    int m_parent = -1;
    QByteArray m_targetName;
    QByteArray m_name;
    int m_descriptor = -1;
    bool m_placed = false;
};
