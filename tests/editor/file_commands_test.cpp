// The file panel's commands in the headless editor: saving on its thread, the load window, loading,
// and a level built with every tool that goes through the game's reader and back unchanged.
#include <gtest/gtest.h>

#include <future>

#include "editor/app.h"
#include "editor/file_commands.h"
#include "editor/property_windows.h"
#include "engine/gui/windows.h"
#include "engine/level/catalogue.h"
#include "engine/level/level_reader.h"
#include "engine/level/level_writer.h"
#include "engine/players/find_player.h"
#include "platform/headless/headless_platform.h"
#include "tests/editor/editor_run.h"
#include "tests/support/test_level_host.h"

namespace {

using testing_support::EditorRun;

constexpr int H = 1024;
// The load window of a 1280 x 1024 screen sits at (440, 312); its list starts at (450, 362), 16 a row.
constexpr int listX = 500, listY = 362;
int rowY(int row) {
    return listY + 16 * (row - 1) + 8;
}

struct FileCommands : ::testing::Test {
    void SetUp() override {
        editor.platform.script(0).mouse(640, 512);
        ASSERT_EQ(editor.run(2), std::nullopt);
    }
    Engine& engine() { return editor.app->engine(); }
    editor::EditorState& state() { return editor.app->state(); }
    void clickPanel(const char* text) {
        const int x = std::string(text) == "New" ? 55 : 155;
        const int y = std::string(text) == "Save" ? H - 20 : H - 50;
        editor.moveTo(x, y);
        editor.click();
    }
    void openLoadWindow() {
        clickPanel("Load");
        ASSERT_TRUE(gui::findWindow(engine().gui, editor::loadWindowTitle));
    }

