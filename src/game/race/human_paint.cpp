// An actor's paint records: what all have in common, and the poses of people and carpenters.
#include <cstdlib>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/records/character.h"
#include "game/core/resources/body.h"
#include "game/core/resources/game.h"
#include "game/race/paint_list.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/staff/group.h"

namespace game {
namespace {

using namespace app;

/// A pose and the counter that animates it.
struct Pose {
    int seb;
    int clock;
};

bool IsMoving(const Human& actor) {
    return actor.oldVX_ * actor.oldVX_ + actor.oldVY_ * actor.oldVY_ > 0;
}

/// Null for anyone who is not at work with a crew.
Ref<Group> GetWorkingCrew(const Human& person) {
    return person.state_ == Human::STATE_WORK && person.belong_ != -1 ? App().groups_[person.belong_] : nullptr;
}

/// A crew's `mecFrame_` runs while it celebrates a finished job.
Pose GetWorkPose(const Human& person, const Group& crew) {
    const int work = crew.mecWork_;
    const bool celebrates = work != Group::MECWORK_NOTHING && work != Group::MECWORK_REPAIR && crew.mecFrame_ >= 0;
    if (celebrates) return {RESBODY_W_DEVHAPPY, crew.mecFrame_};
    return {work == Group::MECWORK_RESEARCH ? RESBODY_W_RESEARCH : RESBODY_W_TUNE, person.frame_};
}

int GetEverydayPose(const Human& person, const Character& chara) {
    if (person.state_ == Human::STATE_IDLE && chara.IsMechanic()) return RESBODY_W_DOWN;
    if (person.overwriteSeb_ != -1) return person.overwriteSeb_;
    if (chara.Check(Character::FLAG_CHINDON)) {
        return (IsMoving(person) ? RESBODY_A_WALK_U : RESBODY_A_STAND_U) + person.dir_;
    }
    if (chara.Check(Character::FLAG_PASSER | Character::FLAG_WORKER)) {
        return (IsMoving(person) ? RESBODY_C_WALK_U : RESBODY_C_STAND_U) + person.dir_;
    }
    return RESBODY_STAND_L;
}

/// The pose of tuning has two frames for each direction.
int GetPoseFrame(const Pose& pose, int dir) {
    if (pose.seb == RESBODY_W_TUNE) return pose.clock / GetBodyFrameDivisor(pose.seb) % 2 + dir * 2;
    return GetBodyFrame(pose.seb, pose.clock);
}

/// What the crew works on, as a record of `GOBJTYPE_ICON` names it; nothing for a car.
std::optional<int> GetWorkIcon(const Group& crew) {
    constexpr int TUNED_MODELS = 10000;
    constexpr int CREW_JOBS = 20000;
    if (crew.mecWork_ == Group::MECWORK_TUNECAR) return TUNED_MODELS + crew.mecCar_ * 10;
    const bool evolvesPart =
        crew.mecWork_ == Group::MECWORK_EVOLUTION && crew.mecData_ && crew.mecData_->type_ != DataPack::TYPE_CAR;
    if (evolvesPart) return CREW_JOBS + crew.id_;
    return std::nullopt;
}

void AddWorkIcon(const Human& person, bool isMechanic, int icon, int clock, PaintList& paint) {
    const int dir = person.dir_;
    const bool facesAway = dir == Human::DIR_UP || dir == Human::DIR_LEFT;
    Human::PaintRecord& record = paint.Add(GOBJTYPE_ICON, icon, clock, 0, facesAway ? 18 : 16);
    record[GOBJP_ID] = person.belong_;
    record[GOBJP_X] -= 8;
    if (isMechanic && (dir == Human::DIR_UP || dir == Human::DIR_DOWN)) return;
    record[GOBJP_X] += At(DIRECT4, dir)[0] * 11;
    record[GOBJP_DEPTH] += isMechanic && facesAway ? -1 : 20 * PaintList::PIXEL;
}

/// First the person lights the incense; then its scent rises over whatever they do, and fades.
void PaintHealing(const Array<int>& command, PaintList& paint) {
    constexpr int TAIL = 3;
    constexpr int FIRST_SCENT_FRAME = 6;
    struct Step {
        int until;
        int frame;
    };
    constexpr std::array<Step, 11> STEPS = {
        {{10, 0}, {12, 1}, {22, 2}, {26, 3}, {30, 2}, {34, 3}, {38, 2}, {42, 3}, {46, 2}, {50, 4}, {54, 5}}};

    const int time = command[1];
    for (const Step& step : STEPS) {
        if (time < step.until) return PaintList::Show(paint.Body(), GOBJTYPE_HUMAN, RESBODY_W_ALOMA, step.frame);
    }
    const int frame = FIRST_SCENT_FRAME + (time - STEPS.back().until) / 4 % 4;
    paint.Add(GOBJTYPE_RESBODY, RESBODY_W_ALOMA, frame, PaintList::PIXEL, 0)[GOBJP_ALPHA] =
        Graph::Easing(255, 0, 10, command[TAIL], 0);
}

/// Some commands of the script have a pose of their own.
void PaintCommand(const Array<int>& command, PaintList& paint) {
    switch (command[0]) {
        case Human::SCR_HEAP_UP:
            return PaintList::Show(paint.Body(), GOBJTYPE_HUMAN, RESBODY_W_DEVHAPPY, command[1] / 10 % 2);
        case Human::SCR_HEAL:
            return PaintHealing(command, paint);
        case Human::SCR_STUDY:
            return PaintList::Show(paint.Body(), GOBJTYPE_HUMAN, RESBODY_W_STUDY,
                                   GetBodyFrame(RESBODY_W_STUDY, command[1]));
    }
}

/// So that a balloon does not jitter with the head.
void FollowLoosely(int& anchor, int value) {
    if (std::abs(value - anchor) >= 2) anchor = value;
}

void PlaceHeadAnchor(Human& person, const Human::PaintRecord& body) {
    for (const Sprite& layer : GetImageSprites(*App().resBody_->seb[body[GOBJP_SEB]], body[GOBJP_FRAME])) {
        if (layer.TexId() != BODYTEX_HEAD && layer.TexId() != BODYTEX_HEAD + 1) continue;
        FollowLoosely(person.headCenterU_, layer.X() + layer.W() / 2);
        FollowLoosely(person.headTopV_, layer.Y() + layer.H() / 2);
        person.headCenterX_ = body[GOBJP_X] - person.paintCalcOffsetX_ + person.headCenterU_;
        person.headTopY_ = body[GOBJP_Y] - person.paintCalcOffsetY_ + person.headTopV_ - ToInt(person.GetH()) - 6;
        return;
    }
}

void PaintPerson(Human& person, PaintList& paint) {
    const Character& chara = *person.GetCharacter();
    const Ref<Group> crew = GetWorkingCrew(person);
    const Pose pose = crew ? GetWorkPose(person, *crew) : Pose{GetEverydayPose(person, chara), person.frame_};
    PaintList::Show(paint.Body(), GOBJTYPE_HUMAN, pose.seb, GetPoseFrame(pose, person.dir_));
    if (const std::optional<int> icon = crew ? GetWorkIcon(*crew) : std::nullopt) {
        AddWorkIcon(person, chara.IsMechanic(), *icon, pose.clock, paint);
    }
    if (const Array<int> command = person.GetFirstScript()) PaintCommand(command, paint);
    PlaceHeadAnchor(person, paint.Body());
}

void PaintCarpenter(const Human& carpenter, PaintList& paint) {
    constexpr int FRAMES_PER_DIRECTION = 5;
    const bool hasSite = carpenter.GetConstructionSite() != nullptr;
    const int step = IsMoving(carpenter) ? carpenter.frame_ / (hasSite ? 3 : 4) % 4 : 0;
    PaintList::Show(paint.Body(), GOBJTYPE_GAME, hasSite ? RESGAME_CARPENTER_WORK : RESGAME_CARPENTER,
                    carpenter.dir_ * FRAMES_PER_DIRECTION + step);
}

/// A carpenter is indoors while idle, and behind the scaffold while building.
bool IsHiddenCarpenter(const Human& actor) {
    if (actor.type_ != Human::TYPE_CARPENTER) return false;
    const int command = actor.GetFirstScriptId();
    return command == -1 || command == Human::SCR_CONSTRUCTION;
}

Human::PaintRecord MakeBodyRecord(const Human& actor) {
    constexpr int TEST_BED_HEIGHT = 4;
    const int groundY = actor.drawY_ - actor.GetHeight();
    const int y = groundY + actor.paintCalcOffsetY_;
    const bool onTestBed = actor.car_ && actor.car_->state_ == Car::STATE_TEST;
    const Map& map = App().mapRace_ ? *App().mapRace_ : *App().mapFactory_;
    const Ref<MapChip> chip = map.GetMapChip(actor.drawX_, groundY, false);

    Human::PaintRecord record{};
    PaintList::Show(record, GOBJTYPE_HUMAN, RESBODY_STAND_L, actor.frame_);
    record[GOBJP_ID] = -1;
    record[GOBJP_X] = actor.drawX_ + actor.paintCalcOffsetX_;
    record[GOBJP_Y] = onTestBed ? y - TEST_BED_HEIGHT : y;
    record[GOBJP_DEPTH] = (y + ToInt(actor.GetH())) * PaintList::PIXEL;
    record[GOBJP_LAYER] = SCENE_ALL_LAYERS;
    record[GOBJP_ALPHA] = 255;
    // An actor beyond the map's cells stands on no chip: its records then take no chip's light, where the key of a
    // missing chip would fail the pass over every actor.
    record[GOBJP_CHIP] = chip ? PackChip(*chip, 0) : PaintList::NO_CHIP;
    return record;
}

ResourceManager& GetPackageOf(int recordType) {
    switch (recordType) {
        case GOBJTYPE_RACE:
            return *App().resRace_;
        case GOBJTYPE_COM:
            return *App().resCom_;
        case GOBJTYPE_GAME:
            return *App().resGame_;
        default:
            return *App().resBody_;
    }
}

}  // namespace

void Human::UpdatePaintInfo(int offsetX, int offsetY) {
    // Zero until the list is whole: a computation that fails leaves nothing of the actor to draw, where the last
    // frame's count would reach past this frame's shorter list.
    paintNum_ = 0;
    if (IsHiddenCarpenter(*this)) return;
    paintCalcOffsetX_ = offsetX;
    paintCalcOffsetY_ = offsetY;
    paintInfo_.assign(1, MakeBodyRecord(*this));

    PaintList paint(*this);
    if (type_ == TYPE_HUMAN || type_ == TYPE_CHINDON) PaintPerson(*this, paint);
    if (type_ == TYPE_VEHICLE) PaintVehicle(*this, paint);
    if (type_ == TYPE_CARPENTER) PaintCarpenter(*this, paint);
    paintNum_ = static_cast<int>(paintInfo_.size());
}

// The rectangle comes back as a value, none when nothing is drawn, where a shared int[4] would be refilled and
// returned.
std::optional<Int4> Human::GetBoundingRect() {
    if (paintNum_ < 1) return std::nullopt;
    const PaintRecord& body = At(paintInfo_, 0);
    const bool isCar = body[GOBJP_TYPE] == GOBJTYPE_VEHICLE;
    // A carpenter's body is a sprite of the game package: measured in the people package, at the same slot, it would
    // take another sprite's size or none at all.
    Seb& seb = isCar ? *GetResource()->seb[GetCarData()->sebId_] : *GetPackageOf(body[GOBJP_TYPE]).seb[body[GOBJP_SEB]];
    const Rect bounds = GetBRectSeb(seb, body[GOBJP_X], body[GOBJP_Y], isCar ? GetDirect() : body[GOBJP_FRAME]);
    return Int4{bounds.X, bounds.Y, bounds.Width, bounds.Height};
}

Ref<ResourceManager> Human::GetResource() const {
    return type_ == TYPE_VEHICLE ? App().resVehicle_ : App().resBody_;
}

}  // namespace game
