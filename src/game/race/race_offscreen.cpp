// Renders the circuit off screen: its still chips once, and all that moves in every frame.
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/render/graphics.h"
#include "framework/render/offscreen.h"
#include "game/base/scene_list.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/human.h"
#include "game/core/map_chip.h"
#include "game/race/race_view.h"
#include "game/screen/game_view.h"
#include "game/screen/race_form.h"
#include "game/subwindow/debug_form.h"

namespace game {
namespace {

// Draws the circuit in two passes that share DrawScene: StaticRender runs it without a clip for
// the still part, RenderGameScreen with the camera's rectangle after it has refreshed the actors.
// Both fill the application's one z-sort list, so it is cleared before each use. RenderGameScreen
// widens VIEW_W and VIEW_H for the length of its pass, and DrawCircuitPicture scales the finished
// picture into the ordinary view.
void PrepareActor(Human& actor) {
    actor.draw_ = false;
    actor.headCenterX_ = actor.drawX_;
    actor.headTopY_ = actor.drawY_ - actor.GetHeight() - ToInt(actor.GetH());
    if (actor.Visible()) {
        actor.draw_ = true;
        actor.UpdatePaintInfo(0, 0);
    }
}

/// After a failure the remaining actors keep what they had, so that the picture is still rendered.
void PrepareActors() {
    try {
        for (const Ref<Human>& actor : App().allHumans_) {
            PrepareActor(*actor);
        }
    } catch (const Exception& error) {
        if (Config::PRINT) Log::Info(error);
    }
}

void DrawScene(Graphics& g, RaceForm& form, const RaceForm::Clip& clip) {
    app::ClearZSortObjects();
    form.MakeZObjects(clip);
    app::DrawZSortObjects(g, app::ZLIST_DYNAMIC);
}

}  // namespace

int GetViewWidth() {
    return GameView::GetInstance().GetGameWidth();
}

int GetViewHeight() {
    return GameView::GetInstance().GetGameHeight();
}

// The cut is given in view pixels and comes off the bottom, so the source has to lose the same
// strip in its own pixels. At a scale_ of 50, a cut of 20 takes 40 rows off the source; at 100 it
// takes 20.
void DrawCircuitPicture(Graphics& g, const RaceForm& form, int cut) {
    const int sourceHeight = form.GetGameHeight() - Div(cut * 100, form.scale_);
    g.DrawScaledImage(form.offScreen_->GetImage(), RaceForm::VIEW_X, RaceForm::VIEW_Y, RaceForm::VIEW_W,
                      RaceForm::VIEW_H - cut, RaceForm::VIEW_X, RaceForm::VIEW_Y, form.GetGameWidth(), sourceHeight);
}

void RaceForm::InitOffscreen() {
    offScreenWidth_ = GetViewWidth();
    offScreenHeight_ = GetViewHeight();
}

void RaceForm::GameScreenLayout(int& width, int& height, Image::Format& format, Image::Filter& filterMode) {
    // The picture must hold the widest view, that of the smallest zoom.
    const int zoom = offscreenMode_ == OFFSCREEN_NORMAL ? GetScaleMin() : 100;
    // The division rounds down, and the extra pixel makes up for it: a view of 320 at zoom 30
    // needs 1066.67 pixels and gets 1067.
    width = GetViewWidth() * 100 / zoom + 1;
    height = GetViewHeight() * 100 / zoom + 1;
    format = offscreenMode_ == OFFSCREEN_SMALL_OPAQUE ? Image::Format::RGB24 : Image::Format::ARGB32;
    filterMode = Image::Filter::Point;
}

bool RaceForm::StaticRender(Graphics& g, Offscreen& /*offscreen*/) {
    // Cleared before the drawing, so that a request raised while the scene is being built stays
    // set.
    resetOffscreen_ = false;
    DrawScene(g, *this, std::nullopt);
    return true;
}

bool RaceForm::RenderGameScreen(Graphics& g, Offscreen& offscreen) {
    // An empty picture is drawn even under another form, since there is nothing older to show.
    const bool covered = !offscreen.IsEmpty() && !app::IsTopForm(*this);
    if (covered || skipMode_) return false;

    PrepareActors();
    if (GetViewWidth() != offScreenWidth_ || GetViewHeight() != offScreenHeight_) InitOffscreen();

    // Takes the old sizes before they are overwritten below and puts them back on every way out,
    // an exception included.
    const Finally restoreView([width = VIEW_W, height = VIEW_H] {
        VIEW_W = width;
        VIEW_H = height;
    });
    VIEW_W = GetGameWidth();
    VIEW_H = GetGameHeight();
    offscreen.SetStaticsTransform(VIEW_X - camX_, VIEW_Y - camY_, 0, 1, 1);
    offscreen.SetDynamicsTransform(VIEW_X - camX_, VIEW_Y - camY_, 0, 1, 1);
    g.SetCameraDepth(camY_ * MapChip::DEPTH_PER_PIXEL);
    DrawScene(g, *this, Rect(camX_, camY_, VIEW_W, VIEW_H));
    return true;
}

}  // namespace game
