#include "ResampleLineGroup.hpp"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace {

// The AVX-512 lanes also store through byte masks.
bool ProcessorHasAvx512Bytes() {
    static const bool has =
        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
    return has;
}

bool ProcessorHasFma() {
    static const bool has = __builtin_cpu_supports("fma");
    return has;
}

} // namespace

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif
namespace avx2 {
namespace {

constexpr int32_t kLanes = 4;
using Doubles = double __attribute__((vector_size(kLanes * sizeof(double))));
using Words = int64_t __attribute__((vector_size(kLanes * sizeof(int64_t))));

[[gnu::always_inline]] inline Doubles Ceil(Doubles v) {
    return _mm256_round_pd(v, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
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

// ResampledByte of each lane as a whole number.
[[gnu::always_inline]] inline __m128i Bytes(Doubles value) {
    const Doubles high = value >= 255.0 ? Doubles{} + 255.0 : value;
    return _mm256_cvttpd_epi32(high <= 0.0 ? Doubles{} : high);
}

// Writes the first lines lanes as neighbouring pixels.
[[gnu::always_inline]] inline void StorePixels(uint8_t* out, Doubles b, Doubles g, Doubles r,
                                               int32_t lines) {
    const __m128i pixels = _mm_or_si128(
        Bytes(b), _mm_or_si128(_mm_slli_epi32(Bytes(g), 8), _mm_slli_epi32(Bytes(r), 16)));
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

#include "ResampleLineGroupLanes.inc"

} // namespace
} // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,avx512vl,avx2,fma"))),        \
                             apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl,avx2,fma")
// GCC 12's own AVX-512 intrinsics trip its uninitialised-value warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
namespace avx512 {
namespace {

constexpr int32_t kLanes = 8;
using Doubles = double __attribute__((vector_size(kLanes * sizeof(double))));
using Words = int64_t __attribute__((vector_size(kLanes * sizeof(int64_t))));

[[gnu::always_inline]] inline Doubles Ceil(Doubles v) {
    return _mm512_roundscale_pd(v, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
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

// ResampledByte of each lane as a whole number.
[[gnu::always_inline]] inline __m256i Bytes(Doubles value) {
    const Doubles high = value >= 255.0 ? Doubles{} + 255.0 : value;
    return _mm512_cvttpd_epi32(high <= 0.0 ? Doubles{} : high);
}

// Writes the first lines lanes as neighbouring pixels.
[[gnu::always_inline]] inline void StorePixels(uint8_t* out, Doubles b, Doubles g, Doubles r,
                                               int32_t lines) {
    const __m256i pixels = _mm256_or_si256(
        Bytes(b), _mm256_or_si256(_mm256_slli_epi32(Bytes(g), 8), _mm256_slli_epi32(Bytes(r), 16)));
    const __m256i inLanes = _mm256_shuffle_epi8(
        pixels, _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4,
                                 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
    const __m256i packed =
        _mm256_permutevar8x32_epi32(inLanes, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
    _mm256_mask_storeu_epi8(out, (uint32_t{1} << (3 * lines)) - 1, packed);
}

#include "ResampleLineGroupLanes.inc"

} // namespace
} // namespace avx512
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC diagnostic pop
#pragma GCC pop_options
#endif
#endif

int32_t GroupLanes(const KernelSchedule& schedule) {
#if defined(__x86_64__) || defined(__i386__)
    if (UseAvx512(schedule) && ProcessorHasAvx512Bytes()) {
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
    switch (GroupLanes(schedule)) {
    case 8:
        return avx512::ResampleLanes(group);
    case 4:
        return avx2::ResampleLanes(group);
    default:
        break;
    }
#else
    static_cast<void>(group);
    static_cast<void>(schedule);
#endif
    return false;
}
