#pragma once
#include "platform/pacing.h"

#include <QList>
#include <QPointer>
#include <functional>

// An instant clock: sleeps are recorded, not slept, and move the clock on;
// yields process pending events and are counted. onYield lets a test act in
// the middle of a loop. Timed steps run in order before the outermost call
// that asked for one returns: before each, the events are processed (a yield,
// where the board paints), then the clock moves to its time (a sleep, of 0
// when the events took longer).
class InstantPacing : public Pacing
{
public:
    QList<int> sleeps;
    int yields = 0;
    std::function<void()> onYield;
    std::function<void(int milliseconds)> onSleep;

    qint64 clock = 0;

    // The clock moved on, as a timed step's wait does; recorded.
    void sleep(int milliseconds)
    {
        sleeps.append(milliseconds);
        clock += milliseconds;
        if (onSleep)
            onSleep(milliseconds);
    }
    void yield() override;
    qint64 now() override { return clock; }
    void after(int milliseconds, QObject *context, std::function<void()> step) override;

private:
    struct Step
    {
        qint64 due;
        QPointer<QObject> context;
        std::function<void()> run;
    };
    QList<Step> m_steps;
    bool m_running = false;
};
