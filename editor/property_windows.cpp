// Property windows: opening them over the object under the mouse, their rows of labels, trackbars and
// colour images, and applying them to the object every frame.
#include "editor/property_windows.h"

#include <algorithm>

#include "engine/core/number_text.h"
#include "engine/core/numbers.h"
#include "engine/gui/widgets.h"
#include "engine/gui/windows.h"
#include "engine/level/level_writer.h"
#include "engine/render/images.h"

namespace editor {

namespace {

using core::f32;
using core::floatText;

// Lets the user edit or delete world objects through small windows. A press with the Edit tool
// finds the objects under the mouse and opens a window for each choice, along with a record that
// ties the window's id to a pointer to the object. From then on, every frame compares the
// trackbars with the values remembered in the record, writes changes to the object and handles the
// delete button and colour images. Widgets are addressed by index, so the order in which rows are
// built must match the indices used when applying them. Since records hold raw pointers, deleting
// an object must also detach or close the other windows that refer to it.
constexpr int windowWidth = 170;
constexpr int rowHeight = 45;

// A window under construction: rows go down from (10, 25) and the window grows with them.
struct Builder {
    Engine& engine;
    gui::Window& window;
    int y = 25;

    // The value is a trackbar position, not the object's own quantity. The first call fills
    // texts[0] and trackbars[0], the second index 1, and so on. A window starts 40 high, so four
    // bars, a colour row and the delete button make 40 + 5 * 45 + 20 = 285.
    void bar(const std::string& label, float value) {
        gui::addText(engine.gui, window, 10, y, label);
        gui::addTrackbar(engine.gui, window, 10, y + 20, 150, 10, value);
        y += rowHeight;
        window.h = static_cast<int16_t>(window.h + rowHeight);
    }
    void colours() {
        gui::addText(engine.gui, window, 10, y, "color:");
        int x = 10;
        for (const char* colour : propertyColours) {
            // The free slot is looked up before addImage fills it, so that the colour's name can
            // be stored there afterwards. This relies on addImage taking the first slot with id 0.
            // When the slots run out, the remaining colours are left out.
            const auto free = std::find_if(window.images.begin(), window.images.end(),
                                           [](const gui::ImageWidget& picture) { return picture.id == 0; });
            if (free == window.images.end()) break;
            gui::addImage(engine.gui, window, x, y + 20, 10, 10, render::colourImage(engine.random, colour));
            free->name = colour;
            x += 20;
        }
        y += rowHeight;
        window.h = static_cast<int16_t>(window.h + rowHeight);
    }
    // Has to be the last row, since y is not advanced. It is also the window's first button, which
    // is where deleteClicked looks.
    void deleteButton() {
        gui::addButton(engine.gui, window, 10, y, 100, 20, "delete");
        window.h = static_cast<int16_t>(window.h + 20);
    }
};

gui::Window& newWindow(Engine& engine, const std::string& title, int x, int y) {
    gui::createWindow(engine.gui, x, y, windowWidth, 40, title, 100);
    gui::Window& window = engine.gui.windows.back();
    window.maximizeState = -1;
    return window;
}

PropertyWindow& newRecord(EditorState& state, const gui::Window& window, const char* kind) {
    PropertyWindow& record = state.propertyWindows.emplace_back();
    record.window = window.id;
    record.kind = kind;
    return record;
}

// The value mappings between an object's fields and its trackbars.
float frictionBar(float f) {
    // Friction 8 puts the bar at 100, and a bar at 50 gives back 4.
    return f32(f * 12.5);
}
float frictionOf(float v) {
    return f32(v / 12.5);
}
float elasticityBar(float e) {
    // Maps e from 0.02 to 1 onto 0 to 100, so a bar at 50 gives 0.005 * 98 + 0.02 = 0.51.
    return f32((e - 0.02) * 10000 / 98);
}
float elasticityOf(float v) {
    return f32(v / 10000.0 * 98 + 0.02);
}
float gravityBar(double ay) {
    // Zero gravity sits in the middle at 50, while -1.5 and 1.5 are at 0 and 100. A bar at 75
    // gives 25 * 0.03 = 0.75.
    return f32(ay / 1.5 * 50 + 50);
}
double gravityOf(float v) {
    return (v - 50.0) * 0.03;
}
float massBar(float m) {
    // Maps a mass from 0.01 to 1 onto 0 to 100.
    return f32((m - 0.01) * 10000 / 99);
}
float massOf(float v) {
    // A bar at 0 still gives 0.01, not 0. This matters because a mass of 0 means the window has no
    // mass row.
    return f32((v / 100.0 * 99 + 1) * 0.01);
}
float waterFrictionBar(float xf) {
    return f32(xf * 1000.0);
}
float waterFrictionOf(float v) {
    return f32(v * 0.001);
}
float pullBar(double ay) {
    // The sign is turned: -0.005 puts the bar at 50, and higher positions give more negative
    // values.
    return f32(ay * -10000);
}
double pullOf(float v) {
    return v * -0.0001;
}

std::string frictionText(float f) {
    return "friction:" + floatText(f);
}
std::string elasticityText(const physics::Entity& entity) {
    if (entity.constraints.empty()) return "elasticity:-"; // a hand-written body without edges
    // The text runs against the bar: e = 1 puts the bar at 100 but reads 0%, and e = 0.51 reads
    // 49%.
    return "elasticity:" + std::to_string(core::roundToInt(100 - 100.0 * entity.constraints[0]->e)) + "%";
}
std::string gravityText(double ay) {
    return "gravity:" + floatText(ay);
}
std::string massText(float m) {
    return "mass:" + floatText(m * 100.0) + "%";
}

// The inside is the side the normal points away from. With p = (0, 0) and n = (0, -1), the point
// (0, 5) gives -5 and is inside; a point on the line gives 0 and is not. A zero normal has no
// inside.
bool insideWall(Vec2 p, Vec2 n, Vec2 point) {
    return core::dot(point - p, n) < 0;
}

// Whether a trackbar moved away from the value last written (or read at opening); remembers the new one.
bool moved(PropertyWindow& record, int k, const gui::Window& window) {
    // The comparison is exact. At opening, applied holds the same float that was given to the
    // trackbar, so as long as the widget reports it unchanged, an untouched bar never writes a
    // rounded value back to the object. With two windows on one object, only the one whose bar
    // moves writes.
    const float v = window.trackbars[k].value;
    if (v == record.applied[k]) return false;
    record.applied[k] = v;
    return true;
}

// The name of the colour image clicked in this frame, or none.
const std::string* clickedColour(const gui::Window& window) {
    // Images fill their slots from the front, so the first free slot ends the search. The returned
    // pointer leads into the window and must be used before the window closes.
    for (const gui::ImageWidget& picture : window.images) {
        if (picture.id == 0) break;
        if (picture.state == 3) return &picture.name;
    }
    return nullptr;
}

bool deleteClicked(const gui::Window& window) {
    return window.buttons[0].id != 0 && window.buttons[0].state == 3;
}

// Every other record that edits one of the removed list elements loses it, and its window closes at its
// next turn without touching the removed element.
template <typename Record>
void forgetRemoved(EditorState& state, const PropertyWindow& self, Record* PropertyWindow::*field,
                   const Record* removed) {
    // Compares addresses, so it has to run while the removed element still exists.
    for (PropertyWindow& other : state.propertyWindows)
        if (&other != &self && other.*field == removed) other.*field = nullptr;
}

// Removes every element of the list that matches, closing other windows on them first.
template <typename Record, typename Same>
void removeMatching(EditorState& state, PropertyWindow& record, std::list<Record>& list,
                    Record* PropertyWindow::*field, Same same) {
    // Matches by value, not by address, so duplicates of the edited object go too. Both the other
    // records and this one are cleared before the erase. The predicate must not read through the
    // record, because its pointer is already null when the rest of the list is tested; callers
    // therefore copy the values to compare first.
    for (auto it = list.begin(); it != list.end();) {
        if (same(*it)) {
            forgetRemoved(state, record, field, &*it);
            if (&*it == record.*field) record.*field = nullptr;
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

// An entity window's step; true when a deletion rebuilt the world (every other record is then stale).
bool applyEntity(Engine& engine, EditorState& state, PropertyWindow& record, gui::Window& window,
                 level::LevelHost& host) {
    physics::Entity& entity = *record.entity;
    if (moved(record, 0, window)) entity.f = frictionOf(window.trackbars[0].value);
    // The text is rebuilt every frame, so it also follows changes made from another window.
    window.texts[0].text = frictionText(entity.f);
    // One bar sets all edges of the body, while the text shows only the first; gravity does the
    // same with the particles.
    if (moved(record, 1, window))
        for (physics::Constraint* c : entity.constraints) c->e = elasticityOf(window.trackbars[1].value);
    window.texts[1].text = elasticityText(entity);
    if (moved(record, 2, window))
        for (physics::Particle* p : entity.particles) p->a.y = gravityOf(window.trackbars[2].value);
    window.texts[2].text = gravityText(entity.particles.empty() ? 0.0 : entity.particles[0]->a.y);
    // The same test decides in openEntityWindow whether the fourth row exists, so index 3 is
    // touched only when it was built.
    if (entity.m != 0) {
        if (moved(record, 3, window)) entity.m = massOf(window.trackbars[3].value);
        window.texts[3].text = massText(entity.m);
    }
    if (deleteClicked(window)) {
        const int32_t id = entity.id;
        // Markers point at their entity, so they go before the rewrite replaces the world.
        engine.objects.markers.remove_if(
            [&](const level::Marker& marker) { return marker.entity && marker.entity->id == id; });
        level::LevelContext context = levelContext(engine, host);
        // Makes applyPropertyWindows close this window and drop its record, whether or not the
        // rewrite succeeds.
        window.closeState = 4;
        // After a success the entity reference is stale, so nothing below may use it; returning
        // true makes the caller drop all records.
        if (level::DeleteEntityByRewrite(context, entity)) return true;
        showStatus(state, "delete failed");
        return false;
    }
    if (const std::string* colour = clickedColour(window)) {
        // The whole type is replaced: any type containing "wall" becomes "wall_" plus the colour's
        // name.
        if (entity.type.find("wall") != std::string::npos) entity.type = "wall_" + *colour;
        if (entity.type.find("quad") != std::string::npos) entity.type = "quad_" + *colour;
    }
    return false;
}

void applyHalfSpace(Engine& engine, EditorState& state, PropertyWindow& record, gui::Window& window) {
    if (deleteClicked(window)) {
        // Copied because removeMatching clears record.halfSpace and erases the element while it is
        // still comparing.
        const Vec2 p = record.halfSpace->p, v = record.halfSpace->v;
        removeMatching(state, record, engine.world.halfSpaces, &PropertyWindow::halfSpace,
                       [&](const physics::HalfSpace& h) { return h.p == p && h.v == v; });
        window.closeState = 4;
        // The colour line below would follow a pointer that is now null.
        return;
    }
    if (const std::string* colour = clickedColour(window)) record.halfSpace->type = *colour;
}

void applyWaterSpace(Engine& engine, EditorState& state, PropertyWindow& record, gui::Window& window) {
    physics::WaterSpace& water = *record.waterSpace;
    window.texts[0].text = frictionText(water.xf);
    if (moved(record, 0, window)) water.xf = waterFrictionOf(window.trackbars[0].value);
    window.texts[1].text = gravityText(water.a.y);
    if (moved(record, 1, window)) water.a.y = pullOf(window.trackbars[1].value);
    if (deleteClicked(window)) {
        // Copies, since the water reference dies with the erased element; the return below keeps
        // it from being used again.
        const Vec2 p = water.p, n = water.n;
        removeMatching(state, record, engine.world.waterSpaces, &PropertyWindow::waterSpace,
                       [&](const physics::WaterSpace& w) { return w.p == p && w.n == n; });
        window.closeState = 4;
        return;
    }
    if (const std::string* colour = clickedColour(window)) water.type = *colour;
}

void applyRegion(Engine& engine, EditorState& state, PropertyWindow& record, gui::Window& window) {
    if (deleteClicked(window)) {
        // The id is copied because the record's region pointer is cleared during the removal.
        const int32_t id = record.region->id;
        removeMatching(state, record, engine.world.regions, &PropertyWindow::region,
                       [&](const physics::Region& r) { return r.id == id; });
        window.closeState = 4;
        return;
    }
    if (const std::string* colour = clickedColour(window)) record.region->type = *colour;
}

// Whether the record still has its object (another window may have deleted it this frame).
bool hasObject(const PropertyWindow& record) {
    return record.entity || record.halfSpace || record.waterSpace || record.region;
}

} // namespace

void openEntityWindow(Engine& engine, EditorState& state, physics::Entity& entity, int x, int y) {
    gui::Window& window = newWindow(engine, "Edit : " + entity.type, x, y);
    PropertyWindow& record = newRecord(state, window, "entity");
    record.entity = &entity;
    Builder rows{engine, window};
    const float e = entity.constraints.empty() ? 1.0f : entity.constraints[0]->e;
    const double ay = entity.particles.empty() ? 0.0 : entity.particles[0]->a.y;
    // All four positions are stored even when the mass is 0 and has no bar; applyEntity then skips
    // the fourth.
    record.applied = {frictionBar(entity.f), elasticityBar(e), gravityBar(ay), massBar(entity.m)};
    rows.bar(frictionText(entity.f), record.applied[0]);
    rows.bar(elasticityText(entity), record.applied[1]);
    rows.bar(gravityText(ay), record.applied[2]);
    if (entity.m != 0) rows.bar(massText(entity.m), record.applied[3]);
    // The same two words are tested in applyEntity, so colours are offered only where a click on
    // them has an effect.
    if (entity.type.find("wall") != std::string::npos || entity.type.find("quad") != std::string::npos)
        rows.colours();
    rows.deleteButton();
}

void openHalfSpaceWindow(Engine& engine, EditorState& state, physics::HalfSpace& wall, int x, int y) {
    gui::Window& window = newWindow(engine, "Edit : halfspace", x, y);
    newRecord(state, window, "halfspace").halfSpace = &wall;
    Builder rows{engine, window};
    rows.colours();
    rows.deleteButton();
}

void openWaterSpaceWindow(Engine& engine, EditorState& state, physics::WaterSpace& water, int x, int y) {
    gui::Window& window = newWindow(engine, "Edit : waterspace", x, y);
    PropertyWindow& record = newRecord(state, window, "waterspace");
    record.waterSpace = &water;
    // Only the first two entries have bars; the zeros just fill the array.
    record.applied = {waterFrictionBar(water.xf), pullBar(water.a.y), 0, 0};
    Builder rows{engine, window};
    rows.bar(frictionText(water.xf), record.applied[0]);
    rows.bar(gravityText(water.a.y), record.applied[1]);
    rows.colours();
    rows.deleteButton();
}

void openRegionWindow(Engine& engine, EditorState& state, physics::Region& region, int x, int y) {
    gui::Window& window = newWindow(engine, "Edit : region", x, y);
    newRecord(state, window, "region").region = &region;
    Builder rows{engine, window};
    rows.colours();
    rows.deleteButton();
}

void openPropertyWindows(Engine& engine, EditorState& state) {
    // Opens only on a press that no window, drag or panel has claimed. A running save sets the
    // tool to "locked", so no window opens during it either.
    if (state.tool != "Edit" || engine.gui.activeWindow || !engine.gui.dragTarget.empty() ||
        state.overPanel || engine.gui.mouseState != 1)
        return;
    physics::World& world = engine.world;
    const Vec2 m = state.worldMouse;
    // Windows are placed at the screen position of the mouse, while the hit tests use its world
    // position.
    const int x = state.mouse.x, y = state.mouse.y;
    bool entityFound = false;
    // Entities are numbered from 1. There is no break, so overlapping bodies each get a window at
    // the same spot.
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        physics::Entity& entity = world.entities[i];
        if (entity.min.x < m.x && m.x < entity.max.x && entity.min.y < m.y && m.y < entity.max.y) {
            openEntityWindow(engine, state, entity, x, y);
            entityFound = true;
        }
    }
    bool halfSpaceFound = false;
    if (!entityFound) {
        for (physics::HalfSpace& wall : world.halfSpaces) {
            if (insideWall(wall.p, wall.n, m)) {
                openHalfSpaceWindow(engine, state, wall, x, y);
                halfSpaceFound = true;
                break;
            }
        }
    }
    // Regions and water spaces are reached only when no entity or half-space was hit. Every region
    // under the mouse opens, but only the first water space, and both kinds can open on one press.
    if (entityFound || halfSpaceFound) return;
    for (physics::Region& region : world.regions)
        if (region.minx < m.x && m.x < region.maxx && region.miny < m.y && m.y < region.maxy)
            openRegionWindow(engine, state, region, x, y);
    for (physics::WaterSpace& water : world.waterSpaces) {
        if (insideWall(water.p, water.n, m)) {
            openWaterSpaceWindow(engine, state, water, x, y);
            break;
        }
    }
}

void applyPropertyWindows(Engine& engine, EditorState& state, level::LevelHost& host) {
    bool rebuilt = false;
    for (auto it = state.propertyWindows.begin(); it != state.propertyWindows.end();) {
        PropertyWindow& record = *it;
        // Looked up by id every frame, so a window that has gone in the meantime gives null and
        // its record is erased below.
        gui::Window* window = gui::windowById(engine.gui, record.window);
        if (window && state.saving) {
            // The save thread reads the world: nothing is written until it ends.
            if (deleteClicked(*window)) showStatus(state, busySavingText);
        } else if (window && hasObject(record)) {
            if (record.kind == "entity")
                rebuilt = applyEntity(engine, state, record, *window, host);
            else if (record.kind == "halfspace")
                applyHalfSpace(engine, state, record, *window);
            else if (record.kind == "waterspace")
                applyWaterSpace(engine, state, record, *window);
            else if (record.kind == "region")
                applyRegion(engine, state, record, *window);
        }
        // Comes after the apply step, so a deletion made just above closes its window in the same
        // frame. Records emptied by another window's deletion end here too, without their object
        // being touched.
        if (!window || !hasObject(record) || window->closeState == 4) {
            if (window) gui::closeWindow(engine.gui, engine.platform, engine.images, *window);
            it = state.propertyWindows.erase(it);
        } else {
            ++it;
        }
        if (rebuilt) break; // the world was read back from a file: every other record is stale
    }
    // Done after the loop, because it clears the list being walked.
    if (rebuilt) closeAllPropertyWindows(engine, state);
}

// Also called by loadLevelFile before a level is read, while the records' objects still exist.
// Records whose window is already gone are simply dropped.
void closeAllPropertyWindows(Engine& engine, EditorState& state) {
    for (const PropertyWindow& record : state.propertyWindows)
        if (gui::Window* window = gui::windowById(engine.gui, record.window))
            gui::closeWindow(engine.gui, engine.platform, engine.images, *window);
    state.propertyWindows.clear();
}

} // namespace editor
