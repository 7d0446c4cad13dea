// The level changes of scripts and players, done on an engine: load, then find both players.
#pragma once

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/level/level_host.h"
#include "engine/level/progression.h"

/// The progression of `game`: loads through the level reader, finds both players, and ends the program
/// with a message box when a loaded level lacks one (there is no way back to a playable state then).
class EngineProgression : public level::Progression {
  public:
    /// `levelIni` is the file savemomentanlevel writes, relative to the run folder.
    EngineProgression(Engine& engine, level::LevelHost& host, std::string levelIni = "level.ini")
        : engine_(engine), host_(host), levelIni_(std::move(levelIni)) {}

    bool loadworld(const std::string& name) override;
    bool startnextworld() override;
    bool restartlevel() override;
    void savemomentanlevel() override;

    /// Loads path and finds player 1 and player 2; a missing player shows "no player found !" or
    /// "no player2 found !" in a message box and shuts the program down.
    void loadAndFindPlayers(const std::string& path);

    /// The last call that loaded a level ("loadworld", "startnextworld" or "restartlevel"), and how many
    /// loads those calls made in all: what a headless run reports as the outcome of a level.
    const std::string& lastLoad() const { return lastLoad_; }
    int32_t loads() const { return loads_; }

  private:
    [[noreturn]] void fail(const std::string& text);

    Engine& engine_;
    level::LevelHost& host_;
    std::string levelIni_;
    std::string lastLoad_;
    int32_t loads_ = 0;
};
