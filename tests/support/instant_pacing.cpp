#include "instant_pacing.h"

#include <QCoreApplication>

void InstantPacing::yield()
{
    ++yields;
    QCoreApplication::processEvents();
    if (onYield)
        onYield();
}

void InstantPacing::after(int milliseconds, QObject *context, std::function<void()> step)
{
    m_steps.append({clock + milliseconds, context, std::move(step)});
    if (m_running)
        return;
    m_running = true;
    while (!m_steps.isEmpty()) {
        const Step next = m_steps.takeFirst();
        yield();
        sleep(int(qMax<qint64>(0, next.due - clock)));
        if (next.context)
            next.run();
    }
    m_running = false;
}
