// One car, drawn layer by layer from its model's animation. A layer's texture id says what fills it.
#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/app/application.h"
#include "framework/base/graph.h"
#include "framework/base/quorvel_math.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/resources/game.h"
#include "game/core/resources/race.h"
#include "game/core/util_geometry.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/sprite_pieces.h"
#include "game/staff/group.h"

namespace game::app {
namespace {

// Layer codes. Any other one that is not negative is a plain picture of the vehicle package.
constexpr int CODE_SHOT = -11;
// This layer is never painted; its rectangle limits where the driver shows.
constexpr int CODE_DRIVER_CLIP = -10;
constexpr int CODE_LAST_TIRE = 24;
constexpr int CODE_LAST_TURNING = 29;
constexpr int CODE_DRIVER_HEAD = 30;
constexpr int CODE_DRIVER_BODY = 31;
constexpr int CODE_ROTATING = 33;
constexpr int CODE_EFFECT = 35;
constexpr int CODE_FIRST_BODY = 50;
constexpr int CODE_LAST_BODY = 199;

// Layers by their place in a frame.
constexpr int LAYER_SHADOW = 0;
// The effect is drawn just before this layer, over the shadow and under the car. A drawing that
// begins at layer 2 or later goes without it.
constexpr int LAYER_DOWNFORCE = 1;
constexpr int LAYER_MOON = 3;

constexpr int NONE = -1;
constexpr int DIRECTIONS = 8;
constexpr int HOVER_HEIGHT = 15;
constexpr int SHADOW_FADE_HEIGHT = 40;
constexpr int LION_CROUCH = 7;
constexpr int EFFECT_CELLS = 8;

// Three tyre pictures share a glow, which trails behind in copies two pixels apart.
constexpr int FIRST_GLOW_IMAGE = 40;
constexpr int TIRES_PER_GLOW = 3;
constexpr float GLOW_TRAIL_MAX = 6;

constexpr int LAMP_BLINK_PERIOD = 20;
constexpr int LAMP_BLINK_FRAMES = 2;

// Hats in the body package, in sheets two heads wide.
constexpr int IMAGE_HALLOWEEN_HAT = 0;
constexpr int IMAGE_SANTA_HAT = 3;
constexpr int HAT_SHEET_WIDTH = 64;

// Works on a copy, so the sprite in the painter's list keeps its own U.
Sprite WithU(Sprite sp, int u) {
    sp[Sprite::SP_U] = u;
    return sp;
}

/// The cells of a turning layer lie two widths apart.
Sprite Turned(const Sprite& sp, int step) {
    // With U = 0 and W = 16, step 2 reads from U = 64.
    return WithU(sp, sp.U() + 2 * sp.W() * step);
}

/// Null for a number beyond the package.
Ref<Image> FindVehicleImage(int id) {
    const Array<Ref<Image>>& images = App().resVehicle_->img;
    return id >= 0 && id < images.Length() ? images[id] : nullptr;
}

// The stand is drawn even if no crew is building the car. If several crews match, the last one
// counts. Stages are drawn in order up to the first part that is 0, so parts {3, 1, 0, 2} show
// stages 0 and 1.
void DrawChassis(Graphics& g, float x, float y, const Ref<Car>& car) {
    ResourceManager& art = *App().resGame_;
    art.DrawSeb(g, x - 2, y - 1, RESGAME_STAND, 0);

    Ref<Group> builder;
    for (const Ref<Group>& crew : App().groups_) {
        if (crew && crew->mecWork_ == Group::MECWORK_DEVCAR && crew->car_ == car) builder = crew;
    }
    if (!builder) return;
    for (int stage = 0; stage < builder->devCarParts_.Length() && builder->devCarParts_[stage] != 0; stage++) {
        art.DrawSeb(g, x - 2, y - 1, RESGAME_CHASSIS, stage);
    }
}

// Paints one car once. The constructor settles the records and fetches the layers, and Draw walks
// through them. Shot slots and the aura flag are used up on the way, so a second Draw on the same
// painter would not show the same picture.
class CarPainter {
public:
    CarPainter(Graphics& g, float x, float y, PaintCar car, PaintChara driver)
        : g_(g), x_(x), y_(y), car_(std::move(car)), driver_(std::move(driver)), model_(*car_.Data) {
        // Both steps come before drawing and change the painter's own copies. The frame is chosen
        // after SettleCar, because that may clear the shake that selects the flapping frames.
        SettleCar();
        SettleDriver();
        sprites_ = GetSprites(*model_.GetSeb(), GetFrame());
    }

