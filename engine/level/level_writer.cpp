// The level file writer: the world section by section, each appended by its own open, write and close.
#include "engine/level/level_writer.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "engine/core/call_form.h"
#include "engine/core/number_text.h"
#include "engine/level/level_reader.h"
#include "platform/files.h"

namespace level {

namespace {

using core::appendFloatText;
using core::appendIntegerText;
using core::appendRoundedText;

constexpr std::string_view lineEnd = "\r\n";

// The fields of one data line, written with a comma between them and CR LF after the ")".
class LineWriter {
  public:
    explicit LineWriter(std::string& out) : out_(out) {}

    LineWriter& begin(std::string_view name) {
        out_ += name;
        out_ += '(';
        first_ = true;
        return *this;
    }
    LineWriter& integer(int64_t value) {
        separate();
        appendIntegerText(out_, value);
        return *this;
    }
    LineWriter& rounded(double value) {
        separate();
        appendRoundedText(out_, value);
        return *this;
    }
    LineWriter& floating(double value) {
        separate();
        appendFloatText(out_, value);
        return *this;
    }
    LineWriter& text(std::string_view value) {
        separate();
        out_ += value;
        return *this;
    }
    void end() {
        out_ += ')';
        out_ += lineEnd;
    }

  private:
    void separate() {
        if (!first_) out_ += ',';
        first_ = false;
    }

