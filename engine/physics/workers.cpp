// The physics workers: starting and stopping the threads, handing them a job, and waiting.
#include "engine/physics/workers.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace physics {

namespace {

// How many times a wait looks before it starts giving the core away.
constexpr int spinLooks = 2000;

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

// Waits until generation differs from seen: spins briefly, then, while holding is set, gives the core
// away between looks (there may be more lanes than cores), and otherwise sleeps on signal, which every
// job and every waking hold advance, so that a hold can wake a sleeping thread before its first job.
void waitForChange(const std::atomic<uint32_t>& generation, uint32_t seen,
                   const std::atomic<uint32_t>& signal, const std::atomic<bool>& holding) {
    for (;;) {
        for (int look = 0; look < spinLooks; ++look) {
            if (generation.load(std::memory_order_acquire) != seen) return;
            relax();
        }
        while (holding.load(std::memory_order_relaxed)) {
            if (generation.load(std::memory_order_acquire) != seen) return;
            std::this_thread::yield();
        }
        const uint32_t signalled = signal.load(std::memory_order_acquire);
        if (generation.load(std::memory_order_acquire) != seen) return;
        signal.wait(signalled, std::memory_order_acquire);
    }
}

// Looks until done() holds: spins briefly, then gives the core away between looks (the machine may have
// fewer cores than lanes).
template <typename Done> void spinUntil(const Done& done) {
    for (int look = 0; !done(); ++look) {
        if (look < spinLooks) {
            relax();
        } else {
            std::this_thread::yield();
        }
    }
}

} // namespace

int32_t defaultThreadCount() {
    if (const char* text = std::getenv("SOFTBOUND_THREADS")) {
        char* end = nullptr;
        const long n = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && n >= 1 && n <= maxThreads) return static_cast<int32_t>(n);
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int32_t>(cores), 1, maxThreads);
}

Workers::Workers(int32_t lanes) : lanes_(std::clamp(lanes, 1, maxThreads)) {
    threads_.reserve(static_cast<std::size_t>(lanes_ - 1));
    for (int32_t lane = 1; lane < lanes_; ++lane) threads_.emplace_back([this, lane] { serve(lane); });
}

Workers::~Workers() {
    stopping_.store(true, std::memory_order_release);
    generation_.fetch_add(1, std::memory_order_acq_rel);
    signal_.fetch_add(1, std::memory_order_release);
    signal_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void Workers::run(const std::function<void(int32_t)>& job) {
    if (lanes_ == 1) {
        job(0);
        return;
    }
    job_ = &job;
    busy_.store(lanes_ - 1, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    signal_.fetch_add(1, std::memory_order_release);
    signal_.notify_all();
    job(0);
    // The threads' writes are seen after their decrements (release) are seen here (acquire).
    spinUntil([this] { return busy_.load(std::memory_order_acquire) == 0; });
}

void Workers::hold(bool wake) {
    holding_.store(true, std::memory_order_relaxed);
    // A thread asleep since the last step takes long to come back on some machines: it is woken now, while
    // the step does its first serial work, instead of by the first job.
    if (wake && lanes_ > 1) {
        signal_.fetch_add(1, std::memory_order_release);
        signal_.notify_all();
    }
}

void Workers::release() {
    holding_.store(false, std::memory_order_relaxed);
}

void Workers::serve(int32_t lane) {
    uint32_t seen = 0;
    for (;;) {
        waitForChange(generation_, seen, signal_, holding_);
        seen = generation_.load(std::memory_order_acquire);
        if (stopping_.load(std::memory_order_acquire)) return;
        (*job_)(lane);
        busy_.fetch_sub(1, std::memory_order_release);
    }
}

int32_t waitAtLeast(const std::atomic<int32_t>& value, int32_t target) {
    int32_t seen = 0;
    spinUntil([&] {
        seen = value.load(std::memory_order_acquire);
        return seen >= target;
    });
    return seen;
}

} // namespace physics
