// Every image the programs draw: the load order, the named image table and the colour words.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/image_slots.h"
#include "engine/core/random.h"
#include "platform/platform.h"

namespace render {

using core::customImageBase;
using core::effectImageBase;
using core::guiImageBase;
using core::lightImageBase;

/// One entry of the named image table: an entity type (or custom image name) and how it is drawn.
struct NamedImage {
    std::string name;
    int16_t image = 0;
    int16_t alpha = 255;
};

/// Half the size of a custom image, for the editor's custom-object tool.
struct CustomImageSize {
    int16_t halfWidth = 0;
    int16_t halfHeight = 0;
    const NamedImage* named = nullptr; // the table entry of the image (list elements never move)
};

/// What a named-image lookup finds.
struct ImageChoice {
    int image = 0;
    int alpha = 255;
};

/// The loaded images' bookkeeping; the pixels themselves live in the platform's slots.
struct Images {
    std::list<NamedImage> named;
    std::list<CustomImageSize> customSizes;
    int16_t guiWidth = 1280; // the screen size the windows maximise to and clamp snapshots by
    int16_t guiHeight = 1024;
};

/// The image slot of the blank 1 x 1 image that buttons made without an image use.
inline constexpr int blankButtonImage = guiImageBase + 6;
/// The "no image" picture of image widgets made without one.
inline constexpr int noImagePicture = guiImageBase + 11;
/// The full-screen snapshot slot of the key-capture screen.
inline constexpr int keyCaptureImage = guiImageBase + 23;

/// Loads every image set in its fixed order, the GUI set from guiBase; missing files leave empty slots
/// without a word.
void loadAllImages(platform::Platform& platform, Images& images, int screenWidth, int screenHeight,
                   int guiBase = guiImageBase);

/// Loads one image into a slot and appends its table entry (the entry is kept even when loading fails).
void loadNamedImage(platform::Platform& platform, Images& images, const std::string& path, int slot,
                    int alpha, std::string_view name);

/// The first table entry of that name; none for an empty word or no match.
std::optional<ImageChoice> namedImage(const Images& images, std::string_view word);

/// The colour swatch of a colour word; "random" picks one anew at every call, others give light blue.
int colourImage(core::Random& random, std::string_view word);

} // namespace render
