#include "ResampleLineGroup.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

#include "TargetRegion.hpp"
#include "UnmovedLines.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace {

// The AVX-512 lanes also convert words to doubles and store through byte masks.
bool ProcessorHasAvx512Extras() {
    static const bool has = __builtin_cpu_supports("avx512dq") &&
                            __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl");
    return has;
}

} // namespace

TWEENKIT_TARGET_BEGIN("avx2,fma")
namespace avx2 {
namespace {

constexpr int32_t kLanes = 4;
using Doubles = double __attribute__((vector_size(kLanes * sizeof(double))));
using Words = int64_t __attribute__((vector_size(kLanes * sizeof(int64_t))));

// The three bytes of each lane's pixel.
struct Planes {
    Doubles b;
    Doubles g;
    Doubles r;
};

[[gnu::always_inline]] inline Doubles Ceil(Doubles v) {
    return _mm256_round_pd(v, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
}

[[gnu::always_inline]] inline Doubles Max(Doubles a, Doubles b) {
    return _mm256_max_pd(a, b);
}
// Eight bytes from each lane's address.
[[gnu::always_inline]] inline Words Gather(Words addresses) {
    return __builtin_bit_cast(Words,
                              _mm256_i64gather_epi64(static_cast<const long long*>(nullptr),
                                                     __builtin_bit_cast(__m256i, addresses), 1));
}

[[gnu::always_inline]] inline bool Any(Words mask) {
    const auto bits = __builtin_bit_cast(__m256i, mask);
    return !_mm256_testz_si256(bits, bits);
}

[[gnu::always_inline]] inline bool AnyLess(Doubles a, Doubles b) {
    return _mm256_movemask_pd(_mm256_cmp_pd(a, b, _CMP_LT_OQ)) != 0;
}

[[gnu::always_inline]] inline bool AnyAtLeast(Doubles a, double b) {
    return _mm256_movemask_pd(_mm256_cmp_pd(a, _mm256_set1_pd(b), _CMP_GE_OQ)) != 0;
}

// The low three bytes of each lane's word as doubles: 2^52 + v holds v in its low bits.
[[gnu::always_inline]] inline Planes PlanesOf(Words pixel) {
    const __m256i bits = __builtin_bit_cast(__m256i, pixel);
    const __m256i exponent = _mm256_set1_epi64x(0x4330000000000000);
    const auto plane = [&](char k) {
        const __m256i byte = _mm256_shuffle_epi8(
            bits, _mm256_setr_epi8(k, -1, -1, -1, -1, -1, -1, -1, char(8 + k), -1, -1, -1, -1, -1,
                                   -1, -1, k, -1, -1, -1, -1, -1, -1, -1, char(8 + k), -1, -1, -1,
                                   -1, -1, -1, -1));
        return Doubles(_mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(byte, exponent)),
                                     _mm256_castsi256_pd(exponent)));
    };
    return {plane(0), plane(1), plane(2)};
}

// ResampledByte of each lane as a whole number; the values are never NaN here.
[[gnu::always_inline]] inline __m128i Bytes(Doubles value) {
    return _mm256_cvttpd_epi32(
        _mm256_min_pd(_mm256_max_pd(value, _mm256_setzero_pd()), _mm256_set1_pd(255.0)));
}

// The lanes StorePixels writes: the first lines.
using StoreMask = int32_t;
[[gnu::always_inline]] inline StoreMask StoreMaskFor(int32_t lines) {
    return lines;
}

// Writes the first lines lanes, each a pixel in the low three bytes of its 32-bit word, as
// neighbouring pixels.
[[gnu::always_inline]] inline void StorePixelWords(uint8_t* out, __m128i pixels, StoreMask lines) {
    alignas(16) uint8_t packed[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(packed),
                    _mm_shuffle_epi8(pixels, _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14,
                                                           -1, -1, -1, -1)));
    if (lines == kLanes) {
        std::memcpy(out, packed, 3 * kLanes);
    } else {
        std::memcpy(out, packed, static_cast<std::size_t>(3 * lines));
    }
}

// Writes the first lines lanes as neighbouring pixels.
[[gnu::always_inline]] inline void StorePixels(uint8_t* out, Doubles b, Doubles g, Doubles r,
                                               StoreMask lines) {
    StorePixelWords(out,
                    _mm_or_si128(Bytes(b), _mm_or_si128(_mm_slli_epi32(Bytes(g), 8),
                                                        _mm_slli_epi32(Bytes(r), 16))),
                    lines);
}

// The same, each pixel in the low three bytes of its lane's word.
[[gnu::always_inline]] inline void StorePixels(uint8_t* out, Words pixels, StoreMask lines) {
    const __m256i words = _mm256_permutevar8x32_epi32(__builtin_bit_cast(__m256i, pixels),
                                                      _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6));
    StorePixelWords(out, _mm256_castsi256_si128(words), lines);
}

#define TWEENKIT_QUOTIENT_BITS 256
#include "QuotientLanes.inc"
#undef TWEENKIT_QUOTIENT_BITS
// The group's lanes use the quotient above.
#include "ResampleLineGroupLanes.inc"

} // namespace
} // namespace avx2
TWEENKIT_TARGET_END

