/*
 * Splits a text once and reads the pieces in order through one cursor, `pos_`. Each typed getter
 * takes its pieces by way of GetString, so calls must follow the order in which the values were
 * written. Counted arrays nest because GetCounted takes the getter for one item, which may itself
 * read a counted array.
 */
#include "game/core/string_array_stream.h"

#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/log.h"

namespace game {

StringArrayStream::StringArrayStream(const String& str, const String& split) {
    Init(str, split);
}

void StringArrayStream::Init(const String& str, const String& split) {
    stream_ = str.Split(split);
    pos_ = 0;
}

void StringArrayStream::Close() {
    stream_ = nullptr;
    pos_ = 0;
}

bool StringArrayStream::IsRead() const {
    return stream_ && pos_ < stream_.Length();
}

// The cursor moves on before the caller parses the piece, so a number that fails to parse is
// already consumed.
String StringArrayStream::GetString() {
    return stream_[pos_++];
}

int StringArrayStream::GetInt() {
    return JInteger::ParseInt(GetString().Trim());
}

int8_t StringArrayStream::GetByte() {
    // Narrowed from an int without a range check: 200 becomes -56.
    return static_cast<int8_t>(GetInt());
}

int16_t StringArrayStream::GetShort() {
    return JShort::ParseShort(GetString().Trim());
}

StringArrayStream StringArrayStream::GetStringArrayStream(const String& split) {
    return StringArrayStream(GetString(), split);
}

template <class T>
Array<T> StringArrayStream::GetCounted(T (StringArrayStream::*getItem)()) {
    const int count = GetInt();
    // Zero gives an empty array, not null. The check below looks at the last index needed: with 4
    // pieces and the count read from the first, `pos_` is 1, so a count of 3 checks index 3 and
    // passes, while 4 checks index 4 and throws. The sum is 64-bit so that a huge count cannot
    // overflow.
    if (count < 0) return nullptr;
    // Every item takes a piece at least, so a damaged count beyond them fails before a vast array is allocated.
    CheckIndex(int64_t{pos_} + count - 1, stream_.Length());
    Array<T> items(count);
    for (T& item : items) {
        item = (this->*getItem)();
    }
    return items;
}

Array<int> StringArrayStream::GetIntArray() {
    return GetCounted(&StringArrayStream::GetInt);
}

Array<int8_t> StringArrayStream::GetByteArray() {
    return GetCounted(&StringArrayStream::GetByte);
}

Array<int16_t> StringArrayStream::GetShortArray() {
    return GetCounted(&StringArrayStream::GetShort);
}

Array<String> StringArrayStream::GetStringArray() {
    return GetCounted(&StringArrayStream::GetString);
}

Array<Array<int>> StringArrayStream::GetDoubleArray() {
    // The pieces 2, 1, 5, 2, 6, 7 give the rows {5} and {6, 7}; a row whose own count is negative
    // is null.
    return GetCounted(&StringArrayStream::GetIntArray);
}

Array<Array<int8_t>> StringArrayStream::GetByteDoubleArray() {
    return GetCounted(&StringArrayStream::GetByteArray);
}

Array<Array<int16_t>> StringArrayStream::GetShortDoubleArray() {
    return GetCounted(&StringArrayStream::GetShortArray);
}

void StringArrayStream::Show() const {
    if (!Config::DEBUG || !stream_) return;
    Log::Info(Concat("size=", stream_.Length(), ":"));
    for (int index = 0; index < stream_.Length(); index++) {
        Log::Info(Concat(index, " [ ", stream_[index], " ]"));
    }
}

}  // namespace game
