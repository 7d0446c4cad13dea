// PNG output through libpng: one file, 8-bit RGB, no interlace, written row by row.
#include "tools/common/png_writer.h"

#include <png.h>

#include <cstdio>

namespace tools {
namespace {

// Owns the open file so every exit path closes it.
struct FileCloser {
    std::FILE* file;
    ~FileCloser() {
        if (file) std::fclose(file);
    }
};

// libpng reports errors by longjmp; the writer turns that into a false result, so the state that lives
// across setjmp is kept in plain locals that are not changed after it.
bool writeRows(std::FILE* file, int width, int height, const uint8_t* rgb) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) png_write_row(png, rgb + stride * static_cast<size_t>(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const std::string& path, int width, int height, const uint8_t* rgb) {
    if (width <= 0 || height <= 0 || !rgb) return false;
    FileCloser out{std::fopen(path.c_str(), "wb")};
    if (!out.file) return false;
    if (!writeRows(out.file, width, height, rgb)) return false;
    const bool flushed = std::fflush(out.file) == 0;
    const bool closed = std::fclose(out.file) == 0;
    out.file = nullptr;
    return flushed && closed;
}

} // namespace tools
