// Comparing a headless frame with a reference image kept in the tests, within a tolerance, and loading the
// images the build drew. Header-only: only test programs (which link GoogleTest) include it.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/images.h"
#include "platform/headless/headless_platform.h"

namespace testing_support {

namespace detail {

// A picture read back as 32-bit ARGB pixels, freed with the object.
struct Picture {
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = SDL_LoadBMP(path.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    uint32_t at(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    SDL_Surface* surface = nullptr;
};

inline int channelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return most;
}

} // namespace detail

/// Whether the frame on the headless screen matches the BMP at referencePath (a path in the source
/// tree): at most `allowedFraction` of its pixels may differ by more than `tolerance` in some channel.
/// With SOFTBOUND_WRITE_REFERENCES set in the environment the frame is written there instead, and the
/// comparison fails so that nobody mistakes a rewrite for a pass.
inline ::testing::AssertionResult matchesReference(const platform::HeadlessPlatform& screen,
                                                   const std::string& referencePath, int tolerance = 24,
                                                   double allowedFraction = 0.005) {
    const std::string framePath =
        (std::filesystem::temp_directory_path() / ("softbound-frame-" + std::to_string(::getpid()) + ".bmp"))
            .string();
    if (!screen.saveFrame(framePath)) return ::testing::AssertionFailure() << "the frame could not be saved";
    if (std::getenv("SOFTBOUND_WRITE_REFERENCES")) {
        std::filesystem::create_directories(std::filesystem::path(referencePath).parent_path());
        std::filesystem::copy_file(framePath, referencePath,
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(framePath);
        return ::testing::AssertionFailure() << "reference written to " << referencePath;
    }
    const detail::Picture frame(framePath), reference(referencePath);
    std::filesystem::remove(framePath);
    if (!reference.surface)
        return ::testing::AssertionFailure() << "no reference at " << referencePath
                                             << " (run with SOFTBOUND_WRITE_REFERENCES=1 to write it)";
    if (!frame.surface || frame.surface->w != reference.surface->w ||
        frame.surface->h != reference.surface->h)
        return ::testing::AssertionFailure() << "the frame and the reference differ in size";
    long differing = 0;
    for (int y = 0; y < frame.surface->h; ++y)
        for (int x = 0; x < frame.surface->w; ++x)
            if (detail::channelDifference(frame.at(x, y), reference.at(x, y)) > tolerance) ++differing;
    const long allowed = static_cast<long>(allowedFraction * frame.surface->w * frame.surface->h);
    if (differing > allowed)
        return ::testing::AssertionFailure()
               << differing << " pixels differ from " << referencePath << " (at most " << allowed << " may)";
    return ::testing::AssertionSuccess();
}

/// Loads the images the build drew into its run folder, as the programs load them.
inline void loadRunFolderImages(platform::Platform& screen, render::Images& images, int width, int height) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(SOFTBOUND_RUN_DIR);
    render::loadAllImages(screen, images, width, height);
    std::filesystem::current_path(previous);
}

} // namespace testing_support
