#include "platform/pacing.h"

#include <QCoreApplication>
#include <QTimer>

RealPacing::RealPacing()
{
    m_clock.start();
}

void RealPacing::yield()
{
    QCoreApplication::processEvents();
}

qint64 RealPacing::now()
{
    return m_clock.elapsed();
}

void RealPacing::after(int milliseconds, QObject *context, std::function<void()> step)
{
    QTimer::singleShot(milliseconds, context, std::move(step));
}
