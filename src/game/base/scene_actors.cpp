// The scene's actors, with the balloons and effects that rise from them.
#include <cmath>
#include <numbers>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/balloon_painters.h"
#include "game/base/scene_painters.h"
#include "game/core/app_data.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/records/car_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/race.h"
#include "game/core/util.h"
#include "game/online/collaborations.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/fukidashi.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/race_form.h"
#include "game/screen/sprite_pieces.h"

namespace game::app {

namespace {

// A gain is announced by a mark of surprise; after a pause its balloon follows.
constexpr int SURPRISE_END = 20;
constexpr int BALLOON_START = 25;

constexpr int BALLOON_HEIGHT = 25;

/// How far below its place a balloon of that age still is.
int GetRise(int age) {
    // Eases from 3 pixels to 0 within 4 frames.
    return Graph::Easing(3, 0, 4, age, 0);
}

/// Returns where the tail of the balloon is, once its time has come.
std::optional<int> PaintSurprise(Graphics& g, const SceneItem& item) {
    // Frames 0 to 19 show the mark, 20 to 24 show nothing, and from 25 on the caller draws its
    // balloon. By then the first rise is over and only the second still counts: the tail is at
    // item.y - 22 in frame 25 and comes to rest at item.y - 25.
    const int age = item.frame;
    if (age < SURPRISE_END) App().resCom_->DrawSeb(g, item.x, item.y + GetRise(age) - 27, RESCOM_SURPRISE);
    if (age < BALLOON_START) return std::nullopt;
    return item.y + GetRise(age) + GetRise(age - BALLOON_START) - BALLOON_HEIGHT;
}

/// With a sign in front.
int GetSignedWidth(int digitSet, int value) {
    // The sign counts as one more digit, so 120 takes four digit widths. The set's first picture
    // gives the width for all of them.
    return (Util::GetNumFigures(value) + 1) * GetSprite(*App().resCom_->seb[digitSet], 0).W();
}

String GetSpeckName(int balloon) {
    switch (balloon) {
        case FUKIDASHI_SPEED_UP:
            return CarData::SPECKNAMES2[CarData::SPECK_SPEED];
        case FUKIDASHI_ACCEL_UP:
            return CarData::SPECKNAMES2[CarData::SPECK_ACCEL];
        case FUKIDASHI_CURVE_UP:
            return CarData::SPECKNAMES2[CarData::SPECK_CURVE];
        default:
            return "";
    }
}

/// Shows only what `painter` draws into its left part.
void DrawBareBalloon(Graphics& g, int x, int y, int width, Balloon::BalloonRender painter) {
    Balloon balloon("", Balloon::COLOR_BLUE);
    balloon.Seb = nullptr;
    balloon.SetSpace(width, 0, 0, 0, std::move(painter));
    balloon.Draw(g, x, y);
}

float GetFlameScale(const Human& car) {
    constexpr std::array IGNITION{1.8f, 1.8f, 2.0f, 1.4f, 1.0f};
    // With the switch off the power is a percentage, so 150 gives 1.5. With it on the table
    // decides: 1.8 in frame 0, 2.0 in frame 2, and 1.0 from frame 4 on, because the clamp holds
    // later frames at the last entry.
    if (!car.nitroSwitch_) return static_cast<float>(car.nitroPower_) / 100.0f;
    return At(IGNITION, std::clamp<int64_t>(car.nitroIgnitionFrame_, 0, std::ssize(IGNITION) - 1));
}

}  // namespace

// For items whose id is an index into allHumans_. Several painters read this actor's
// fukidashiArg_, be it as points, a skill id or an item id, so the argument has to fit the type of
// the item.
Human& GetSceneActor(const SceneItem& item) {
    return *App().allHumans_[item.id];
}

// A vehicle is drawn without the item's seb and frame, and an actor of TYPE_SPECIAL is not drawn
// at all.
void PaintActor(Graphics& g, const SceneItem& item) {
    Human& actor = GetSceneActor(item);
    if (actor.type_ == Human::TYPE_VEHICLE) {
        DrawCar(g, item.x, item.y, actor, -1, 0);
    } else if (actor.type_ != Human::TYPE_SPECIAL) {
        DrawChara(g, item.x, item.y, item.seb, item.frame, *actor.GetCharacter(), actor.flag_, actor.headDir_);
    }
}

void PaintNitroBoost(Graphics& g, const SceneItem& item) {
    // One field holds both angles: the start in the high 16 bits and the arc, signed, in the low
    // ones. 0x005AFFE2 gives a start of 90 and an arc of -30.
    const int startAngle = item.seb >> 16;
    const int arc = static_cast<int16_t>(item.seb);
    DrawNitroBoost(g, item.x, item.y, item.frame, startAngle, arc, GetFlameScale(GetSceneActor(item)));
}

void PaintResearchData(Graphics& g, const SceneItem& item) {
    const std::optional<int> y = PaintSurprise(g, item);
    if (!y) return;
    const int points = GetSceneActor(item).fukidashiArg_;
    DrawFukidashiWindow(g, item.x, *y, 30);
    App().resCom_->DrawSeb(g, item.x - 17, *y - 16, RESCOM_RESEARCH_DATA);
    DrawNumImage(g, RESCOM_NUM12, points, item.x + (points < 10 ? 5 : 1), *y - 14, 0, 0);
    App().resCom_->DrawSeb(g, item.x + 5, *y - 22, RESCOM_LEVELUP_MARK);
}

void PaintGain(Graphics& g, const SceneItem& item) {
    const std::optional<int> y = PaintSurprise(g, item);
    if (!y) return;
    const Human& actor = GetSceneActor(item);
    Balloon balloon(item.type == GOBJTYPE_EXP_UP ? "経験" : GetSpeckName(actor.fukidashiNo_), Balloon::COLOR_BLUE);
    balloon.SetSpace(0, GetSignedWidth(RESCOM_NUM18, actor.fukidashiArg_), 0, 0, MakeGainPainter(actor.fukidashiArg_));
    balloon.Draw(g, item.x, *y);
}

void PaintSkillBalloon(Graphics& g, const SceneItem& item) {
    Balloon balloon(App().skillData_[GetSceneActor(item).fukidashiArg_]->name_, Balloon::COLOR_BLUE);
    // No mark of surprise comes first, so the balloon shows from frame 0 and rises twice as far as
    // GetRise alone: from item.y - 19 to item.y - 25.
    balloon.Draw(g, item.x, item.y + 2 * GetRise(item.frame) - BALLOON_HEIGHT);
}

void PaintCasketBalloon(Graphics& g, const SceneItem& item) {
    const int itemId = GetSceneActor(item).fukidashiArg_;
    Balloon balloon(App().itemData_[itemId]->name_, Balloon::COLOR_BLUE);
    balloon.SetSpace(15, 20, 0, 0, MakeCasketPainter(itemId));
    balloon.Draw(g, item.x, item.y + 2 * GetRise(item.frame) - BALLOON_HEIGHT);
}

void PaintExperience(Graphics& g, const SceneItem& item) {
    const Human& car = GetSceneActor(item);
    // Room for the plate and the digits that its painter sets after the plate.
    const int plate = App().resCom_->seb[RESCOM_EXP_PLATE]->GetBRect().Width;
    // The second rise is counted from BALLOON_START, but nothing is held back until then: unlike
    // the balloons that wait for PaintSurprise, this one is drawn in every frame.
    const int y = item.y + GetRise(item.frame) + GetRise(item.frame - BALLOON_START);
    DrawBareBalloon(g, item.x, y, plate + GetSignedWidth(RESCOM_NUM_EXP, car.acquireExp_),
                    MakeExperiencePainter(car.acquireExp_, car.acquireExpFrame_));
}

void PaintAttention(Graphics& g, const SceneItem& item) {
    DrawBareBalloon(g, item.x, item.y, 47, MakeAttentionPainter(GetSceneActor(item).attention_));
}

void PaintAubPoint(Graphics& g, const SceneItem& item) {
    using AubPoint = RaceForm::AubPoint;
    // The frames for which a point stays as it is, before it fades or shrinks.
    constexpr int HOLD = 10;
    const auto collabo = static_cast<Collabos>(GetCollabo());
    if (collabo != Collabos::Tovik && collabo != Collabos::Brisel) return;

    const AubPoint& point = *App().frmRace_->aubPoints_[item.id];
    // This flag separates the two looks: a floating point hovers 4 pixels higher, has a shadow and
    // flashes white when it is taken; the other kind does none of this.
    const bool floats = collabo == Collabos::Tovik;
    // The seb field carries the point's height above the ground here.
    const int height = item.seb;
    const auto draw = [&](int seb, int frame) {
        Seb& art = *App().resCom_->seb[seb];
        art.DrawAnchor(g, item.x, item.y - height - (floats ? 4 : 0), Mod(frame, art.Length()),
                       Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);
    };
    // The shadow stays on the ground and fades as the point climbs, from an alpha of 128 at height
    // 0 to nothing at 80.
    if (floats)
        g.FillRect(item.x - 6, item.y - 1, 13, 1,
                   Graphics::GetColorOfRGB(0, 0, 0, Graph::Easing(128, 0, 80, height, 0)));

    if (point.state_ == AubPoint::STATE_GET) {
        const int flash = floats ? Graph::Easing(255, 0, 3, point.frame_, -80) : 0;
        const ScopedBlend white(g, Graphics::BLEND_COLOR, Graphics::GetColorOfRGB(255, 255, 255, flash));
        // Until HOLD has passed the frame argument is negative and the scale stays 1; the point
        // then shrinks to nothing within 4 frames.
        const ScopedScale shrunk(g, Graph::Easing(1.0f, 0.0f, 4.0f, static_cast<float>(point.frame_ - HOLD), 0.0f));
        draw(floats ? RESCOM_TOVIK_POINT_EFFECT : RESCOM_BRISEL_POINT_EFFECT, point.frame_);
        return;
    }
    const bool fades = point.state_ == AubPoint::STATE_APPEAR;
    const ScopedAlpha faded(g, fades ? Graph::Easing(255, 0, 5, point.frame_ - HOLD, 0) : 255);
    // The pictures run at half speed: frames 6 and 7 both ask for picture 3.
    draw(floats ? RESCOM_TOVIK_POINT : RESCOM_BRISEL_POINT, point.frame_ / 2);
}

void PaintBullet(Graphics& g, const SceneItem& item) {
    constexpr int SHADOW_FRAME = 2;
    const auto [dx, dy] = At(App().ROTATE8VECTOR, item.seb);
    // dy is negated because y grows downwards on the screen. The direction (0, -1), which is up,
    // gives 90 - 90 = 0 and leaves the picture as it is; (1, 0), to the right, gives -90.
    const ScopedMatrix turned(g, Matrix::Rotate(std::atan2(-dy, dx) * 180.0f / std::numbers::pi_v<float> - 90.0f));
    App().resRace_->DrawSeb(g, item.x, item.y, RESRACE_BULLET,
                            item.type == GOBJTYPE_BULLET ? item.frame % 2 : SHADOW_FRAME);
}

}  // namespace game::app
