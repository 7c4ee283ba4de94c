#pragma once

#include <cstdint>

// The pieces of InterpCatmullRom that its lane version shares.

// The cubic of one interval, in powers of the distance from its left node.
struct Cubic {
    double a0;
    double a1;
    double a2;
    double a3;
};

// Index of the left node of the interval that serves position p.
int32_t IntervalAt(const double* xs, int32_t nodes, double p);

// Hermite cubic from node j to node j + 1 with Catmull-Rom slopes; throws RunFailure when an
// interval or a slope quotient has zero width.
Cubic CubicOfInterval(const double* xs, const double* ys, int32_t nodes, int32_t j);
