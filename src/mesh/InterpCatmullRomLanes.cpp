#include "InterpCatmullRomLanes.hpp"

#include <algorithm>
#include <cstring>

#include "CatmullRomCubic.hpp"
#include "InterpLinearLanes.hpp"
#include "TargetRegion.hpp"

namespace {

// The values of one interval one position after the other, as InterpCatmullRom computes them.
void FillCubicScalar(const Cubic& cubic, double left, double* out, int32_t first, int32_t end) {
    for (int32_t p = first; p < end; ++p) {
        const double t = p - left;
        out[p] = ((cubic.a3 * t + cubic.a2) * t + cubic.a1) * t + cubic.a0;
    }
}

} // namespace

// The baseline copy passes 32-byte vectors between inlined helpers of this file only; the
// warning about their calling convention without AVX concerns no caller outside.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace baseline {
namespace {
constexpr int32_t kLanes = 4;
#include "InterpCatmullRomLanes.inc"
} // namespace
} // namespace baseline

#if defined(__x86_64__) || defined(__i386__)
TWEENKIT_TARGET_BEGIN("avx2")
namespace avx2 {
namespace {
constexpr int32_t kLanes = 4;
#include "InterpCatmullRomLanes.inc"
} // namespace
} // namespace avx2
TWEENKIT_TARGET_END

TWEENKIT_TARGET_BEGIN("avx512f")
namespace avx512 {
namespace {
constexpr int32_t kLanes = 8;
#include "InterpCatmullRomLanes.inc"
} // namespace
} // namespace avx512
TWEENKIT_TARGET_END
#endif

bool InterpCatmullRomLanes(const double* xs, const double* ys, int32_t nodes, double* out,
                           int32_t count, const KernelSchedule& schedule) {
    if (count <= 0) {
        return true;
    }
    const bool rising = xs[0] < xs[1];
    const double lastPosition = count - 1;
    if (rising ? (0.0 < xs[0] || lastPosition > xs[nodes - 1])
               : (0.0 > xs[0] || lastPosition < xs[nodes - 1])) {
        return false;
    }
    const auto fill = [&schedule] {
        if (!schedule.simd) {
            return FillCubicScalar;
        }
#if defined(__x86_64__) || defined(__i386__)
        if (UseAvx512(schedule)) {
            return avx512::FillCubic;
        }
        if (UseAvx2(schedule)) {
            return avx2::FillCubic;
        }
#endif
        return baseline::FillCubic;
    }();
    // The bound lies beyond the first position so that it starts a new interval.
    double bound = rising ? -1.0 : 1.0;
    double left = 0.0;
    Cubic cubic{};
    for (int32_t p = 0; p < count;) {
        // InterpCatmullRom's test for a new interval at p; the next position where it can
        // pass is the first one above the bound (rising), or the next one while that is
        // still below it (falling).
        if (rising ? p > bound : p < bound) {
            const int32_t j = IntervalAt(xs, nodes, p);
            left = xs[j];
            bound = xs[j + 1];
            cubic = CubicOfInterval(xs, ys, nodes, j);
        }
        const int32_t end = rising ? std::max(p + 1, FirstPositionAbove(bound, count))
                                   : (p + 1 < bound ? p + 1 : count);
        fill(cubic, left, out, p, end);
        p = end;
    }
    return true;
}
