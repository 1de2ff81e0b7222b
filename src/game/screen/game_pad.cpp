// The pad's layout: its bands, and where each key stands in each mode.
#include "game/screen/game_pad.h"

#include <algorithm>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "framework/text/font.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/my_config.h"
#include "game/core/numbers.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/screen/surface_manager.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

/// The pad units across the view.
constexpr int PAD_WIDTH = 320;
// Button ids start at 0, so -1 can never name a real button and is free to mark an empty slot.
constexpr int NO_BUTTON = -1;
constexpr int STRIP_SLOTS = 7;

/// By `TEX_`, in the columns `T_IMG` to `T_H`.
constexpr std::array<TextureRow, 17> TEXTURES = {{
    {1, 0, 0, 0, 0, 320, 65},      // TEX_BG_HIDE1
    {1, 0, 0, 0, 67, 320, 50},     // TEX_BG_HIDE2_TOP
    {1, 0, 0, 0, 118, 320, 90},    // TEX_BG_HIDE2_BOTTOM
    {0, 0, 0, 1, 0, 73, 37},       // TEX_BUTTON
    {0, -5, -7, 75, 0, 81, 47},    // TEX_BUTTON_L
    {0, -1, 1, 237, 0, 73, 34},    // TEX_BUTTON_H
    {0, 0, 0, 0, 37, 38, 20},      // TEX_SBUTTON
    {0, -5, -2, 320, 69, 41, 22},  // TEX_SBUTTON_L
    {0, -1, 0, 237, 35, 37, 17},   // TEX_SBUTTON_H
    {0, 0, 0, 432, 13, 21, 19},    // TEX_QUORVEL1
    {0, 0, 0, 454, 13, 20, 19},    // TEX_QUORVEL2
    {0, 0, 0, 432, 0, 52, 12},     // TEX_COPYLIGHT
    {0, 0, 0, 432, 53, 52, 12},    // TEX_COPYLIGHT_EN
    {0, 0, 0, 432, 65, 22, 12},    // TEX_PAD_ON
    {0, 0, 0, 453, 65, 22, 12},    // TEX_PAD_OFF
    {1, -1, 0, 320, 0, 85, 46},    // TEX_SOFT1_FRAME
    {1, 1, 0, 320, 46, 85, 46},    // TEX_SOFT2_FRAME
}};

/// Sheets of these widths have the narrower layout, without the corner frames.
constexpr std::array NARROW_SHEET_WIDTHS{384, 512, 576, 768};

// The position in this list is the picture number that the `T_IMG` column of `TEXTURES` refers to,
// so the order must not change.
constexpr std::array<const char*, 2> FILENAMES = {"keypad01.png", "keypad02.png"};
/// The widths of the pictures in which `TEXTURES` is given; a wider copy has its rectangles scaled.
std::array<int, 2> IMAGE_WIDTH = {480, 320};

String GetLabel(int softKey) {
    return Canvas::GetInstance().GetSoftLabel(softKey);
}

// A null and an empty label both count as missing here, while `DrawMiddleKeys` tests for null
// alone.
bool HasLabel(int softKey) {
    return !GetLabel(softKey).IsNullOrEmpty();
}

/// The left labels that turn the left key into the web key, in any letter case.
constexpr std::array<const char*, 3> WEB_NAMES = {"ｻｲﾄ", "site", "web"};

// The whole label has to match: "Site" does once it is lowered, a longer text that merely contains
// it does not.
bool IsWebLabel() {
    const String label = (GetLabel(Canvas::SOFT_KEY_1) + "").ToLower();
    return std::ranges::any_of(WEB_NAMES, [&](const char* name) { return label == name; });
}

/// The player has chosen to see the game without its surroundings.
bool IsBare() {
    // `save_` is tested first, so the setting is not read before there is a save; until then the
    // surroundings are drawn.
    return App().save_ && SaveInt(SAVEI_DRAW_CUT) == 1;
}

int GetNoticePicture() {
    return Language::Japanese() ? GamePad::TEX_COPYLIGHT : GamePad::TEX_COPYLIGHT_EN;
}

void DrawVersion(Graphics& g) {
    g.PushFont(12);
    g.SetColor(Graphics::WHITE);
    // The last two digits are padded with a zero: a version of 205 shows as "ver 2.05", not "ver
    // 2.5".
    g.DrawString(
        Concat("ver ", MyConfig::APPLI_VERSION / 100, ".", app::Format(MyConfig::APPLI_VERSION % 100, 2, u'0')), 260,
        48);
    g.PopFont();
}

