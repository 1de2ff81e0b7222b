// GamePad: the surface around the game view, with the soft keys and the developer buttons.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "framework/app/surface_base.h"
#include "game/screen/texture_table.h"
#include "runtime/runtime.h"

namespace quorvel {
class Font;
class Graphics;
class Image;
class JarInflater;
}  // namespace quorvel

namespace game {

/// It keeps no `app_`, `canvas_` or `effMan_`: it asks `IApplication`, `Canvas::GetInstance()` and the touch-effect
/// manager's instance where it needs them, which are the same objects for as long as the program runs.
class GamePad : public SurfaceBase {
public:
    static constexpr int MODE_FULL = 0;
    static constexpr int MODE_PLAIN = 1;
    static constexpr int MODE_OVERLAP = 2;
    static constexpr int MODE_RACE = 3;
    static constexpr int MODE_HIDE = 4;

    // The wanted and the least height of the soft-key band, in pad units: 320 of them span the view. The banner's
    // refresh would only ever set `SIZE_PLAIN` back to 65, which nothing else changes, so both are constants.
    static constexpr int SIZE_PLAIN = 65;
    static constexpr int SIZE_PLAIN_MIN = 40;

    // The buttons, and their touch areas.
    static constexpr int ID_SOFT1 = 0;
    static constexpr int ID_SOFT2 = 1;
    static constexpr int ID_SOFT3 = 2;
    static constexpr int ID_SOFT4 = 3;
    static constexpr int ID_SOFTM = 4;
    static constexpr int ID_WEB = 5;
    static constexpr int ID_DEBUG = 6;
    static constexpr int ID_SKIP = 7;
    static constexpr int ID_DIALOG = 8;
    static constexpr int ID_HITTEST = 9;
    static constexpr int ID_SLOW = 10;
    static constexpr int ID_OPTION = 11;
    static constexpr int ID_LAYOUT = 12;
    static constexpr int ID_PAUSE = 13;
    static constexpr int ID_CAPTCHA = 14;
    static constexpr int ID_HIDE = 15;
    static constexpr int ID_TEXTRECT = 16;
    static constexpr int ID_PAD_ON = 17;
    static constexpr int ID_PAD_OFF = 18;
    static constexpr int ID_TRANSLATE = 19;

    // The pictures. An "_L" one is lit, an "_H" one greyed.
    static constexpr int TEX_BG_HIDE1 = 0;
    static constexpr int TEX_BG_HIDE2_TOP = 1;
    static constexpr int TEX_BG_HIDE2_BOTTOM = 2;
    static constexpr int TEX_BUTTON = 3;
    static constexpr int TEX_BUTTON_L = 4;
    static constexpr int TEX_BUTTON_H = 5;
    static constexpr int TEX_SBUTTON = 6;
    static constexpr int TEX_SBUTTON_L = 7;
    static constexpr int TEX_SBUTTON_H = 8;
    static constexpr int TEX_QUORVEL1 = 9;
    static constexpr int TEX_QUORVEL2 = 10;
    static constexpr int TEX_COPYLIGHT = 11;
    static constexpr int TEX_COPYLIGHT_EN = 12;
    static constexpr int TEX_PAD_ON = 13;
    static constexpr int TEX_PAD_OFF = 14;
    static constexpr int TEX_SOFT1_FRAME = 15;
    static constexpr int TEX_SOFT2_FRAME = 16;

    // The columns of a row of `COMPONENTS`: what the touch area adds on each side, and the `TEXTURES` rows drawn
    // normally, pressed and disabled (-1 for none). `TEXTURES` has the columns `T_IMG` to `T_H`.
    static constexpr int C_L = 0;
    static constexpr int C_R = 1;
    static constexpr int C_T = 2;
    static constexpr int C_B = 3;
    static constexpr int C_TEX = 4;
    static constexpr int C_TEX_ON = 5;
    static constexpr int C_TEX_HIDE = 6;

    struct Cell {
        float left = 0;
        float right = 0;
        float center = 0;
    };

    GamePad();
    /// Made on first use.
    static GamePad& GetInstance();
    /// Takes the pad's two pictures from the surface archive, and gives the number that it found. Without the first
    /// picture it ends with an error once the others are loaded, leaving the reference widths as they were. The count,
    /// and `CountSheets`, serve only the surfaces' set-up, which stops a start whose archive gave no picture.
    static int Load(JarInflater& jar);
    /// How many of the pad's pictures are loaded.
    static int CountSheets();

