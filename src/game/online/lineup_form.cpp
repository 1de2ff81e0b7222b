/*
 * Shows a recommended game as a strip across the screen, reveals its explanation step by step, and
 * then takes input to open its page or close. Init fetches the entries and puts the selection on
 * the close button. Update advances the frame count, from which Draw works out how much text is
 * visible. Once the last step is over, Draw sets `push_`, and from then on Update reads the keys
 * and Draw registers the touch areas. Closing just clears `open_`; the owner is expected to react
 * by calling Finish. Drawing reads entry 0, so the list must not be empty.
 */
#include "game/online/lineup_form.h"

#include "framework/app/canvas.h"
#include "framework/base/graph.h"
#include "framework/io/asset_reader.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/text/font.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/my_config.h"
#include "game/core/resources/lineup_layout.h"
#include "game/core/soft_labels.h"
#include "game/online/my_lineup.h"
#include "game/screen/box_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/game_view.h"
#include "game/screen/sprite_drawing.h"

namespace game {
namespace {

constexpr int TEXT_WIDTH = 160;
constexpr int TEXT_HEIGHT = 58;
// Visible heights in pixels, counted from the top of the text; the last one has to be the full
// height, because it stays in use after the reveal.
constexpr std::array THREE_LINE_STEPS = {19, 38, TEXT_HEIGHT};
constexpr std::array TWO_LINE_STEPS = {29, TEXT_HEIGHT};
constexpr int FRAMES_PER_STEP = 10;

constexpr int BUTTON_EDGE = app::Opaque(128, 128, 128);
constexpr int BUTTON_FACE = app::Opaque(72, 160, 232);

}  // namespace

bool LineupForm::Init() {
    MyFormBase::Init();
    resLineupLayout_ = Make<ResourceManager>();
    resLineupLayout_->Load(AssetReader::GetData("lineup_layout.dat"));
    linups_ = MyLineup::GetInstance().GetShowableLineups();
    open_ = true;
    // Must follow the assignment of `linups_`, whose size is the close position: with one entry
    // that is 1.
    select_ = GetClosePosition();
    App().SaveSystem();
    SetSoftLabel(SOFT_NONE, SOFT_NONE, NO_LABEL, NO_LABEL);
    return true;
}

bool LineupForm::Finish() {
    MyFormBase::Finish();
    if (resLineupLayout_) resLineupLayout_->Dispose();
    resLineupLayout_ = nullptr;
    MyLineup::GetInstance().UnloadImage();
    return true;
}

bool LineupForm::Update() {
    MyFormBase::Update();
    // Counts on even while input is ignored, since the reveal that ends in `push_` depends on it.
    frame_ = NextCount(frame_);
    if (!push_) return true;

    Canvas& canvas = Canvas::GetInstance();
    const int positions = GetClosePosition() + 1;
    // Adding `positions` before the remainder keeps it from going negative: with one entry there
    // are two positions, and up from 0 gives (0 + 2 - 1) % 2 = 1.
    if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) select_ = (select_ + positions - 1) % positions;
    if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) select_ = (select_ + 1) % positions;
    if (!canvas.CheckKeyPulse(Canvas::KEY_SELECT)) return true;

    if (select_ == GetClosePosition()) {
        open_ = false;
    } else {
        Canvas::OpenBrowser(At(linups_, select_)->GetURL());
    }
    return true;
}

int LineupForm::GetTouchValue(int type, int index) {
    return type == GameView::VALUE_SELECT ? select_ : MyFormBase::GetTouchValue(type, index);
}

void LineupForm::SetTouchValue(int type, int value) {
    if (type == GameView::VALUE_SELECT) {
        select_ = value;
    } else {
        MyFormBase::SetTouchValue(type, value);
    }
}

Rect LineupForm::DrawCommand(Graphics& g, const String& str, int x, int y, int w, int anchor, bool active,
                             bool cursor) {
    return app::DrawCommand(g, str, x, y, w, anchor, active, cursor, *this, frame_);
}

void LineupForm::Draw(Graphics& g) {
    MyFormBase::Draw(g);
    GameView& view = GameView::GetInstance();
    const int width = view.GetGameWidth();
    Seb& strip = *resLineupLayout_->seb[RESLINEUPLAY_SEB_BG];
    const int stripHeight = strip.GetSprite(0, 0).H();
    const int left = (width - MyConfig::SCREEN_WIDTH) / 2;
    const int top = (view.GetGameHeight() - stripHeight - 30) / 2;

    g.SetColor(0, 0, 0, Graph::Easing(0, 160, 5, frame_, 0));
    g.FillRect(0, 0, width, view.GetGameHeight());
    g.SetColor(Graphics::WHITE);
    g.DrawString(LT("オススメアプリ情報"), 120, top - 31, Graphics::ANCHOR_CENTER);
    app::DrawSebScale(g, 0, top, strip, 0, width, stripHeight);
    g.DrawImage(At(linups_, 0)->GetImage(), left + 5, top + 9);
    DrawExplanation(g, left + 73, top + 10);
    // DrawExplanation may have set this just above, so the button appears in the same frame in
    // which the text is complete.
    if (!push_) return;

    GameView::AddTouch(g, GameView::ID_DLGSEL, 0, top, width, 77, GameView::VALUE_SELECT);
    DrawCloseButton(g, left + 49, top + 109);
}

void LineupForm::LayOutExplanation(const Graphics& g) {
    lay_ = Make<TextLayout>();
    lay_->SetFont(*g.GetFont());
    lay_->SetSize(TEXT_WIDTH, TEXT_HEIGHT);
    lay_->SetLineSpace(8);
    lay_->SetColor(app::Opaque(255, 255, 254));
    lay_->SetText(At(linups_, 0)->GetExplain());
    // A measured height of 37 to 46 takes the two-step reveal; anything else, a single line
    // included, takes the three-step one.
    const bool twoLines = lay_->GetHeight() >= 37 && lay_->GetHeight() <= 46;
    clip_ = twoLines ? std::span<const int>(TWO_LINE_STEPS) : THREE_LINE_STEPS;
}

void LineupForm::DrawExplanation(Graphics& g, int x, int y) {
    if (!lay_) LayOutExplanation(g);
    // Frames 0 to 9 give -1 and show no text. With three steps, frames 10, 20 and 30 open 19, 38
    // and 58 pixels, and frame 40 gives step 3, past the end, which completes the reveal.
    const int step = frame_ / FRAMES_PER_STEP - 1;
    if (step < 0) return;
    if (step >= std::ssize(clip_)) push_ = true;

    g.PushClip(x, y, TEXT_WIDTH, push_ ? clip_.back() : At(clip_, step));
    const Finally unclip([&] { g.PopClip(); });
    lay_->Draw(g, x, y);
}

void LineupForm::DrawCloseButton(Graphics& g, int x, int y) {
    constexpr int WIDTH = 142;
    constexpr int HEIGHT = 37;
    app::DrawFillArcRect(g, x, y, WIDTH, HEIGHT, 2, BUTTON_FACE, BUTTON_EDGE);
    g.SetColor(Graphics::WHITE);
    const int labelTop = y + HEIGHT / 2 - g.GetFont()->GetHeight() / 2;
    DrawCommand(g, LT("閉じる"), x, labelTop, WIDTH, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, false, false);
    // A touch stores the close position in `select_`, the same value that Update compares against
    // before it clears `open_`.
    GameView::AddTouch(g, GameView::ID_DLGSEL, x, y, WIDTH, HEIGHT, Tv(GameView::VALUE_SELECT, GetClosePosition()),
                       TouchOption::Create()->Margin(50, 50, 10, 20));
}

}  // namespace game
