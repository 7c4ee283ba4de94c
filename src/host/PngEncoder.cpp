#include "PngEncoder.hpp"

#include "Bitmap24.hpp"
#include "MediaError.hpp"

#include <libdeflate.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

struct FreeCompressor {
    void operator()(libdeflate_compressor* compressor) const {
        libdeflate_free_compressor(compressor);
    }
};
using Compressor = std::unique_ptr<libdeflate_compressor, FreeCompressor>;

// This thread's compressor for a level, made once: the queue's workers encode frame after
// frame at one level.
libdeflate_compressor* CompressorFor(int level) {
    thread_local Compressor compressor;
    thread_local int compressorLevel = 0;
    if (!compressor || compressorLevel != level) {
        compressor.reset(libdeflate_alloc_compressor(level));
        compressorLevel = compressor ? level : 0;
    }
    if (!compressor)
        throw MediaError("cannot encode PNG: no compressor for level " + std::to_string(level));
    return compressor.get();
}

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Starts a chunk: its length, filled in by CloseChunk, and its type. Returns where it starts.
size_t OpenChunk(std::vector<uint8_t>& out, const char type[4]) {
    const size_t start = out.size();
    AppendBigEndian(out, 0);
    out.insert(out.end(), type, type + 4);
    return start;
}

// Ends the chunk that starts at start with the data appended since: its length and checksum.
void CloseChunk(std::vector<uint8_t>& out, size_t start) {
    const size_t length = out.size() - start - 8;
    for (int i = 0; i < 4; ++i)
        out[start + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    AppendBigEndian(out, libdeflate_crc32(0, out.data() + start + 4, length + 4));
}

// The image's rows as PNG stores them before compression, into rows: a filter byte, then R, G,
// B of each pixel, each byte less the byte three before it ("sub").
void FilterRows(const TBitmap& frame, std::vector<uint8_t>& rows) {
    const auto width = static_cast<size_t>(frame.Width());
    const size_t rowBytes = 1 + 3 * width;
    rows.resize(rowBytes * static_cast<size_t>(frame.Height()));
    for (int y = 0; y < frame.Height(); ++y) {
        const uint8_t* in = frame.ScanLine(y); // B, G, R
        uint8_t* out = rows.data() + rowBytes * static_cast<size_t>(y);
        out[0] = 1;
        out[1] = in[2];
        out[2] = in[1];
        out[3] = in[0];
        for (size_t x = 1; x < width; ++x) {
            out[1 + 3 * x] = static_cast<uint8_t>(in[3 * x + 2] - in[3 * x - 1]);
            out[2 + 3 * x] = static_cast<uint8_t>(in[3 * x + 1] - in[3 * x - 2]);
            out[3 + 3 * x] = static_cast<uint8_t>(in[3 * x] - in[3 * x - 3]);
        }
    }
}

} // namespace

std::vector<uint8_t> EncodePng(const TBitmap& frame, int level) {
    TBitmap scratch;
    const TBitmap& source = As24Bit(frame, scratch);
    if (source.Width() <= 0 || source.Height() <= 0)
        throw MediaError("cannot encode PNG: the image is empty");
    libdeflate_compressor* compressor = CompressorFor(level);
    // Frame after frame needs buffers of one size: this thread keeps them.
    thread_local std::vector<uint8_t> rows, packed;
    FilterRows(source, rows);

    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> out(kSignature, kSignature + 8);
    size_t chunk = OpenChunk(out, "IHDR");
    AppendBigEndian(out, static_cast<uint32_t>(source.Width()));
    AppendBigEndian(out, static_cast<uint32_t>(source.Height()));
    // 8 bits a sample, RGB, deflate, adaptive filtering, no interlace.
    out.insert(out.end(), {8, 2, 0, 0, 0});
    CloseChunk(out, chunk);

    packed.resize(libdeflate_zlib_compress_bound(compressor, rows.size()));
    const size_t size = libdeflate_zlib_compress(compressor, rows.data(), rows.size(),
                                                 packed.data(), packed.size());
    if (size == 0 || size > 0x7FFFFFFF)
        throw MediaError("cannot encode PNG: the image is too large");
    chunk = OpenChunk(out, "IDAT");
    out.insert(out.end(), packed.data(), packed.data() + size);
    CloseChunk(out, chunk);

    CloseChunk(out, OpenChunk(out, "IEND"));
    return out;
}

void WriteNewFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw MediaError(std::string("cannot create file: ") + std::strerror(errno));
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += ok ? static_cast<size_t>(n) : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    const int writeErrno = errno;
    if (::close(fd) != 0 || !ok)
        throw MediaError(std::string("cannot write: ") + std::strerror(ok ? errno : writeErrno));
}
