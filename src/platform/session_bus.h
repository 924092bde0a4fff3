#pragma once
#include <QProcessEnvironment>
#include <QString>

// Where libdbus's own dbus-launch is looked for first.
inline constexpr char DbusBinFolder[] = "/usr/bin";

// Whether asking libdbus for the session bus could only fail after forking:
// no bus address is named, none waits in the runtime folder, and dbus-launch,
// which libdbus would run to start one, is not installed.
bool sessionBusUnreachable(const QProcessEnvironment &environment, const QString &dbusBinFolder);

// Names a disabled bus where none can be reached, so that Qt's accessibility
// (before the first window shows) and SDL give up at once instead of each
// forking the whole program to fail. Changes the environment: call it before
// any thread starts.
void disableUnreachableSessionBus();
