#include "platform/held_keys.h"

#include <QGuiApplication>

// Xlib's macros clash with Qt's names: included last.
#include <X11/XKBlib.h>

void sendHeldKeysAsOnePress()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->display())
        XkbSetDetectableAutoRepeat(x11->display(), True, nullptr);
}
