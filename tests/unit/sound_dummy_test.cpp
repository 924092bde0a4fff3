// SdlSound on SDL's dummy driver, which takes sound and plays it nowhere.
#include "sound/sdl_sound.h"
#include "sound/voice.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DummySoundTest : public testing::Test
{
protected:
    // SDL picks its audio driver from SDL_AUDIODRIVER when audio starts, so it has to be set here,
    // before each test constructs SdlSound.
    void SetUp() override { qputenv("SDL_AUDIODRIVER", "dummy"); }
};

TEST_F(DummySoundTest, ListsOneDeviceWithSignalsLeftToTheProgram)
{
    SdlSound sound;
    // The dummy driver reports a single output device, so a count of 1 shows that SdlSound's
    // constructor got SDL's audio running.
    EXPECT_EQ(sound.outputDeviceCount(), 1);
    // With this hint at "1", SDL installs no handlers for SIGINT and SIGTERM, and the program
    // keeps its own.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_NO_SIGNAL_HANDLERS), "1");
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
}

TEST_F(DummySoundTest, EveryKindOfCallReturnsAndTheDeviceStays)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SdlSound sound;
    const QByteArray pop = Voice::PopSound();

    sound.playMemory(pop, true);
    sound.playMemory(pop, false);
    sound.playMemory(pop, true);      // cuts the one before
    // Bytes that are not a WAV recording must be turned down without closing the device.
    sound.playMemory(QByteArrayLiteral("not a recording"), true);
    // The temporary folder is empty, so this file does not exist.
    sound.playFile(folder.filePath(QStringLiteral("GATTO.wav")), true);
    // A folder path in place of a file.
    sound.playFile(folder.path(), false);

    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(sound.outputDeviceCount(), 1);
}

} // namespace
