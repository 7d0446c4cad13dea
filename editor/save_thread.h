// Saving the world on a thread of its own while the main thread goes on drawing.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "engine/level/level_host.h"

namespace editor {

/// The camera as it stood at the Save click: the save writes it, whatever the main thread does to the
/// camera meanwhile. Everything a load would ask of a host is refused: a save never loads.
class SavedCameraHost : public level::LevelHost {
  public:
    SavedCameraHost(double x, double y, double zoom) : x_(x), y_(y), zoom_(zoom) {}
    void levelCleared() override {}
    void messageBox(const std::string&, const std::string&) override {}
    void addMessage(const std::string&, uint8_t, uint8_t, uint8_t) override {}
    void setCamera(int32_t, int32_t, float) override {}
    void camera(double& x, double& y, double& zoom) const override {
        x = x_;
        y = y_;
        zoom = zoom_;
    }

  private:
    double x_, y_, zoom_;
};

/// One save at a time on its own thread. The main thread starts it, tests once a frame whether it has
/// ended, and meanwhile writes nothing that the save reads (see the editor's frame loop).
class SaveThread {
  public:
    SaveThread() = default;
    SaveThread(const SaveThread&) = delete;
    SaveThread& operator=(const SaveThread&) = delete;
    /// Waits for a save still running.
    ~SaveThread();

    /// Starts writing the world, the level objects and the script to its own copy of `path`, with the
    /// camera as it is now. False when a save is already running.
    bool start(const Engine& engine, const std::string& path);
    /// Whether a save was started and has not been collected yet.
    bool busy() const { return thread_.joinable(); }
    /// Whether the started save has finished writing.
    bool finished() const { return done_.load(std::memory_order_acquire); }
    /// Collects a finished save (waiting for it if need be); true when its file was written and put in place.
    bool collect();
    /// Something the thread runs before it writes (tests hold a save open with it).
    void setStartHook(std::function<void()> hook) { startHook_ = std::move(hook); }

  private:
    std::function<void()> startHook_;
    std::thread thread_;
    std::atomic<bool> done_{false};
    bool ok_ = false; // written by the thread before done_, read after it
};

} // namespace editor