    void Draw(int beginLayer, int layerLength) {
        const int layers = static_cast<int>(sprites_.size());
        // With ten layers, beginning at 1 for a length of 3 ends at 4 and draws layers 1, 2 and 3.
        const int end = layerLength == ALL_LAYERS ? layers : std::min(layers, beginLayer + layerLength);
        // Markers are collected up front because the driver's layers need the clip and neck
        // whatever the order of the layers.
        FindMarkers(beginLayer, end);

        std::optional<ScopedBlend> moonlight;
        if (Is(CarData::ID_MOON)) moonlight.emplace(g_, Graphics::BLEND_LIGHT, Graphics::WHITE);
        for (int layer = beginLayer; layer < end; layer++) {
            // Tested before the layer itself, so the effect appears even when layer 1 is empty in
            // this frame.
            if (layer == LAYER_DOWNFORCE && car_.DownForce > 0) {
                DrawDownForce(g_, x_, y_, car_.Dir, car_.DownForceFrame, car_.DownForce);
            }
            if (const Sprite& sp = At(sprites_, layer)) DrawLayer(layer, sp);
        }
    }

private:
    bool Is(int modelId) const { return model_.id_ == modelId; }
    bool HasOwnPose() const { return driver_.Seb != NONE; }

    void SettleCar() {
        if (Is(CarData::ID_SHISHIMAI) && !driver_.Chara) car_.Shake = 0;
        // A positive jump, such as the one PaintKitCar gives, is left as it is.
        if (model_.Check(CarData::FLAG_WING) && model_.altitude_ > 0 && car_.Jump <= 0 && !car_.Damaged) {
            car_.Jump = HOVER_HEIGHT;
        }
        // This follows the hover step so that a hovering car counts as airborne and its wheels
        // stand still.
        if (car_.Jump > 0 && !model_.Check(CarData::FLAG_NO_TIRE)) car_.TireRotation = 0;
    }

    /// A driver in a pose of their own is moved so that the pose's body (an owner's head) lands on the car's layer.
    void SettleDriver() {
        // Clearing the pose must come before the test below; the driver then sits in the car's
        // layers instead.
        if (driver_.Seb == RESBODY_APPEALS && !model_.Check(CarData::FLAG_NORMAL_BODY)) driver_.Seb = NONE;
        if (driver_.IsEmpty() || !HasOwnPose()) return;
        if (driver_.Frame == NONE) driver_.Frame = car_.Dir;

        const std::vector<Sprite> pose = GetImageSprites(*App().resBody_->seb[driver_.Seb], driver_.Frame);
        const auto seat = std::ranges::find(pose, driver_.Chara ? BODYTEX_SHEET : BODYTEX_HEAD, &Sprite::TexId);
        if (seat == pose.end()) return;
        // If the pose has its body at X = -8, figureX_ is 8. On a layer at 5 the pose is drawn
        // from 13, and its body lands on 5. Without a matching piece both offsets stay 0.
        figureX_ = -seat->X();
        figureY_ = -seat->Y();
    }

    // Frames come in blocks of eight directions. Direction 3 is frame 3, frame 11 when either
    // transformed or flapping, and frame 19 when both.
    int GetFrame() const {
        const bool flapping = model_.Check(CarData::FLAG_WING) && car_.Shake > 0 && !car_.Damaged;
        return car_.Dir + (car_.Transform ? DIRECTIONS : 0) + (flapping ? DIRECTIONS : 0);
    }

