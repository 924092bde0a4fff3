#pragma once
#include <QList>
#include <QtGlobal>
#include <functional>
#include <optional>

// The program's one random generator: uniform numbers in [0, 1). A reseed from
// the clock mixes the time into the state instead of replacing it, so draws made
// within one tick of the clock stay independent of each other.
namespace Random {
double next();
void reseedFromClock();
void seed(quint64 value);
// Draws from the source instead of the generator, so that a test can reach the
// ends of a range; an empty source puts the generator back.
void setSource(std::function<double()> source);
}

// A uniform integer from low to high inclusive.
qint16 PickRandom(int low, int high);

// Walks a range without repeating itself: m calls with ranges of size m give
// every value once (a full-period linear congruential generator).
qint32 NextUnique(int low, int high);
// What the next NextUnique(low, high) will give, when it is settled already
// (the last call had a range of the same size); nothing otherwise.
std::optional<qint32> peekNextUnique(int low, int high);

struct NextUniqueState
{
    qint32 size = 0;
    qint32 multiplier = 0;
    qint32 increment = 0;
    qint32 current = 0;
    QList<qint32> factors;
};

// The one state shared by every caller, for the whole run.
NextUniqueState &nextUniqueState();
// Sets size, factors, multiplier and increment for a range of m values.
void initNextUnique(NextUniqueState &state, qint32 m);
