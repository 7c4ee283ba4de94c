#pragma once

#include <cstddef>
#include <cstdint>

// Lines a pass of the mesh warp leaves where they are. Over a map with map[k] = k at every
// position the resampler's walk weighs each source pixel by 1 and its neighbour by 0, and
// divides by an extent of 1, so it gives back every pixel's own bytes. Where the meshes agree
// across a whole line (a morph in which only some nodes moved), the line is copied instead.

// Whether map[k] == k for k = 0 .. length - 1.
bool IsUnmovedMap(const double* map, int32_t length);

// Copies a line of length pixels: pixel k from src + 3 k to dst + k dstStep.
void CopyPixelLine(const uint8_t* src, uint8_t* dst, std::ptrdiff_t dstStep, int32_t length);
