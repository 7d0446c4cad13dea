// The physical main menu driven headless: its world, clicks on its bodies and the "Load Level" window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/widgets.h"
#include "engine/gui/windows.h"
#include "game/level_selection.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/game_run.h"

namespace {

using testing_support::GameRun;

// On a 1280 x 1024 screen the world is shown at scale 1 from (0, 0): screen points are world points.
// "Load Level" sits at (440, 312); its list's rows are 16 high from (450, 362); "Go !" is at (740, 362).
constexpr int listX = 470;
int rowY(int row) {
    return 362 + 16 * (row - 1) + 8;
}
constexpr int goX = 765, goY = 372;

struct Item {
    std::string text;
    int r, g, b;
    bool operator==(const Item&) const = default;
};

std::vector<Item> items(const gui::ScrollArea& area) {
    std::vector<Item> out;
    for (int i = 0; i < area.count; ++i) {
        const gui::ScrollItem& item = area.items[i];
        out.push_back({item.text, item.red, item.green, item.blue});
    }
    return out;
}

Item folderItem(const std::string& name) {
    return {name, 200, 200, 255};
}
Item levelItem(const std::string& name) {
    return {name, 200, 255, 200};
}

gui::Window* levelWindow(GameRun& game) {
    return gui::findWindow(game.app->engine().gui, game::levelWindowTitle);
}

// A click at the screen point, the frame in which the menu acts on it, and then frames enough for the
// double-press time to run out, so that the next press counts as a single one.
void clickAt(GameRun& game, int x, int y) {
    game.click(x, y, game.now());
    ASSERT_EQ(game.run(4 + 16), std::nullopt);
}

// Clicks the "start" body where it floats now.
void clickStart(GameRun& game) {
    const auto [x, y] = game.onScreen(*game.entityOfType("start"));
    clickAt(game, x, y);
    ASSERT_NE(levelWindow(game), nullptr);
}

// A double press on a row of the list, the frame in which the menu acts on it, and the double-press time.
void doublePressRow(GameRun& game, int row) {
    game.doubleClick(listX, rowY(row), game.now());
    ASSERT_EQ(game.run(4 + 16), std::nullopt);
}

TEST(MenuWorld, LabelledBodiesFloatAndTheMouseCarriesItsSparkleAndTrail) {
    GameRun game;
    game.platform.script(1).mouse(100, 900);
    ASSERT_EQ(game.run(3), std::nullopt);
    Engine& engine = game.app->engine();
    const char* labels[] = {"start", "settings", "quit"};
    for (int i = 0; i < 3; ++i) {
        const physics::Entity& body = engine.world.entities[i + 1];
        EXPECT_EQ(body.type, labels[i]);
        for (const physics::Particle* particle : body.particles) EXPECT_EQ(particle->a.y, 0) << labels[i];
    }
    EXPECT_EQ(engine.world.gravity.y, 1); // restored for the loose bodies
    EXPECT_NE(game.entityOfType("strap"), nullptr);
    EXPECT_NE(game.entityOfType("player"), nullptr);

    // The menu's own decoration is the first buff and the only trail; the falling bodies raise dust.
    ASSERT_GE(engine.effects.buffs.size(), 1u);
    ASSERT_EQ(engine.effects.trails.size(), 1u);
    const render::Buff& blink = engine.effects.buffs.front();
    const render::Trail& trail = engine.effects.trails.front();
    EXPECT_EQ(blink.name, "blink");
    EXPECT_EQ(blink.lifetime, -1);
    EXPECT_EQ(trail.length, 20);
    EXPECT_EQ(trail.width, 15);
    EXPECT_EQ(trail.image, 3);
    ASSERT_NE(blink.follow, nullptr);
    EXPECT_EQ(trail.follow, blink.follow);
    EXPECT_EQ(blink.follow->x, 100);
    EXPECT_EQ(blink.follow->y, 900);
    EXPECT_EQ(blink.p.x, 100); // the buff has moved to the mouse
}

TEST(MenuClicks, QuitEndsTheProgramWithCodeZero) {
    GameRun game;
    ASSERT_EQ(game.run(1), std::nullopt);
    const auto [x, y] = game.onScreen(*game.entityOfType("quit"));
    game.click(x, y, game.now());
    EXPECT_EQ(game.run(10), 0);
    EXPECT_TRUE(game.platform.messages().empty());
}

// From a sofa: the left stick carries the pointer to the "start" body, A clicks it, and the d-pad moves
// the pointer too; the mouse still moves it, and the stick carries on from where the mouse left it.
TEST(MenuClicks, APadsStickMovesThePointerAndItsAClicks) {
    GameRun game;
    game.platform.script(0).mouse(100, 100).padConnect(0);
    ASSERT_EQ(game.run(2), std::nullopt);
    const platform::Platform& screen = game.app->engine().platform;
    EXPECT_EQ(screen.mouseX(), 100);

    // Full right for ten frames: 14 pixels a frame; half down is about a third of full speed.
    game.platform.script(game.now()).padAxis(0, platform::pad::LeftX, 32767);
    ASSERT_EQ(game.run(10), std::nullopt);
    EXPECT_EQ(screen.mouseX(), 240);
    EXPECT_EQ(screen.mouseY(), 100);
    game.platform.script(game.now())
        .padAxis(0, platform::pad::LeftX, 4000)
        .padAxis(0, platform::pad::LeftY, 16384);
    ASSERT_EQ(game.run(3), std::nullopt);
    EXPECT_EQ(screen.mouseX(), 240); // inside the dead zone
    EXPECT_EQ(screen.mouseY(), 114);
    game.platform.script(game.now()).padAxis(0, platform::pad::LeftY, 0).padDown(0, platform::pad::DpadLeft);
    game.platform.script(game.now() + 1).padUp(0, platform::pad::DpadLeft);
    ASSERT_EQ(game.run(2), std::nullopt);
    EXPECT_EQ(screen.mouseX(), 234);
    // The mouse moves: the pointer jumps to it, and the stick carries on from there, kept on the screen.
    game.platform.script(game.now()).mouse(5, 7);
    ASSERT_EQ(game.run(1), std::nullopt);
    EXPECT_EQ(screen.mouseX(), 5);
    game.platform.script(game.now()).padAxis(0, platform::pad::LeftX, -32768);
    ASSERT_EQ(game.run(2), std::nullopt);
    EXPECT_EQ(screen.mouseX(), 0);
    game.platform.script(game.now()).padAxis(0, platform::pad::LeftX, 0);

    // Steer to the "start" body with the stick, then press and let go of A: the level list opens.
    for (int frame = 0; frame < 400; ++frame) {
        const auto [x, y] = game.onScreen(*game.entityOfType("start"));
        const int dx = x - screen.mouseX(), dy = y - screen.mouseY();
        if (std::abs(dx) <= 3 && std::abs(dy) <= 3) break;
        auto axis = [](int d) { return d > 14 ? 32767 : d < -14 ? -32768 : d * 2340; };
        game.platform.script(game.now())
            .padAxis(0, platform::pad::LeftX, axis(dx))
            .padAxis(0, platform::pad::LeftY, axis(dy));
        ASSERT_EQ(game.run(1), std::nullopt);
    }
    game.platform.script(game.now())
        .padAxis(0, platform::pad::LeftX, 0)
        .padAxis(0, platform::pad::LeftY, 0)
        .padDown(0, platform::pad::A);
    game.platform.script(game.now() + 2).padUp(0, platform::pad::A);
    ASSERT_EQ(game.run(4 + 16), std::nullopt);
    EXPECT_NE(levelWindow(game), nullptr);
}

TEST(MenuClicks, BodiesReactOnlyWhileNoWindowIsActive) {
    GameRun game;
    ASSERT_EQ(game.run(1), std::nullopt);
    gui::Gui& windows = game.app->engine().gui;

    // The controls window opens over the "settings" body and is made active by a press inside it; the
    // mouse is then carried to the "start" body and released there.
    const auto [sx, sy] = game.onScreen(*game.entityOfType("settings"));
    clickAt(game, sx, sy);
    const gui::Window* controls = gui::findWindow(windows, "settings");
    ASSERT_NE(controls, nullptr);
    const int pressed = game.now();
    game.platform.script(pressed).mouse(controls->x + 400, controls->y + 300).press(platform::MouseLeft);
    const auto [x, y] = game.onScreen(*game.entityOfType("start"));
    game.platform.script(pressed + 1).mouse(x, y);
    game.platform.script(pressed + 2).release(platform::MouseLeft);
    ASSERT_EQ(game.run(4 + 16), std::nullopt);
    EXPECT_EQ(windows.activeWindow, controls);
    EXPECT_EQ(levelWindow(game), nullptr);

    // A press outside the window leaves no window active, and the same click now opens the list.
    clickStart(game);
    EXPECT_EQ(windows.windows.size(), 2u);
}

TEST(MenuClicks, ReleasingOnTheOkOfAnErrorWindowDoesNotClickTheBodyBelow) {
    GameRun game;
    ASSERT_EQ(game.run(1), std::nullopt);
    game.app->chooseLevel("levels\\missing.lvl");
    ASSERT_EQ(game.run(2), std::nullopt);
    Engine& engine = game.app->engine();
    const gui::Window& error = engine.gui.windows.front();
    ASSERT_EQ(error.title, "Error!");
    // "ok" lies over the "settings" body on this screen.
    const int x = error.x + 120, y = error.y + 70;
    ASSERT_TRUE(physics::pointInsideEntity(*game.entityOfType("settings"), x, y));
    clickAt(game, x, y);
    EXPECT_TRUE(engine.gui.windows.empty());
}

TEST(LevelSelection, StartListsFoldersThenLevelsInNameOrderWithNamesAsTheyAre) {
    GameRun game;
    const std::string accented = "\xc3\xa9t\xe9.lvl"; // UTF-8 and a stray Latin-1 byte
    for (const std::string& name : {std::string("b.lvl"), std::string("a.lvl"), std::string("x y.lvl"),
                                    accented, std::string("notes.txt")})
        game.folder.write("levels/" + name, "");
    std::filesystem::create_directories(game.folder.path() / "levels" / "set");
    std::filesystem::create_directories(game.folder.path() / "levels" / "Zed");
    ASSERT_EQ(game.run(1), std::nullopt);
    clickStart(game);

    const gui::Window& window = *levelWindow(game);
    EXPECT_EQ(window.x, 440);
    EXPECT_EQ(window.y, 312);
    EXPECT_EQ(window.w, 400);
    EXPECT_EQ(window.h, 400);
    EXPECT_EQ(window.buttons[0].caption, "Go !");
    const gui::ScrollArea& list = window.scrollAreas[0];
    EXPECT_EQ(list.selected, 1);
    const std::vector<Item> expected = {folderItem("..\\"), folderItem("Zed\\"), folderItem("set\\"),
                                        levelItem("a.lvl"), levelItem("b.lvl"),  levelItem("x y.lvl"),
                                        levelItem(accented)};
    EXPECT_EQ(items(list), expected);

    // Once the window is active, the selected row is the current level file in every frame.
    EXPECT_EQ(game.app->engine().currentLevel, "levels\\new.lvl");
    clickAt(game, listX, rowY(5));
    EXPECT_EQ(game.app->engine().currentLevel, "levels\\b.lvl");
    clickAt(game, listX, rowY(7));
    EXPECT_EQ(game.app->engine().currentLevel, "levels\\" + accented);
    EXPECT_TRUE(game.app->inMenu());
}

TEST(LevelSelection, DoublePressOnALevelStartsItWithBothPlayers) {
    GameRun game;
    testing_support::writePlayersLevel(game.folder, "world_1.lvl", true, true);
    ASSERT_EQ(game.run(1), std::nullopt);
    clickStart(game);
    ASSERT_EQ(items(levelWindow(game)->scrollAreas[0])[1], levelItem("world_1.lvl"));
    doublePressRow(game, 2);

    Engine& engine = game.app->engine();
    EXPECT_FALSE(game.app->inMenu());
    EXPECT_EQ(engine.currentLevel, "levels\\world_1.lvl");
    EXPECT_EQ(engine.playersFound, 2);
    EXPECT_EQ(engine.world.entities[engine.players[0].entity].type, "player");
    EXPECT_EQ(engine.world.entities[engine.players[1].entity].type, "player2");
    EXPECT_TRUE(engine.gui.windows.empty());
    EXPECT_FALSE(engine.switches.showCursor);
    EXPECT_TRUE(engine.effects.buffs.empty()); // the menu's sparkle does not follow into the level

    // Escape leads back to a freshly built menu with its own decoration and no windows.
    const int now = game.now();
    game.platform.tap(platform::key::Escape, now + 2);
    ASSERT_EQ(game.run(4), std::nullopt);
    EXPECT_TRUE(game.app->inMenu());
    EXPECT_EQ(engine.world.entities[1].type, "start");
    ASSERT_FALSE(engine.effects.buffs.empty());
    EXPECT_EQ(engine.effects.buffs.front().name, "blink");
    EXPECT_EQ(engine.effects.trails.size(), 1u);
    EXPECT_TRUE(engine.switches.showCursor);
}

TEST(LevelSelection, FoldersOpenAndUpAlwaysLeadsBackToTheFirstFolder) {
    GameRun game;
    testing_support::writePlayersLevel(game.folder, "set\\s_1.lvl", true, true);
    std::filesystem::create_directories(game.folder.path() / "levels" / "set" / "deep");
    ASSERT_EQ(game.run(1), std::nullopt);
    clickStart(game);
    const gui::ScrollArea& list = levelWindow(game)->scrollAreas[0];
    Engine& engine = game.app->engine();

    doublePressRow(game, 2); // "set\"
    ASSERT_EQ(items(list),
              (std::vector<Item>{folderItem("..\\"), folderItem("deep\\"), levelItem("s_1.lvl")}));
    doublePressRow(game, 2); // "deep\"
    ASSERT_EQ(items(list), (std::vector<Item>{folderItem("..\\")}));
    // The selection stays on row 2, which is empty now: the current level is the folder itself.
    EXPECT_EQ(engine.currentLevel, "levels\\set\\deep\\");
    clickAt(game, listX, rowY(1));
    EXPECT_EQ(engine.currentLevel, "levels\\set\\deep\\..\\");

    // "Go !" on "..\" goes straight back to levels\, and from there stays in levels\.
    clickAt(game, goX, goY);
    EXPECT_EQ(engine.currentLevel, "levels\\..\\");
    EXPECT_EQ(items(list), (std::vector<Item>{folderItem("..\\"), folderItem("set\\")}));
    clickAt(game, goX, goY);
    EXPECT_EQ(engine.currentLevel, "levels\\..\\");
    EXPECT_TRUE(game.app->inMenu());
}

TEST(LevelSelection, AFolderNamedLikeALevelIsStartedAndComesBackAsAnError) {
    GameRun game;
    std::filesystem::create_directories(game.folder.path() / "levels" / "odd.lvl");
    ASSERT_EQ(game.run(1), std::nullopt);
    clickStart(game);
    ASSERT_EQ(items(levelWindow(game)->scrollAreas[0]),
              (std::vector<Item>{folderItem("..\\"), folderItem("odd.lvl\\"), levelItem("odd.lvl")}));
    doublePressRow(game, 2);

    Engine& engine = game.app->engine();
    EXPECT_TRUE(game.app->inMenu());
    ASSERT_EQ(engine.gui.windows.size(), 1u);
    EXPECT_EQ(engine.gui.windows.front().title, "Error!");
    EXPECT_EQ(engine.gui.windows.front().texts[0].text, "Map Not found !");
}

TEST(LevelSelection, MissingUnlistableAndCrowdedFoldersStillGiveAList) {
    testing_support::ScratchFolder folder;
    gui::Gui windows;
    gui::createWindow(windows, 0, 0, 400, 400, "Load Level", 100);
    gui::ScrollArea& list = *gui::addScrollArea(windows, windows.windows.back(), 10, 50, 250, 320);
    folder.write("levels/plain.lvl", "");
    for (int i = 0; i < 1500; ++i) folder.write("levels/many/" + std::to_string(10000 + i) + ".lvl", "");

    // A folder that is not there, or is a file, offers the way back and nothing else.
    for (const char* missing : {"levels\\absent\\", "levels\\plain.lvl\\", "nowhere\\"}) {
        game::refillFileList(list, missing);
        EXPECT_EQ(items(list), (std::vector<Item>{folderItem("..\\")})) << missing;
    }
    // A crowded folder fills the list to its capacity, in name order.
    game::refillFileList(list, "levels\\many\\");
    ASSERT_EQ(list.count, gui::scrollAreaItems);
    EXPECT_EQ(list.items[0].text, "..\\");
    EXPECT_EQ(list.items[1].text, "10000.lvl");
    EXPECT_EQ(list.items[gui::scrollAreaItems - 1].text, "10998.lvl");
    // Refilling with a short list empties the rest.
    game::refillFileList(list, "levels\\");
    EXPECT_EQ(items(list),
              (std::vector<Item>{folderItem("..\\"), folderItem("many\\"), levelItem("plain.lvl")}));
    EXPECT_EQ(list.items[3].text, "");
}

} // namespace
