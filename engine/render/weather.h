// The weather: its name and colours, the falling weather particles, their update, spawning and drawing.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "engine/core/random.h"
#include "engine/core/vec2.h"
#include "engine/physics/world.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "platform/platform.h"

namespace render {

/// A colour whose channels may stray outside 0..255 while they move towards a target.
struct WeatherColour {
    int16_t red = 0;
    int16_t green = 0;
    int16_t blue = 0;
};

/// A falling rain drop, flake, ember, bubble or splash drop.
struct WeatherParticle {
    core::Vec2 p;
    core::Vec2 v;
    core::Vec2 a;
    double angle = 0.0; // degrees
    double spin = 0.0;  // degrees per update
    double scale = 1.0;
    int32_t image = 0;
    std::string
        name; // "rain", "storm", "snow", "snowstorm_flake", "snowstorm_rain", "firerain", "bubble", "drop"
};

/// The values the next spawned weather particle takes; each weather kind rewrites some of them per update.
struct WeatherTemplate {
    core::Vec2 v;
    core::Vec2 a;
    double angle = 0.0;
    double spin = 0.0;
    double scale = 0.0;
    int32_t image = 0;
    std::string name;
};

/// The weather of the run: it outlives levels, and so do its particles.
struct Weather {
    std::string name = "rain";
    WeatherColour target;           // the colour the background moves towards
    WeatherColour backgroundColour; // the screen's clear colour while overlays are shown
    WeatherTemplate spawnTemplate;
    std::list<WeatherParticle> particles; // elements never move: trails and buffs follow their positions
};

/// The background colour as the screen takes it, each channel held to 0..255.
platform::Colour screenColour(const WeatherColour& colour);

/// Most weather particles alive at once: a zoom near 1 makes the weather area, and what it asks for, vast.
inline constexpr size_t maxWeatherParticles = 20000;

/// The world area the weather keeps filled: the screen widened by 100 pixels on every side.
WorldRect weatherArea(const Camera& camera, double z, int X, int Y);

/// Sets the weather by name ("" is clear weather; an unknown name spawns nothing and keeps the target).
void setWeather(Weather& weather, std::string_view name);

/// Sets the colour the background moves towards; the built-in weathers overwrite it every update.
void setTargetColour(Weather& weather, int red, int green, int blue);

/// Appends an unnamed weather particle at (x, y) moving by (vx, vy) and returns it.
WeatherParticle& addWeatherParticle(Weather& weather, double x, double y, double vx, double vy,
                                    int32_t image);

/// Removes the trails and buffs that follow the particle's position, then the particle; returns the
/// element after it.
std::list<WeatherParticle>::iterator removeWeatherParticle(Weather& weather, Effects& effects,
                                                           std::list<WeatherParticle>::iterator particle);

/// The number of weather particles strictly inside the rectangle.
int countWeatherParticles(const Weather& weather, const WorldRect& rect);

/// One weather update: refill the area's edges, move the background colour, move and drop particles.
void weatherUpdate(Weather& weather, Effects& effects, core::Random& random, const physics::World& world,
                   const Camera& camera, double z, int X, int Y);

/// Draws every weather particle centred on its position at its scale and angle.
void drawWeatherParticles(platform::Platform& platform, const Weather& weather, const FrameView& view);

} // namespace render
