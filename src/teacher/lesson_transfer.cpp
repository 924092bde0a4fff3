/*
 * Links the teacher's window to lesson files. It offers file names in dialogs, picks a lesson file
 * out of a drag or the program's arguments, and exports through LessonFileOps::write. An import
 * reads the file once and plans it against the words already in the collection. A dialog then
 * shows the plan, and on confirmation it calls an importer. The importer writes into the folder
 * writableFolder gives, carries over kept voices, and then deletes the replaced words from their
 * other places. Reading, writing and the file choice all go through LessonFileOps.
 */
#include "teacher/lesson_transfer.h"
#include "platform/plain_text.h"
#include "platform/file_list.h"
#include "platform/file_names.h"
#include "platform/held_folder.h"
#include "platform/lesson_folders.h"
#include "platform/picture_loader.h"
#include "teacher/lesson_import_dialog.h"
#include "teacher/lesson_import_plan.h"
#include "teacher/word_files.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QSet>
#include <QUrl>
#include <optional>

namespace {
const QString Suffix = QString::fromLatin1(LessonFileSuffix);
const QString FileFilter = QStringLiteral("Lezioni di Bolmarindo (*.%1)").arg(Suffix);

// The suffix is compared without case, so an upper-case extension still counts.
bool isLessonFile(const QString &path)
{
    return QFileInfo(path).suffix().compare(Suffix, Qt::CaseInsensitive) == 0;
}

// Opens in the home folder, with the proposed name already filled in.
QString askExportTargetFile(QWidget *parent, const QString &proposedName)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Esporta lezione"), QDir::home().filePath(proposedName),
                                        FileFilter);
}

QString askImportFileName(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Importa lezione"), QDir::homePath(), FileFilter);
}

// Removes the words the imported lesson replaces, wherever else in the collection they are.
QStringList removeReplaced(const QString &folder, const QString &lessonName, const QStringList &replaceKeys,
                           const QString &separator)
{
    const QSet<QString> keys(replaceKeys.cbegin(), replaceKeys.cend());
    QStringList failures;
    // Skips the words of the imported lesson itself and every word whose key is not replaced. A
    // word with no lesson is deleted from the words folder itself. One failure does not stop the
    // others; each is collected.
    for (const CollectionWord &word : collectionWords(folder, separator)) {
        if (word.lesson == lessonName || !keys.contains(wordKey(word.pictureName, separator)))
            continue;
        const QString place = word.lesson.isEmpty() ? folder : QDir(folder).filePath(word.lesson);
        if (const FileChange change = WordFiles(place, separator).deleteWord(word.pictureName); !change.ok)
            failures << change.message;
    }
    return failures;
}

// The voices of the words replaced that the imported words keep, read from the folder held.
std::vector<KeptFile> keptVoices(const HeldFolder &words, const QList<ImportedWord> &plan,
                                 const QStringList &replaceKeys)
{
    std::vector<KeptFile> kept;
    for (const ImportedWord &word : plan) {
        // Only words that keep a voice and whose key is replaced count. The voice is read through
        // the held folder, within kMaxCollectionFileBytes, and one that cannot be read is left
        // out.
        if (word.keptVoice.isEmpty() || !replaceKeys.contains(word.key))
            continue;
        if (const std::optional<QByteArray> bytes =
                readListedFile(words.entryPath(word.keptVoice), kMaxCollectionFileBytes))
            kept.push_back({QFile::encodeName(keptVoiceName(word)), *bytes});
    }
    return kept;
}
}

std::variant<ReadLessonFile, QString> readLessonFileForImport(const QString &path)
{
    auto opened = openLessonFile(path);
    if (const QString *refusal = std::get_if<QString>(&opened))
        return *refusal;
    const auto file = std::get<std::shared_ptr<const OpenedLessonFile>>(std::move(opened));
    // The lambda holds its own shared pointer, so the file stays open as long as any copy of
    // readEntry lives, even after the opened variant is gone.
    return ReadLessonFile{file->contents(), [file](const LessonFileEntry &entry) { return file->read(entry); }};
}

// read, write and import take their defaults in the declaration; only the two questions are set
// here, to the real file dialogs.
LessonFileOps::LessonFileOps() : askExportTarget(askExportTargetFile), askImportFile(askImportFileName) {}

QStringList wholeCollectionFolders(const QString &wordsFolder)
{
    // The words folder comes first, then each lesson folder as a path under it, so that a word's
    // first copy wins.
    QStringList folders{wordsFolder};
    for (const QString &lesson : lessonFolders(wordsFolder, FileList(QString::fromLatin1(PicturePattern))))
        folders << QDir(wordsFolder).filePath(lesson);
    return folders;
}

