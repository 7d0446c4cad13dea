// Placing objects: the single-click tools with their bursts, the marker and custom-image tools, the
// half-space and water-space tools that turn while held, and the two-point tools.
#include "editor/placement.h"

#include <cmath>
#include <functional>
#include <map>

#include "editor/spark_burst.h"
#include "engine/core/numbers.h"
#include "engine/level/catalogue.h"
#include "engine/level/objects.h"

namespace editor {

namespace {

using physics::World;

// Whether a constructor's refusal came from full tables (else it refused the shape itself).
bool tablesFull(const World& world) {
    const int32_t cap = World::tableCapacity;
    return world.particleCount >= cap || world.constraintCount >= cap || world.entityCount >= cap;
}

void reportNoRoom(EditorState& state) {
    showStatus(state, noRoomText);
}

struct SingleClickTool {
    bool burst;
    // Builds the object at the whole-number world point (x, y); false when nothing was made.
    std::function<bool(Engine&, EditorState&, double, double)> place;
};

const std::map<std::string, SingleClickTool>& singleClickTools() {
    using level::braced;
    static const std::map<std::string, SingleClickTool> table = {
        {"Box",
         {true,
          [](Engine& e, EditorState&, double x, double y) {
              return level::CreateBox(e.world, e.random, x - 25, y - 25, x + 25, y + 25, 1, 1.0f, 1.0f,
                                      braced) != nullptr;
          }}},
        {"Icebox",
         {true, [](Engine& e, EditorState&, double x,
                   double y) { return level::CreateIcebox(e.world, e.random, x - 25, y - 25) != nullptr; }}},
        {"PoisonBox",
         {true,
          [](Engine& e, EditorState&, double x, double y) {
              return level::CreatePoisonBox(e.world, e.random, x - 25, y - 25) != nullptr;
          }}},
        {"Aquarium",
         {true,
          [](Engine& e, EditorState&, double x, double y) {
              return level::CreateAquarium(e.world, e.random, x - 25, y - 25) != nullptr;
          }}},
        {"Player",
         {false, [](Engine& e, EditorState&, double x,
                    double y) { return level::CreatePlayer(e.world, e.random, x - 25, y - 25) != nullptr; }}},
        {"Player2",
         {false,
          [](Engine& e, EditorState&, double x, double y) {
              return level::CreatePlayer2(e.world, e.random, x - 25, y - 25) != nullptr;
          }}},
        {"Pin",
         {false, [](Engine& e, EditorState&, double x,
                    double y) { return level::CreatePin(e.world, x, y) != nullptr; }}},
        {"Latern",
         {false, [](Engine& e, EditorState&, double x,
                    double y) { return level::CreateLatern(e.world, e.objects, x, y) != nullptr; }}},
        {"Warning",
         {true, [](Engine& e, EditorState&, double x,
                   double y) { return level::CreateWarning(e.world, x, y) != nullptr; }}},
        {"barrel",
         {true, [](Engine& e, EditorState&, double x,
                   double y) { return level::CreateBarrel(e.world, e.random, x - 30, y - 50) != nullptr; }}},
        {"Firecave",
         {true,
          [](Engine& e, EditorState&, double x, double y) {
              return level::CreateFirecave(e.world, e.random, x - 10, y - 20) != nullptr;
          }}},
        {"Bind",
         {true,
          [](Engine& e, EditorState& s, double, double) {
              // A bind of a particle to itself is refused without a word; only full tables are reported.
              if (level::CreateBind(e.world, s.pickA, s.pickB)) return true;
              return !tablesFull(e.world);
          }}},
    };
    return table;
}

// Two-point tools: (x1, y1) is where the drag started, (x2, y2) where it ended. False when the
// tables had no room.
struct TwoPointTool {
    bool notOverPanel; // the tool does nothing while the mouse is over the panel
    std::function<bool(Engine&, EditorState&, double, double, double, double)> build;
};

const std::map<std::string, TwoPointTool>& twoPointTools() {
    static const std::map<std::string, TwoPointTool> table = {
        {"Circle",
         {true,
          [](Engine& e, EditorState& s, double x1, double y1, double, double) {
              const double r = core::roundEven(core::length(s.dragVector));
              return level::CreateCircle(e.world, x1, y1, r, s.circlePoints, 1.0f, 1.0f) != nullptr;
          }}},
        {"Wall",
         {true, [](Engine& e, EditorState&, double x1, double y1, double x2,
                   double y2) { return level::CreateWall(e.world, x1, y1, x2, y2, 10, 1.0f) != nullptr; }}},
        {"Icewall",
         {true, [](Engine& e, EditorState&, double x1, double y1, double x2,
                   double y2) { return level::CreateIcewall(e.world, x1, y1, x2, y2) != nullptr; }}},
        {"Quad",
         {false,
          [](Engine& e, EditorState&, double x1, double y1, double x2, double y2) {
              // A flat quad is refused by its constructor; that is no lack of room.
              return level::CreateQuad(e.world, x1, y1, x2, y2, 1, 1.0f, 1.0f) != nullptr || x1 == x2 ||
                     y1 == y2;
          }}},
        {"Strap",
         {false, [](Engine& e, EditorState&, double x1, double y1, double x2,
                    double y2) { return level::CreateStrap(e.world, x1, y1, x2, y2, 20, 1.0f) != nullptr; }}},
        {"Region",
         {false,
          [](Engine& e, EditorState&, double x1, double y1, double x2, double y2) {
              // The first region of an empty level is number 1, whatever the level before held.
              if (e.world.regions.empty()) e.world.nextRegionId = 0;
              return physics::addRegion(e.world, core::roundToInt(x1), core::roundToInt(y1),
                                        core::roundToInt(x2), core::roundToInt(y2)) != nullptr;
          }}},
        {"Portal",
         {false,
          [](Engine& e, EditorState&, double x1, double y1, double x2, double y2) {
              physics::Portal* portal =
                  level::CreatePortal(e.world, e.objects, core::roundToInt(x1), core::roundToInt(y1),
                                      core::roundToInt(x2), core::roundToInt(y2));
              if (!portal) return false;
              portal->connected = portal; // it leads nowhere until a level connects it
              return true;
          }}},
    };
    return table;
}

// The line direction and its unit normal, the length taken in single precision as at creation.
template <typename Wall> void turnWall(Wall& wall, Vec2 mouse) {
    if (mouse.x == wall.p.x && mouse.y == wall.p.y) return;
    wall.v = mouse - wall.p;
    const float l = core::singleLength(wall.v);
    wall.n = l == 0.0f ? Vec2{0, 0} : Vec2{wall.v.y / double(l), -wall.v.x / double(l)};
}

// The half-space and water-space tools: made on the press, turned towards the mouse while held.
void wallTool(Engine& engine, EditorState& state, bool water) {
    physics::World& world = engine.world;
    const Vec2 mouse = state.worldMouse;
    if (state.clickState == 1) {
        const int32_t x = core::roundToInt(mouse.x), y = core::roundToInt(mouse.y);
        if (water)
            physics::addWaterSpace(world, x, y, 1, 1, 0.05f);
        else
            physics::addHalfSpace(world, x, y, 1, 1);
        state.turningWall = true;
        state.paused = true;
        showStatus(state, "paused.");
    } else if (state.clickState == 2 && state.turningWall) {
        if (water && !world.waterSpaces.empty()) turnWall(world.waterSpaces.back(), mouse);
        if (!water && !world.halfSpaces.empty()) turnWall(world.halfSpaces.back(), mouse);
    }
}

void twoPointTool(Engine& engine, EditorState& state, const TwoPointTool& tool) {
    if (tool.notOverPanel && state.overPanel) return;
    if (state.clickState == 1) state.dragStart = state.worldMouse;
    if (isUnset(state.dragStart)) return;
    // The release point sets the circle's radius too, so equal distances give equal circles.
    if (state.clickState != 0) state.dragVector = state.worldMouse - state.dragStart;
    if (state.clickState != 3) return;
    const Vec2 a = state.dragStart, b = state.worldMouse;
    state.dragStart = {0, 0};
    if (a.x == b.x && a.y == b.y) return;
    if (!tool.build(engine, state, a.x, a.y, b.x, b.y)) reportNoRoom(state);
}

void markerTool(Engine& engine, EditorState& state) {
    physics::World& world = engine.world;
    const Vec2 m = state.worldMouse;
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        physics::Entity& entity = world.entities[i];
        if (entity.min.x < m.x && m.x < entity.max.x && entity.min.y < m.y && m.y < entity.max.y) {
            level::CreateMarker(engine.objects, &entity, 0);
            return;
        }
    }
}

// A custom image's tool: one braced box per image entry of that name, centred on the mouse.
void customTool(Engine& engine, EditorState& state) {
    if (engine.gui.mouseState != 3 || state.overPanel) return;
    for (const render::CustomImageSize& entry : engine.images.customSizes) {
        if (!entry.named || entry.named->name != state.tool) continue;
        if (!level::CreateCustom(engine.world, engine.random, state.worldMouse.x, state.worldMouse.y,
                                 entry.halfWidth, entry.halfHeight, entry.named->name))
            reportNoRoom(state);
    }
}

} // namespace

