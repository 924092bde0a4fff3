/*
 * Backs Pacing with a steady clock started at construction, blocking thread sleeps and a single
 * round of event processing.
 */
#include "platform/pacing.h"

#include <QCoreApplication>
#include <QThread>

RealPacing::RealPacing()
{
    m_clock.start();
}

void RealPacing::sleep(int milliseconds)
{
    // A zero or negative delay returns at once.
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void RealPacing::yield()
{
    QCoreApplication::processEvents();
}

qint64 RealPacing::now()
{
    return m_clock.elapsed();
}