// The index in the result is the slot on the strip, so a `NONE` leaves a gap instead of moving its
// neighbours. The bare view and then `PTW` override the page.
std::array<int, STRIP_SLOTS> GetStripButtons(int page) {
    constexpr int NONE = NO_BUTTON;
    using Pad = GamePad;
    if (IsBare()) return {NONE, NONE, NONE, Pad::ID_DEBUG, NONE, NONE, NONE};
    if (Config::PTW) return {NONE, NONE, NONE, Pad::ID_DEBUG, Pad::ID_SKIP, NONE, NONE};
    if (page == 0) {
        return {Pad::ID_OPTION, Pad::ID_HITTEST, Pad::ID_TRANSLATE, Pad::ID_DEBUG,
                Pad::ID_SKIP,   Pad::ID_SLOW,    Pad::ID_HIDE};
    }
    if (page == 1) return {Pad::ID_OPTION, Pad::ID_CAPTCHA, Pad::ID_PAUSE, Pad::ID_SKIP, NONE, NONE, NONE};
    return {Pad::ID_OPTION, NONE, NONE, NONE, NONE, NONE, NONE};
}

// 0 stands for no key, the same value that `AddTouch` takes by default.
int GetDeveloperKey(int id) {
    if (id == GamePad::ID_DEBUG) return Canvas::KEY_0;
    if (id == GamePad::ID_SKIP) return Canvas::KEY_4;
    return id == GamePad::ID_SLOW ? Canvas::KEY_ASTERISK : 0;
}

}  // namespace

GamePad::GamePad() : font_(Make<Font>()) {
    font_->SetSize(14);
    SetScaleRatio(GetAutoScaleRatio());
}

GamePad& GamePad::GetInstance() {
    if (!instance_) instance_ = Make<GamePad>();
    return *instance_;
}

int GamePad::Load(JarInflater& jar) {
    if (!LoadImages(FILENAMES, images_, jar)) return CountSheets();
    if (!images_[0]) throw IOException(Concat(FILENAMES[0], " is missing"));
    // The wide layout puts pictures further right: the notices end at 432 + 52 = 484 on the first
    // sheet and the corner frames at 320 + 85 = 405 on the second. `GetPicture` passes these
    // widths on for cutting, so they must change together with the sheets.
    if (std::ranges::count(NARROW_SHEET_WIDTHS, images_[0]->GetWidth()) == 0) IMAGE_WIDTH = {484, 405};
    return CountSheets();
}

int GamePad::CountSheets() {
    return CountLoaded(images_);
}

float GamePad::GetAutoScaleRatio() {
    // The result is a percentage. With a ratio of 200 and a game width of 240, the view is 480
    // pixels wide, and 480 / 320 gives 150.
    return IApplication::GetCurrentApp().GetScaleRatio(true) * MyConfig::GAMESCREEN_WIDTH / 100 * 100 / PAD_WIDTH;
}

void GamePad::SetLayoutMode(int mode) {
    // Any other mode is ignored without an error.
    if (mode != 0 && mode != 1) return;
    SurfaceManager::GetInstance()->SetLayoutMode(mode == 1);
    if (mode == 0) IApplication::GetCurrentApp().SetScaleRatio(std::numeric_limits<float>::quiet_NaN());
}

const TextureRow& GamePad::GetTexture(int imgId) {
    return At(TEXTURES, imgId);
}

TouchEffect::Picture GamePad::GetPicture(int imgId) {
    const TextureRow& row = GetTexture(imgId);
    return CutTexture(images_[row[T_IMG]], IMAGE_WIDTH[row[T_IMG]], row, row[T_W], row[T_H]);
}

void GamePad::DrawImage(Graphics& g, float x, float y, int imgId) {
    DrawScaledImage(g, x, y, GetTexture(imgId)[T_W], GetTexture(imgId)[T_H], imgId);
}

// The row's own offset is added unstretched, whatever `w` and `h` are. It lets a lit key surround
// the normal one: `TEX_BUTTON_L` is 81 by 47 and starts 5 left of and 7 above the 73 by 37 key.
void GamePad::DrawScaledImage(Graphics& g, float x, float y, float w, float h, int imgId) {
    GetPicture(imgId).Draw(g, x + GetTexture(imgId)[T_X], y + GetTexture(imgId)[T_Y], w, h);
}

GamePad::Cell GamePad::GetDivisionArea(float left, float right, float padding, int index, int max) {
    // With `max` of 1 or less the cell is the whole span. An index past the end gives the last
    // cell.
    if (max > 1) {
        const float width = (right - left - (max - 1) * padding) / max;
        const float offset = (width + padding) * std::min(index, max - 1);
        // `right` must be set before `left`, which it is measured from. The 0.1 keeps a float just
        // under a whole number from losing a unit. From 0 to 320 in 4 cells, index 1 gives 80 to
        // 160 with its centre at 120.
        right = left + ToInt(width + offset + 0.1f);
        left += ToInt(offset + 0.1f);
    }
    return {left, right, left + (right - left) * 0.5f};
}

