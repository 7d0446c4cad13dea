// The level file reader: one call-form line at a time, dispatched by the first keyword the line contains.
//
// Every record is created through the world's and the catalogue's create operations, which refuse
// past a table's capacity; a refused line is skipped and reading goes on. References (an entity's
// particles, a constraint's ends, a portal's partner) are resolved when their line is read, through
// id maps kept for the load that give the same first-match answers as the world's find operations.
#include "engine/level/level_reader.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/call_form.h"
#include "engine/core/numbers.h"
#include "engine/physics/liquids.h"
#include "engine/physics/step.h"
#include "platform/files.h"

namespace level {

namespace {

using core::CallForm;
using core::readFloat;
using core::readInt32;
using physics::Entity;
using physics::Particle;
using physics::Portal;

// The keywords of a level line, in the order they are tested.
enum class Keyword {
    None,
    Entity,
    Particle,
    Constraint,
    HalfSpace,
    WaterSpace,
    LiquidBox,
    Region,
    Light,
    NewTrigger,
    TriggerConditionType,
    Event,
    Condition,
    Action,
    LoadTrigger,
    Cam,
    Marker,
    Portal,
};

bool contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// The first keyword the line contains: the record names match their case, the script words and "cam"
// match any case. A keyword anywhere in the line counts, so text inside a line can redirect it.
Keyword findKeyword(std::string_view line) {
    if (contains(line, "Entity")) return Keyword::Entity;
    if (contains(line, "Particle")) return Keyword::Particle;
    if (contains(line, "Constraint")) return Keyword::Constraint;
    if (contains(line, "HalfSpace")) return Keyword::HalfSpace;
    if (contains(line, "WaterSpace")) return Keyword::WaterSpace;
    if (contains(line, "LiquidBox")) return Keyword::LiquidBox;
    if (contains(line, "Region")) return Keyword::Region;
    if (contains(line, "Light")) return Keyword::Light;
    const std::string lower = core::toLower(line);
    if (contains(lower, "newtrigger")) return Keyword::NewTrigger;
    if (contains(lower, "triggerconditiontype")) return Keyword::TriggerConditionType;
    if (contains(lower, "event")) return Keyword::Event;
    if (contains(lower, "condition")) return Keyword::Condition;
    if (contains(lower, "action")) return Keyword::Action;
    if (contains(lower, "loadtrigger")) return Keyword::LoadTrigger;
    if (contains(lower, "cam")) return Keyword::Cam;
    if (contains(line, "Marker")) return Keyword::Marker;
    if (contains(line, "Portal")) return Keyword::Portal;
    return Keyword::None;
}

// The command of an Event, Condition or Action line: from just after the first "(" up to and including
// the first ")" of the line, so Event(timer(1,50)) holds timer(1,50). Without a ")" after the start
// there is no command.
std::string_view commandOf(std::string_view line) {
    const size_t open = line.find('(');
    const size_t start = open == std::string_view::npos ? 0 : open + 1;
    const size_t close = line.find(')');
    if (close == std::string_view::npos || close < start) return {};
    return line.substr(start, close - start + 1);
}

// Makes a record whose id comes from the file. The id the create operation takes from the counter is
// replaced, so it is given back: the counter only moves past the file's id, and a file's ids 2, 7, 3
// leave the next id at 8. A counter a file has pushed to the top of int32 stays there (no overflow), and
// the create is still allowed to run, since it does not keep the id it would refuse for.
template <typename Create> auto createWithFileId(int32_t& counter, int32_t id, Create create) {
    const int32_t kept = counter;
    if (counter == INT32_MAX) counter = 1;
    auto* record = create();
    counter = kept;
    if (record) {
        record->id = id;
        if (id >= counter) counter = id == INT32_MAX ? INT32_MAX : id + 1;
    }
    return record;
}

// The trigger-file budget of one load, shared by every loadtrigger line of it.
struct TriggerBudget {
    int64_t bytesLeft = maxTriggerFileBytes;
};

// The script lines a trigger file holds, tested on the lower-cased line in this order.
void readTriggerLine(script::Script& script, std::string_view line) {
    const std::string lower = core::toLower(line);
    if (contains(lower, "newtrigger")) {
        if (script.triggers.size() < static_cast<size_t>(maxLoadedListRecords)) script::NewTrigger(script);
    } else if (contains(lower, "triggerconditiontype")) {
        if (!script.triggers.empty()) script.triggers.back().conditiontype = core::parseCallForm(line).arg(1);
    } else if (contains(lower, "event")) {
        script::AddEvent(script, commandOf(line));
    } else if (contains(lower, "condition")) {
        script::AddCondition(script, commandOf(line));
    } else if (contains(lower, "action")) {
        script::AddAction(script, commandOf(line));
    }
}

// Reads a trigger file with its own file handle. Only script lines are read, never loadtrigger, so a
// trigger file cannot lead to another (or to itself); the budget bounds what repeated loadtrigger lines
// of one level can make the reader go through.
void readTriggerFile(LevelContext& context, std::string_view path, TriggerBudget& budget) {
    platform::TextFile file;
    // Only a regular file: a device or a pipe could feed lines for ever or block the load.
    if (!platform::canRead(path) || !file.open(path, platform::TextFile::Mode::Read)) {
        context.host.addMessage(std::string(path) + "not found", 255, 0, 0);
        return;
    }
    // The budget is charged with the bytes read so far, line ends and over-long tails included.
    const int64_t allowance = budget.bytesLeft;
    std::string line;
    while (budget.bytesLeft > 0 && file.readLine(line)) {
        readTriggerLine(context.script, line);
        const long position = file.position();
        budget.bytesLeft = position < 0 ? 0 : allowance - position;
    }
}

// One load of a level file: the context it fills and the id maps of the records it has made so far.
class LevelReader {
  public:
    explicit LevelReader(LevelContext& context) : context_(context), world_(context.world) {
        // The world is empty: only the world entity (slot 0, id 1) can be found before the first line.
        entities_.emplace(world_.entities[0].id, &world_.entities[0]);
    }

