// Util: the shared random generator, and helpers for arrays, table cells, numbers and texts. Its geometry is in
// util_geometry.h and its drawing in util_drawing.h.
#pragma once

#include <concepts>
#include <functional>

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace game::Util {

// ---- Random numbers. Every draw of the game comes from this one generator.

/// 0 up to the magnitude of `n`, exclusive; a bound of 0 gives the raw draw. Even the long form draws only 32 bits.
int Random(int n);
int64_t Random(int64_t n);

int64_t GetRandomizeSeed();

/// Reseeds, and returns a value drawn just before: reseed with that to end a repeatable stretch.
int64_t Randomize(int64_t seed);

/// Makes the draws of a scope depend on `seed` alone, and those after it not at all.
class [[nodiscard]] SeededScope {
public:
    explicit SeededScope(int64_t seed) : next_(Randomize(seed)) {}
    SeededScope(const SeededScope&) = delete;
    SeededScope& operator=(const SeededScope&) = delete;
    ~SeededScope() { Randomize(next_); }

private:
    int64_t next_;
};

/// An index chosen by weight; -1 for a null or empty list, for a total of 0, and for a draw past the weights.
int RandomChoice(const Array<int>& ratio);
int RandomChoice(const Array<int>& ratio, int64_t ratioTotal);
int RandomChoice(const Array<int>& ratio, int ratioTotal);

/// Weights count to four decimal places.
int RandomChoice(const Array<float>& ratio);

/// A row, weighted by its column `index`.
int RandomChoice(const Array<Array<int>>& ratio, int index);

/// The weight of one element, for the weighted choice below; any callable of this shape will do.
template <class T>
using RandomWeightMeyhod = std::function<int64_t(const T&)>;

/// An index into any list, weighted by `method(element)`, which is asked twice for each.
template <class List, std::invocable<const typename List::value_type&> Weight>
int RandomChoice(const List& ary, Weight method) {
    if constexpr (requires { ary.IsNull(); }) {
        if (ary.IsNull()) return -1;
    }
    int64_t total = 0;
    for (const auto& element : ary) {
        total += method(element);
    }
    if (total <= 0) return -1;

    int64_t rest = Random(total);
    int index = 0;
    for (const auto& element : ary) {
        rest -= method(element);
        if (rest < 0) return index;
        index++;
    }
    return -1;
}

// ---- Arrays

/// Sets every element of every level.
template <class T, class Value>
void ArrayInit(const Array<T>& list, const Value& value) {
    for (T& element : list) {
        if constexpr (requires { element.Span(); }) {
            ArrayInit(element, value);
        } else {
            element = static_cast<T>(value);
        }
    }
}

/// Swaps two elements of an Array, Vector or FastVector.
template <class List>
void ArrayChange(const List& list, int index1, int index2) {
    typename List::value_type first = list[index1];
    list[index1] = list[index2];
    list[index2] = std::move(first);
}

/// Copies every level; what is null stays null.
template <class T>
Array<T> ArrayCopy(const Array<T>& list) {
    if (!list) return nullptr;
    Array<T> copy = list.Clone();
    if constexpr (requires(T row) { row.Span(); }) {
        for (T& row : copy) {
            row = ArrayCopy(row);
        }
    }
    return copy;
}

/// A copy without the element at `index`.
Array<int> ArrayRemove(const Array<int>& list, int index);

/// A copy that is cut, or padded with `value`, to the new length.
Array<int> ArrayExpand(const Array<int>& list, int newLength, int value = 0);

/// Moves every element by one place, puts `value` into the place that falls free, and returns `list`.
Array<int> ArrayShift(const Array<int>& list, bool shiftRight, int value);

/// The first match among `length` elements (-1: all the rest), counted from `offset`; -1 for none and for null.
template <class T>
int Search(const Array<T>& array, const std::type_identity_t<T>& key, int offset = 0, int length = -1) {
    if (!array) return -1;
    if (length == -1) length = array.Length() - offset;
    for (int index = 0; index < length; index++) {
        if (array[offset + index] == key) return index;
    }
    return -1;
}

int SearchInteger(const Array<int>& array, int key);
int SearchLast(const Array<int>& array, int key);

/// The boxed integers of the list are held as plain ints; the values, their order and the count are the same.
Array<int> IntegerVectorToIntAry(const Vector<int>& ary);

/// 0 for null.
int Sum(const Array<int>& list);
int64_t Sum(const Array<int64_t>& list);
int Avg(const Array<int>& list);

// ---- Table cells: numbers separated by ",", and the further levels by "&", "@", "#" and "$". An empty text is an
// empty list; a piece that is no number throws.

Array<int16_t> GetShortArray(const String& src);
Bytes GetByteArray(const String& src);
Array<int8_t> GetSByteArray(const String& src);
Array<int> GetIntArray(const String& src);
Array<Array<int16_t>> GetShort2Array(const String& src);
Array<Array<int>> GetInt2Array(const String& src);
Array<Array<Array<int>>> GetInt3Array(const String& src);
Array<Array<Array<Array<int>>>> GetInt4Array(const String& src);
Array<Array<Array<Array<Array<int>>>>> GetInt5Array(const String& src);

// ---- Arrays packed for a save: a count, then the elements. Unpacking cuts or pads to `size` unless that is -1.

Bytes BooleanToByteArray(const Array<bool>& bools);
Array<bool> SbyteArrayToBoolean(const Bytes& src, int size = -1);
Bytes IntToByteArray(const Array<int>& ints);
Array<int> SbyteArrayToInt(const Bytes& src, int size = -1);

// ---- Numbers

/// The number of decimal digits.
int GetNumFigures(int64_t value);

/// Cut to its two leading digits, or to three when it has six or more.
int GetRoundValue(int value);
int64_t GetRoundValue(int64_t value);

/// `value` / 10^`period`, with `decimals` digits after the point (-1: `period` of them).
String GetDecimalInt(int value, int period, int decimals);

/// The nearest integer, halves away from zero.
int Around(float v);

/// True when any of the bits is set.
constexpr bool Check(int64_t v, int64_t bit) {
    return (v & bit) != 0;
}

constexpr int64_t On(int64_t v, int64_t bit) {
    return v | bit;
}

constexpr int64_t Off(int64_t v, int64_t bit) {
    return v & ~bit;
}

// ---- Texts and file names

/// True for a half-width character.
bool IsSimpleChara(char16_t c);

/// The width in half-width characters.
int GetStringLength(const String& s);

String GetFileName(const String& path);
String GetFileNameWithoutExtension(const String& path);

/// What stands before the last backslash; null without one.
String GetDirectoryName(const String& path);

/// Places lines of "index TAB name" at their index, and plain names in the gaps. Blank input lines are set to null; a
/// null line throws, as trimming it does.
Array<String> AdjustIndexedFileList(const Array<String>& filelist);

// ---- Memory

/// Notes the free memory in one of ten slots; with `log`, first prints how much was used since the last note.
void MeasureMemory(int id = 0, const String& log = nullptr);
void MeasureMemory(const String& log);

/// Asks for a collection and pauses the thread for it.
void Gc();

}  // namespace game::Util

namespace game::app {

/// Like Util's, but summed and drawn in 32 bits.
int RandomChoice(const Array<int>& ratio);
int RandomChoice(const Array<int>& ratio, int ratioTotal);

/// Sorts upward.
void Sort(const Array<int>& list);

/// Sorts downward.
void BubbleSort(const Array<int>& list);

using Util::BooleanToByteArray;
using Util::GetInt2Array;
using Util::GetInt3Array;
using Util::GetIntArray;
using Util::IntegerVectorToIntAry;
using Util::IntToByteArray;
using Util::SbyteArrayToBoolean;
using Util::SbyteArrayToInt;
using Util::SearchInteger;

}  // namespace game::app
