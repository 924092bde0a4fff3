#pragma once
#include <cstdint>

// Caps that keep a hostile or broken metafile bounded in memory and time.
namespace metafile_limits {
inline constexpr int kMaxPictureSide = 4096;          // output pixels per side; larger frames are scaled down
inline constexpr double kPixelsPerInch = 96.0;
inline constexpr int kMaxRecords = 250000;            // records played before stopping
inline constexpr std::int64_t kMaxWork = 4000000;     // records plus points drawn
// Pixels painted, as a multiple of the picture's own: a few KB of records each
// filling the whole picture would otherwise cost seconds.
inline constexpr std::int64_t kMaxOverdraw = 16;
inline constexpr std::int64_t kMinPixelBudget = 1024 * 1024;  // for pictures too small for the multiple
inline constexpr int kMaxRenderMillis = 3000;         // wall clock for one picture
inline constexpr int kMaxSaveDepth = 64;
inline constexpr int kMaxObjects = 16384;             // live entries of the object table
inline constexpr int kMaxPathPoints = 200000;
inline constexpr int kMaxPolyPoints = 200000;         // points of one polygon record
inline constexpr int kMaxTextChars = 8192;
inline constexpr std::int64_t kMaxDibPixels = 4096LL * 4096LL;
inline constexpr int kMaxDibSide = 32768;
inline constexpr int kMaxPaletteEntries = 1024;
inline constexpr int kMaxRegionRects = 2048;
inline constexpr int kMaxClipElements = 16384;        // path elements of the clip; beyond, set operations get slow
inline constexpr double kMaxCoordinate = 1e7;         // device pixels; beyond this a shape is dropped
}
