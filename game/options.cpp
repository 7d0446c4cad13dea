// Strict parsing of the game's options: every argument must be a known option with its value.
#include "game/options.h"

namespace game {

// Walks the arguments in option and value pairs, stopping at the first bad one, then checks the
// combination. An empty field means the option was not given.
GameOptions parseGameOptions(const std::vector<std::string>& args) {
    GameOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string* value = arg == "--level"    ? &options.level
                             : arg == "--record" ? &options.record
                             : arg == "--replay" ? &options.replay
                                                 : nullptr;
        if (!value) {
            options.error = "unknown option: " + arg;
            return options;
        }
        // An empty value is refused because it would look like an absent option. Any other text is
        // accepted, so "--level --record" takes "--record" as the path.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            options.error = arg + " needs a value";
            return options;
        }
        if (!value->empty()) {
            options.error = arg + " is given twice";
            return options;
        }
        *value = args[++i];
    }
    // Checked after the loop so that the options may come in either order. With --record and
    // --replay but no --level, the second message replaces the first.
    if (!options.record.empty() && options.level.empty()) options.error = "--record needs --level";
    if (!options.replay.empty() && (!options.level.empty() || !options.record.empty()))
        options.error = "--replay brings its own level and cannot be recorded";
    return options;
}

} // namespace game
