// The position of a cell on a tile grid.
#pragma once

#include <utility>

#include "framework/base/point.h"

namespace quorvel {

/// Column, row and height level of a cell.
struct Location : EmptyFlag {
    int Xi = 0;
    int Yi = 0;
    int Hi = 0;

    // Only declared here, because Location is still incomplete inside its own body; the constexpr
    // definition follows the struct.
    static const Location Null;

    constexpr Location() = default;
    constexpr Location(int xi, int yi, int hi, bool empty = false) : EmptyFlag(empty), Xi(xi), Yi(yi), Hi(hi) {}
    constexpr Location(const Point& point) : Location(point.X, point.Y, point.H, point.empty_) {}

    // Keeps the empty flag: setting coordinates on a copy of Null leaves that copy empty.
    constexpr void Set(int xi, int yi, int hi) { *this = {xi, yi, hi, empty_}; }

    constexpr Location& operator++() { return *this = {Xi + 1, Yi + 1, Hi + 1, empty_}; }
    constexpr Location& operator--() { return *this = {Xi - 1, Yi - 1, Hi - 1, empty_}; }
    // The step is made on a copy; exchange stores it and hands back the old value, so (1, 2, 0)++
    // returns (1, 2, 0) and leaves (2, 3, 1).
    constexpr Location operator++(int) { return std::exchange(*this, ++Location(*this)); }
    constexpr Location operator--(int) { return std::exchange(*this, --Location(*this)); }
    constexpr bool operator==(const Location& other) const {
        return Matches(other, Xi == other.Xi && Yi == other.Yi && Hi == other.Hi);
    }
    constexpr operator Point() const { return {Xi, Yi, Hi, empty_}; }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
};

inline constexpr Location Location::Null{0, 0, 0, true};

constexpr Location operator+(const Location& a, const Location& b) {
    // The empty flag is not passed on: the sum is not empty even when an operand is Null, whereas
    // ++ and -- keep the flag.
    return {a.Xi + b.Xi, a.Yi + b.Yi, a.Hi + b.Hi};
}
constexpr Location operator-(const Location& a, const Location& b) {
    return {a.Xi - b.Xi, a.Yi - b.Yi, a.Hi - b.Hi};
}
constexpr Location operator*(const Location& a, const Location& b) {
    return {a.Xi * b.Xi, a.Yi * b.Yi, a.Hi * b.Hi};
}
/// A zero divisor gives 0 in that coordinate.
constexpr Location operator/(const Location& a, const Location& b) {
    // For example, (6, 4, 2) / (2, 0, 1) is (3, 0, 2).
    return {DivOrZero(a.Xi, b.Xi), DivOrZero(a.Yi, b.Yi), DivOrZero(a.Hi, b.Hi)};
}
constexpr Location operator+(const Location& a, int n) {
    // The number goes into all three coordinates, height included: (2, 3, 0) + 1 is (3, 4, 1).
    return a + Location(n, n, n);
}
constexpr Location operator-(const Location& a, int n) {
    return a - Location(n, n, n);
}
constexpr Location operator*(const Location& a, int n) {
    return a * Location(n, n, n);
}
constexpr Location operator/(const Location& a, int n) {
    return a / Location(n, n, n);
}
constexpr Location operator+(const Location& a) {
    // Not a plain copy: the result loses the empty flag.
    return {a.Xi, a.Yi, a.Hi};
}
constexpr Location operator-(const Location& a) {
    return {-a.Xi, -a.Yi, -a.Hi};
}

}  // namespace quorvel
