// The save thread: the level writer over the world, with the camera of the click, on a thread of its own.
#include "editor/save_thread.h"

#include <memory>

#include "engine/level/level_writer.h"

namespace editor {

SaveThread::~SaveThread() {
    if (thread_.joinable()) thread_.join();
}

bool SaveThread::start(const Engine& engine, const std::string& path) {
    if (thread_.joinable()) return false;
    done_.store(false, std::memory_order_relaxed);
    ok_ = false;
    auto host = std::make_unique<SavedCameraHost>(engine.camera.x, engine.camera.y, engine.camera.zoom);
    thread_ = std::thread([this, &engine, path, host = std::move(host), hook = startHook_] {
        if (hook) hook();
        ok_ = level::SaveLevel(engine.world, engine.objects, engine.script, *host, path);
        done_.store(true, std::memory_order_release);
    });
    return true;
}

bool SaveThread::collect() {
    if (thread_.joinable()) thread_.join();
    return ok_;
}

} // namespace editor
