#include "MeshWarp2PassFast.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "InterpCatmullRomLanes.hpp"
#include "InterpLinearLanes.hpp"
#include "MeshWarpLines.hpp"
#include "ParallelFor.hpp"
#include "ResampleLineGroup.hpp"
#include "ResamplePixelLine.hpp"
#include "RunFailure.hpp"
#include "UnmovedLines.hpp"

namespace {

// Lines of a pass per work item. A pass writes each line's pixels three bytes apart from the
// next line's, so 64 lines fill whole cache lines of every output row: two threads never
// write one cache line.
constexpr int64_t kLinesPerChunk = 64;

// InterpolateLine at the positions 0, 1, .. count - 1, with both interpolations in lanes.
void InterpolateLineLanes(const double* xs, const double* ys, int32_t nodes, double* out,
                          int32_t count, bool linear, const KernelSchedule& schedule) {
    if (linear || !InterpCatmullRomLanes(xs, ys, nodes, out, count, schedule)) {
        InterpLinearLanes(xs, ys, nodes, out, count, schedule);
    }
}

// One pass of the warp: count lines of length pixels, line i's pixel k read at source(i) +
// 3 k and written at dst + k * dstStep + 3 i, with the map mapOf(buffers, i, map) makes.
// Lines go in groups on the vector lanes where the schedule has them; a group that one of
// its lines keeps from the lanes goes again line by line, which also meets the failures in
// the reference's order. A line its map leaves where it is is copied; a group copies its
// output pixels up to the first position one of its maps moves.
template <class MapOf, class SourceOf>
void ResamplePass(int32_t count, int32_t length, uint8_t* dst, std::ptrdiff_t dstStep,
                  const MapOf& mapOf, const SourceOf& source, const KernelSchedule& schedule,
                  MeshWarpScratch& scratch) {
    const auto oneByOne = [&](MeshLineBuffers& buffers, int32_t line) {
        double* map = buffers.map.data();
        mapOf(buffers, line, map);
        const uint8_t* const src = source(line);
        uint8_t* const out = dst + std::ptrdiff_t{3} * line;
        if (UnmovedPrefix(map, length) == length) {
            CopyPixelLine(src, out, dstStep, length);
        } else {
            ResamplePixelLine(src, 3, out, dstStep, length, map, buffers.resample, schedule);
        }
    };
    const int32_t lanes = length >= 2 ? GroupLanes(schedule) : 0;
    if (lanes == 0) {
        ParallelFor(count, schedule, kLinesPerChunk, [&](int32_t participant) {
            return [&, &buffers = scratch.lineBuffers[static_cast<std::size_t>(participant)]](
                       int64_t item) { oneByOne(buffers, static_cast<int32_t>(item)); };
        });
        return;
    }
    const int64_t groups = (int64_t{count} + lanes - 1) / lanes;
    ParallelFor(groups, schedule, kLinesPerChunk / lanes, [&](int32_t participant) {
        return [&, &buffers =
                       scratch.lineBuffers[static_cast<std::size_t>(participant)]](int64_t item) {
            const auto first = static_cast<int32_t>(item * lanes);
            LineGroup group;
            group.lines = std::min(lanes, count - first);
            group.length = length;
            group.dst = dst + std::ptrdiff_t{3} * first;
            group.dstStep = dstStep;
            const std::size_t mapSize = buffers.map.size() + 1;
            bool grouped = true;
            try {
                for (int32_t i = 0; i < group.lines; ++i) {
                    double* map = buffers.groupMaps.data() + i * mapSize;
                    mapOf(buffers, first + i, map);
                    group.maps[i] = map;
                    group.src[i] = source(first + i);
                }
            } catch (const RunFailure&) {
                grouped = false;
            }
            if (!grouped || !ResampleLineGroup(group, schedule)) {
                for (int32_t i = 0; i < group.lines; ++i) {
                    oneByOne(buffers, first + i);
                }
            }
        };
    });
}

} // namespace

void MeshWarp2PassFast(const WorkImage& src, const WorkImage& dst, const MeshGrid& srcMesh,
                       const MeshGrid& dstMesh, bool linear, const KernelSchedule& schedule) {
    MeshWarpScratch scratch;
    MeshWarp2PassFast(src, dst, srcMesh, dstMesh, linear, schedule, scratch);
}

