// The collection maker (tools/collection, Python and sox) and the teacher's
// window tidy the same recording into the same file, noise and all.
#include "room_noise.h"
#include "teacher/voice_samples.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One minute for the Python process, interpreter start included.
constexpr int kMakerTimeoutMs = 60000;

// Filled with defaults, ran false, when the source cannot be written.
struct Made
{
    // False also when the process does not finish in time or exits non-zero.
    bool ran = false;
    // Empty when the maker refused the recording.
    QByteArray wav;
    // The maker's standard error, where its noise warning appears.
    QString errors;
};

// The maker's voice.tidy on the recording, as `bolmarindo-parole aggiungi` runs it.
Made makersTidy(const QByteArray &recording)
{
    // Removed on return, after the target has been read into the result.
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("registrazione.wav"));
    const QString target = folder.filePath(QStringLiteral("VOCE.wav"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(recording) != recording.size())
        return {};
    file.close();
    QProcess python;
    // Puts tools/collection first on the import path and runs voice.tidy on the source. A
    // ValueError is swallowed, so a refused recording still exits with 0, leaves no target, and
    // gives an empty wav.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys; sys.path.insert(0, sys.argv[1]); import voice\n"
                                 "try:\n    voice.tidy(sys.argv[2], sys.argv[3])\nexcept ValueError:\n    pass"),
                  QStringLiteral(SOURCE_DIR "/tools/collection"), source, target});
    if (!python.waitForFinished(kMakerTimeoutMs) || python.exitCode() != 0)
        return {false, {}, QString::fromUtf8(python.readAllStandardError())};
    QFile made(target);
    return {true, made.open(QIODevice::ReadOnly) ? made.readAll() : QByteArray(),
            QString::fromUtf8(python.readAllStandardError())};
}

// Each recording goes through both the maker and tidyVoice plus voiceWav, and the results must
// match byte for byte. When tidyVoice gives nothing, the maker's file must be empty too.
TEST(VoiceMakerParity, BothTidyARecordingToTheSameFile)
{
    const VoiceSamples word = RoomNoise::tone(VoiceRate / 2, 0.25);
    // 0.9 s of room before the word and 1 s after it, at VoiceRate.
    const qsizetype lead = VoiceRate * 9 / 10;
    const qsizetype tail = VoiceRate;
    const struct
    {
        const char *name;
        VoiceSamples recorded;
    } cases[] = {
        {"a word in digital silence", [&] {
             VoiceSamples s(lead, 0);
             s.append(word);
             s.append(VoiceSamples(tail, 0));
             return s;
         }()},
        {"a word in an ordinary room", RoomNoise::wordInRoom(lead, word, tail, -42)},
        {"a word in a room with a hum sox's level would keep", RoomNoise::wordInRoom(lead, word, tail, -38)},
        {"a word barely above the room", RoomNoise::wordInRoom(lead, word, tail, -27)},
        {"a word drowned by the room", RoomNoise::wordInRoom(lead, word, tail, -20)},
        // 10 dB above this room is below sox's level, which holds: the breath after the word is trimmed.
        {"a breath in a room quieter than sox's level", [&] {
             constexpr double kQuietRoomDb = -66;
             const VoiceSamples breath = RoomNoise::tone(VoiceRate / 10, 0.004);
             VoiceSamples s = RoomNoise::wordInRoom(lead, word, 0, kQuietRoomDb);
             s.append(RoomNoise::mixed(breath, RoomNoise::hiss(breath.size(), kQuietRoomDb, 4)));
             s.append(RoomNoise::hiss(tail, kQuietRoomDb, 5));
             return s;
         }()},
        {"a device's silence before the room", [&] {
             VoiceSamples s(VoiceRate / 10, 0);
             s.append(RoomNoise::wordInRoom(lead, word, tail, -42));
             return s;
         }()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Made made = makersTidy(voiceWav(c.recorded));
        ASSERT_TRUE(made.ran) << qPrintable(made.errors);
        const std::optional<VoiceSamples> tidied = tidyVoice(c.recorded);
        EXPECT_EQ(made.wav, tidied ? voiceWav(*tidied) : QByteArray());
        // The maker's noise warning must appear exactly when tooNoisy says the recording is noisy.
        EXPECT_EQ(made.errors.contains(QStringLiteral("c'è molto rumore")), tooNoisy(c.recorded))
            << qPrintable(made.errors);
    }
}

} // namespace
