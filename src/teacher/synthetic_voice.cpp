#include "teacher/synthetic_voice.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr const char *kProgram = "espeak-ng";
// The collection maker's voice and speed: espeak-ng's default of 175 words a
// minute runs ahead of a young child.
constexpr const char *kVoice = "it";
constexpr int kWordsPerMinute = 110;
// A word takes espeak-ng a few tens of milliseconds; this is a program that hangs.
constexpr int kTimeoutMs = 5000;
// What the check speaks to see that the voice works.
constexpr const char *kTrialWord = "prova";

std::optional<VoiceSamples> failed(QString *failure, const QString &reason)
{
    if (failure)
        *failure = reason;
    return std::nullopt;
}

} // namespace

QString syntheticVoiceUnavailableReason()
{
    QString reason;
    syntheticVoice(QString::fromLatin1(kTrialWord), &reason);
    return reason;
}

std::optional<VoiceSamples> syntheticVoice(const QString &text, QString *failure)
{
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(kProgram));
    if (program.isEmpty())
        return failed(failure, QStringLiteral("La voce sintetica non c'è: manca il programma espeak-ng."));
    QProcess speaker;
    speaker.setProgram(program);
    // The text after "--", so that one starting with "-" is spoken, not read as an option.
    speaker.setArguments({QStringLiteral("-v"), QString::fromLatin1(kVoice), QStringLiteral("-s"),
                          QString::number(kWordsPerMinute), QStringLiteral("--stdout"), QStringLiteral("--"), text});
    speaker.setStandardInputFile(QProcess::nullDevice());
    speaker.setStandardErrorFile(QProcess::nullDevice());
    speaker.start();
    if (!speaker.waitForStarted(kTimeoutMs))
        return failed(failure, QStringLiteral("La voce sintetica non parte: espeak-ng non si avvia."));
    if (!speaker.waitForFinished(kTimeoutMs)) {
        speaker.kill();
        speaker.waitForFinished();
        return failed(failure, QStringLiteral("La voce sintetica non ha risposto in tempo."));
    }
    if (speaker.exitStatus() != QProcess::NormalExit || speaker.exitCode() != 0)
        return failed(failure, QStringLiteral("La voce sintetica non funziona: espeak-ng si è fermato con un errore."));
    const std::optional<VoiceSamples> spoken = wavVoiceSamples(speaker.readAllStandardOutput());
    if (!spoken)
        return failed(failure, QStringLiteral("La voce sintetica ha dato un suono che non si legge."));
    const std::optional<VoiceSamples> voice = tidyVoice(*spoken);
    if (!voice)
        return failed(failure, QStringLiteral("La voce sintetica non ha detto niente."));
    return voice;
}
