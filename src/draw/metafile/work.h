#pragma once
#include <cstdint>

// What playing one picture cost, counted against the caps of limits.h: a
// picture stops where the first cap is reached and keeps what it drew so far.
struct MetafileWork
{
    std::int64_t records = 0;      // records played
    std::int64_t units = 0;        // records plus points and glyphs drawn
    std::int64_t pixels = 0;       // pixels painted, by the area of each drawing
    std::int64_t pixelBudget = 0;  // pixels the picture's size allows
    bool stopped = false;          // a cap was reached
};
