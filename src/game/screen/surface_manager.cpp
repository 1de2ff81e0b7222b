#include "game/screen/surface_manager.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/base/data_error.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/storage.h"
#include "framework/platform/ad_mob_view.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/my_config.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_banner.h"
#include "game/screen/game_form.h"
#include "game/screen/game_front.h"
#include "game/screen/game_pad.h"
#include "game/screen/game_view.h"
#include "game/screen/race_form.h"
#include "game/subwindow/window_types.h"

namespace game {
namespace {

/// The banner size that is shown in landscape too.
constexpr int AD_SIZE_ANY_ORIENTATION = 4;
constexpr int LEAVE_FULLSCREEN_MILLIS = 100;

int ToPixels(float scaleRatio, int units) {
    return ToInt(scaleRatio * units / 100 + 0.01f);
}

/// Whether the display's shape is the opposite of the application's orientation.
bool IsDisplayTurned() {
    const int width = IApplication::GetWidth();
    const int height = IApplication::GetHeight();
    return IApplication::GetCurrentApp().IsSide() ? width < height : height < width;
}

/// Guards against a game going on unplayable without saying why, the pad and view drawing no buttons or frames.
void LoadPictures() {
    constexpr const char* FILE = "system.dat";
    LoadPackaged(FILE, [] {
        JarInflater archive(Storage::Read(Storage::MEDIA_RESOURCE, false, FILE));
        const int viewSheets = GameView::Load(archive);
        int padSheets = 0;
        try {
            padSheets = GamePad::Load(archive);
        } catch (const IOException&) {
            // The pad's missing first picture ends its loading; the start goes on with the pictures that were found.
            padSheets = GamePad::CountSheets();
        }
        if (viewSheets + padSheets == 0) throw DataErrorException(FILE, "none of its pictures loaded");
    });
}

int ChoosePadMode() {
    const Ref<FormBase> bottom = FormManager::GetInstance().GetDownForm();
    if (bottom == App().frmRace_) return GamePad::MODE_RACE;
    if (bottom == App().frmGame_ && App().frmGame_->backRace_) return GamePad::MODE_HIDE;
    return app::IsTopForm(TYPE_SHARE) ? GamePad::MODE_HIDE : GamePad::MODE_PLAIN;
}

void LeaveFullscreen(bool firstLayout) {
    if (Config::DEBUG || !Canvas::GetInstance().IsFullscreen()) return;
    Canvas::GetInstance().Fullscreen(false);
    if (firstLayout) JThread::Sleep(LEAVE_FULLSCREEN_MILLIS);
}

void Place(SurfaceBase& surface, int x, int y, int width, int height) {
    surface.SetLocation(x, y);
    surface.SetSize(width, height);
}

/// A surface's size, as it was before the layout.
struct SurfaceSize {
    explicit SurfaceSize(const SurfaceBase& surface) : width(surface.GetWidth()), height(surface.GetHeight()) {}
    int width;
    int height;
};

/// Effects stay where they began, so they do not survive a change of size.
void DropEffectsIfResized(SurfaceBase& surface, SurfaceSize before) {
    if (before.width != surface.GetWidth() || before.height != surface.GetHeight()) {
        TouchEffectManager::GetInstance().RemoveSurface(surface);
    }
}

}  // namespace

void SurfaceManager::Setup() {
    if (instance_) return;
    instance_ = Make<SurfaceManager>();
    instance_->wide_ = IsDisplayTurned();
    Canvas::GetInstance().SetSurfaceManager(instance_);
    LoadPictures();

    view_ = RefOf(GameView::GetInstance());
    gpad_ = RefOf(GamePad::GetInstance());
    gban_ = RefOf(GameBanner::GetInstance());
    gfront_ = RefOf(GameFront::GetInstance());
    instance_->surfaceList_ = {view_, gpad_, gban_, gfront_};
}

void SurfaceManager::AdjustSurfaceLayout() {
    if (FormManager::GetInstance().GetFormsNum() == 0) return;
    const SurfaceSize viewBefore(*view_);
    const SurfaceSize padBefore(*gpad_);
    UpdateAdMobView();
    const Canvas& canvas = Canvas::GetInstance();
    if (!canvas.IsGetStatusBarPosition()) canvas.GetStatusBarPosition();

    const IApplication& application = IApplication::GetCurrentApp();
    int screenWidth = IApplication::GetWidth();
    int screenHeight = IApplication::GetHeight();
    const bool turned = !Config::DEBUG && IsDisplayTurned() != wide_;
    if (turned) std::swap(screenWidth, screenHeight);
    const auto takesBanner = [&](int usedHeight) {
        return Config::ADMOB_ENABLE && (usedHeight > screenWidth || Config::AD_SIZE == AD_SIZE_ANY_ORIENTATION);
    };
    const int screenBanner = takesBanner(screenHeight) ? AdMobView::GetAdHeight() : 0;
    screenHeight -= screenBanner;
    const int canvasHeight = (turned ? canvas.GetWidth2() : canvas.GetHeight2()) - screenBanner;

    view_->SetScaleRatio(application.GetScaleRatio(false));
    // The layout's own steps only move and size the front surface, whose ratio is set once at its making; the
    // front's own description holds it to the application's current ratio, the view's, so it follows the view here.
    gfront_->SetScaleRatio(view_->GetScaleRatio());
    gpad_->SetScaleRatio(GamePad::GetAutoScaleRatio());
    // Provisional sizes, all replaced below before anything reads them.
    const int side = ToPixels(view_->GetScaleRatio(), MyConfig::GAMESCREEN_WIDTH);
    view_->SetSize(side, side);
    gpad_->SetSize(side, canvasHeight);
    gpad_->SetMode(ChoosePadMode());
    // The band is measured against the status bar as it is before full screen is left.
    const int band = PadBand(screenHeight);
    gpad_->SetHeight(band);
    LeaveFullscreen(padBefore.height == 0);

    // The canvas is asked again, as leaving full screen may have changed it, and so is the banner's room, now with
    // the screen's height less the banner.
    const int bannerHeight = takesBanner(screenHeight) ? AdMobView::GetAdHeight() : 0;
    const int width = Canvas::GetInstance().GetWidth2();
    const int height = Canvas::GetInstance().GetHeight2() - bannerHeight;
    PlaceView(width, height, band);
    Place(*gpad_, 0, 0, width, height);
    Place(*gfront_, 0, 0, width, height);
    DropEffectsIfResized(*gpad_, padBefore);
    DropEffectsIfResized(*view_, viewBefore);
    Place(*gban_, 0, height, screenWidth, AdMobView::GetAdHeight());
}

/// The soft-key band's height, in the plain mode only: what the screen leaves below the view's square and the status
/// bar, kept between the band's smallest and wanted heights.
int SurfaceManager::PadBand(int screenHeight) const {
    if (gpad_->GetMode() != GamePad::MODE_PLAIN) return 0;
    const int side = ToPixels(view_->GetScaleRatio(), MyConfig::GAMESCREEN_WIDTH);
    const int spare = screenHeight - side - Canvas::GetInstance().GetStatusBarHeight();
    return std::clamp(spare, ToPixels(gpad_->GetScaleRatio(), GamePad::SIZE_PLAIN_MIN),
                      ToPixels(gpad_->GetScaleRatio(), GamePad::SIZE_PLAIN));
}

/// The view is as tall as the soft-key band leaves it, and rests on that band. A race takes the whole canvas.
void SurfaceManager::PlaceView(int canvasWidth, int canvasHeight, int band) {
    if (gpad_->GetMode() == GamePad::MODE_RACE) {
        Place(*view_, 0, 0, canvasWidth, canvasHeight);
        return;
    }
    const int side = ToPixels(view_->GetScaleRatio(), MyConfig::GAMESCREEN_WIDTH);
    const int room = canvasHeight - band;
    const int wanted =
        layoutMode_ ? ToPixels(view_->GetScaleRatio(), IApplication::GetCurrentApp().GetViewport()[1]) : 0;
    const int height = wanted > 0 && wanted < room ? wanted : room;
    Place(*view_, (canvasWidth - side) / 2, std::max(room - height, 0), side, height);
}

/// The soft-key band's wanted height is the constant `GamePad::SIZE_PLAIN` (65), so it needs no setting here.
void SurfaceManager::UpdateAdMobView() {
    if (!FormManager::GetInstance().IsCapturing()) Canvas::GetInstance().UpdateAdMobView();
}

void SurfaceManager::Draw(Graphics& g) {
    SurfaceManagerBase::Draw(g);
    TouchEffectManager::GetInstance().Draw(g);
    TouchEffectManager::GetInstance().Frame();
}

void SurfaceManager::DrawComponents(Graphics& g) {
    if (gpad_->visibleTouchRange_ && (gpad_->IsTouch() || view_->IsTouch())) SurfaceManagerBase::DrawComponents(g);
}

}  // namespace game
