// Entry point of game: runs in the run folder with the real window.
#include "game/app.h"
#include "game/options.h"
#include "platform/files.h"
#include "platform/replay.h"
#include "platform/sdl/sdl_platform.h"

#include <chrono>
#include <cstdio>

// Turns the command line into one running game. Refused options or an unusable replay end with
// status 2 before the platform is built; otherwise the App receives its seed, level, recording or
// replay and takes over.
int main(int argc, char** argv) {
    const game::GameOptions options = game::parseGameOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n%s\n", options.error.c_str(), game::gameUsage);
        return 2;
    }
    std::optional<platform::Replay> replay;
    if (!options.replay.empty()) {
        // This preset text is reported when the file can't be read, since parseReplay, which
        // receives error, is then not called.
        std::string text, error = "cannot be read";
        if (platform::readWholeFile(options.replay, platform::maxReplayBytes, text))
            replay = platform::parseReplay(text, error);
        if (!replay) {
            std::fprintf(stderr, "%s: %s\n", options.replay.c_str(), error.c_str());
            return 2;
        }
    }
    platform::SdlPlatform platform;
    const auto seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    game::App app(platform, seed);
    // These settings must be handed over before run(), which begins with start().
    if (!options.level.empty()) app.startWith(options.level);
    if (!options.record.empty()) app.recordTo(options.record);
    if (replay) app.replay(std::move(*replay));
    app.run();
}
