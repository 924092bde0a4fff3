#pragma once
#include <QString>
#include <QStringList>

// A recording's name without ".wav" or ".wave", in any case.
QString recordingStem(const QString &name);

// The index of the first name whose stem equals the word, both in lower
// case; -1 when none does.
int findRecording(const QStringList &names, const QString &word);