    void readLine(std::string_view line) {
        const Keyword keyword = findKeyword(line);
        if (keyword == Keyword::None) return;
        const CallForm call = core::parseCallForm(line);
        switch (keyword) {
        case Keyword::None:
            break;
        case Keyword::Entity:
            readEntity(call);
            break;
        case Keyword::Particle:
            readParticle(call);
            break;
        case Keyword::Constraint:
            readConstraint(call);
            break;
        case Keyword::HalfSpace:
            readHalfSpace(call);
            break;
        case Keyword::WaterSpace:
            readWaterSpace(call);
            break;
        case Keyword::LiquidBox:
            readLiquidBox(call);
            break;
        case Keyword::Region:
            readRegion(call);
            break;
        case Keyword::Light:
            readLight(call);
            break;
        case Keyword::NewTrigger:
            if (context_.script.triggers.size() < listLimit) script::NewTrigger(context_.script);
            break;
        case Keyword::TriggerConditionType:
            if (!context_.script.triggers.empty())
                context_.script.triggers.back().conditiontype = call.arg(1);
            break;
        case Keyword::Event:
            script::AddEvent(context_.script, commandOf(line));
            break;
        case Keyword::Condition:
            script::AddCondition(context_.script, commandOf(line));
            break;
        case Keyword::Action:
            script::AddAction(context_.script, commandOf(line));
            break;
        case Keyword::LoadTrigger:
            // Once the budget is spent, further trigger files are passed over.
            if (triggerBudget_.bytesLeft > 0) readTriggerFile(context_, call.arg(1), triggerBudget_);
            break;
        case Keyword::Cam:
            context_.host.setCamera(readInt32(call.arg(1)), readInt32(call.arg(2)), readFloat(call.arg(3)));
            break;
        case Keyword::Marker:
            readMarker(call);
            break;
        case Keyword::Portal:
            readPortal(call);
            break;
        }
    }

  private:
    static constexpr size_t listLimit = static_cast<size_t>(maxLoadedListRecords);

    // Entity by id with the world's first-match rule (slot 0 first, then table order).
    Entity* entity(int32_t id) const {
        const auto found = entities_.find(id);
        return found == entities_.end() ? nullptr : found->second;
    }