QString lessonFileName(const QString &lessonName)
{
    return lessonName + u'.' + Suffix;
}

QString lessonFileOf(const QMimeData &data)
{
    const QList<QUrl> urls = data.urls();
    // Only a drag of exactly one local file qualifies; two files or a remote link give empty.
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QString path = urls.first().toLocalFile();
    return isLessonFile(path) ? path : QString();
}

QString lessonFileArgument(const QStringList &arguments)
{
    // Argument 0 is the program itself; only the next one is taken, and its suffix is not checked
    // here.
    return arguments.size() > 1 ? arguments.at(1) : QString();
}

QString exportLesson(QWidget *parent, const LessonFileOps &ops, const QStringList &folders, const QString &lessonName)
{
    QString target = ops.askExportTarget(parent, lessonFileName(lessonName));
    if (target.isEmpty())
        return {};
    // A name typed without its extension would not open from the desktop.
    if (!isLessonFile(target))
        target += u'.' + Suffix;
    if (const QString failure = ops.write(folders, lessonName, target); !failure.isEmpty()) {
        plainWarning(parent, parent->window()->windowTitle(),
                             QStringLiteral("La lezione «%1» non è stata esportata.\n%2").arg(lessonName, failure));
        // Empty after a failure, as after giving up, so the caller knows nothing was written.
        return {};
    }
    return target;
}

bool offerLessonImport(QWidget *parent, const LessonFileOps &ops, const QString &path, const QString &wordsFolder,
                       const QString &separator, const std::function<QString()> &writableFolder)
{
    const QString title = parent->window()->windowTitle();
    // The file is read before any dialog; a refusal ends the import with a warning and false.
    const std::variant<ReadLessonFile, QString> read = ops.read(path);
    if (const QString *refusal = std::get_if<QString>(&read)) {
        plainWarning(parent, title,
                             QStringLiteral("Il file %1 non si può importare.\n%2")
                                 .arg(QDir::toNativeSeparators(path), *refusal));
        return false;
    }
    const ReadLessonFile &lesson = std::get<ReadLessonFile>(read);
    // Held from before the dialog, so the changes go to this folder even if its path is taken
    // meanwhile.
    const HeldFolder shownFolder(wordsFolder);
    // The plan compares the lesson's words with the whole collection of the words folder shown.
    const QList<ImportedWord> plan = planImport(lesson.contents, collectionWords(wordsFolder, separator), separator);
    // The dialog calls this with the name chosen, the words to skip and the keys to replace. Its
    // result tells the dialog whether the lesson went in.
    const auto importer = [&](const QString &lessonName, const QStringList &skipWords, const QStringList &replaceKeys) {
        const QString folder = writableFolder();
        // writableFolder has already told the teacher why there is no folder.
        if (folder.isEmpty())
            return false;
        // The teacher's own copy, made by this first change, is held from now; the folder shown since the dialog.
        std::optional<HeldFolder> ownCopy;
        // A different path means writableFolder has just made the teacher's own copy. That copy is
        // held from here and used instead of the folder shown.
        if (QDir::cleanPath(folder) != shownFolder.path())
            ownCopy.emplace(folder);
        const HeldFolder &words = ownCopy ? *ownCopy : shownFolder;
        if (const QString failure =
                ops.import(path, words, lessonName, skipWords, keptVoices(words, plan, replaceKeys));
            !failure.isEmpty()) {
            plainWarning(parent, title,
                         QStringLiteral("La lezione «%1» non è stata importata.\n%2").arg(lessonName, failure));
            return false;
        }
        QStringList failures;
        // The replaced words are deleted only while the held folder is still at its path.
        // Otherwise nothing is deleted by name, and the move is reported instead.
        if (!words.stillAtItsPath())
            failures << QStringLiteral("La cartella %1 è stata spostata o sostituita.")
                            .arg(QDir::toNativeSeparators(words.path()));
        else
            failures = removeReplaced(words.path(), lessonName, replaceKeys, separator);
        if (!failures.isEmpty())
            plainWarning(parent, title,
                         QStringLiteral("La lezione «%1» è stata importata, ma alcune parole che sostituisce "
                                        "sono rimaste:\n%2")
                             .arg(lessonName, failures.join(u'\n')));
        // The lesson counts as imported even when some replaced words remain; those are only
        // reported.
        return true;
    };
    LessonImportDialog dialog(lesson.contents, plan, subfolderNames(wordsFolder), lesson.readEntry, importer, parent);
    // True only when the teacher confirms and the dialog closes accepted.
    return dialog.exec() == QDialog::Accepted;
}