void GamePad::Draw(Graphics& g) {
    // Leaving before the pushes means there is nothing to restore.
    if (mode_ == MODE_HIDE) return;
    g.PushFont(*font_);
    Font::PushLocalizeSetting(false);
    // Runs on the normal path and after an exception alike, so the font and localize stacks stay
    // balanced for whatever is drawn next.
    const Finally restore([&] {
        g.Scale(100);
        g.ClearRenderRect();
        Font::PopLocalizeSetting();
        g.PopFont();
    });
    try {
        g.SetRenderRect(x_, y_, width_, height_);
        g.Scale(100);
        const GameView& view = GameView::GetInstance();
        // The pixels between the bottom of the view and the bottom of the pad; zero or less when
        // the view reaches that far.
        const int below = y_ + height_ - view.GetY() - view.GetHeight();
        if (!IsBare()) DrawBands(g, view.GetY() - y_, below);

        g.Scale(scaleRatio_);
        // The key bar works in pad units: 200 pixels below the view at a scale of 200 make a band
        // of 100 units.
        if (mode_ == MODE_PLAIN) DrawKeyBar(g, ToInt(below * 100 / scaleRatio_));
        if (IsOverView()) DrawCornerKeys(g);
        if (app::IsTopForm(TYPE_TREASURE_SHOP)) {
            // `DrawKeyBar` leaves the origin at the top of its band, so the policy text needs its
            // own origin to be placed from the top of the screen.
            g.PushOrigin(0, 0);
            const Finally restoreOrigin([&g] { g.PopOrigin(); });
            Quorvellib::DrawCurrencyPolicy(g, GetGameWidth() / 2, GetGameHeight() - 30, 0,
                                           Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);
        }
    } catch (const Exception&) {
        // Swallowed: the frame shows what was drawn before the failure.
    }
}

/// In pixels. A band that is too low for its picture shows the part next to the view.
void GamePad::DrawBands(Graphics& g, int above, int below) {
    if (above >= 1) {
        // The picture is stretched to a taller band but never squeezed. With 30 pixels above the
        // view it keeps its height of 50 and starts at -20, so its lower edge still meets the
        // view.
        const int height = std::max(above, TEXTURES[TEX_BG_HIDE2_TOP][T_H]);
        DrawScaledImage(g, 0, above - height, width_, height, TEX_BG_HIDE2_TOP);
    }
    if (mode_ == MODE_PLAIN && below >= 1) {
        // The extra pixel matches the start one pixel higher, which overlaps the view's last row
        // and leaves no seam. For a band of 120 the picture is 121 high and still ends at the
        // pad's bottom edge.
        const int height = std::max(below, TEXTURES[TEX_BG_HIDE2_BOTTOM][T_H]) + 1;
        DrawScaledImage(g, 0, height_ - below - 1, width_, height, TEX_BG_HIDE2_BOTTOM);
    }
}

/// The outer keys keep to the left; the middle keys and the developer strip share out the whole width.
void GamePad::DrawKeyBar(Graphics& g, int bandHeight) {
    // The strip starts 21 units above the bottom, at 44 in a band of 65. Keys 37 high placed at 4
    // end at 41 and stay clear of it.
    const int row = Config::DEBUG ? 4 : 7;
    // From here y = 0 is the top of the band, which the helpers called below rely on.
    g.SetOrigin(0, GetGameHeight() - bandHeight);

    AddLeftKey(g, 5, row);
    AddSoftKey(g, 243, row, ID_SOFT2, Canvas::SOFT_KEY_2);
    if (IsWebLabel()) DrawImage(g, 15, 48, GetNoticePicture());
    const Ref<FormBase> bottom = FormManager::GetInstance().GetDownForm();
    if (bottom && bottom->GetId() == FORMID_TITLE) DrawVersion(g);
    DrawMiddleKeys(g, row);

    if (hide_) {
        AddRestoreStrip();
    } else if (ShowsDeveloperButtons()) {
        DrawDeveloperStrip(g, bandHeight - 21);
    }
}

