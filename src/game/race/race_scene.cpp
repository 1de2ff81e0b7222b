// The scene list of a race: the flagman, the cars with their marks, and what lies and flies on the track.
#include <algorithm>

#include "framework/render/resource_manager.h"
#include "game/base/particles.h"
#include "game/base/scene_list.h"
#include "game/core/chip_ids.h"
#include "game/core/game_services.h"
#include "game/core/map_chip.h"
#include "game/core/records/car_data.h"
#include "game/core/records/chip_model.h"
#include "game/core/resources/com.h"
#include "game/core/resources/race.h"
#include "game/race/casket_box.h"
#include "game/race/race_car.h"
#include "game/screen/fukidashi.h"
#include "game/screen/race_form.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/time_text.h"

namespace game {
namespace {

using namespace app;

constexpr int PIXEL = MapChip::DEPTH_PER_PIXEL;
constexpr int NO_ID = -1;

// Returns the new record so that a caller can fill in fields that have no parameter here, as the
// paint records do.
SceneRecord& Add(int type, int id, int depth, int seb, int frame, int x, int y, int layer = SCENE_ALL_LAYERS) {
    return InsertGameObject(ZLIST_DYNAMIC, type, id, depth, seb, frame, x, y, 0, layer, SCENE_OPAQUE);
}

/// He waves while a car's goal is being announced.
void AddFlagman(RaceForm& form, const Map& map, const Rect& clip) {
    constexpr int LAST_WAVE_FRAME = 4;
    const Ref<MapChip> post = map.modelTable_[CHIP_START_POST].FirstElement();
    // A map without a start post gets no flagman.
    if (!post) return;

    auto [frame, dx, dy] = At(ChipModel::FLAGMAN_POS, post->GetFrame());
    // The first announcement's counter moves the wave on every three steps: 0 to 2 add 1, 3 to 5
    // add 2, and from 9 on the added value stays at 4.
    if (!form.controlTower_.IsEmpty()) frame += std::min(form.controlTower_[0][0] / 3 + 1, LAST_WAVE_FRAME);
    const int x = post->GetDrawX() + dx;
    const int y = post->GetDrawY() + dy;
    const int bits = RaceForm::GetZListBitsFront(clip, GetBRectSeb(*App().resRace_->seb[RESRACE_FLAGMAN], x, y, frame));
    // The depth comes from the post rather than from his own shifted position, so he keeps his
    // order relative to the post in every pose.
    form.InsertGameObject(bits, GOBJTYPE_RACE, 0, post->GetDrawY() * PIXEL + 7510, RESRACE_FLAGMAN, frame, x, y, 0,
                          post);
}

/// `night` is the flag that tints an actor's records by the time of day.
void AddPaintRecords(Human& actor, int index, int night) {
    // Just the first `paintNum_` entries belong to the current picture; what lies behind them must
    // not be drawn.
    for (Human::PaintRecord& paint : std::span(actor.paintInfo_).first(actor.paintNum_)) {
        // Written into the actor's own entry, not just the scene record, so the index stays there
        // for later drawings.
        if (paint[GOBJP_ID] == NO_ID) paint[GOBJP_ID] = index;
        SceneRecord& record = Add(paint[GOBJP_TYPE], paint[GOBJP_ID], paint[GOBJP_DEPTH], paint[GOBJP_SEB],
                                  paint[GOBJP_FRAME], paint[GOBJP_X], paint[GOBJP_Y], paint[GOBJP_LAYER]);
        record[GOBJP_FLAG] = night;
        record[GOBJP_ALPHA] = paint[GOBJP_ALPHA];
        record[GOBJP_CHIP] = paint[GOBJP_CHIP];
    }
}

int GetBodyDepth(const Human& actor) {
    // The first paint entry stands for the whole body, and balloons and marks are placed a number
    // of pixels nearer than it.
    return At(actor.paintInfo_, 0)[GOBJP_DEPTH];
}

bool ShowsBalloon(const Human& actor) {
    return actor.GetFukidashi() != FUKIDASHI_NONE && actor.fukidashiDelay_ <= 0;
}

void AddBalloon(const Human& actor, int index) {
    const int balloon = actor.GetFukidashi();
    const int age = actor.fukidashiTime_;
    const int x = actor.headCenterX_;
    const int y =
        actor.headTopY_ + actor.GetPopHeadOffset() - actor.GetCarData()->fukiHeight_ - Human::FUKIDASHI_HEIGHT;
    // These pictures are animated by their age, which goes in as the frame, and carry the actor's
    // index. The default balloon puts its kind there instead and passes the age as the last
    // argument.
    const auto addPicture = [&](int type, int nearer) {
        Add(type, index, GetBodyDepth(actor) + nearer * PIXEL, RESCOM_FUKIDASHI, age, x, y);
    };
    switch (balloon) {
        case FUKIDASHI_RESEARCH_DATA:
            return addPicture(GOBJTYPE_RESEARCH_DATA, 60);
        case FUKIDASHI_SPEED_UP:
        case FUKIDASHI_ACCEL_UP:
        case FUKIDASHI_CURVE_UP:
            return addPicture(GOBJTYPE_SPECK_UP, 8);
        case FUKIDASHI_SKILL:
            return addPicture(GOBJTYPE_FUKIDASHI_SKILL, 8);
        case FUKIDASHI_CASKET_GET:
            return addPicture(GOBJTYPE_FUKIDASHI_CASKET, 8);
        default:
            Add(GOBJTYPE_FUKIDASHI, NO_ID, GetBodyDepth(actor) + 30 * PIXEL, RESCOM_FUKIDASHI, balloon, x,
                GetFukidashiY(y, balloon, age) - 25, age);
    }
}

void AddExperienceMark(const Human& actor, int index) {
    Add(GOBJTYPE_GET_EXP, index, GetBodyDepth(actor) + 8 * PIXEL, RESCOM_FUKIDASHI, actor.fukidashiTime_,
        actor.headCenterX_, ToInt(actor.y_ - actor.GetH()) + 2);
}

/// The mark lasts for a number of drawn frames.
void AddRankMark(Human& actor) {
    // Raised by a further 19 pixels while a balloon is open, so that the two do not cover each
    // other.
    const int y = actor.headTopY_ - (ShowsBalloon(actor) ? 54 : 35) - actor.GetCarData()->fukiHeight_;
    const int plate = IsPlayers(actor) ? 0 : 1;
    Add(GOBJTYPE_RANK, NO_ID, GetBodyDepth(actor) + 40 * PIXEL, plate, actor.rank_, actor.headCenterX_, y);
    // Drawing changes the state here: building the scene twice in a step would halve the time that
    // the mark is seen.
    actor.showRankWait_--;
}

/// Its marks may reach into the view when the actor itself does not.
void AddActor(Human& actor, int index, const Rect& clip, int night) {
    // A hidden actor, or one without bounds, gets no marks either, and its rank mark does not run
    // down meanwhile.
    const std::optional<Int4> bounds = actor.draw_ ? actor.GetBoundingRect() : std::nullopt;
    if (!bounds) return;
    const auto [x, y, width, height] = *bounds;
    // Just the body is tested against the view. The marks below are added regardless, since they
    // stand above the actor and may be visible alone.
    if (RaceForm::GetZListBitsFront(clip, {x, y, width, height}) != 0) AddPaintRecords(actor, index, night);
    if (ShowsBalloon(actor)) AddBalloon(actor, index);
    if (actor.acquireExpFrame_ > 0 && IsPlayers(actor) && actor.cattleMutilation_ == 0) AddExperienceMark(actor, index);
    if (actor.showRankWait_ > 0 && actor.state_ != Human::STATE_ERASE) AddRankMark(actor);
}

void AddCows(const RaceForm& form) {
    for (const Ref<Cow>& cow : form.cows_) {
        Add(GOBJTYPE_RACE, NO_ID, ToInt(cow->y_) * PIXEL, RESRACE_COW, 0, ToInt(cow->x_), ToInt(cow->y_));
    }
    // A cow that is being carried off is placed relative to the car.
    for (const Ref<Human>& car : form.players_) {
        const Ref<Cow>& cow = car->cow_;
        if (!cow) continue;
        const float y = cow->y_ + car->y_;
        // Runs through frames 1 to 4, two steps each: a counter of 6 shows frame 4 and 8 starts
        // again with 1. Frame 0 is the cow standing on the track.
        Add(GOBJTYPE_RACE, NO_ID, ToInt(y - 2) * PIXEL, RESRACE_COW, car->cattleMutilation_ / 2 % 4 + 1,
            ToInt(cow->x_ + car->x_), ToInt(y - cow->h_));
    }
}

void AddBullet(const RaceForm::Bullet& bullet) {
    const int x = ToInt(bullet.x_);
    Add(GOBJTYPE_BULLET_SHADOW, NO_ID, ToInt(bullet.y_) * PIXEL, bullet.dir_, bullet.frame_, x, ToInt(bullet.y_));
    // The shadow stays on the ground while the bullet is lifted by its height. The bullet is
    // sorted 20 pixels nearer, so it covers its own shadow.
    Add(GOBJTYPE_BULLET, NO_ID, ToInt(bullet.y_ + 20) * PIXEL, bullet.dir_, bullet.frame_, x,
        ToInt(bullet.y_ - bullet.h_));
}

/// An orb out of view notes how far out it has been.
void AddOrb(RaceForm::AubPoint& orb, int index, const Rect& clip) {
    constexpr int MARGIN = 5;
    if (orb.frame_ < 0) return;
    const int y = orb.y_ - orb.h_;
    // The largest overshoot over the four sides, negative while the orb is inside. With the margin
    // of 5, an orb 3 pixels past an edge is still drawn, and one 12 pixels past it notes 7.
    const int outside = std::max({clip.X - orb.x_, clip.Y - y, orb.x_ - clip.Right(), y - clip.Bottom()}) - MARGIN;
    if (outside < 0) {
        // The view is tested with the lifted height, but the record takes the ground position and
        // passes the height separately.
        Add(GOBJTYPE_AUB_POINT, index, orb.y_ * PIXEL, orb.h_, orb.frame_, orb.x_, orb.y_);
        orb.screenDistance_ = 0;
    } else {
        // Keeps the farthest distance for as long as the orb is out of view; coming back into view
        // sets it to 0.
        orb.screenDistance_ = std::max(orb.screenDistance_, outside);
    }
}

}  // namespace

void RaceForm::MakeZObjects(const Clip& clip) {
    MakeZObjects(RaceMap(), clip);
}

void RaceForm::MakeZObjects(Map& map, const Clip& clip) {
    constexpr int MAKING_SCENE = 13;
    errLine_ = MAKING_SCENE;
    // Comes before the test of the clip, so the map chips are handled even when there is no view;
    // everything after it needs one.
    MakeZMapChips(map, clip);
    if (!clip) return;

    AddFlagman(*this, map, *clip);
    const int night = IsTimeEffectEnable() && CheckNightTime() ? 1 : 0;
    // The position in `allHumans_` is the id written into the actors' records, so it has to be the
    // index in this list and not a count of the drawn ones.
    for (int i = 0; i < App().allHumans_.Size(); i++) {
        AddActor(*App().allHumans_[i], i, *clip, night);
    }
    for (const Ref<CasketBox>& casket : caskets_) {
        casket->Draw();
    }
    AddCows(*this);
    for (const Ref<Bullet>& bullet : bulltes_) {
        AddBullet(*bullet);
    }
    for (int i = 0; i < aubPoints_.Size(); i++) {
        AddOrb(*aubPoints_[i], i, *clip);
    }
    DrawEffect3D(0, 0, {clip->X, clip->Y, clip->Width, clip->Height});
}

}  // namespace game
