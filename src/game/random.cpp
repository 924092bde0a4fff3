/*
 * Holds the program's one random engine, a clock-seeded mt19937_64 kept in a function-local
 * static, with an optional replacement source. PickRandom reseeds and maps one draw onto an
 * integer range. NextUnique walks a range with a full-period linear congruential generator whose
 * state persists between calls and restarts whenever the range size changes.
 */
#include "game/random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace {
std::mt19937_64 &generator()
{
    static std::mt19937_64 engine(
        quint64(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return engine;
}

// The increment starts at the integer part of m times this.
constexpr double IncrementFraction = 0.66;

std::function<double()> &source()
{
    static std::function<double()> replacement;
    return replacement;
}
}

namespace Random {
double next()
{
    return source() ? source()() : std::generate_canonical<double, 53>(generator());
}

void reseedFromClock()
{
    const auto now = quint64(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq mix{quint32(generator()()), quint32(now), quint32(now >> 32)};
    generator().seed(mix);
}

void seed(quint64 value)
{
    generator().seed(value);
}

void setSource(std::function<double()> replacement)
{
    source() = std::move(replacement);
}
}

qint16 PickRandom(int low, int high)
{
    Random::reseedFromClock();
    const double r = Random::next();
    // r lies in [0, 1), so every value from low to high can come out: with 0 and 1, r below 0.5
    // gives 0 and any other r gives 1.
    return qint16(low + int(std::floor(r * double(high - low + 1))));
}

NextUniqueState &nextUniqueState()
{
    static NextUniqueState state;
    return state;
}

void initNextUnique(NextUniqueState &state, qint32 m)
{
    state.size = m;
    state.factors.clear();
    qint32 remainder = m;
    // Trial division keeps each prime factor once: 12 gives 2 and 3.
    for (qint32 divisor = 2; remainder >= divisor;) {
        if (remainder % divisor == 0) {
            if (state.factors.isEmpty() || state.factors.last() != divisor)
                state.factors.append(divisor);
            remainder /= divisor;
        } else {
            ++divisor;
        }
    }
    qint32 product = 1;
    for (qint32 f : state.factors)
        product *= f;
    // These are the Hull-Dobell conditions: multiplier - 1 is divisible by every prime factor of
    // m, and by 4 when m is.
    if (m % 4 == 0)
        product *= 2;
    state.multiplier = product + 1;
    state.increment = qint32(std::floor(double(m) * IncrementFraction));
    auto fails = [&](qint32 c) {
        for (qint32 f : state.factors)
            if (c % f == 0 || c % state.multiplier == 0)
                return true;
        return false;
    };
    // For m = 10: factors 2 and 5, multiplier 11, increment starting at floor(6.6) = 6. Then 6, 5
    // and 4 each share a factor with 10, so the increment settles at 3.
    while (fails(state.increment))
        --state.increment;
}

namespace {
qint32 step(const NextUniqueState &state)
{
    return qint32((qint64(state.multiplier) * state.current + state.increment) % state.size);
}
}

std::optional<qint32> peekNextUnique(int low, int high)
{
    const NextUniqueState &state = nextUniqueState();
    if (high - low + 1 != state.size || state.size < 1)
        return std::nullopt;
    return low + step(state);
}

qint32 NextUnique(int low, int high)
{
    NextUniqueState &state = nextUniqueState();
    const qint32 n = high - low + 1;
    if (n < 1)
        return low; // no caller asks for an empty range
    if (n != state.size) {
        initNextUnique(state, n);
        Random::reseedFromClock();
        // A new size starts the walk at a random point; the step below then gives the first value.
        state.current = qint32(std::floor(Random::next() * double(n)));
    }
    state.current = step(state);
    return low + state.current;
}
