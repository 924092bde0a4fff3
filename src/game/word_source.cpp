/*
 * Lists the pictures and recordings of a deal's folders and numbers the pictures as one flat
 * range. list rebuilds everything each time. name and fullPath map an index through m_entries to a
 * folder and a position in it. recordingIn finds a word's recording in the folder a picture came
 * from.
 */
#include "game/word_source.h"
#include "platform/lesson_folders.h"
#include "platform/picture_loader.h"
#include "round/lessons.h"
#include "platform/recording_lookup.h"

#include <QDir>

void WordSource::list(const QString &wordsFolder, const QString &lesson)
{
    const FileList pattern(QString::fromLatin1(PicturePattern));
    m_lessons = lessonFolders(wordsFolder, pattern);
    m_listedLesson = Lessons::chosen(lesson, m_lessons);
    m_folders.clear();
    m_entries.clear();
    for (const QString &name : Lessons::dealFolders(m_lessons, m_listedLesson)) {
        // An empty name stands for the words folder itself.
        const QString folder = name.isEmpty() ? wordsFolder : wordsFolder + QDir::separator() + name;
        Folder listed{pattern, FileList(QString::fromLatin1(RecordingPattern))};
        // One listing of the folder serves both lists.
        const QStringList listing = FileList::listing(folder);
        listed.pictures.setPath(folder, listing);
        listed.recordings.setPath(folder, listing);
        // Entries number the pictures across folders: 3 pictures in the first folder and 2 in the
        // second give indices 0-2 for folder 0 and 3-4 for folder 1, pictures 0-1.
        for (int i = 0; i < listed.pictures.count(); ++i)
            m_entries.push_back(Entry{int(m_folders.size()), i});
        m_folders.push_back(std::move(listed));
    }
}

QString WordSource::name(int index) const
{
    // An index out of range gives an empty string.
    if (index < 0 || index >= count())
        return {};
    const Entry &entry = m_entries[size_t(index)];
    return m_folders[size_t(entry.folder)].pictures.item(entry.picture);
}

QString WordSource::fullPath(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const Entry &entry = m_entries[size_t(index)];
    return m_folders[size_t(entry.folder)].pictures.fullPath(entry.picture);
}

QString WordSource::recordingIn(const QString &pictureFolder, const QString &word) const
{
    const QString wanted = QDir::toNativeSeparators(QDir::cleanPath(pictureFolder));
    for (const Folder &folder : m_folders) {
        if (folder.recordings.path() != wanted)
            continue;
        const int index = findRecording(folder.recordings.names(), word);
        // The first folder whose path matches decides; if it has no recording, the result is empty
        // and no further folder is searched.
        return index >= 0 ? folder.recordings.fullPath(index) : QString();
    }
    return {};
}
