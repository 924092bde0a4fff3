#include "platform/pacing.h"

#include <QCoreApplication>
#include <QThread>

void RealPacing::sleep(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void RealPacing::yield()
{
    QCoreApplication::processEvents();
}
