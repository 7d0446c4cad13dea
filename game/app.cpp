// The game's spine: start-up order, outer loop, menu frame, play frame and shutdown.
#include "game/app.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/numbers.h"
#include "engine/gui/tips_and_messages.h"
#include "engine/gui/windows.h"
#include "engine/level/catalogue.h"
#include "engine/level/level_reader.h"
#include "engine/level/progression.h"
#include "engine/physics/liquids.h"
#include "engine/physics/step.h"
#include "engine/players/body_controller.h"
#include "engine/players/find_player.h"
#include "engine/players/pad_bindings_file.h"
#include "engine/players/player_input.h"
#include "engine/render/effects.h"
#include "engine/render/frame.h"
#include "engine/render/weather.h"
#include "engine/render/world_reactions.h"
#include "engine/script/trigger_pass.h"
#include "game/key_bindings.h"
#include "platform/files.h"

namespace game {

App::App(platform::Platform& platform, uint64_t seed) : engine_(platform, seed), seed_(seed) {}

void App::fail(const std::string& message) {
    engine_.platform.messageBox("Error", message);
    shutdown();
}

void App::shutdown() {
    engine_.platform.exit(0);
    std::abort(); // the platform's exit never returns; the compiler cannot see that through the virtual call
}

void App::start() {
    platform::Platform& screen = engine_.platform;
    if (!screen.initSprites()) fail("command error : InitSprite() !");
    const std::vector<platform::DisplayMode> modes = screen.displayModes();

    // settings.ini is validated against the display and rewritten on every start.
    if (!readScreenSettings(settingsFile, settings_)) fail("error in the settings.ini !");
    if (!replay_) {
        validateScreenSize(settings_, modes);
        writeScreenSettings(settingsFile, settings_, modes);
        // Read back what was just written, so the game runs on exactly what the file now says.
        if (!readScreenSettings(settingsFile, settings_)) fail("error in the settings.ini !");
    }
    loadBindings(keysFile, engine_.bindings);
    players::loadPadBindings(padsFile, engine_.pads);
    if (!level::readLevelIni(levelFile, engine_.currentLevel)) fail("error in the level.ini !");
    if (replay_) useReplay();

    const int W = core::roundToInt(settings_.width), H = core::roundToInt(settings_.height);
    engine_.camera.width = W;
    engine_.camera.height = H;
    engine_.camera.zoom = render::defaultZoom(W);

    platform::ScreenRequest request;
    request.width = W;
    request.height = H;
    request.windowed = settings_.windowed == 1;
    if (!screen.openScreen(request)) {
        if (request.windowed) fail("could not open windowed screen!");
        fail("could not open screen ! (" + std::to_string(W) + "x" + std::to_string(H) + ")");
    }
    render::loadAllImages(screen, engine_.images, W, H);
    if (!recordPath_.empty()) startRecording();
    enterMenu();
    if (!startLevelPath_.empty()) {
        engine_.currentLevel = startLevelPath_;
        startLevel();
    }
}

// A replay brings its own screen, bindings, seed and start level: whatever reaches the world is as
// it was when it was recorded.
void App::useReplay() {
    settings_.width = replay_->width;
    settings_.height = replay_->height;
    settings_.windowed = 1;
    engine_.bindings.map.clear();
    for (size_t i = 0; i < replay_->keys.size() && i < players::bindingNames.size(); ++i)
        engine_.bindings.map[players::bindingNames[i]] = static_cast<int16_t>(replay_->keys[i]);
    engine_.pads = players::defaultPadBindings(); // recorded sessions use the shipped pad mapping
    engine_.random.seed(replay_->seed);
    startLevelPath_ = replay_->level;
    player_ = std::make_unique<platform::ReplayPlayer>(*replay_);
    engine_.platform.setInputFeed([this](platform::RawInput& input) { return player_->next(input); });
}

void App::startRecording() {
    platform::Replay header;
    header.level = startLevelPath_.empty() ? engine_.currentLevel : startLevelPath_;
    header.seed = seed_;
    header.width = engine_.camera.width;
    header.height = engine_.camera.height;
    for (const char* name : players::bindingNames) header.keys.push_back(engine_.bindings.code(name));
    engine_.pads = players::defaultPadBindings(); // so that the replay maps the pads as it was played
    recorder_ = std::make_unique<platform::ReplayRecorder>(std::move(header));
    engine_.platform.setInputTap([this](const platform::RawInput& input) { recorder_->sampled(input); });
    // However the program ends (quit, window closed, a failed restart), the session is written.
    engine_.platform.setExitHook([this] {
        if (!platform::writeFileAtomically(recordPath_, platform::replayText(recorder_->replay())))
            std::fprintf(stderr, "could not write the replay %s\n", recordPath_.c_str());
    });
}

void App::run() {
    start();
    for (;;) frame();
}

void App::frame() {
    // In the menu the pads move the pointer and A clicks; in play they steer the players.
    engine_.platform.setPadPointer(loop_ == Loop::Menu);
    engine_.platform.sampleInput();
    if (loop_ == Loop::Menu) {
        menuFrame();
        if (menu_.state == "start") startLevel();
        return;
    }
    playFrame();
    // Escape (or a pad's Start) leaves the level, tested after every play frame, also after inactive ones.
    const platform::PadInput start{platform::PadInput::Button, platform::pad::Start};
    if (engine_.platform.keyReleased(platform::key::Escape) || engine_.platform.padReleased(0, start) ||
        engine_.platform.padReleased(1, start))
        enterMenu();
}

void App::chooseLevel(const std::string& path) {
    engine_.currentLevel = path;
    menu_.state = "start";
}

// Leaving the menu for the chosen level: the menu's buffs end, the level is loaded and both players must
// be in it.
void App::startLevel() {
    engine_.world.airFriction = 0;
    render::EndAllBuffs(engine_.effects);
    level::LevelContext context = levelContext(engine_, host_);
    if (!level::LoadLevel(context, engine_.currentLevel)) return backToMenuWithError("Map Not found !");
    if (!players::findPlayer(engine_.world, engine_.players[0], "player"))
        return backToMenuWithError("player 1 Not found !");
    ++engine_.playersFound;
    if (!players::findPlayer(engine_.world, engine_.players[1], "player2"))
        return backToMenuWithError("player 2 Not found !");
    ++engine_.playersFound;
    engine_.switches.showCursor = false;
    loop_ = Loop::Play;
}

void App::backToMenuWithError(const std::string& text) {
    enterMenu();
    gui::errorWindow(engine_.gui, engine_.images, "Error!", text);
}

void App::handleWindowEvents() {
    if (settings_.windowed == 1 && engine_.platform.closeRequested()) shutdown();
}

// The top of the outer loop: the menu world is built from scratch.
void App::enterMenu() {
    loop_ = Loop::Menu;
    buildMenuWorld(engine_, menu_);
}

void App::menuFrame() {
    platform::Platform& screen = engine_.platform;
    handleWindowEvents();
    if (!screen.screenActive()) {
        screen.releaseMouse();
        screen.sleep(20);
        return;
    }
    countFrame(counter_, screen.ticks());
    screen.captureMouse();
    const render::Camera& camera = engine_.camera;
    physics::step(engine_.world);
    render::worldReactions(engine_, core::roundToInt(camera.x), core::roundToInt(camera.y), camera.zoom);
    physics::liquidsFrame(engine_.world);
    menuStep();
    // The menu logic may move the camera; the weather and the frame see where it is now.
    const int X = core::roundToInt(camera.x), Y = core::roundToInt(camera.y);
    render::weatherUpdate(engine_.weather, engine_.effects, engine_.random, engine_.world, camera,
                          camera.zoom, X, Y);
    render::drawFrame(engine_, X, Y, camera.zoom, counter_.fps);
    render::effectsUpdate(engine_.effects, engine_.random);
    gui::windowsUpdate(engine_.gui, screen, engine_.images);
}

// The menu's own logic: dragging and clicking bodies, the level and controls windows, Escape to quit.
void App::menuStep() {
    game::menuStep(engine_, menu_, keysFile, settings_.windowed == 1);
}

// One frame of play: both players and their controllers, the camera, then the scene (drawn before the
// step), the triggers and the windows.
void App::playFrame() {
    platform::Platform& screen = engine_.platform;
    handleWindowEvents();
    players::controlBody(engine_.world, engine_.random, engine_.players[0]);
    players::player1Update(engine_, progression_);
    if (engine_.playersFound > 1) {
        players::player2Update(engine_);
        players::controlBody(engine_.world, engine_.random, engine_.players[1]);
    }
    followCamera(engine_);
    if (!screen.screenActive()) {
        screen.releaseMouse();
        screen.sleep(20);
        return;
    }
    screen.captureMouse();
    sceneFrame(engine_, counter_.fps);
    countFrame(counter_, screen.ticks());
    script::TriggerPass(engine_, progression_);
    gui::tipsAgeing(engine_.gui);
    gui::windowsUpdate(engine_.gui, screen, engine_.images);
    gui::messagesAgeing(engine_.gui);
}

} // namespace game
