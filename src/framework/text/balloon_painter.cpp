/*
 * Draws one balloon in a single pass: it sets up scale, local origin and font, places the box
 * around the text, works out what the clip and the masks leave visible, and then draws outline,
 * tail, text and side areas in that order. PlaceBox fills the box, the line top and the overhang
 * that the later steps read, so it has to run before them. Scope objects undo the changes to the
 * graphics context, on the early return too.
 */
#include "framework/text/balloon_painter.h"

#include <cmath>

#include "framework/base/quorvel_math.h"
#include "framework/render/graphics.h"
#include "framework/render/seb.h"
#include "framework/text/text_layout.h"
#include "framework/text/text_metrics.h"
#include "framework/text/text_shell.h"
#include "framework/text/text_util.h"
#include "host/script_probe.h"

namespace quorvel {
namespace {

// The values are frame numbers of the balloon's picture, so the order must match its slices.
enum Piece { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT, TAIL };

constexpr int SMALLEST_FONT_SIZE = 5;
/// The outline is made for a text line of this height, this far below its top.
constexpr int LINE_HEIGHT = 9;
constexpr float LINE_INSET = 4;
/// How much narrower than the text the stretched middle may be.
constexpr int TEXT_OVERLAP = 3;

/// The tail reaches this far below the box, starts this far up inside it and this far left of its tip.
constexpr float TAIL_LENGTH = 2;
constexpr float TAIL_OVERLAP = 4;
constexpr float TAIL_HALF_WIDTH = 5;
/// The tail keeps clear of the rounded corners.
constexpr float CORNER_CLEARANCE = 4;

/// How far the side areas reach into the upper and the lower outline.
constexpr float SIDE_AREA_RISE = 4;
constexpr float SIDE_AREA_DROP = 5;
/// A callback may draw this far outside the box.
constexpr float OUTER_MARGIN = 200;

// The far edges are cut first, and the near ones are then held between the limit and the cut far
// edge. A rectangle wholly outside therefore collapses instead of turning inside out: 50 to 80 cut
// to 0 to 40 gives 40 to 40.
RectangleF CutTo(const RectangleF& rect, const RectangleF& limit) {
    const float right = Balloon::ClampMax(rect.right, limit.right);
    const float bottom = Balloon::ClampMax(rect.bottom, limit.bottom);
    return {Balloon::Clamp(rect.left, limit.left, right), Balloon::Clamp(rect.top, limit.top, bottom), right, bottom};
}

bool Overlap(const RectangleF& a, const RectangleF& b) {
    return QuorvelMath::CheckHitRect(a.left, a.top, a.Width(), a.Height(), b.left, b.top, b.Width(), b.Height());
}

/// Cuts off the side of `frame` that an overlapping mask covers whole; false for any other overlap.
bool CutCoveredSide(const RectangleF& mask, RectangleF& frame, RectangleF& outer) {
    // Each flag tells whether that edge of the frame lies within the mask's span on its own axis.
    const bool left = mask.left <= frame.left && frame.left <= mask.right;
    const bool right = mask.left <= frame.right && frame.right <= mask.right;
    const bool top = mask.top <= frame.top && frame.top <= mask.bottom;
    const bool bottom = mask.top <= frame.bottom && frame.bottom <= mask.bottom;
    // Three edges within the mask mean that it covers one whole side. With a frame of 0 to 100 by
    // 0 to 40 and a mask of -10 to 110 by -5 to 10, only the bottom is free, so the top moves to
    // 10. Four would mean the whole frame is covered, and two or fewer that the mask takes just a
    // corner, a strip or an inner part.
    if (left + right + top + bottom != 3) return false;

    if (!bottom) frame.top = outer.top = mask.bottom;
    if (!top) frame.bottom = outer.bottom = mask.top;
    if (!left) frame.right = outer.right = mask.left;
    if (!right) frame.left = outer.left = mask.right;
    return true;
}

/// Keeps `outer` off a mask that lies straight beside, above or below `frame`.
void KeepClearOf(const RectangleF& mask, const RectangleF& frame, RectangleF& outer) {
    const bool left = mask.right < frame.left;
    const bool right = mask.left > frame.right;
    const bool above = mask.bottom < frame.top;
    const bool below = mask.top > frame.bottom;
    // A mask off a corner sets two flags and is left alone, as it lies beside no whole side of the
    // frame.
    if (left + right + above + below != 1) return;

    // Taking the maximum or minimum lets the nearest of several masks on one side decide, whatever
    // their order.
    if (left) outer.left = std::max(outer.left, mask.right);
    if (right) outer.right = std::min(outer.right, mask.left);
    if (above) outer.top = std::max(outer.top, mask.bottom);
    if (below) outer.bottom = std::min(outer.bottom, mask.top);
}

}  // namespace

// The painter keeps references, so the balloon, the context and the matrix must outlive it.
// Without a picture the edges stay 0, and the box consists of the margins and the text's middle
// alone.
Balloon::Painter::Painter(const Balloon& balloon, Graphics& g, float x, float y, const host::Matrix4& matrix)
    : balloon_(balloon), g_(g), matrix_(matrix), origin_{x, y}, tip_{x, y} {
    if (!balloon.Seb) return;
    leftEdge_ = balloon.Seb->GetBRect(TOP_LEFT).Width;
    rightEdge_ = balloon.Seb->GetBRect(TOP_RIGHT).Width;
    topEdge_ = balloon.Seb->GetBRect(TOP_LEFT).Height;
    bottomEdge_ = balloon.Seb->GetBRect(BOTTOM_LEFT).Height;
}

void Balloon::Painter::Paint() {
    const float totalScale = balloon_.Scale * balloon_.scale2_;
    const text_metrics::MatrixScope scaled(g_, Matrix::Scale(totalScale, totalScale));
    // The caller's point stays in `origin_`, which ToBalloonUnits needs to map borders, clip and
    // masks.
    g_.BeginLocalCoordination(tip_.x, tip_.y);
    const Finally endLocal([&] { g_.EndLocalCoordination(); });
    const int fontSize = FitFontSize();
    // Pushed before PlaceBox, which measures the text with the current font. The scope objects
    // unwind in reverse: clip, font, local frame, scale.
    g_.PushFont(fontSize);
    const Finally popFont([&] { g_.PopFont(); });

    PlaceBox();
    const std::optional<RectangleF> area = FindVisibleArea();
    if (!area) return;
    const float scale = balloon_.Scale;
    // The area comes in box units divided by Scale, so multiplying brings it back: at Scale 2 a
    // box edge at -30 is -15 there and -30 again here.
    g_.ClipRect(area->left * scale, area->top * scale, area->Width() * scale, area->Height() * scale, true);
    const Finally popClip([&] { g_.PopClip(); });

    // The tail goes over the outline because it starts inside the box, and the text goes over
    // both.
    if (balloon_.Seb) DrawOutline();
    if (balloon_.Seb && balloon_.isTail_) DrawTail();
    DrawText(fontSize);
    DrawSides();
}

// ---- Placing ----

int Balloon::Painter::FitFontSize() const {
    // Tries sizes downwards and stops at the first that fits. The smallest size is returned
    // unmeasured, so the text may still be wider than the limit there; a FontSize already at or
    // below it is kept.
    int size = balloon_.FontSize;
    if (balloon_.WidthMax <= 0) return size;

    // With a WidthMax of 50 and a total scale of 2, the measured text may be 100 wide.
    const float room = balloon_.Scale * balloon_.scale2_ * static_cast<float>(balloon_.WidthMax);
    const Ref<Font> fontBuf = g_.GetFont();
    for (; size > SMALLEST_FONT_SIZE; size--) {
        fontBuf->SetSize(size, true);
        if (static_cast<float>(fontBuf->StringWidth(balloon_.text_)) <= room) break;
    }
    return size;
}

void Balloon::Painter::PlaceBox() {
    const int textWidth = g_.StringWidth(balloon_.text_);
    // Rounded down to an even number: a text 40 wide gives a middle of 36 and an overhang of 2,
    // one 41 wide gives 38 and 1.5. Very short texts give 0.
    const int middle = std::max(0, (textWidth - TEXT_OVERLAP) / 2 * 2);
    overhang_ = static_cast<float>(textWidth - middle) * 0.5f;
    width_ = leftEdge_ + balloon_.leftSpace_ + middle + balloon_.rightSpace_ + rightEdge_;
    // The font size plays no part; the outline's own edges leave the room for the line.
    height_ = topEdge_ + balloon_.topSpace_ + balloon_.bottomSpace_ + bottomEdge_;

    const float width = static_cast<float>(width_);
    const float height = static_cast<float>(height_);
    // The halving is in whole numbers: a width of 46 with the tip at 0 puts the box from -24 to
    // 22.
    float left = tip_.x - static_cast<float>(width_ / 2) - 1;
    float top = tip_.y - height - TAIL_LENGTH;
    // The right border is applied after the left and the bottom after the top, so the later one
    // wins when the box does not fit between them. The bottom border holds back the box, not the
    // tail below it.
    if (!std::isnan(borderLeft_)) left = ClampMin(left, ToBalloonUnits(borderLeft_, 0).x);
    if (!std::isnan(borderRight_)) left = ClampMax(left, ToBalloonUnits(borderRight_, 0).x - width);
    if (!std::isnan(borderTop_)) top = ClampMin(top, ToBalloonUnits(0, borderTop_).y);
    if (!std::isnan(borderBottom_)) top = ClampMax(top, ToBalloonUnits(0, borderBottom_).y - height);
    box_ = RectangleF::FromSize(left, top, width, height);
    lineTop_ = top + LINE_INSET + static_cast<float>(balloon_.topSpace_);
}

/// A point of the caller's, relative to the tip. The clip is scaled once more when it is set, hence the square.
host::Vector2 Balloon::Painter::ToBalloonUnits(float x, float y) const {
    // With Scale 2 and `scale2_` 1, a point mapped to 110 with the tip at 100 becomes 10 / 4 =
    // 2.5. Both factors are divisors here, so neither may be 0.
    const host::Vector3 point = matrix_.MultiplyPoint({x, y, 0});
    const float square = balloon_.Scale * balloon_.Scale;
    return {(point.x - origin_.x / balloon_.scale2_) / square, (point.y - origin_.y / balloon_.scale2_) / square};
}

RectangleF Balloon::Painter::ToBalloonUnits(const RectangleF& rect) const {
    // Mapping two opposite corners is enough only for a matrix that moves and scales without
    // turning or mirroring.
    const host::Vector2 topLeft = ToBalloonUnits(rect.left, rect.top);
    const host::Vector2 bottomRight = ToBalloonUnits(rect.right, rect.bottom);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

std::optional<RectangleF> Balloon::Painter::FindVisibleArea() const {
    const float scale = balloon_.Scale;
    // The tail counts as part of the frame, so a mask that meets only the tail matters too.
    const float bottom = balloon_.isTail_ ? box_.bottom + TAIL_LENGTH : box_.bottom;
    RectangleF frame(box_.left / scale, box_.top / scale, box_.right / scale, bottom / scale);
    RectangleF outer(frame.left - OUTER_MARGIN, frame.top - OUTER_MARGIN, frame.right + OUTER_MARGIN,
                     frame.bottom + OUTER_MARGIN);
    if (balloon_.isClip_) {
        // The frame is cut as well, so that a mask over a part already clipped away does not hide
        // the balloon.
        outer = CutTo(outer, ToBalloonUnits(balloon_.clip_));
        frame = CutTo(frame, outer);
    }

    // Each cut shortens the frame that the next mask is tested against, so the order of the masks
    // can matter.
    for (const Rectangle& rect : balloon_.maskList_) {
        const RectangleF mask = ToBalloonUnits(RectangleF(rect));
        if (!Overlap(mask, frame)) {
            KeepClearOf(mask, frame, outer);
        } else if (!CutCoveredSide(mask, frame, outer)) {
            return std::nullopt;
        }
    }
    return outer;
}

// ---- Drawing ----

void Balloon::Painter::DrawPiece(int piece, float x, float y) const {
    balloon_.Seb->DrawFrame(g_, x, y, balloon_.Seb->img(), piece, quorvel::Seb::ALL_LAYERS);
}

// Corners are drawn once, edges repeat along one axis and the centre along both. The inner height
// is just the top and bottom margins, so when both are 0 the middle row draws nothing and the
// outer rows meet.
void Balloon::Painter::DrawOutline() const {
    quorvel::Seb& seb = *balloon_.Seb;
    const float innerLeft = box_.left + static_cast<float>(leftEdge_);
    const float innerRight = box_.right - static_cast<float>(rightEdge_);
    const float innerTop = box_.top + static_cast<float>(topEdge_);
    const float innerBottom = box_.bottom - static_cast<float>(bottomEdge_);
    const int innerWidth = width_ - leftEdge_ - rightEdge_;
    const int innerHeight = height_ - topEdge_ - bottomEdge_;

    DrawPiece(TOP_LEFT, box_.left, box_.top);
    DrawRepeat(g_, innerLeft, box_.top, innerWidth, TILE_SIZE, seb, TOP);
    DrawPiece(TOP_RIGHT, innerRight, box_.top);

    DrawRepeat(g_, box_.left, innerTop, TILE_SIZE, innerHeight, seb, LEFT);
    DrawRepeat(g_, innerLeft, innerTop, innerWidth, innerHeight, seb, CENTER);
    DrawRepeat(g_, innerRight, innerTop, TILE_SIZE, innerHeight, seb, RIGHT);

    DrawPiece(BOTTOM_LEFT, box_.left, innerBottom);
    DrawRepeat(g_, innerLeft, innerBottom, innerWidth, TILE_SIZE, seb, BOTTOM);
    DrawPiece(BOTTOM_RIGHT, innerRight, innerBottom);
}

void Balloon::Painter::DrawTail() const {
    const float left = tip_.x - TAIL_HALF_WIDTH;
    const float right = left + static_cast<float>(balloon_.Seb->GetBRect(TAIL).Width);
    // The tail stays at the tip even when a border has pushed the box aside, and is left out once
    // it would reach a corner or leave the box.
    if (left < box_.left + CORNER_CLEARANCE || right > box_.right - CORNER_CLEARANCE) return;
    DrawPiece(TAIL, left, box_.bottom - TAIL_OVERLAP);
}

void Balloon::Painter::DrawText(int fontSize) const {
    // The text starts `overhang_` before the stretched middle and ends as far beyond it, which
    // centres it there.
    const float x = box_.left + static_cast<float>(leftEdge_ + balloon_.leftSpace_) - overhang_;
    // Centres other sizes on the line the outline is made for: size 9 moves by 0, size 7 down by
    // 1, size 11 up by 1.
    const float y = lineTop_ + static_cast<float>(LINE_HEIGHT - fontSize) * 0.5f;
    if (balloon_.isShadow_) {
        const host::probe::FragmentScope copies;
        const text_util::Override noPictographs(TextLayout::pictographVisible_, false);
        // Colour tags go, so that the whole shadow takes the one shadow colour.
        const String uncolored = TextLayout::RemoveColorTag(balloon_.text_);
        g_.SetColor(balloon_.shadowColor_);
        DrawString(uncolored, x, y + 0.5f);
        // A second copy, closer to the text, thickens the shadow; weak devices are spared the
        // extra draw.
        if (!TextShell::Get().IsWeakDrawDevice()) DrawString(uncolored, x, y + 0.25f);
    }
    g_.SetColor(balloon_.TextColor);
    DrawString(balloon_.text_, x, y);
}

void Balloon::Painter::DrawString(const String& text, float x, float y) const {
    if (text.Contains(u'<')) {
        g_.DrawString2(text, x, y);
    } else {
        g_.DrawString(text, x, y);
    }
}

void Balloon::Painter::DrawSides() const {
    // Shifted by the overhang like the text, so the left area ends where the text begins and the
    // right one begins where it ends.
    const float leftX = box_.left + static_cast<float>(leftEdge_) - overhang_;
    const float rightX = box_.right - static_cast<float>(rightEdge_ + balloon_.rightSpace_) + overhang_;
    if (balloon_.leftSpaceSeb_) DrawSidePicture(*balloon_.leftSpaceSeb_, balloon_.leftSpaceSebFrame_, leftX);
    // The extra 1 puts the gap that RoomFor reserved on the text side; on the left it already
    // falls there.
    if (balloon_.rightSpaceSeb_) DrawSidePicture(*balloon_.rightSpaceSeb_, balloon_.rightSpaceSebFrame_, rightX + 1);

    const float top = box_.top + static_cast<float>(topEdge_) - SIDE_AREA_RISE;
    const float bottom = box_.bottom - static_cast<float>(bottomEdge_) + SIDE_AREA_DROP;
    const RectangleF leftSpaceRect(leftX, top, leftX + static_cast<float>(balloon_.leftSpace_), bottom);
    const RectangleF rightSpaceRect(rightX, top, rightX + static_cast<float>(balloon_.rightSpace_), bottom);
    // SetSpace leaves at most one of the two callbacks set.
    if (balloon_.render2_) {
        balloon_.render2_(g_, lineTop_, leftSpaceRect, rightSpaceRect, balloon_.Frame);
    } else if (balloon_.render_) {
        balloon_.render_(g_, lineTop_, leftSpaceRect, rightSpaceRect);
    }
}

/// The picture's left edge goes to `x`, and its middle to that of the text line.
void Balloon::Painter::DrawSidePicture(quorvel::Seb& seb, int frame, float x) const {
    const Rect bounds = seb.GetBRect(frame);
    // A line height of 9 and a picture 13 high give -2, so the picture starts 2 above the line and
    // ends 2 below it. Subtracting the bounds' own offset makes its visible edge, not its origin,
    // the reference.
    const float centring = static_cast<float>(g_.font_->GetHeight() - bounds.Height) * 0.5f;
    seb.DrawFrame(g_, x - static_cast<float>(bounds.X), lineTop_ - static_cast<float>(bounds.Y) + centring, seb.img(),
                  frame, quorvel::Seb::ALL_LAYERS);
}

}  // namespace quorvel
