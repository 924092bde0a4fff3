#pragma once
#include <QString>

// The program's icon and the addresses of its author and maker, as the about
// panel shows them; the title and version are in platform/app_info.h.
inline QString programIconPath()
{
    return QStringLiteral(":/resources/bolmarindo.png");
}

inline QString authorEmail()
{
    return QStringLiteral(BOLMARINDO_AUTHOR_EMAIL);
}

inline QString makerWebsite()
{
    return QStringLiteral(BOLMARINDO_WEBSITE);
}
