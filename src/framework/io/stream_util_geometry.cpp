/*
 * Moves geometry values through a stream as bare runs of numbers, with no count or tag beside
 * them. Writers hand their fields to WriteFields, where each field's type picks its form; readers
 * give a field count and a primitive reader, and ReadFields rebuilds the value. Nothing in the
 * bytes tells one type from another, so a writer and its reader must agree on field order, count
 * and number type.
 */
#include "framework/io/stream_util_geometry.h"

#include <array>
#include <tuple>

namespace quorvel::StreamUtil {
namespace {

// The comma fold runs left to right, so the order of the arguments is the order in the stream.
template <class... Fields>
void WriteFields(OutputStream& os, Fields... fields) {
    (WriteObject(os, fields), ...);
}

/// Constructs a `Value` from the next `COUNT` fields.
template <class Value, size_t COUNT, class Field>
Value ReadFields(InputStream& stream, Field (*read)(InputStream&)) {
    std::array<Field, COUNT> fields;
    // The reads run in a loop before construction, because reads written as arguments of a
    // parenthesised constructor call would have no fixed order.
    for (Field& field : fields) {
        field = read(stream);
    }
    // Each slot becomes one constructor argument: ReadSize ends in Size(fields[0], fields[1]). The
    // constructor must therefore take its parameters in the order in which the writer lists them.
    return std::make_from_tuple<Value>(fields);
}

}  // namespace

void WritePoint(OutputStream& os, const Point& value) {
    WriteFields(os, value.X, value.Y, value.H);
}

Point ReadPoint(InputStream& stream) {
    return ReadFields<Point, 3>(stream, ReadInt);
}

void WritePointF(OutputStream& os, const PointF& value) {
    WriteFields(os, value.X, value.Y, value.H);
}

PointF ReadPointF(InputStream& stream) {
    return ReadFields<PointF, 3>(stream, ReadFloat);
}

void WriteLocation(OutputStream& os, const Location& value) {
    WriteFields(os, value.Xi, value.Yi, value.Hi);
}

Location ReadLocation(InputStream& stream) {
    return ReadFields<Location, 3>(stream, ReadInt);
}

void WriteSize(OutputStream& os, const Size& value) {
    WriteFields(os, value.Width, value.Height);
}

Size ReadSize(InputStream& stream) {
    return ReadFields<Size, 2>(stream, ReadInt);
}

void WriteSizeF(OutputStream& os, const SizeF& value) {
    WriteFields(os, value.Width, value.Height);
}

SizeF ReadSizeF(InputStream& stream) {
    return ReadFields<SizeF, 2>(stream, ReadFloat);
}

void WriteRect(OutputStream& os, const Rect& value) {
    WriteFields(os, value.X, value.Y, value.Width, value.Height);
}

Rect ReadRect(InputStream& stream) {
    return ReadFields<Rect, 4>(stream, ReadInt);
}

void WriteRectF(OutputStream& os, const RectF& value) {
    WriteFields(os, value.X, value.Y, value.Width, value.Height);
}

RectF ReadRectF(InputStream& stream) {
    return ReadFields<RectF, 4>(stream, ReadFloat);
}

void WriteCircle(OutputStream& os, const Circle& value) {
    WriteFields(os, value.X(), value.Y(), value.H(), value.Radius);
}

Circle ReadCircle(InputStream& stream) {
    return ReadFields<Circle, 4>(stream, ReadInt);
}

void WriteCircleF(OutputStream& os, const CircleF& value) {
    WriteFields(os, value.X(), value.Y(), value.H(), value.Radius);
}

CircleF ReadCircleF(InputStream& stream) {
    return ReadFields<CircleF, 4>(stream, ReadFloat);
}

void WriteCylinder(OutputStream& os, const Cylinder& value) {
    WriteFields(os, value.X(), value.Y(), value.H(), value.Radius(), value.Height);
}

Cylinder ReadCylinder(InputStream& stream) {
    return ReadFields<Cylinder, 5>(stream, ReadInt);
}

void WriteCylinderF(OutputStream& os, const CylinderF& value) {
    WriteFields(os, value.X(), value.Y(), value.H(), value.Radius(), value.Height);
}

CylinderF ReadCylinderF(InputStream& stream) {
    return ReadFields<CylinderF, 5>(stream, ReadFloat);
}

void WriteVector3D(OutputStream& os, const Vector3D& value) {
    WriteFields(os, value.x_, value.y_, value.z_);
}

Vector3D ReadVector3D(InputStream& stream) {
    return ReadFields<Vector3D, 3>(stream, ReadFloat);
}

Vector3D ReadVector3D_iOS_OLD(InputStream& stream) {
    // Only the float decoder differs from ReadVector3D; the bytes do not show which applies, so
    // the caller must know.
    return ReadFields<Vector3D, 3>(stream, ReadFloat_iOS_OLD);
}

void WriteFixedFloat(OutputStream& os, const FixedFloat& value) {
    value.Serialize(os);
}

FixedFloat ReadFixedFloat(InputStream& stream) {
    // ReadElement reads no presence flag for a FixedFloat, which matches the bare Serialize of
    // WriteFixedFloat.
    return ReadObject<FixedFloat>(stream);
}

}  // namespace quorvel::StreamUtil
