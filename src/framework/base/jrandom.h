// JRandom and its generators. They are exact to the bit, since a seed must give the same play again.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/runtime.h"

namespace quorvel {

/// Knuth's subtractive generator.
class SubtractiveRandom {
    static constexpr int LAST_SLOT = 55;

public:
    /// The generator's state before its first draw, which depends on the seed alone; slot 0 is unused.
    using Table = std::array<int, LAST_SLOT + 1>;
    static Table Seeded(int seed);

    /// Seeded from the clock.
    SubtractiveRandom();
    explicit SubtractiveRandom(int seed) : SubtractiveRandom(seed, DEFAULT_LAG) {}
    explicit SubtractiveRandom(const Table& seeded) : SubtractiveRandom(seeded, DEFAULT_LAG) {}

    /// 0 to 2147483646.
    int Next();

protected:
    /// `lag` is how far the second index starts ahead of the first.
    SubtractiveRandom(int seed, int lag) : SubtractiveRandom(Seeded(seed), lag) {}
    SubtractiveRandom(const Table& seeded, int lag) : table_(seeded), inextp(lag) {}

private:
    static constexpr int DEFAULT_LAG = 21;

    Table table_;
    int inext = 0;
    int inextp;
};

class JRandom : public Object {
public:
    enum class Logics { Default = 0, Tessel2018 = 1, Xorshift128 = 2 };

    /// The subtractive generator with a longer lag.
    class Random2018 : public SubtractiveRandom {
    public:
        Random2018();
        explicit Random2018(int seed) : SubtractiveRandom(seed, LAG) {}
        explicit Random2018(const Table& seeded) : SubtractiveRandom(seeded, LAG) {}

    private:
        static constexpr int LAG = 31;
    };

    /// Marsaglia's generator; about half of its values are negative.
    class Xorshift128 {
    public:
        /// Seeded from the system's tick count, the time since it started (virtual in a scripted run).
        Xorshift128();
        explicit Xorshift128(int seed) { SetSeed(seed); }

        void SetSeed(int seed);

        /// Four zeros throw ArgumentException.
        void SetSeed(uint32_t seedX, uint32_t seedY, uint32_t seedZ, uint32_t seedW);
        int Next();

    private:
        uint32_t _x = 0;
        uint32_t _y = 0;
        uint32_t _z = 0;
        uint32_t _w = 0;
    };

    /// While on, every seeding uses 0, so that a recorded play can be replayed.
    static inline bool fix_ = false;

    /// Which generator serves the draws of all instances.
    static inline Logics Logic = Logics::Default;

    /// Seeded from the clock: `ClockSeed()` stands for the current time in milliseconds, as every seed taken from the
    /// time does.
    JRandom();

    /// Only the low 32 bits of a seed count.
    explicit JRandom(int64_t seed);
    void SetSeed(int64_t seed);

    int NextInt();

    /// The remainder of one draw by `n`, with the draw's sign; the whole draw when `n` is 0.
    int NextInt(int n);

    /// One 32-bit draw, widened.
    int64_t NextLong() { return NextInt(); }

private:
    /// Both subtractive generators start from the same table: it is worked out once.
    JRandom(int seed, const SubtractiveRandom::Table& seeded);

    SubtractiveRandom random_;
    Random2018 random2018_;
    Xorshift128 randomXor_;
};

}  // namespace quorvel
