// The program's one random generator: seedable and bit-identical on every machine.
#pragma once

#include <array>
#include <cstdint>

namespace core {

/// xoshiro256** seeded through splitmix64; the same seed gives the same numbers everywhere.
class Random {
  public:
    /// A generator seeded with 0; call seed() once at program start to choose another sequence.
    Random() { seed(0); }

    /// Restarts the sequence from the given seed.
    void seed(uint64_t value);

    /// A uniformly distributed integer from 0 to n inclusive; n <= 0 gives 0 and draws nothing.
    int next(int n);

    /// The next raw 64-bit output of the generator.
    uint64_t nextBits();

  private:
    std::array<uint64_t, 4> state_{};
};

} // namespace core
