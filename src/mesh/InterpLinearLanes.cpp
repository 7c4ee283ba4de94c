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

namespace scalar {
namespace {

// The values of one segment one position after the other, as InterpLinear computes them.
void FillSegment(double xa, double ya, double xb, double yb, double* out, int32_t first,
                 int32_t end) {
    for (int32_t p = first; p < end; ++p) {
        out[p] = ya + (yb - ya) * ((p - xa) / (xb - xa));
    }
}
#include "InterpLinearSegments.inc"

} // namespace
} // namespace scalar

#define TWEENKIT_RECIPROCAL 0
namespace baseline {
namespace {
constexpr int32_t kLanes = 4;
using Doubles = double __attribute__((vector_size(kLanes * sizeof(double))));
#include "InterpLinearLanes.inc"
#include "InterpLinearSegments.inc"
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
#include "InterpLinearSegments.inc"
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
#include "InterpLinearSegments.inc"
} // namespace
} // namespace avx512
TWEENKIT_TARGET_END
#undef TWEENKIT_RECIPROCAL
#endif

void InterpLinearLanes(const double* xs, const double* ys, int32_t nodes, double* out,
                       int32_t count, const KernelSchedule& schedule) {
    if (!schedule.simd) {
        scalar::InterpolateSegments(xs, ys, nodes, out, count);
        return;
    }
#if defined(__x86_64__) || defined(__i386__)
    if (UseAvx512(schedule)) {
        avx512::InterpolateSegments(xs, ys, nodes, out, count);
        return;
    }
    if (UseAvx2(schedule) && ProcessorHasFma()) {
        avx2::InterpolateSegments(xs, ys, nodes, out, count);
        return;
    }
#endif
    baseline::InterpolateSegments(xs, ys, nodes, out, count);
}
