#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "InterpLinear.hpp"
#include "InterpLinearLanes.hpp"
#include "RunFailure.hpp"
#include "TestSchedules.hpp"

namespace {

struct NodesCase {
    const char* name;
    std::vector<double> xs;
    int32_t count; // positions 0 .. count - 1
};

// The values at positions 0 .. count - 1, or the failure's text; values are compared by bits.
std::string Outcome(const NodesCase& c, std::vector<double>& out, const KernelSchedule* schedule) {
    std::vector<double> ys(c.xs.size());
    for (std::size_t k = 0; k < ys.size(); ++k) {
        ys[k] = 3.0 * static_cast<double>(k) * static_cast<double>(k) / 7.0 - 1.25;
    }
    std::vector<double> positions(static_cast<std::size_t>(c.count));
    for (int32_t p = 0; p < c.count; ++p) {
        positions[p] = p;
    }
    out.assign(positions.size(), -1.0);
    const auto nodes = static_cast<int32_t>(c.xs.size());
    try {
        if (schedule == nullptr) {
            InterpLinear(c.xs.data(), ys.data(), nodes, positions.data(), out.data(), c.count);
        } else {
            InterpLinearLanes(c.xs.data(), ys.data(), nodes, out.data(), c.count, *schedule);
        }
    } catch (const RunFailure& failure) {
        return failure.what();
    }
    return "";
}

// The lanes give InterpLinear's bits at the positions 0, 1, ..: with runs shorter than a
// vector and lane tails, nodes closer than one position (the segment lags), falling and
// folded nodes, nodes before the first position and beyond the last, a NaN node, and a zero
// length segment met at once, later, or never.
TEST(InterpLinearLanes, MatchesInterpLinearBitForBit) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> wobble(-40.0, 90.0);
    std::vector<double> wild(12);
    for (double& x : wild) {
        x = wobble(random);
    }
    const NodesCase cases[] = {
        {"one position", {0, 1}, 1},
        {"lane tail", {0, 2.5, 6}, 7},
        {"even spacing", {0, 20, 40, 60, 79}, 80},
        {"fractional nodes", {-0.5, 3.25, 3.75, 11.0, 40.5}, 41},
        {"nodes closer than one position", {0, 0.2, 0.4, 0.6, 5, 5.1, 9}, 10},
        {"falling nodes", {30, 20, 10, 0}, 31},
        {"wild nodes", wild, 50},
        {"beyond the last position", {-3, 100, 200}, 9},
        {"a NaN node", {0, 4, std::nan(""), 12}, 13},
        {"zero length at once", {0, 0, 8}, 9},
        {"zero length later", {0, 3, 6, 6, 12}, 13},
        {"zero length never reached", {0, 20, 30, 30}, 10},
    };
    for (const NodesCase& c : cases) {
        std::vector<double> expected;
        const std::string expectedFailure = Outcome(c, expected, nullptr);
        for (const NamedSchedule& s : TestSchedules()) {
            std::vector<double> actual;
            const std::string failure = Outcome(c, actual, &s.schedule);
            ASSERT_EQ(failure, expectedFailure) << c.name << ", " << s.name;
            if (failure.empty()) {
                ASSERT_EQ(actual.size(), expected.size());
                for (std::size_t p = 0; p < actual.size(); ++p) {
                    const bool same = std::memcmp(&actual[p], &expected[p], sizeof(double)) == 0;
                    ASSERT_TRUE(same) << c.name << ", " << s.name << ", position " << p << ": "
                                      << actual[p] << " against " << expected[p];
                }
            }
        }
    }
}

} // namespace
