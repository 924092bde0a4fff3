/*
 * Counts the yield, delivers pending events, then runs the test's hook.
 */
#include "instant_pacing.h"

#include <QCoreApplication>

void InstantPacing::yield()
{
    ++yields;
    QCoreApplication::processEvents();
    if (onYield)
        onYield();
}
