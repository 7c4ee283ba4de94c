#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Resample1D.hpp"
#include "ResampleLineGroup.hpp"
#include "TestSchedules.hpp"

namespace {

constexpr uint8_t kGuard = 0xC3;

// A map of one line: map[k] = scale * k + a random offset of up to wobble, map[length] =
// length. Small scales make runs of whole source pixels per output pixel, large ones
// output pixels inside one source pixel; a wobble above the spacing folds the map.
std::vector<double> LineMap(int32_t length, double scale, double wobble, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> offset(-wobble, wobble);
    std::vector<double> map(static_cast<std::size_t>(length) + 1);
    for (int32_t k = 0; k < length; ++k) {
        map[k] = scale * k + offset(random);
    }
    map[length] = length;
    map.push_back(0.0); // read by the group, not used
    return map;
}

// A group of lines with their own maps and pixels, written into one guarded output.
struct GroupFixture {
    GroupFixture(int32_t lines, int32_t length, const std::vector<std::vector<double>>& lineMaps)
        : maps(lineMaps), pixels(lines), step(3 * lines + 5),
          out(static_cast<std::size_t>(step) * length + 16, kGuard) {
        std::mt19937 random(static_cast<uint32_t>(lines * 131 + length));
        group.lines = lines;
        group.length = length;
        for (int32_t i = 0; i < lines; ++i) {
            // Two readable bytes after the last pixel, as the group asks.
            pixels[i].resize(3 * static_cast<std::size_t>(length) + 2);
            for (uint8_t& byte : pixels[i]) {
                byte = static_cast<uint8_t>(random());
            }
            group.src[i] = pixels[i].data();
            group.maps[i] = maps[i].data();
        }
        group.dst = out.data() + 8;
        group.dstStep = step;
    }

    // Empty when every line holds what Resample1D makes of it, byte by byte, and nothing
    // else was written; else the first difference.
    std::string Check() const {
        std::vector<uint8_t> placed(out.size(), kGuard);
        for (int32_t i = 0; i < group.lines; ++i) {
            std::vector<uint8_t> line(3 * static_cast<std::size_t>(group.length));
            for (int32_t b = 0; b < 3; ++b) {
                Resample1D(pixels[i].data() + b, line.data() + b, group.length, 3, maps[i].data());
            }
            for (int32_t k = 0; k < group.length; ++k) {
                for (int32_t b = 0; b < 3; ++b) {
                    placed[8 + k * step + 3 * i + b] = line[3 * static_cast<std::size_t>(k) + b];
                }
            }
        }
        for (std::size_t at = 0; at < out.size(); ++at) {
            if (out[at] != placed[at]) {
                const auto offset = static_cast<std::ptrdiff_t>(at) - 8;
                return "byte " + std::to_string(offset) + " (pixel " +
                       std::to_string(offset / step) + ", line " +
                       std::to_string(offset % step / 3) + ") is " + std::to_string(out[at]) +
                       ", expected " + std::to_string(placed[at]);
            }
        }
        return "";
    }