    void FindMarkers(int begin, int end) {
        for (int layer = 0; layer < std::ssize(sprites_); layer++) {
            const Sprite& sp = sprites_[layer];
            if (!sp) continue;
            // The clip is looked for in all layers, so a partial drawing still clips its driver,
            // and the first one found is kept. The head counts just within the drawn range, and
            // the last one found wins.
            if (sp.TexId() == CODE_DRIVER_CLIP && !driverClip_) driverClip_ = sp;
            if (sp.TexId() == CODE_DRIVER_HEAD && layer >= begin && layer < end) {
                neckX_ = sp.X() + sp.W() / 2;
                neckY_ = sp.Y() + sp.H();
            }
        }
    }

    /// How far the body rides above its wheels.
    int GetSuspension(int layer) const {
        // Positive values raise the body and negative ones lower it. The order of the tests
        // matters: a damaged car without legs sinks by 1 before the lion's crouch is considered.
        const bool walks = model_.Check(CarData::FLAG_LEG);
        const int firstSprung = walks || Is(CarData::ID_KOINOBORI) ? 1 : 2;
        if (layer < firstSprung) return 0;
        if (car_.Damaged && !walks) return -1;
        if (Is(CarData::ID_SHISHIMAI) && (car_.Damaged || !driver_.Chara)) return -LION_CROUCH;
        // In the air there is no road to shake the body, except for models without tyres.
        const bool rattles = car_.Jump <= 0 || model_.Check(CarData::FLAG_NO_TIRE);
        return car_.Shake > 0 && model_.Check(CarData::FLAG_SHAKE) && rattles ? 1 : 0;
    }

    /// In pixels above the layer's place in the animation.
    int GetLift(int layer, int code) const {
        // DrawLayer subtracts the result from y. The shadow takes no jump and so stays on the
        // ground.
        int lift = Is(CarData::ID_BRISEL) ? 0 : GetSuspension(layer);
        if (layer != LAYER_SHADOW) {
            if (car_.Jump > 0) {
                lift += car_.Jump;
            } else if (Is(CarData::ID_BRISEL)) {
                // Shake holds the plain frame count for this model, so it rises by up to 5 and
                // sinks back within every 8 frames on the ground.
                lift += Util::Easing2(0, 5, 8, car_.Shake % 8, 80);
            }
        }
        // An aeroplane pulls its wheels in.
        if (Is(CarData::ID_AIRPLANE) && code <= CODE_LAST_TURNING) lift += Graph::Easing(0, 3, 5, car_.Jump - 5, 0);
        return lift;
    }

    // Changes the mode without restoring it; DrawLayer holds the ScopedRenderMode that does so.
    void SetRenderMode(int layer, const Sprite& sp) {
        if (layer == LAYER_SHADOW) {
            // The shadow is at 128 on the ground and fades out towards a jump of 40.
            return g_.SetRenderMode(Graphics::OP_ADD, Graph::Easing(128, 0, SHADOW_FADE_HEIGHT, car_.Jump, 0));
        }
        // A mode the caller has already set, such as a fade of the whole car, takes precedence
        // over the layer's own blend.
        if (g_.GetRenderModeOperator() != Graphics::OP_REPL || g_.GetRenderModeSrcRatio() != 255) return;
        const int alpha = Graphics::GetColorElements(sp.Color()).A;
        // An alpha of 100 weighs the layer by 100 and the background by 155. The additive and
        // subtractive modes below keep the background at 255.
        if (sp.Blend() == Sprite::SPBLEND_ALPHA) g_.SetRenderMode(Graphics::OP_ADD, alpha, 255 - alpha);
        if (sp.Blend() == Sprite::SPBLEND_ADD) g_.SetRenderMode(Graphics::OP_ADD, alpha, 255);
        if (sp.Blend() == Sprite::SPBLEND_SUB) g_.SetRenderMode(Graphics::OP_SUB, alpha, 255);
    }

