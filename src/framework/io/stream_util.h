// The serializer behind every saved or sent record: scalars, strings, byte blocks, arrays and objects.
// Everything is big-endian, without padding or type information. Saves depend on each of these forms.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "framework/io/serializable.h"
#include "runtime/runtime.h"

// The forms of points, rectangles and the other value types are in "framework/io/stream_util_geometry.h".
// A read that meets the end of the data throws `EOFException`.
namespace quorvel {
class FixedFloat;
}

// `StreamUtil` has only statics, so it is a namespace.
namespace quorvel::StreamUtil {

/// The length or count that stands for a null string, block or array.
inline constexpr int NULL_LENGTH = -1;

/// The width in bytes of an array's count in every record of the game; 1, 2 and 8 are possible too.
inline constexpr int COUNT_WIDTH = 4;

// Byte blocks

/// Exactly `size` bytes; null for -1.
Bytes Read(InputStream& stream, int size);

/// Fills the start of `buf` with exactly `size` bytes and returns it; null for -1.
Bytes Read(InputStream& stream, const Bytes& buf, int size);

/// All that is left.
Bytes Read(InputStream& stream);

/// With `size`, a block that follows its length; otherwise all that is left.
Bytes Read(InputStream& stream, bool size);

/// With `size`, the length comes first and `data` may be null.
void Write(OutputStream& os, const Bytes& data, bool size = false);

// Scalars

/// A stored value that must index a table of `length`: anything else makes the record a damaged file, which
/// throws `IllegalFileException` naming `what`.
int CheckStoredIndex(int64_t index, int64_t length, const char* what);

/// True only for the byte 1.
bool ReadBoolean(InputStream& stream);
int8_t ReadByte(InputStream& stream);
uint8_t ReadUnsignedByte(InputStream& stream);
int16_t ReadShort(InputStream& stream);
uint16_t ReadUnsignedShort(InputStream& stream);
int ReadInt(InputStream& stream);
uint32_t ReadUnsignedInt(InputStream& stream);
int64_t ReadLong(InputStream& stream);
uint64_t ReadUnsignedLong(InputStream& stream);
float ReadFloat(InputStream& stream);
double ReadDouble(InputStream& stream);

int16_t ReadShortLE(InputStream& stream);
int ReadIntLE(InputStream& stream);
int64_t ReadLongLE(InputStream& stream);

/// The float of old records: an int that counts ten-thousandths.
float ReadFloat_iOS_OLD(InputStream& stream);

void WriteBoolean(OutputStream& os, bool data);

/// The integer writers take signed and unsigned values alike and write the low bits.
void WriteByte(OutputStream& os, int data);
void WriteShort(OutputStream& os, int data);
void WriteInt(OutputStream& os, int64_t data);
void WriteLong(OutputStream& os, int64_t data);
void WriteFloat(OutputStream& os, float data);
void WriteDouble(OutputStream& os, double data);

// Strings

/// A length, then UTF-8; null is kept apart from empty.
String ReadString(InputStream& stream);
void WriteString(OutputStream& os, const String& data);

/// Writes the value's name, as given by the enumeration's own `ToString(value)`.
template <class Enum>
requires std::is_enum_v<Enum>
void WriteEnum(OutputStream& os, Enum data) {
    WriteString(os, ToString(data));
}

// Arrays and objects

namespace detail {

template <class T>
inline constexpr bool IS_ARRAY = false;
template <class T>
inline constexpr bool IS_ARRAY<Array<T>> = true;

template <class T>
inline constexpr bool IS_REF = false;
template <class T>
inline constexpr bool IS_REF<Ref<T>> = true;

/// The numbers with a form of their own: a character type or a long double has none. `long long` is only another
/// spelling of the 64-bit `long` here.
template <class T>
inline constexpr bool IS_SCALAR =
    std::is_same_v<T, bool> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char> ||
    std::is_same_v<T, short> || std::is_same_v<T, unsigned short> || std::is_same_v<T, int> ||
    std::is_same_v<T, unsigned int> || std::is_same_v<T, long> || std::is_same_v<T, unsigned long> ||
    std::is_same_v<T, long long> || std::is_same_v<T, unsigned long long> || std::is_same_v<T, float> ||
    std::is_same_v<T, double>;

/// Whether an array's element of the type has a form: an array of such elements, a number of the stored forms, a
/// string, a `FixedFloat`, an enumeration or a serializable object.
template <class T>
inline constexpr bool IS_ELEMENT =
    IS_SCALAR<T> || std::is_same_v<T, String> || std::is_same_v<T, FixedFloat> || std::is_enum_v<T> || Serializable<T>;
template <class T>
inline constexpr bool IS_ELEMENT<Array<T>> = IS_ELEMENT<T>;
template <class T>
inline constexpr bool IS_ELEMENT<Ref<T>> = Serializable<T>;

}  // namespace detail

/// The element types of the array form. Any other, a character type among them, does not compile.
template <class T>
concept ArrayElement = detail::IS_ELEMENT<T>;

/// An array of such elements.
template <class T>
concept StoredArray = detail::IS_ARRAY<T> && ArrayElement<T>;

/// A count (-1 for null), then the elements: arrays, scalars, strings, `FixedFloat`s, enumerations as ints, or
/// serializable objects behind a presence byte.
template <ArrayElement T>
void WriteArray(OutputStream& os, const Array<T>& array, int arrayLengthBytes = COUNT_WIDTH);

/// A new array, as in `ReadArray<Array<int>>(stream)`. Null when null was stored, and when the stream is exhausted.
/// The array's type is the template argument, standing for the form that is given it as a value.
template <StoredArray ArrayType>
ArrayType ReadArray(InputStream& stream, int arrayLengthBytes = COUNT_WIDTH);

/// Reads over the start of `array` and returns it: it keeps its length, and what was not stored. An exhausted stream
/// leaves it untouched, which is how a record loads that is older than the array. Null when null was stored.
template <ArrayElement T>
Array<T> ReadArray(InputStream& stream, const Array<T>& array, int arrayLengthBytes = COUNT_WIDTH);

/// Each of `values` as an int, with no count: the reader knows how many there are.
void WriteInts(OutputStream& os, const Array<int>& values);

/// `count` ints, as `WriteInts` wrote them. The array grows as it is read, so a damaged count runs out of data
/// rather than out of memory.
Array<int> ReadInts(InputStream& stream, int count);

/// The old form of a table of ints, whose first byte is 1 for null and 0 otherwise.
void WriteDoubleIntArray(OutputStream& os, const Array<Array<int>>& data);

/// Any value in the form of its type: that of an array element, except that an array follows a presence byte.
/// True when it wrote the value; a type without a form writes nothing and gives false.
template <class T>
bool WriteObject(OutputStream& os, const T& obj);

/// The value that `WriteObject` wrote. `ReadObject<Car>(stream)`, for a shared class, gives a `Ref<Car>`.
template <class T>
auto ReadObject(InputStream& stream);

/// Reads into `obj` and returns it, or null when null was stored. An exhausted stream leaves it untouched.
template <Serializable T>
Ref<T> ReadObject(InputStream& stream, const Ref<T>& obj);

// References by id

/// Gives objects the ids under which records refer to them; this one gives none.
class IdRegistry {
public:
    static constexpr int NO_ID = -1;

