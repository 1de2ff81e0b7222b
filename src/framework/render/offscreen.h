// Off-screen render targets: a retained static layer and a dynamic layer, drawn once per frame into an image.
#pragma once

#include <functional>
#include <vector>

#include "framework/render/image.h"
#include "host/draw_types.h"
#include "runtime/runtime.h"

namespace host {
class Camera;
}

namespace quorvel {

class Graphics;
class Material;
class MeshManager;

/// Each frame the target asks its owner for its size, runs the dynamic callback and draws the meshes of both layers
/// into its image, which is then drawn like any other. It lives until `Dispose`.
class Offscreen : public Object {
public:
    /// A dynamic callback returns false to keep the previous picture, which costs nothing.
    using RenderMethod = std::function<bool(Graphics& g, Offscreen& offscreen)>;
    using MultiRenderMethod = std::function<bool(Graphics& g, Offscreen& offscreen, int id)>;
    using GetLayoutMethod =
        std::function<void(int& width, int& height, quorvel::Image::Format& format, quorvel::Image::Filter& filter)>;

    /// A lower `order` renders earlier; `density` is the number of texture pixels per drawing pixel. Only `layout` is
    /// required. `layoutOwner` is the object that the layout callback belongs to. Callable from any thread.
    static Ref<Offscreen> CreateOffscreen(RenderMethod dynamicRender, RenderMethod staticRender, GetLayoutMethod layout,
                                          int order, int density, Weak<Object> layoutOwner = nullptr);
    /// A target may be disposed from inside its own callback.
    void Dispose();
    static void DisposeAll();

    /// Paints once into the top-left of an image's own texture. Callable from any thread.
    static void Render(const Ref<quorvel::Image>& image, RenderMethod render);
    /// Renders now, even if the target has already done so in this frame.
    void Render();

    /// Draws the static layer anew through the static callback; every later pass shows it.
    void RenderStatics();
    /// Adds to the static layer, and applies the removals queued on it. `method` may be null.
    void RenderAlterStatics(const RenderMethod& method);
    /// Draws anew one of several static layers.
    void RenderMultiStatics(int id, const MultiRenderMethod& method);

    /// For render callbacks: clears the colour of the active target.
    void Clear(int color);
    void Clear(int r, int g, int b, int a);
    /// For `Graphics`: draws what the dynamic layer holds so far, before the clip changes.
    void Flush();

    // The layers' transforms, in drawing pixels with y downwards; they take effect at the next pass.

    void SetStaticsTransform(float x, float y, float depth, float scaleX, float scaleY);
    void SetStaticsTransform(const host::Matrix4& matrix);
    void SetMultiStaticsTransform(int id, int x, int y, int depth, float scaleX, float scaleY);
    void SetMultiStaticsTransform(int id, const host::Matrix4& matrix);
    void SetDynamicsTransform(float x, float y, float depth, float scaleX, float scaleY);
    void SetDynamicsTransform(const host::Matrix4& matrix) { dynamicTransform_ = matrix; }

    /// Replaced whenever the size or the format changes, so ask for it in every frame.
    const Ref<quorvel::Image>& Image() const { return image_; }
    const Ref<quorvel::Image>& GetImage() const { return image_; }
    /// True while the image holds no complete picture: the dynamic callback must then draw.
    bool IsEmpty() const { return isEmpty_; }
    int Density() const { return density_; }
    /// The texture's size: the layout's times the density, rounded up to a power of two.
    int GetWidth() const { return image_->width_; }
    int GetHeight() const { return image_->height_; }

    /// A blurred target shows no texts, balloons or touch areas.
    void SetBlur(bool blur);
    bool GetBlur() const { return blur_; }

    static bool IsRendering() { return rendering_; }
    static int GetDepthBits() { return DepthBits; }
    static void SetLowDepthScaling(float scale) { lowDepthScaling_ = scale; }
    static float GetLowDepthScaling() { return lowDepthScaling_; }

