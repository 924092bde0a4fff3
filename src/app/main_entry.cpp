#include "app/main_entry.h"

#include <QApplication>
#include <QWidget>

int Main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget board;
    board.show();
    return app.exec();
}
