#include "ResamplePixelLine.hpp"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "Resample1D.hpp"
#include "RunFailure.hpp"
#include "TargetRegion.hpp"

// The baseline copy passes 32-byte vectors between inlined helpers of this file only; the
// warning about their calling convention without AVX concerns no caller outside.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// The three bytes of a pixel, and a spare lane.
using Pixel = double __attribute__((vector_size(4 * sizeof(double))));
// The same lanes as whole numbers, for the conversion to bytes.
using PixelWords = int32_t __attribute__((vector_size(4 * sizeof(int32_t))));

// The inverse map of Resample1D, into the buffers: inpos[x] is the source position that lands
// on output position x. A flat stretch of the map fails before any output is written.
void InverseMap(const double* map, int32_t length, ResampleBuffers& buffers) {
    const int32_t last = length - 1;
    double* inpos = buffers.inpos.data();
    int32_t u = 0;
    for (int32_t x = 0; x < length; ++x) {
        while (u < last && map[u + 1] < x) {
            ++u;
        }
        const double span = map[u + 1] - map[u];
        RequireNonZeroDivisor(span, "resampler: the map has a flat stretch");
        inpos[x] = u + (x - map[u]) / span;
    }
    inpos[length] = length;
}

// The serial half of InverseMap: for every output position x, the source sample u that
// serves it, where it lands and its span, each as InverseMap computes them; the divisions
// are left to InverseMapLanes. InverseMap's search moves on from sample j - 1 to j at the
// first position x past map[j] that it has reached at all, so sample j arrives at the running
// maximum of those first positions, and u at x counts the samples arrived by then: counted
// without a branch that depends on the map.
void FindServingSamples(const double* map, int32_t length, ResampleBuffers& buffers) {
    const int32_t last = length - 1;
    int32_t* arrivals = buffers.arrivals.data();
    std::fill_n(arrivals, length + 1, 0);
    const double lastPosition = last;
    int32_t reached = 0;
    for (int32_t j = 1; j <= last; ++j) {
        // The first integer x with map[j] < x, or length for none below it (NaN included).
        const double m = map[j];
        const int32_t past = m < 0.0 ? 0 : (m < lastPosition ? TruncToInt32(m) + 1 : length);
        reached = std::max(reached, past);
        ++arrivals[reached];
    }
    int32_t u = 0;
    for (int32_t x = 0; x < length; ++x) {
        u += arrivals[x];
        buffers.serving[x] = u;
        buffers.start[x] = map[u];
        buffers.span[x] = map[u + 1] - map[u];
    }
    buffers.inpos[length] = length;
}

// The walk of the resampler, the three bytes one after the other in scalars.
void WalkScalar(const uint8_t* src, std::ptrdiff_t srcStep, uint8_t* dst, std::ptrdiff_t dstStep,
                int32_t length, const double* inpos) {
    const int32_t last = length - 1;
    const auto pixel = [&](int32_t k) {
        return src + static_cast<std::ptrdiff_t>(k < last ? k : last) * srcStep;
    };
    int32_t fetch = 2;
    double inseg = 1.0;       // part of the current source pixel not yet consumed
    double outseg = inpos[1]; // source extent the current output pixel still needs
    double size = inpos[1];   // whole source extent of the current output pixel
    double acc[3] = {};
    double cur[3];
    double nxt[3];
    for (int32_t b = 0; b < 3; ++b) {
        cur[b] = pixel(0)[b];
        nxt[b] = pixel(1)[b];
    }
    uint8_t* out = dst;
    for (int32_t k = 1;;) {
        double val[3];
        for (int32_t b = 0; b < 3; ++b) {
            val[b] = inseg * cur[b] + (1.0 - inseg) * nxt[b];
        }
        if (inseg < outseg) {
            const uint8_t* next = pixel(fetch);
            for (int32_t b = 0; b < 3; ++b) {
                acc[b] = acc[b] + val[b] * inseg;
                cur[b] = nxt[b];
                nxt[b] = next[b];
            }
            outseg = outseg - inseg;
            inseg = 1.0;
            if (fetch < length) {
                ++fetch;
            }
        } else {
            RequireNonZeroDivisor(size, "resampler: an output sample has no source extent");
            for (int32_t b = 0; b < 3; ++b) {
                out[b] = ResampledByte((acc[b] + val[b] * outseg) / size);
                acc[b] = 0.0;
            }
            if (k == length) {
                return;
            }
            out += dstStep;
            inseg = inseg - outseg;
            outseg = inpos[k + 1] - inpos[k];
            size = outseg;
            ++k;
        }
    }
}

} // namespace

namespace baseline {
namespace {

// The three bytes of a pixel that has another byte behind it as lanes, the fourth lane
// holding anything.
[[gnu::always_inline]] inline Pixel LoadPixelFollowed(const uint8_t* pixel) {
    return Pixel{static_cast<double>(pixel[0]), static_cast<double>(pixel[1]),
                 static_cast<double>(pixel[2]), 0.0};
}

#include "ResampleWalkLanes.inc"
} // namespace
} // namespace baseline

#if defined(__x86_64__) || defined(__i386__)
TWEENKIT_TARGET_BEGIN("avx2")
namespace avx2 {
namespace {

// The three bytes of a pixel that has another byte behind it as lanes, read as one word:
// the byte behind lands in the fourth lane, where no output reads it.
[[gnu::always_inline]] inline Pixel LoadPixelFollowed(const uint8_t* pixel) {
    int32_t word;
    std::memcpy(&word, pixel, sizeof word);
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(word)));
}

#include "ResampleWalkLanes.inc"
} // namespace
} // namespace avx2
TWEENKIT_TARGET_END
#endif

void ResamplePixelLine(const uint8_t* src, std::ptrdiff_t srcStep, uint8_t* dst,
                       std::ptrdiff_t dstStep, int32_t length, const double* map,
                       ResampleBuffers& buffers, const KernelSchedule& schedule) {
    if (length <= 0) {
        return;
    }
    if (length == 1) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        return;
    }
    if (!schedule.simd) {
        InverseMap(map, length, buffers);
        WalkScalar(src, srcStep, dst, dstStep, length, buffers.inpos.data());
        return;
    }
    FindServingSamples(map, length, buffers);
#if defined(__x86_64__) || defined(__i386__)
    if (UseAvx2(schedule)) {
        avx2::InverseMapLanes(length, buffers);
        avx2::WalkLanes(src, srcStep, dst, dstStep, length, buffers.inpos.data());
        return;
    }
#endif
    baseline::InverseMapLanes(length, buffers);
    baseline::WalkLanes(src, srcStep, dst, dstStep, length, buffers.inpos.data());
}
