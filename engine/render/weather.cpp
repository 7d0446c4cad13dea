// The weather kinds, the refilling of the area's edges, the particles' motion and their drawing.
#include "engine/render/weather.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/core/image_slots.h"
#include "engine/core/numbers.h"

namespace render {

namespace {

using core::effectImageBase;
using core::Vec2;

using core::degreesPerRadian;

// Density per square world unit of the current kind; 0 spawns nothing.
double applyWeatherKind(Weather& weather, Effects& effects, core::Random& random, const WorldRect& area) {
    WeatherTemplate& t = weather.spawnTemplate;
    const std::string& name = weather.name;
    // A kind's row: motion, image, target colour and particle name; random fields are drawn by the caller.
    auto row = [&](Vec2 v, Vec2 a, int32_t image, WeatherColour target, const char* particleName) {
        t.v = v;
        t.a = a;
        t.image = image;
        weather.target = target;
        t.name = particleName;
    };
    // Flakes and embers tumble: a random start angle, spin and size, shared by this update's spawns.
    auto tumble = [&](double baseScale) {
        t.angle = random.next(360);
        t.spin = (random.next(40) - 20) / 10.0;
        t.scale = random.next(5) / 10.0 + baseScale;
    };
    if (name == "rain") {
        row({1, 10}, {0.05, 0.1}, effectImageBase + 10, {40, 30, 0}, "rain");
        t.scale = 1;
        return 5e-7;
    }
    if (name == "storm") {
        row({4, 10}, {0.1, 0.1}, effectImageBase + 10, {50, 50, 50}, "storm");
        t.scale = 1;
        // A flash now and then, and more rarely a lightning strike at the area's top-left.
        if (random.next(500) == 1 && weather.backgroundColour.red < 100)
            weather.backgroundColour = {100, 100, 100};
        if (random.next(1500) == 1) {
            weather.backgroundColour = {255, 255, 255};
            SpawnLightning(effects, core::roundToInt(area.minx + 100), core::roundToInt(area.miny + 100));
        }
        return 5e-6;
    }
    if (name == "snow") {
        row({0, 2}, {0, 0}, effectImageBase + 15, {50, 50, 100}, "snow");
        tumble(0.5);
        return 5e-6;
    }
    if (name == "snowstorm") {
        // One update in three brings flakes, the others rain.
        if (random.next(2) == 1) {
            row({0, 2}, {0.1, 0}, effectImageBase + 15, {100, 100, 255}, "snowstorm_flake");
            tumble(0.5);
        } else {
            row({3, 10}, {0.1, 0.1}, effectImageBase + 10, {50, 50, 100}, "snowstorm_rain");
            t.angle = 0;
            t.spin = 0;
            t.scale = 1;
        }
        return 5e-6;
    }
    if (name == "firerain") {
        row({-2, 2}, {0, 0.1}, effectImageBase + 3, {100, 0, 0}, "firerain");
        tumble(2);
        if (random.next(100) == 1) SetShake(effects, 20);
        return 3e-7;
    }
    if (name == "bubble") {
        row({0, -2}, {0, 0}, effectImageBase + 11, {0, 100, 50}, "bubble");
        t.angle = 0;
        t.spin = 0;
        t.scale = random.next(5) / 10.0 + 0.5;
        return 5e-7;
    }
    if (name.empty()) weather.target = {0, 0, 0}; // clear weather fades to black
    return 0.0;                                   // any other name keeps the target it was given
}

WeatherParticle& spawnParticle(Weather& weather, Effects& effects, core::Random& random, double x, double y) {
    const WeatherTemplate& t = weather.spawnTemplate;
    WeatherParticle& w = weather.particles.emplace_back();
    w.p = {x, y};
    w.v = t.v;
    w.a = t.a;
    w.angle = t.angle;
    w.spin = t.spin;
    w.scale = t.scale;
    w.image = t.image;
    w.name = t.name;
    if (w.name == "rain")
        AddTrail(effects, &w.p, 15, 2, effectImageBase + 12);
    else if (w.name == "storm" || w.name == "snowstorm_rain")
        AddTrail(effects, &w.p, 8, 2, effectImageBase + 12);
    else if (w.name == "firerain")
        AddBuff(effects, random, "fire", &w.p, -1);
    return w;
}

// The four edge bands, refilled in this order.
enum Band { Top, Bottom, Left, Right, BandCount };

// Where a band counts its particles (corners rounded) and the length its expected number scales with.
struct BandShape {
    WorldRect count;
    double L = 0;
};

BandShape bandShape(const WorldRect& area, int band) {
    const double ax = area.minx, ay = area.miny, bx = area.maxx, by = area.maxy;
    BandShape shape;
    switch (band) {
    case Top:
        shape = {{ax + 100, ay, bx - 100, ay + 100}, by - ay - 200};
        break;
    case Bottom:
        shape = {{ax + 100, by - 100, bx - 100, by}, by - ay - 200};
        break;
    case Left:
        shape = {{ax, ay, ax + 100, by + 100}, by - ay};
        break;
    default:
        shape = {{bx - 100, ay, bx, by}, by - ay};
        break;
    }
    const WorldRect& c = shape.count;
    shape.count = {core::roundEven(c.minx), core::roundEven(c.miny), core::roundEven(c.maxx),
                   core::roundEven(c.maxy)};
    return shape;
}

// A random spawn point of a band, x drawn first, rounded to whole numbers.
Vec2 bandSpawnPoint(const WorldRect& area, int band, core::Random& random) {
    const double ax = area.minx, ay = area.miny, bx = area.maxx, by = area.maxy;
    const int across = core::roundToInt(bx - ax - 200); // the top and bottom bands' width
    const int down = core::roundToInt(by - ay);         // the side bands' height
    double x = 0, y = 0;
    switch (band) {
    case Top:
        x = ax + 100 + random.next(across);
        y = ay + random.next(100);
        break;
    case Bottom:
        x = ax + 100 + random.next(across);
        y = by - random.next(100);
        break;
    case Left:
        x = ax + random.next(100);
        y = ay + random.next(down);
        break;
    default:
        x = bx - random.next(100);
        y = ay + random.next(down);
        break;
    }
    return {core::roundEven(x), core::roundEven(y)};
}

// Tops each band up to 100 x density x L particles, in band order. The four counts come from one walk
// over the particles; a particle spawned for one band is added to the counts of the later bands whose
// rectangles hold it, so every band sees the count it would get by walking the list just before it.
void refillBands(Weather& weather, Effects& effects, core::Random& random, const WorldRect& area,
                 double density) {
    BandShape shapes[BandCount];
    int counts[BandCount] = {};
    for (int band = 0; band < BandCount; ++band) shapes[band] = bandShape(area, band);
    for (const WeatherParticle& w : weather.particles)
        for (int band = 0; band < BandCount; ++band)
            if (strictlyInside(shapes[band].count, w.p)) ++counts[band];
    for (int band = 0; band < BandCount; ++band) {
        double n = 100 * density * shapes[band].L - counts[band];
        // A band that expects less than one particle gets one with a chance of about n.
        if (n > 0 && n < 1 && random.next(core::roundToInt(1 / n)) == 1) n = 1;
        const int32_t room = static_cast<int32_t>(maxWeatherParticles -
                                                  std::min(maxWeatherParticles, weather.particles.size()));
        const int32_t spawns = std::min(core::roundToInt(n), room);
        for (int32_t i = 0; i < spawns; ++i) {
            const Vec2 at = bandSpawnPoint(area, band, random);
            spawnParticle(weather, effects, random, at.x, at.y);
            for (int later = band + 1; later < BandCount; ++later)
                if (strictlyInside(shapes[later].count, at)) ++counts[later];
        }
    }
}

// The positions of this update's removed particles, looked up as == compares positions (0 and -0 alike,
// NaN matching nothing): a short list is scanned, a long one hashed. The particles' own addresses are kept
// too, so a follower of a removed particle goes with it even where its position matches nothing (NaN).
class RemovedPositions {
  public:
    void add(const Vec2* p) {
        addresses_.insert(p);
        if (few_.size() < shortList) {
            few_.push_back(*p);
            return;
        }
        if (many_.empty()) many_.insert(few_.begin(), few_.end());
        many_.insert(*p);
    }
    bool follows(const Vec2* follow) const {
        if (addresses_.count(follow) > 0) return true;
        const Vec2 p = *follow;
        if (!many_.empty()) return many_.count(p) > 0;
        for (const Vec2& q : few_)
            if (q == p) return true;
        return false;
    }