void MeshWarp2PassFast(const WorkImage& src, const WorkImage& dst, const MeshGrid& srcMesh,
                       const MeshGrid& dstMesh, bool linear, const KernelSchedule& requested,
                       MeshWarpScratch& scratch) {
    RequireMeshWarpInputs(src, dst, srcMesh, dstMesh);
    const KernelSchedule schedule =
        ForWork(requested, int64_t{src.width} * src.height, kMeshWarpParallelPixels);
    const int32_t width = src.width;
    const int32_t height = src.height;
    const int32_t meshCols = srcMesh.cols;
    const int32_t meshRows = srcMesh.rows;
    // Buffers for as many threads as a default schedule may take, so that a warp that finds
    // the machine less busy than the last one finds its buffers made.
    const int32_t bufferThreads =
        requested.threads > 0 ? schedule.threads : std::max(schedule.threads, MostDefaultThreads());
    scratch.Prepare(width, height, meshCols, meshRows, bufferThreads);
    const auto bufferOf = [&scratch](int32_t participant) -> MeshLineBuffers& {
        return scratch.lineBuffers[static_cast<std::size_t>(participant)];
    };

    // The intermediate image is kept turned, so that both passes read their lines along rows.
    // The first pass writes every pixel byte of it, so it needs no fill.
    uint8_t* const turned = scratch.Turned();
    const std::ptrdiff_t turnedStride = scratch.TurnedStride();

    // The tables are small beside the passes: a default schedule makes them on this thread
    // alone unless they are as large as parallel work.
    const auto tableSchedule = [&](int64_t positions) {
        KernelSchedule table = schedule;
        if (requested.threads == 0 && positions < kMeshWarpParallelPixels) {
            table.threads = 1;
        }
        return table;
    };

    // First-pass table: items 0 .. meshCols - 1 are the columns of srcMesh, the rest those of
    // dstMesh, in the reference's order.
    MeshGrid& crossings = scratch.crossings;
    ParallelFor(2 * int64_t{meshCols}, tableSchedule(2 * int64_t{meshCols} * height), 1,
                [&](int32_t participant) {
                    return [&, &buffers = bufferOf(participant)](int64_t item) {
                        const bool ofSrc = item < meshCols;
                        const MeshGrid& mesh = ofSrc ? srcMesh : dstMesh;
                        std::vector<double>& table = ofSrc ? crossings.x : crossings.y;
                        const auto k = static_cast<int32_t>(ofSrc ? item : item - meshCols);
                        for (int32_t r = 0; r < meshRows; ++r) {
                            buffers.nodesX[r] = mesh.Y(r, k);
                            buffers.nodesY[r] = mesh.X(r, k);
                        }
                        InterpolateLineLanes(buffers.nodesX.data(), buffers.nodesY.data(), meshRows,
                                             buffers.map.data(), height, linear, schedule);
                        for (int32_t y = 0; y < height; ++y) {
                            table[static_cast<std::size_t>(y) * meshCols + k] = buffers.map[y];
                        }
                    };
                });

    // First pass: each row of src moves along itself into the turned intermediate image. The
    // top row lies last in memory; it is read from a copy when two more bytes do not follow it.
    const uint8_t* topRow = PixelFromTop(src, 0, 0);
    if (src.rowStride - 3 * width < 2) {
        std::memcpy(scratch.topRow.data(), topRow, 3 * static_cast<std::size_t>(width));
        topRow = scratch.topRow.data();
    }
    ResamplePass(
        height, width, turned, turnedStride,
        [&](MeshLineBuffers&, int32_t y, double* map) {
            InterpolateLineLanes(&crossings.X(y, 0), &crossings.Y(y, 0), meshCols, map, width,
                                 linear, schedule);
            map[width] = width;
        },
        [&](int32_t y) { return y == 0 ? topRow : PixelFromTop(src, 0, y); }, schedule, scratch);

    // Second-pass table: items 0 .. meshRows - 1 are the rows of srcMesh, the rest those of
    // dstMesh, each taken at its own mesh's x positions.
    MeshGrid& heights = scratch.heights;
    ParallelFor(2 * int64_t{meshRows}, tableSchedule(2 * int64_t{meshRows} * width), 1, [&] {
        return [&](int64_t item) {
            const bool ofSrc = item < meshRows;
            const MeshGrid& mesh = ofSrc ? srcMesh : dstMesh;
            const auto r = static_cast<int32_t>(ofSrc ? item : item - meshRows);
            double* row = ofSrc ? &heights.X(r, 0) : &heights.Y(r, 0);
            InterpolateLineLanes(&mesh.X(r, 0), &mesh.Y(r, 0), meshCols, row, width, linear,
                                 schedule);
        };
    });

    // Second pass: each column of the intermediate image, a row of the turned one, moves along
    // itself into dst, from the top row down: a step of -rowStride in the bottom-up memory.
    ResamplePass(
        width, height, PixelFromTop(dst, 0, 0), -static_cast<std::ptrdiff_t>(dst.rowStride),
        [&](MeshLineBuffers& buffers, int32_t x, double* map) {
            for (int32_t r = 0; r < meshRows; ++r) {
                buffers.nodesX[r] = heights.X(r, x);
                buffers.nodesY[r] = heights.Y(r, x);
            }
            InterpolateLineLanes(buffers.nodesX.data(), buffers.nodesY.data(), meshRows, map,
                                 height, linear, schedule);
            map[height] = height;
        },
        [&](int32_t x) { return turned + x * turnedStride; }, schedule, scratch);
}