TWEENKIT_TARGET_BEGIN("avx512f,avx512dq,avx512bw,avx512vl,avx2,fma")
namespace avx512 {
namespace {

constexpr int32_t kLanes = 8;
using Doubles = double __attribute__((vector_size(kLanes * sizeof(double))));
using Words = int64_t __attribute__((vector_size(kLanes * sizeof(int64_t))));

// The three bytes of each lane's pixel.
struct Planes {
    Doubles b;
    Doubles g;
    Doubles r;
};

[[gnu::always_inline]] inline Doubles Ceil(Doubles v) {
    return _mm512_roundscale_pd(v, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
}

[[gnu::always_inline]] inline Doubles Max(Doubles a, Doubles b) {
    return _mm512_max_pd(a, b);
}
// Eight bytes from each lane's address.
[[gnu::always_inline]] inline Words Gather(Words addresses) {
    return __builtin_bit_cast(
        Words, _mm512_i64gather_epi64(__builtin_bit_cast(__m512i, addresses), nullptr, 1));
}

[[gnu::always_inline]] inline bool Any(Words mask) {
    const auto bits = __builtin_bit_cast(__m512i, mask);
    return _mm512_test_epi64_mask(bits, bits) != 0;
}

[[gnu::always_inline]] inline bool AnyLess(Doubles a, Doubles b) {
    return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ) != 0;
}

[[gnu::always_inline]] inline bool AnyAtLeast(Doubles a, double b) {
    return _mm512_cmp_pd_mask(a, _mm512_set1_pd(b), _CMP_GE_OQ) != 0;
}

// The low three bytes of each lane's word as doubles.
[[gnu::always_inline]] inline Planes PlanesOf(Words pixel) {
    const __m512i bits = __builtin_bit_cast(__m512i, pixel);
    const auto plane = [&](char k) {
        const char h = static_cast<char>(8 + k);
        return Doubles(_mm512_cvtepi64_pd(_mm512_shuffle_epi8(
            bits, _mm512_set_epi8(-1, -1, -1, -1, -1, -1, -1, h, -1, -1, -1, -1, -1, -1, -1, k, -1,
                                  -1, -1, -1, -1, -1, -1, h, -1, -1, -1, -1, -1, -1, -1, k, -1, -1,
                                  -1, -1, -1, -1, -1, h, -1, -1, -1, -1, -1, -1, -1, k, -1, -1, -1,
                                  -1, -1, -1, -1, h, -1, -1, -1, -1, -1, -1, -1, k))));
    };
    return {plane(0), plane(1), plane(2)};
}

// ResampledByte of each lane as a whole number; the values are never NaN here.
[[gnu::always_inline]] inline __m256i Bytes(Doubles value) {
    return _mm512_cvttpd_epi32(
        _mm512_min_pd(_mm512_max_pd(value, _mm512_setzero_pd()), _mm512_set1_pd(255.0)));
}

// The bytes StorePixels writes: three for each of the first lines lanes.
using StoreMask = __mmask32;
[[gnu::always_inline]] inline StoreMask StoreMaskFor(int32_t lines) {
    return (uint32_t{1} << (3 * lines)) - 1;
}

// Writes the lanes of a mask, each a pixel in the low three bytes of its 32-bit word, as
// neighbouring pixels.
[[gnu::always_inline]] inline void StorePixelWords(uint8_t* out, __m256i pixels, StoreMask lanes) {
    const __m256i inLanes = _mm256_shuffle_epi8(
        pixels, _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4,
                                 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
    const __m256i packed =
        _mm256_permutevar8x32_epi32(inLanes, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
    _mm256_mask_storeu_epi8(out, lanes, packed);
}

// Writes the lanes of a mask as neighbouring pixels.
[[gnu::always_inline]] inline void StorePixels(uint8_t* out, Doubles b, Doubles g, Doubles r,
                                               StoreMask lanes) {
    StorePixelWords(out,
                    _mm256_or_si256(Bytes(b), _mm256_or_si256(_mm256_slli_epi32(Bytes(g), 8),
                                                              _mm256_slli_epi32(Bytes(r), 16))),
                    lanes);
}

// The same, each pixel in the low three bytes of its lane's word.
[[gnu::always_inline]] inline void StorePixels(uint8_t* out, Words pixels, StoreMask lanes) {
    StorePixelWords(out, _mm512_cvtepi64_epi32(__builtin_bit_cast(__m512i, pixels)), lanes);
}

#define TWEENKIT_QUOTIENT_BITS 512
#include "QuotientLanes.inc"
#undef TWEENKIT_QUOTIENT_BITS
// The group's lanes use the quotient above.
#include "ResampleLineGroupLanes.inc"

} // namespace
} // namespace avx512
TWEENKIT_TARGET_END
#endif

int32_t GroupLanes(const KernelSchedule& schedule) {
#if defined(__x86_64__) || defined(__i386__)
    if (UseAvx512(schedule) && ProcessorHasAvx512Extras()) {
        return 8;
    }
    if (UseAvx2(schedule) && ProcessorHasFma()) {
        return 4;
    }
#else
    static_cast<void>(schedule);
#endif
    return 0;
}

bool ResampleLineGroup(const LineGroup& group, const KernelSchedule& schedule) {
#if defined(__x86_64__) || defined(__i386__)
    // The output pixels before the first position some map moves are copies of their source
    // pixels; the lanes walk from the one before it on.
    int32_t from = group.length - 1;
    for (int32_t i = 0; i < group.lines && from > 0; ++i) {
        from = std::min(from, std::max(UnmovedPrefix(group.maps[i], group.length) - 1, 0));
    }
    switch (GroupLanes(schedule)) {
    case 8:
        avx512::CopyLanes(group, from);
        return avx512::ResampleLanes(group, from);
    case 4:
        avx2::CopyLanes(group, from);
        return avx2::ResampleLanes(group, from);
    default:
        break;
    }
#else
    static_cast<void>(group);
    static_cast<void>(schedule);
#endif
    return false;
}
