// The level builders' shared helpers: walls, water, the goal and its triggers, and writing trigger files.
#include "tools/level_builder/builder_kit.h"

#include <cctype>
#include <fstream>
#include <utility>

#include "engine/level/catalogue.h"
#include "engine/physics/world.h"

namespace builder {

// Builds levels out of two kinds of output: bodies and their visuals, which go straight into the
// level's world and objects, and script text, which is appended to triggerLines. Order matters in
// the text, as each NewTrigger line opens a trigger and the lines after it fill it in. The goal
// links the two: addGoal makes the region first, and its id is then written into the text by
// addGoalTriggers. readsBack tests a single line without changing it, and writeLines puts a list
// of lines on disk.
void addTrigger(Level& l, const std::vector<std::string>& events, const std::vector<std::string>& conditions,
                const std::vector<std::string>& actions, const std::string& type) {
    l.triggerLines.push_back("NewTrigger");
    if (type != "or") l.triggerLines.push_back("triggerconditiontype(" + type + ")");
    for (const std::string& e : events) l.triggerLines.push_back("Event(" + e + ")");
    for (const std::string& c : conditions) l.triggerLines.push_back("Condition(" + c + ")");
    for (const std::string& a : actions) l.triggerLines.push_back("Action(" + a + ")");
}

void addWater(Level& l, int32_t x, int32_t y, float vx, float vy, const char* colour) {
    physics::WaterSpace* water = physics::addWaterSpace(l.world, x, y, vx, vy, 0.05f);
    if (!water) return;
    water->type = colour;
    // (-vy, vx) is the surface direction turned a quarter: a level surface (1, 0) gives (0, 1),
    // which points down into the water because y grows downwards.
    level::CreateSurfaceNode(l.objects, x, y, -static_cast<double>(vy), vx, water->type, nullptr, nullptr);
}

// The vector runs along the wall and its sign picks the solid side: the campaign's floor passes
// (1, 0), its left end (0, 1) and its right end (0, -1).
void addWall(Level& l, int32_t x, int32_t y, float vx, float vy, const char* colour) {
    if (physics::HalfSpace* wall = physics::addHalfSpace(l.world, x, y, vx, vy)) wall->type = colour;
}

// Returns 0 when no region could be added, and then makes no pin, light or marker. World 1's goal
// (1700, 620)-(1980, 770) puts the pin at (1840, 560).
int32_t addGoal(Level& l, int32_t minx, int32_t miny, int32_t maxx, int32_t maxy) {
    physics::Region* goal = physics::addRegion(l.world, minx, miny, maxx, maxy);
    if (!goal) return 0;
    goal->type = "green";
    // A pin hangs over the middle of the goal; it carries the green light and the arrow that point at it.
    if (physics::Entity* pin = level::CreatePin(l.world, (minx + maxx) / 2, miny - 60)) {
        level::CreateLight(l.world, l.objects, &pin->centre, 450.0, 0.0, "green", pin->id);
        level::CreateMarker(l.objects, pin, 0);
    }
    return goal->id;
}

void addGoalTriggers(Level& l, int32_t goal) {
    const std::string region = std::to_string(goal);
    addTrigger(l, {"levelstart()"}, {}, {"savemomentanlevel()", "newvar(home1,0)", "newvar(home2,0)"});
    addTrigger(l, {"entityentersregion(player," + region + ")"}, {}, {"setvar(home1,1)"});
    addTrigger(l, {"entityleavesregion(player," + region + ")"}, {}, {"setvar(home1,0)"});
    addTrigger(l, {"entityentersregion(player2," + region + ")"}, {}, {"setvar(home2,1)"});
    addTrigger(l, {"entityleavesregion(player2," + region + ")"}, {}, {"setvar(home2,0)"});
    // Needs "and": under the default "or", one player in the goal would be enough.
    addTrigger(l, {}, {"varvalue(home1,1)", "varvalue(home2,1)"}, {"startnextworld()", "deletethistrigger()"},
               "and");
}

bool readsBack(const std::string& line) {
    // The reader's keywords in the order it tests them, and whether the test ignores case.
    static const std::pair<const char*, bool> keywords[] = {
        {"Entity", false},     {"Particle", false},
        {"Constraint", false}, {"HalfSpace", false},
        {"WaterSpace", false}, {"LiquidBox", false},
        {"Region", false},     {"Light", false},
        {"newtrigger", true},  {"triggerconditiontype", true},
        {"event", true},       {"condition", true},
        {"action", true},      {"loadtrigger", true},
        {"cam", true},         {"Marker", false},
        {"Portal", false}};
    std::string lower = line;
    // The cast to unsigned char matters, since std::tolower is undefined for negative values other
    // than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string first;
    for (const auto& [word, anyCase] : keywords) {
        std::string key = word;
        if (anyCase) {
            if (lower.find(key) != std::string::npos) {
                first = key;
                break;
            }
        } else if (line.find(key) != std::string::npos) {
            first = key;
            break;
        }
    }
    // Without a bracket, find gives npos and substr keeps the whole line, so a bare NewTrigger
    // still yields its kind.
    std::string kind = line.substr(0, line.find('('));
    for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An action whose text says "Prevent" stops here: "event" is found before "action".
    if (first != kind) return false;
    if (kind == "newtrigger") return line == "NewTrigger";
    if (kind == "triggerconditiontype")
        return line == "triggerconditiontype(and)" || line == "triggerconditiontype(or)";
    // Kind(command): the command runs to the first ")", so it must hold exactly one, at its end.
    const size_t open = line.find('(');
    // Event(levelstart()) passes, its first ")" being second to last. Testing open first keeps
    // back() off an empty line.
    return open != std::string::npos && line.back() == ')' && line.find(')') == line.size() - 2;
}

bool writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    // Binary mode stops Windows from turning "\r\n" into "\r\r\n".
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
    return static_cast<bool>(out);
}

} // namespace builder