    /// Every live target, in order of creation.
    static inline std::vector<Ref<Offscreen>> offscreenList_;
    static inline bool rendering_ = false;
    /// Set by the start-up probe.
    static inline int DepthBits = 0;
    /// Shrinks depths for a depth buffer of 16 bits.
    static inline float lowDepthScaling_ = 1.0f;
    /// The longest side of a target that renders correctly; -1 until one grows large enough to ask. It is worked out
    /// from the host's largest target side, in place of rendering a magenta picture and reading it back: the host's
    /// driver renders every side that it reports, and the rendered check would cost a target of 8192 x 8192 with its
    /// depth buffer (768 MB). The steps are the rendered check's: 8192, halved up to three times, else 1024.
    static inline int RESOLUTION_MAX = -1;
    /// The limit that the rendered check finds on a device whose largest target side is `largestSide`.
    static int ProbeResolution(int largestSide);

    RenderMethod DynamicRender;
    RenderMethod StaticRedner;
    GetLayoutMethod GetLayout;
    Weak<Object> layoutOwner_;
    Ref<quorvel::Image> image_;
    host::Matrix4 dynamicTransform_;
    bool useLowDepthScaling_ = true;
    int useDensity_ = 1;  ///< The density after the resolution limit.

private:
    /// The layer meshes of one mesh manager still to be drawn; a pass collects them in a list of its own, in place of
    /// the per-pass arrays `renderMatrix_`, `renderMesh_`, `renderIndex_`, `renderLength_` and `renderList_`. The
    /// picture's touch tasks are set aside with their components, in place of a `touchComponentBuffer_`.
    struct Slot;

    static Ref<Offscreen> Instantiate(RenderMethod dynamicRender, int order);
    static int AdjustDensity(int width, int height, int density);
    void Layout(bool force);
    bool Resize(int width, int height, quorvel::Image::Format format, quorvel::Image::Filter filterMode, bool force);
    void ReplaceTarget(Ref<host::RenderTarget> target);
    /// Leaves the frame loop and releases the picture and the contexts, unless a pass is running, which does so.
    void DestroyInstance();
    void ReleaseResources();
    host::Matrix4 MakeTransform(float x, float y, float depth, float scaleX, float scaleY) const;
    void ApplyDensity(Graphics& g) const;

    void LateUpdate();
    void OnPostRender();
    void RefreshStatics();
    void RunPass();
    bool RunDynamicRender(const Ref<Graphics>& g);
    void KeepPicture();
    void DrawPicture(const Graphics& g);
    std::vector<Slot> CollectSlots(const Graphics& g);
    void DrawMerged(std::vector<Slot>& slots);
    void MoveTasksWithDynamicLayer();
    void DropTasks();

    static inline bool WARNING = false;  ///< The notice of a lowered density has been given.

    Ref<host::Camera> camera_;
    Ref<Graphics> graDynamics_;
    Ref<Graphics> graStatics_;
    int density_ = 1;
    bool isEmpty_ = true;
    bool clear_ = true;  ///< The next pass starts from transparent black.
    bool dispose_ = false;
    bool inPass_ = false;
    bool staticRenderd_ = false;
    bool postRenderLocK_ = false;                                  ///< This frame's pass has run.
    std::vector<host::Matrix4> staticTransform_{host::Matrix4{}};  ///< By mesh id.
    host::Matrix4 staticTransformGen_;                             ///< For the ids beyond.
    /// Those of the picture that the image holds; its size is their count (`lastRenderMaterialCount_`).
    std::vector<Ref<Material>> lastRenderMaterials_;
    /// The mesh managers that the last pass that drew drew, the dynamic one first.
    std::vector<Weak<MeshManager>> lastRenderManagers_;
    /// Also what keeps the image's texts, balloons and touch areas off while blurred, so there is no separate flag to
    /// skip them (`guiSkip_`). The host blurs a target itself, with no effect object (`blurObject_`) or shader that
    /// could be missing, so the setter has no failure to report.
    bool blur_ = false;
    bool blurEnabled_ = false;  ///< Off once a picture that is kept has been blurred enough.
    int blurFrame_ = 0;
};

}  // namespace quorvel
