#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "InterpCatmullRom.hpp"
#include "InterpCatmullRomLanes.hpp"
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

// Which interpolation a case runs, and whether in lanes under a schedule or as the reference.
enum class Spline { kLinear, kCatmullRom };

// The values at positions 0 .. count - 1, or the failure's text, or "refused" for a spline
// that refuses the positions; values are compared by bits.
std::string Outcome(const NodesCase& c, Spline spline, std::vector<double>& out,
                    const KernelSchedule* schedule) {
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
        if (spline == Spline::kLinear) {
            if (schedule == nullptr) {
                InterpLinear(c.xs.data(), ys.data(), nodes, positions.data(), out.data(), c.count);
            } else {
                InterpLinearLanes(c.xs.data(), ys.data(), nodes, out.data(), c.count, *schedule);
            }
            return "";
        }
        const bool done = schedule == nullptr
                              ? InterpCatmullRom(c.xs.data(), ys.data(), nodes, positions.data(),
                                                 out.data(), c.count)
                              : InterpCatmullRomLanes(c.xs.data(), ys.data(), nodes, out.data(),
                                                      c.count, *schedule);
        return done ? "" : "refused";
    } catch (const RunFailure& failure) {
        return failure.what();
    }
}

// Every schedule's lanes against the reference, bit for bit, for each case.
void ExpectSameBits(const std::vector<NodesCase>& cases, Spline spline) {
    for (const NodesCase& c : cases) {
        std::vector<double> expected;
        const std::string expectedFailure = Outcome(c, spline, expected, nullptr);
        for (const NamedSchedule& s : TestSchedules()) {
            std::vector<double> actual;
            const std::string failure = Outcome(c, spline, actual, &s.schedule);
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

// The lanes give InterpLinear's bits at the positions 0, 1, ..: with runs shorter than a
// vector and lane tails, nodes closer than one position (the segment lags), falling and
// folded nodes, nodes before the first position and beyond the last, a NaN node, a zero
// length segment met at once, later, or never, and segments at the edges of what a
// reciprocal of the span serves: spans too short or too long for it, a node a hair from a
// position, a node a hair from 0.
TEST(InterpLinearLanes, MatchesInterpLinearBitForBit) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> wobble(-40.0, 90.0);
    std::vector<double> wild(12);
    for (double& x : wild) {
        x = wobble(random);
    }
    const std::vector<NodesCase> cases = {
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
        {"short spans", {0, 1e-40, 0x1p-100, 2.5, 2.5 + 0x1p-99, 40}, 41},
        {"a span with no finite reciprocal", {-10, -1e-310, 0}, 12},
        {"long spans", {-0x1p101, 5, 0x1p150}, 30},
        {"quotients below the normal range", {-1e-300, 1e10}, 9},
        {"a node a hair from a position", {-2, 3 - 0x1p-50, 17 + 0x1p-48, 40}, 41},
        {"a node a hair from 0", {-1e-70, 1e-70, 20}, 21},
    };
    ExpectSameBits(cases, Spline::kLinear);
}

// The same for the Catmull-Rom spline: rising nodes with intervals shorter than a vector and
// shorter than one position, falling nodes (one cubic for the whole line), nodes that do not
// cover the positions (refused), and intervals or slope quotients of zero width.
TEST(InterpCatmullRomLanes, MatchesInterpCatmullRomBitForBit) {
    const std::vector<NodesCase> cases = {
        {"one position", {0, 1}, 1},
        {"lane tail", {-0.5, 2.5, 6}, 7},
        {"even spacing", {0, 20, 40, 60, 79}, 80},
        {"fractional nodes", {-0.5, 3.25, 3.75, 11.0, 40.5}, 41},
        {"nodes closer than one position", {0, 0.2, 0.4, 0.6, 5, 5.1, 9.5}, 10},
        {"integer nodes", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 9},
        {"falling nodes", {0, -10, -20, -31}, 31},
        {"short of the last position", {0, 5, 8}, 10},
        {"past the first position", {0.5, 5, 12}, 10},
        {"zero width interval", {0, 4, 4, 12}, 13},
        {"zero width slope quotient", {0, 4, 8, 4, 12}, 13},
    };
    ExpectSameBits(cases, Spline::kCatmullRom);
}

} // namespace