    virtual ~IdRegistry() = default;
    virtual int ToId(const Ref<Object>& /*obj*/) { return NO_ID; }
    virtual Ref<Object> FromId(int /*id*/) { return nullptr; }
};

/// The application installs its common control here; null restores the default.
void SetIdRegistry(Ref<IdRegistry> registry);

void WriteId(OutputStream& os, const Ref<Object>& data);
Ref<Object> ReadId(InputStream& stream);

template <class T>
Ref<T> ReadId(InputStream& stream) {
    return Cast<T>(ReadId(stream));
}

// Version records

/// The scope of a version record: while it lives, `stream.Version()` is the version that was read.
class VersionObject {
public:
    explicit VersionObject(InputStream* stream = nullptr) : stream_(stream) {}
    VersionObject(const VersionObject&) = delete;
    VersionObject& operator=(const VersionObject&) = delete;
    ~VersionObject() { Dispose(); }

    /// Ends the scope early.
    void Dispose();

private:
    InputStream* stream_;
};

/// Tags what follows with a version from 0 to 1,000.
VersionObject WriteVersion(OutputStream& stream, int code);

/// Data without a version record is of version 0 and loses no byte.
[[nodiscard]] VersionObject ReadVersion(InputStream& stream);

// Fix-ups that must wait until a whole record has been read

using FinalDeserialize = std::function<void()>;

void AddFinalDeserialize(FinalDeserialize method);

/// Runs the fix-ups in order, those that they add included, and forgets them.
void ExecuteFinalDeserialize();
void ClearFinalDeserialize();

/// Starts a list for a nested record; `PopFinalDeserialize` runs that list and returns to the outer one.
void PushFinalDeserialize();
void PopFinalDeserialize();

// Translation of stored texts, used by the string forms while `Config::SAVEDATA_LOCALIZE` is on

inline bool TranslateEnable = true;

/// The text's entry in the packaged "translate_table.txt", or the text itself.
String ReadTranslate(const String& s);

/// In the editor, adds the text to that table.
void WriteTranslate(const String& s);

}  // namespace quorvel::StreamUtil

#include "framework/io/stream_util_templates.h"
