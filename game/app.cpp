// The game's spine: start-up order, outer loop, menu frame, play frame and shutdown.
#include "game/app.h"

#include <cstdlib>

#include "engine/core/numbers.h"
#include "engine/gui/tips_and_messages.h"
#include "engine/gui/windows.h"
#include "engine/level/catalogue.h"
#include "engine/level/level_reader.h"
#include "engine/level/progression.h"
#include "engine/physics/liquids.h"
#include "engine/physics/step.h"
#include "engine/players/find_player.h"
#include "engine/render/effects.h"
#include "engine/render/frame.h"
#include "engine/render/weather.h"
#include "engine/render/world_reactions.h"
#include "engine/script/trigger_pass.h"
#include "game/key_bindings.h"

namespace game {

App::App(platform::Platform& platform, uint64_t seed) : engine_(platform, seed) {}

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
    validateScreenSize(settings_, modes);
    writeScreenSettings(settingsFile, settings_, modes);

    loadBindings(keysFile, engine_.bindings);

    // Read back what was just written, so the game runs on exactly what the file now says.
    if (!readScreenSettings(settingsFile, settings_)) fail("error in the settings.ini !");
    if (!level::readLevelIni(levelFile, engine_.currentLevel)) fail("error in the level.ini !");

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
    enterMenu();
}

void App::run() {
    start();
    for (;;) frame();
}

void App::frame() {
    engine_.platform.sampleInput();
    if (loop_ == Loop::Menu) {
        menuFrame();
        if (menuState_ == "start") startLevel();
        return;
    }
    playFrame();
    // Escape leaves the level, tested after every play frame, also after inactive ones.
    if (engine_.platform.keyReleased(platform::key::Escape)) enterMenu();
}

void App::chooseLevel(const std::string& path) {
    engine_.currentLevel = path;
    menuState_ = "start";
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
    physics::World& world = engine_.world;
    render::Camera& camera = engine_.camera;
    clearWorld(engine_);
    dragged_ = nullptr;
    menuState_ = "";
    engine_.switches.showCursor = true;

    camera.zoom = render::defaultZoom(camera.width);
    camera.x = 640 - camera.width / 2.0;
    camera.y = 512 - camera.height / 2.0;
    world.airFriction = 0.01f;

    // The three menu bodies float: built without gravity, their particles never accelerate.
    const core::Vec2 gravity = world.gravity;
    world.gravity = {0, 0};
    const struct {
        double x1, y1, x2, y2;
        const char* type;
    } menuBodies[] = {
        {150, 50, 500, 250, "start"}, {250, 350, 650, 550, "settings"}, {450, 550, 750, 750, "quit"}};
    for (const auto& body : menuBodies) {
        physics::Entity* entity = level::CreateBox(world, engine_.random, body.x1, body.y1, body.x2, body.y2,
                                                   1, 0.4f, 0.02f, level::braced);
        if (entity) entity->type = body.type;
    }
    world.gravity = gravity;

    // Walls along the screen's edges, wherever the zoom puts them in the world.
    const int X = core::roundToInt(camera.x), Y = core::roundToInt(camera.y);
    const core::Vec2 topLeft = render::toWorld(camera, X, Y, {0, 0});
    const core::Vec2 bottomRight =
        render::toWorld(camera, X, Y, {double(camera.width), double(camera.height)});
    physics::addHalfSpace(world, core::roundToInt(topLeft.x), core::roundToInt(topLeft.y), -1, 0);
    physics::addHalfSpace(world, core::roundToInt(topLeft.x), core::roundToInt(topLeft.y), 0, 1);
    physics::addHalfSpace(world, core::roundToInt(bottomRight.x), core::roundToInt(bottomRight.y), 1, 0);
    physics::addHalfSpace(world, core::roundToInt(bottomRight.x), core::roundToInt(bottomRight.y), 0, -1);

    // A few ordinary bodies to play with.
    core::Random& random = engine_.random;
    level::CreateBox(world, random, 50, 150, 100, 200, 1, 1.0f, 1.0f, level::braced);
    level::CreateBox(world, random, 50, 150, 100, 200, 1, 1.0f, 1.0f, level::braced);
    level::CreateBox(world, random, 550, 150, 600, 200, 1, 1.0f, 1.0f, level::braced);
    if (physics::Entity* lookalike =
            level::CreateBox(world, random, 1000, 400, 1050, 450, 1, 1.0f, 0.01f, level::braced))
        lookalike->type = "player"; // drawn like a player, but nobody controls it in the menu
    level::CreateCircle(world, 1000, 900, 100, 16, 1.0f, 1.0f);
    if (physics::Entity* strap =
            level::CreateBox(world, random, 700, 600, 1100, 650, 1, 1.0f, 1.0f, level::braced))
        strap->type = "strap";
    level::CreatePoisonBox(world, random, 500, 100);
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

// The menu's own logic: dragging bodies with the right mouse button, and Escape to quit.
void App::menuStep() {
    platform::Platform& screen = engine_.platform;
    const render::Camera& camera = engine_.camera;
    const int X = core::roundToInt(camera.x), Y = core::roundToInt(camera.y);
    const core::Vec2 mouse =
        render::toWorld(camera, X, Y, {double(screen.mouseX()), double(screen.mouseY())});

    if (!screen.mouseButton(platform::MouseRight)) {
        dragged_ =
            physics::nearestParticle(engine_.world, core::roundToInt(mouse.x), core::roundToInt(mouse.y));
    } else if (dragged_) {
        core::Vec2 v = mouse - dragged_->p;
        const double length = core::length(v);
        if (length > 5) v = v / length * 5;
        dragged_->p += v;
    }

    if (screen.keyHeld(platform::key::Escape)) shutdown();
}

void App::playFrame() {
    platform::Platform& screen = engine_.platform;
    handleWindowEvents();
    followCamera(engine_, cameraMode_);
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
