#pragma once
#include "platform/file_list.h"

#include <QString>
#include <QStringList>
#include <vector>

// The pictures a deal draws from and the recordings that speak them: the words
// folder and its lessons, listed afresh for each deal.
class WordSource
{
public:
    // Lists the words folder's lessons, then the pictures and recordings of the
    // lesson chosen ("" for every word). A lesson gone or left without a
    // picture gives every word, as a lesson no longer offered.
    void list(const QString &wordsFolder, const QString &lesson);

    // The lessons found by the last listing, in lesson order.
    const QStringList &lessons() const { return m_lessons; }
    // The lesson the pictures were listed for; "" when every word.
    const QString &listedLesson() const { return m_listedLesson; }

    int count() const { return int(m_entries.size()); }
    // A picture's file name and its full path.
    QString name(int index) const;
    QString fullPath(int index) const;

    // The full path of the word's recording in the folder the picture was
    // dealt from, when that folder was listed and holds one; else empty.
    QString recordingIn(const QString &pictureFolder, const QString &word) const;

private:
    struct Folder
    {
        FileList pictures;
        FileList recordings;
    };
    struct Entry
    {
        int folder;
        int picture;
    };

    QStringList m_lessons;
    QString m_listedLesson;
    std::vector<Folder> m_folders;
    std::vector<Entry> m_entries;
};