    void DrawLayer(int layer, const Sprite& sp) {
        const float x = x_ + sp.X();
        const float y = y_ + sp.Y() - GetLift(layer, sp.TexId());
        {
            // The inner block ends the layer's render mode before the moon effect is drawn on top.
            std::optional<ScopedRenderMode> mode;
            if (layer == LAYER_SHADOW || sp.Blend() != Sprite::SPBLEND_NONE) {
                mode.emplace(g_);
                SetRenderMode(layer, sp);
            }
            DrawContent(x, y, sp);
        }
        if (Is(CarData::ID_MOON) && layer == LAYER_MOON) {
            App().resGame_->DrawSeb(g_, x + sp.W() / 2 - 1, y + sp.H() / 2 - 1, RESGAME_EFFECT_MOON);
        }
    }

    // From here on, (x, y) is the top left corner of the layer.
    void DrawContent(float x, float y, const Sprite& sp) {
        // The tests climb through the code ranges, so each one relies on those before it. The shot
        // must come first, since the next test drops the other negative codes.
        const int code = sp.TexId();
        if (code == CODE_SHOT) return DrawShot(x, y);
        if (code < 0) return;
        if (code <= CODE_LAST_TIRE) return DrawTire(x, y, sp);
        if (code <= CODE_LAST_TURNING) return DrawTurningPart(x, y, sp);
        if (code <= CODE_DRIVER_BODY) return DrawDriver(x, y, sp);
        if (code >= CODE_FIRST_BODY && code <= CODE_LAST_BODY) return DrawBody(x, y, sp);

        if (code == CODE_ROTATING) {
            if (!car_.Damaged) DrawPart(code + car_.TireRotation, x, y, sp);
        } else if (code == CODE_EFFECT) {
            // Each cell lasts two frames: effect frame 7 shows cell 3, and 17 starts again at cell
            // 0. A negative effect frame draws nothing.
            const int cell = car_.EffectFrame / 2 % EFFECT_CELLS;
            if (car_.EffectFrame >= 0) DrawPart(code, x, y, WithU(sp, sp.W() * cell));
        } else {
            DrawPart(code, x, y, sp);
        }
    }

    void DrawPart(int image, float x, float y, const Sprite& sp) {
        DrawCell(g_, App().resVehicle_->GetImage(image), x, y, sp);
    }

    void DrawTire(float x, float y, const Sprite& sp) {
        int tire = model_.tire_;
        // The car's tyre number is added to the layer's code, so code 3 with tyre 6 asks for
        // picture 9. If the package has no such picture, the plain code is used.
        if (tire == NONE) tire = FindVehicleImage(sp.TexId() + car_.Tire) ? sp.TexId() + car_.Tire : sp.TexId();
        // A damaged car is drawn without its tyres.
        if (car_.Damaged || !FindVehicleImage(tire)) return;
        DrawPart(tire, x, y, Turned(sp, car_.TireRotation));
        if (car_.Kers > 0) {
            // Tyre 7 takes glow picture 7 / 3 + 40 = 42. The glow does not turn, so U goes back to
            // the first pair of cells: with W = 16, a U of 48 becomes 16.
            DrawKersGlow(tire / TIRES_PER_GLOW + FIRST_GLOW_IMAGE, x, y, WithU(sp, Mod(sp.U(), 2 * sp.W())));
        }
    }

    void DrawKersGlow(int image, float x, float y, const Sprite& sp) {
        const ScopedBlend unlit(g_, Graphics::BLEND_NONE, 0);
        const int alpha = Graph::Easing(0, 255, 10, car_.Kers, -80);
        const float moved = std::sqrt(car_.OldVX * car_.OldVX + car_.OldVY * car_.OldVY);
        // A car that has not moved would divide by zero below; with a length of 1 its copies fall
        // on the tyre itself.
        const float length = moved == 0 ? 1 : moved;
        const float trail = std::min(length, GLOW_TRAIL_MAX);
        // Copies are drawn from the far end inwards. A movement of 8 gives a trail of 6, with
        // copies at 6, 4 and 2 pixels that grow stronger towards the tyre.
        for (float behind = trail; behind > 0; behind -= 2) {
            const ScopedAlpha faded(g_, alpha * ToInt(Graph::Easing(255.0f, 0.0f, trail, behind, 0.0f)) / 255);
            DrawPart(image, x - behind * car_.OldVX / length, y - behind * car_.OldVY / length, sp);
        }
        const ScopedAlpha faded(g_, alpha);
        DrawPart(image, x, y, sp);
    }