    // Particle by id with the first-match rule; a missing one is reported as the game always has.
    Particle* particle(int32_t id) const {
        const auto found = particles_.find(id);
        if (found != particles_.end()) return found->second;
        context_.host.messageBox("Error", physics::particleNotFoundText(id));
        return nullptr;
    }

    // Entity(m, f, id, type)
    void readEntity(const CallForm& call) {
        const int32_t id = readInt32(call.arg(3));
        // Ids are positive: a zero id would end the table at the next recount and cut off what follows.
        if (id <= 0) return;
        const float m = readFloat(call.arg(1));
        const float f = readFloat(call.arg(2));
        Entity* e =
            createWithFileId(world_.nextEntityId, id, [&] { return physics::addEntity(world_, m, f); });
        if (!e) return;
        e->type = call.arg(4);
        entities_.try_emplace(id, e);
    }

    // Particle(p.x, p.y, oldp.x, oldp.y, a.x, a.y, id, parent, type); positions are whole numbers.
    void readParticle(const CallForm& call) {
        const int32_t id = readInt32(call.arg(7));
        if (id <= 0) return;
        Entity* parent = entity(readInt32(call.arg(8)));
        const int32_t x = readInt32(call.arg(1));
        const int32_t y = readInt32(call.arg(2));
        Particle* q = createWithFileId(world_.nextParticleId, id,
                                       [&] { return physics::addParticle(world_, parent, x, y); });
        if (!q) return;
        q->oldp = {static_cast<double>(readInt32(call.arg(3))), static_cast<double>(readInt32(call.arg(4)))};
        q->a = {readFloat(call.arg(5)), readFloat(call.arg(6))};
        q->type = readInt32(call.arg(9));
        particles_.try_emplace(id, q);
    }

    // Constraint(p1, p2, e, length, id, parent). Loaded constraint ids do not raise their counter.
    void readConstraint(const CallForm& call) {
        const int32_t id = readInt32(call.arg(5));
        if (id <= 0) return;
        // The owner and both ends are looked up before anything is refused, so that each missing end is
        // reported with its message box, in this order.
        Entity* owner = entity(readInt32(call.arg(6)));
        Particle* p1 = particle(readInt32(call.arg(1)));
        Particle* p2 = particle(readInt32(call.arg(2)));
        physics::Constraint* c = physics::addConstraint(world_, owner, p1, p2, readFloat(call.arg(3)));
        if (!c) return;
        c->length = readFloat(call.arg(4)); // the file's rest length replaces the measured one
        c->id = id;
    }

    // HalfSpace(p.x, p.y, v.x, v.y, type)
    void readHalfSpace(const CallForm& call) {
        if (world_.halfSpaces.size() >= listLimit) return;
        physics::HalfSpace* h = physics::addHalfSpace(world_, readInt32(call.arg(1)), readInt32(call.arg(2)),
                                                      readFloat(call.arg(3)), readFloat(call.arg(4)));
        if (h) h->type = call.arg(5);
    }

    // WaterSpace(p.x, p.y, v.x, v.y, xf, a.x, a.y, type); the surface strip starts at the unrounded point.
    void readWaterSpace(const CallForm& call) {
        if (world_.waterSpaces.size() >= listLimit) return;
        const float px = readFloat(call.arg(1));
        const float py = readFloat(call.arg(2));
        const float vx = readFloat(call.arg(3));
        const float vy = readFloat(call.arg(4));
        physics::WaterSpace* w = physics::addWaterSpace(world_, core::roundToInt(px), core::roundToInt(py),
                                                        vx, vy, readFloat(call.arg(5)));
        if (!w) return;
        w->a = {readFloat(call.arg(6)), readFloat(call.arg(7))};
        w->type = call.arg(8);
        CreateSurfaceNode(context_.objects, px, py, -static_cast<double>(vy), vx, w->type, nullptr, nullptr);
    }

