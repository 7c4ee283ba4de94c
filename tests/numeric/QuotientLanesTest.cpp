// Quotient against the division, bit for bit, on the processor's own lanes: random dividends
// and divisors over the whole range it serves, quotients on and next to whole numbers (where
// a byte truncated from them changes), and the smallest and largest of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include "TargetRegion.hpp"

TWEENKIT_TARGET_BEGIN("avx2,fma")
namespace avx2 {
namespace {
using Doubles = double __attribute__((vector_size(4 * sizeof(double))));
#define TWEENKIT_QUOTIENT_BITS 256
#include "QuotientLanes.inc"
#undef TWEENKIT_QUOTIENT_BITS

// Quotient of count (a multiple of the lanes) pairs.
void Divide(const double* a, const double* b, double* q, std::size_t count) {
    for (std::size_t i = 0; i < count; i += 4) {
        Doubles dividends;
        Doubles divisors;
        std::memcpy(&dividends, a + i, sizeof dividends);
        std::memcpy(&divisors, b + i, sizeof divisors);
        const Doubles quotients = Quotient(dividends, divisors, 1.0 / divisors);
        std::memcpy(q + i, &quotients, sizeof quotients);
    }
}
} // namespace
} // namespace avx2
TWEENKIT_TARGET_END

TWEENKIT_TARGET_BEGIN("avx512f")
namespace avx512 {
namespace {
using Doubles = double __attribute__((vector_size(8 * sizeof(double))));
#define TWEENKIT_QUOTIENT_BITS 512
#include "QuotientLanes.inc"
#undef TWEENKIT_QUOTIENT_BITS

// Quotient of count (a multiple of the lanes) pairs.
void Divide(const double* a, const double* b, double* q, std::size_t count) {
    for (std::size_t i = 0; i < count; i += 8) {
        Doubles dividends;
        Doubles divisors;
        std::memcpy(&dividends, a + i, sizeof dividends);
        std::memcpy(&divisors, b + i, sizeof divisors);
        const Doubles quotients = Quotient(dividends, divisors, 1.0 / divisors);
        std::memcpy(q + i, &quotients, sizeof quotients);
    }
}
} // namespace
} // namespace avx512
TWEENKIT_TARGET_END

namespace {

struct Pair {
    double a;
    double b;
};

// Dividends and divisors across the range Quotient serves.
std::vector<Pair> Pairs() {
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto logUniform = [&](double low, double high) {
        return std::exp2(std::log2(low) + unit(random) * (std::log2(high) - std::log2(low)));
    };
    const auto sign = [&] { return random() % 2 ? 1.0 : -1.0; };
    std::vector<Pair> pairs;
    for (int i = 0; i < 1'000'000; ++i) {
        // The walk's own sizes: sums of bytes over extents of a few pixels.
        pairs.push_back({unit(random) * 2000.0, logUniform(1e-3, 20.0)});
        // Anywhere in range, either sign.
        pairs.push_back({sign() * logUniform(0x1p-400, 0x1p220),
                         sign() * logUniform(avx2::kQuotientLeast, avx2::kQuotientMost)});
        // On and beside a whole quotient: the dividend a few units in the last place from
        // n times the divisor.
        const double b = logUniform(1e-3, 50.0);
        const double n = static_cast<double>(random() % 256);
        double a = n * b;
        for (int64_t step = static_cast<int64_t>(random() % 7) - 3; step != 0;
             step += step > 0 ? -1 : 1) {
            a = std::nextafter(a, step > 0 ? INFINITY : -INFINITY);
        }
        pairs.push_back({a, b});
    }
    for (const double b :
         {avx2::kQuotientLeast, avx2::kQuotientMost, 1.0, 3.0, 0.1, -0.1, -avx2::kQuotientMost}) {
        for (const double a :
             {0.0, -0.0, avx2::kDividendMost, -avx2::kDividendMost, 0x1p-400, 1.0, 255.0, 0.1}) {
            pairs.push_back({a, b});
        }
    }
    return pairs;
}

// Empty when a lanes' Divide matches the division on every pair; else the first that does
// not.
std::string Mismatch(const std::vector<Pair>& pairs,
                     void (*divide)(const double*, const double*, double*, std::size_t)) {
    const std::size_t count = pairs.size() / 8 * 8;
    std::vector<double> a(count), b(count), q(count);
    for (std::size_t i = 0; i < count; ++i) {
        a[i] = pairs[i].a;
        b[i] = pairs[i].b;
    }
    divide(a.data(), b.data(), q.data(), count);
    for (std::size_t i = 0; i < count; ++i) {
        // A dividend of -0 gives +0.
        const double expected = a[i] == 0.0 && std::signbit(a[i]) ? 0.0 : a[i] / b[i];
        if (std::memcmp(&expected, &q[i], sizeof expected) != 0) {
            char text[160];
            std::snprintf(text, sizeof text, "%a / %a is %a, Quotient gives %a", a[i], b[i],
                          expected, q[i]);
            return text;
        }
    }
    return "";
}

TEST(QuotientLanes, EqualsTheDivisionBitForBit) {
    const std::vector<Pair> pairs = Pairs();
    bool ran = false;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
        EXPECT_EQ(Mismatch(pairs, avx2::Divide), "") << "avx2";
        ran = true;
    }
    if (__builtin_cpu_supports("avx512f")) {
        EXPECT_EQ(Mismatch(pairs, avx512::Divide), "") << "avx512";
        ran = true;
    }
    if (!ran) {
        GTEST_SKIP() << "this processor has no lanes with fused multiply-adds";
    }
}

} // namespace
#endif
