// Points, rectangles, shapes, colours, directions and the fixed-point number.
#include <gtest/gtest.h>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/color.h"
#include "framework/base/cylinder.h"
#include "framework/base/dir.h"
#include "framework/base/fixed_float.h"
#include "framework/base/padding.h"
#include "framework/base/trim_area.h"
#include "framework/base/vector3d.h"

namespace quorvel {
namespace {

template <class T>
Bytes BytesOf(const T& value) {
    ByteArrayOutputStream out;
    value.Serialize(out);
    return out.ToByteArray();
}

// `target` is the object read into; passing one in shows what Deserialize leaves as it was.
template <class T>
T ReadBack(const T& value, T target = {}) {
    ByteArrayInputStream in(BytesOf(value));
    target.Deserialize(in);
    return target;
}

TEST(ValueTypes, EmptyValuesStandForNull) {
    EXPECT_TRUE(Point::Null == nullptr);
    // The fourth argument sets the null flag, and two null values are equal whatever their
    // coordinates; zeros without the flag are not null.
    EXPECT_TRUE(Point::Null == Point(5, 5, 5, true));
    EXPECT_TRUE(Point() != nullptr);
    EXPECT_TRUE(Point() != Point::Null);
    EXPECT_TRUE(Point(1, 2, 3) != PointF(1, 2, 3));
    EXPECT_TRUE(Circle(Point::Null, 5) == Circle(0, 0, 0, 5));
    EXPECT_FALSE(Rect(0, 0, 5, 5, true).Contains(1, 1));
    EXPECT_EQ(Size::Null.ToString(), "null");
    EXPECT_THROW(BytesOf(Location::Null), NullReferenceException);
}

TEST(ValueTypes, TheFlagSurvivesConversionsAndStepsButNotArithmetic) {
    EXPECT_FALSE(Point(PointF::Null));
    EXPECT_FALSE(Padding(PaddingF::Null));
    EXPECT_FALSE(RectF(Rect::Null));
    EXPECT_FALSE(Location(Point::Null));
    // Even the unary plus counts as arithmetic and gives a value that is not null.
    EXPECT_TRUE(+Point::Null);

    Point point = Point::Null;
    EXPECT_EQ(point++.X, 0);
    EXPECT_EQ(point.H, 1);
    EXPECT_FALSE(point);

    // The byte form carries coordinates but no flag, so a null target takes the new numbers and
    // stays null.
    point = ReadBack(Point(7, 8, 9), point);
    EXPECT_EQ(point.Y, 8);
    EXPECT_FALSE(point);
}

TEST(ValueTypes, ArithmeticTruncatesAndNeverFails) {
    constexpr int LOWEST = std::numeric_limits<int>::min();
    EXPECT_EQ(Point(6, -7, 9) / 2, Point(3, -3, 4));
    // Two integer divisions that C++ leaves undefined have results here: 4 / 0 gives 0, and the
    // lowest int over -1, whose true quotient is one above the highest int, gives the lowest int
    // again.
    EXPECT_EQ(Location(4, LOWEST, 3) / Location(0, -1, 2), Location(0, LOWEST, 1));
    EXPECT_EQ(Rect(2, 4, 6, 8) / 0, Rect());
    EXPECT_EQ(Rect(2, 4, 6, 8) * 0.5f, RectF(1, 2, 3, 4));
    // Half the side is truncated before it is added, -3 + 5 / 2 = -1; truncating the exact centre,
    // -0.5, would give 0.
    EXPECT_EQ(Rect(-3, -3, 5, 5).Center(), Point(-1, -1, 0));
    EXPECT_EQ(Cylinder(CylinderF(1.5f, 2.5f, 3.5f, 4.9f, 10.2f)), Cylinder(1, 2, 3, 4, 10));
    EXPECT_EQ(Point(3, 4, 7).Normalize(), PointF(0.6f, 0.8f, 7));
    EXPECT_EQ(PointF(Vector3D(1, 2, 3)), PointF(1, 3, 2));

    PointF point(3, 4, 2);
    // X and Y are scaled together, 10 / 5 = 2 times, while H is simply multiplied by the length: 2
    // * 10 = 20. The upright point below has no length in X and Y, so there is nothing to divide
    // by and only H changes.
    point.SetLength(10);
    EXPECT_EQ(point, PointF(6, 8, 20));
    PointF upright(0, 0, 2);
    upright.SetLength(10);
    EXPECT_EQ(upright, PointF(0, 0, 20));
    EXPECT_EQ(Point(1, 2, 3) / 0, Point(0, 0, 0));
    EXPECT_EQ(Point(0, 0, 5).Normalize(), PointF(0, 0, 5));
    EXPECT_FALSE(Point(0, 0, 5, true).Normalize());
    EXPECT_EQ(Size(3, 4).ToString(), "( Width:3 Height:4 )");
}

TEST(ValueTypes, ARectangleHoldsOnlyItsLeftAndTopEdges) {
    const Rect rect(10, 20, 30, 40);
    EXPECT_TRUE(rect.Contains(10, 20));
    EXPECT_TRUE(rect.Contains(39, 59));
    EXPECT_FALSE(rect.Contains(40, 20));
    EXPECT_FALSE(rect.Contains(10, 60));
    EXPECT_EQ(std::pair(rect.Right(), rect.Bottom()), std::pair(40, 60));
    EXPECT_FALSE(Rect(0, 0, -5, 5).Contains(0, 0));
    Rect narrowed(10, 0, 30, 5);
    narrowed.SetRight(15);
    EXPECT_EQ(narrowed, Rect(10, 0, 5, 5));
    EXPECT_EQ(Padding(1, 2, 3, 4).Size(), Size(4, 6));
    EXPECT_EQ(Padding(7).Size(), Size(14, 14));
}

TEST(ValueTypes, TextAndByteForms) {
    const Cylinder cylinder(1, 2, 3, 4, 5);
    EXPECT_EQ(cylinder.ToString(), "( X:1 Y:2 H:3 Height:5 Radius:4 )");
    // Bytes follow the constructor, radius before height, each a big-endian int; the text above
    // puts the height first.
    EXPECT_TRUE(BytesOf(cylinder).SameElements({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5}));
    EXPECT_EQ(SizeF(1.5f, 4).ToString(), "( Width:1.5 Height:4 )");
    EXPECT_EQ(ReadBack(cylinder), cylinder);
    EXPECT_EQ(ReadBack(RectF(1, 2.5f, 3, 4)), RectF(1, 2.5f, 3, 4));
    EXPECT_EQ(ReadBack(Vector3D(1, 2, 3)), Vector3D(1, 2, 3));
    EXPECT_EQ(ReadBack(FixedFloat(-3, 7)).Value(), -307);
}

TEST(Color, ConstructorsClampWhileSettersWrap) {
    Color color(300, -5, 128);
    EXPECT_EQ(color.ToString(), "ARGB(255,255,0,128)");
    // Setters keep the low eight bits: 256 becomes 0 and -1 becomes 255.
    color.SetA(256);
    color.SetG(-1);
    EXPECT_EQ(color.GetArgb(), 0x00FFFF80);
}

TEST(Color, EveryChannelValueSurvivesTheFloatForm) {
    EXPECT_EQ(Color(ColorF{1.0f, 0.5f, -1.0f, 2.0f}).ToString(), "ARGB(255,255,127,0)");
    // The float form is truncated on the way back, 0.5 * 255 = 127.5 to 127, so a channel that
    // came back a hair too low would lose a whole step; hence the try of all 256 values.
    for (int value = 0; value < 256; value++) {
        const Color color(value, 255 - value, 1, value);
        EXPECT_EQ(Color(color.GetColor()).GetArgb(), color.GetArgb());
    }
}

TEST(Dir, LeadsAlongRowsAndColumnsOnly) {
    EXPECT_EQ(Dir::GetDirect(5, 5, 5, 0, false), Dir::UP);
    EXPECT_EQ(Dir::GetDirect(5, 5, 9, 5, false), Dir::RIGHT);
    EXPECT_EQ(Dir::GetDirect(5, 5, 6, 6, false), Dir::NONE);
    // The difference, -4,000,000,000, does not fit an int; wrapped it would be positive and lead
    // right.
    EXPECT_EQ(Dir::GetDirect(2'000'000'000, 0, -2'000'000'000, 0, false), Dir::LEFT);
    EXPECT_EQ(Dir::GetDirect(5, 5, 5, 5, false), Dir::NONE);
    EXPECT_EQ(Dir::GetDirect(5, 5, 5, 3, true), Dir::NONE);
    EXPECT_EQ(Dir::GetDirect(5, 5, 4, 5, true), Dir::LEFT);
    EXPECT_THROW(Dir::GetCellOffset(Dir::END), IndexOutOfRangeException);
}

TEST(TrimArea, BoundsTheUsedCells) {
    const auto isEmpty = [](int x, int y) { return !(x == 1 && y == 2) && !(x == 3 && y == 1); };
    // The used cells are (3, 1) and (1, 2), so columns 1 to 3 and rows 1 to 2 remain: a width of 3
    // and a height of 2.
    EXPECT_EQ(ArrayUtil::GetTrimArea(5, 4, isEmpty), Rect(1, 1, 3, 2));
    EXPECT_EQ(ArrayUtil::GetTrimArea(1, 4, isEmpty), Rect(-1, -1, 1, 1));
    EXPECT_THROW(ArrayUtil::GetTrimArea(1, 1, nullptr), NullReferenceException);
}

TEST(FixedFloat, ComputesInHundredths) {
    const FixedFloat one = 1;
    FixedFloat newInteger(-2, 30);
    newInteger.SetInteger(5);
    FixedFloat newDecimal = 2;
    // A decimal part set later carries over, 2.00 + 1.50 = 3.50, while the constructor drops whole
    // units: 345 leaves 45.
    newDecimal.SetDecimal(150);

    // Values are whole hundredths. FromFloat rounds where the constructor truncates, and products
    // and quotients truncate too: 5 * 5 / 100 gives 0 and -100 / 3 gives -33.
    const std::pair<FixedFloat, const char*> cases[] = {
        {FixedFloat(0, -50), "-0.50"},
        {FixedFloat(2, 345), "2.45"},
        {FixedFloat::FromFloat(0.999f), "1.00"},
        {FixedFloat(0.999f), "0.99"},
        {one + -2.53f, "-1.53"},
        {FixedFloat(0, 5) * FixedFloat(0, 5), "0.00"},
        {(one - 2) / 3, "-0.33"},
        {one / FixedFloat(0, 25), "4.00"},
        {one / 0, "0.00"},
        {newInteger, "5.30"},
        {newDecimal, "3.50"},
        // The magnitude of the lowest int is itself, whose remainder is negative.
        {FixedFloat(0, std::numeric_limits<int>::min()), "0.48"},
        {FixedFloat(1, std::numeric_limits<int>::min()), "-0.52"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(value.ToString(), text);
        EXPECT_EQ(FixedFloat::Parse(text).Value(), value.Value());
    }
    EXPECT_EQ(7 * FixedFloat(1, 50), 10);
    EXPECT_EQ(7 / FixedFloat(), 0);
}

TEST(FixedFloat, ComparesWithEveryKindOfNumber) {
    const FixedFloat value(2, 50);
    EXPECT_TRUE(value > 2 && value < int64_t{3} && value == 2.5f && value <= FixedFloat(2, 50));
    EXPECT_TRUE(FixedFloat(2).Equals(int64_t{2}));
    EXPECT_FALSE(value.Equals({}));
    EXPECT_EQ(value.CompareTo(2.6f), -1);
    EXPECT_EQ(value.CompareTo(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(FixedFloat, ParsesTheDigitsAfterThePointAsHundredths) {
    // The part after the point is a count of hundredths, not a fraction: "1.5" is 100 + 5 = 105. A
    // minus counts in either part, even in "-0.05", whose whole part is zero, and the result can
    // outgrow 32 bits, as 3000000001 does.
    const std::pair<const char*, int64_t> cases[] = {
        {"1.5", 105},          {"1.50", 150}, {"1.123", 123}, {" -0.05 ", -5}, {"7", 700},
        {"1.-5", -105},        {"2. 7", 207}, {"1.2.3", 102}, {"-0", 0},       {"30000000.01", 3000000001},
        {"0.-2147483648", 48},
    };
    for (const auto& [text, hundredths] : cases) {
        EXPECT_EQ(FixedFloat::Parse(text).Value(), hundredths) << text;
    }
    // A point needs digits on both sides, and each part must fit an int; a failure also overwrites
    // the 9 with 0.
    for (const String text : {"", "5.", ".5", "1.x", "99999999999", "1.99999999999"}) {
        FixedFloat result = 9;
        EXPECT_FALSE(FixedFloat::TryParse(text, result)) << text;
        EXPECT_EQ(result.Value(), 0);
    }
    FixedFloat result = 9;
    EXPECT_FALSE(FixedFloat::TryParse(String(), result));
    EXPECT_EQ(result.Value(), 0);
}

}  // namespace
}  // namespace quorvel
