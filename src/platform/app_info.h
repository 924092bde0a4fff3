#pragma once
#include <QString>

// The program's title and version, as shown on the board and the about panel.
inline QString appTitle()
{
    return QStringLiteral("Bolmarindo");
}

constexpr int AppVersionMajor = BOLMARINDO_VERSION_MAJOR;
constexpr int AppVersionMinor = BOLMARINDO_VERSION_MINOR;

inline QString appVersionText()
{
    return QString::number(AppVersionMajor) + QLatin1Char('.') + QString::number(AppVersionMinor);
}