    void DrawTurningPart(float x, float y, const Sprite& sp) {
        int step = car_.Damaged ? 0 : car_.TireRotation;
        if (Is(CarData::ID_SHISHIMAI)) {
            // The legs are the dancer's own, and pass through standing between their two strides.
            constexpr std::array LEG_CELLS = {0, 1, 0, 2};
            if (!driver_.Chara) return;
            // The table has four entries, so the rotation must lie between 0 and 3; rotation 3
            // shows cell 2.
            step = At(LEG_CELLS, step);
        }
        DrawPart(sp.TexId(), x, y, Turned(sp, step));
    }

    void DrawBody(float x, float y, const Sprite& sp) {
        DrawCell(g_, model_.GetImage(car_.Color, car_.Grade, car_.Damaged), x, y, sp);
        if (model_.lamp_ == NONE) return;

        // A blinking lamp is lit in frames 0 and 1 of every 20. Models without the flag burn
        // steadily.
        const bool dark = model_.Check(CarData::FLAG_LAMP_FLUSH) &&
                          IApplication::TotalFrames() % LAMP_BLINK_PERIOD >= LAMP_BLINK_FRAMES;
        if (car_.Lamp && !dark) {
            const ScopedBlend unlit(g_, Graphics::BLEND_NONE, 0);
            DrawLamp(App().imgCarLamp_[model_.lamp_], x, y, sp);
        }
        // The brake lamp ignores the blinking and adds its light to the picture below.
        if (car_.BrakeLamp) {
            const ScopedRenderMode glow(g_, Graphics::OP_ADD, 255, 255);
            DrawLamp(App().imgBreakeLamp_[model_.lamp_], x, y, sp);
        }
    }

    /// A sheet of lamps may leave out the views in which none show.
    void DrawLamp(const Ref<Image>& sheet, float x, float y, const Sprite& sp) {
        if (!sheet) return;
        const bool holdsView = sp.U() + sp.W() <= sheet->GetWidth() && sp.V() + sp.H() <= sheet->GetHeight();
        if (holdsView || sheet->HasOptimize()) DrawCell(g_, sheet, x, y, sp);
    }

    void DrawShot(float x, float y) {
        // The slot is counted before any test, so an idle shot still uses up its number and the
        // later layers keep theirs.
        const int slot = shotSlot_++;
        if (!car_.Shots || slot >= car_.Shots.Length() || car_.Shots[slot] < 0) return;
        ResourceManager& effects = *App().resRace_;
        const int frame = car_.Shots[slot] / 2;
        // A finished shot keeps its slot but is no longer drawn.
        if (frame >= effects.seb[RESRACE_SHOT_CANNON]->GetMaxFrame()) return;

        const auto [vx, vy] = At(App().ROTATE8VECTOR, car_.Dir);
        const ScopedMatrix aimed(g_, Matrix::Rotate(ToInt(QuorvelMath::VecToAngle(vx, -vy)) - 90));
        effects.DrawSeb(g_, x, y - 1, RESRACE_SHOT_CANNON, frame);
    }

    void DrawDriver(float x, float y, const Sprite& sp) {
        if (driver_.IsEmpty()) return;
        std::optional<ScopedImageClip> cockpit;
        if (driverClip_) {
            // The clip follows the jump but not the suspension, so the body may shake by a pixel
            // around a steady opening.
            cockpit.emplace(g_, x_ + driverClip_.X(), y_ + driverClip_.Y() - car_.Jump, driverClip_.W(),
                            driverClip_.H());
        }

        y -= model_.waisted_;
        const bool head = sp.TexId() == CODE_DRIVER_HEAD;
        if (HasOwnPose()) return DrawFigure(x + figureX_, y + figureY_, head);
        if (!driver_.Chara) return;

        // Head and body layers both come through here; the first to arrive draws the aura, which
        // therefore lies behind the driver.
        if (!std::exchange(auraDrawn_, true)) {
            const int level = GetShownAuraLevel(*driver_.Chara, driver_.Flag);
            // Taking sp.Y() off leads back to the car's origin, with lift and waist included, and
            // neckY_ is measured from there. With y = 50, sp.Y() = -20 and neckY_ = -6 the aura is
            // at 53.
            if (level != NONE) DrawAura(g_, x_ + neckX_, y - sp.Y() + neckY_ - 11, level, true);
        }
        if (head) {
            DrawDriverHead(x, y, sp);
        } else {
            DrawCell(g_, GetDriverBody(*driver_.Chara), x, y, sp);
        }
    }

