#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "KernelSchedule.hpp"

// Resampling of several pixel lines at once, one line to each lane of a vector: the lines of
// a pass of the mesh warp share no data, so a vector of four (AVX2) or eight (AVX-512) of
// them advances through its inverse maps and walks side by side. Each lane does, for its
// line and each of the three bytes, the arithmetic of Resample1D: the steps of a walk depend
// only on the map, and the walk's run of steps for one output pixel is found in closed form
// from the same floating-point values the walk computes step by step.

// The most lines a group holds.
inline constexpr int32_t kMaxGroupLines = 8;

// Up to kMaxGroupLines lines of one length to resample into neighbouring output pixels.
struct LineGroup {
    int32_t lines = 0;                       // 1 .. the lane count
    int32_t length = 0;                      // pixels a line, at least 2
    const uint8_t* src[kMaxGroupLines] = {}; // pixel k of line i at src[i] + 3 k, with two
                                             // more readable bytes after the last pixel
    const double* maps[kMaxGroupLines] = {}; // the maps of Resample1D, length + 1 values and
                                             // one more that is read but not used
    uint8_t* dst = nullptr;                  // pixel k of line i at dst + k dstStep + 3 i
    std::ptrdiff_t dstStep = 0;
};

// The lines a group takes under this schedule: 8 with AVX-512, 4 with AVX2 and FMA, 0 when
// the processor or the schedule allows neither (lines then go one by one).
int32_t GroupLanes(const KernelSchedule& schedule);

// Resamples a group on GroupLanes(schedule) lanes, which must be at least group.lines.
// Returns false, with the output partly written, when a line of the group needs the walk one
// step at a time: a failure (a flat stretch of a map, an output pixel of no source extent)
// whose text and order the reference sets, or extents too small, too large or not finite.
// The caller then resamples the group's lines one by one. The output pixels before the first
// position that one of the maps moves (see UnmovedLines.hpp) are copied rather than walked.
bool ResampleLineGroup(const LineGroup& group, const KernelSchedule& schedule);
