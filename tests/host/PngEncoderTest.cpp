// The host's PNG frames read back pixel for pixel by an independent decoder, at sizes whose
// rows end on every padding and from frames of both pixel formats.
#include "PngEncoder.hpp"

#include "Application.hpp"
#include "backends/headless/HeadlessBackend.hpp"
#include "graphics/ImageFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(PngEncoder, FramesReadBackPixelForPixel) {
    TApplication app{std::make_unique<HeadlessBackend>()};
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "encoded.png").string();
    struct Case {
        int width, height;
        TPixelFormat format;
    } cases[] = {
        {1, 1, pf24bit}, {2, 3, pf24bit}, {23, 11, pf24bit}, {64, 5, pf24bit}, {7, 4, pf32bit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TBitmap frame(c.width, c.height, c.format);
        // The seed depends on the size, so each case draws different pixels; for 23x11 it starts
        // at 23 * 31 + 11 = 724.
        uint32_t seed = static_cast<uint32_t>(c.width * 31 + c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // This is a linear congruential step, and unsigned arithmetic wraps it modulo
                // 2^32.
                seed = seed * 1664525u + 1013904223u;
                // The shift drops the low 8 bits, whose periods in this recurrence are short, and
                // the mask keeps 24 bits for the colour.
                frame.SetPixel(x, y, seed >> 8 & 0xFFFFFF);
            }
        // Each frame is encoded at three levels, so every level must decode to the same pixels.
        for (const int level : {1, kFramePngLevel, 12}) {
            const std::vector<uint8_t> png = EncodePng(frame, level);
            // The temporary stream closes at the end of this statement, which flushes the bytes
            // before LoadImageFile reads the file.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
            TBitmap back;
            std::string error;
            ASSERT_TRUE(LoadImageFile(path, back, error)) << error;
            ASSERT_EQ(back.Width(), c.width);
            ASSERT_EQ(back.Height(), c.height);
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    ASSERT_EQ(back.Pixel(x, y), frame.Pixel(x, y)) << x << ", " << y;
        }
    }
    std::filesystem::remove(path);
}

} // namespace
