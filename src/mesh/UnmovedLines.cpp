#include "UnmovedLines.hpp"

#include <cstring>

int32_t UnmovedPrefix(const double* map, int32_t length) {
    // map[k] - k is +0 or -0 exactly where map[k] == k (a NaN stays a NaN), so the bits of the
    // differences but their signs, ORed over a block, are 0 where none moved: no branch per
    // position until a block with a moved one.
    using Block = double __attribute__((vector_size(2 * sizeof(double))));
    using Bits = uint64_t __attribute__((vector_size(2 * sizeof(uint64_t))));
    const Block pair = {0, 1};
    int32_t k = 0;
    for (; k + 16 <= length; k += 16) {
        const Block base = pair + static_cast<double>(k);
        Bits moved{};
#pragma GCC unroll 8
        for (int32_t i = 0; i < 16; i += 2) {
            Block values;
            std::memcpy(&values, map + k + i, sizeof values);
            moved |= __builtin_bit_cast(Bits, values - (base + static_cast<double>(i)));
        }
        if (((moved[0] | moved[1]) << 1) != 0) {
            break;
        }
    }
    while (k < length && map[k] == k) {
        ++k;
    }
    return k;
}

void CopyPixelLine(const uint8_t* src, uint8_t* dst, std::ptrdiff_t dstStep, int32_t length) {
    for (int32_t k = 0; k < length; ++k, src += 3, dst += dstStep) {
        std::memcpy(dst, src, 3);
    }
}