bool hasSquarePreview(const std::string& tool) {
    return tool == "Box" || tool == "Player" || tool == "Player2" || tool == "PoisonBox" || tool == "Icebox";
}

void toolStep(Engine& engine, EditorState& state) {
    if (state.clickState == 0 || state.clickState == 3) state.turningWall = false;
    const std::string& tool = state.tool;
    if (tool != "Bind") state.pickB = state.pickA;

    if (const auto single = singleClickTools().find(tool); single != singleClickTools().end()) {
        if (state.clickState != 3 || state.overPanel) return;
        if (tool == "Bind" && (!state.pickA || !state.pickB)) return; // an empty world has nothing to bind
        const double x = state.worldMouse.x, y = state.worldMouse.y;
        if (!single->second.place(engine, state, x, y)) return reportNoRoom(state);
        if (single->second.burst)
            placementBurst(engine.effects, engine.random, engine.platform.mouseX(), engine.platform.mouseY());
        return;
    }
    if (const auto two = twoPointTools().find(tool); two != twoPointTools().end())
        return twoPointTool(engine, state, two->second);
    if (tool == "HalfSpace" || tool == "WaterSpace") {
        if (!state.overPanel) wallTool(engine, state, tool == "WaterSpace");
        return;
    }
    if (tool == "Marker") {
        if (engine.gui.mouseState == 3 && !state.overPanel) markerTool(engine, state);
        return;
    }
    // "Edit" opens property windows elsewhere; "locked", "" and the panel's names do nothing.
    if (tool.empty() || tool == "locked" || tool == "Edit") return;
    customTool(engine, state);
}

} // namespace editor
