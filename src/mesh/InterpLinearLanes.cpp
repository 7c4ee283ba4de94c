#include "InterpLinearLanes.hpp"

#include <algorithm>
#include <cstring>

#include "RunFailure.hpp"
#include "TargetRegion.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

// The baseline copy passes 32-byte vectors between inlined helpers of this file only; the
// warning about their calling convention without AVX concerns no caller outside.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// The values of one segment one position after the other, as InterpLinear computes them.
void FillSegmentScalar(double xa, double ya, double xb, double yb, double* out, int32_t first,
                       int32_t end) {
    for (int32_t p = first; p < end; ++p) {
        out[p] = ya + (yb - ya) * ((p - xa) / (xb - xa));
    }
}

} // namespace

#define TWEENKIT_RECIPROCAL 0
namespace baseline {
namespace {
constexpr int32_t kLanes = 4;
using Doubles = double __attribute__((vector_size(kLanes * sizeof(double))));
#include "InterpLinearLanes.inc"
} // namespace
} // namespace baseline
#undef TWEENKIT_RECIPROCAL

#if defined(__x86_64__) || defined(__i386__)
#define TWEENKIT_RECIPROCAL 1
TWEENKIT_TARGET_BEGIN("avx2,fma")
namespace avx2 {
namespace {
constexpr int32_t kLanes = 4;
using Doubles = double __attribute__((vector_size(kLanes * sizeof(double))));
[[gnu::always_inline]] inline void StoreFirst(double* out, Doubles values, int32_t count) {
    const __m256i lanes = _mm256_setr_epi64x(0, 1, 2, 3);
    _mm256_maskstore_pd(out, _mm256_cmpgt_epi64(_mm256_set1_epi64x(count), lanes), values);
}
#define TWEENKIT_QUOTIENT_BITS 256
#include "QuotientLanes.inc"
#undef TWEENKIT_QUOTIENT_BITS
// The segment's lanes use the quotient above.
#include "InterpLinearLanes.inc"
} // namespace
} // namespace avx2
TWEENKIT_TARGET_END

TWEENKIT_TARGET_BEGIN("avx512f")
namespace avx512 {
namespace {
constexpr int32_t kLanes = 8;
using Doubles = double __attribute__((vector_size(kLanes * sizeof(double))));
[[gnu::always_inline]] inline void StoreFirst(double* out, Doubles values, int32_t count) {
    _mm512_mask_storeu_pd(out, static_cast<__mmask8>((1u << count) - 1), values);
}
#define TWEENKIT_QUOTIENT_BITS 512
#include "QuotientLanes.inc"
#undef TWEENKIT_QUOTIENT_BITS
// The segment's lanes use the quotient above.
#include "InterpLinearLanes.inc"
} // namespace
} // namespace avx512
TWEENKIT_TARGET_END
#undef TWEENKIT_RECIPROCAL
#endif

void InterpLinearLanes(const double* xs, const double* ys, int32_t nodes, double* out,
                       int32_t count, const KernelSchedule& schedule) {
    const auto fill = [&schedule] {
        if (!schedule.simd) {
            return FillSegmentScalar;
        }
#if defined(__x86_64__) || defined(__i386__)
        if (UseAvx512(schedule)) {
            return avx512::FillSegment;
        }
        if (UseAvx2(schedule) && ProcessorHasFma()) {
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
