// The text forms and byte forms of the value types.
#include "framework/base/color.h"
#include "framework/base/cylinder.h"
#include "framework/base/location.h"
#include "framework/base/padding.h"
#include "framework/base/rect.h"
#include "framework/base/vector3d.h"
#include "framework/io/stream_util.h"

namespace quorvel {
namespace {

/// "( X:1 Y:2 )" from labels and numbers in turn.
template <class... Pieces>
String TextForm(const EmptyFlag& value, const Pieces&... pieces) {
    // The flag decides alone: an empty value gives the bare word, whatever its numbers hold. Each
    // label brings its own leading blank, which is why the closing piece has one too.
    return value.IsEmpty() ? String("null") : Concat("(", pieces..., " )");
}

// The overload is picked by the declared type of the field, so changing a member from int to float
// also changes what is written for it.
void WriteField(OutputStream& os, int field) {
    StreamUtil::WriteInt(os, field);
}

void WriteField(OutputStream& os, float field) {
    StreamUtil::WriteFloat(os, field);
}

// The reference must match the member's type exactly, so an int member cannot be filled by the
// float overload.
void ReadField(InputStream& stream, int& field) {
    field = StreamUtil::ReadInt(stream);
}

void ReadField(InputStream& stream, float& field) {
    field = StreamUtil::ReadFloat(stream);
}

// The comma fold runs from left to right, so the order of the arguments is the order in the
// stream.
template <class... Fields>
void WriteFields(OutputStream& os, Fields... fields) {
    (WriteField(os, fields), ...);
}

// Reads in argument order, which must repeat the order given to WriteFields: no names or counts
// are stored that could reveal a mismatch. If a read throws midway, the fields before it already
// hold their new values.
template <class... Fields>
void ReadFields(InputStream& stream, Fields&... fields) {
    (ReadField(stream, fields), ...);
}

// The byte forms carry no mark for an empty value, so one is refused. Callers check before the
// first write, which keeps a refused value from leaving part of itself in the stream.
void RequireValue(const EmptyFlag& value) {
    if (value.IsEmpty()) ThrowNullReference();
}

}  // namespace

String Point::ToString() const {
    return TextForm(*this, " X:", X, " Y:", Y, " H:", H);
}

// H is part of the byte form, so a point takes three fields, not two.
void Point::Serialize(OutputStream& os) const {
    RequireValue(*this);
    WriteFields(os, X, Y, H);
}

void Point::Deserialize(InputStream& stream) {
    ReadFields(stream, X, Y, H);
}

String PointF::ToString() const {
    return TextForm(*this, " X:", X, " Y:", Y, " H:", H);
}

void PointF::Serialize(OutputStream& os) const {
    RequireValue(*this);
    WriteFields(os, X, Y, H);
}

void PointF::Deserialize(InputStream& stream) {
    ReadFields(stream, X, Y, H);
}

String Location::ToString() const {
    return TextForm(*this, " Xi:", Xi, " Yi:", Yi, " Hi:", Hi);
}

// Has the same layout as a point: three fields, with the height-like Hi last.
void Location::Serialize(OutputStream& os) const {
    RequireValue(*this);
    WriteFields(os, Xi, Yi, Hi);
}

void Location::Deserialize(InputStream& stream) {
    ReadFields(stream, Xi, Yi, Hi);
}

String Size::ToString() const {
    return TextForm(*this, " Width:", Width, " Height:", Height);
}

void Size::Serialize(OutputStream& os) const {
    RequireValue(*this);
    WriteFields(os, Width, Height);
}

void Size::Deserialize(InputStream& stream) {
    ReadFields(stream, Width, Height);
}

String SizeF::ToString() const {
    return TextForm(*this, " Width:", Width, " Height:", Height);
}

void SizeF::Serialize(OutputStream& os) const {
    RequireValue(*this);
    WriteFields(os, Width, Height);
}

void SizeF::Deserialize(InputStream& stream) {
    ReadFields(stream, Width, Height);
}

// Gives the corner and the extent, not two corners: a corner of 1, 2 with extent 3 by 4 reads "(
// X:1 Y:2 Width:3 Height:4 )".
String Rect::ToString() const {
    return TextForm(*this, " X:", X, " Y:", Y, " Width:", Width, " Height:", Height);
}

void Rect::Serialize(OutputStream& os) const {
    RequireValue(*this);
    WriteFields(os, X, Y, Width, Height);
}

void Rect::Deserialize(InputStream& stream) {
    ReadFields(stream, X, Y, Width, Height);
}

String RectF::ToString() const {
    return TextForm(*this, " X:", X, " Y:", Y, " Width:", Width, " Height:", Height);
}

void RectF::Serialize(OutputStream& os) const {
    RequireValue(*this);
    WriteFields(os, X, Y, Width, Height);
}

void RectF::Deserialize(InputStream& stream) {
    ReadFields(stream, X, Y, Width, Height);
}

String Padding::ToString() const {
    return TextForm(*this, " Left:", Left, " Top:", Top, " Right:", Right, " Bottom:", Bottom);
}

// The sides go left, top, right, bottom. Four fields are written, as for a Rect, so the reader has
// to know which type comes next.
void Padding::Serialize(OutputStream& os) const {
    RequireValue(*this);
    WriteFields(os, Left, Top, Right, Bottom);
}

void Padding::Deserialize(InputStream& stream) {
    ReadFields(stream, Left, Top, Right, Bottom);
}

String PaddingF::ToString() const {
    return TextForm(*this, " Left:", Left, " Top:", Top, " Right:", Right, " Bottom:", Bottom);
}

void PaddingF::Serialize(OutputStream& os) const {
    RequireValue(*this);
    WriteFields(os, Left, Top, Right, Bottom);
}

void PaddingF::Deserialize(InputStream& stream) {
    ReadFields(stream, Left, Top, Right, Bottom);
}

String Circle::ToString() const {
    return TextForm(*this, " X:", X(), " Y:", Y(), " H:", H(), " Radius:", Radius);
}

// The check is made on the circle itself, and the fields of Position are then written directly,
// without a separate check of the position.
void Circle::Serialize(OutputStream& os) const {
    RequireValue(*this);
    WriteFields(os, Position.X, Position.Y, Position.H, Radius);
}

// ReadFields needs the stored members to assign to, so Position is filled in place and Radius
// comes last.
void Circle::Deserialize(InputStream& stream) {
    ReadFields(stream, Position.X, Position.Y, Position.H, Radius);
}

String CircleF::ToString() const {
    return TextForm(*this, " X:", X(), " Y:", Y(), " H:", H(), " Radius:", Radius);
}

void CircleF::Serialize(OutputStream& os) const {
    RequireValue(*this);
    WriteFields(os, Position.X, Position.Y, Position.H, Radius);
}

void CircleF::Deserialize(InputStream& stream) {
    ReadFields(stream, Position.X, Position.Y, Position.H, Radius);
}

// The text puts the height before the radius, while the byte form puts it after. With position 1,
// 2, 3, radius 4 and height 5, the text ends in "Height:5 Radius:4" and the stream holds 1, 2, 3,
// 4, 5.
String Cylinder::ToString() const {
    return TextForm(*this, " X:", X(), " Y:", Y(), " H:", H(), " Height:", Height, " Radius:", Radius());
}

// Writes the circle's four fields in the order that Circle uses, then the height.
// Circle::Serialize is not called, so only the cylinder's own flag is checked.
void Cylinder::Serialize(OutputStream& os) const {
    RequireValue(*this);
    WriteFields(os, Circle.Position.X, Circle.Position.Y, Circle.Position.H, Circle.Radius, Height);
}

void Cylinder::Deserialize(InputStream& stream) {
    ReadFields(stream, Circle.Position.X, Circle.Position.Y, Circle.Position.H, Circle.Radius, Height);
}

String CylinderF::ToString() const {
    return TextForm(*this, " X:", X(), " Y:", Y(), " H:", H(), " Height:", Height, " Radius:", Radius());
}

void CylinderF::Serialize(OutputStream& os) const {
    RequireValue(*this);
    WriteFields(os, Circle.Position.X, Circle.Position.Y, Circle.Position.H, Circle.Radius, Height);
}

// Must keep the radius before the height, as Serialize writes them, and not follow the order of
// the text.
void CylinderF::Deserialize(InputStream& stream) {
    ReadFields(stream, Circle.Position.X, Circle.Position.Y, Circle.Position.H, Circle.Radius, Height);
}

// Alpha comes first, and there is no "null" form as TextForm would give.
String Color::ToString() const {
    return Concat("ARGB(", A(), ",", R(), ",", G(), ",", B(), ")");
}

// The colour goes out as the single field color_, not as four channels, and without a check for an
// empty value.
void Color::Serialize(OutputStream& os) const {
    WriteFields(os, color_);
}

void Color::Deserialize(InputStream& stream) {
    ReadFields(stream, color_);
}

// Writes the three components with no check beforehand, so a vector is never refused here.
void Vector3D::Serialize(OutputStream& os) const {
    WriteFields(os, x_, y_, z_);
}

void Vector3D::Deserialize(InputStream& stream) {
    ReadFields(stream, x_, y_, z_);
}

}  // namespace quorvel
