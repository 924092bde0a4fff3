/*
 * Runs a function in a forked child that gives up root for the nobody account, sends its text back
 * through a pipe, and turns a failed child into a test failure.
 */
#include "ordinary_user.h"
#include "teacher/folder_access.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int CouldNotDropRoot = 2;
}

QString writeProblemForOrdinaryUser(const QString &folder)
{
    return asOrdinaryUser([&folder] { return folderWriteProblem(folder); });
}

QString asOrdinaryUser(const std::function<QString()> &run)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return QStringLiteral("(no pipe)");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // The group is dropped first, because after setuid the child could no longer change it; a
        // child that is not root runs as itself.
        if (::geteuid() == 0 && (::setgid(OrdinaryUserId) != 0 || ::setuid(OrdinaryUserId) != 0))
            ::_exit(CouldNotDropRoot);
        const QByteArray problem = run().toUtf8();
        const bool sent = ::write(ends[1], problem.constData(), size_t(problem.size())) == problem.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(ends[1]);
    QByteArray problem;
    char buffer[512];
    ssize_t count;
    // Reading to end of file before waitpid lets the child finish a write larger than the pipe
    // holds.
    while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0)
        problem.append(buffer, count);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the check as an ordinary user failed: " << status;
        return QStringLiteral("(the check as an ordinary user failed: %1)").arg(status);
    }
    return QString::fromUtf8(problem);
}
