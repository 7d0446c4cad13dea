// The icon generator: paints the desktop icon as 48, 128 and 256 pixel PNG files with transparency.
//   icon_generator <folder>   writes <folder>/hicolor/<N>x<N>/apps/softbound.png
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/icon_art.h"

namespace {

// The canvas as straight (not premultiplied) RGBA8 rows, top row first.
std::vector<uint8_t> straightRgba(const art::Canvas& canvas) {
    std::vector<uint8_t> out;
    // Four bytes per pixel, so the 256 pixel icon takes 262144 bytes in one allocation.
    out.reserve(static_cast<size_t>(canvas.width()) * canvas.height() * 4);
    // Rounds to the nearest step instead of cutting off: 0.5 becomes 127.5 and is stored as 128.
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(art::saturate(v) * 255.0f)); };
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const art::Rgba p = canvas.pixel(x, y);
            const float a = art::saturate(p.a);
            // Divides the alpha back out of the colour: red 0.25 at alpha 0.5 gives k = 2 and a
            // straight red of 0.5. A fully transparent pixel takes k = 0, which avoids dividing by
            // zero and stores black.
            const float k = a > 0.0f ? 1.0f / a : 0.0f;
            out.insert(out.end(), {byte(p.r * k), byte(p.g * k), byte(p.b * k), byte(a)});
        }
    }
    return out;
}

// libpng reports errors by longjmp; nothing that needs unwinding lives across the setjmp.
bool writeRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // Null handlers leave libpng's own error handling in place, which ends in the jump caught
    // below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Volatile because it changes after setjmp; a plain local could hold an indeterminate value
    // after the jump back.
    volatile bool written = false;
    // setjmp gives 0 on the first pass. An error inside the block returns here with a nonzero
    // value, so the block is skipped and the cleanup still runs.
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) png_write_row(png, rgba.data() + static_cast<size_t>(y) * width * 4);
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // fclose comes first so the file is closed even after a failed write; its result counts
    // because flushing the last buffered bytes can fail too.
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_generator <folder>\n");
        return 2;
    }
    // The first failure ends the run, and sizes already written stay on disk.
    for (int size : {48, 128, 256}) {
        const std::string side = std::to_string(size);
        const std::filesystem::path folder =
            std::filesystem::path(argv[1]) / "hicolor" / (side + "x" + side) / "apps";
        std::error_code error;
        // This overload reports through the error code instead of throwing, and a folder that
        // already exists is no error.
        std::filesystem::create_directories(folder, error);
        const std::string path = (folder / "softbound.png").string();
        const art::Canvas canvas = art::paintAppIcon(size);
        if (error || !writeRgbaPng(path, size, size, straightRgba(canvas))) {
            std::fprintf(stderr, "icon_generator: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
