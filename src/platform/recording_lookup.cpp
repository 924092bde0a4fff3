/*
 * Finds a word's recording among file names by comparing, case ignored, each name with its ".wav"
 * or ".wave" ending removed.
 */
#include "platform/recording_lookup.h"

QString recordingStem(const QString &name)
{
    for (const QLatin1StringView extension : {QLatin1StringView(".wave"), QLatin1StringView(".wav")}) {
        if (name.endsWith(extension, Qt::CaseInsensitive))
            return name.chopped(extension.size());
    }
    return name;
}

int findRecording(const QStringList &names, const QString &word)
{
    const QString wanted = word.toLower();
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The earliest name wins: with "Cane.WAV" listed before "cane.wave", the word "cane" gets
        // the index of "Cane.WAV".
        if (recordingStem(names.at(i)).toLower() == wanted)
            return int(i);
    }
    return -1;
}
