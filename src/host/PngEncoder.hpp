// PNG encoding for writing many large frames quickly: rows with the "sub" filter, compressed
// by libdeflate into a single image data chunk.
#pragma once

#include "graphics/Bitmap.hpp"

#include <cstdint>
#include <string>
#include <vector>

// libdeflate level of the host's frames, with the "sub" row filter alone. On rendered 1920 x
// 1080 morph frames it compresses to about the size of zlib's level 6 with every filter tried
// per row, the usual default, in a fraction of the time; lower levels grow drawn pictures.
inline constexpr int kFramePngLevel = 6;

// The frame as a PNG file (8-bit RGB) at a libdeflate level (1 to 12). Throws MediaError
// when it cannot be encoded.
std::vector<uint8_t> EncodePng(const TBitmap& frame, int level = kFramePngLevel);

// Writes bytes to a new file at path and flushes it to disk. Throws MediaError.
void WriteNewFile(const std::string& path, const std::vector<uint8_t>& bytes);
