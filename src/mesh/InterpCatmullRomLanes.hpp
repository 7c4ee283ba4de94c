#pragma once

#include <cstdint>

#include "KernelSchedule.hpp"

// InterpCatmullRom at the positions 0, 1, .. count - 1: the same values, the same refusal and
// the same failure. The positions that share an interval's cubic are evaluated four or eight
// to a vector (with simd), and none tests for a new interval where none can start.
bool InterpCatmullRomLanes(const double* xs, const double* ys, int32_t nodes, double* out,
                           int32_t count, const KernelSchedule& schedule);