    EditorRun editor;
};

TEST_F(FileCommands, SaveRightAfterStartUpWritesNewLvlWithTheToolLockedMeanwhile) {
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    editor.app->saveThread().setStartHook([open] { open.wait(); });

    state().tool = "Box";
    clickPanel("Save");
    EXPECT_TRUE(state().saving);
    EXPECT_EQ(state().tool, "locked");
    EXPECT_EQ(state().labels[0].text, "saving...");
    // Clicks in the world create nothing, the simulation stands still, Load and Save are refused.
    state().paused = false;
    editor.moveTo(600, 400);
    editor.click();
    EXPECT_EQ(engine().world.entityCount, 0);
    clickPanel("Load");
    EXPECT_EQ(gui::findWindow(engine().gui, editor::loadWindowTitle), nullptr);
    EXPECT_EQ(state().labels[0].text, editor::busySavingText);
    state().labels[0].text.clear();
    clickPanel("Save");
    EXPECT_EQ(state().labels[0].text, editor::busySavingText);
    EXPECT_EQ(state().tool, "locked");

    gate.set_value();
    editor.finishSave();
    EXPECT_EQ(state().labels[0].text, "saving done.");
    EXPECT_EQ(state().tool, "Save"); // the tool of the moment the save began: the Save button's own
    EXPECT_NE(editor.folder.read("levels/new.lvl").find("--CAMERA--"), std::string::npos);
}

TEST_F(FileCommands, AFailedSaveSaysSo) {
    state().levelFile = "levels\\missing\\x.lvl";
    clickPanel("Save");
    editor.finishSave();
    EXPECT_EQ(state().labels[0].text, "save failed");
    EXPECT_FALSE(state().saving);
}

TEST_F(FileCommands, BrowsingTheLoadWindowChangesWhatSaveWrites) {
    editor.folder.write("levels/a.lvl", "");
    editor.folder.write("levels/b.lvl", "");
    openLoadWindow();
    const gui::Window* window = gui::findWindow(engine().gui, editor::loadWindowTitle);
    const gui::ScrollArea& area = window->scrollAreas[0];
    ASSERT_EQ(area.count, 3);
    EXPECT_EQ(area.items[0].text, "..\\");
    EXPECT_EQ(area.items[1].text, "a.lvl");
    EXPECT_EQ(area.items[2].red, 200);
    EXPECT_EQ(area.items[2].green, 255);

    editor.moveTo(listX, rowY(3));
    editor.click();
    EXPECT_EQ(state().levelFile, "levels\\b.lvl");
    // Away from the window and Save: the world goes into b.lvl.
    level::CreateBox(engine().world, engine().random, 100, 100, 150, 150, 1, 1.0f, 1.0f, 1);
    editor.moveTo(900, 900);
    clickPanel("Save");
    editor.finishSave();
    EXPECT_NE(editor.folder.read("levels/b.lvl").find("Entity("), std::string::npos);
    EXPECT_EQ(editor.folder.read("levels/a.lvl"), "");
}

TEST_F(FileCommands, ADoublePressLoadsAndFoldersOpenAndLeadBack) {
    level::CreatePlayer(engine().world, engine().random, 100, 100);
    std::filesystem::create_directories(editor.folder.path() / "levels" / "sub");
    ASSERT_TRUE(level::SaveLevel(engine().world, engine().objects, engine().script, editor.app->host(),
                                 "levels\\sub\\c.lvl"));
    physics::clearWorld(engine().world);

    openLoadWindow();
    // Items: "..\", "sub\". Select "sub\" and press "Go !".
    editor.moveTo(listX, rowY(2));
    editor.click();
    editor.moveTo(760, 372);
    editor.click();
    EXPECT_EQ(state().levelDir, "levels\\sub\\");
    gui::Window* sub = gui::findWindow(engine().gui, editor::loadWindowTitle);
    ASSERT_TRUE(sub);
    EXPECT_EQ(engine().gui.activeWindow, sub);
    ASSERT_EQ(sub->scrollAreas[0].count, 2);
    EXPECT_EQ(sub->scrollAreas[0].items[1].text, "c.lvl");

    // A double press on c.lvl loads it.
    ASSERT_EQ(editor.run(gui::doublePressFrames + 1), std::nullopt);
    editor.moveTo(listX, rowY(2));
    editor.doublePress();
    EXPECT_EQ(state().labels[0].text, "loading done.");
    EXPECT_EQ(engine().world.entityCount, 1);
    EXPECT_EQ(engine().world.entities[1].type, "player");
    EXPECT_EQ(gui::findWindow(engine().gui, editor::loadWindowTitle), nullptr);

    // "..\" in a subfolder leads back to "levels\".
    openLoadWindow();
    editor.moveTo(listX, rowY(1));
    editor.click();
    editor.moveTo(760, 372);
    editor.click();
    EXPECT_EQ(state().levelDir, "levels\\");

    // A file that has gone: the world is empty and the status line says so.
    ASSERT_TRUE(editor::loadLevelFile(engine(), state(), editor.app->host(), "levels\\sub\\c.lvl"));
    EXPECT_FALSE(editor::loadLevelFile(engine(), state(), editor.app->host(), "levels\\gone.lvl"));
    EXPECT_EQ(state().labels[0].text, "file not found...");
    EXPECT_EQ(engine().world.entityCount, 0);
}

// Every tool once, saved, read by the game's reader with both players found, saved again unchanged.
TEST_F(FileCommands, ALevelBuiltWithEveryToolRoundTripsThroughTheGamesReader) {
    auto& st = state();
    const auto place = [&](const char* tool, int x, int y, int x2, int y2) {
        st.tool = tool;
        const int f = editor.next();
        editor.platform.script(f).mouse(x, y);
        editor.platform.script(f + 1).press(platform::MouseLeft);
        editor.platform.script(f + 2).mouse(x2, y2);
        editor.platform.script(f + 4).release(platform::MouseLeft);
        ASSERT_EQ(editor.run(6), std::nullopt);
    };
    place("HalfSpace", 100, 900, 1100, 900);
    place("WaterSpace", 700, 820, 1100, 820);
    place("Wall", 150, 700, 450, 640);
    place("Icewall", 500, 700, 600, 700);
    for (const char* tool : {"Box", "Icebox", "PoisonBox", "Aquarium", "Player", "Player2", "Pin", "Latern",
                             "Warning", "barrel", "Firecave"}) {
        static int x = 80;
        place(tool, x, 300, x, 300);
        x += 90;
    }
    place("Circle", 300, 500, 330, 500);
    place("Quad", 400, 450, 460, 520);
    place("Strap", 600, 450, 700, 430);
    place("Region", 50, 50, 120, 120);
    place("Portal", 900, 400, 900, 500);
    place("Marker", 100, 300, 100, 300);
    place("Bind", 80 + 26, 326, 170 + 26, 326);
    ASSERT_GE(engine().world.entityCount, 15);
    ASSERT_EQ(engine().objects.markers.size(), 1u);

    clickPanel("Save");
    editor.finishSave();
    ASSERT_EQ(st.labels[0].text, "saving done.");
    const std::string first = editor.folder.read("levels/new.lvl");

    platform::HeadlessPlatform screen;
    Engine game(screen);
    testing_support::TestLevelHost host;
    level::LevelContext context = levelContext(game, host);
    ASSERT_TRUE(level::LoadLevel(context, "levels\\new.lvl"));
    EXPECT_TRUE(host.boxes.empty());
    ASSERT_TRUE(level::SaveLevel(game.world, game.objects, game.script, host, "levels\\again.lvl"));
    EXPECT_TRUE(editor.folder.read("levels/again.lvl") == first);
    // The game finds both players in it (which ties their grab links, so it comes after the save).
    EXPECT_TRUE(players::findPlayer(game.world, game.players[0], "player"));
    EXPECT_TRUE(players::findPlayer(game.world, game.players[1], "player2"));
}

} // namespace