    /// A whole owner takes the head's layer, and a whole character the body's.
    void DrawFigure(float x, float y, bool headLayer) {
        if (headLayer && driver_.Owner) DrawOwner(g_, x, y, driver_.Seb, driver_.Frame, *driver_.Owner);
        // The flag is added and not or-ed, so driver_.Flag must arrive without FLAG_NO_CAP.
        if (!headLayer && driver_.Chara) {
            DrawChara(g_, x, y, driver_.Seb, driver_.Frame, *driver_.Chara, driver_.Flag + PaintChara::FLAG_NO_CAP,
                      driver_.HeadDir);
        }
    }

    void DrawDriverHead(float x, float y, const Sprite& sp) {
        const int head = driver_.Chara->head_;
        if (head != NONE) DrawCell(g_, App().resHead_->GetImage(head), x, y, sp);
        if (Is(CarData::ID_SANTA) || Is(CarData::ID_HALLOWEEN)) {
            const int hat = Is(CarData::ID_SANTA) ? IMAGE_SANTA_HAT : IMAGE_HALLOWEEN_HAT;
            // The hat goes over the head in the same view: a head at U = 96 takes the hat cell at
            // 32.
            DrawCell(g_, App().resBody_->GetImage(hat), x, y, WithU(sp, sp.U() % HAT_SHEET_WIDTH));
        }
    }

    // Codes below BODY_CODES_OF_PACKAGE are pictures in the body package. Higher ones wrap around
    // the separate sheets, which are kept by colour and gender.
    static Ref<Image> GetDriverBody(const Character& chara) {
        const int code = chara.body_[0];
        if (code < BODY_CODES_OF_PACKAGE) return App().resBody_->GetImage(code + BODYTEX_SHEET);
        return App().imgBody_[code % AppData::BODY_SHEETS][chara.GetColor()][chara.gender_];
    }

    Graphics& g_;
    float x_;
    float y_;
    // Must stay declared before model_, which is initialised from its Data and refers to it for
    // the painter's whole life.
    PaintCar car_;
    PaintChara driver_;
    const CarData& model_;
    std::vector<Sprite> sprites_;

    /// The cockpit's clip rectangle, which the shared scratch rectangle `DrawCar_clip` held: one painter per car, so
    /// calls no longer share it.
    Sprite driverClip_;
    int figureX_ = 0;  ///< From the driver's layer to the origin of their pose.
    int figureY_ = 0;
    int neckX_ = 0;  ///< The middle of the head layer's lower edge, from the car's origin.
    int neckY_ = 0;
    int shotSlot_ = 0;
    bool auraDrawn_ = false;
};

}  // namespace

void DrawCar(Graphics& g, float x, float y, PaintCar car, PaintChara driver, int beginLayer, int layerLength) {
    // A caller's scale or turn acts about each drawn piece's own point; without a frame at the car's point, a scaled
    // car would come apart, its wheels and driver drifting off the body. The frame keeps the car whole.
    const ScopedFrame local(g, x, y);
    // A car still in development has no layers to paint yet, so the driver and the layer range are
    // ignored.
    if (car.Car && car.Car->state_ == Car::STATE_DEVELOP) return DrawChassis(g, x, y, car.Car);
    // The painter is a temporary for this one call, so each car begins with fresh counters.
    CarPainter(g, x, y, std::move(car), std::move(driver)).Draw(beginLayer, layerLength);
}

}  // namespace game::app
