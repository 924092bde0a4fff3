#pragma once
#include <QString>
#include <sys/types.h>

// A folder held open from the moment the teacher is shown it to the last change
// made in it. What is done through the descriptor lands in that folder even if
// its name is meanwhile moved or replaced by a link; stillAtItsPath tells
// whether the name still leads there, so that a change can be refused rather
// than written where the teacher never looked.
class HeldFolder
{
public:
    // Opened as the path leads now (a collection reached through a link stays usable).
    explicit HeldFolder(const QString &path);
    ~HeldFolder();
    HeldFolder(const HeldFolder &) = delete;
    HeldFolder &operator=(const HeldFolder &) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    int descriptor() const { return m_descriptor; }
    const QString &path() const { return m_path; }

    // Whether the path still leads to the folder held: not moved away, not
    // replaced by another folder or by a link to one.
    bool stillAtItsPath() const;
    // A path to an entry of the folder held that leads there whatever its name now leads to.
    QString entryPath(const QString &relative) const;

private:
    QString m_path;
    int m_descriptor = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
