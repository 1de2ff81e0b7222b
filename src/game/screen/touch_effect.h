// The short flashes that acknowledge a touch, and the list of those that are alive.
#pragma once

#include <variant>

#include "framework/base/rect.h"
#include "framework/base/vector.h"
#include "framework/render/matrix.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class Image;
class SurfaceBase;
class TouchComponent;
}  // namespace quorvel

namespace game {

class Human;

class TouchEffect : public Object {
public:
    static constexpr int ID_BUTTON = 0;     ///< Takes a `Picture`.
    static constexpr int ID_BUILDTAB = 1;   ///< Draws nothing.
    static constexpr int ID_HUMAN = 2;      ///< Takes the actor.
    static constexpr int ID_MAPCHIP = 3;    ///< Takes cell x, cell y, facility and frame; draws nothing.
    static constexpr int ID_RACE_INFO = 4;  ///< Takes ints: 1 and 2 are an offset, 5 caps the width.
    static constexpr int ID_LOT_BTN = 5;    ///< Takes x, y, width and height, as the next two do.
    static constexpr int ID_TAB = 6;
    static constexpr int ID_GRADATION_BOX = 7;

    /// A button effect's argument, the pair of a picture and its six floats, as one typed struct.
    struct Picture {
        void Draw(Graphics& g, float x, float y, float drawnWidth, float drawnHeight) const;

        Ref<Image> image;
        float width = 0;
        float height = 0;
        RectF source;
    };
    using Argument = std::variant<std::monostate, Picture, Ref<Human>, Array<int>>;

    void Init(Ref<SurfaceBase> surface, int id, float x, float y, const Ref<TouchComponent>& component,
              Argument arg = {});
    /// Moves it; true once it has expired.
    bool Frame();
    void Draw(Graphics& g);

    /// Two outlines around a fill.
    static void FillRect3(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3);
    /// From a surface's units to the screen, enlarged by `factor` about the screen point of a point in units; that
    /// screen point is cut to whole pixels when `wholePivot`, as the glows of actors and the gradation box take it.
    static Matrix Swell(const SurfaceBase& surface, float factor, int pivotX, int pivotY, bool wholePivot);

    Ref<SurfaceBase> surface_;
    // In the surface's units, and seconds.
    float x_ = 0;
    float y_ = 0;
    float vx_ = 0;
    float vy_ = 0;
    float ax_ = 0;
    float ay_ = 0;
    int64_t time_ = 0;
    int64_t lastFrameTime_ = 0;
    int64_t key_ = 0;  ///< That of the touched area; 0 without one.
    int id_ = ID_BUTTON;
    Argument arg_;

private:
    void DrawGrown(Graphics& g, const Picture& picture, float x, float y, int step) const;
    void DrawRaceInfo(Graphics& g, const Array<int>& arg, int step) const;
    void DrawBox(Graphics& g, const Array<int>& arg, int step) const;
};

class TouchEffectManager {
public:
    static TouchEffectManager& GetInstance();

    /// The first pooled record that is not alive, or a new one. The caller may still change the speeds and the
    /// argument of what is returned, until the record expires.
    Ref<TouchEffect> AddEffect(Ref<SurfaceBase> surface, int id, float x, float y, const Ref<TouchComponent>& component,
                               TouchEffect::Argument arg = {});
    void Add(Ref<TouchEffect> effect) { effects.Add(std::move(effect)); }

    /// The oldest first. An effect that fails is skipped.
    void Draw(Graphics& g);
    /// Moves the effects and drops the expired ones.
    void Frame();

    void Clear() { effects.Clear(); }
    void RemoveEffect(int index) { effects.RemoveElementAt(index); }
    void RemoveEffect(const Ref<TouchEffect>& effect) { effects.RemoveElement(effect); }
    void RemoveId(int id);
    void RemoveSurface(const SurfaceBase& surface);
    void RemoveComponentId(const SurfaceBase& surface, int componentId);
    void RemoveComponentKey(const SurfaceBase& surface, int64_t componentKey);

    Vector<Ref<TouchEffect>> effects;
    /// Every record ever made, reused once it has left `effects`, so that touches do not allocate. It never shrinks.
    Vector<Ref<TouchEffect>> effectsBuffer_;
};

}  // namespace game
