// A frame of the main screen: the two passes that render the map, and what each state draws over it.
#include "framework/app/touch_option.h"
#include "framework/base/config.h"
#include "framework/base/graph.h"
#include "framework/base/log.h"
#include "framework/render/image_atlas_manager.h"
#include "framework/render/mesh_manager.h"
#include "framework/render/offscreen.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/bsp_map.h"
#include "game/base/crop_effects.h"
#include "game/base/scene_list.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/game_services.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/mainscreen/view_layers.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/screen/map_zoom.h"
#include "game/screen/popup_panel.h"
#include "game/screen/shop_panel.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/status_drawing.h"
#include "game/staff/economy.h"
#include "game/subwindow/debug_form.h"
#include "game/subwindow/sub_form.h"

namespace game {

namespace {

/// The smallest zoom on any screen, for which the map's picture must be large enough.
constexpr int SCALE_LOWEST = 60;

// DrawScene passes the complement of this mask first and the mask itself later, so a balloon is
// left out of the depth-sorted scene and can still be drawn above it.
constexpr int64_t BALLOON_BITS = 1 << app::GOBJTYPE_FUKIDASHI;

// The values of `SAVEI_ATLASMODE` that make atlases: the panels', the chips' or both; any other makes none.
constexpr int ATLASMODE_PANELS = 1;
constexpr int ATLASMODE_CHIPS = 2;
constexpr int ATLASMODE_BOTH = 3;
constexpr int ATLAS_PANELS = 0;
constexpr int ATLAS_PANELS_SIZE = 256;
constexpr int ATLAS_CHIPS = 10;

// These ids are looked up in resCom_ and those of the next list in resGame_. They are plain
// integers, so an id put in the wrong list would still compile but be looked up in the other
// package.
constexpr std::array PANEL_SPRITES_COMMON{
    RESCOM_FUEL_BAR,    RESCOM_FUEL_BOX,    RESCOM_NUM_FUEL, RESCOM_NUM_POINT,  RESCOM_NUM_MEDAL,     RESCOM_NUM_RANK,
    RESCOM_NUM_STORE_B, RESCOM_NUM_STORE_R, RESCOM_PLUS_BTN, RESCOM_RANK_GAUGE, RESCOM_RESEARCH_DATA, RESCOM_TEAM_RANK,
    RESCOM_MEDAL,       RESCOM_TOUCH_GUIDE, RESCOM_NEW,      RESCOM_FLAG};
constexpr std::array PANEL_SPRITES_GAME{
    RESGAME_FUEL,         RESGAME_NITRO,      RESGAME_RANK_GUAGE,      RESGAME_TOP_BAR,
    RESGAME_UNDERBAR_STR, RESGAME_UNDERBAR,   RESGAME_UNDERBAR_BUTTON, RESGAME_UNDERBAR_LIGHT,
    RESGAME_SHOPPANEL,    RESGAME_FUEL_GAUGE, RESGAME_SILO_GAUGE,      RESGAME_GARBAGE_CAN};

/// Up to this rate, a late step is made up for.
constexpr int FRAME_SKIP_FPS = 20;

// How far the drawing has got, for error reports.
constexpr int ERRFUNC_DRAW = 2;
constexpr int ERRLINE_STATE = 3;
constexpr int ERRLINE_MARKS = 17;
constexpr int ERRLINE_SCENE = 19;
constexpr int ERRLINE_BALLOONS = 24;
constexpr int ERRLINE_ROAD_MARKS = 25;
constexpr int ERRLINE_DONE = 33;

void FitViewToSurface(GameForm& form) {
    GameView& view = GameView::GetInstance();
    GameForm::VIEW_W = view.GetGameWidth() - GameForm::VIEW_X;
    GameForm::VIEW_H = view.GetGameHeight() - GameForm::VIEW_Y;
    // The value handed over is still the one out of range; bringing it back is left to SetScale.
    if (form.scale_ < form.GetScaleMin() || form.scale_ > MapZoom::PINCH_MAX) form.SetScale(form.scale_);
}

/// A map that is covered, or lies behind the race programme, keeps its last picture.
bool NeedsRendering(GameForm& form, const Offscreen& offscreen) {
    // An empty buffer has no picture to keep, so it is rendered even in STATE_PROGRAM. Clearing
    // the flag allows one more rendering the next time the programme asks.
    if (offscreen.IsEmpty() || form.state_ != GameForm::STATE_PROGRAM) {
        form.deactiveRenderGameScreen_ = false;
        return true;
    }
    // The first call here finds false, sets the flag and renders; later calls find true and keep
    // the picture until the branch above clears the flag.
    return !std::exchange(form.deactiveRenderGameScreen_, true);
}

// A failure here doesn't stop the frame: the exception ends at this function, and the scene is
// drawn with whatever drawHumans_ holds by then.
void PrepareActors(GameForm& form) {
    try {
        const int count =
            form.bspHuman_->GetRange(form.camX_, form.camY_, GameForm::VIEW_W, GameForm::VIEW_H, form.drawHumans_);
        // The list is reused from frame to frame. With 5 entries and a count of 3, the last two
        // are cut off, so no actor of an earlier frame lingers.
        form.drawHumans_.resize(count);
        // Head positions are refreshed for all actors, not just those in view. An actor at y 120
        // with a height of 24 gets a head top of 96.
        for (const Ref<Human>& actor : App().allHumans_) {
            actor->headCenterX_ = ToInt(actor->x_);
            actor->headTopY_ = ToInt(actor->y_) - actor->GetHeight();
        }
        for (const Ref<Human>& actor : form.drawHumans_) {
            actor->draw_ = true;
            actor->UpdatePaintInfo(0, 0);
        }
    } catch (const Exception& error) {
        if (Config::PRINT) Log::Info(error);
    }
}

// Shifts the map against the camera: with VIEW_X at 0 and camX_ at 200, map x 250 lands at 50.
// Statics and dynamics must get the same shift, or the actors would slide over the ground.
void AimCamera(const GameForm& form, Graphics& g, Offscreen& offscreen) {
    const int x = GameForm::VIEW_X - form.camX_;
    const int y = GameForm::VIEW_Y - form.camY_;
    offscreen.SetStaticsTransform(x, y, 0, 1, 1);
    offscreen.SetDynamicsTransform(x, y, 0, 1, 1);
    g.SetCameraDepth(form.camY_ * MapChip::DEPTH_PER_PIXEL);
}

void DrawScene(GameForm& form, Graphics& g) {
    form.errLine_ = ERRLINE_MARKS;
    const bool cursorInPlay = InsertCursorMarks(form);
    form.errLine_ = ERRLINE_SCENE;
    app::DrawZSortObjects(g, app::ZLIST_DYNAMIC, ~BALLOON_BITS);

    // The rest lies above the whole scene, whatever its depth.
    g.GetMeshManager().SetDepthLayer(1);
    DrawBuildTarget(form, g, cursorInPlay);
    form.errLine_ = ERRLINE_BALLOONS;
    // In other states the balloons are not drawn at all, as the scene pass has already left them
    // out.
    if (form.state_ == GameForm::STATE_MAIN || form.IsCursorMode()) {
        app::DrawZSortObjects(g, app::ZLIST_DYNAMIC, BALLOON_BITS);
    }
    DrawRemainingStock(form, g);
    form.errLine_ = ERRLINE_ROAD_MARKS;
    DrawCursorAids(form, g);
}

// While the window opens or closes this is false, so Draw goes on drawing the screen; only in the
// modes between does it skip it.
bool IsLotteryRunning() {
    constexpr int MODE_OPENING = 0;
    constexpr int MODE_CLOSING = 99;
    const Ref<SubForm> lottery = app::GetSubForm(TYPE_LOTTERY);
    return lottery && lottery->mode_ != MODE_OPENING && lottery->mode_ != MODE_CLOSING;
}

void RollCounters(GameForm& form) {
    constexpr int64_t ROLL_TIME = 500;
    // The order must match the display indices. A display added without its stock here would get a
    // zero and roll down to 0.
    const std::array<int64_t, GameForm::DISPLAY_END> stocks{app::GetPoint(), app::GetFuel(), app::GetNitro(),
                                                            app::GetGrain()};
    for (int display = 0; display < GameForm::DISPLAY_END; display++) {
        int& shown = At(form.displayValue_, display);
        if (shown == At(stocks, display)) continue;
        const int64_t begin = At(form.displayBegin_, display);
        const int64_t age = app::GetTimeMillis() - At(form.displayTime_, display);
        // The count depends on the clock, not on frames: a change from 100 to 300 takes 500 ms at
        // any frame rate. Once the shown value equals the stock, the test above leaves it alone.
        shown = static_cast<int>(Graph::Easing(begin, At(stocks, display), ROLL_TIME, age, 80));
    }
}

/// A drag that is under way keeps its finger wherever that goes.
void AddCameraArea(Graphics& g) {
    if (GameView::GetInstance().CheckFirstTouch(GameView::ID_CAMERA)) {
        constexpr int REACH = 1000;
        // The second pair is a size, not a corner, so the area runs from -1000 to 1000 on both
        // axes.
        GameView::AddTouch(
            g, GameView::ID_CAMERA, -REACH, -REACH, 2 * REACH, 2 * REACH, 0,
            TouchOption::Drag(1, 1, TouchOption::FLAG_TOP_PRIORITY | TouchOption::FLAG_CANCEL_SCREEN_LIMIT));
    } else {
        GameView::AddTouch(g, GameView::ID_CAMERA, GameForm::VIEW_X, GameForm::VIEW_Y, GameForm::VIEW_W,
                           GameForm::VIEW_H, 0, TouchOption::Drag(1, 1));
    }
}

/// An open menu draws the panels itself.
void DrawPanels(GameForm& form, Graphics& g) {
    if (form.isSharing() || app::IsTopMenu()) return;
    if (!form.Active() && form.popupPanel_->IsOpen()) form.popupPanel_->Close(false);
    form.shopPanel_->Draw(g);
    form.popupPanel_->Draw(g);
}

// The list is added to although it is passed as const. Both calls in UpdateAtlasMode share one
// list, so an image used by several sprites or frames goes in once. An id without a Seb adds
// nothing.
void CollectImages(const Vector<Ref<Image>>& images, ResourceManager& package, std::span<const int> sprites) {
    for (const int id : sprites) {
        const Ref<Seb> seb = package.seb[id];
        for (int frame = 0; seb && frame < seb->Length(); frame++) {
            for (const Sprite& sp : app::GetImageSprites(*seb, frame)) {
                if (const Ref<Image> image = package.img[sp.TexId()]; !images.Contains(image)) images.Add(image);
            }
        }
    }
}

}  // namespace

void GameForm::GameScreenLayout(int& width, int& height, Image::Format& format, Image::Filter& filter) const {
    GameView& view = GameView::GetInstance();
    const int scale = offscreenMode_ == OFFSCREEN_NORMAL ? SCALE_LOWEST : 100;
    // The lower the zoom, the more map has to fit: a game width of 500 at zoom 60 gives 833, the
    // division rounding down, and the added 1 covers the lost fraction.
    width = view.GetGameWidth() * 100 / scale + 1;
    height = view.GetGameHeight() * 100 / scale + 1;
    format = offscreenMode_ == OFFSCREEN_SMALL_OPAQUE ? Image::Format::RGB24 : Image::Format::ARGB32;
    filter = Image::Filter::Point;
}

bool GameForm::RenderGameScreen(Graphics& g, Offscreen& offscreen) {
    if (SaveInt(SAVEI_RENDER_CUT) == 1 || (!offscreen.IsEmpty() && !app::IsTopForm(*this))) return false;
    FitViewToSurface(*this);
    // This test changes a flag, so it comes after the other reasons to skip; otherwise a skipped
    // frame could use up the programme's single rendering.
    if (!NeedsRendering(*this, offscreen)) return false;
    offscreen.Clear(0, 0, 0, 0);

    // The view size is static and shared, and this pass replaces it. The guard copies the fitted
    // values before they are overwritten and puts them back on every way out, exceptions included.
    const Finally restoreView([width = VIEW_W, height = VIEW_H] {
        VIEW_W = width;
        VIEW_H = height;
    });
    // Set before the actors are gathered, since both GetRange and the rectangle for MakeZObjects
    // take their extent from here.
    VIEW_W = GetGameWidth();
    VIEW_H = GetGameHeight();
    PrepareActors(*this);
    AimCamera(*this, g, offscreen);
    // StaticRender clears and refills the sorted lists, so the statics come before the dynamic
    // objects are collected.
    if (resetOffscreen_) offscreen.RenderStatics();

    app::ClearZSortObjects();
    MakeZObjects(*App().mapFactory_, drawHumans_, Rect(camX_, camY_, VIEW_W, VIEW_H));
    if (selectTouchObject_) selectTouchFrame_++;
    DrawScene(*this, g);
    return true;
}

bool GameForm::StaticRender(Graphics& g, Offscreen& /*offscreen*/) {
    app::ClearZSortObjects();
    // No actors and no rectangle are passed, so this picture isn't tied to the camera's present
    // position.
    MakeZObjects(*App().mapFactory_, {}, std::nullopt);
    app::DrawZSortObjects(g, app::ZLIST_STATIC);
    resetOffscreen_ = false;
    return true;
}

void GameForm::Draw(Graphics& g) {
    MyFormBase::Draw(g);
    if (IsLotteryRunning()) return;
    // If the drawing throws, the reset at the end is skipped, and errFunc_ and errLine_ still tell
    // how far it got.
    errFunc_ = ERRFUNC_DRAW;
    errLine_ = 0;
    try {
        // Repeated here because RenderGameScreen can return before it has fitted the view.
        FitViewToSurface(*this);
        _draw(g);
        GameView& view = GameView::GetInstance();
        if (thState_ != THSTATE_NONE) app::DrawConnecting(g, view.GetGameWidth() / 2, view.GetGameHeight() / 2);
    } catch (const Exception&) {
        if (Config::PRINT) Log::Info(Concat("errLine=", errLine_));
        throw;
    }
    errFunc_ = -1;
}

void GameForm::_draw(Graphics& g) {
    if (SaveInt(SAVEI_DRAW_CUT) == 1) return;
    errLine_ = ERRLINE_STATE;
    RollCounters(*this);
    if (state_ == STATE_MAIN || state_ == STATE_CATCH || IsCursorMode()) AddCameraArea(g);
    DrawMain(g);

    if (state_ == STATE_MAIN) {
        app::DrawEffect(g, VIEW_X - camX_, VIEW_Y - camY_, scale_);
        DrawPanels(*this, g);
    } else if (state_ == STATE_PROGRAM || state_ == STATE_TRANSPORT) {
        DrawProgramChart(*this, g);
    } else if (state_ == STATE_MOVING) {
        // With movingMode_ at 0 the cover goes from 0 to 255, otherwise from 255 to 0, over 9
        // counts of movingFrame_.
        const int from = movingMode_ != 0 ? 255 : 0;
        DrawBlackCover(g, Graph::Easing(from, 255 - from, 9, movingFrame_, 0));
    }
    // An error logged with this value arose after _draw had finished, as in drawing the connecting
    // sign.
    errLine_ = ERRLINE_DONE;
}

Ref<Seb> GameForm::GetChipSeb(const MapChip& mc) const {
    return mc.GetSeb();
}

Ref<ResourceManager> GameForm::GetChipResource(const MapChip& mc) const {
    return mc.GetResource();
}

void GameForm::UpdateAtlasMode() {
    const int mode = SaveInt(SAVEI_ATLASMODE);
    // While the skip setting is on, atlasMode_ stays as it was, so a changed mode is still taken
    // up once the setting is off.
    if (SysSaveInt(SYSSAVEI_ATLAS_SKIP) == 1 || mode == atlasMode_) return;
    atlasMode_ = mode;
    if (mode == ATLASMODE_PANELS || mode == ATLASMODE_BOTH) {
        const Vector<Ref<Image>> images;
        CollectImages(images, *App().resCom_, PANEL_SPRITES_COMMON);
        CollectImages(images, *App().resGame_, PANEL_SPRITES_GAME);
        ImageAtlasManager::GetInstance().ImageToAtlas(ATLAS_PANELS, ATLAS_PANELS_SIZE, images.ToArray(),
                                                      App().atlasHintGame_);
    }
    if (mode == ATLASMODE_CHIPS || mode == ATLASMODE_BOTH) App().mapFactory_->CreateImageAtras(ATLAS_CHIPS, true);
    // Reached for a mode without atlases too, so that any change of mode redraws the map and sets
    // the frame rate anew. A target of 20 passes true, 30 passes false.
    ResetOffscreen();
    SetFrameRate(FormManager::GetInstance().GetTargetFps() <= FRAME_SKIP_FPS);
}

bool GameForm::isSharing() const {
    return app::IsContainsForm(TYPE_SHARE);
}

}  // namespace game
