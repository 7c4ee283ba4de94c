#pragma once

#include <cstddef>
#include <cstdint>

// Lines a pass of the mesh warp leaves where they are. Over a map with map[k] = k at
// positions 0 .. p the resampler's inverse map is the identity up to p, and its walk weighs
// each source pixel before p by 1 and its neighbour by 0 and divides by an extent of 1: it
// gives back output pixels 0 .. p - 1 as their own source pixels, and comes to output pixel p
// with source pixel p - 1 consumed whole. Where the meshes agree along the start of a line, or
// across all of it (away from the nodes a user moved), those pixels are copied instead.

// The count of leading positions k with map[k] == k, at most length.
int32_t UnmovedPrefix(const double* map, int32_t length);

// Copies a line of length pixels: pixel k from src + 3 k to dst + k dstStep.
void CopyPixelLine(const uint8_t* src, uint8_t* dst, std::ptrdiff_t dstStep, int32_t length);
