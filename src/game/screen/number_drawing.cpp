/*
 * Draws numbers from sets of digit pictures: money, item counts, levels, grades, clock times,
 * engine sizes and resource amounts. Most public functions turn the value into text, map its
 * characters to frames with `GlyphOf`, and place them from an anchor worked out beforehand.
 * `GlyphRun` places glyphs through the matrix, for runs whose spacing must follow the caller's
 * scale, and `AmountLayout` first collects glyphs of unequal widths because the anchor needs their
 * total. The digit sets come from the common pictures, which must be loaded before anything here
 * draws; `CommaSeparate` works on text alone.
 */
#include "game/screen/number_drawing.h"

#include <optional>
#include <vector>

#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/util.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/measurement.h"
#include "game/screen/sprite_pieces.h"

namespace game::app {
namespace {

// Frames beyond the digits; which of them a set has is told with its id.
constexpr int GLYPH_COMMA = 10;
constexpr int GLYPH_UNIT = 10;
constexpr int GLYPH_CURRENCY = 11;
constexpr int GLYPH_SLASH = 12;
constexpr int GLYPH_MINUS = 45;

constexpr int MONEY_DIGIT_WIDTH = 8;
constexpr int MONEY_MARK_WIDTH = 9;
constexpr int MONEY_HEIGHT = 10;
constexpr int FUEL_COMMA_WIDTH = 6;
constexpr int ITEM_LINE_HEIGHT = 10;
/// The glyphs of an engine size share their outlines.
constexpr int CC_OVERLAP = 2;
constexpr int NO_MAXIMUM = -1;

Seb& GetDigits(int seb) {
    return *App().resCom_->seb[seb];
}

// Frames follow the character codes from '0': '7' is frame 7 and ':' is frame 10. Characters below
// '0' come out negative, '/' as -1 and '-' as -3, so the slash and the minus need their own
// constants.
int GlyphOf(char16_t character) {
    return character - u'0';
}

// Cuts the sign from the text instead of negating the number, which would overflow for the lowest
// 64-bit value.
String GetMagnitude(int64_t value) {
    return String::Of(value).Substring(value < 0 ? 1 : 0);
}

/// Whether a thousands separator stands before this digit.
bool StartsGroup(const String& digits, int index) {
    // Counts the digits that remain: in "1234567" it holds at index 1, with six left, and at index
    // 4, with three. Index 0 is ruled out, so "123" gets no leading comma.
    return index > 0 && (digits.Length() - index) % 3 == 0;
}

/// What `anchor` adds to x for a run of this width.
template <class Number>
Number GetShiftX(Number width, int anchor) {
    // The centre wins if both flags are set. The type of `Number` decides the rounding: a width of
    // 25 shifts by -12 as an integer and by -12.5 as a float.
    if (anchor & Graphics::ANCHOR_CENTER) return -(width / 2);
    return anchor & Graphics::ANCHOR_RIGHT ? -width : 0;
}

template <class Number>
Number GetShiftY(Number height, int anchor) {
    if (anchor & Graphics::ANCHOR_MIDDLE) return -(height / 2);
    return anchor & Graphics::ANCHOR_BOTTOM ? -height : 0;
}

/// Draws glyphs at offsets from one point. The offsets go through a matrix, so a caller's scale keeps them together.
class GlyphRun {
public:
    // The point stays fixed for the whole run, and just the matrix changes between glyphs.
    GlyphRun(Graphics& g, Seb& seb, float x, float y, float shiftY)
        : g_(g), seb_(seb), x_(x), y_(y), shiftY_(shiftY), matrix_(g, Matrix()) {}

    void Draw(int glyph, float left) {
        MoveTo(left, 0);
        seb_.Draw(g_, x_, y_, glyph, Seb::ALL_LAYERS);
    }

    // `right` is where the glyph's right edge goes, and `drop` moves it down by that many pixels.
    void DrawLeftOf(int glyph, float right, int drop = 0) {
        MoveTo(right, drop);
        seb_.DrawAnchor(g_, x_, y_, glyph, Graphics::ANCHOR_RIGHT);
    }