    // LiquidBox(count, radius, entity, kind); a box holds at most maxLiquidParticles.
    void readLiquidBox(const CallForm& call) {
        int32_t count = core::roundToInt(readFloat(call.arg(1)));
        if (count > physics::maxLiquidParticles) count = physics::maxLiquidParticles;
        if (count < 0) count = 0;
        Entity* parent = entity(readInt32(call.arg(3)));
        if (!parent || world_.liquidBoxCount >= physics::maxLiquidBoxes) return;
        physics::updateBodyBounds(*parent);
        physics::addLiquidBox(world_, context_.random, parent, readInt32(call.arg(2)), call.arg(4), count);
    }

    // Region(minx, miny, maxx, maxy, id, type)
    void readRegion(const CallForm& call) {
        if (world_.regions.size() >= listLimit) return;
        const int32_t x1 = readInt32(call.arg(1));
        const int32_t y1 = readInt32(call.arg(2));
        const int32_t x2 = readInt32(call.arg(3));
        const int32_t y2 = readInt32(call.arg(4));
        physics::Region* r = createWithFileId(world_.nextRegionId, readInt32(call.arg(5)),
                                              [&] { return physics::addRegion(world_, x1, y1, x2, y2); });
        if (r) r->type = call.arg(6);
    }

    // Light(image, rad, range, parent): only lights on an existing body other than parent 0.
    void readLight(const CallForm& call) {
        if (context_.objects.lights.size() >= listLimit) return;
        const int32_t parentId = readInt32(call.arg(4));
        if (parentId == 0) return;
        Entity* parent = entity(parentId);
        if (!parent) return;
        // The parent is the one found here (the first entity of that id, as a lookup by id finds it), so
        // it is set directly rather than sought again among all entities.
        if (CreateLight(world_, context_.objects, &parent->centre, readInt32(call.arg(3)),
                        readInt32(call.arg(2)), call.arg(1), 0))
            context_.objects.lights.back().parent = parent;
    }

    // Marker(entity, image)
    void readMarker(const CallForm& call) {
        if (context_.objects.markers.size() >= listLimit) return;
        Entity* marked = entity(readInt32(call.arg(1)));
        if (marked) CreateMarker(context_.objects, marked, readInt32(call.arg(2)));
    }

    // Portal(x1, y1, x2, y2, id, connectedportalid): the partner is an earlier portal or the portal itself.
    void readPortal(const CallForm& call) {
        if (world_.portals.size() >= listLimit) return;
        const int32_t x1 = readInt32(call.arg(1));
        const int32_t y1 = readInt32(call.arg(2));
        const int32_t x2 = readInt32(call.arg(3));
        const int32_t y2 = readInt32(call.arg(4));
        Portal* portal = createWithFileId(world_.nextPortalId, readInt32(call.arg(5)), [&] {
            return CreatePortal(world_, context_.objects, x1, y1, x2, y2);
        });
        if (!portal) return;
        portals_.try_emplace(portal->id, portal);
        const auto partner = portals_.find(readInt32(call.arg(6)));
        portal->connected = partner == portals_.end() ? nullptr : partner->second;
    }

    LevelContext& context_;
    physics::World& world_;
    // First record of each id, as the world's find operations would return it; only this load's records
    // are in the tables, since the world was cleared before the first line.
    std::unordered_map<int32_t, Entity*> entities_;
    std::unordered_map<int32_t, Particle*> particles_;
    std::unordered_map<int32_t, Portal*> portals_;
    TriggerBudget triggerBudget_;
};

} // namespace

bool LoadLevel(LevelContext& context, std::string_view path) {
    physics::clearWorld(context.world);
    clearObjects(context.objects);
    script::clearScript(context.script);
    context.script.levelTime = 0;
    context.host.levelCleared();

    platform::TextFile file;
    // Only a regular file: a device or a pipe could feed lines for ever or block the load.
    if (!platform::canRead(path) || !file.open(path, platform::TextFile::Mode::Read)) return false;
    LevelReader reader(context);
    std::string line; // bounded: readLine hands out at most TextFile::maxLine bytes of a line
    while (file.readLine(line)) reader.readLine(line);
    return true;
}

void LoadTriggerFile(LevelContext& context, std::string_view path) {
    TriggerBudget budget;
    readTriggerFile(context, path, budget);
}

} // namespace level
