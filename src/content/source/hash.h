// A 64-bit hash that is the same on every machine, for fingerprints and for repeatable scatter.
#pragma once

#include <cstdint>
#include <string_view>

namespace content {

class Hash {
public:
    Hash& Add(uint64_t number) {
        state_ = (state_ ^ number) * MULTIPLIER;
        state_ ^= state_ >> FOLD;
        return *this;
    }

    Hash& Add(std::string_view text) {
        for (const char c : text) {
            Add(static_cast<uint8_t>(c));
        }
        return Add(text.size());
    }

    uint64_t Value() const { return state_; }

    /// The hash as a number from 0 up to, but not including, 1.
    double Fraction() const { return static_cast<double>((state_ * MULTIPLIER) >> 32) / 0x1p32; }

private:
    static constexpr uint64_t MULTIPLIER = 0x9E3779B97F4A7C15;
    static constexpr int FOLD = 29;

    uint64_t state_ = MULTIPLIER;
};

}  // namespace content
