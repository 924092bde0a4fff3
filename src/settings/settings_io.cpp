/*
 * Converts option texts to values and back, fills OptionValues from the INI and saves them. Each
 * key is read through WRini::Leggi with a default text and converted. A text that does not convert
 * leaves the field unchanged. Saving gathers every entry into one list for a single Scrivi call.
 * openGameIni sets the path, default files and section on the WRini that these reads and writes
 * use.
 */
#include "settings/settings_io.h"
#include "platform/data_locations.h"
#include "settings/wrini.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace SettingText {
namespace {
// The shortest text of a single-precision value has at most this many digits.
constexpr int SingleDigits = 7;

QLocale withoutGrouping(QLocale locale)
{
    // Rejecting group separators means that, in a locale whose group sign is '.', "1.234" fails
    // instead of reading as 1234.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

std::optional<double> toNumber(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = withoutGrouping(locale).toDouble(text.trimmed(), &ok);
    // Text that does not parse, and infinities or NaN, give no value.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Rounded to a whole number, a half to the even neighbour, within T's range.
template <typename T>
std::optional<T> toWhole(const QString &text)
{
    const auto number = toNumber(text, QLocale());
    if (!number)
        return std::nullopt;
    // nearbyint follows the current rounding mode. Setting round-to-nearest makes 2.5 give 2 and
    // 3.5 give 4.
    std::fesetround(FE_TONEAREST);
    const double whole = std::nearbyint(*number);
    // Values outside the type's range fail: 40000 gives no 16-bit value.
    if (whole < double(std::numeric_limits<T>::min()) || whole > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return T(whole);
}
}

std::optional<qint32> toLong(const QString &text)
{
    return toWhole<qint32>(text);
}

std::optional<qint16> toInteger(const QString &text)
{
    return toWhole<qint16>(text);
}

std::optional<bool> toBoolean(const QString &text)
{
    const auto number = toNumber(text, QLocale());
    if (!number)
        return std::nullopt;
    // Any nonzero number is true: "-1" gives true, "0.0" gives false, "yes" gives no value.
    return *number != 0.0;
}

std::optional<float> toSingle(const QString &text, const QLocale &locale)
{
    const auto number = toNumber(text, locale);
    // Magnitudes beyond the float range fail rather than becoming infinite.
    if (!number || std::fabs(*number) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(*number);
}

QString fromSingle(float value, const QLocale &locale)
{
    // Up to seven significant digits: 12 gives "12", and 12.5 gives "12,5" in a locale with a
    // decimal comma.
    return withoutGrouping(locale).toString(double(value), 'g', SingleDigits);
}

QString fromBoolean(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
}

namespace {
template <typename T, typename Convert>
void readInto(WRini &ini, const char *key, const char *defaultText, T &field, Convert convert)
{
    // When convert yields nothing, the field keeps whatever it held before.
    if (const auto value = convert(ini.Leggi(QLatin1String(key), QLatin1String(defaultText))))
        field = *value;
}

}

void LoadSettings(WRini &ini, OptionValues &values)
{
    using namespace SettingText;
    auto single = [](const QString &t) { return toSingle(t); };
    readInto(ini, "fColor", "16711680", values.fColor, toLong);
    readInto(ini, "fName", "Arial", values.fName, [](const QString &t) { return std::optional<QString>(t); });
    readInto(ini, "fSize", "12", values.fSize, single);
    readInto(ini, "fBold", "1", values.fBold, toBoolean);
    readInto(ini, "fItalic", "0", values.fItalic, toBoolean);
    readInto(ini, "fUnderline", "0", values.fUnderline, toBoolean);
    // The default height 115 is WordTopUnderUpperPicture, matching the default ImageTop of 1.
    readInto(ini, "tYpos", "115", values.tYpos, toInteger);
    readInto(ini, "tSep", "-", values.tSep, [](const QString &t) { return std::optional<QString>(t); });
    readInto(ini, "ImageTop", "1", values.ImageTop, toBoolean);
    readInto(ini, "Snap", "5", values.Snap, toInteger);
}

// Indice and Talk come from the caller, not from OptionValues.
void SaveSettings(WRini &ini, const OptionValues &values, int indice, int talk, const std::optional<QString> &lesson)
{
    using namespace SettingText;
    WRini::Entries entries{
        {QStringLiteral("fColor"), QString::number(values.fColor)},
        {QStringLiteral("fName"), values.fName},
        {QStringLiteral("fBold"), fromBoolean(values.fBold)},
        {QStringLiteral("fSize"), fromSingle(values.fSize)},
        {QStringLiteral("fItalic"), fromBoolean(values.fItalic)},
        {QStringLiteral("fUnderline"), fromBoolean(values.fUnderline)},
        {QStringLiteral("tSep"), values.tSep},
        {QStringLiteral("tYpos"), QString::number(values.tYpos)},
        {QStringLiteral("Indice"), QString::number(indice)},
        {QStringLiteral("Talk"), QString::number(talk)},
        {QStringLiteral("ImageTop"), fromBoolean(values.ImageTop)},
        {QStringLiteral("Snap"), QString::number(values.Snap)},
    };
    // Lezione is written only when a lesson is given.
    if (lesson)
        entries.append({QStringLiteral("Lezione"), *lesson});
    ini.Scrivi(entries);
}

void openGameIni(WRini &ini, const DataLocations &data)
{
    ini.setPath(WRini::iniFileIn(data.iniFolder));
    ini.setDefaultFiles(data.defaultIniFiles);
    ini.setSezione(QStringLiteral("Opzioni"));
}
