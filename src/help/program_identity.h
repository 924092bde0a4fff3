#pragma once
#include <QString>

// Who the program is: the title shown in captions and message boxes, its
// version, its icon and the addresses of its author and maker.
inline QString programTitle()
{
    return QStringLiteral("Bolmarindo");
}

inline QString programVersionText()
{
    return QStringLiteral("%1.%2").arg(BOLMARINDO_VERSION_MAJOR).arg(BOLMARINDO_VERSION_MINOR);
}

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
