// Entry point of editor: runs in the run folder with the real window.
#include "editor/app.h"
#include "platform/sdl/sdl_platform.h"

#include <chrono>

int main() {
    platform::SdlPlatform platform;
    const auto seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    editor::App app(platform, seed);
    app.run();
}
