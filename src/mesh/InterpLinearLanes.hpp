#pragma once

#include <cstdint>

#include "KernelSchedule.hpp"
#include "Rounding.hpp"

// InterpLinear at the positions 0, 1, .. count - 1: the same values and the same failure. The
// positions between two moves of the segment share it, so their divisions go four or eight
// to a vector (with simd), by way of one reciprocal of the span where that gives the same
// bits, and no position tests for a move that cannot happen there.
void InterpLinearLanes(const double* xs, const double* ys, int32_t nodes, double* out,
                       int32_t count, const KernelSchedule& schedule);

// The first of the positions 0 .. count - 1 above x, or count for none (x NaN included): where
// a test "position > x" first passes.
inline int32_t FirstPositionAbove(double x, int32_t count) {
    if (!(x < count)) {
        return count;
    }
    return x < 0.0 ? 0 : TruncToInt32(x) + 1;
}
