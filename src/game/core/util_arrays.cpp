// Array helpers, the parsers of table cells, and arrays packed for a save.

#include <numeric>

#include "framework/base/boxed.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/string_util.h"
#include "framework/io/stream_util.h"
#include "game/core/table_cells.h"
#include "game/core/util.h"

namespace game {
namespace {

// The element type is whatever `parse` returns, which is how the deeper parsers nest:
// GetShort2Array passes GetShortArray as `parse`, so "1,2&3" is split at "&" and becomes the rows
// {1, 2} and {3}. An exception from one piece leaves the function, so no partly filled list is
// ever returned.
template <class Parse>
auto ParseList(const String& src, const char* separator, Parse parse) {
    const Array<String> pieces = StringUtil::Split(src, separator);
    Array<decltype(parse(src))> list(pieces.Length());
    std::ranges::transform(pieces, list.begin(), parse);
    return list;
}

// The text is read as an int first, so 128 to 255 pass here, although they do not fit the signed
// byte of GetSByteArray. Both 256 and -1 throw.
uint8_t ParseUnsignedByte(const String& text) {
    const int value = JInteger::ParseInt(text);
    if (!std::in_range<uint8_t>(value)) throw OverflowException(text + " is not a byte");
    return static_cast<uint8_t>(value);
}

// Unpack depends on this layout: the count must come first, as it tells the reader how many
// elements follow.
template <class T>
Bytes Pack(const Array<T>& list, void (*write)(OutputStream&, T)) {
    ByteArrayOutputStream os;
    StreamUtil::WriteInt(os, list.Length());
    for (const T element : list) {
        write(os, element);
    }
    return os.ToByteArray();
}

template <class T>
Array<T> Unpack(const Bytes& src, int size, T (*read)(InputStream&)) {
    ByteArrayInputStream stream(src);
    const int count = StreamUtil::ReadInt(stream);
    // The count is not trusted with an allocation: the data runs out first.
    std::vector<T> stored;
    // No index equals -1, so a `size` of -1 reads the whole count. With a count of 5 and a size of
    // 3, three elements are read and the rest of the data is left alone.
    for (int index = 0; index < count && index != size; index++) {
        stored.push_back(read(stream));
    }
    // With a count of 2 and a size of 4, the two stored elements fill the front and the last two
    // places keep the initial value of a new array.
    Array<T> list(size == -1 ? count : size);
    std::copy(stored.begin(), stored.end(), list.begin());
    return list;
}

}  // namespace

Array<int> Util::ArrayRemove(const Array<int>& list, int index) {
    // Both copies below need an index from 0 to the length less one, so the check comes before the
    // shorter array is made.
    CheckIndex(index, list.Length());
    Array<int> shorter(list.Length() - 1);
    // The copy returns the place after its last element, where the tail goes on: {5, 6, 7} without
    // index 1 puts 5 first, and 7 at `gap`.
    int* const gap = std::copy_n(list.begin(), index, shorter.begin());
    std::copy(list.begin() + index + 1, list.end(), gap);
    return shorter;
}

Array<int> Util::ArrayExpand(const Array<int>& list, int newLength, int value) {
    // Filling the whole array first means that the copy only has to cover the shared part: {1, 2}
    // extended to 4 with 9 gives {1, 2, 9, 9}.
    Array<int> resized(newLength, value);
    std::copy_n(list.begin(), std::min(list.Length(), newLength), resized.begin());
    return resized;
}

Array<int> Util::ArrayShift(const Array<int>& list, bool shiftRight, int value) {
    // The element about to fall out is overwritten first, and the rotation then carries the new
    // value to the other end. Shifting {1, 2, 3} right with 9 goes through {1, 2, 9} to {9, 1, 2}.
    // The caller's array itself changes, and it needs at least one element.
    list[shiftRight ? list.Length() - 1 : 0] = value;
    std::rotate(list.begin(), shiftRight ? list.end() - 1 : list.begin() + 1, list.end());
    return list;
}

int Util::SearchInteger(const Array<int>& array, int key) {
    return Search(array, key);
}

int Util::SearchLast(const Array<int>& array, int key) {
    if (!array) return -1;
    // An empty array starts at -1, so the loop is skipped and the answer is already "none".
    int index = array.Length() - 1;
    while (index >= 0 && array[index] != key) {
        index--;
    }
    return index;
}

Array<int> Util::IntegerVectorToIntAry(const Vector<int>& ary) {
    Array<int> values(ary.Size());
    ary.CopyInto(values);
    return values;
}

int Util::Sum(const Array<int>& list) {
    // Wraps in 32 bits as the weights' totals always have; a signed sum that overflowed would be undefined.
    const auto add = [](uint32_t sum, int value) { return sum + static_cast<uint32_t>(value); };
    return list ? static_cast<int>(std::accumulate(list.begin(), list.end(), uint32_t{0}, add)) : 0;
}

int64_t Util::Sum(const Array<int64_t>& list) {
    return list ? std::accumulate(list.begin(), list.end(), int64_t{0}) : 0;
}

int Util::Avg(const Array<int>& list) {
    // The length test also keeps an empty list from dividing by zero. The division drops the
    // fraction: {1, 2} gives 1.
    return list && list.Length() > 0 ? Sum(list) / list.Length() : 0;
}

Array<int16_t> Util::GetShortArray(const String& src) {
    return ParseList(src, ",", [](const String& piece) { return JShort::ParseShort(piece); });
}

Bytes Util::GetByteArray(const String& src) {
    return ParseList(src, ",", ParseUnsignedByte);
}

Array<int8_t> Util::GetSByteArray(const String& src) {
    return ParseList(src, ",", [](const String& piece) { return JByte::ParseByte(piece); });
}

Array<int> Util::GetIntArray(const String& src) {
    return src.IsNull() ? Array<int>(0) : CellInts(src.Units());
}

Array<Array<int16_t>> Util::GetShort2Array(const String& src) {
    return ParseList(src, "&", GetShortArray);
}

Array<Array<int>> Util::GetInt2Array(const String& src) {
    return src.IsNull() ? Array<Array<int>>(0) : CellRows(src.Units());
}

Array<Array<Array<int>>> Util::GetInt3Array(const String& src) {
    return src.IsNull() ? Array<Array<Array<int>>>(0) : CellBlocks(src.Units());
}

Array<Array<Array<Array<int>>>> Util::GetInt4Array(const String& src) {
    // Only the outermost separator is handled here, and GetInt3Array takes each piece with the
    // levels below it.
    return ParseList(src, "#", GetInt3Array);
}

Array<Array<Array<Array<Array<int>>>>> Util::GetInt5Array(const String& src) {
    return ParseList(src, "$", GetInt4Array);
}

Bytes Util::BooleanToByteArray(const Array<bool>& bools) {
    return Pack(bools, StreamUtil::WriteBoolean);
}

Array<bool> Util::SbyteArrayToBoolean(const Bytes& src, int size) {
    // The element type is named because it cannot be deduced from a lambda. A stored byte other
    // than 1 reads as false.
    return Unpack<bool>(src, size, [](InputStream& stream) { return StreamUtil::ReadByte(stream) == 1; });
}

Bytes Util::IntToByteArray(const Array<int>& ints) {
    return Pack<int>(ints, [](OutputStream& os, int value) { StreamUtil::WriteInt(os, value); });
}

Array<int> Util::SbyteArrayToInt(const Bytes& src, int size) {
    return Unpack(src, size, StreamUtil::ReadInt);
}

// Equal ints cannot be told apart, so the library's sorts, both ways, leave what bubble sorts that never swap them
// would.
void app::Sort(const Array<int>& list) {
    std::ranges::sort(list);
}

void app::BubbleSort(const Array<int>& list) {
    std::ranges::sort(list, std::greater());
}

}  // namespace game
