#include "teacher/lesson_import_plan.h"
#include "game/words.h"
#include "platform/file_list.h"
#include "platform/lesson_folders.h"
#include "platform/picture_loader.h"

#include <QDir>

QString wordKey(const QString &pictureName, const QString &separator)
{
    const QString stem = pictureStem(pictureName);
    const std::optional<Syllables> parts = splitWord(stem, separator);
    return toDisplayCase(parts ? parts->left + parts->right : stem);
}

QList<CollectionWord> collectionWords(const QString &wordsFolder)
{
    QList<CollectionWord> words;
    FileList pictures{QString::fromLatin1(PicturePattern)};
    QStringList lessons{QString()};
    lessons << lessonFolders(wordsFolder, pictures);
    for (const QString &lesson : lessons) {
        pictures.setPath(lesson.isEmpty() ? wordsFolder : QDir(wordsFolder).filePath(lesson));
        for (const QString &name : pictures.names())
            words.append({lesson, name});
    }
    return words;
}

QList<ImportedWord> planImport(const LessonFileContents &contents, const QList<CollectionWord> &existing,
                               const QString &separator)
{
    const QStringList patterns = QString::fromLatin1(PicturePattern).split(u';');
    QList<ImportedWord> plan;
    for (const LessonFileEntry &entry : contents.files) {
        if (!QDir::match(patterns, entry.name))
            continue;
        ImportedWord word{entry, pictureStem(entry.name), wordKey(entry.name, separator), {}};
        for (const CollectionWord &old : existing)
            if (wordKey(old.pictureName, separator) == word.key)
                word.replaces.append(old);
        plan.append(word);
    }
    return plan;
}

QString freeLessonName(const QString &wanted, const QStringList &lessons)
{
    const auto taken = [&lessons](const QString &name) { return lessons.contains(name, Qt::CaseInsensitive); };
    if (!taken(wanted))
        return wanted;
    for (int number = 2;; ++number)
        if (const QString name = QStringLiteral("%1 (%2)").arg(wanted).arg(number); !taken(name))
            return name;
}

QString wordPlace(const CollectionWord &word)
{
    return word.lesson.isEmpty() ? QStringLiteral("tra le parole senza lezione")
                                 : QStringLiteral("nella lezione %1").arg(word.lesson);
}
