// bolmarindo-raccolta: the teacher's window on the game's words.
#include "platform/data_locations.h"
#include "platform/session_bus.h"
#include "platform/user_collection.h"
#include "settings/option_values.h"
#include "settings/settings_io.h"
#include "settings/wrini.h"
#include "sound/sdl_sound.h"
#include "teacher/collection_window.h"
#include "teacher/lesson_transfer.h"
#include "teacher/window_door.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    disableUnreachableSessionBus();
    // Sound starts on first use, on this thread: the microphone's capture
    // device shares SDL's audio, whose start is not thread-safe.
    SdlSound sound;
    QApplication app(argc, argv);
    // Qt's own dialogs and buttons (the file dialog, Sì and No) speak Italian like the rest.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
    const QString programFolder = QCoreApplication::applicationDirPath();
    const DataLocations locations = locateData(programFolder);
    // One window per collection: the one the teacher changes, her own where the game is installed.
    const QString door = windowDoorName(locations.installed ? locations.userPictureFolder : locations.pictureFolder);
    QString lesson = lessonFileArgument(app.arguments());
    if (!lesson.isEmpty())
        lesson = QFileInfo(lesson).absoluteFilePath();
    if (knockOnWindowDoor(door, lesson))
        return 0;
    removeStaleUserCopies(locations);
    // The cards are shown in the font, colours and separator the game uses.
    WRini ini(programFolder);
    openGameIni(ini, locations);
    LoadSettings(ini, Settings);
    CollectionWindow window(locations, sound);
    window.show();
    // A lesson file opened from the desktop: shown once the window is up.
    if (!lesson.isEmpty())
        QMetaObject::invokeMethod(&window, [&window, lesson] { window.openLessonFile(lesson); }, Qt::QueuedConnection);
    WindowDoor later;
    later.open(door);
    QObject::connect(&later, &WindowDoor::knocked, &window, [&window](const QString &file) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
        window.raise();
        window.activateWindow();
        if (!file.isEmpty())
            window.openLessonFile(file);
    }, Qt::QueuedConnection);
    return app.exec();
}
