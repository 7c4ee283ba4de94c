/*
 * Sizes the warp's working memory, rebuilding the tables and the turned image only when the image
 * or mesh size differs from the last call, and adding line buffers until there is one per thread.
 */
#include "MeshWarpScratch.hpp"

#include <algorithm>

namespace {

constexpr std::size_t kCacheLine = 64;

} // namespace

void MeshWarpScratch::Prepare(int32_t width, int32_t height, int32_t meshCols, int32_t meshRows,
                              int32_t threads) {
    const int32_t n = std::max(width, height);
    const auto capacity = static_cast<std::size_t>(std::max({n, meshCols, meshRows}));
    if (width != width_ || height != height_ || meshCols != meshCols_ || meshRows != meshRows_) {
        crossings = MeshGrid(meshCols, height);
        heights = MeshGrid(width, meshRows);
        const std::size_t rowBytes = 3 * static_cast<std::size_t>(height);
        // Rounds each turned row up to whole cache lines: a height of 30 gives 90 bytes, so a
        // stride of 128.
        turnedStride_ =
            static_cast<std::ptrdiff_t>((rowBytes + kCacheLine - 1) / kCacheLine * kCacheLine);
        // The extra cache line leaves room for the aligning offset; the extra two bytes can be
        // read past the last row.
        turned_.resize(static_cast<std::size_t>(turnedStride_) * width + kCacheLine + 2);
        const auto address = reinterpret_cast<std::uintptr_t>(turned_.data());
        // An address 40 past a cache line gives an offset of 24.
        turnedOffset_ = (kCacheLine - address % kCacheLine) % kCacheLine;
        topRow.resize(3 * static_cast<std::size_t>(width) + 2);
        width_ = width;
        height_ = height;
        meshCols_ = meshCols;
        meshRows_ = meshRows;
    }
    // Buffers too small for the new capacity are all dropped, so they are rebuilt at that
    // capacity.
    if (!lineBuffers.empty() && lineBuffers.front().map.size() < capacity + 1) {
        lineBuffers.clear();
    }
    while (static_cast<int32_t>(lineBuffers.size()) < threads) {
        lineBuffers.emplace_back(capacity);
    }
}
