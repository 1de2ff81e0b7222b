/*
 * Flashes a swelling, fading copy of whatever was touched, added onto the picture already on
 * screen. The manager takes a free record from its pool, fills it through Init and lists it as
 * alive; from then on Frame moves it and reports its expiry, while Draw turns its age into a step
 * and picks a painter by its id. The id also decides which type the argument must hold, since Draw
 * reads the variant by that type. Actor glows take their position from the actor's current paint
 * records, the others from the record itself or its argument.
 */
#include "game/screen/touch_effect.h"

#include <algorithm>
#include <cmath>

#include "framework/app/surface_base.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/human.h"
#include "game/core/resources/lottery.h"
#include "game/core/resources/race.h"
#include "game/screen/box_drawing.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/game_form.h"
#include "game/screen/race_form.h"

namespace game {
namespace {

constexpr int LIFE_MILLIS = 400;
// Size and brightness change once per step, so a life of 400 ms shows steps 0 to 7.
constexpr int STEP_MILLIS = 50;

// The elements of an actor's paint record.
constexpr int PAINT_KIND = 0;
constexpr int PAINT_SEB = 3;
constexpr int PAINT_FRAME = 4;
constexpr int PAINT_X = 5;
constexpr int PAINT_Y = 6;
constexpr int PAINT_KIND_BODY = 1;

/// How much of 255 an effect still shows at a step of its life.
int GetOpacity(int id, int step) {
    // The opacity falls in a straight line. From step 0 to step 7 an actor goes from 128 to 23,
    // the lottery button and the tab from 180 to 40, and the rest from 160 to 34.
    if (id == TouchEffect::ID_HUMAN) return 128 - 15 * step;
    return id == TouchEffect::ID_LOT_BTN || id == TouchEffect::ID_TAB ? 180 - 20 * step : 160 - 18 * step;
}

/// A speed that would turn round stops.
void Move(float& position, float& speed, float acceleration, float seconds) {
    // The position advances by the speed from before this frame's acceleration. With speed 10,
    // acceleration -30 and half a second, it moves by 5, and the next speed, -5, has changed sign
    // and becomes 0.
    position += speed * seconds;
    const float next = speed + acceleration * seconds;
    speed = (next < 0) == (speed < 0) ? next : 0;
}

/// Adds the zoom of a map whose view begins `viewY` below the surface's top.
Matrix Zoomed(Matrix matrix, const SurfaceBase& surface, int percent, int viewY) {
    const float zoom = percent / 100.0f;
    // Scaling about the surface's corner would pull the top of the view upwards, and the
    // translation puts it back. At 50 percent, a view that begins 40 units down is drawn 20 units
    // too high and is then moved down by 20, in pixels of the surface's scale.
    return matrix.PostScale(zoom, zoom, surface.GetX(), surface.GetY())
        .PostTranslate(0, surface.GetScaleRatio() / 100 * (1 - zoom) * viewY);
}

void DrawBandGlow(Graphics& g, const SurfaceBase& surface, Human& member, const Human::PaintRecord& body, int lift,
                  int step) {
    const GameForm& screen = *App().frmGame_;
    // The body record holds map coordinates here, so the camera and the zoom are applied to the
    // position before the character is drawn. Zoomed is not used as well, because it would apply
    // the zoom twice; only its downward shift is repeated, as `drop`.
    const int x = screen.scale_ * (body[PAINT_X] + GameForm::VIEW_X - screen.camX_) / 100;
    const int y = screen.scale_ * (body[PAINT_Y] + GameForm::VIEW_Y - screen.camY_) / 100;
    const float drop = surface.GetScaleRatio() / 100 * (1 - screen.scale_ / 100.0f) * GameForm::VIEW_Y;
    g.SetMatrix(TouchEffect::Swell(surface, 2 + 0.3f * step, x, y - lift, true).PostTranslate(0, drop));
    app::DrawChara(g, x, y, body[PAINT_SEB], body[PAINT_FRAME], *App().characters_[member.characterIndex_], 0, -1);
}

void DrawCarGlow(Graphics& g, const SurfaceBase& surface, Human& car, const Human::PaintRecord& body, int lift,
                 int step) {
    // Unlike the character's, the car's recorded position is used as it stands. The swelling is
    // therefore built in unzoomed units, and the map's zoom is laid over the whole result.
    const Matrix swollen = TouchEffect::Swell(surface, 1.5f + 0.15f * step, body[PAINT_X], body[PAINT_Y] - lift, true);
    g.SetMatrix(Zoomed(swollen, surface, App().frmRace_->scale_, RaceForm::VIEW_Y));
    g.LinearFilter(true);
    app::DrawCar(g, body[PAINT_X], body[PAINT_Y], car, -1, PaintChara::FLAG_NO_AURA);
}

void DrawActorGlow(Graphics& g, const SurfaceBase& surface, const Ref<Human>& actor, int step) {
    const bool band = actor->type_ == Human::TYPE_CHINDON;
    // The touched actor can change while its glow lasts. A car glows only while it is visible and
    // still in the list of vehicles; a TYPE_CHINDON actor skips this test.
    if (!band && !(actor->Visible() && App().humans_[Human::TYPE_VEHICLE].Contains(actor))) return;

    // Only the first `paintNum_` records count. The first body record among them gives the place,
    // and without one, or without a bounding rectangle, nothing is drawn.
    const auto records = std::span(actor->paintInfo_).first(actor->paintNum_);
    const auto body =
        std::ranges::find(records, PAINT_KIND_BODY, [](const auto& record) { return record[PAINT_KIND]; });
    const auto bounds = actor->GetBoundingRect();
    if (body == records.end() || !bounds) return;
    (band ? DrawBandGlow : DrawCarGlow)(g, surface, *actor, *body, (*bounds)[3] / 3, step);
}

}  // namespace

void TouchEffect::Picture::Draw(Graphics& g, float x, float y, float drawnWidth, float drawnHeight) const {
    // Only the source rectangle is brought to whole numbers. The drawn place and size keep their
    // fractions, so the growth is not rounded here.
    g.DrawScaledImage(image, x, y, drawnWidth, drawnHeight, ToInt(source.X + 0.5f), ToInt(source.Y + 0.5f),
                      ToInt(source.Width + 0.5f), ToInt(source.Height + 0.5f));
}

void TouchEffect::Init(Ref<SurfaceBase> surface, int id, float x, float y, const Ref<TouchComponent>& component,
                       Argument arg) {
    surface_ = std::move(surface);
    id_ = id;
    x_ = x;
    y_ = y;
    // A pooled record still carries the speeds of its last use. A caller that wants motion must
    // therefore set them after Init.
    vx_ = vy_ = ax_ = ay_ = 0;
    // Both clocks start together, so the first Frame counts its interval from this moment.
    time_ = lastFrameTime_ = JSystem::CurrentTimeMillis();
    key_ = component ? component->GetKey() : 0;
    arg_ = std::move(arg);
}

bool TouchEffect::Frame() {
    const int64_t now = JSystem::CurrentTimeMillis();
    // The age is taken in full rather than on the low 32 bits of the two times: after the clock jumps by 2^31 ms or
    // more (a machine suspended for weeks, or a clock set forward) that difference turns negative, and the effect
    // would stay on the screen at a brightness beyond full for weeks more.
    if (now - time_ >= LIFE_MILLIS) return true;
    // The exchange stores `now` and yields the previous frame's time in one go. Frames 16 ms apart
    // give 0.016 seconds, so the motion does not depend on the frame rate.
    const float seconds = (now - std::exchange(lastFrameTime_, now)) / 1000.0f;
    Move(x_, vx_, ax_, seconds);
    Move(y_, vy_, ay_, seconds);
    return false;
}

void TouchEffect::Draw(Graphics& g) {
    const int step = static_cast<int>(JSystem::CurrentTimeMillis() - time_) / STEP_MILLIS;
    const int opacity = GetOpacity(id_, step);
    // This holds from step 9 for all ids, so a flash disappears at 450 ms even if Frame has not
    // yet dropped it.
    if (opacity < 1) return;

    // The matrix and the filter are saved before anything changes them, so a painter can replace
    // both and return without cleaning up.
    const Finally restore([&g, matrix = g.GetMatrix(), filter = g.IsLinearFilter()] {
        g.SetRenderMode();
        g.SetMatrix(matrix);
        g.LinearFilter(filter);
    });
    g.SetRenderMode(Graphics::OP_ADD, opacity);
    switch (id_) {
        case ID_BUTTON:
            DrawGrown(g, Get<Picture>(arg_), x_, y_, step);
            break;
        case ID_HUMAN:
            DrawActorGlow(g, *surface_, Get<Ref<Human>>(arg_), step);
            break;
        case ID_RACE_INFO:
            DrawRaceInfo(g, Get<Array<int>>(arg_), step);
            break;
        case ID_LOT_BTN:
        case ID_TAB:
        case ID_GRADATION_BOX:
            DrawBox(g, Get<Array<int>>(arg_), step);
            break;
    }
}

void TouchEffect::DrawGrown(Graphics& g, const Picture& picture, float x, float y, int step) const {
    const float scale = surface_->GetScaleRatio() / 100;
    // The picture grows by 2.5 units per step, and half of that is taken off its left and top so
    // that its centre stays put. At two pixels per unit, step 4 adds 20 pixels, 10 on each side.
    const float growth = scale * 2.5f * step;
    picture.Draw(g, surface_->GetX() + scale * x - growth / 2, surface_->GetY() + scale * y - growth / 2,
                 scale * picture.width + growth, scale * picture.height + growth);
}

void TouchEffect::DrawRaceInfo(Graphics& g, const Array<int>& arg, int step) const {
    const ResourceManager& package = *App().resRace_;
    const Sprite bar = package.seb[RESRACE_INFOBAR]->GetSprite(0, 0);
    // The capped width serves both the source and the drawn size, so a narrow bar is cropped at
    // its right rather than squeezed.
    const float width = std::min(bar.W(), arg[5]);
    const float height = bar.H();
    DrawGrown(g, {package.img[bar.TexId()], width, height, RectF(bar.U(), bar.V(), width, height)}, x_ + arg[1],
              y_ + arg[2], step);
}

void TouchEffect::DrawBox(Graphics& g, const Array<int>& arg, int step) const {
    constexpr int PRESSED = 1;
    const Rect box(arg[0], arg[1], arg[2], arg[3]);
    const int centerX = box.X + box.Width / 2;
    const int centerY = box.Y + box.Height / 2;
    // The gradation box goes to the surface's place as the other boxes do. Scaled alone, as the box is first put, it
    // would stand off its control by the surface's offset wherever the view does not begin at the window's corner.
    const bool gradation = id_ == ID_GRADATION_BOX;
    // At step 7 the gradation box is 1.175 times its size and the other boxes 1.35 times. The
    // matrix already holds the surface's scale and offset, so the drawing below stays in the
    // surface's units.
    g.SetMatrix(Swell(*surface_, 1 + (gradation ? 0.025f : 0.05f) * step, centerX, centerY, gradation));

    if (id_ == ID_LOT_BTN) {
        App().resLottery_->DrawSeb(g, centerX, centerY, RESLOTTERY_PULL_BUTTON, PRESSED);
    } else if (id_ == ID_TAB) {
        app::FillGradientRect(g, box.X, box.Y, box.Width, box.Height, app::Opaque(251, 213, 104),
                              app::Opaque(248, 246, 223), 0);
    } else {
        FillRect3(g, box.X, box.Y, box.Width, box.Height, app::Opaque(188, 146, 119), Graphics::WHITE,
                  app::Opaque(220, 255, 91));
    }
}

Matrix TouchEffect::Swell(const SurfaceBase& surface, float factor, int pivotX, int pivotY, bool wholePivot) {
    const float scale = surface.GetScaleRatio() / 100;
    // With a scale of 1.5, a pivot at 5 lies at 7.5 pixels, or at 7 when cut.
    const float x = wholePivot ? std::trunc(scale * pivotX) : scale * pivotX;
    const float y = wholePivot ? std::trunc(scale * pivotY) : scale * pivotY;
    // The order matters: units become pixels, the surface's offset is added, and only then does
    // the swelling act, about a pivot given in screen pixels.
    return Matrix::Scale(scale, scale)
        .PostTranslate(surface.GetX(), surface.GetY())
        .PostScale(factor, factor, surface.GetX() + x, surface.GetY() + y);
}

void TouchEffect::FillRect3(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3) {
    // Each layer lies one unit inside the last. For a box 10 wide the calls get widths of 9, 7 and
    // 6, so a box must be more than 4 wide and high to have any fill.
    g.DrawRect(x, y, width - 1, height - 1, color1);
    g.DrawRect(x + 1, y + 1, width - 3, height - 3, color2);
    g.FillRect(x + 2, y + 2, width - 4, height - 4, color3);
}

TouchEffectManager& TouchEffectManager::GetInstance() {
    static TouchEffectManager instance;
    return instance;
}

Ref<TouchEffect> TouchEffectManager::AddEffect(Ref<SurfaceBase> surface, int id, float x, float y,
                                               const Ref<TouchComponent>& component, TouchEffect::Argument arg) {
    Ref<TouchEffect> effect;
    for (const Ref<TouchEffect>& pooled : effectsBuffer_) {
        // A record counts as free when it is absent from `effects`, so expiry and the Remove
        // methods return it to the pool just by unlisting it.
        if (!effects.Contains(pooled)) {
            effect = pooled;
            break;
        }
    }
    if (!effect) {
        effect = Make<TouchEffect>();
        effectsBuffer_.Add(effect);
    }
    effect->Init(std::move(surface), id, x, y, component, std::move(arg));
    Add(effect);
    return effect;
}

void TouchEffectManager::Draw(Graphics& g) {
    for (const Ref<TouchEffect>& effect : effects) {
        try {
            effect->Draw(g);
        } catch (const Exception& error) {
            if (Config::PRINT) Log::Info(error);
        }
    }
}

void TouchEffectManager::Frame() {
    // The test does the moving as well: each living effect has its Frame called once here, and the
    // same pass drops those that return true.
    std::erase_if(effects.List(), [](const Ref<TouchEffect>& effect) { return effect->Frame(); });
}

void TouchEffectManager::RemoveId(int id) {
    std::erase_if(effects.List(), [&](const Ref<TouchEffect>& effect) { return effect->id_ == id; });
}

void TouchEffectManager::RemoveSurface(const SurfaceBase& surface) {
    std::erase_if(effects.List(), [&](const Ref<TouchEffect>& effect) { return effect->surface_ == &surface; });
}

void TouchEffectManager::RemoveComponentId(const SurfaceBase& surface, int componentId) {
    std::erase_if(effects.List(), [&](const Ref<TouchEffect>& effect) {
        // This is wider than removal by key: effects whose keys differ but yield the same id all
        // go.
        return effect->surface_ == &surface && TouchComponent::GetId(effect->key_) == componentId;
    });
}

void TouchEffectManager::RemoveComponentKey(const SurfaceBase& surface, int64_t componentKey) {
    std::erase_if(effects.List(), [&](const Ref<TouchEffect>& effect) {
        return effect->surface_ == &surface && effect->key_ == componentKey;
    });
}

}  // namespace game
