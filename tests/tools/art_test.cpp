// The generated pictures: every image the game loads is in the run folder as a 24-bit BMP that the
// game's own loader accepts, with something to see; the shapes the drawing code relies on hold.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "platform/bmp_loader.h"
#include "platform/files.h"

namespace {

// Every image file the game loads, written as the game names them.
const char* const imageFiles[] = {
    "bmps\\player.bmp",
    "bmps\\box.bmp",
    "bmps\\pin.bmp",
    "bmps\\default.bmp",
    "bmps\\wall.bmp",
    "bmps\\player2.bmp",
    "bmps\\box2.bmp",
    "bmps\\strap.bmp",
    "bmps\\menu\\start.bmp",
    "bmps\\menu\\settings.bmp",
    "bmps\\menu\\quit.bmp",
    "bmps\\aquarium.bmp",
    "bmps\\halfspace.bmp",
    "bmps\\halfspaceline.bmp",
    "bmps\\poisonbox.bmp",
    "bmps\\water.bmp",
    "bmps\\poison.bmp",
    "bmps\\blood.bmp",
    "bmps\\fisch.bmp",
    "bmps\\latern.bmp",
    "bmps\\quad.bmp",
    "bmps\\region.bmp",
    "bmps\\warning.bmp",
    "bmps\\Icons\\Halfspace.bmp",
    "bmps\\Icons\\Circle.bmp",
    "bmps\\Icons\\Bind.bmp",
    "bmps\\Icons\\Waterspace.bmp",
    "bmps\\colors\\red.bmp",
    "bmps\\colors\\green.bmp",
    "bmps\\colors\\blue.bmp",
    "bmps\\colors\\black.bmp",
    "bmps\\colors\\white.bmp",
    "bmps\\colors\\lightblue.bmp",
    "bmps\\colors\\pink.bmp",
    "bmps\\colors\\mudd.bmp",
    "bmps\\colors\\yellow.bmp",
    "bmps\\colors\\sky.bmp",
    "bmps\\colors\\purple.bmp",
    "bmps\\colors\\orange.bmp",
    "bmps\\colors\\grass.bmp",
    "bmps\\colors\\bluegrass.bmp",
    "bmps\\colors\\gray.bmp",
    "bmps\\icewall.bmp",
    "bmps\\icebox.bmp",
    "bmps\\barrel.bmp",
    "bmps\\firecave.bmp",
    "bmps\\Icons\\portal.bmp",
    "bmps\\coloredwall.bmp",
    "bmps\\coloredquad.bmp",
    "bmps\\effect\\flame.bmp",
    "bmps\\effect\\explosion.bmp",
    "bmps\\effect\\drop.bmp",
    "bmps\\effect\\rock.bmp",
    "bmps\\effect\\shock.bmp",
    "bmps\\effect\\blink.bmp",
    "bmps\\effect\\background.bmp",
    "bmps\\effect\\dust.bmp",
    "bmps\\effect\\metal.bmp",
    "bmps\\effect\\raindrop.bmp",
    "bmps\\effect\\bubble.bmp",
    "bmps\\effect\\blue.bmp",
    "bmps\\effect\\flash.bmp",
    "bmps\\effect\\lightning.bmp",
    "bmps\\effect\\snowflake.bmp",
    "bmps\\effect\\red.bmp",
    "bmps\\effect\\greenmarker.bmp",
    "bmps\\effect\\portal1.bmp",
    "bmps\\effect\\portal2.bmp",
    "bmps\\light\\green.bmp",
    "bmps\\light\\red.bmp",
    "bmps\\light\\blue.bmp",
    "bmps\\light\\purple.bmp",
    "bmps\\light\\source.bmp",
    "bmps\\GUI\\fill.bmp",
    "bmps\\GUI\\close.bmp",
    "bmps\\GUI\\minimize.bmp",
    "bmps\\GUI\\edge.bmp",
    "bmps\\GUI\\vertex.bmp",
    "bmps\\GUI\\resize.bmp",
    "bmps\\GUI\\button\\buttonfill.bmp",
    "bmps\\GUI\\button\\buttonedge.bmp",
    "bmps\\GUI\\button\\buttonvertex.bmp",
    "bmps\\GUI\\maximize.bmp",
    "bmps\\GUI\\nobmp.bmp",
    "bmps\\GUI\\trackbar\\trackbarfill.bmp",
    "bmps\\GUI\\trackbar\\trackbaredge.bmp",
    "bmps\\GUI\\trackbar\\trackbarvertex.bmp",
    "bmps\\GUI\\trackbar\\trackbarline.bmp",
    "bmps\\GUI\\trackbar\\trackbarbar.bmp",
    "bmps\\GUI\\scrollarea\\scrollareafill.bmp",
    "bmps\\GUI\\scrollarea\\scrollareaedge.bmp",
    "bmps\\GUI\\scrollarea\\scrollareavertex.bmp",
    "bmps\\GUI\\scrollarea\\scrollarealine.bmp",
    "bmps\\GUI\\scrollarea\\scrollareabar.bmp",
    "bmps\\GUI\\scrollarea\\scrollareaselected.bmp",
};

std::string onDisk(const char* gamePath) {
    return std::string(SOFTBOUND_RUN_DIR) + "/" + platform::nativePath(gamePath);
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface load(const char* gamePath) {
    SDL_RWops* file = SDL_RWFromFile(onDisk(gamePath).c_str(), "rb");
    if (!file) return nullptr;
    Surface surface(platform::loadBmpSurface(file));
    SDL_RWclose(file);
    return surface;
}

// The colour of a pixel of a loaded (32-bit ARGB) surface, alpha dropped.
uint32_t colourAt(const SDL_Surface& surface, int x, int y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch);
    return row[x] & 0x00FFFFFFu;
}

// The bits-per-pixel field of a BMP's info header, or 0 when the file is shorter than the headers.
int bitsPerPixel(const char* gamePath) {
    std::ifstream file(onDisk(gamePath), std::ios::binary);
    unsigned char header[30] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    if (header[0] != 'B' || header[1] != 'M') return 0;
    return header[28] | header[29] << 8;
}

TEST(GeneratedArt, EveryImageIsATwentyFourBitBmpWithSomethingToSee) {
    for (const char* file : imageFiles) {
        SCOPED_TRACE(file);
        EXPECT_EQ(bitsPerPixel(file), 24);
        const Surface surface = load(file);
        ASSERT_NE(surface, nullptr);
        bool visible = false;
        for (int y = 0; y < surface->h && !visible; ++y)
            for (int x = 0; x < surface->w && !visible; ++x) visible = colourAt(*surface, x, y) != 0;
        EXPECT_TRUE(visible) << "all black, so all transparent";
    }
}

TEST(GeneratedArt, TitleBarButtonsAreNineteenHigh) {
    for (const char* file : {"bmps\\GUI\\close.bmp", "bmps\\GUI\\minimize.bmp", "bmps\\GUI\\maximize.bmp"}) {
        SCOPED_TRACE(file);
        const Surface surface = load(file);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->h, 19);
    }
}

