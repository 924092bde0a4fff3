// SdlSound where SDL's audio cannot start: the driver asked for does not exist.
#include "sound/sdl_sound.h"
#include "sound/voice.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class NoDeviceSoundTest : public testing::Test
{
protected:
    // SDL does not know this driver, so its audio fails to start for every test here.
    void SetUp() override { qputenv("SDL_AUDIODRIVER", "bolmarindo-no-such-driver"); }
};

TEST_F(NoDeviceSoundTest, ListsNoDevice)
{
    SdlSound sound;
    EXPECT_EQ(sound.outputDeviceCount(), 0);
    // The failed start leaves SDL's audio subsystem down rather than half started.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(NoDeviceSoundTest, CallsReturnInSilence)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SdlSound sound;

    // With no device, play calls must return without trying to start audio again.
    sound.playMemory(Voice::PopSound(), true);
    sound.playMemory(Voice::PopSound(), false);
    sound.playFile(folder.filePath(QStringLiteral("GATTO.wav")), true);

    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing started, nothing played";
    EXPECT_EQ(sound.outputDeviceCount(), 0);
}

} // namespace
