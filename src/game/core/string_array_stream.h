// StringArrayStream: a typed reader over the pieces of a split text.
#pragma once

#include "runtime/runtime.h"

namespace game {

/// Splitting trims nothing and keeps empty pieces. Reading past the last piece is an index error.
class StringArrayStream {
public:
    static constexpr const char* DEF_SPLIT = "\t";

    explicit StringArrayStream(const String& str, const String& split = DEF_SPLIT);

    void Init(const String& str, const String& split);
    void Close();

    /// True while pieces are left.
    bool IsRead() const;

    String GetString();
    int GetInt();
    int8_t GetByte();
    int16_t GetShort();

    /// A reader over the next piece.
    StringArrayStream GetStringArrayStream(const String& split = DEF_SPLIT);

    // A count, then that many items; null for a negative count
    Array<int> GetIntArray();
    Array<int8_t> GetByteArray();
    Array<int16_t> GetShortArray();
    Array<String> GetStringArray();

    // A count, then that many counted rows
    Array<Array<int>> GetDoubleArray();
    Array<Array<int8_t>> GetByteDoubleArray();
    Array<Array<int16_t>> GetShortDoubleArray();

    /// Logs the pieces in a debug build.
    void Show() const;

private:
    template <class T>
    Array<T> GetCounted(T (StringArrayStream::*getItem)());

    Array<String> stream_;
    int pos_ = 0;
};

}  // namespace game
