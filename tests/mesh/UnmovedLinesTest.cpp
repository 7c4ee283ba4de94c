#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UnmovedLines.hpp"

namespace {

// The unmoved prefix ends at the first position that does not hold itself: lengths around
// the blocks the search goes through, a single position moved by the least amount or not a
// number, and -0 for 0, which holds it.
TEST(UnmovedLines, PrefixEndsAtTheFirstMovedPosition) {
    for (const int32_t length : {1, 2, 15, 16, 17, 33, 1920}) {
        std::vector<double> map(static_cast<std::size_t>(length));
        for (int32_t k = 0; k < length; ++k) {
            map[k] = k;
        }
        EXPECT_EQ(UnmovedPrefix(map.data(), length), length);
        for (const int32_t at : {0, length / 2, length - 1}) {
            for (const double moved :
                 {std::nextafter(double(at), 1e9), std::nextafter(double(at), -1e9),
                  std::numeric_limits<double>::quiet_NaN()}) {
                std::vector<double> changed = map;
                changed[at] = moved;
                EXPECT_EQ(UnmovedPrefix(changed.data(), length), at)
                    << "length " << length << ", position " << at << " holds " << moved;
            }
        }
        std::vector<double> negativeZero = map;
        negativeZero[0] = -0.0;
        EXPECT_EQ(UnmovedPrefix(negativeZero.data(), length), length);
    }
}

} // namespace
