#pragma once
#include "teacher/voice_samples.h"

#include <QString>

#include <optional>

// The synthetic voice: espeak-ng speaking Italian, as the collection maker
// makes the bundled recordings.

// Why there is no synthetic voice (espeak-ng missing or failing), in Italian;
// empty when it works.
QString syntheticVoiceUnavailableReason();

// The text spoken by espeak-ng and tidied by tidyVoice; nothing, with *failure
// set (Italian), when espeak-ng is missing, fails, takes too long or says nothing.
std::optional<VoiceSamples> syntheticVoice(const QString &text, QString *failure);