    std::string& out_;
    bool first_ = true;
};

// A section opens with an empty line and its header; the header texts are kept exactly as the format
// has always had them, even where they do not match the fields of their data lines.
void header(std::string& out, std::string_view text) {
    out += lineEnd;
    out += text;
    out += lineEnd;
}

// The id a reference is written with; a record without one is written as owned by nothing.
template <typename Record> int32_t idOf(const Record* record, int32_t none) {
    return record ? record->id : none;
}

void entitySection(std::string& out, const physics::World& world) {
    header(out, "ENTITY(e\\m,e\\f,e\\id,e\\type)");
    LineWriter line(out);
    // Slot 0, the world entity, is never written: a file names it as parent id 1.
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        const physics::Entity& e = world.entities[i];
        line.begin("Entity").floating(e.m).floating(e.f).integer(e.id).text(e.type).end();
    }
}

void particleSection(std::string& out, const physics::World& world) {
    header(out,
           "PARTICLE(p\\p\\x,p\\p\\y,p\\oldp\\x.p\\oldp\\y,p\\a\\x,p\\a\\y,p\\id,p\\parent\\id,p\\type)");
    LineWriter line(out);
    for (int32_t i = 1; i <= world.particleCount; ++i) {
        const physics::Particle& q = world.particles[i];
        line.begin("Particle").rounded(q.p.x).rounded(q.p.y).rounded(q.oldp.x).rounded(q.oldp.y);
        line.floating(q.a.x).floating(q.a.y).integer(q.id).integer(idOf(q.parent, 1)).integer(q.type).end();
    }
}

void constraintSection(std::string& out, const physics::World& world) {
    header(out, "CONSTRAINT(c\\p1\\id,c\\p2\\id,c\\e,c\\length,c\\id,c\\parent\\id)");
    LineWriter line(out);
    for (int32_t i = 1; i <= world.constraintCount; ++i) {
        const physics::Constraint& c = world.constraints[i];
        line.begin("Constraint")
            .integer(idOf(c.p1, 0))
            .integer(idOf(c.p2, 0))
            .floating(c.e)
            .floating(c.length);
        line.integer(c.id).integer(idOf(c.parent, 1)).end();
    }
}

void halfSpaceSection(std::string& out, const physics::World& world) {
    header(out, "HALFSPACE(h\\p\\x,h\\p\\y,h\\v\\x,h\\v\\y,type.s)");
    LineWriter line(out);
    for (const physics::HalfSpace& h : world.halfSpaces)
        line.begin("HalfSpace")
            .rounded(h.p.x)
            .rounded(h.p.y)
            .floating(h.v.x)
            .floating(h.v.y)
            .text(h.type)
            .end();
}

void waterSpaceSection(std::string& out, const physics::World& world) {
    header(out, "WATERSPACE(w\\p\\x,w\\p\\y,w\\v\\x,w\\v\\y,w\\a\\x,w\\a\\y,w\\xf.f,type.s)");
    LineWriter line(out);
    for (const physics::WaterSpace& w : world.waterSpaces) {
        // xf comes before a, whatever the header says; the reader reads them in this order.
        line.begin("WaterSpace").rounded(w.p.x).rounded(w.p.y).floating(w.v.x).floating(w.v.y).floating(w.xf);
        line.floating(w.a.x).floating(w.a.y).text(w.type).end();
    }
}

// Liquid boxes have no header and no empty line before them.
void liquidBoxSection(std::string& out, const physics::World& world) {
    LineWriter line(out);
    for (int32_t k = 1; k <= world.liquidBoxCount && k <= physics::maxLiquidBoxes; ++k) {
        const physics::LiquidBox& box = world.liquidBoxes[k];
        // The liquid's kind is its first particle's; the particles themselves are made anew on load. An
        // empty box has no kind (its first slot may still hold an old box's particle).
        line.begin("LiquidBox").integer(box.count).floating(box.radius).integer(idOf(box.parent, 0));
        line.text(box.count >= 1 ? std::string_view(box.particles[1].type) : std::string_view()).end();
    }
}

void lightSection(std::string& out, const Objects& objects) {
    header(out, "LIGHTS(l\\image,l\\rad,l\\range,l\\parent\\id)");
    LineWriter line(out);
    // A light without a parent cannot be read back, so it is not written.
    for (const Light& light : objects.lights) {
        if (!light.parent) continue;
        line.begin("Light")
            .integer(light.image)
            .rounded(light.rad)
            .rounded(light.range)
            .integer(light.parent->id);
        line.end();
    }
}

void markerSection(std::string& out, const Objects& objects) {
    header(out, "MARKER(entity\\id,image)");
    LineWriter line(out);
    for (const Marker& marker : objects.markers)
        line.begin("Marker").integer(idOf(marker.entity, 0)).integer(marker.image).end();
}

void portalSection(std::string& out, const physics::World& world) {
    header(out, "PORTALS(x1,y1,x2,y2,id,connectedportalid)");
    LineWriter line(out);
    for (const physics::Portal& portal : world.portals) {
        line.begin("Portal").rounded(portal.x1).rounded(portal.y1).rounded(portal.x2).rounded(portal.y2);
        // An unconnected portal names 0, which reads back unconnected unless a portal has id 0.
        line.integer(portal.id).integer(idOf(portal.connected, 0)).end();
    }
}

void regionSection(std::string& out, const physics::World& world) {
    header(out, "--REGIONS(minx,miny,maxx,maxy,id,type)--");
    LineWriter line(out);
    for (const physics::Region& r : world.regions)
        line.begin("Region")
            .integer(r.minx)
            .integer(r.miny)
            .integer(r.maxx)
            .integer(r.maxy)
            .integer(r.id)
            .text(r.type)
            .end();
}

// Commands of one slot array, from slot 1 up to the first empty slot.
template <size_t N>
void commandLines(std::string& out, std::string_view name, const std::array<std::string, N>& slots) {
    for (size_t i = 1; i < N && !slots[i].empty(); ++i) {
        out += name;
        out += '(';
        out += slots[i];
        out += ')';
        out += lineEnd;
    }
}

void triggerSection(std::string& out, const script::Script& script) {
    header(out, "--TRIGGERS--");
    for (const script::Trigger& trigger : script.triggers) {
        out += lineEnd;
        out += "NewTrigger";
        out += lineEnd;
        // A new trigger is "or", so only another condition type needs a line.
        if (trigger.conditiontype != "or") {
            out += "triggerconditiontype(";
            out += trigger.conditiontype;
            out += ')';
            out += lineEnd;
        }
        commandLines(out, "Event", trigger.events);
        commandLines(out, "Condition", trigger.conditions);
        commandLines(out, "Action", trigger.actions);
    }
}

void cameraSection(std::string& out, const LevelHost& host) {
    // The header contains "cam" and so is itself read as a camera line; the Cam line after it sets the
    // camera again.
    header(out, "--CAMERA--");
    double x = 0, y = 0, zoom = 0;
    host.camera(x, y, zoom);
    LineWriter(out).begin("Cam").rounded(x).rounded(y).floating(zoom).end();
}

// Appends one section: the file is opened, its end sought, the text written and the file closed.
bool appendSection(std::string_view path, const std::string& text) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(platform::nativePath(path), error);
    if (error) return false;
    platform::TextFile file;
    if (!file.open(path, platform::TextFile::Mode::ReadWrite)) return false;
    if (!file.seek(static_cast<long>(size))) return false;
    return file.write(text) && file.flush();
}

} // namespace

