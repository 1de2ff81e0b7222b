// The serializer's forms of the value types: their fields in order, without a presence byte.
#pragma once

#include "framework/base/cylinder.h"
#include "framework/base/fixed_float.h"
#include "framework/base/location.h"
#include "framework/base/rect.h"
#include "framework/base/size.h"
#include "framework/base/vector3d.h"
#include "framework/io/stream_util.h"

// The empty flag is not stored: what is read is never empty.
namespace quorvel::StreamUtil {

void WritePoint(OutputStream& os, const Point& value);
void WritePointF(OutputStream& os, const PointF& value);
void WriteLocation(OutputStream& os, const Location& value);
void WriteSize(OutputStream& os, const Size& value);
void WriteSizeF(OutputStream& os, const SizeF& value);
void WriteRect(OutputStream& os, const Rect& value);
void WriteRectF(OutputStream& os, const RectF& value);
void WriteCircle(OutputStream& os, const Circle& value);
void WriteCircleF(OutputStream& os, const CircleF& value);
void WriteCylinder(OutputStream& os, const Cylinder& value);
void WriteCylinderF(OutputStream& os, const CylinderF& value);
void WriteVector3D(OutputStream& os, const Vector3D& value);
void WriteFixedFloat(OutputStream& os, const FixedFloat& value);

Point ReadPoint(InputStream& stream);
PointF ReadPointF(InputStream& stream);
Location ReadLocation(InputStream& stream);
Size ReadSize(InputStream& stream);
SizeF ReadSizeF(InputStream& stream);
Rect ReadRect(InputStream& stream);
RectF ReadRectF(InputStream& stream);
Circle ReadCircle(InputStream& stream);
CircleF ReadCircleF(InputStream& stream);
Cylinder ReadCylinder(InputStream& stream);
CylinderF ReadCylinderF(InputStream& stream);
Vector3D ReadVector3D(InputStream& stream);
FixedFloat ReadFixedFloat(InputStream& stream);

/// The vector of old records, whose floats count ten-thousandths.
Vector3D ReadVector3D_iOS_OLD(InputStream& stream);

}  // namespace quorvel::StreamUtil
