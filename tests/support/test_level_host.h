// A level host for tests, benchmarks and fuzzers: records what the reader shows and the camera it sets.
//
// Header-only, so that the benchmark and fuzz programs, which do not link the test support files, can
// use the same host as the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/level/level_context.h"
#include "engine/level/level_host.h"
#include "engine/level/objects.h"
#include "engine/physics/world.h"
#include "engine/script/model.h"

namespace testing_support {

/// Records every call of the level reader; camera() hands the writer whatever camera was set last.
class TestLevelHost : public level::LevelHost {
  public:
    struct Box {
        std::string title;
        std::string text;
    };
    struct Message {
        std::string text;
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
    };

    int clearedCount = 0;
    std::vector<Box> boxes;
    std::vector<Message> messages;
    int cameraSets = 0;
    double cameraX = 0;
    double cameraY = 0;
    double cameraZoom = 0;

    void levelCleared() override { ++clearedCount; }
    void messageBox(const std::string& title, const std::string& text) override {
        boxes.push_back({title, text});
    }
    void addMessage(const std::string& text, uint8_t r, uint8_t g, uint8_t b) override {
        messages.push_back({text, r, g, b});
    }
    void setCamera(int32_t x, int32_t y, float zoom) override {
        ++cameraSets;
        cameraX = x;
        cameraY = y;
        cameraZoom = zoom;
    }
    void camera(double& x, double& y, double& zoom) const override {
        x = cameraX;
        y = cameraY;
        zoom = cameraZoom;
    }
};

/// The state one level lives in, with a recording host and the context the reader and writer take.
struct TestLevel {
    physics::World world;
    level::Objects objects;
    script::Script script;
    core::Random random;
    TestLevelHost host;
    level::LevelContext context{world, objects, script, random, host};
};

} // namespace testing_support
