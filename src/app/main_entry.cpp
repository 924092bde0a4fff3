#include "app/main_entry.h"
#include "app/form1.h"
#include "draw/keyed.h"
#include "platform/pacing.h"
#include "sound/sdl_sound.h"

#include <QApplication>
#include <QScreen>

int Main(int argc, char **argv)
{
    SdlSound sound;
    QApplication app(argc, argv);
    // Not Windows: the colour-keyed stretch blit is always at hand.
    UseColourKeyBlit = true;
    RealPacing pacing;
    BoardEnvironment environment;
    environment.programFolder = QCoreApplication::applicationDirPath();
    environment.locations = locateData(environment.programFolder);
    environment.screen = QGuiApplication::primaryScreen()->geometry();
    environment.sound = &sound;
    environment.pacing = &pacing;
    Form1 board(environment);
    if (!board.load())
        return 0;
    board.activationHook();
    return app.exec();
}
