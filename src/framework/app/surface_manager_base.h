// SurfaceManagerBase: the ordered surfaces, their drawing, and the touch dispatch across all of them.
#pragma once

#include <array>
#include <vector>

#include "framework/app/paint_rect_tool.h"
#include "framework/app/surface_base.h"
#include "framework/base/vector.h"

namespace quorvel {

/// A draw pass is `ClearTouchComponent`, `DoAdjustSurfaceLayout`, `BeginTouchRegist`, `Draw`, `EndTouchRegist` and
/// `DrawComponents`; an update is `DoEvents`. UI thread only.
class SurfaceManagerBase : public Object {
public:
    /// Gives each surface its location, size and scale.
    virtual void AdjustSurfaceLayout() = 0;
    virtual void Draw(Graphics& g);
    /// Marks every touch area in cyan and red.
    virtual void DrawComponents(Graphics& g);

    /// The surface that is being drawn, else null.
    static Ref<SurfaceBase> CurrentSurface() { return currentSurface_; }
    Vector<Ref<SurfaceBase>> GetSurfaceList() const { return surfaceList_; }
    /// The union of the surfaces: x, y, width, height. Returned by value in place of a shared `getBoundingRect_tmp`
    /// that each call would refill.
    std::array<int, 4> GetBoundingRect() const;

    void DoAdjustSurfaceLayout();
    void ClearTouchComponent();
    void BeginTouchRegist(Graphics& g);
    void EndTouchRegist(Graphics& g);

    /// Offers the frame's motion to the areas until one consumes it: the highest priority first, then the later
    /// surface, then the later registration.
    void DoEvents();
    /// Whether an area that accepts right clicks holds the screen point.
    bool CheckTouchRightComponent(int x, int y);

    void OnKeyDown(int key);
    void OnKeyDown(int keyCode, const KeyEvent& evt);
    void OnKeyUp(int key);
    void OnKeyUp(int keyCode, const KeyEvent& evt);

    /// Whether a strip covers the bottom inset of a bezel-less screen.
    static bool IsDrawAutoSafeArea();
    /// The left, top, right or bottom inset (0 to 3) in screen pixels.
    static int GetAutoSafeArea(int safeIndex);
    static void UpdateAutoSafeArea();

    /// Wraps each surface's drawing in a GL render bracket.
    static void SetAutoGLRender(bool use, bool clipEnable);
    static bool IsAutoGLRender() { return autoGLRender_; }

    // The device rotates the screen by itself, so these have nothing to do.
    void CheckScreenRotation(bool /*skip*/ = false) {}
    void DisposeRotatingBuffer() {}
    bool CheckRotatingBuffer() const { return false; }
    bool CheckNativeRotation() const { return true; }
    bool IsRotating() const { return false; }

    Vector<Ref<SurfaceBase>> surfaceList_;  ///< Bottom first.
    static inline Ref<SurfaceBase> currentSurface_;

private:
    struct Candidate {
        Ref<TouchComponent> area;
        Ref<SurfaceBase> surface;
    };

    void DrawSurface(Graphics& g, const Ref<SurfaceBase>& surface);
    void OfferMotion();
    void DrawDeveloperAids(Graphics& g);
    void UpdateDeveloperAids();

    static inline bool autoGLRender_ = false;
    static inline bool autoGLRenderClipEnable_ = false;
    static inline Array<int> safeArea_;

    /// The work list of the dispatch: its capacity grows to the largest total of areas seen and never shrinks, but it
    /// is emptied after each dispatch so that it holds no area past its pass.
    std::vector<Candidate> components_;
    /// The paint-rectangle tool, with its rectangles (`paintRects_`, `currentPaintRect_`, `currentPaintPoint_`) and
    /// `GetSelectPaintPoint`, `GetPaintRect` and `GetPaintHandlePoint`, kept in a class of its own; only the manager
    /// reaches it.
    PaintRectTool paintTool_;
    bool mouseWasDown_ = false;
};

}  // namespace quorvel
