/*
 * Shows a window that asks for a review, then thanks the player in the same window. If a fade was
 * started, Update first counts it through while Draw only darkens the screen; after that Update
 * turns select and back into an answer. The answer goes into result_, which picks the texts, the
 * touch area and what the next select does, and ReviewManager is told at once that the matter is
 * finished.
 */
#include "framework/platform/review_form.h"

#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/base/graph.h"
#include "framework/platform/library_window.h"
#include "framework/platform/quorvellib.h"
#include "framework/platform/review_manager.h"
#include "framework/render/seb.h"

namespace quorvel {
namespace {

using namespace LibraryWindow;

// The darkening is timed for 10 frames, while the fade itself holds the form back for FRAME_MAX,
// 20.
constexpr int DARKENING_FRAMES = 10;
constexpr int64_t FADE_GUARD_MILLIS = 100;
constexpr int FRAMES_PER_POSE = 10;
constexpr int FRAMES_PER_NUDGE = 5;

// The layers of the animation.
constexpr int LAYER_MASCOT = 12;
constexpr int LAYER_BALLOON = 14;
constexpr int LAYER_POINTER = 15;

// The window's sheet.
constexpr int CELL = 16;
constexpr int TITLE_CELL_H = 20;

// Places, from the middle of the view.
struct Offset {
    int x;
    int y;
};
constexpr Rect WINDOW{-100, -65, 200, 130};
// Starts where WINDOW does but is 16 taller, so touches just below the window's edge still count.
constexpr Rect WINDOW_TOUCH{-100, -65, 200, 146};
constexpr int TITLE_Y = -61;
constexpr Offset MASCOT{-90, -43};
constexpr Offset BALLOON{-90, -34};
constexpr Rect BALLOON_TEXT{-84, -30, 168, 14};
constexpr Rect BUTTON{-60, 43, 120, 16};
constexpr Offset POINTER{-74, 46};

/// One row of the sheet's cells, stretched to the window's width.
void DrawCellRow(Graphics& g, int x, int y, int height, int row, int cellHeight = CELL) {
    const Ref<Image> sheet = Quorvellib::img()[Quorvellib::IMG_REVIEW_WINDOW];
    const int middleWidth = WINDOW.Width - 2 * CELL;
    g.DrawScaledImage(sheet, x, y, CELL, height, 0, row * CELL, CELL, cellHeight);
    g.DrawScaledImage(sheet, x + CELL, y, middleWidth, height, CELL, row * CELL, CELL, cellHeight);
    g.DrawScaledImage(sheet, x + CELL + middleWidth, y, CELL, height, 2 * CELL, row * CELL, CELL, cellHeight);
}

void DrawPanel(Graphics& g, int x, int y) {
    DrawCellRow(g, x, y, CELL, 0);
    DrawCellRow(g, x, y + CELL, WINDOW.Height - 2 * CELL, 1);
    DrawCellRow(g, x, y + WINDOW.Height - CELL, CELL, 2);
    // Drawn last, as the title bar covers the upper row. Its cells start at 3 * 16 = 48 in the
    // sheet and are 20 high instead of 16.
    DrawCellRow(g, x, y, TITLE_CELL_H, 3, TITLE_CELL_H);
}

/// The texts are shown as they were set, untranslated: the backspace mark tells the translator to leave them.
String AsStored(const String& text) {
    return text.IsNull() ? text : text + "\b";
}

}  // namespace

void ReviewForm::SetFukidashiOffset(int offsetX, int offsetY) {
    fukidashiOffsetX_ = offsetX;
    fukidashiOffsetY_ = offsetY;
}

// Clears the last answer but leaves fadeFrame_ alone, so a StartFade made before the push still
// holds. The back label waits for UpdateFade while the screen darkens.
bool ReviewForm::Init() {
    LibraryFormBase::Init();
    frame_ = 0;
    result_ = RESLUT_NONE;
    SetSoftLabel("", IsFading() ? "" : SOFTLABEL_BACK);
    return true;
}

bool ReviewForm::Update() {
    LibraryFormBase::Update();
    // Leaving here means that select and back are not looked at until the fade is over.
    if (IsFading()) {
        UpdateFade();
        return true;
    }
    frame_ = (frame_ + 1) % FRAME_MAX;
    if (IsPushSelect()) {
        // The first select opens the store page and leaves the form up; result_ now makes
        // IsThanking true, so the next select closes it.
        if (IsThanking()) {
            Pop();
        } else {
            Canvas::OpenBrowser(Config::URL_REVIEW);
            Answer(RESLUT_REVIEW);
        }
    }
    if (IsPushBack()) {
        Answer(RESLUT_CANCEL);
        Pop();
    }
    return true;
}

void ReviewForm::UpdateFade() {
    // Counting from 0, the twentieth call ends the fade.
    if (++fadeFrame_ < FRAME_MAX) return;
    fadeFrame_ = NO_FADE;
    canvas_->SetInputGuard(FADE_GUARD_MILLIS);
    SetSoftLabel("", SOFTLABEL_BACK);
}

// Either answer is final: the finished state is saved, and ReviewManager::Start does nothing until
// a Reset.
void ReviewForm::Answer(int result) {
    result_ = result;
    ReviewManager::ChangeState(ReviewManager::STATE_FINISH, 0);
}

void ReviewForm::Draw(Graphics& g) {
    LibraryFormBase::Draw(g);
    const ScreenOrigin origin(g);
    Shade(g, GetScreenSize(), IsFading() ? Graph::Easing(0, SHADE_HALF, DARKENING_FRAMES, fadeFrame_, 0) : SHADE_HALF);
    // Stops before AddTouch too, so the window takes no touches while it is unseen.
    if (IsFading()) return;

    const int cx = viewW_ / 2;
    const int cy = viewH_ / 2;
    DrawPanel(g, cx + WINDOW.X, cy + WINDOW.Y);
    g.DrawString(AsStored(titleMessage_), cx, cy + TITLE_Y, Graphics::ANCHOR_CENTER, titleColor_);
    // Frames 0 to 9 show layer 12 and frames 10 to 19 layer 13.
    Quorvellib::Review()->Draw(g, cx + MASCOT.x, cy + MASCOT.y, 0, LAYER_MASCOT + frame_ / FRAMES_PER_POSE % 2);
    if (fukidashiVisible_) DrawBalloon(g, cx + fukidashiOffsetX_, cy + fukidashiOffsetY_);
    DrawButton(g, cx, cy);

    // While asking, only a touch on the window counts as select, so a stray one does not open the
    // browser. The thanks can be closed by a touch anywhere in the view.
    const Rect area = IsThanking()
                          ? Rect(0, 0, viewW_, viewH_)
                          : Rect(cx + WINDOW_TOUCH.X, cy + WINDOW_TOUCH.Y, WINDOW_TOUCH.Width, WINDOW_TOUCH.Height);
    AddTouch(g, touchDlgCmd_, area.X, area.Y, area.Width, area.Height, VALUE_SELECT, nullptr);
}

void ReviewForm::DrawBalloon(Graphics& g, int cx, int cy) {
    Quorvellib::Review()->Draw(g, cx + BALLOON.x, cy + BALLOON.y, 0, LAYER_BALLOON);
    DrawCentered(g, AsStored(IsThanking() ? thanksMessage_ : fukidashiMessage_), cx + BALLOON_TEXT.X,
                 cy + BALLOON_TEXT.Y, BALLOON_TEXT.Width, BALLOON_TEXT.Height, fukidashiColor_);
}

void ReviewForm::DrawButton(Graphics& g, int cx, int cy) {
    const int x = cx + BUTTON.X;
    const int y = cy + BUTTON.Y;
    g.FillRect(x, y, BUTTON.Width, BUTTON.Height, selectColor_);
    DrawCentered(g, AsStored(IsThanking() ? endMessage_ : writeMessage_), x, y, BUTTON.Width, BUTTON.Height,
                 writeColor_);
    // The pointer moves one pixel to the right and back, changing every 5 frames.
    Quorvellib::Review()->Draw(g, cx + POINTER.x + frame_ / FRAMES_PER_NUDGE % 2, cy + POINTER.y, 0, LAYER_POINTER);
}

}  // namespace quorvel
