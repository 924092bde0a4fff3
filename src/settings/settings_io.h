#pragma once
#include "settings/option_values.h"

#include <QLocale>
#include <QString>
#include <optional>

class WRini;
struct DataLocations;

// Text conversions of the INI values. A text that does not convert, or a
// number beyond the field's range, gives no value: the field keeps its own.
namespace SettingText {
std::optional<qint32> toLong(const QString &text);
std::optional<qint16> toInteger(const QString &text);
std::optional<bool> toBoolean(const QString &text);
std::optional<float> toSingle(const QString &text, const QLocale &locale = QLocale());
QString fromSingle(float value, const QLocale &locale = QLocale());
QString fromBoolean(bool value);
}

// Points the INI at the game's settings file, with the defaults of the system's INIs.
void openGameIni(WRini &ini, const DataLocations &data);

// Reads the ten option values in their order, each with its default text.
void LoadSettings(WRini &ini, OptionValues &values);
// Writes every key in the save order, all in one replacement of the file;
// indice, talk and the lesson come from the board's controls; no lesson
// (the words folder has none) leaves the key Lezione as it was.
void SaveSettings(WRini &ini, const OptionValues &values, int indice, int talk,
                  const std::optional<QString> &lesson = std::nullopt);
