// Contact sheet layout: a title, then per group a heading and rows of cells with picture and label.
#include "tools/art/contact_sheet.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/bmp_loader.h"
#include "tools/art/catalogue.h"
#include "tools/common/png_writer.h"

namespace art {
namespace {

constexpr int sheetWidth = 1280;
constexpr int margin = 32;
constexpr int cellWidth = 152;
constexpr int pictureSide = 128;
// The 44 pixels below the picture hold the two label lines, at offsets 2 and 19, and the gap to
// the next row.
constexpr int cellHeight = pictureSide + 44;
constexpr int headingHeight = 40;
constexpr int titleHeight = 64;
// Whole cells between the side margins: (1280 - 64) / 152 = 8. The height calculation and the
// drawing loop both rely on this value.
constexpr int columns = (sheetWidth - 2 * margin) / cellWidth;

struct Pixel8 {
    uint8_t r, g, b;
};

const Pixel8 background{22, 26, 34};
const Pixel8 cellBackground{32, 38, 48};
const Pixel8 checkerDark{48, 52, 62};
const Pixel8 checkerLight{70, 75, 88};

// A loaded picture: its pixels and which of them are transparent (pure black).
struct Picture {
    // There is no separate mask: drawPicture recognises transparent pixels by their black value.
    // The size means something only when loaded is true.
    int width = 0;
    int height = 0;
    std::vector<Pixel8> pixels;
    bool loaded = false;
};

// Any failure returns a Picture with loaded still false, which the caller shows as a missing cell.
// The file is closed as soon as the loader returns, whether or not it gave a surface.
Picture loadPicture(const std::string& path) {
    Picture picture;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return picture;
    SDL_Surface* surface = platform::loadBmpSurface(file);
    SDL_RWclose(file);
    if (!surface) return picture;
    picture.width = surface->w;
    picture.height = surface->h;
    picture.pixels.resize(static_cast<size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found by byte offset
        // before the cast. Pixels are read as 32-bit values with red in bits 16 to 23: 0x00102030
        // gives 16, 32, 48.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            picture.pixels[static_cast<size_t>(y) * surface->w + x] = {static_cast<uint8_t>(row[x] >> 16),
                                                                       static_cast<uint8_t>(row[x] >> 8),
                                                                       static_cast<uint8_t>(row[x])};
    }
    SDL_FreeSurface(surface);
    picture.loaded = true;
    return picture;
}

class Sheet {
  public:
    Sheet(int width, int height)
        : width_(width), height_(height), rgb_(static_cast<size_t>(width) * height * 3) {
        fillRect(0, 0, width, height, background);
    }

    // Points outside the sheet are dropped, so callers may draw across an edge without clipping
    // first.
    void set(int x, int y, Pixel8 p) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        uint8_t* out = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
        out[0] = p.r;
        out[1] = p.g;
        out[2] = p.b;
    }

    // Moves each channel towards the colour by the coverage, which must not exceed 1 because the
    // result is not clamped: 32 towards 210 at 0.5 gives 121.
    void blend(int x, int y, Pixel8 p, float coverage) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
        uint8_t* out = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
        const uint8_t c[3] = {p.r, p.g, p.b};
        for (int i = 0; i < 3; ++i)
            out[i] = static_cast<uint8_t>(std::lround(out[i] + (c[i] - out[i]) * coverage));
    }

    void fillRect(int x0, int y0, int w, int h, Pixel8 p) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) set(x, y, p);
    }

    void text(const Mask& mask, int x0, int y0, Pixel8 colour) {
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x) blend(x0 + x, y0 + y, colour, mask.at(x, y));
    }

    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* data() const { return rgb_.data(); }

  private:
    int width_, height_;
    std::vector<uint8_t> rgb_;
};

// Squares of 8 pixels, counted from the drawn picture's own corner, so each picture starts with a
// dark square: (0, 0) is dark, (8, 0) light, (8, 8) dark.
Pixel8 checker(int x, int y) {
    return ((x / 8 + y / 8) % 2 == 0) ? checkerDark : checkerLight;
}

