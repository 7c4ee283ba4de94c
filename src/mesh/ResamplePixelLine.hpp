#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "KernelSchedule.hpp"

// One thread's buffers for resampling pixel lines of up to capacity pixels.
struct ResampleBuffers {
    explicit ResampleBuffers(std::size_t capacity)
        : inpos(capacity + 1), serving(capacity), start(capacity), span(capacity),
          arrivals(capacity + 1) {}

    std::vector<double> inpos;     // the inverse map
    std::vector<double> serving;   // per output position, the source sample that serves it
    std::vector<double> start;     // where that sample lands
    std::vector<double> span;      // and its extent in the output
    std::vector<int32_t> arrivals; // per output position, the source samples first reached there
};

// Resample1D for the three bytes of a line of pixels at once. The steps of the resampler
// depend only on the map, so one inverse map and one walk serve all three bytes; each byte
// gets exactly the operations, in the same order, that Resample1D gives it on its own (with
// simd the three bytes share the lanes of a vector, and the inverse map's divisions go four to
// a vector). Pixel k starts at src + k * srcStep and dst + k * dstStep; map holds length + 1
// values with map[length] = length. Throws RunFailure where Resample1D does.
void ResamplePixelLine(const uint8_t* src, std::ptrdiff_t srcStep, uint8_t* dst,
                       std::ptrdiff_t dstStep, int32_t length, const double* map,
                       ResampleBuffers& buffers, const KernelSchedule& schedule = {});
