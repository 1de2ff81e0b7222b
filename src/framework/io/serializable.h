// What an object offers to be written to a stream and read back.
#pragma once

namespace quorvel {

class InputStream;
class OutputStream;

/// An object with a byte form. No type information is stored: both operations handle the same fields in the same
/// order.
class ISerializable {
public:
    virtual ~ISerializable() = default;

    virtual void Serialize(OutputStream& os) = 0;

    /// Replaces the object's content by the form read.
    virtual void Deserialize(InputStream& stream) = 0;
};

/// Any type with the two operations of `ISerializable`. Value types have them without deriving from it.
template <class T>
concept Serializable = requires(T& value, OutputStream& os, InputStream& stream) {
    value.Serialize(os);
    value.Deserialize(stream);
};

}  // namespace quorvel