    /// A set without a minus of its own borrows the font's.
    void DrawMinus(float left) {
        // Frame numbers start at 0, so the set must have more than 45 frames to hold frame 45. The
        // borrowed minus is drawn in white first and in black over it, and leaves the current
        // colour black.
        if (seb_.GetMaxFrame() > GLYPH_MINUS) return Draw(GLYPH_MINUS, left);
        MoveTo(left + 1, 1);
        g_.SetColor(Graphics::WHITE);
        g_.DrawString("-", x_ + 1, y_ + 1);
        MoveTo(left, 0);
        g_.SetColor(Graphics::BLACK);
        g_.DrawString("-", x_, y_);
    }

private:
    // Takes the offset from the run's origin, not from the previous glyph, so glyphs can be drawn
    // in any order.
    void MoveTo(float offset, int drop) { g_.SetMatrix(Matrix::Translate(offset, shiftY_ + drop)); }

    Graphics& g_;
    Seb& seb_;
    float x_;
    float y_;
    float shiftY_;
    ScopedMatrix matrix_;
};

/// An amount of a resource, laid out from left to right in glyphs of different widths.
class AmountLayout {
public:
    explicit AmountLayout(Seb& seb) : seb_(seb) {}

    // Widens the run by one empty pixel without adding a cell.
    void AddGap() { width_++; }

    void AddGlyph(int glyph) { Add(glyph, GetSprite(seb_, glyph).W(), 0); }

    void AddText(const String& text) {
        for (const char16_t character : text) {
            AddGlyph(GlyphOf(character));
        }
    }

    // The comma has a fixed width and hangs one pixel lower than the digits. With digits 8 wide,
    // 1234 puts its right edges at 8, 14 for the comma, 22, 30 and 38. The sign is not laid out.
    void AddNumber(int64_t value) {
        const int digitWidth = GetSprite(seb_, 0).W();
        const String digits = GetMagnitude(value);
        for (int i = 0; i < digits.Length(); i++) {
            if (StartsGroup(digits, i)) Add(GLYPH_COMMA, FUEL_COMMA_WIDTH, 1);
            Add(GlyphOf(digits[i]), digitWidth, 0);
        }
    }

    /// From the right, so that each glyph overlaps the one after it. The right end stands at the whole width for a
    /// left anchor, at half of it in whole pixels for a centre and at 0 for a right anchor.
    void Draw(Graphics& g, float x, float y, int anchor) const {
        GlyphRun run(g, seb_, x, y, GetShiftY<float>(GetSprite(seb_, 0).H(), anchor));
        int right = width_;
        if (anchor & Graphics::ANCHOR_CENTER) {
            right = width_ / 2;
        } else if (anchor & Graphics::ANCHOR_RIGHT) {
            right = 0;
        }
        // Cells measure from the run's left end, so this moves them to the anchor: a centred run
        // 25 wide has its right end at 12 and its left at -13.
        const int left = right - width_;
        for (auto cell = cells_.rbegin(); cell != cells_.rend(); ++cell) {
            run.DrawLeftOf(cell->glyph, static_cast<float>(left + cell->right), cell->drop);
        }
    }

private:
    struct Cell {
        int glyph;
        // The width of the run up to and including this glyph.
        int right;
        int drop;
    };

    void Add(int glyph, int width, int drop) {
        width_ += width;
        cells_.push_back({glyph, width_, drop});
    }

