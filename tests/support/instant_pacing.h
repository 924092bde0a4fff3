#pragma once
#include "platform/pacing.h"

#include <QList>
#include <functional>

// An instant clock: sleeps are recorded, not slept, and move the clock on;
// yields process pending events and are counted. onYield lets a test act in
// the middle of a loop.
class InstantPacing : public Pacing
{
public:
    QList<int> sleeps;
    int yields = 0;
    std::function<void()> onYield;
    std::function<void(int milliseconds)> onSleep;

    qint64 clock = 0;

    void sleep(int milliseconds) override
    {
        sleeps.append(milliseconds);
        clock += milliseconds;
        if (onSleep)
            onSleep(milliseconds);
    }
    void yield() override;
    qint64 now() override { return clock; }
};
