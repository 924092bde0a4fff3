#pragma once
#include "settings/option_values.h"

#include <QFont>

// The preview's font from the option values, over a starting font whose
// face and size stay where the values hold none that can be used.
QFont previewFont(const OptionValues &values, const QFont &start);

// The preview's text colour: the stored colour when it is one (0 to 0xFFFFFF),
// otherwise the fallback.
quint32 previewColour(qint32 stored, quint32 fallback);
