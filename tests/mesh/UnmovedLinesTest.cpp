#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UnmovedLines.hpp"

namespace {

// A map is unmoved only where every position holds itself: lengths around the blocks the
// test goes through, a single position moved by the least amount or not a number, and -0
// for 0, which holds it.
TEST(UnmovedLines, TellsAMapThatHoldsEveryPositionFromOneThatMovesOne) {
    for (const int32_t length : {1, 2, 15, 16, 17, 33, 1920}) {
        std::vector<double> map(static_cast<std::size_t>(length));
        for (int32_t k = 0; k < length; ++k) {
            map[k] = k;
        }
        EXPECT_TRUE(IsUnmovedMap(map.data(), length)) << length;
        for (const int32_t at : {0, length / 2, length - 1}) {
            for (const double moved :
                 {std::nextafter(double(at), 1e9), std::nextafter(double(at), -1e9),
                  std::numeric_limits<double>::quiet_NaN()}) {
                std::vector<double> changed = map;
                changed[at] = moved;
                EXPECT_FALSE(IsUnmovedMap(changed.data(), length))
                    << "length " << length << ", position " << at << " holds " << moved;
            }
        }
        std::vector<double> negativeZero = map;
        negativeZero[0] = -0.0;
        EXPECT_TRUE(IsUnmovedMap(negativeZero.data(), length)) << length;
    }
}

} // namespace
