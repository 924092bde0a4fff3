// The synthetic voice: espeak-ng, and stand-ins for it that misbehave.
#include "bundled_files.h"
#include "teacher/synthetic_voice.h"
#include "teacher/voice_samples.h"
#include "qt_printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr const char *kGattoRaw = REALFILES_DIR "/recordings/espeak-gatto-piped.wav";

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison rather than an error.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray bundledGatto()
{
    return readFile(BundledFiles::named(QStringLiteral("GATTO.wav")));
}

TEST(SyntheticVoice, SpeaksAsTheCollectionMakerHasItSpeak)
{
    QString failure;
    const std::optional<VoiceSamples> voice = syntheticVoice(QStringLiteral("GATTO"), &failure);
    ASSERT_TRUE(voice.has_value()) << qPrintable(failure);
    EXPECT_TRUE(failure.isEmpty());
    EXPECT_EQ(voiceWav(*voice), bundledGatto()) << "espeak-ng's Italian at 110 words a minute, tidied";
    EXPECT_TRUE(syntheticVoiceUnavailableReason().isEmpty());
}

TEST(SyntheticVoice, TextStartingWithADashIsSpokenNotTakenAsAnOption)
{
    for (const QString &text : {QStringLiteral("--help"), QStringLiteral("-v"), QStringLiteral("-GATTO")}) {
        QString failure;
        const std::optional<VoiceSamples> voice = syntheticVoice(text, &failure);
        ASSERT_TRUE(voice.has_value()) << qPrintable(text) << ": " << qPrintable(failure);
        // Each text must still be spoken, coming back longer than a tenth of VoiceRate.
        EXPECT_GT(voice->size(), VoiceRate / 10) << qPrintable(text);
    }
}

TEST(SyntheticVoice, NothingToSayIsAFailure)
{
    QString failure;
    EXPECT_EQ(syntheticVoice(QString(), &failure), std::nullopt);
    // Empty text gives no voice and the same message as a silent recording further down.
    EXPECT_EQ(failure, QStringLiteral("La voce sintetica non ha detto niente."));
}

// espeak-ng's place on the PATH taken by a script, or by nothing.
class StandInTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The PATH then holds only the empty temporary folder, so espeak-ng is found only if a
        // test puts a script there.
        qputenv("PATH", QFile::encodeName(folder.path()));
    }

    void standIn(const QByteArray &body)
    {
        QFile script(folder.filePath(QStringLiteral("espeak-ng")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + body + "\n");
        script.close();
        // Without owner execute permission the file counts as missing, as the test below shows.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString failureFor(const QString &text)
    {
        QString failure;
        // Expects no voice and hands the message back for comparison.
        EXPECT_EQ(syntheticVoice(text, &failure), std::nullopt);
        return failure;
    }

    QTemporaryDir folder;
};

TEST_F(StandInTest, MissingProgramIsReported)
{
    const QString expected = QStringLiteral("La voce sintetica non c'è: manca il programma espeak-ng.");
    EXPECT_EQ(failureFor(QStringLiteral("GATTO")), expected);
    // The unavailable reason names the same cause as the failed attempt.
    EXPECT_EQ(syntheticVoiceUnavailableReason(), expected);
}

TEST_F(StandInTest, ProgramThatIsNotExecutableCountsAsMissing)
{
    QFile file(folder.filePath(QStringLiteral("espeak-ng")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(failureFor(QStringLiteral("GATTO")), QStringLiteral("La voce sintetica non c'è: manca il programma espeak-ng."));
}

TEST_F(StandInTest, TextIsOneArgumentAfterTheOptions)
{
    const QString arguments = folder.filePath(QStringLiteral("arguments"));
    standIn("printf '%s\\n' \"$@\" > '" + QFile::encodeName(arguments) + "'\nexec /bin/cat '" + kGattoRaw + "'");
    QString failure;
    const QString text = QStringLiteral("GATTO E; echo $HOME 'x'");
    const std::optional<VoiceSamples> voice = syntheticVoice(text, &failure);
    ASSERT_TRUE(voice.has_value()) << qPrintable(failure);
    EXPECT_EQ(QString::fromUtf8(readFile(arguments)).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList({"-v", "it", "-s", "110", "--stdout", "--", text}));
    EXPECT_EQ(voiceWav(*voice), bundledGatto()) << "what it said, tidied";
}

TEST_F(StandInTest, FailingProgramIsReported)
{
    // The recording is written in full, yet exit status 3 still makes the attempt a failure.
    standIn("/bin/cat '" + QByteArray(kGattoRaw) + "'\nexit 3");
    EXPECT_EQ(failureFor(QStringLiteral("GATTO")),
              QStringLiteral("La voce sintetica non funziona: espeak-ng si è fermato con un errore."));
    EXPECT_FALSE(syntheticVoiceUnavailableReason().isEmpty());
}

TEST_F(StandInTest, CrashingProgramIsReported)
{
    // The script kills itself with SIGSEGV, which is reported with the same message as a failing
    // exit.
    standIn("kill -SEGV $$");
    EXPECT_EQ(failureFor(QStringLiteral("GATTO")),
              QStringLiteral("La voce sintetica non funziona: espeak-ng si è fermato con un errore."));
}

TEST_F(StandInTest, ProgramThatHangsIsGivenUp)
{
    // Passes only if syntheticVoice stops waiting before the minute's sleep ends.
    standIn("exec /bin/sleep 60");
    EXPECT_EQ(failureFor(QStringLiteral("GATTO")), QStringLiteral("La voce sintetica non ha risposto in tempo."));
}

TEST_F(StandInTest, OutputThatIsNotARecordingIsReported)
{
    const QString expected = QStringLiteral("La voce sintetica ha dato un suono che non si legge.");
    // Usage text, and then no output at all, both give the same message.
    standIn("echo 'Usage: espeak-ng [options] [\"<words>\"]'");
    EXPECT_EQ(failureFor(QStringLiteral("GATTO")), expected);
    standIn("true");
    EXPECT_EQ(failureFor(QStringLiteral("GATTO")), expected);
}

TEST_F(StandInTest, SilentRecordingIsReported)
{
    // A header and a second of silence.
    standIn("/usr/bin/head -c 44 '" + QByteArray(kGattoRaw) + "'; /usr/bin/head -c 44100 /dev/zero");
    // A well-formed recording of only zero bytes counts as saying nothing, the same as empty text.
    EXPECT_EQ(failureFor(QStringLiteral("GATTO")), QStringLiteral("La voce sintetica non ha detto niente."));
}

} // namespace
