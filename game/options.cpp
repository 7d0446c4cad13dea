// Strict parsing of the game's options: every argument must be a known option with its value.
#include "game/options.h"

namespace game {

GameOptions parseGameOptions(const std::vector<std::string>& args) {
    GameOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--level") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                options.error = "--level needs a level file";
                return options;
            }
            options.level = args[++i];
        } else {
            options.error = "unknown option: " + arg;
            return options;
        }
    }
    return options;
}

} // namespace game
