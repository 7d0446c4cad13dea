// Loading the image sets in their order, and the two lookups by word.
#include "engine/render/images.h"

#include <array>

#include "platform/files.h"

namespace render {

namespace {

// The object images in load order; an empty name is still entered in the table (and never found),
// a null name is not entered at all.
struct ObjectImage {
    int slot;
    const char* path;
    const char* name;
    int alpha;
};

constexpr ObjectImage objectImages[] = {
    {0, "bmps\\player.bmp", "", 255},
    {1, "bmps\\box.bmp", "box", 255},
    {2, "bmps\\pin.bmp", "", 255},
    {3, "bmps\\default.bmp", "", 255},
    {4, "bmps\\wall.bmp", "wall", 255},
    {5, "bmps\\player2.bmp", "", 255},
    {6, "bmps\\box2.bmp", "box2", 255},
    {7, "bmps\\strap.bmp", "strap", 255},
    {10, "bmps\\menu\\start.bmp", "start", 255},
    {11, "bmps\\menu\\settings.bmp", "settings", 255},
    {12, "bmps\\menu\\quit.bmp", "quit", 255},
    {13, "bmps\\aquarium.bmp", "aquarium", 50},
    {8, "bmps\\halfspace.bmp", "", 100},
    {9, "bmps\\halfspaceline.bmp", "", 255},
    {16, "bmps\\poisonbox.bmp", "", 255},
    {14, "bmps\\water.bmp", "", 255},
    {15, "bmps\\poison.bmp", "", 255},
    {17, "bmps\\blood.bmp", "", 255},
    {18, "bmps\\fisch.bmp", "", 255},
    {19, "bmps\\latern.bmp", "latern", 100},
    {20, "bmps\\quad.bmp", "quad", 255},
    {21, "bmps\\region.bmp", "region", 255},
    {23, "bmps\\warning.bmp", "", 255},
    {24, "bmps\\Icons\\Halfspace.bmp", nullptr, 0},
    {25, "bmps\\Icons\\Circle.bmp", nullptr, 0},
    {26, "bmps\\Icons\\Bind.bmp", nullptr, 0},
    {27, "bmps\\Icons\\Waterspace.bmp", nullptr, 0},
};

// The colour swatches from slot 28 on, in the order of their slots.
constexpr std::array<const char*, 15> colourWords = {"red",       "green",  "blue",  "black",     "white",
                                                     "lightblue", "pink",   "mudd",  "yellow",    "sky",
                                                     "purple",    "orange", "grass", "bluegrass", "gray"};
constexpr int firstColourImage = 28;
constexpr int lightBlueImage = 33;

constexpr ObjectImage laterObjectImages[] = {
    {43, "bmps\\icewall.bmp", "icewall", 255},   {44, "bmps\\icebox.bmp", "icebox", 255},
    {45, "bmps\\barrel.bmp", "barrel", 255},     {46, "bmps\\firecave.bmp", "firecave", 255},
    {47, "bmps\\Icons\\portal.bmp", nullptr, 0}, {48, "bmps\\coloredwall.bmp", nullptr, 0},
    {49, "bmps\\coloredquad.bmp", nullptr, 0},
};

// Effect images by offset from their base; offset 7 has no file.
constexpr std::array<const char*, 20> effectFiles = {
    "flame",     "explosion", "drop",  "rock",        "shock",   "blink",  "background",
    nullptr,     "dust",      "metal", "raindrop",    "bubble",  "blue",   "flash",
    "lightning", "snowflake", "red",   "greenmarker", "portal1", "portal2"};

// Light images are loaded in this order, each at its own offset.
struct LightImage {
    int offset;
    const char* file;
};
constexpr LightImage lightFiles[] = {{1, "red"}, {2, "blue"}, {0, "green"}, {3, "purple"}, {4, "source"}};

// GUI images by offset from their base; 6 is made blank at load time, 23 is a snapshot slot.
constexpr std::array<const char*, 23> guiFiles = {
    "fill",
    "close",
    "minimize",
    "edge",
    "vertex",
    "resize",
    nullptr,
    "button\\buttonfill",
    "button\\buttonedge",
    "button\\buttonvertex",
    "maximize",
    "nobmp",
    "trackbar\\trackbarfill",
    "trackbar\\trackbaredge",
    "trackbar\\trackbarvertex",
    "trackbar\\trackbarline",
    "trackbar\\trackbarbar",
    "scrollarea\\scrollareafill",
    "scrollarea\\scrollareaedge",
    "scrollarea\\scrollareavertex",
    "scrollarea\\scrollarealine",
    "scrollarea\\scrollareabar",
    "scrollarea\\scrollareaselected",
};

void loadObjectImage(platform::Platform& platform, Images& images, const ObjectImage& entry) {
    if (entry.name)
        loadNamedImage(platform, images, entry.path, entry.slot, entry.alpha, entry.name);
    else
        platform.loadImage(entry.slot, entry.path);
}

// Custom images: every "*.bmp" of bmps\custom in listing order, named by the file name without its
// extension, from the custom base up to the end of their range.
void loadCustomImages(platform::Platform& platform, Images& images, int end) {
    int slot = customImageBase;
    for (const platform::DirEntry& entry : platform::listDirectory("bmps\\custom", "*.bmp")) {
        if (entry.directory) continue;
        if (slot >= end) break;
        const std::string& file = entry.name;
        loadNamedImage(platform, images, "bmps\\custom\\" + file, slot, 255,
                       std::string_view(file).substr(0, file.size() - 4));
        images.customSizes.push_back({static_cast<int16_t>(platform.imageWidth(slot) / 2),
                                      static_cast<int16_t>(platform.imageHeight(slot) / 2),
                                      &images.named.back()});
        ++slot;
    }
}

} // namespace

void loadNamedImage(platform::Platform& platform, Images& images, const std::string& path, int slot,
                    int alpha, std::string_view name) {
    platform.loadImage(slot, path);
    images.named.push_back({std::string(name), static_cast<int16_t>(slot), static_cast<int16_t>(alpha)});
}

void loadAllImages(platform::Platform& platform, Images& images, int screenWidth, int screenHeight,
                   int guiBase) {
    for (const ObjectImage& entry : objectImages) loadObjectImage(platform, images, entry);
    for (size_t i = 0; i < colourWords.size(); ++i)
        platform.loadImage(firstColourImage + static_cast<int>(i),
                           std::string("bmps\\colors\\") + colourWords[i] + ".bmp");
    for (const ObjectImage& entry : laterObjectImages) loadObjectImage(platform, images, entry);

    // A GUI set above the custom base (the editor's) ends the custom images' range.
    loadCustomImages(platform, images, guiBase > customImageBase ? guiBase : core::customImageEnd);

    for (size_t k = 0; k < effectFiles.size(); ++k)
        if (effectFiles[k])
            platform.loadImage(effectImageBase + static_cast<int>(k),
                               std::string("bmps\\effect\\") + effectFiles[k] + ".bmp");
    for (const LightImage& light : lightFiles)
        platform.loadImage(lightImageBase + light.offset, std::string("bmps\\light\\") + light.file + ".bmp");
    for (size_t k = 0; k < guiFiles.size(); ++k) {
        const int slot = guiBase + static_cast<int>(k);
        if (guiFiles[k])
            platform.loadImage(slot, std::string("bmps\\GUI\\") + guiFiles[k] + ".bmp");
        else
            platform.createImage(slot, 1, 1);
    }
    images.guiWidth = static_cast<int16_t>(screenWidth);
    images.guiHeight = static_cast<int16_t>(screenHeight);
}

std::optional<ImageChoice> namedImage(const Images& images, std::string_view word) {
    if (word.empty()) return std::nullopt;
    for (const NamedImage& entry : images.named)
        if (entry.name == word) return ImageChoice{entry.image, entry.alpha};
    return std::nullopt;
}

int colourImage(core::Random& random, std::string_view word) {
    if (word == "random") return firstColourImage + random.next(14);
    for (size_t i = 0; i < colourWords.size(); ++i)
        if (word == colourWords[i]) return firstColourImage + static_cast<int>(i);
    return lightBlueImage;
}

} // namespace render
