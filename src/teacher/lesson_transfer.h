#pragma once
#include "platform/lesson_archive.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <variant>

class QMimeData;
class QWidget;

// A lesson file read and checked whole, and how its files are read from it
// again (from any thread) to draw its cards.
struct ReadLessonFile
{
    LessonFileContents contents;
    std::function<QByteArray(const LessonFileEntry &entry)> readEntry;
};

// Reads and checks a lesson file once, keeping it open for its cards.
std::variant<ReadLessonFile, QString> readLessonFileForImport(const QString &path);

// What the teacher's window needs of lesson files and of the teacher's choice
// of one; the real archive and file dialogs by default, fakes in the tests.
struct LessonFileOps
{
    std::function<std::variant<ReadLessonFile, QString>(const QString &path)> read = readLessonFileForImport;
    std::function<QString(const QStringList &folders, const QString &lessonName, const QString &target)> write =
        writeLessonFile;
    std::function<QString(const QString &path, const HeldFolder &words, const QString &lessonName,
                          const QStringList &skipWords, const std::vector<KeptFile> &kept)>
        import = [](const QString &path, const HeldFolder &words, const QString &lessonName,
                    const QStringList &skipWords, const std::vector<KeptFile> &kept) {
            return importLessonFile(path, words, lessonName, skipWords, kept);
        };
    // Where to export, the proposed file name given; empty when the teacher gives up.
    std::function<QString(QWidget *parent, const QString &proposedName)> askExportTarget;
    // Which lesson file to import; empty when the teacher gives up.
    std::function<QString(QWidget *parent)> askImportFile;

    LessonFileOps();
};

// The words folder followed by every lesson folder of it: the whole collection, the first copy of a word winning.
QStringList wholeCollectionFolders(const QString &wordsFolder);

// The file name proposed for a lesson's export: NAME.bolmarindo.
QString lessonFileName(const QString &lessonName);

// The local lesson file a drag carries, empty when it carries none.
QString lessonFileOf(const QMimeData &data);

// The lesson file the teacher's window is started on (the desktop passes it
// when one is opened), empty when none is given.
QString lessonFileArgument(const QStringList &arguments);

// Asks where to export the folders as the lesson lessonName and writes it
// there; a failure is told in a window. The file written, empty when none was.
QString exportLesson(QWidget *parent, const LessonFileOps &ops, const QStringList &folders, const QString &lessonName);

// Reads the lesson file, shows what it holds and imports it into the words
// folder on the teacher's confirmation; a refusal is told in a window. The
// words folder is held from the dialog to the last change, so that nothing goes
// where its name may lead meanwhile. A word replaced keeps its voice when the
// lesson brings none.
// writableFolder gives the folder changes are written to (it may make the
// teacher's own copy first), empty after telling why there is none.
// Whether the lesson was imported.
bool offerLessonImport(QWidget *parent, const LessonFileOps &ops, const QString &path, const QString &wordsFolder,
                       const QString &separator, const std::function<QString()> &writableFolder);
