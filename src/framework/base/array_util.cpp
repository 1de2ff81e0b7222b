#include "framework/base/array_util.h"

#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <utility>

namespace quorvel::ArrayUtil {
namespace {

using detail::Sortable;

/// Takes the larger of the first two distinct elements, which leaves neither part of the partition empty.
/// False when all elements tie.
bool ChoosePivot(const Sortable& list, int low, int high) {
    for (int other = low + 1; other <= high; other++) {
        const int64_t order = list.compare(low, other);
        if (order == 0) continue;
        list.takePivot(order < 0 ? other : low);
        return true;
    }
    return false;
}

/// Returns where the upper part starts; it holds the elements that tie with the pivot.
int Partition(const Sortable& list, int low, int high) {
    int left = low;
    int right = high;
    while (left <= right) {
        while (left <= high && list.compareWithPivot(left) < 0) {
            left++;
        }
        while (right >= low && list.compareWithPivot(right) >= 0) {
            right--;
        }
        if (right < left) break;
        list.exchange(left, right);
        left++;
        right--;
    }
    return left;
}

Array<int> PositionsOf(const Array<int>& array, int value) {
    std::vector<int> positions;
    for (int index = 0; index < array.Length(); index++) {
        if (array[index] == value) positions.push_back(index);
    }
    return Array<int>::From(positions);
}

}  // namespace

void detail::BubbleSort(const Sortable& list, int low, int high) {
    for (int sorted = low; sorted < high; sorted++) {
        for (int position = high; position > sorted; position--) {
            if (list.compare(position - 1, position) > 0) list.exchange(position - 1, position);
        }
    }
}

namespace {

void PushRange(int low, int high) {
    auto& buffer = detail::quickBuffer_;
    if (detail::quickBufferSize_ == static_cast<int>(buffer.size())) buffer.emplace_back();
    buffer[static_cast<size_t>(detail::quickBufferSize_++)] = {low, high};
}

}  // namespace

void detail::PartitionSort(const Sortable& list, int low, int high) {
    // Every sort takes its ranges off again, even when a comparison throws, so the stack is empty as a sort begins. A
    // sort begun from a comparison stacks above its caller's ranges instead of emptying the stack, which would drop
    // them and leave the caller's list unsorted.
    const int base = quickBufferSize_;
    // A comparison that throws leaves no ranges of this sort pending for the next one.
    struct Unwind {
        int base;
        ~Unwind() { quickBufferSize_ = base; }
    } unwind{base};
    PushRange(low, high);
    while (quickBufferSize_ > base) {
        const auto [first, last] = quickBuffer_[static_cast<size_t>(--quickBufferSize_)];
        if (!ChoosePivot(list, first, last)) continue;
        const int upper = Partition(list, first, last);
        // Only a comparison that contradicts itself leaves a part empty, and it must not hang the sort.
        if (upper <= first || upper > last) continue;
        PushRange(upper, last);
        PushRange(first, upper - 1);
    }
}

int detail::CompareStrings(const String& x, const String& y) {
    if (x.IsNull() || y.IsNull()) return y.IsNull() - x.IsNull();
    static const std::locale locale = [] {
        try {
            return std::locale("");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    const auto wide = [](const String& text) {
        std::wstring units;
        const std::u16string_view view = text.Units();
        for (size_t i = 0; i < view.size(); i++) {
            const char32_t high = view[i];
            const bool paired =
                high >= 0xD800 && high < 0xDC00 && i + 1 < view.size() && view[i + 1] >= 0xDC00 && view[i + 1] < 0xE000;
            if (!paired) {
                units.push_back(static_cast<wchar_t>(high));
                continue;
            }
            units.push_back(static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (view[i + 1] - 0xDC00)));
            i++;
        }
        return units;
    };
    const std::wstring first = wide(x);
    const std::wstring second = wide(y);
    return std::use_facet<std::collate<wchar_t>>(locale).compare(first.data(), first.data() + first.size(),
                                                                 second.data(), second.data() + second.size());
}

void detail::ThrowNoComparer() {
    throw Exception("比較メソッドを指定してください。");
}

int GetHigh(const Array<int>& array) {
    return array.Length() == 0 ? std::numeric_limits<int>::min() : *std::max_element(array.begin(), array.end());
}

int GetLow(const Array<int>& array) {
    return array.Length() == 0 ? std::numeric_limits<int>::max() : *std::min_element(array.begin(), array.end());
}

int GetHighIndex(const Array<int>& array) {
    return Search(array, GetHigh(array));
}

int GetLowIndex(const Array<int>& array) {
    return Search(array, GetLow(array));
}

Array<int> GetHighIndices(const Array<int>& array) {
    return PositionsOf(array, GetHigh(array));
}

Array<int> GetLowIndices(const Array<int>& array) {
    return PositionsOf(array, GetLow(array));
}

}  // namespace quorvel::ArrayUtil
