// The controls window driven headless: rebinding keys through the modal capture, the checks, and saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/windows.h"
#include "game/app.h"
#include "game/controls_window.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/game_run.h"

namespace {

using testing_support::GameRun;

// On a 1280 x 1024 screen the controls window's client area starts at (415, 337).
constexpr int windowX = 415, windowY = 337;

struct ButtonSpot {
    const char* binding;
    int x, y; // the button's centre on the screen
};
// The thirteen buttons in their order: 40 x 30 action buttons, then "save keys" (100 x 20).
constexpr ButtonSpot buttons[] = {{"jump", 535, 462},     {"slide", 535, 502},  {"left", 485, 502},
                                  {"right", 585, 502},    {"shock", 485, 552},  {"grab", 535, 552},
                                  {"jump2", 735, 462},    {"slide2", 735, 502}, {"left2", 685, 502},
                                  {"right2", 785, 502},   {"shock2", 685, 552}, {"grab2", 735, 552},
                                  {"save keys", 515, 627}};

// Opens the controls window by clicking the "settings" body, and lets the double-press time run out.
gui::Window& openControls(GameRun& game) {
    const auto [x, y] = game.onScreen(*game.entityOfType("settings"));
    game.click(x, y, game.now());
    EXPECT_EQ(game.run(20), std::nullopt);
    gui::Window* window = gui::findWindow(game.app->engine().gui, game::controlsWindowTitle);
    EXPECT_NE(window, nullptr);
    return *window;
}

// Clicks a button; the capture that the click starts finds `key` down a few input samples later.
void clickAndPress(GameRun& game, const ButtonSpot& button, int key) {
    const int frame = game.now();
    game.click(button.x, button.y, frame);
    game.platform.script(frame + 5).down(key);
    game.platform.script(frame + 6).up(key);
    ASSERT_EQ(game.run(20), std::nullopt);
}

TEST(ControlsWindow, EveryButtonBindsItsActionAndSaveKeysSurvivesARestart) {
    GameRun game;
    ASSERT_EQ(game.run(1), std::nullopt);
    const gui::Window& window = openControls(game);
    EXPECT_EQ(window.x, windowX);
    EXPECT_EQ(window.y, windowY);
    EXPECT_EQ(window.w, 450);
    EXPECT_EQ(window.h, 350);
    std::vector<std::string> captions;
    for (const gui::Button& button : window.buttons)
        if (button.id != 0) captions.push_back(button.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"jump", "slide", "left", "right", "shock", "grab", "jump",
                                                  "slide", "left", "right", "shock", "grab", "save keys"}));

    // Actions 2 to 12 take key codes 30 to 40, one each; jump gets 57.
    for (int i = 1; i < 12; ++i) clickAndPress(game, buttons[i], 29 + i);
    clickAndPress(game, buttons[0], 57);
    game.click(buttons[12].x, buttons[12].y, game.now()); // "save keys"
    ASSERT_EQ(game.run(20), std::nullopt);
    EXPECT_EQ(gui::findWindow(game.app->engine().gui, game::controlsWindowTitle), nullptr);
    EXPECT_EQ(game.folder.read("keys.ini"),
              "jump(57)\r\nslide(30)\r\nleft(31)\r\nright(32)\r\nshock(33)\r\n"
              "grab(34)\r\njump2(35)\r\nslide2(36)\r\nleft2(37)\r\nright2(38)\r\n"
              "shock2(39)\r\ngrab2(40)\r\n");
    EXPECT_FALSE(game.folder.exists("keys.ini.part"));

    platform::HeadlessPlatform machine;
    game::App restarted(machine, 7);
    ASSERT_NO_THROW(restarted.start());
    EXPECT_EQ(restarted.engine().bindings.code("left"), 31);
    EXPECT_EQ(restarted.engine().bindings.code("grab2"), 40);
}

TEST(ControlsWindow, OnlyJumpRefusesAKeyAlreadyInUse) {
    GameRun game; // keys.ini binds jump to 200
    ASSERT_EQ(game.run(1), std::nullopt);
    openControls(game);
    const players::KeyBindings& bindings = game.app->engine().bindings;
    const std::list<gui::Message>& log = game.app->engine().gui.messages;

    clickAndPress(game, buttons[2], 200); // "left" shares jump's key, silently
    EXPECT_EQ(bindings.code("left"), 200);
    EXPECT_TRUE(log.empty());

    clickAndPress(game, buttons[0], 200); // jump's own key counts as in use too
    EXPECT_EQ(bindings.code("jump"), 200);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.back().text, "key already in use !");
    EXPECT_EQ(log.back().life, 1000);
    EXPECT_EQ(std::vector<int>({log.back().red, log.back().green, log.back().blue}),
              (std::vector<int>{255, 0, 0}));

    clickAndPress(game, buttons[0], 57);
    EXPECT_EQ(bindings.code("jump"), 57);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log.back().text, "key set (jump=57)");
    EXPECT_EQ(std::vector<int>({log.back().red, log.back().green, log.back().blue}),
              (std::vector<int>{0, 255, 0}));
    // Closing the window without "save keys" leaves keys.ini as it was.
    EXPECT_EQ(game.folder.read("keys.ini"), testing_support::defaultKeys);
}

TEST(ControlsWindow, AFailedSaveLeavesTheOldKeysAndStillClosesTheWindow) {
    GameRun game;
    ASSERT_EQ(game.run(1), std::nullopt);
    openControls(game);
    clickAndPress(game, buttons[2], 31);
    // The temporary file the save writes first cannot be made: keys.ini must stay as it was, whole.
    std::filesystem::create_directories(game.folder.path() / "keys.ini.part" / "in-the-way");
    game.click(buttons[12].x, buttons[12].y, game.now());
    ASSERT_EQ(game.run(20), std::nullopt);
    EXPECT_EQ(gui::findWindow(game.app->engine().gui, game::controlsWindowTitle), nullptr);
    EXPECT_EQ(game.folder.read("keys.ini"), testing_support::defaultKeys);
    EXPECT_TRUE(game.app->engine().gui.messages.empty());
    EXPECT_TRUE(game.platform.messages().empty());
}

TEST(ControlsWindow, WaitingForAKeyStillHandlesTheWindowsClose) {
    struct Case {
        const char* settings;
        std::optional<int> exit; // a window closes; a full screen ignores the request and waits on
    };
    for (const Case& c : {Case{"Windowed(1)\r\nScreenSolution(1280,1024)\r\n", 0},
                          Case{"Windowed(0)\r\nScreenSolution(1280,1024)\r\n", std::nullopt}}) {
        SCOPED_TRACE(c.settings);
        GameRun game;
        game.folder.write("settings.ini", c.settings);
        ASSERT_EQ(game.run(1), std::nullopt);
        openControls(game);
        const int frame = game.now();
        game.click(buttons[2].x, buttons[2].y, frame);
        // The capture starts in frame + 3; the close comes while it waits, a key much later.
        game.platform.script(frame + 8).close();
        game.platform.script(frame + 60).down(44);
        EXPECT_EQ(game.run(10), c.exit);
        if (c.exit) {
            EXPECT_EQ(game.platform.sampledFrames(), frame + 9);
        } else {
            EXPECT_EQ(game.app->engine().bindings.code("left"), 44);
            EXPECT_GE(game.platform.sampledFrames(), frame + 61);
        }
    }
}

} // namespace
