#include "qt_app.h"

#include <QApplication>

void ensureApplication()
{
    // These are static because QApplication keeps argc and argv for its whole lifetime; an
    // existing QT_QPA_PLATFORM value wins over offscreen.
    static int argc = 1;
    static char name[] = "bolmarindo-tests";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
        new QApplication(argc, argv);
    }
}
