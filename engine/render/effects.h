// Effect state and its per-frame rules: buffs that emit effect particles, debris, trails, sparks, shake.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/vec2.h"

namespace render {

/// An emitter that sticks to a point and emits effect particles every `interval` updates.
struct Buff {
    std::string name; // "fire", "water", "shock", "blink", "dust", "bubble", "explosion", "lightning"
    core::Vec2 p;     // where it is now
    core::Vec2 oldp;  // where it was at the previous update
    const core::Vec2* follow = nullptr; // the point it sticks to; none for the one-shot kinds
    int32_t interval = 0;
    int32_t countdown = 0; // updates until the next emission
    int32_t lifetime = 0;  // updates left; -1 never runs out
};

/// A short-lived textured particle.
struct EffectParticle {
    core::Vec2 p;
    core::Vec2 v; // per update
    int32_t life = 0;
    int32_t image = 0;
    int32_t angle = 0;  // degrees
    float scale = 0.0f; // 0 reads as 1
};

/// A fragment thrown by an explosion or a metal burst; it lives while some buff follows its position.
struct Debris {
    core::Vec2 p;
    core::Vec2 v;
    int32_t id = 0; // serial number > 0 while the slot is in use; 0 marks a free slot
    int32_t image = 0;
};

/// Two 32-bit floats: the precision trails and sparks keep their points in.
struct FloatPoint {
    float x = 0.0f;
    float y = 0.0f;
};

/// The most points a trail keeps.
inline constexpr int maxTrailLength = 50;

/// A fading band drawn along the recent positions of a point.
struct Trail {
    std::array<FloatPoint, maxTrailLength> points{}; // newest first
    int16_t length = 0;                              // at most maxTrailLength
    int16_t width = 0;
    int32_t image = 0;
    const core::Vec2* follow = nullptr;
};

/// A coloured square in the camera-shifted screen space (drawn at p - (X, Y), not zoomed).
struct Spark {
    FloatPoint p;
    FloatPoint q; // a second point; kind 2 draws here and turns it about p
    FloatPoint v;
    float size = 2.0f;
    int16_t fade = 10; // each channel loses up to this much per frame
    int16_t kind = 0;  // 0 plain; 2 turning, 4 flickering, 5 slowing (the editor's bursts)
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    core::Vec2 a;      // added to v every frame
    int16_t turn = 20; // degrees q turns about p per frame
};

/// The debris table's capacity.
inline constexpr int debrisCapacity = 1000;

/// All effect state: buffs, effect particles, debris, trails, sparks and the camera shake.
/// Debris slots never move, so a buff may follow a debris position while other debris come and go.
struct Effects {
    std::list<Buff> buffs; // creation order
    std::vector<EffectParticle> particles;
    std::array<Debris, debrisCapacity + 1> debris{}; // slots 1..debrisTop; slot 0 unused
    int32_t debrisCount = 0;                         // debris in use
    int32_t debrisTop = 0;                           // highest slot handed out since the table was empty
    std::vector<int32_t> freeDebrisSlots;            // freed slots below debrisTop, reused last-freed first
    int32_t nextDebrisId = 1;
    std::list<Trail> trails;
    std::vector<Spark> sparks;
    int32_t shake = 0; // the camera shake amount, >= 0
};

/// The emission interval of a buff kind; 0 for a name that is not one of the six kinds.
int32_t buffInterval(std::string_view kind);

/// Appends a buff of one of the six kinds following `follow`; an unknown kind or no point adds nothing.
void AddBuff(Effects& effects, core::Random& random, std::string_view kind, const core::Vec2* follow,
             int32_t lifetime);

/// An explosion flash at (x, y) and `count` burning rocks thrown up and sideways.
void SpawnExplosion(Effects& effects, core::Random& random, int32_t x, int32_t y, int32_t count);

/// Three lightning images at and below-right of (x, y), shown at the next update.
void SpawnLightning(Effects& effects, int32_t x, int32_t y);

/// Up to 10 dusty metal fragments flung out from (x, y); nothing while over 200 effect particles exist.
void SpawnMetalBurst(Effects& effects, core::Random& random, int32_t x, int32_t y, int32_t count);

/// Takes a free debris slot; nullptr, and nothing made, when all slots are in use.
Debris* AddDebris(Effects& effects, double x, double y, double vx, double vy, int32_t image);

/// Appends a trail of `length` points (cut to 50) all at the followed point; nothing without a point.
void AddTrail(Effects& effects, const core::Vec2* follow, int32_t length, int32_t width, int32_t image);

/// `count` sparks from the screen point (x, y) in random directions, pulled down by `gravity`.
void SpawnSparks(Effects& effects, core::Random& random, float x, float y, int32_t count, float red,
                 float green, float blue, float gravity);

/// Makes every buff end at the next effects update.
void EndAllBuffs(Effects& effects);

/// Sets the camera shake amount.
void SetShake(Effects& effects, int32_t amount);

/// One update of buffs, effect particles, debris and the shake; runs once per frame.
void effectsUpdate(Effects& effects, core::Random& random);

} // namespace render
