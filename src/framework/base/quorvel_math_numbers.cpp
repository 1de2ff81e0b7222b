// Powers, roots and two small sorts.
#include <algorithm>
#include <cmath>

#include "framework/base/quorvel_math.h"

namespace quorvel::QuorvelMath {
namespace {

constexpr int CBRT_MAX_STEPS = 1000;
constexpr double CBRT_TOLERANCE = 1e-11;

/// A quicksort of its own, because the order in which it leaves equal keys must be the same on every build.
class RowSorter {
public:
    RowSorter(Array<Array<int>> rows, int column) : rows_(std::move(rows)), column_(column) {}

    void Sort(int first, int last) {
        while (const std::optional<int> pivot = FindPivot(first, last)) {
            const int split = Partition(first, last, *pivot);
            Sort(first, split - 1);
            first = split;
        }
    }

private:
    int Key(int row) const { return rows_[row][column_]; }

    /// The larger of the first two different keys; none when all are equal.
    std::optional<int> FindPivot(int first, int last) const {
        for (int row = first + 1; row <= last; row++) {
            if (Key(row) != Key(first)) return std::max(Key(row), Key(first));
        }
        return std::nullopt;
    }

    /// Moves the keys below `pivot` to the front and returns the first row after them.
    int Partition(int first, int last, int pivot) {
        int left = first;
        int right = last;
        while (left <= right) {
            if (Key(left) < pivot) {
                left++;
            } else if (Key(right) >= pivot) {
                right--;
            } else {
                std::swap(rows_[left], rows_[right]);
            }
        }
        return left;
    }

    Array<Array<int>> rows_;
    int column_;
};

}  // namespace

int Pow(int x, int y) {
    int result = 1;
    for (int i = 0; i < y; i++) {
        result *= x;
    }
    return result;
}

namespace {

/// The least a >= 1 with a * a >= c, found without counting up to it and without overflowing.
int64_t LeastRootNotBelow(int64_t c) {
    // A double loses the low digits of a large value, which can put its root off by one.
    auto root = ToLong(std::sqrt(static_cast<double>(c)));
    while (root > c / root) {
        root--;
    }
    while (root + 1 <= c / (root + 1)) {
        root++;
    }
    return root * root == c ? root : root + 1;
}

}  // namespace

int64_t Sqrt(int64_t c) {
    if (c == 0) return 0;
    // A negative value has 1 as its least root; its steps run as for any other and the result has no meaning.
    int64_t a = c < 0 ? 1 : LeastRootNotBelow(c);
    for (int i = 0; i < 10; i++) {
        // Mend: some negative values (-1, -2, -5) bring the iteration to 0, and the next step would divide by it
        // and end the program; the root stops there as 0.
        if (a == 0) return 0;
        a = (a + c / a) / 2;
    }
    return a;
}

float Cbrt(float c) {
    const auto cube = static_cast<double>(c);
    double root = 1.0;
    for (int step = 0; step < CBRT_MAX_STEPS; step++) {
        const double next = (2.0 * root + cube / (root * root)) / 3.0;
        if (!std::isfinite(next)) break;
        if (std::abs(next - root) <= CBRT_TOLERANCE) return static_cast<float>(next);
        root = next;
    }
    // Newton's iteration hit zero or does not settle.
    return std::cbrt(c);
}

void Sort(Array<int> list) {
    // The library's sort for the bubble passes: ints that compare equal are alike, so the order comes out the same.
    std::sort(list.begin(), list.end());
}

Array<Array<int>> QSort(Array<Array<int>> data, int target, bool upOrDown) {
    RowSorter(data, target).Sort(0, data.Length() - 1);
    if (upOrDown) return data;

    Array<Array<int>> descending = data.Clone();
    std::reverse(descending.begin(), descending.end());
    return descending;
}

}  // namespace quorvel::QuorvelMath
