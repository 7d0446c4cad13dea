// The effect spawns and the per-frame effects update: buffs emit, particles age, debris fly and fall.
#include "engine/render/effects.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/image_slots.h"
#include "engine/core/numbers.h"

namespace render {

namespace {

using core::effectImageBase;
using core::Vec2;

using core::degreesPerRadian;

Buff& appendBuff(Effects& effects, std::string_view name, Vec2 p, const Vec2* follow) {
    Buff& buff = effects.buffs.emplace_back();
    buff.name = std::string(name);
    buff.p = p;
    buff.follow = follow;
    return buff;
}

void emit(Effects& effects, Vec2 p, Vec2 v, int32_t life, int32_t image, int32_t angle, float scale) {
    effects.particles.push_back({p, v, life, image, angle, scale});
}

// R(n) for a range computed in 64 bits; ranges past int32 are cut to it.
int randomUpTo(core::Random& random, int64_t n) {
    return random.next(static_cast<int>(std::clamp<int64_t>(n, 0, INT32_MAX)));
}

// A random offset (R(2h) - h, R(2h) - h), x drawn first.
Vec2 jitter(core::Random& random, int64_t h) {
    const double dx = static_cast<double>(randomUpTo(random, 2 * h) - h);
    const double dy = static_cast<double>(randomUpTo(random, 2 * h) - h);
    return {dx, dy};
}

// A random scale of (R(5) + 5) / divisor: 0.5..1 for divisor 10, 0.25..0.5 for 20.
float randomScale(core::Random& random, double divisor) {
    return core::f32((random.next(5) + 5) / divisor);
}

// Fire and water lean their flames with the direction the buff moved; `lean` carries over from buff to
// buff within one pass, so a buff that stands still takes the lean of the last moving one before it.
void emitFlame(Effects& effects, core::Random& random, const Buff& buff, double& lean, bool water) {
    if (!(buff.p == buff.oldp)) {
        const Vec2 up{0.0, 10.0};
        lean = water ? core::bearing(buff.oldp, buff.p - up) * degreesPerRadian
                     : core::bearing(buff.p, buff.oldp - up) * degreesPerRadian;
    }
    const Vec2 at = buff.p + jitter(random, 20);
    const int32_t angle = core::roundToInt(lean + random.next(40) - 20);
    if (water)
        emit(effects, at, {0.0, 0.5}, 20, effectImageBase + 2, angle, 0.0f);
    else
        emit(effects, at, {0.0, -3.0}, 20, effectImageBase + 0, angle, 0.0f);
}

// Counts the buff down and emits one particle of its kind when the countdown runs out.
void emitIfDue(Effects& effects, core::Random& random, Buff& buff, double& lean) {
    const std::string& name = buff.name;
    const bool known = name == "fire" || name == "water" || name == "shock" || name == "blink" ||
                       name == "dust" || name == "bubble";
    if (!known) return;
    buff.countdown -= 1;
    if (buff.countdown > 0) return;
    if (name == "fire" || name == "water") {
        emitFlame(effects, random, buff, lean, name == "water");
    } else if (name == "shock") {
        const Vec2 at = buff.p + jitter(random, 20);
        emit(effects, at, {0.0, 0.0}, 20, effectImageBase + 4, random.next(360), 0.0f);
    } else if (name == "blink") {
        const Vec2 at = buff.p + jitter(random, 20);
        const int32_t angle = random.next(360);
        emit(effects, at, {0.0, 0.0}, 20, effectImageBase + 5, angle, randomScale(random, 10.0));
    } else if (name == "dust") {
        // The spread is three times the lifetime left, so the dust cloud closes in as the buff ages.
        const Vec2 at = buff.p + jitter(random, 3 * static_cast<int64_t>(buff.lifetime));
        const int32_t angle = random.next(360);
        emit(effects, at, {0.0, -1.0}, 20, effectImageBase + 8, angle, randomScale(random, 10.0));
    } else { // bubble
        const Vec2 at = buff.p + jitter(random, 10);
        emit(effects, at, {0.0, -1.0}, 50, effectImageBase + 11, 0, randomScale(random, 20.0));
    }
    buff.countdown = buff.interval;
}

void updateBuffs(Effects& effects, core::Random& random) {
    double lean = 0.0;
    for (auto it = effects.buffs.begin(); it != effects.buffs.end();) {
        Buff& buff = *it;
        if (buff.name == "explosion") {
            emit(effects, buff.p, {0.0, 0.0}, 20, effectImageBase + 1, 0, 0.0f);
            it = effects.buffs.erase(it);
            continue;
        }
        if (buff.name == "lightning") {
            emit(effects, buff.p, {0.0, 0.0}, 20, effectImageBase + 14, 0, 2.0f);
            emit(effects, buff.p + Vec2{200.0, 570.0}, {0.0, 0.0}, 20, effectImageBase + 14, 45, 2.0f);
            emit(effects, buff.p + Vec2{530.0, 212.0}, {0.0, 0.0}, 20, effectImageBase + 14, -45, 2.0f);
            it = effects.buffs.erase(it);
            continue;
        }
        emitIfDue(effects, random, buff, lean);
        if (!buff.follow) {
            it = effects.buffs.erase(it);
            continue;
        }
        buff.oldp = buff.p;
        buff.p = *buff.follow;
        if (buff.lifetime > 0) buff.lifetime -= 1;
        if (buff.lifetime > 0 || buff.lifetime == -1)
            ++it;
        else
            it = effects.buffs.erase(it);
    }
}

// Moves every particle and drops those whose life ran out, keeping the order of the rest.
void updateParticles(Effects& effects) {
    std::vector<EffectParticle>& particles = effects.particles;
    size_t kept = 0;
    for (size_t i = 0; i < particles.size(); ++i) {
        EffectParticle& e = particles[i];
        e.p += e.v;
        e.life -= 1;
        if (e.life <= 0) continue;
        if (kept != i) particles[kept] = e;
        ++kept;
    }
    particles.resize(kept);
}

void freeDebrisSlot(Effects& effects, int32_t slot) {
    effects.debris[slot].id = 0;
    effects.debrisCount -= 1;
    if (effects.debrisCount == 0) {
        // An empty table starts again from slot 1, so the walk stays as short as the debris in use.
        effects.debrisTop = 0;
        effects.freeDebrisSlots.clear();
    } else {
        effects.freeDebrisSlots.push_back(slot);
    }
}

// Whether some buff's followed point has this position. The match is by value; a buff that follows the
// item itself counts even where no value matches (NaN), so no buff is ever left following a freed slot.
bool followedByABuff(const Effects& effects, const Vec2& position) {
    for (const Buff& buff : effects.buffs)
        if (buff.follow && (buff.follow == &position || *buff.follow == position)) return true;
    return false;
}

void updateDebris(Effects& effects) {
    const int32_t top = effects.debrisTop;
    for (int32_t slot = 1; slot <= top; ++slot) {
        Debris& item = effects.debris[slot];
        if (item.id == 0) continue;
        item.p += item.v;
        item.v.y += 1.0;
        if (!followedByABuff(effects, item.p)) freeDebrisSlot(effects, slot);
    }
}

} // namespace

int32_t buffInterval(std::string_view kind) {
    if (kind == "blink") return 2;
    if (kind == "fire") return 4;
    if (kind == "bubble") return 5;
    if (kind == "dust") return 10;
    if (kind == "shock" || kind == "water") return 20;
    return 0;
}

void AddBuff(Effects& effects, core::Random& random, std::string_view kind, const Vec2* follow,
             int32_t lifetime) {
    const int32_t interval = buffInterval(kind);
    if (interval == 0 || !follow) return;
    Buff& buff = appendBuff(effects, kind, *follow, follow);
    buff.oldp = {0.0, 0.0};
    buff.interval = interval;
    buff.countdown = random.next(interval);
    buff.lifetime = lifetime;
}

void SpawnExplosion(Effects& effects, core::Random& random, int32_t x, int32_t y, int32_t count) {
    appendBuff(effects, "explosion", {static_cast<double>(x), static_cast<double>(y)}, nullptr);
    const int64_t c = count;
    for (int32_t i = 0; i < count; ++i) {
        const double vx = static_cast<double>(randomUpTo(random, 4 * c) - 2 * c);
        const double vy = -static_cast<double>(randomUpTo(random, 2 * c));
        Debris* rock = AddDebris(effects, x, y, vx, vy, effectImageBase + 3);
        // A full table makes no rock, and a rock that was not made gets no flames; past the table's
        // size no more rocks can come, so the burst stops there.
        if (!rock) break;
        AddBuff(effects, random, "fire", &rock->p, 30);
    }
}

void SpawnLightning(Effects& effects, int32_t x, int32_t y) {
    appendBuff(effects, "lightning", {static_cast<double>(x), static_cast<double>(y)}, nullptr);
}

void SpawnMetalBurst(Effects& effects, core::Random& random, int32_t x, int32_t y, int32_t count) {
    if (effects.particles.size() > 200) return;
    count = std::min(count, 10);
    for (int32_t i = 0; i < count; ++i) {
        const Vec2 d = core::rotatePoint({1.0, 0.0}, {0.0, 0.0}, random.next(360));
        const double vx = core::roundEven(d.x * random.next(2 * count));
        const double vy = core::roundEven(d.y * random.next(2 * count) - 2 * count);
        Debris* piece = AddDebris(effects, x, y, vx, vy, effectImageBase + 9);
        if (!piece) break; // the table is full: the rest of the burst does not fit either
        AddBuff(effects, random, "dust", &piece->p, 30);
    }
}

Debris* AddDebris(Effects& effects, double x, double y, double vx, double vy, int32_t image) {
    int32_t slot = 0;
    if (!effects.freeDebrisSlots.empty()) {
        slot = effects.freeDebrisSlots.back();
        effects.freeDebrisSlots.pop_back();
    } else if (effects.debrisTop < debrisCapacity) {
        slot = ++effects.debrisTop;
    } else {
        return nullptr;
    }
    Debris& item = effects.debris[slot];
    item.p = {x, y};
    item.v = {vx, vy};
    item.id = effects.nextDebrisId++;
    item.image = image;
    effects.debrisCount += 1;
    return &item;
}

void AddTrail(Effects& effects, const Vec2* follow, int32_t length, int32_t width, int32_t image) {
    if (!follow) return;
    Trail& trail = effects.trails.emplace_back();
    trail.length = static_cast<int16_t>(std::clamp(length, 0, maxTrailLength));
    trail.width = static_cast<int16_t>(std::clamp(width, -32768, 32767));
    trail.image = image;
    trail.follow = follow;
    const FloatPoint here{core::f32(follow->x), core::f32(follow->y)};
    for (int k = 0; k < trail.length; ++k) trail.points[k] = here;
}

void SpawnSparks(Effects& effects, core::Random& random, float x, float y, int32_t count, float red,
                 float green, float blue, float gravity) {
    for (int32_t i = 0; i < count; ++i) {
        Spark& spark = effects.sparks.emplace_back();
        spark.p = {x, y};
        const int qx = random.next(10);
        const int qy = random.next(10);
        spark.q = {core::f32(x + qx), core::f32(y + qy)};
        const double speed = randomUpTo(random, 5 * static_cast<int64_t>(count)) / 10.0;
        const Vec2 v = core::rotatePoint({0.0, -speed}, {0.0, 0.0}, random.next(360));
        spark.v = {core::f32(v.x), core::f32(v.y)};
        spark.size = 2.0f;
        spark.fade = 10;
        spark.kind = 0;
        spark.red = red;
        spark.green = green;
        spark.blue = blue;
        spark.a = {0.0, gravity};
        spark.turn = 20;
    }
}

void EndAllBuffs(Effects& effects) {
    for (Buff& buff : effects.buffs) buff.lifetime = 0;
}

void SetShake(Effects& effects, int32_t amount) {
    effects.shake = std::max(amount, 0);
}

void effectsUpdate(Effects& effects, core::Random& random) {
    for (EffectParticle& e : effects.particles)
        if (e.scale == 0.0f) e.scale = 1.0f;
    updateBuffs(effects, random);
    updateParticles(effects);
    updateDebris(effects);
    if (effects.shake > 0)
        effects.shake -= 1;
    else
        effects.shake = 0;
}

} // namespace render
