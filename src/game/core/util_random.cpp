// The shared random generator and the weighted choices.

#include "framework/base/jrandom.h"
#include "game/core/util.h"

namespace game {
namespace {

/// `random_`, the one generator; Util is a namespace, so it is kept here and made on the first draw.
JRandom& Generator() {
    static JRandom random_;
    return random_;
}

template <class Integer>
Integer Bound(Integer draw, Integer n) {
    const Integer rest = n == 0 ? draw : Mod(draw, n);
    return rest < 0 ? -rest : rest;
}

/// The first index at which the running sum exceeds the draw, or -1.
template <class Integer>
int FindDrawn(const Array<int>& weights, Integer draw) {
    Integer sum = 0;
    for (int index = 0; index < weights.Length(); index++) {
        sum += weights[index];
        if (draw < sum) return index;
    }
    return -1;
}

template <class Integer>
int Choose(const Array<int>& weights, Integer total) {
    if (!weights || weights.Length() == 0 || total == 0) return -1;
    return FindDrawn(weights, Util::Random(total));
}

}  // namespace

int Util::Random(int n) {
    return Bound(Generator().NextInt(), n);
}

int64_t Util::Random(int64_t n) {
    return Bound(Generator().NextLong(), n);
}

int64_t Util::GetRandomizeSeed() {
    return Generator().NextLong();
}

int64_t Util::Randomize(int64_t seed) {
    const int64_t next = GetRandomizeSeed();
    Generator().SetSeed(seed);
    return next;
}

int Util::RandomChoice(const Array<int>& ratio) {
    if (!ratio) return -1;
    int64_t total = 0;
    for (const int weight : ratio) {
        total += weight;
    }
    return Choose(ratio, total);
}

int Util::RandomChoice(const Array<int>& ratio, int64_t ratioTotal) {
    return Choose(ratio, ratioTotal);
}

int Util::RandomChoice(const Array<int>& ratio, int ratioTotal) {
    return Choose(ratio, ratioTotal);
}

int Util::RandomChoice(const Array<float>& ratio) {
    constexpr float PRECISION = 10000.0f;
    if (!ratio) return -1;
    const Array<int> weights(ratio.Length());
    std::ranges::transform(ratio, weights.begin(), [](float weight) { return ToInt(weight * PRECISION); });
    return RandomChoice(weights);
}

int Util::RandomChoice(const Array<Array<int>>& ratio, int index) {
    if (!ratio || ratio.Length() == 0) return -1;
    const Array<int> weights(ratio.Length());
    std::ranges::transform(ratio, weights.begin(), [&](const Array<int>& row) { return row[index]; });
    // Unlike the other forms this one draws even for a total of 0.
    return FindDrawn(weights, Random(Sum(weights)));
}

int app::RandomChoice(const Array<int>& ratio) {
    return Choose(ratio, Util::Sum(ratio));
}

int app::RandomChoice(const Array<int>& ratio, int ratioTotal) {
    return Choose(ratio, ratioTotal);
}

}  // namespace game