// Each player is drawn twice, the second time mirrored: only a symmetric picture looks the same.
TEST(GeneratedArt, PlayersAreLeftRightSymmetric) {
    for (const char* file : {"bmps\\player.bmp", "bmps\\player2.bmp"}) {
        SCOPED_TRACE(file);
        const Surface surface = load(file);
        ASSERT_NE(surface, nullptr);
        int mismatches = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w / 2; ++x)
                mismatches += colourAt(*surface, x, y) != colourAt(*surface, surface->w - 1 - x, y);
        EXPECT_EQ(mismatches, 0);
    }
}

// Small effects are drawn over dark skies with normal blending: a dark outline or fringe reads as a speck,
// so every pixel they show is at least mid-bright in some channel.
TEST(GeneratedArt, SmallEffectsShowNoDarkPixels) {
    for (const char* file :
         {"bmps\\effect\\snowflake.bmp", "bmps\\effect\\rock.bmp", "bmps\\effect\\metal.bmp",
          "bmps\\effect\\drop.bmp", "bmps\\effect\\raindrop.bmp", "bmps\\effect\\bubble.bmp",
          "bmps\\effect\\dust.bmp", "bmps\\effect\\flame.bmp", "bmps\\effect\\blink.bmp",
          "bmps\\effect\\shock.bmp", "bmps\\effect\\blue.bmp"}) {
        SCOPED_TRACE(file);
        const Surface surface = load(file);
        ASSERT_NE(surface, nullptr);
        int dark = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                const uint32_t c = colourAt(*surface, x, y);
                if (c == 0) continue; // transparent
                const uint32_t most = std::max({c >> 16 & 255u, c >> 8 & 255u, c & 255u});
                dark += most < 100; // ink and dark fringes sit far below; shaded sides stay above
            }
        EXPECT_EQ(dark, 0);
    }
}

// Portals and rain trails are drawn as strips of short quads, each carrying its whole picture along one
// piece: a picture that changed along its length would repeat at every piece, so every row is the same.
TEST(GeneratedArt, StripPicturesChangeOnlyAcross) {
    for (const char* file :
         {"bmps\\effect\\portal1.bmp", "bmps\\effect\\portal2.bmp", "bmps\\effect\\blue.bmp"}) {
        SCOPED_TRACE(file);
        const Surface surface = load(file);
        ASSERT_NE(surface, nullptr);
        int differing = 0;
        for (int y = 1; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                differing += colourAt(*surface, x, y) != colourAt(*surface, x, 0);
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
