/*
 * Works out, apart from any window, what importing a lesson file would do. collectionWords walks
 * the words folder and then each lesson folder, pairing every picture with the recording the game
 * would speak for it. planImport matches the file's pictures against that list by wordKey, so a
 * picture replaces every collection word with the same whole word, whatever its split, extension
 * or case. freeLessonName and wordPlace supply the dialog's offered name and its wording.
 */
#include "teacher/lesson_import_plan.h"
#include "game/words.h"
#include "platform/file_list.h"
#include "platform/lesson_folders.h"
#include "platform/picture_loader.h"
#include "platform/recording_lookup.h"

#include <QDir>

// For "GAT-TO.gif" with separator "-", the stem "GAT-TO" splits into "GAT" and "TO", which are
// joined and put in display case. A stem that does not split is used whole.
QString wordKey(const QString &pictureName, const QString &separator)
{
    const QString stem = pictureStem(pictureName);
    const std::optional<Syllables> parts = splitWord(stem, separator);
    return toDisplayCase(parts ? parts->left + parts->right : stem);
}

QList<CollectionWord> collectionWords(const QString &wordsFolder, const QString &separator)
{
    QList<CollectionWord> words;
    FileList pictures{QString::fromLatin1(PicturePattern)};
    FileList recordings{QString::fromLatin1(RecordingPattern)};
    recordings.setPath(wordsFolder);
    // The words folder's recordings are listed once, before the loop moves recordings to each
    // lesson folder, so they stay the fallback for every lesson.
    const QStringList shared = recordings.names();
    // The empty name comes first and stands for the words folder itself.
    QStringList lessons{QString()};
    lessons << lessonFolders(wordsFolder, pictures);
    for (const QString &lesson : lessons) {
        const QString folder = lesson.isEmpty() ? wordsFolder : QDir(wordsFolder).filePath(lesson);
        pictures.setPath(folder);
        recordings.setPath(folder);
        for (const QString &name : pictures.names()) {
            // As the game looks: the lesson's own recording, then the words folder's.
            const QString word = wordKey(name, separator);
            QString recording;
            // Paths are relative to the words folder: a lesson's own recording gets a "lesson/"
            // prefix, while the words folder's stays bare. For the words folder itself, both lists
            // are the same.
            if (const int own = findRecording(recordings.names(), word); own >= 0)
                recording = lesson.isEmpty() ? recordings.item(own) : lesson + u'/' + recordings.item(own);
            else if (const int found = findRecording(shared, word); found >= 0)
                recording = shared.at(found);
            words.append({lesson, name, recording});
        }
    }
    return words;
}

QList<ImportedWord> planImport(const LessonFileContents &contents, const QList<CollectionWord> &existing,
                               const QString &separator)
{
    const QStringList patterns = QString::fromLatin1(PicturePattern).split(u';');
    const QStringList recordingPatterns = QString::fromLatin1(RecordingPattern).split(u';');
    QStringList recordings;
    // A first pass gathers the file's recordings, so each picture can then check whether the file
    // brings its voice.
    for (const LessonFileEntry &entry : contents.files)
        if (QDir::match(recordingPatterns, entry.name))
            recordings << entry.name;
    QList<ImportedWord> plan;
    for (const LessonFileEntry &entry : contents.files) {
        if (!QDir::match(patterns, entry.name))
            continue;
        ImportedWord word{entry, pictureStem(entry.name), wordKey(entry.name, separator), {}};
        word.bringsVoice = findRecording(recordings, word.key) >= 0;
        // One picture can replace several collection words, one for each picture with its key.
        // keptVoice comes from the first of them, in existing's order, that has a recording, and
        // only when the file brings none.
        for (const CollectionWord &old : existing) {
            if (wordKey(old.pictureName, separator) != word.key)
                continue;
            word.replaces.append(old);
            if (!word.bringsVoice && word.keptVoice.isEmpty())
                word.keptVoice = old.recording;
        }
        plan.append(word);
    }
    return plan;
}

// With "Animali" and "Animali (2)" taken, ignoring case, this returns "Animali (3)".
QString freeLessonName(const QString &wanted, const QStringList &lessons)
{
    const auto taken = [&lessons](const QString &name) { return lessons.contains(name, Qt::CaseInsensitive); };
    if (!taken(wanted))
        return wanted;
    for (int number = 2;; ++number)
        if (const QString name = QStringLiteral("%1 (%2)").arg(wanted).arg(number); !taken(name))
            return name;
}

// The extension is always ".wav", whatever the replaced recording's own name was.
QString keptVoiceName(const ImportedWord &word)
{
    return word.key + QStringLiteral(".wav");
}

QString wordPlace(const CollectionWord &word)
{
    return word.lesson.isEmpty() ? QStringLiteral("tra le parole senza lezione")
                                 : QStringLiteral("nella lezione %1").arg(word.lesson);
}
