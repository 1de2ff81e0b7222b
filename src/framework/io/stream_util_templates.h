// The bodies of the serializer's templates, which pick a value's form from its type. Include "stream_util.h".
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <type_traits>
#include <typeinfo>

#include "framework/base/empty_flag.h"
#include "framework/io/stream_util.h"

namespace quorvel::StreamUtil {
namespace detail {

bool IsExhausted(InputStream& stream);

/// Throws the argument error of a typed read whose type has no form, naming the type in full.
[[noreturn]] void ThrowUnsupported(const std::type_info& type);

/// Whether a value of the type has a form of its own (an array's elements are the array writer's concern).
template <class T>
inline constexpr bool HAS_FORM = IS_ARRAY<T> || IS_SCALAR<T> || std::is_same_v<T, String> ||
                                 std::is_same_v<T, FixedFloat> || std::is_enum_v<T> || Serializable<T>;
template <class T>
inline constexpr bool HAS_FORM<Ref<T>> = Serializable<T>;

/// The low `width` bytes of a number.
void WriteBits(OutputStream& os, uint64_t bits, int width);

uint64_t ReadBits(InputStream& stream, int width);

void WriteCount(OutputStream& os, int count, int width);
int ReadCount(InputStream& stream, int width);

/// How many elements to make room for at first: a damaged count must not decide the size of an allocation.
int InitialCapacity(InputStream& stream, int count);

/// `element` is true for an array's element, where an empty value type is the null element.
template <class T>
void WriteElement(OutputStream& os, const T& value, int width, bool element) {
    if constexpr (IS_ARRAY<T>) {
        WriteArray(os, value, width);
    } else if constexpr (std::is_integral_v<T>) {
        WriteBits(os, static_cast<uint64_t>(value), sizeof(T));
    } else if constexpr (std::is_same_v<T, float>) {
        WriteFloat(os, value);
    } else if constexpr (std::is_same_v<T, double>) {
        WriteDouble(os, value);
    } else if constexpr (std::is_same_v<T, String>) {
        WriteString(os, value);
    } else if constexpr (std::is_same_v<T, FixedFloat>) {
        T(value).Serialize(os);
    } else if constexpr (std::is_enum_v<T>) {
        WriteInt(os, static_cast<int>(value));
    } else if constexpr (IS_REF<T>) {
        WriteBoolean(os, value != nullptr);
        if (value) value->Serialize(os);
    } else {
        // An array's element without a form is refused where it is compiled; a typed value without one is refused
        // by `WriteObject` and `ReadObject` when they run.
        static_assert(Serializable<T>, "StreamUtil.WriteArray : unsupported by this element type");
        // In an array an empty value type is the null element, absent behind its 0; as a typed value it is present and
        // its own form refuses it.
        bool present = true;
        if constexpr (std::is_base_of_v<EmptyFlag, T>) present = !element || !value.IsEmpty();
        WriteBoolean(os, present);
        if (present) T(value).Serialize(os);
    }
}

template <class T>
Array<T> ReadElements(InputStream& stream, int width);

template <class T>
void ReadPresent(InputStream& stream, Ref<T>& object) {
    object = Make<T>();
    object->Deserialize(stream);
}

template <class T>
void ReadPresent(InputStream& stream, T& value) {
    // An array's element without a form is refused where it is compiled, as the writer's are.
    static_assert(Serializable<T>, "StreamUtil.ReadArray : unsupported by this element type");
    value.Deserialize(stream);
}

template <class T>
T ReadElement(InputStream& stream, int width) {
    if constexpr (IS_ARRAY<T>) {
        // An inner array is read whether or not the stream says that bytes are left: taking the end of the data for a
        // null row would read a cut record as whole, with its last rows missing.
        return ReadElements<typename T::value_type>(stream, width);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ReadBoolean(stream);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(ReadBits(stream, sizeof(T)));
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(stream);
    } else if constexpr (std::is_same_v<T, double>) {
        return ReadDouble(stream);
    } else if constexpr (std::is_same_v<T, String>) {
        return ReadString(stream);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(ReadInt(stream));
    } else {
        T value{};
        const bool present = std::is_same_v<T, FixedFloat> || ReadBoolean(stream);
        if (present) ReadPresent(stream, value);
        // An absent value type reads as its empty value, the one that equals null.
        if constexpr (std::is_base_of_v<EmptyFlag, T>) value.empty_ = !present;
        return value;
    }
}

template <class T>
Array<T> ReadElements(InputStream& stream, int width) {
    const int count = ReadCount(stream, width);
    if (count == NULL_LENGTH) return nullptr;

    Array<T> array(InitialCapacity(stream, count));
    for (int i = 0; i < count; i++) {
        if (i == array.Length()) {
            Array<T> larger(i + std::min(i + 1, count - i));
            std::move(array.begin(), array.end(), larger.begin());
            array = larger;
        }
        array[i] = ReadElement<T>(stream, width);
    }
    return array;
}

}  // namespace detail

template <ArrayElement T>
void WriteArray(OutputStream& os, const Array<T>& array, int arrayLengthBytes) {
    detail::WriteCount(os, array ? array.Length() : NULL_LENGTH, arrayLengthBytes);
    if (!array) return;
    for (const T& element : array) {
        detail::WriteElement(os, element, arrayLengthBytes, true);
    }
}

template <StoredArray ArrayType>
ArrayType ReadArray(InputStream& stream, int arrayLengthBytes) {
    if (detail::IsExhausted(stream)) return nullptr;
    return detail::ReadElements<typename ArrayType::value_type>(stream, arrayLengthBytes);
}

template <ArrayElement T>
Array<T> ReadArray(InputStream& stream, const Array<T>& array, int arrayLengthBytes) {
    if (detail::IsExhausted(stream)) return array;
    Array<T> stored = detail::ReadElements<T>(stream, arrayLengthBytes);
    if (!stored || !array) return stored;
    std::copy_n(stored.begin(), std::min(stored.Length(), array.Length()), array.begin());
    return array;
}

template <class T>
bool WriteObject(OutputStream& os, const T& obj) {
    if constexpr (!detail::HAS_FORM<T>) {
        return false;
    } else if constexpr (detail::IS_ARRAY<T>) {
        WriteBoolean(os, obj != nullptr);
        if (obj) WriteArray(os, obj);
    } else {
        detail::WriteElement(os, obj, COUNT_WIDTH, false);
    }
    return true;
}

template <class T>
auto ReadObject(InputStream& stream) {
    if constexpr (detail::IS_ARRAY<T>) {
        return ReadBoolean(stream) ? ReadArray<T>(stream) : T();
    } else if constexpr (!detail::HAS_FORM<T>) {
        detail::ThrowUnsupported(typeid(T));
    } else if constexpr (std::is_base_of_v<Object, T>) {
        return detail::ReadElement<Ref<T>>(stream, COUNT_WIDTH);
    } else {
        return detail::ReadElement<T>(stream, COUNT_WIDTH);
    }
}

template <Serializable T>
Ref<T> ReadObject(InputStream& stream, const Ref<T>& obj) {
    if (detail::IsExhausted(stream)) return obj;
    if (!ReadBoolean(stream)) return nullptr;
    obj->Deserialize(stream);
    return obj;
}

}  // namespace quorvel::StreamUtil