  private:
    static constexpr size_t shortList = 32;
    struct Hash {
        size_t operator()(Vec2 v) const {
            const auto bits = [](double d) { return std::bit_cast<uint64_t>(d == 0.0 ? 0.0 : d); };
            return std::hash<uint64_t>{}(bits(v.x) * 0x9E3779B97F4A7C15ull ^ bits(v.y));
        }
    };
    struct Equal {
        bool operator()(Vec2 a, Vec2 b) const { return a == b; }
    };
    std::vector<Vec2> few_;
    std::unordered_set<Vec2, Hash, Equal> many_;
    std::unordered_set<const Vec2*> addresses_;
};

int16_t stepTowards(int16_t value, int16_t target) {
    if (value < target) return static_cast<int16_t>(value + 1);
    if (value > target) return static_cast<int16_t>(value - 1);
    return value;
}

int16_t toChannel(int value) {
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

// Moves, turns and drifts one particle; true when it is a splash drop that sank into water.
bool moveParticle(WeatherParticle& w, core::Random& random, int m, const physics::World& world) {
    w.p += w.v;
    w.v += w.a;
    w.angle += w.spin;
    const std::string& name = w.name;
    const bool streak = name == "rain" || name == "storm" || name == "snowstorm_rain" || name == "drop";
    // Streaks point back along their path.
    if (streak) w.angle = core::bearing(w.p, w.p - w.v) * degreesPerRadian;
    if (name == "snowstorm_flake") w.a.x += (m - 50) / 5000.0;
    if (name == "snowstorm_rain") w.a.x += (m - 50) / 1000.0;
    if (name == "snow" || name == "bubble") w.a.x += (random.next(20) - 10) / 50000.0;
    if (name != "drop") return false;
    bool sunk = false;
    for (const physics::WaterSpace& water : world.waterSpaces)
        if (core::f32(core::dot(water.p - w.p, water.n)) > 30) sunk = true;
    return sunk;
}

} // namespace

platform::Colour screenColour(const WeatherColour& colour) {
    auto clamp = [](int16_t c) { return static_cast<uint8_t>(std::clamp<int>(c, 0, 255)); };
    return {clamp(colour.red), clamp(colour.green), clamp(colour.blue)};
}

WorldRect weatherArea(const Camera& camera, double z, int X, int Y) {
    return widenedView(camera, X, Y, z, 100);
}

void setWeather(Weather& weather, std::string_view name) {
    weather.name = std::string(name);
}

void setTargetColour(Weather& weather, int red, int green, int blue) {
    weather.target = {toChannel(red), toChannel(green), toChannel(blue)};
}

WeatherParticle& addWeatherParticle(Weather& weather, double x, double y, double vx, double vy,
                                    int32_t image) {
    WeatherParticle& w = weather.particles.emplace_back();
    w.p = {x, y};
    w.v = {vx, vy};
    w.a = {0.0, 0.0};
    w.angle = 0.0;
    w.spin = 0.0;
    w.scale = 1.0;
    w.image = image;
    return w;
}

std::list<WeatherParticle>::iterator removeWeatherParticle(Weather& weather, Effects& effects,
                                                           std::list<WeatherParticle>::iterator particle) {
    // Followers are matched by position value, and a follower of this very particle always goes with it,
    // so none is left pointing at the removed element.
    RemovedPositions removed;
    removed.add(&particle->p);
    effects.trails.remove_if([&](const Trail& t) { return t.follow && removed.follows(t.follow); });
    effects.buffs.remove_if([&](const Buff& b) { return b.follow && removed.follows(b.follow); });
    return weather.particles.erase(particle);
}

int countWeatherParticles(const Weather& weather, const WorldRect& rect) {
    int count = 0;
    for (const WeatherParticle& w : weather.particles)
        if (strictlyInside(rect, w.p)) ++count;
    return count;
}

void weatherUpdate(Weather& weather, Effects& effects, core::Random& random, const physics::World& world,
                   const Camera& camera, double z, int X, int Y) {
    const WorldRect area = weatherArea(camera, z, X, Y);
    const double density = applyWeatherKind(weather, effects, random, area);
    if (density > 0) refillBands(weather, effects, random, area, density);
    WeatherColour& bg = weather.backgroundColour;
    bg = {stepTowards(bg.red, weather.target.red), stepTowards(bg.green, weather.target.green),
          stepTowards(bg.blue, weather.target.blue)};

    // Every particle moves first; those that sank or left are then removed together with every trail and
    // buff whose followed position equals one of theirs. One pass over the followers serves all of this
    // update's removals, and a removed particle stays in place until its followers are gone.
    const int m = random.next(100); // one drift for all snowstorm particles of this update
    std::vector<std::list<WeatherParticle>::iterator> leaving;
    for (auto it = weather.particles.begin(); it != weather.particles.end(); ++it) {
        const bool sunk = moveParticle(*it, random, m, world);
        if (sunk || !strictlyInside(area, it->p)) leaving.push_back(it);
    }
    if (leaving.empty()) return;
    RemovedPositions removed;
    for (const auto& it : leaving) removed.add(&it->p);
    effects.trails.remove_if([&](const Trail& t) { return t.follow && removed.follows(t.follow); });
    effects.buffs.remove_if([&](const Buff& b) { return b.follow && removed.follows(b.follow); });
    for (const auto& it : leaving) weather.particles.erase(it);
}

void drawWeatherParticles(platform::Platform& platform, const Weather& weather, const FrameView& view) {
    const double s = drawnScale(view);
    for (const WeatherParticle& w : weather.particles) {
        const int width = platform.imageWidth(w.image);
        const int height = platform.imageHeight(w.image);
        platform.zoomImage(w.image, core::f32(core::roundEven(s * width * w.scale)),
                           core::f32(core::roundEven(s * height * w.scale)));
        platform.rotateImage(w.image, core::f32(w.angle));
        const Vec2 t = toScreen(view, w.p);
        platform.drawImage(w.image, core::f32(core::roundEven(t.x - width / 2.0 * s * w.scale)),
                           core::f32(core::roundEven(t.y - height / 2.0 * s * w.scale)), 255);
    }
}

} // namespace render
