#pragma once
#include <QString>
#include <QStringList>

// The recordings of a picture folder, as a file list's pattern.
inline constexpr char RecordingPattern[] = "*.wav;*.wave";
// The word whose recording praises the child at the end of a round.
inline constexpr char PraiseWord[] = "Complimenti";

// A recording's name without ".wav" or ".wave", in any case.
QString recordingStem(const QString &name);

// The index of the first name whose stem equals the word, both in lower
// case; -1 when none does.
int findRecording(const QStringList &names, const QString &word);
