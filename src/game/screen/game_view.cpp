// The view as a surface: its pictures, and the drawing of the forms on it.
#include "game/screen/game_view.h"

#include "framework/app/application.h"
#include "framework/base/config.h"
#include "framework/render/graphics.h"
#include "framework/text/font.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_pad.h"
#include "game/screen/status_drawing.h"
#include "game/screen/texture_table.h"
#include "game/screen/toast.h"

namespace game {
namespace {

/// The controls are drawn smaller than their sheets have them.
constexpr float TEXTURE_SCALE = 0.75f;

/// In pad units.
constexpr int SIDE_KEY_WIDTH = 82;

/// By `TEX_`, in the columns `T_IMG` to `T_H`.
constexpr std::array<TextureRow, 22> TEXTURES = {{
    {0, -5, -8, 0, 57, 15, 20},     // TEX_LEFT_ARW
    {0, -4, -8, 15, 57, 15, 20},    // TEX_RIGHT_ARW
    {0, -9, -12, 31, 57, 20, 26},   // TEX_LEFT_ARW_L
    {0, -6, -12, 52, 57, 20, 26},   // TEX_RIGHT_ARW_L
    {0, -11, -11, 1, 85, 22, 21},   // TEX_MINUS
    {0, -11, -11, 24, 85, 22, 21},  // TEX_PLUS
    {0, -14, -14, 47, 85, 28, 28},  // TEX_MINUS_L
    {0, -14, -14, 76, 85, 28, 28},  // TEX_PLUS_L
    {0, 0, 0, 70, 1, 7, 26},        // TEX_MARKER_LEFT
    {0, 0, 0, 78, 1, 8, 26},        // TEX_MARKER_CENTER
    {0, 0, 0, 87, 1, 7, 26},        // TEX_MARKER_RIGHT
    {0, -2, -13, 73, 57, 9, 23},    // TEX_TRACK_BAR
    {1, 0, 0, 0, 0, 63, 22},        // TEX_NOTES
    {0, 0, 0, 70, 1, 7, 7},         // TEX_MARKER_TL
    {0, 0, 0, 78, 1, 8, 7},         // TEX_MARKER_TC
    {0, 0, 0, 87, 1, 7, 7},         // TEX_MARKER_TR
    {0, 0, 0, 70, 8, 7, 12},        // TEX_MARKER_ML
    {0, 0, 0, 78, 8, 8, 12},        // TEX_MARKER_MC
    {0, 0, 0, 87, 8, 7, 12},        // TEX_MARKER_MR
    {0, 0, 0, 70, 20, 7, 7},        // TEX_MARKER_BL
    {0, 0, 0, 78, 20, 8, 7},        // TEX_MARKER_BC
    {0, 0, 0, 87, 20, 7, 7},        // TEX_MARKER_BR
}};

// Indexed by the T_IMG column of TEXTURES. This list, IMAGE_WIDTH and images_ must keep the same
// order.
constexpr std::array<const char*, 2> FILENAMES = {"buttoneffect.png", "notes.png"};
/// The widths of the pictures in which `TEXTURES` is given; a wider copy has its rectangles scaled.
constexpr std::array<int, 2> IMAGE_WIDTH = {128, 63};

}  // namespace

// The ratio is a percentage: 100 draws at the size of the surrounding context.
GameView::GameView() : font_(Make<Font>()) {
    SetScaleRatio(IApplication::GetCurrentApp().GetScaleRatio(false));
}

GameView& GameView::GetInstance() {
    if (!instance_) instance_ = Make<GameView>();
    return *instance_;
}

int GameView::Load(JarInflater& jar) {
    LoadImages(FILENAMES, images_, jar);
    return CountLoaded(images_);
}

// Converts the key width from pad units to view units through the two scale ratios. Equal ratios
// give 82, and a pad at 100 over a view at 200 gives 41. The added 0.01 keeps a result that falls
// just short of a whole number from losing a unit in the conversion.
int GameView::GetSideSoftWidth() const {
    const GamePad& pad = GamePad::GetInstance();
    return pad.IsOverView() ? ToInt(pad.GetScaleRatio() * SIDE_KEY_WIDTH / GetScaleRatio() + 0.01f) : 0;
}

void GameView::Draw(Graphics& g) {
    DrawForms(g);
    // The aids come after the forms so that they lie on top, and they are left out while paused.
    if (!FormManager::GetInstance().IsPause()) DrawDeveloperAids(g);
}

void GameView::DrawForms(Graphics& g) {
    const Ref<Font> outerFont = g.GetFont();
    // Runs on every way out, also when a form throws. The scale goes back to 100, not to an
    // earlier value, so the caller has to work unscaled.
    const Finally restore([&] {
        g.SetFont(*outerFont);
        g.Scale(100);
        g.ClearRenderRect();
    });
    // The view's bounds are in unscaled units, so the clipping is set before the scale changes.
    g.SetRenderRect(x_, y_, width_, height_);
    g.Scale(scaleRatio_);

    g.SetFont(*font_);
    FormManager::GetInstance().Draw(g);
    // The auto-save sign and the toast use the caller's font, but still the view's scale and
    // clipping. Coming after the forms, they cover them.
    g.SetFont(*outerFont);
    app::DrawAutoSave(g);
    Toast::Draw(g);
}

// DrawForms has already put the scale back to 100, so view coordinates are converted by hand here.
// With y_ 20, a ratio of 200 and a touch at 50, the line lies at 20 + 200 * 50 / 100 = 120.
void GameView::DrawDeveloperAids(Graphics& g) const {
    if (GamePad::GetInstance().visibleTouchRange_) {
        g.FillRect(x_, y_ + scaleRatio_ * lastTouchY / 100, width_, 1, Graphics::RED);
        g.FillRect(x_ + scaleRatio_ * lastTouchX / 100, y_, 1, height_, Graphics::RED);
    }
    if (Config::SHOW_FPS) {
        g.FillRect(x_, y_, 14, 14, Graphics::GetColorOfRGB(0, 0, 0, 128));
        g.SetColor(Graphics::WHITE);
        g.DrawString(FormManager::GetInstance().GetFps(), x_ + 1, y_ + 1);
    }
}

// TEX_LEFT_ARW, with offset -5, -8 and size 15 by 20, becomes offset -3.75, -6 and size 11.25 by
// 15. Negative offsets place the picture around the given point.
RectF GameView::GetImageRect(int imgId) {
    const TextureRow& row = At(TEXTURES, imgId);
    return {row[T_X] * TEXTURE_SCALE, row[T_Y] * TEXTURE_SCALE, row[T_W] * TEXTURE_SCALE, row[T_H] * TEXTURE_SCALE};
}

void GameView::DrawImage(Graphics& g, float x, float y, int imgId) {
    const RectF rect = GetImageRect(imgId);
    DrawScaledImage(g, x, y, rect.Width, rect.Height, imgId);
}

// Only the size follows w and h. The offset stays that of the normal size, so a stretched picture
// grows to the right and downwards.
void GameView::DrawScaledImage(Graphics& g, float x, float y, float w, float h, int imgId) {
    const RectF rect = GetImageRect(imgId);
    const TextureRow& row = TEXTURES[imgId];
    const int image = row[T_IMG];
    CutTexture(images_[image], IMAGE_WIDTH[image], row, w, h).Draw(g, x + rect.X, y + rect.Y, w, h);
}

Ref<TouchEffect> GameView::AddEffect(int id, int x, int y, int imgId, const Ref<TouchComponent>& c) {
    TouchEffectManager& effects = TouchEffectManager::GetInstance();
    // TEX_NONE is -1 and has no row in TEXTURES, so it must be dealt with before GetImageRect.
    if (imgId == TEX_NONE) return effects.AddEffect(Self(this), id, x, y, c);

    const RectF rect = GetImageRect(imgId);
    const TextureRow& row = TEXTURES[imgId];
    const int image = row[T_IMG];
    // Uses the same offset and size as DrawImage, so the effect lies exactly over a control drawn
    // at the same point.
    return effects.AddEffect(Self(this), id, x + rect.X, y + rect.Y, c,
                             CutTexture(images_[image], IMAGE_WIDTH[image], row, rect.Width, rect.Height));
}

}  // namespace game
