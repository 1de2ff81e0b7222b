/*
 * Seeds three generators together and draws from the one that `JRandom::Logic` names at that
 * moment. Seeding a `JRandom` passes through `EffectiveSeed`, and a draw advances only the
 * generator it uses, so changing `Logic` resumes another one where it last stood. The constants,
 * the order of steps and the integer widths all shape the sequence of a seed.
 */
#include "framework/base/jrandom.h"

#include <cstdlib>
#include <limits>

#include "runtime/clock.h"

namespace quorvel {
namespace {

constexpr int MODULUS = std::numeric_limits<int>::max();
constexpr int GOLDEN_SEED = 161803398;
constexpr int SCATTER_STRIDE = 21;
constexpr int WARM_UP_ROUNDS = 4;
constexpr int WARM_UP_LAG = 30;

constexpr uint32_t XORSHIFT_Y = 362436069;
constexpr uint32_t XORSHIFT_Z = 521288629;
constexpr uint32_t XORSHIFT_W = 88675123;

int SubtractModulo(int a, int b) {
    const int difference = a - b;
    return difference < 0 ? difference + MODULUS : difference;
}

int EffectiveSeed(int64_t seed) {
    // Read only when seeding: switching `fix_` on leaves an instance as it is until its next
    // `SetSeed`.
    return JRandom::fix_ ? 0 : static_cast<int>(seed);
}

}  // namespace

SubtractiveRandom::SubtractiveRandom() : SubtractiveRandom(static_cast<int>(ClockSeed())) {}

SubtractiveRandom::Table SubtractiveRandom::Seeded(int seed) {
    Table table{};
    // The lowest int has no positive counterpart, so `abs` cannot take it. A seed and its negative
    // give the same table.
    const int magnitude = seed == std::numeric_limits<int>::min() ? MODULUS : std::abs(seed);
    int previous = GOLDEN_SEED - magnitude;
    int next = 1;
    table[LAST_SLOT] = previous;
    // The slots are visited SCATTER_STRIDE apart, modulo LAST_SLOT.
    int slot = 0;
    for (int step = 1; step < LAST_SLOT; step++) {
        // 21 and 55 share no factor, so the 54 steps fill slots 1 to 54 once each: 21, 42, 8 and
        // so on.
        slot += SCATTER_STRIDE;
        if (slot >= LAST_SLOT) slot -= LAST_SLOT;
        table[slot] = next;
        next = SubtractModulo(previous, next);
        previous = table[slot];
    }
    // Each slot takes away the one WARM_UP_LAG + 1 further on, counted round from slot 1; in two runs, before and
    // after that count wraps.
    constexpr int UNWRAPPED = LAST_SLOT - WARM_UP_LAG - 1;
    for (int round = 0; round < WARM_UP_ROUNDS; round++) {
        for (int at = 1; at <= UNWRAPPED; at++) {
            table[at] = SubtractModulo(table[at], table[at + WARM_UP_LAG + 1]);
        }
        // Slot 25 takes away slot 25 + 31 - 55 = 1, which this round has already changed, so the
        // order of the runs matters.
        for (int at = UNWRAPPED + 1; at <= LAST_SLOT; at++) {
            table[at] = SubtractModulo(table[at], table[at + WARM_UP_LAG + 1 - LAST_SLOT]);
        }
    }
    return table;
}

int SubtractiveRandom::Next() {
    // Both indices run from 1 to 55 and back to 1, passing over slot 0. With a lag of 21 the first
    // draw is slot 1 minus slot 22.
    inext = inext % LAST_SLOT + 1;
    inextp = inextp % LAST_SLOT + 1;
    int value = table_[inext] - table_[inextp];
    if (value == MODULUS) value--;
    if (value < 0) value += MODULUS;
    table_[inext] = value;
    return value;
}

JRandom::Random2018::Random2018() : Random2018(static_cast<int>(ClockSeed())) {}

JRandom::Xorshift128::Xorshift128() : Xorshift128(static_cast<int>(Clock::SteadyMillis())) {}

void JRandom::Xorshift128::SetSeed(int seed) {
    // The mask clears the sign bit. A seed of 0 is fine here, as the other three words are not
    // zero.
    SetSeed(seed & MODULUS, XORSHIFT_Y, XORSHIFT_Z, XORSHIFT_W);
}

void JRandom::Xorshift128::SetSeed(uint32_t seedX, uint32_t seedY, uint32_t seedZ, uint32_t seedW) {
    if ((seedX | seedY | seedZ | seedW) == 0) throw ArgumentException("A seed of four zeros gives only zeros.");
    _x = seedX;
    _y = seedY;
    _z = seedZ;
    _w = seedW;
}

int JRandom::Xorshift128::Next() {
    // Must be taken before the words move down, which overwrites `_x`. From the state 1, 0, 0, 0
    // it is 2049, and the draw is 2049 ^ 8 = 2057.
    const uint32_t mixed = _x ^ (_x << 11);
    _x = _y;
    _y = _z;
    _z = _w;
    _w ^= (_w >> 19) ^ mixed ^ (mixed >> 8);
    return static_cast<int>(_w);
}

JRandom::JRandom() : JRandom(ClockSeed()) {}

JRandom::JRandom(int64_t seed) : JRandom(EffectiveSeed(seed), SubtractiveRandom::Seeded(EffectiveSeed(seed))) {}

JRandom::JRandom(int seed, const SubtractiveRandom::Table& seeded)
    : random_(seeded), random2018_(seeded), randomXor_(seed) {}

void JRandom::SetSeed(int64_t seed) {
    *this = JRandom(seed);
}

int JRandom::NextInt() {
    switch (Logic) {
        case Logics::Tessel2018:
            return random2018_.Next();
        case Logics::Xorshift128:
            return randomXor_.Next();
        default:
            return random_.Next();
    }
}

int JRandom::NextInt(int n) {
    // Drawn before `n` is looked at, so an `n` of 0 also advances the generator.
    const int value = NextInt();
    return n == 0 ? value : Mod(value, n);
}

}  // namespace quorvel
