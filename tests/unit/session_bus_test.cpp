/*
 * Checks sessionBusUnreachable against folders made in a temporary directory for the runtime
 * folder, the D-Bus bin folder and two PATH entries, then checks that disableUnreachableSessionBus
 * rewrites the process environment. Each parameter case sets or leaves out the bus address, may
 * put a bus file in the runtime folder, and may place a dbus-launch script. The function gets an
 * environment holding only these variables, plus the bin folder's path.
 */
#include "platform/session_bus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// Says where the dbus-launch script goes, if anywhere; OnPathNotExecutable puts it on PATH without
// execute permission.
enum class Launcher { None, InDbusBinFolder, OnPath, OnPathNotExecutable };

struct BusCase
{
    const char *name;
    const char *address; // null: not set
    bool busInRuntimeFolder;
    Launcher launcher;
    bool unreachable;
};

// Lets GoogleTest print a case by its name in failure messages.
void PrintTo(const BusCase &c, std::ostream *out)
{
    *out << c.name;
}

// A runtime folder, libdbus's own bin folder and two PATH entries, all empty
// unless a case puts a bus or a dbus-launch in them.
class SessionBusFolders : public ::testing::TestWithParam<BusCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char *folder : {"runtime", "bin", "path1", "path2"})
            ASSERT_TRUE(QDir(root.path()).mkdir(QString::fromLatin1(folder)));
    }

    QString at(const char *relative) const { return root.filePath(QString::fromLatin1(relative)); }

    // Writes a small shell script; owner execute permission is set only when executable is true.
    void makeFile(const char *relative, bool executable) const
    {
        QFile file(at(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   : QFile::ReadOwner | QFile::WriteOwner));
    }

    // Starts from an empty environment so the host's own variables cannot reach the check. PATH
    // lists path1 before path2, so a launcher in path2 is found only if the search goes past the
    // first entry.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), at("runtime"));
        environment.insert(QStringLiteral("PATH"), at("path1") + QLatin1Char(':') + at("path2"));
        return environment;
    }

    QTemporaryDir root;
};

// By the cases below, each of these alone makes the bus reachable: a non-empty address, a bus file
// in the runtime folder, or an executable dbus-launch in the bin folder or on PATH. An empty
// address counts as none, and a launcher without execute permission is ignored.
TEST_P(SessionBusFolders, OnlyABusThatCannotBeFoundOrStartedIsUnreachable)
{
    const BusCase &c = GetParam();
    QProcessEnvironment env = environment();
    if (c.address)
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(c.address));
    if (c.busInRuntimeFolder)
        makeFile("runtime/bus", false);
    switch (c.launcher) {
    case Launcher::None: break;
    case Launcher::InDbusBinFolder: makeFile("bin/dbus-launch", true); break;
    case Launcher::OnPath: makeFile("path2/dbus-launch", true); break;
    case Launcher::OnPathNotExecutable: makeFile("path1/dbus-launch", false); break;
    }
    EXPECT_EQ(sessionBusUnreachable(env, at("bin")), c.unreachable);
}

// The name generator turns each case's name field into the test's name.
INSTANTIATE_TEST_SUITE_P(Cases, SessionBusFolders, ::testing::Values(
    BusCase{"NothingAnywhere", nullptr, false, Launcher::None, true},
    BusCase{"AddressNamed", "unix:path=/run/user/1000/bus", false, Launcher::None, false},
    BusCase{"EmptyAddressIsNone", "", false, Launcher::None, true},
    BusCase{"BusInTheRuntimeFolder", nullptr, true, Launcher::None, false},
    BusCase{"LauncherInDbusBinFolder", nullptr, false, Launcher::InDbusBinFolder, false},
    BusCase{"LauncherOnThePath", nullptr, false, Launcher::OnPath, false},
    BusCase{"LauncherThatCannotRun", nullptr, false, Launcher::OnPathNotExecutable, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SessionBus, TheProgramNamesADisabledBusOnlyWhereNoneCanBeReached)
{
    // This test uses the real DbusBinFolder; where dbus-launch exists there, a bus could always be
    // started, so the test is skipped.
    if (QFileInfo(QString::fromLatin1(DbusBinFolder) + QStringLiteral("/dbus-launch")).exists())
        GTEST_SKIP() << "dbus-launch is installed here: every bus can be started";
    QTemporaryDir empty;
    // PATH and the runtime folder point at an empty folder and the address is unset, so nothing
    // can be reached and the variable becomes disabled:. With an address already set, the second
    // call leaves it unchanged.
    qputenv("PATH", QFile::encodeName(empty.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(empty.path()));
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    disableUnreachableSessionBus();
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("disabled:"));

    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
    disableUnreachableSessionBus();
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("unix:path=/run/user/1000/bus"));
}

}
