// The BMP writer: a 14-byte file header, a 40-byte info header, then BGR rows padded to 4 bytes.
#include "tools/art/bmp_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace art {
namespace {

// Builds the whole BMP in memory, headers first and then padded pixel rows, and writes it out in
// one go. putLittle emits the header's numbers lowest byte first, whatever the byte order of the
// machine.
void putLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

bool writeBmp(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    // Rounds the row up to a multiple of 4: a width of 5 needs 15 bytes and gets a stride of 16,
    // one of them padding.
    const uint32_t stride = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = stride * static_cast<uint32_t>(image.height);
    constexpr uint32_t headerBytes = 14 + 40;

    std::vector<uint8_t> out;
    out.reserve(headerBytes + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    putLittle(out, headerBytes + pixelBytes, 4);
    putLittle(out, 0, 4); // reserved
    putLittle(out, headerBytes, 4);
    putLittle(out, 40, 4);
    putLittle(out, static_cast<uint32_t>(image.width), 4);
    putLittle(out, static_cast<uint32_t>(image.height), 4); // positive: rows stored bottom-up
    putLittle(out, 1, 2);                                   // planes
    putLittle(out, 24, 2);                                  // bits per pixel
    putLittle(out, 0, 4);                                   // no compression
    putLittle(out, pixelBytes, 4);
    putLittle(out, 2835, 4); // 72 dots per inch, both ways
    putLittle(out, 2835, 4);
    putLittle(out, 0, 4); // no palette
    putLittle(out, 0, 4);
    for (int y = image.height - 1; y >= 0; --y) {
        // Image rows run top-down without padding, so rgb must hold width * height * 3 bytes.
        const uint8_t* row = &image.rgb[static_cast<size_t>(y) * image.width * 3];
        for (int x = 0; x < image.width; ++x) {
            out.push_back(row[x * 3 + 2]);
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3 + 0]);
        }
        for (uint32_t pad = static_cast<uint32_t>(image.width) * 3; pad < stride; ++pad) out.push_back(0);
    }

    std::error_code error;
    const std::filesystem::path target(path);
    // The error is not examined here: if the folder could not be made, opening the file fails and
    // gives false.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Flushing before the stream is tested lets a write that fails late, as on a full disk, count
    // in the result.
    return static_cast<bool>(file.flush());
}

} // namespace art