    std::vector<std::vector<double>> maps;
    std::vector<std::vector<uint8_t>> pixels;
    std::ptrdiff_t step;
    std::vector<uint8_t> out;
    LineGroup group;
};

// The schedules with lanes for groups on this processor.
std::vector<NamedSchedule> GroupSchedules() {
    std::vector<NamedSchedule> schedules;
    for (const NamedSchedule& s : TestSchedules()) {
        if (s.schedule.threads == 1 && GroupLanes(s.schedule) > 0) {
            schedules.push_back(s);
        }
    }
    return schedules;
}

// What a map does beyond its scale and wobble.
enum class Start {
    kPlain,
    kSteep, // the first source pixel lands at 5 with a span of 1e-3: the output pixels before
            // it span about a thousand source pixels each, and the walk runs far past the end
            // of the line
};

struct MapKind {
    const char* name;
    double scale;
    double wobble;
    Start start = Start::kPlain;
};

std::vector<double> KindMap(const MapKind& kind, int32_t length, uint32_t seed) {
    std::vector<double> map = LineMap(length, kind.scale, kind.wobble, seed);
    if (kind.start == Start::kSteep && length > 2) {
        map[0] = 5.0;
        map[1] = 5.0 + 1e-3;
    }
    return map;
}

// Every lane writes Resample1D's bytes for its own line: full and partial groups, the
// shortest lines, stretched and shrunk maps (long runs of whole pixels per output pixel,
// output pixels inside one source pixel), wobbling and folded ones, and extents far beyond
// the usual, each lane another kind.
TEST(ResampleLineGroup, WritesResample1DBytesOnEveryLane) {
    const MapKind kinds[] = {
        {"identity", 1.0, 0.0}, {"shifted", 1.0, 0.4},   {"stretch", 1.7, 0.2},
        {"shrink", 0.6, 0.3},   {"squeeze", 0.15, 0.05}, {"magnify", 4.5, 0.0},
        {"wobble", 1.0, 0.49},  {"folded", 1.0, 3.0},    {"steep", 1.0, 0.0, Start::kSteep},
    };
    const std::vector<NamedSchedule> schedules = GroupSchedules();
    if (schedules.empty()) {
        GTEST_SKIP() << "this processor has no lanes for groups of lines";
    }
    for (const NamedSchedule& s : schedules) {
        const int32_t lanes = GroupLanes(s.schedule);
        for (const int32_t length : {2, 3, 7, 64, 301}) {
            for (int32_t lines = 1; lines <= lanes; ++lines) {
                for (uint32_t seed = 1; seed <= 3; ++seed) {
                    std::vector<std::vector<double>> maps;
                    std::string names;
                    for (int32_t i = 0; i < lines; ++i) {
                        const MapKind& kind =
                            kinds[(seed * 7 + static_cast<uint32_t>(i) * 3) % std::size(kinds)];
                        maps.push_back(KindMap(kind, length, seed * 100 + i));
                        names += std::string(" ") + kind.name;
                    }
                    GroupFixture fixture(lines, length, maps);
                    const std::string where =
                        s.name + ", length " + std::to_string(length) + ", lines" + names;
                    ASSERT_TRUE(ResampleLineGroup(fixture.group, s.schedule)) << where;
                    ASSERT_EQ(fixture.Check(), "") << where;
                }
            }
        }
    }
}

// A group copies the output pixels before the first position one of its maps moves and walks
// the rest, as Resample1D does over such maps: each lane's map holds its first positions (none
// but 0, a few, half of them, all but the last, all) and then stretches, shrinks or wobbles.
TEST(ResampleLineGroup, CopiesWhatTheMapsHoldAndWalksTheRest) {
    const std::vector<NamedSchedule> schedules = GroupSchedules();
    if (schedules.empty()) {
        GTEST_SKIP() << "this processor has no lanes for groups of lines";
    }
    const MapKind kinds[] = {{"stretch", 1.7, 0.2}, {"shrink", 0.6, 0.3}, {"wobble", 1.0, 0.49}};
    for (const NamedSchedule& s : schedules) {
        const int32_t lanes = GroupLanes(s.schedule);
        for (const int32_t length : {2, 3, 7, 64, 301}) {
            const int32_t holds[] = {1, 3, length / 2, length - 1, length};
            for (int32_t lines = 1; lines <= lanes; ++lines) {
                for (uint32_t seed = 1; seed <= 3; ++seed) {
                    std::vector<std::vector<double>> maps;
                    std::string names;
                    for (int32_t i = 0; i < lines; ++i) {
                        const auto pick = seed * 5 + static_cast<uint32_t>(i) * 3;
                        const MapKind& kind = kinds[pick % std::size(kinds)];
                        const int32_t hold = std::min(holds[(pick / 3) % std::size(holds)], length);
                        std::vector<double> map = KindMap(kind, length, seed * 100 + i);
                        const double base = map[hold - 1];
                        for (int32_t k = 0; k < length; ++k) {
                            map[k] = k < hold ? k : hold + (map[k] - base);
                        }
                        maps.push_back(std::move(map));
                        names += std::string(" ") + kind.name + " after " + std::to_string(hold);
                    }
                    GroupFixture fixture(lines, length, maps);
                    const std::string where =
                        s.name + ", length " + std::to_string(length) + ", lines" + names;
                    ASSERT_TRUE(ResampleLineGroup(fixture.group, s.schedule)) << where;
                    ASSERT_EQ(fixture.Check(), "") << where;
                }
            }
        }
    }
}

// A line that meets a failure of the reference (a flat stretch of its map, an output pixel
// of no source extent), extents no walk could finish or extents too small to divide by in the
// lanes sends its whole group back to the line-by-line walk, wherever it sits in the group.
TEST(ResampleLineGroup, LeavesFailuresAndRunawayExtentsToTheLineWalk) {
    const int32_t length = 40;
    struct Spoiler {
        const char* name;
        void (*spoil)(std::vector<double>& map);
    } spoilers[] = {
        {"flat stretch", // met at the first position
         [](std::vector<double>& map) { map[0] = map[1] = 0.2; }},
        {"far leap",
         [](std::vector<double>& map) {
             for (std::size_t k = map.size() / 2; k + 2 < map.size(); ++k) {
                 map[k] += 1e17;
             }
         }},
        {"runaway extent", // the first output pixel spans about 10^12 source pixels
         [](std::vector<double>& map) {
             map[0] = 10.0;
             map[1] = 10.0 - 1e-11;
         }},
        {"vanishing extents", // every output pixel but the last spans about 10^-40
         [](std::vector<double>& map) {
             for (std::size_t k = 1; k + 2 < map.size(); ++k) {
                 map[k] = 1e40;
             }
         }},
        {"subnormal extents", // the output pixels before the last span about 10^-316
         [](std::vector<double>& map) {
             map[0] = 1.0 - 0x1p-53;
             map[1] = 1e300;
         }},
        {"not a number", [](std::vector<double>& map) { map[20] = std::nan(""); }},
    };
    for (const NamedSchedule& s : GroupSchedules()) {
        const int32_t lanes = GroupLanes(s.schedule);
        for (const Spoiler& spoiler : spoilers) {
            for (const int32_t spoilt : {0, lanes / 2, lanes - 1}) {
                std::vector<std::vector<double>> maps;
                for (int32_t i = 0; i < lanes; ++i) {
                    maps.push_back(LineMap(length, 1.0, 0.3, static_cast<uint32_t>(i)));
                }
                spoiler.spoil(maps[spoilt]);
                GroupFixture fixture(lanes, length, maps);
                EXPECT_FALSE(ResampleLineGroup(fixture.group, s.schedule))
                    << s.name << ", " << spoiler.name << " in line " << spoilt;
            }
        }
    }
}

} // namespace
