// GameView: the surface on which every form draws and registers its touch areas, 240 game pixels across.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "framework/app/surface_base.h"
#include "framework/base/rect.h"
#include "game/screen/touch_effect.h"
#include "game/screen/touch_ids.h"
#include "runtime/runtime.h"

namespace quorvel {
class Font;
class FormBase;
class Graphics;
class Image;
class JarInflater;
class Seb;
class TouchValueAccessor;
}  // namespace quorvel

namespace game {

/// The view keeps no `app_`, `canvas_`, `effMan_` or `formMan_`: the application, the `Canvas`, the
/// `TouchEffectManager` and the `FormManager` are singletons, which it asks for by `GetInstance()` where it uses them.
class GameView : public SurfaceBase, public TouchIds {
public:
    // The pictures of the controls that the view draws itself. An "_L" one is larger and lit.
    static constexpr int TEX_NONE = -1;
    static constexpr int TEX_LEFT_ARW = 0;
    static constexpr int TEX_RIGHT_ARW = 1;
    static constexpr int TEX_LEFT_ARW_L = 2;
    static constexpr int TEX_RIGHT_ARW_L = 3;
    static constexpr int TEX_MINUS = 4;
    static constexpr int TEX_PLUS = 5;
    static constexpr int TEX_MINUS_L = 6;
    static constexpr int TEX_PLUS_L = 7;
    static constexpr int TEX_MARKER_LEFT = 8;
    static constexpr int TEX_MARKER_CENTER = 9;
    static constexpr int TEX_MARKER_RIGHT = 10;
    static constexpr int TEX_TRACK_BAR = 11;
    static constexpr int TEX_NOTES = 12;
    static constexpr int TEX_MARKER_TL = 13;
    static constexpr int TEX_MARKER_TC = 14;
    static constexpr int TEX_MARKER_TR = 15;
    static constexpr int TEX_MARKER_ML = 16;
    static constexpr int TEX_MARKER_MC = 17;
    static constexpr int TEX_MARKER_MR = 18;
    static constexpr int TEX_MARKER_BL = 19;
    static constexpr int TEX_MARKER_BC = 20;
    static constexpr int TEX_MARKER_BR = 21;

    // The `args` of a scroll bar's option. The last may be left out: the `VALUE_` type of the cursor that moves along.
    static constexpr int SCROLL_ROWS = 0;
    static constexpr int SCROLL_VISIBLE = 1;
    static constexpr int SCROLL_FOCUS_TYPE = 2;

    // The lower half of a scroll button's value.
    static constexpr int SCROLL_UP = 0;
    static constexpr int SCROLL_DOWN = 1;

    // The kinds of queued marker frame, the first element of a `delayPaintBuffer_` entry.
    static constexpr int MARKER_THREE_PIECE = 0;  ///< Around a touch area.
    static constexpr int MARKER_NINE_PIECE = 1;   ///< A whole frame, for the swipe box.

    struct ScrollThumb {
        int top = 0;
        int length = 0;
    };

    GameView();
    /// Made on first use.
    static GameView& GetInstance();
    /// Takes the view's two pictures from the surface archive, and gives the number that it found; a picture that
    /// fails to load ends the loading, leaving it and the one after it empty.
    static int Load(JarInflater& jar);

    void Draw(Graphics& g) override;
    void OnTouchEvent(TouchEvent& e) override;
    bool IsGameSurface() override { return true; }
    void RotateClear() override { ClearMarker(); }
    using SurfaceBase::OnKeyDown;
    void OnKeyDown(int /*key*/) override { ClearMarker(); }
    /// Adds the scroll buttons and the marker's release area, and paints the queued markers.
    void EndTouchRegist(Graphics& g) override;
    /// A menu under a menu keeps its areas, so that a tap on the main menu under an open submenu reaches it: without
    /// this the form stack would block them and the submenu's left margin would take the main menu's taps.
    bool CanForceRegistTouch(const Ref<FormBase>& form) override;

    /// The width of the pad's side keys where they overlap the view, else 0.
    int GetSideSoftWidth() const;

    // ---- Registering areas, while drawing. Each returns null when nothing was registered. ----

    /// The whole view.
    static Ref<TouchComponent> AddTouch(int id, int value = 0, Ref<TouchOption> opt = nullptr);
    static Ref<TouchComponent> AddTouch(int id, Ref<TouchOption> opt) { return AddTouch(id, 0, std::move(opt)); }
    /// Relative to the drawing origin. Track bars, scroll bars and plus and minus buttons are drawn as well.
    static Ref<TouchComponent> AddTouch(Graphics& g, int id, int x, int y, int w, int h, int value = 0,
                                        Ref<TouchOption> opt = nullptr);
    /// Draws a part of `img`, and registers it.
    static Ref<TouchComponent> AddTouch(Graphics& g, int id, const Ref<Image>& img, int x, int y, int u, int v, int w,
                                        int h, int value = 0, Ref<TouchOption> opt = nullptr);
    /// The bounds of a frame, which is not drawn; for the arrow ids, the view's own arrow is drawn in its place.
    static Ref<TouchComponent> AddTouch(Graphics& g, int id, int x, int y, Seb& seb, int frame, int value = 0,
                                        Ref<TouchOption> opt = nullptr);