// A null label means no key at all, while an empty one still gets a key, which `AddSoftKey`
// disables. Two keys take the inner two of four cells, leaving the outer cells to the left and
// right keys; a single one is centred.
void GamePad::DrawMiddleKeys(Graphics& g, int y) {
    const int halfKey = TEXTURES[TEX_BUTTON][T_W] / 2;
    const int width = GetGameWidth();
    const bool third = !GetLabel(Canvas::SOFT_KEY_3).IsNull();
    const bool fourth = !GetLabel(Canvas::SOFT_KEY_4).IsNull();
    if (third && fourth) {
        AddSoftKey(g, GetDivisionArea(5, width - 5, 0, 1, 4).center - halfKey, y, ID_SOFT3, Canvas::SOFT_KEY_3);
        AddSoftKey(g, GetDivisionArea(5, width - 5, 0, 2, 4).center - halfKey, y, ID_SOFT4, Canvas::SOFT_KEY_4);
    } else if (third || fourth) {
        AddSoftKey(g, width / 2 - halfKey, y, ID_SOFTM, third ? Canvas::SOFT_KEY_3 : Canvas::SOFT_KEY_4);
    }
}

void GamePad::DrawDeveloperStrip(Graphics& g, int y) {
    const int buttonWidth = TEXTURES[TEX_SBUTTON][T_W];
    const std::array<int, STRIP_SLOTS> buttons = GetStripButtons(optionPage_);
    for (int slot = 0; slot < STRIP_SLOTS; slot++) {
        if (buttons[slot] == NO_BUTTON) continue;
        const Cell cell = GetDivisionArea(3, GetGameWidth() - 3, 0, slot, STRIP_SLOTS);
        float x = cell.center - buttonWidth / 2;
        // The first button sits flush with the left of its cell and the fourth with the right; the
        // others are centred.
        if (slot == 0) x = cell.left;
        if (slot == 3) x = cell.right - buttonWidth;
        AddTouch(g, x, y, buttons[slot], GetDeveloperKey(buttons[slot]));
    }
}

void GamePad::DrawCornerKeys(Graphics& g) {
    const int width = GetGameWidth();
    const int height = GetGameHeight();
    const TextureRow& frame = TEXTURES[TEX_SOFT2_FRAME];
    const int top = height - frame[T_H];
    // `MODE_OVERLAP` keeps both corners even without labels, with the key disabled. In `MODE_RACE`
    // a corner without a label has neither frame nor key.
    const bool left = mode_ == MODE_OVERLAP || HasLabel(Canvas::SOFT_KEY_1);
    const bool right = mode_ == MODE_OVERLAP || HasLabel(Canvas::SOFT_KEY_2);
    if (left) DrawImage(g, 0, top, TEX_SOFT1_FRAME);
    if (right) DrawImage(g, width - frame[T_W], top, TEX_SOFT2_FRAME);

    if (hide_) {
        AddRestoreStrip();
    } else if (ShowsDeveloperButtons()) {
        AddTouch(g, 5, height - 155, ID_DEBUG, GetDeveloperKey(ID_DEBUG));
        AddTouch(g, 5, height - 130, ID_SKIP, GetDeveloperKey(ID_SKIP));
        if (!Config::PTW) {
            AddTouch(g, width - 45, height - 155, ID_CAPTCHA);
            AddTouch(g, width - 45, height - 130, ID_HIDE);
        }
    }

    if (left) AddLeftKey(g, 3, top + 7);
    // The key is 73 wide, so it ends 3 units from the right edge, mirroring the left key's 3.
    if (right) AddSoftKey(g, width - 76, top + 7, ID_SOFT2, Canvas::SOFT_KEY_2);
    if (IsWebLabel()) DrawImage(g, 13, top - 13, GetNoticePicture());
}

// Only the id changes for a web label; the key code sent is still that of the first soft key.
void GamePad::AddLeftKey(Graphics& g, float x, float y) {
    AddSoftKey(g, x, y, IsWebLabel() ? ID_WEB : ID_SOFT1, Canvas::SOFT_KEY_1);
}

void GamePad::AddSoftKey(Graphics& g, float x, float y, int id, int softKey) {
    // Indexed by `softKey`, so the `SOFT_KEY_` constants have to run from 0 in this order.
    constexpr std::array KEYS{Canvas::KEY_SOFT1, Canvas::KEY_SOFT2, Canvas::KEY_SOFT3, Canvas::KEY_SOFT4};
    AddTouch(g, x, y, id, KEYS[softKey], HasLabel(softKey));
}

/// An unseen strip along the bottom edge, which brings the hidden buttons back.
void GamePad::AddRestoreStrip() {
    // It shares its id with the hide button, so both reach the same click handling. It starts 30
    // units above the edge and is 35 high, reaching 5 past the bottom.
    AddTouchComponent(ID_HIDE, 0, GetGameHeight() - 30, GetGameWidth(), 35, 0);
}

// Captured pictures and form changes are kept free of these buttons, and their touch areas are not
// registered in those frames either.
bool GamePad::ShowsDeveloperButtons() const {
    const FormManager& forms = FormManager::GetInstance();
    return Config::DEBUG && !hideDebugButton_ && !forms.IsCapturing() && !forms.IsFormChanging();
}

}  // namespace game
