#pragma once
#include "platform/pacing.h"

#include <QList>
#include <functional>

// An instant clock: sleeps are recorded, not slept; yields process pending
// events and are counted. onYield lets a test act in the middle of a loop.
class InstantPacing : public Pacing
{
public:
    QList<int> sleeps;
    int yields = 0;
    std::function<void()> onYield;

    void sleep(int milliseconds) override { sleeps.append(milliseconds); }
    void yield() override;
};
