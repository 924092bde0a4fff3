// Files that are no lesson, opened in the teacher's window with the real
// reader: each is told for what it is, its path said once.
#include "lesson_archives.h"
#include "modal_driver.h"
#include "qt_app.h"
#include "recording_sound.h"
#include "settings/option_values.h"
#include "settings/settings_io.h"
#include "settings/wrini.h"
#include "platform/data_locations.h"
#include "teacher/collection_window.h"
#include "temp_program.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// One way a file can fail to be a lesson. name labels the trace, and make writes the file at path,
// returning false if it could not.
struct RefusalCase
{
    const char *name;
    std::function<bool(const QString &path)> make;
    // What the message says of the file, besides its path.
    const char *says;
};

TEST(LessonFileRefusal, EachFileThatIsNoLessonIsToldForWhatItIsNamedOnce)
{
    ensureApplication();
    using LessonArchives::Entry;
    // Four kinds of refusal: an archive of photos only, an empty file, plain text, and a real
    // lesson cut in half.
    const RefusalCase cases[] = {
        {"holiday photos",
         [](const QString &path) {
             return LessonArchives::write(path, {Entry{"IMG_20240812_101500.jpg", LessonArchives::picture()},
                                                 Entry{"IMG_20240812_101732.jpg", LessonArchives::picture()}});
         },
         "Questo non è un file di lezione di Bolmarindo."},
        {"an empty copy", [](const QString &path) { return LessonArchives::writeBytes(path, {}); },
         "Il file è vuoto: la copia forse non è finita ed è incompleta."},
        {"a letter", [](const QString &path) { return LessonArchives::writeBytes(path, "Cara collega,\n"); },
         "Questo non è un file di lezione di Bolmarindo."},
        {"a lesson cut short",
         [](const QString &path) {
             // A whole lesson is written first so that the half kept below starts as a valid
             // archive.
             if (!LessonArchives::write(path, LessonArchives::wholeLesson()))
                 return false;
             const QByteArray whole = LessonArchives::bytesOf(path);
             // Keeping half the bytes, for example 1000 of 2000, leaves an archive whose end is
             // missing.
             return LessonArchives::writeBytes(path, whole.left(whole.size() / 2));
         },
         "è danneggiato, incompleto o non più leggibile"},
    };
    // A program folder holding one word, with settings read from its ini, is what the window needs
    // before it can be built.
    TempProgram program({QStringLiteral("GAT-TO.gif")});
    WRini ini(program.folder());
    openGameIni(ini, dataBesideProgram(program.folder()));
    LoadSettings(ini, Settings);
    RecordingSound sound;
    CollectionWindow window(dataBesideProgram(program.folder()), sound);
    QTemporaryDir elsewhere;
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The same path serves every case; each make overwrites the previous case's file.
        const QString path = elsewhere.filePath(QStringLiteral("Vacanze al mare.bolmarindo"));
        ASSERT_TRUE(c.make(path));
        QString told;
        // The handler is registered before openLessonFile so it catches the message box, records
        // its text and closes it, letting the call return.
        whenShown<QMessageBox>([&told](QMessageBox *box) {
            told = box->text();
            box->accept();
        });
        window.openLessonFile(path);
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.says))) << qPrintable(told);
        // The native-separator path must appear exactly once.
        EXPECT_EQ(told.count(QDir::toNativeSeparators(path)), 1) << qPrintable(told);
        // Names of entries inside the archive must not leak into the message.
        EXPECT_FALSE(told.contains(QStringLiteral("IMG_"))) << qPrintable(told);
    }
}

}