// Fits the picture into the square: small pictures grow by a whole factor (crisp pixels), large ones
// shrink with every covered source pixel averaged; transparent pixels show the checkerboard.
void drawPicture(Sheet& sheet, const Picture& picture, int left, int top) {
    const float fit = std::min(float(pictureSide) / picture.width, float(pictureSide) / picture.height);
    // A 32-pixel side grows 4 times to 128, while a 96-pixel one fits 1.33 times and so stays at
    // 96. The cap of 8 keeps tiny pictures small: 8 pixels become 64, not 128.
    const float scale = fit >= 1.0f ? std::min(std::floor(fit), 8.0f) : fit;
    // At least one pixel remains on each axis, even when a very long, thin picture would round to
    // zero.
    const int w = std::max(1, static_cast<int>(std::lround(picture.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(picture.height * scale)));
    const int x0 = left + (pictureSide - w) / 2, y0 = top + (pictureSide - h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx0 = static_cast<int>(x / scale), sy0 = static_cast<int>(y / scale);
            // When enlarging, both ends can fall on the same source pixel, so the range is widened
            // to one. When shrinking by half, x = 3 covers source columns 6 and 7.
            const int sx1 = std::max(sx0 + 1, static_cast<int>((x + 1) / scale));
            const int sy1 = std::max(sy0 + 1, static_cast<int>((y + 1) / scale));
            const Pixel8 back = checker(x, y);
            float sum[3] = {0, 0, 0};
            int count = 0;
            for (int sy = sy0; sy < std::min(sy1, picture.height); ++sy) {
                for (int sx = sx0; sx < std::min(sx1, picture.width); ++sx) {
                    Pixel8 p = picture.pixels[static_cast<size_t>(sy) * picture.width + sx];
                    // The checkerboard replaces black before averaging, so half-transparent areas
                    // blend with it instead of darkening.
                    if (p.r == 0 && p.g == 0 && p.b == 0) p = back;
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    ++count;
                }
            }
            // Rounding of the drawn size can put the source range past the picture's edge;
            // skipping avoids dividing by zero.
            if (count == 0) continue;
            sheet.set(x0 + x, y0 + y,
                      {static_cast<uint8_t>(sum[0] / count), static_cast<uint8_t>(sum[1] / count),
                       static_cast<uint8_t>(sum[2] / count)});
        }
    }
}

void drawMissing(Sheet& sheet, int left, int top) {
    const Pixel8 red{220, 60, 60};
    // Draws a cross from two diagonals, each three pixels wide and inset by 8 from the square's
    // edges.
    for (int i = 8; i < pictureSide - 8; ++i) {
        for (int t = -1; t <= 1; ++t) {
            sheet.set(left + i + t, top + i, red);
            sheet.set(left + pictureSide - 1 - i + t, top + i, red);
        }
    }
}

std::string fileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keeps the trailing slash: "GUI/button/buttonfill.bmp" gives "bmps/GUI/button/", and a path
// without a folder gives "bmps/".
std::string folderName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "bmps/" : "bmps/" + path.substr(0, slash + 1);
}

} // namespace

// Shows the files found in bmpsFolder, not fresh output of the painters. It measures the sheet
// first and draws second, so a layout change must be made in both passes.
bool writeContactSheet(const std::string& pngPath, const std::string& bmpsFolder,
                       const Lettering& lettering) {
    const std::vector<Artwork>& all = artworks();
    const Group order[] = {Group::Objects, Group::Colours, Group::Icons, Group::Menu,
                           Group::Effects, Group::Lights,  Group::Gui};

    int height = titleHeight;
    for (Group group : order) {
        const auto n =
            std::count_if(all.begin(), all.end(), [&](const Artwork& a) { return a.group == group; });
        // Rounds up to whole rows: 24 pictures need (24 + 7) / 8 = 3 rows, and 17 also need 3.
        height += headingHeight + static_cast<int>((n + columns - 1) / columns) * cellHeight;
    }
    height += margin / 2;

    Sheet sheet(sheetWidth, height);
    const Pixel8 titleColour{235, 238, 245}, headingColour{96, 206, 232}, labelColour{210, 214, 222};
    const Pixel8 detailColour{128, 136, 150};
    sheet.text(lettering.render("Softbound: every picture the game loads", 22), margin, 18, titleColour);

    bool complete = true;
    int y = titleHeight;
    for (Group group : order) {
        sheet.text(lettering.render(groupTitle(group), 16), margin, y + 12, headingColour);
        y += headingHeight;
        int column = 0;
        for (const Artwork& artwork : all) {
            if (artwork.group != group) continue;
            const int left = margin + column * cellWidth + (cellWidth - pictureSide) / 2;
            // The panel is 136 by 168 in a cell of 152 by 172, which leaves the gaps between
            // neighbours.
            sheet.fillRect(left - 4, y - 4, pictureSide + 8, pictureSide + 40, cellBackground);
            const Picture picture = loadPicture(bmpsFolder + "/" + artwork.path);
            std::string detail = folderName(artwork.path);
            if (picture.loaded) {
                drawPicture(sheet, picture, left, y);
                detail += "  " + std::to_string(picture.width) + "x" + std::to_string(picture.height);
            } else {
                drawMissing(sheet, left, y);
                detail += "  missing";
                complete = false;
            }
            const Mask name = lettering.render(fileName(artwork.path), 11);
            sheet.text(name, left + (pictureSide - name.width) / 2, y + pictureSide + 2, labelColour);
            const Mask folder = lettering.render(detail, 9);
            sheet.text(folder, left + (pictureSide - folder.width) / 2, y + pictureSide + 19, detailColour);
            if (++column == columns) {
                column = 0;
                y += cellHeight;
            }
        }
        // Only a partly filled last row still needs its height added; a full one has already moved
        // y on.
        if (column != 0) y += cellHeight;
    }
    // The sheet is written even when pictures are missing, so false means either a failed write or
    // an incomplete set.
    if (!tools::writePng(pngPath, sheet.width(), sheet.height(), sheet.data())) return false;
    return complete;
}

} // namespace art
