#pragma once
#include <QString>

// The program's icon and the addresses of its author and maker, as the about
// panel shows them; the title and version are in platform/app_info.h.
inline QString programIconPath()
{
    return QStringLiteral(":/resources/bolmarindo.png");
}

// The about panel's two addresses; an empty one leaves its link out.
struct AboutAddresses
{
    QString authorEmail;
    QString website;
};

// The addresses the build was configured with.
inline AboutAddresses programAddresses()
{
    return {QStringLiteral(BOLMARINDO_AUTHOR_EMAIL), QStringLiteral(BOLMARINDO_WEBSITE)};
}
