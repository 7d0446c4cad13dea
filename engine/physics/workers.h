// The physics workers: a few threads owned by one world that run the parallel parts of a step.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace physics {

/// Most threads a world steps with.
inline constexpr int32_t maxThreads = 8;

/// The thread count a new world steps with: SOFTBOUND_THREADS when it holds a number from 1 to
/// maxThreads, else the machine's cores (at most maxThreads).
int32_t defaultThreadCount();

/// Threads that wait for a job and run it together with the caller. Lane 0 is always the calling thread,
/// lanes 1.. the pool's own threads.
class Workers {
  public:
    /// Starts lanes - 1 threads (none for one lane).
    explicit Workers(int32_t lanes);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    int32_t lanes() const { return lanes_; }

    /// Runs job(lane) on every lane at once and returns when all of them have finished.
    void run(const std::function<void(int32_t)>& job);

    /// From the next job on (or at once, with wake), keeps the threads looking for the following one
    /// without going to sleep, until release. A step hands out many short jobs; waking a sleeping thread for
    /// each costs more than the job (on a virtual machine a sleeping core can take a millisecond to come
    /// back), and waking them before the first one hides that wait behind the step's serial work.
    void hold(bool wake);
    /// Lets the threads sleep again once they have looked for a while.
    void release();

  private:
    void serve(int32_t lane);

    int32_t lanes_;
    std::vector<std::thread> threads_;
    const std::function<void(int32_t)>* job_ = nullptr;
    std::atomic<uint32_t> generation_{0}; // advanced once per job; the threads wait for it to change
    std::atomic<uint32_t> signal_{0};     // advanced by every job and waking hold; sleepers wait on it
    std::atomic<int32_t> busy_{0};        // threads still running the current job
    std::atomic<bool> stopping_{false};
    std::atomic<bool> holding_{false};
};

/// Holds a world's workers awake (see Workers::hold) for as long as it lives.
class HeldWorkers {
  public:
    HeldWorkers(Workers& workers, bool wake) : workers_(workers) { workers_.hold(wake); }
    ~HeldWorkers() { workers_.release(); }
    HeldWorkers(const HeldWorkers&) = delete;
    HeldWorkers& operator=(const HeldWorkers&) = delete;

  private:
    Workers& workers_;
};

/// Waits until value reaches at least target: spins briefly, then gives the core away between looks
/// (the machine may have fewer cores than lanes). Returns the value seen, so that a waiter can keep it
/// and skip looking again for targets it already covers.
int32_t waitAtLeast(const std::atomic<int32_t>& value, int32_t target);

} // namespace physics