bool SaveLevel(const physics::World& world, const Objects& objects, const script::Script& script,
               const LevelHost& host, std::string_view path) {
    // Everything goes to a file beside the target first; only a complete file replaces it, so a disk
    // that fills up or a folder that disappears half-way leaves the old level as it was.
    const std::string part = std::string(path) + std::string(partialSaveSuffix);
    {
        platform::TextFile file;
        if (!file.open(part, platform::TextFile::Mode::Write)) return false;
    }

    std::string text;
    auto section = [&](auto&& writeSection) {
        text.clear();
        writeSection(text);
        return appendSection(part, text);
    };
    const bool written = section([&](std::string& out) { entitySection(out, world); }) &&
                         section([&](std::string& out) { particleSection(out, world); }) &&
                         section([&](std::string& out) { constraintSection(out, world); }) &&
                         section([&](std::string& out) { halfSpaceSection(out, world); }) &&
                         section([&](std::string& out) { waterSpaceSection(out, world); }) &&
                         section([&](std::string& out) { liquidBoxSection(out, world); }) &&
                         section([&](std::string& out) { lightSection(out, objects); }) &&
                         section([&](std::string& out) { markerSection(out, objects); }) &&
                         section([&](std::string& out) { portalSection(out, world); }) &&
                         section([&](std::string& out) { regionSection(out, world); }) &&
                         section([&](std::string& out) { triggerSection(out, script); }) &&
                         section([&](std::string& out) { cameraSection(out, host); });

    std::error_code error;
    if (written) std::filesystem::rename(platform::nativePath(part), platform::nativePath(path), error);
    if (!written || error) {
        std::filesystem::remove(platform::nativePath(part), error);
        return false;
    }
    return true;
}

bool DeleteEntityByRewrite(LevelContext& context, const physics::Entity& entity) {
    const physics::World& world = context.world;
    const int32_t id = entity.id;

    // Whether the particle of an id (the first of that id, as a lookup finds it) belongs to the entity,
    // answered from the world as it is before the save.
    std::unordered_map<int32_t, const physics::Particle*> particles;
    particles.reserve(static_cast<size_t>(world.particleCount));
    for (int32_t i = 1; i <= world.particleCount; ++i)
        particles.try_emplace(world.particles[i].id, &world.particles[i]);
    auto belongs = [&](const std::string& particleId) {
        const auto found = particles.find(core::readInt32(particleId));
        return found != particles.end() && found->second->parent == &entity;
    };
    auto marked = [&](const std::string& line) {
        const bool entityLine = line.find("Entity") != std::string::npos;
        const bool constraintLine = line.find("Constraint") != std::string::npos;
        const bool particleLine = line.find("Particle") != std::string::npos;
        const bool liquidLine = line.find("LiquidBox") != std::string::npos;
        if (!entityLine && !constraintLine && !particleLine && !liquidLine) return false;
        const core::CallForm call = core::parseCallForm(line);
        return (entityLine && core::readInt32(call.arg(3)) == id) ||
               (constraintLine && (belongs(call.arg(1)) || belongs(call.arg(2)))) ||
               (particleLine && core::readInt32(call.arg(8)) == id) ||
               (liquidLine && core::readInt32(call.arg(3)) == id);
    };

    // A scratch file that could not be written must not be loaded: it may be an older one.
    if (!SaveLevel(world, context.objects, context.script, context.host, deleteScratchPath)) return false;

    constexpr std::string_view mark = "--DELETE--";
    {
        platform::TextFile file;
        if (!file.open(deleteScratchPath, platform::TextFile::Mode::ReadWrite)) return false;
        std::string line;
        for (;;) {
            const long start = file.position();
            if (!file.readLine(line)) break;
            // The mark covers the ten characters from the third on, which breaks the line's keyword and
            // keeps the file's length; a line too short to hold it is left alone.
            if (line.size() < 2 + mark.size() || !marked(line)) continue;
            const long next = file.position();
            if (!file.seek(start + 2) || !file.write(mark) || !file.seek(next)) return false;
        }
        if (!file.flush()) return false;
    }
    return LoadLevel(context, deleteScratchPath);
}

} // namespace level
