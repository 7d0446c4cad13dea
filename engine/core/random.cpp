// xoshiro256** (Blackman and Vigna) with a splitmix64 seeder, and an unbiased bounded draw on top.
#include "engine/core/random.h"

namespace core {

namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

void Random::seed(uint64_t value) {
    // splitmix64 never yields four zero words in a row, so the state is never all zero.
    for (uint64_t& word : state_) word = splitmix64(value);
}

uint64_t Random::nextBits() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::next(int n) {
    if (n <= 0) return 0;
    const uint64_t range = static_cast<uint64_t>(n) + 1;
    // Reject the top sliver of outputs so that every value of 0..n is equally likely: the accepted
    // outputs [0, limit) number a whole multiple of range.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t bits = nextBits();
    while (bits >= limit) bits = nextBits();
    return static_cast<int>(bits % range);
}

} // namespace core