    Seb& seb_;
    std::vector<Cell> cells_;
    int width_ = 0;
};

String TwoFigures(int64_t value) {
    return Concat(value < 10 ? "0" : "", value);
}

/// "59", "59:59" or "1:00:00".
String GetClockText(int64_t time) {
    // `time` is in milliseconds and the remainder is dropped, so 59,999 reads "59". The leading
    // part is not padded but those after it are: 65,000 gives "1:05" and 3,600,000 gives
    // "1:00:00".
    const int64_t seconds = time / 1000;
    const int64_t minutes = seconds / 60;
    if (minutes < 1) return String::Of(seconds);
    const String tail = Concat(":", TwoFigures(seconds % 60));
    if (minutes < 60) return Concat(minutes, tail);
    return Concat(minutes / 60, ":", TwoFigures(minutes % 60), tail);
}

// The anchor is resolved here for the whole number, so the digits are then drawn from their top
// left corner with anchor 0.
void DrawLevelNumber(Graphics& g, int x, int y, int level, std::optional<int> maximum, bool mini, int anchor) {
    const int seb = mini ? RESCOM_NUM_ICON_LEVEL : RESCOM_NUM_LEVEL;
    const Rect digit = GetDigits(seb).GetBRect();
    const int width = digit.Width * Util::GetNumFigures(level);
    const auto [left, top] = Graphics::GetAnchorPosition(x, y, width, digit.Height, anchor);
    // The mark sits centred above the digits, its bottom one pixel higher than their top. It also
    // shows for a level beyond the maximum, and not at all when no maximum is given.
    if (maximum && level >= *maximum) {
        App().resCom_->DrawSebAnchor(g, left + width / 2, top - 1, RESCOM_MINIMAX,
                                     Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);
    }
    DrawNumImage(g, seb, level, left, top, 0, 0);
}

template <class Thing>
void DrawLevelOf(Graphics& g, int x, int y, Thing& thing, int level, bool mini, int anchor) {
    // Decided at compile time, so the other types need no `HasLevel`. Parts without levels draw
    // nothing, even when the caller passes a level.
    if constexpr (std::is_same_v<Thing, Parts>) {
        if (!thing.HasLevel()) return;
    }
    // `OWN_LEVEL` stands for the level stored in the thing; any other value is drawn as given,
    // against the thing's own maximum.
    DrawLevelNumber(g, x, y, level == OWN_LEVEL ? thing.level_ : level, thing.GetLevelMax(), mini, anchor);
}

void DrawPartsGrade(Graphics& g, float x, float y, int grade, int anchor) {
    // The ":" selects frame 10 of this set, so grade 3 draws frames 10 and 3. Grades of 0 and
    // below draw nothing.
    if (grade > 0) DrawNumImage(g, RESCOM_PARTS_GRADE_NUM, ":", grade, "", x, y, 0, anchor);
}

void DrawCarGrade(Graphics& g, float x, float y, int grade, int anchor) {
    // Here the grade is itself the frame of one picture, and 0 is drawn too.
    App().resCom_->DrawSebAnchor(g, x, y, RESCOM_PARTS_GRADE, grade, anchor);
}

}  // namespace

String CommaSeparate(int64_t value) {
    const String digits = GetMagnitude(value);
    // The sign is kept out of the grouping: -123 stays "-123" instead of gaining a comma after the
    // minus, and -1234567 becomes "-1,234,567".
    std::u16string text = value < 0 ? u"-" : u"";
    for (int i = 0; i < digits.Length(); i++) {
        if (StartsGroup(digits, i)) text += u',';
        text += digits[i];
    }
    return text;
}

int DrawNumImage(Graphics& g, int seb, const String& value, float x, float y, float padding, int anchor) {
    return DrawNumImage(g, GetDigits(seb), value, x, y, padding, anchor);
}

// Each character takes a cell as wide as the zero, whatever its own picture. The padding goes
// between cells and not after the last: four characters 8 wide with padding 1 make 4 * 9 - 1 = 35.
// A space leaves its cell empty, and the width is returned in whole pixels.
int DrawNumImage(Graphics& g, Seb& seb, const String& value, float x, float y, float padding, int anchor) {
    const Sprite zero = GetSprite(seb, 0);
    const float cell = zero.W() + padding;
    const float width = cell * value.Length() - padding;
    const float left = GetShiftX(width, anchor);
    GlyphRun run(g, seb, x, y, GetShiftY(zero.H(), anchor));
    for (int i = 0; i < value.Length(); i++) {
        if (value[i] != u' ') run.Draw(GlyphOf(value[i]), left + i * cell);
    }
    return ToInt(width);
}

void DrawNumImage(Graphics& g, int seb, int64_t value, float x, float y, int padding, int anchor) {
    DrawNumImage(g, seb, "", value, "", x, y, padding, anchor);
}

void DrawNumImage(Graphics& g, int seb, const String& header, int64_t value, const String& footer, float x, float y,
                  float padding, int anchor) {
    Seb& digits = GetDigits(seb);
    const Sprite zero = GetSprite(digits, 0);
    const String text = Concat(header, value, footer);
    const float cell = zero.W() + padding;
    // The shift is in whole pixels, unlike in the text overload. The added 0.1 keeps a sum that
    // lands just under a whole number from losing a pixel when it is cut: 24 becomes 24.1 and then
    // 24, which centres at -12.
    const int64_t left = GetShiftX(ToLong(cell * text.Length() - padding + 0.1f), anchor);
    GlyphRun run(g, digits, x, y, GetShiftY<float>(zero.H(), anchor));
    // The minus follows the header directly, so a two-character header puts it at index 2. It has
    // to be picked out here because `GlyphOf` would give it a negative frame. For other values, -1
    // matches no index.
    const int sign = value < 0 ? header.Length() : -1;
    for (int i = 0; i < text.Length(); i++) {
        if (i == sign) {
            run.DrawMinus(left + i * cell);
        } else if (text[i] != u' ') {
            run.Draw(GlyphOf(text[i]), left + i * cell);
        }
    }
}

int DrawMoney(Graphics& g, int x, int y, int value, int anchor, int seb, bool yenMark) {
    // The digits are walked in the amount's text, not in shared scratch arrays (drawMoney_tmp1/2); same drawing.
    const ScopedFrame local(g, x, y);
    // Zero has no digits at all: with `yenMark` just the mark is drawn, and without it nothing.
    const String digits = value == 0 ? "" : GetMagnitude(value);
    const int digitsWidth = digits.Length() * MONEY_DIGIT_WIDTH;
    const int width = digitsWidth + (yenMark ? MONEY_MARK_WIDTH : 0);
    const auto [left, top] = Graphics::GetAnchorPosition(x, y, width, MONEY_HEIGHT, anchor);

    ResourceManager& com = *App().resCom_;
    for (int i = 0; i < digits.Length(); i++) {
        const int cell = left + i * MONEY_DIGIT_WIDTH;
        com.DrawSeb(g, cell, top, seb, GlyphOf(digits[i]));
        // The separator takes no width of its own. It is drawn over the gap between two finished
        // digits, 2 pixels into the left one, so 1234 stays 32 wide, or 41 with the mark.
        if (StartsGroup(digits, i)) com.DrawSeb(g, cell - 2, top, seb, GLYPH_COMMA);
    }
    if (yenMark) com.DrawSeb(g, left + digitsWidth, top, seb, GLYPH_CURRENCY);
    // The left edge after anchoring, not the width that the other drawing functions return.
    return left;
}

void DrawPointNum(Graphics& g, int x, int y, int value, int anchor, bool red) {
    // Red is a separate digit set, not a tint, so the size may change with it.
    DrawNumImage(g, red ? RESCOM_NUM30 : RESCOM_NUM12, value, x, y, 0, anchor);
}

int DrawItemNum(Graphics& g, float x, float y, ItemData& item, int num, int anchor) {
    int seb = RESCOM_NUM18;
    if (item.id_ == ItemData::ID_POINT) seb = RESCOM_NUM_POINT;
    if (item.id_ == ItemData::ID_MEDAL) seb = RESCOM_NUM_MEDAL;

    const Rect digit = GetDigits(seb).GetBRect();
    if (!(anchor & (Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_BOTTOM))) y += (ITEM_LINE_HEIGHT - digit.Height) / 2;
    DrawNumImage(g, seb, num, x, y, 0, anchor);
    return Util::GetNumFigures(num) * digit.Width;
}

// Laid out from the right, the unit first, so that each glyph lies over the one after it. With a
// zero 10 wide and a unit 16 wide the steps are 8 and 14, and 660 takes 3 * 8 + 14 - 0.1 = 37.9.
// The anchor acts across and not down, as the run's vertical shift is 0.
void DrawNumCC(Graphics& g, int value, float x, float y, int anchor) {
    Seb& seb = GetDigits(RESCOM_NUM_CC);
    const Sprite zero = GetSprite(seb, 0);
    const int digitStep = zero.W() - CC_OVERLAP;
    const int unitStep = GetSprite(seb, GLYPH_UNIT).W() - CC_OVERLAP;
    const String digits = GetMagnitude(value);
    const float width = digitStep * digits.Length() + unitStep - 0.1f;

    GlyphRun run(g, seb, x, y, 0);
    float right = width + GetShiftX(width, anchor);
    run.DrawLeftOf(GLYPH_UNIT, right);
    right -= unitStep;
    for (int i = digits.Length() - 1; i >= 0; i--) {
        run.DrawLeftOf(GlyphOf(digits[i]), right);
        right -= digitStep;
    }
}

void DrawTimeDigital(Graphics& g, float x, float y, int64_t time, int anchor) {
    DrawNumImage(g, RESCOM_NUM33, GetClockText(time), x, y, 0.0f, anchor);
}

// The same clock text as `DrawTimeDigital`, in another digit set.
void DrawTimeDigital2(Graphics& g, float x, float y, int64_t time, int anchor) {
    DrawNumImage(g, RESCOM_NUM_HOUR, GetClockText(time), x, y, 0.0f, anchor);
}

void DrawNumFuel(Graphics& g, int value, float x, float y, ItemData& resource, int anchor) {
    // Passing `NO_MAXIMUM` makes the layout leave out the slash and the second number.
    DrawNumFuelMax(g, value, NO_MAXIMUM, x, y, resource, anchor);
}

void DrawNumFuelMax(Graphics& g, int value, int max, float x, float y, ItemData& resource, int anchor) {
    DrawNumFuelMax(g, "", value, max, "", x, y, resource, anchor);
}

void DrawNumFuelMax(Graphics& g, const String& header, int value, int max, const String& footer, float x, float y,
                    ItemData& resource, int anchor) {
    AmountLayout layout(GetDigits(RESCOM_NUM_FUEL));
    if (!header.IsNullOrEmpty()) {
        // Header and footer go through `GlyphOf`, so they may hold just characters whose distance
        // from '0' is a frame of this set.
        layout.AddText(header);
        layout.AddGap();
    }
    // The amount and the maximum are both converted with the resource's unit, so that the two
    // sides of the slash stay comparable.
    layout.AddNumber(ChangeMeasurementSystem(value, resource.unit_));
    if (max != NO_MAXIMUM) {
        layout.AddGap();
        layout.AddGlyph(GLYPH_SLASH);
        layout.AddGap();
        layout.AddNumber(ChangeMeasurementSystem(max, resource.unit_));
    }
    if (!footer.IsNullOrEmpty()) {
        layout.AddGap();
        layout.AddText(footer);
    }
    layout.Draw(g, x, y, anchor);
}

void DrawLevel(Graphics& g, int x, int y, const Ref<Car>& car, const Ref<CarKit>& kit, const Ref<Parts>& parts,
               int level, bool mini, int anchor) {
    // The first that is not null wins, in the order car, kit, parts, and the others are ignored.
    if (car) return DrawLevelOf(g, x, y, *car, level, mini, anchor);
    if (kit) return DrawLevelOf(g, x, y, *kit, level, mini, anchor);
    if (parts) return DrawLevelOf(g, x, y, *parts, level, mini, anchor);
    // With no owner there is no maximum to mark, and no stored level for `OWN_LEVEL` to stand for,
    // so the caller must pass a real one.
    DrawLevelNumber(g, x, y, level, std::nullopt, mini, anchor);
}

void DrawLevel(Graphics& g, int x, int y, Car& car, int level, int anchor) {
    DrawLevelOf(g, x, y, car, level, false, anchor);
}

void DrawLevel(Graphics& g, int x, int y, CarKit& kit, int level, int anchor) {
    DrawLevelOf(g, x, y, kit, level, false, anchor);
}

void DrawLevel(Graphics& g, int x, int y, Parts& parts, int level, int anchor) {
    DrawLevelOf(g, x, y, parts, level, false, anchor);
}

// The model serves to pick the overload. Its level is drawn as passed, without a maximum mark.
void DrawLevel(Graphics& g, int x, int y, ChipModel& /*model*/, int level, int anchor) {
    DrawLevelNumber(g, x, y, level, std::nullopt, false, anchor);
}

void DrawMiniLevel(Graphics& g, int x, int y, Car& car, int level, int anchor) {
    DrawLevelOf(g, x, y, car, level, true, anchor);
}

void DrawMiniLevel(Graphics& g, int x, int y, Parts& parts, int level, int anchor) {
    DrawLevelOf(g, x, y, parts, level, true, anchor);
}

// The parts argument just selects this overload over the one for cars; the picture depends on
// `grade` alone.
void DrawGrade(Graphics& g, float x, float y, PartsData& /*parts*/, int grade, int anchor) {
    DrawPartsGrade(g, x, y, grade, anchor);
}

void DrawGrade(Graphics& g, float x, float y, CarData& /*car*/, int grade, int anchor) {
    DrawCarGrade(g, x, y, grade, anchor);
}

void DrawGrade(Graphics& g, float x, float y, DataPack& data, int grade, int anchor) {
    // Parts and their data get the numbered grade, which is blank at 0. Any other type is drawn
    // like a car's, with the grade as the frame.
    if (data.type_ == DataPack::TYPE_PARTS_DATA || data.type_ == DataPack::TYPE_PARTS) {
        DrawPartsGrade(g, x, y, grade, anchor);
    } else {
        DrawCarGrade(g, x, y, grade, anchor);
    }
}

}  // namespace game::app