    /// The scale at which 320 of its units span the view.
    static float GetAutoScaleRatio();

    void Draw(Graphics& g) override;
    void OnTouchEvent(TouchEvent& evt) override;
    bool IsGameSurface() override { return false; }
    void RotateClear() override {}

    int GetMode() const { return mode_; }
    void SetMode(int mode) { mode_ = mode; }
    /// The keys lie in the corners of the view, not under it.
    bool IsOverView() const { return mode_ == MODE_OVERLAP || mode_ == MODE_RACE; }
    int GetLayoutMode() const { return layoutMode_; }
    void SetLayoutMode(int mode);
    int GetOptionPage() const { return optionPage_; }
    void SetOptionPage(int page) { optionPage_ = page; }

    /// Draws a button and, unless it is disabled, registers its area.
    void AddTouch(Graphics& g, float x, float y, int id, int value = 0, bool enable = true);
    void DrawImage(Graphics& g, float x, float y, int imgId);
    void DrawScaledImage(Graphics& g, float x, float y, float w, float h, int imgId);
    /// Cell `index` of `max` equal ones, `padding` apart; returned by value in place of the shared
    /// `getEvenlyDivisionArea_tmp_`.
    static Cell GetDivisionArea(float left, float right, float padding, int index, int max);
    /// Whether the right soft key shows that entry of the soft-label table, in any language.
    static bool IsRightLabel(int label);

    /// A label line: a text, then up to two colour parts, each after a "|": the text's colour and the fill.
    struct ParsedLabel {
        std::vector<String> parts;  ///< The text split at commas; the first part is shown.
        std::optional<int> color;
        std::optional<int> fill;
    };
    /// Parsed once, and kept in `dicLabels_` under the whole line.
    static const ParsedLabel& ParseLabel(const String& labelLine);

    /// One touch event of a long press that began at `begin` (0 for none): DOWN stores `now`. True once, for an ON
    /// of a button that is `held` while `allowed`, more than `millis` after the DOWN; the press is forgotten then,
    /// on LOST, and on CANCEL where `cancelEnds` says so.
    static bool LongPress(int type, int64_t now, int64_t& begin, int millis, bool held, bool allowed, bool cancelEnds);

    bool visibleTouchRange_ = false;  ///< Touch areas are outlined.

private:
    static const TextureRow& GetTexture(int imgId);
    static TouchEffect::Picture GetPicture(int imgId);

    void DrawBands(Graphics& g, int above, int below);
    void DrawKeyBar(Graphics& g, int bandHeight);
    void DrawMiddleKeys(Graphics& g, int y);
    void DrawDeveloperStrip(Graphics& g, int y);
    void DrawCornerKeys(Graphics& g);
    void AddLeftKey(Graphics& g, float x, float y);
    void AddSoftKey(Graphics& g, float x, float y, int id, int softKey);
    void AddRestoreStrip();
    bool ShowsDeveloperButtons() const;

    /// Null for a button without a label.
    String GetLabelLine(int id);
    void DrawLabel(Graphics& g, float x, float y, int id);
    void RegisterButton(int x, int y, int id, int value);
    void OnClick(const TouchComponent& button);
    void SwitchMode(int mode);
    void HoldKey(const TouchEvent& evt);
    bool TrackLongPress(const TouchEvent& evt, int64_t& begin, int millis, bool allowed, bool cancelEnds) const;
    void Flash(const Ref<TouchComponent>& button);

    static inline Ref<GamePad> instance_;
    static inline std::map<String, ParsedLabel> dicLabels_;
    /// The pictures of `FILENAMES`, by `T_IMG`; loaded by `Load` before the pad is made.
    static inline std::array<Ref<Image>, 2> images_;
    /// The option page's label, as built for `optionCachePage_`.
    static inline String optionCacheLabel_;
    static inline int optionCachePage_ = -1;

    Ref<Font> font_;
    int mode_ = MODE_PLAIN;
    int layoutMode_ = 0;
    int optionPage_ = 0;
    int optionPageMax_ = 2;
    bool hide_ = false;  ///< The developer strip is hidden until the bottom edge is tapped.
    bool hideDebugButton_ = false;
    // When each long press began; 0 while it is not held.
    int64_t webTouchBegin_ = 0;
    int64_t exitTouchBegin_ = 0;
    int64_t padTouchBegin_ = 0;
};

}  // namespace game
