#include "app/main_entry.h"
#include "app/form1.h"
#include "platform/pacing.h"
#include "sound/sound.h"

#include <QApplication>
#include <QScreen>

namespace {
class Silence : public Sound
{
public:
    int outputDeviceCount() override { return 0; }
    void playFile(const QString &, bool) override {}
    void playMemory(const QByteArray &, bool) override {}
};
}

int Main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Silence sound;
    RealPacing pacing;
    BoardEnvironment environment;
    environment.programFolder = QCoreApplication::applicationDirPath();
    environment.screen = QGuiApplication::primaryScreen()->geometry();
    environment.sound = &sound;
    environment.pacing = &pacing;
    Form1 board(environment);
    if (!board.load())
        return 0;
    board.activationHook();
    return app.exec();
}
