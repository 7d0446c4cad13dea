// Entry point of game: runs in the run folder with the real window.
#include "game/app.h"
#include "platform/sdl/sdl_platform.h"

#include <chrono>

int main() {
    platform::SdlPlatform platform;
    const auto seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    game::App app(platform, seed);
    app.run();
}
