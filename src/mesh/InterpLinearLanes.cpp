#include "InterpLinearLanes.hpp"

#include <algorithm>
#include <cstring>

#include "RunFailure.hpp"

namespace {

// The values of one segment one position after the other, as InterpLinear computes them.
void FillSegmentScalar(double xa, double ya, double xb, double yb, double* out, int32_t first,
                       int32_t end) {
    for (int32_t p = first; p < end; ++p) {
        out[p] = ya + (yb - ya) * ((p - xa) / (xb - xa));
    }
}

} // namespace

namespace baseline {
namespace {
#include "InterpLinearLanes.inc"
} // namespace
} // namespace baseline

#if defined(__x86_64__) || defined(__i386__)
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
namespace {
#include "InterpLinearLanes.inc"
} // namespace
} // namespace avx2
#pragma GCC pop_options
#endif

void InterpLinearLanes(const double* xs, const double* ys, int32_t nodes, double* out,
                       int32_t count, const KernelSchedule& schedule) {
    const auto fill = [&schedule] {
        if (!schedule.simd) {
            return FillSegmentScalar;
        }
#if defined(__x86_64__) || defined(__i386__)
        if (UseAvx2(schedule)) {
            return avx2::FillSegment;
        }
#endif
        return baseline::FillSegment;
    }();
    double xa = xs[0];
    double ya = ys[0];
    double xb = xs[1];
    double yb = ys[1];
    int32_t m = 0;
    for (int32_t p = 0; p < count;) {
        // InterpLinear's test for a move of the segment at p; the next position where it can
        // pass is the first one above xs[m].
        if (p > xs[m] && m + 1 < nodes) {
            xa = xs[m];
            ya = ys[m];
            ++m;
            xb = xs[m];
            yb = ys[m];
        }
        const int32_t end =
            m + 1 < nodes ? std::max(p + 1, FirstPositionAbove(xs[m], count)) : count;
        RequireNonZeroDivisor(xb - xa, "linear interpolation: two nodes share their position");
        fill(xa, ya, xb, yb, out, p, end);
        p = end;
    }
}
