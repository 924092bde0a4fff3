/*
 * Decides from the environment whether libdbus could reach or start a session bus, and where it
 * could not, names the "disabled:" address so later callers fail without forking.
 */
#include "platform/session_bus.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
constexpr char Launcher[] = "dbus-launch";

bool launcherInstalled(const QProcessEnvironment &environment, const QString &dbusBinFolder)
{
    QStringList path = environment.value(QStringLiteral("PATH")).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    // execvp's own search path where PATH is not set.
    if (path.isEmpty())
        path = {QStringLiteral("/bin"), QStringLiteral("/usr/bin")};
    // The given folder is searched before PATH, as libdbus looks there first for its launcher.
    path.prepend(dbusBinFolder);
    return !QStandardPaths::findExecutable(QLatin1String(Launcher), path).isEmpty();
}
}

bool sessionBusUnreachable(const QProcessEnvironment &environment, const QString &dbusBinFolder)
{
    // An empty address counts as none: libdbus then looks further.
    if (!environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        return false;
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    // Any entry named bus in the runtime folder counts as a bus already waiting.
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return false;
    return !launcherInstalled(environment, dbusBinFolder);
}

void disableUnreachableSessionBus()
{
    if (sessionBusUnreachable(QProcessEnvironment::systemEnvironment(), QString::fromLatin1(DbusBinFolder)))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