    /// Whether two rectangles overlap or touch.
    static constexpr bool CheckHitRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
        return x1 <= x2 + w2 && x2 <= x1 + w1 && y1 <= y2 + h2 && y2 <= y1 + h1;
    }

    // ---- Touch values. Without an accessor they are the top form's. ----

    /// Sets a packed value, then the extension values of `c`, which may be null.
    static void Set(int value, const Ref<TouchComponent>& c);
    static void Set(int type, int value, const Ref<TouchComponent>& c);
    static void Set(TouchValueAccessor& va, int value, const Ref<TouchComponent>& c);
    static void Set(TouchValueAccessor& va, int type, int value, const Ref<TouchComponent>& c);
    static int Get(int type);
    static int Get(TouchValueAccessor& va, int type);
    static Ref<FormBase> GetTouchValueAccessor();
    /// `type` is a `VALUE_` constant, or its unshifted number.
    static int Join(int type, int v);
    /// The first key that the area's option names, else `defaultKey`.
    static int GetKey(const TouchComponent& c, int defaultKey);

    /// Starts a `TouchEffect::ID_` effect, showing a `TEX_` picture.
    Ref<TouchEffect> AddEffect(int id, int x, int y, int imgId, const Ref<TouchComponent>& c);

    // ---- The marker: a first tap marks an area, and a second one confirms it. ----

    static void ClearMarker();
    static bool CheckMarker(int id, int value) { return CheckMarker(TouchComponent::GetKey(id, value)); }
    static bool CheckMarker(int64_t key);
    /// Queues a pulsing frame to be painted over everything else: `paint` is its kind, then x, y, width and height in
    /// view coordinates; the context's scale is added to the copy that is queued.
    void AddDelayPaintBuffer(Graphics& g, const std::array<int, 5>& paint);

    // ---- Drawing aids ----

    /// Whether a frame of an arrow's animation does.
    static constexpr bool PointsLeft(int frame) { return frame == 0 || frame == 3; }
    /// The offset and size at which a `TEX_` picture is drawn, returned by value in place of a shared array.
    static RectF GetImageRect(int imgId);
    void DrawImage(Graphics& g, float x, float y, int imgId);
    void DrawScaledImage(Graphics& g, float x, float y, float w, float h, int imgId);
    void DrawMarker(Graphics& g, int x, int y, int width, int height);
    /// Nothing when no thumb fits; the thumb is returned by value in place of a shared array.
    std::optional<ScrollThumb> DrawVerticalScroll(Graphics& g, int x, int y, int w, int h, int value, int maximum,
                                                  int largeChange, bool touch, int type);

private:
    static constexpr int64_t NO_MARK = -1;

    static constexpr int GetArrowPicture(int frame, bool lit) {
        if (PointsLeft(frame)) return lit ? TEX_LEFT_ARW_L : TEX_LEFT_ARW;
        return lit ? TEX_RIGHT_ARW_L : TEX_RIGHT_ARW;
    }

    void DrawForms(Graphics& g);
    void DrawDeveloperAids(Graphics& g) const;

    // These three return what can be touched of the control.
    Rect DrawControl(Graphics& g, int id, const Rect& area, int value, const Ref<TouchOption>& opt);
    Rect DrawTrackBar(Graphics& g, int id, const Rect& area, int value, const TouchOption& opt);
    Rect DrawScrollBar(Graphics& g, int id, const Rect& area, int value, TouchOption& opt);
    void DrawHighlights(Graphics& g, int id, const Rect& area, int value, const TouchOption& opt);
    void DrawMarker(Graphics& g, int kind, const Rect& area);
    void PaintMarkers(Graphics& g);

    /// `g` is null for an area that covers the whole view.
    Ref<TouchComponent> _addTouch(Graphics* g, int id, Rect area, int value, Ref<TouchOption> opt);
    Rect GetWholeArea() { return {0, 0, GetGameWidth(), GetGameHeight()}; }
    Rect GetHitArea(int id, const Rect& area, int value, Ref<TouchOption>& opt);
    Rect KeepClearOfCommands(Rect button, int value) const;
    void FinishScrollList();
    void FinishListEnds(const std::vector<Ref<TouchComponent>>& rows, const Ref<TouchComponent>& bar);

    /// Marks an area that needs two taps; false when this tap confirms it.
    bool MarkFirst(const TouchComponent& area);
    void OnTouchDlgSel(const TouchEvent& e);
    void OnTouchList(const TouchEvent& e);
    void OnTouchScrollList(const TouchEvent& e);
    void OnTouchButton(const TouchEvent& e);
    void OnTouchUnMarker(int type);
    void OnTouchGradationBox(const Ref<TouchComponent>& area);

    static inline Ref<GameView> instance_;
    /// The pictures of `FILENAMES`, by `T_IMG`; loaded by `Load` before the view is made.
    static inline std::array<Ref<Image>, 2> images_;

    Ref<Font> font_;
    bool addScrollMargin_ = false;  ///< The latest scroll bar asked for wider rows.
    int64_t markComponentKey_ = NO_MARK;
    int markComponentFrame_ = 0;
    int loopFrame_ = 0;
    /// Kind, x, y, width, height, and the context's scale times 100 when it was queued.
    std::vector<std::array<int, 6>> delayPaintBuffer_;
};

}  // namespace game
