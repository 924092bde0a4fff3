#include "app/main_entry.h"
#include "app/form1.h"
#include "draw/keyed.h"
#include "platform/pacing.h"
#include "platform/session_bus.h"
#include "platform/user_collection.h"
#include "sound/sdl_sound.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>

#include <future>

int Main(int argc, char **argv)
{
    disableUnreachableSessionBus();
    SdlSound sound;
    QApplication app(argc, argv);
    // The font database fills on the second core while the board's controls
    // are made; the first caption measured waits for it (the database locks).
    const auto fonts = std::async(std::launch::async, [] { QFontDatabase::families(); });
    // Not Windows: the colour-keyed stretch blit is always at hand.
    UseColourKeyBlit = true;
    RealPacing pacing;
    BoardEnvironment environment;
    environment.programFolder = QCoreApplication::applicationDirPath();
    environment.locations = locateData(environment.programFolder);
    removeStaleUserCopies(*environment.locations);
    environment.screen = QGuiApplication::primaryScreen()->geometry();
    environment.sound = &sound;
    environment.pacing = &pacing;
    Form1 board(environment);
    if (!board.load())
        return 0;
    board.activationHook();
    return app.exec();
}
