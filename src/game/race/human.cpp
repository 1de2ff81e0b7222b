// An actor's construction, its set-up as a race car, and what it is.
#include "game/core/human.h"

#include "framework/base/rect.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_lists.h"
#include "game/core/parts.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/parts_feature_data.h"
#include "game/core/records/team_data.h"
#include "game/core/util.h"

namespace game {

namespace {

constexpr int POSITIONS_OF_VEHICLE = 1;
constexpr int POSITIONS_OF_PERSON = 4;
constexpr int HEADINGS_KEPT = 10;
constexpr int FIRST_LINE_WAIT_MAX = 20;

/// The band's leader, and the bubble with which it tells of a reward that is still owed.
constexpr int CHARA_BAND_LEADER = 26;
constexpr int FUKIDASHI_COMPENSATION = 39;

/// A vehicle's character index may hold more than its body above these digits.
constexpr int BODY_IDS = 1000;

/// Hands out the counter, and moves it on to an id that no actor has.
int TakeActorId() {
    // A reference into the save data, so moving the counter on changes the saved value as well.
    int& counter = SaveInt(SAVEI_HUMAN_COUNT);
    const int id = counter;
    const auto isTaken = [&](const Ref<Human>& human) { return human->id_ == counter; };
    do {
        // Wraps to 0 before the largest integer, so the id neither overflows nor turns negative;
        // the loop then skips ids still in use.
        counter = (counter + 1) % std::numeric_limits<int>::max();
    } while (std::ranges::any_of(App().allHumans_.List(), isTaken));
    return id;
}

/// The game's own rivals get only some effects of their parts, except in a match race.
bool GetsAllPerformances(int team, const Ref<EntryData>& entry) {
    // A player's car and any car in a match race get everything, as do teams not of the normal
    // type. The entry may be null.
    if (team == TeamData::ID_PLAYER || (entry && entry->type_ == EntryData::TYPE_MATCH)) return true;
    return app::GetTeam(team)->type_ != TeamData::TYPE_NORMAL;
}

void ApplyPerformances(const Array<int>& specks, const Array<int>& performances, bool all) {
    for (int id = 0; id < performances.Length(); id++) {
        const int speck = PartsData::GetPerformanceParam(id, PartsData::PERPARAM_SPECK);
        if (speck == -1) continue;
        if (!all && PartsData::GetPerformanceParam(id, PartsData::PERPARAM_NPC) == 0) continue;
        // For a speck of 50 and a performance of 20, a setting speck becomes 20, any other 70. A
        // setting performance of 0 falls through to the addition and so leaves the speck as it
        // was.
        if (CarData::HasSpeckFlag(speck, CarData::SPECKFLAG_SET) && performances[id] >= 1) {
            specks[speck] = performances[id];
        } else {
            specks[speck] += performances[id];
        }
    }
}

void RaiseByPercent(int& speck, int percent) {
    // Integer arithmetic drops fractions: 10 percent turns 30 into 33, but leaves 9 at 9.
    speck += speck * percent / 100;
}

void ApplyFeatureAndWeight(const Array<int>& specks, const Parts& parts) {
    if (parts.feature_ == PartsFeatureData::ID_CHARM) {
        RaiseByPercent(specks[CarData::SPECK_PUBLICITY], App().partsFeatureData_[parts.feature_]->value_);
    } else if (parts.feature_ == PartsFeatureData::ID_ECO) {
        RaiseByPercent(specks[CarData::SPECK_FUELRATIO], App().partsFeatureData_[parts.feature_]->value_);
    }
    specks[CarData::SPECK_WEIGHT] += parts.GetWeight();
}

void ApplyDriverSkills(const Array<int>& specks, const Character& driver) {
    RaiseByPercent(specks[CarData::SPECK_GUARD], driver.GetSkillValue(SkillScript::Guard, true));
    RaiseByPercent(specks[CarData::SPECK_SLIPSTREAM], driver.GetSkillValue(SkillScript::SlipStream, true));
    RaiseByPercent(specks[CarData::SPECK_STARTDASH], driver.GetSkillValue(SkillScript::StartDash, true));
}

}  // namespace

Human::Human() {
    _init();
}

Human::Human(int type, int charaIndex) {
    _init(type, charaIndex);
}

void Human::_init() {
    driver_ = nullptr;
    fukidashiNo_ = -1;
    drawFukidashiNo_ = -1;
    overwriteSeb_ = -1;
    insertScriptIndex_ = -1;
    goalTime_ = -1;
    dataRank_ = -1;
    courseNormal_ = Vector3D();
    gear_ = 1;
}

void Human::_init(int type, int charaIndex) {
    _init();
    // Without a loaded save there is no counter to draw from, so the actor keeps the id that it
    // has.
    if (App().save_) id_ = TakeActorId();
    characterIndex_ = charaIndex;
    type_ = type;
    dir_ = DIR_DOWN;
    script_ = Vector<Array<int>>();
    ChangeState(STATE_NORMAL);

    sideBySideFrame_ = 0.0f;
    sideBySideBonus_ = 0;
    aroundSideBySideBonus_ = 0.0f;
    aroundSideBySideFrame_ = 0;
    isWind_ = false;
    windFrame_ = -1;
    windEndFrame_ = -1;
    windLoopFrame_ = -1;
    corneringRevision_ = CORNERINGREVISION_NONE;
    // Comes last because the set-up reads the type and the direction assigned above.
    _setup();
}

void Human::_setup() {
    if (type_ == TYPE_CHINDON) chindonFootPrint_ = Vector<FootPrint>();
    // The list's size depends on the type, and both indices have to be reset before the first
    // position is recorded.
    positionList_ = Array<Float2>(type_ == TYPE_VEHICLE ? POSITIONS_OF_VEHICLE : POSITIONS_OF_PERSON);
    positionIndex_ = 0;
    positionListNum_ = 0;
    RecordPosition();
    rotateList_ = Array<Float2>(HEADINGS_KEPT);
    rotateIndex_ = 0;
    rotateListNum_ = 0;
    delayDir_ = dir_;
    delayDirCount_ = 0;

    rank_ = -1;
    goal_ = false;
    goalReserve_ = false;
    destroy_ = false;
    destroyFrame_ = 0;
    damage_ = 0.0f;

    targetSection_ = 0;
    route_ = Vector<Ref<RaceRouteNode>>();
    changeLine_ = -1;
    changeLineTime_ = 0;
    // A random first wait spreads out the cars' first returns to the racing line; the driving step
    // counts it down by one a frame.
    changeLineWait_ = Util::Random(FIRST_LINE_WAIT_MAX);
    driftSection_ = -1;
    startStraight_ = true;
    startCornering_ = true;
    betweenRevision_ = 1.0f;
    startRevision_ = 1.0f;
    cattleMutilation_ = 0;
    cow_ = nullptr;

    if (App().mapRace_ && type_ == TYPE_VEHICLE) {
        positionCheckIndex_ = 0;
        positionCheckListNum_ = 0;
    }
}

// Takes over looks, place, state, script and the band's figures. The id, the car and the driver
// stay those of this actor.
void Human::Copy(const Human& src) {
    characterIndex_ = src.characterIndex_;
    type_ = src.type_;
    x_ = src.x_;
    y_ = src.y_;
    dir_ = src.dir_;
    state_ = src.state_;

    const Vector<Array<int>> script;
    for (const Array<int>& command : src.script_) {
        // Each command is cloned, so that the two actors do not work on the same command arrays.
        script.Add(command.Clone());
    }
    script_ = script;

    chindonFootPrint_ = src.chindonFootPrint_;
    trackOffset_ = src.trackOffset_;
    chindonNumber_ = src.chindonNumber_;
    chindonReadCnt_ = src.chindonReadCnt_;
    chindonPlayCnt_ = src.chindonPlayCnt_;
    chindonTalkCnt_ = src.chindonTalkCnt_;
    chindonCmEnd_ = src.chindonCmEnd_;
    chindonEnter_ = src.chindonEnter_;
}

// Needs `driver_` and `team_` to be set beforehand, since both shape the figures. The order
// matters as well: parts add their performances first, then features raise the sums by a
// percentage, and the driver's skills raise what results.
void Human::SetCar(Ref<Car> car, const Ref<EntryData>& entry) {
    speck_ = Array<int>(CarData::SPECK_END);
    for (int id = 0; id < CarData::SPECK_END; id++) {
        speck_[id] = car->GetSpeck(id, false, true);
    }
    partsPerformances_ = Array<int>::From(car->GetPartsPerformance(driver_));
    ApplyPerformances(speck_, partsPerformances_, GetsAllPerformances(team_, entry));
    for (const Ref<Parts>& parts : car->parts_) {
        // An empty part slot is null and adds nothing.
        if (parts) ApplyFeatureAndWeight(speck_, *parts);
    }
    if (driver_) ApplyDriverSkills(speck_, *driver_);

    // Moved only now, because the lines above still read from the parameter; from here on `car_`
    // has to be used.
    car_ = std::move(car);
    baseMaxRapid_ = GetMaxRapid(false);
    // Both start from the durability at this moment, as figures to compare later wear with.
    orgDurability_ = car_->durability_;
    oldAnalyzeDurability_ = car_->durability_;
}

void Human::SetPosition(float x, float y, int dir) {
    x_ = x;
    // The old position is set too, so the jump does not look like a movement, and the recorded
    // positions start again from the new place.
    y_ = y;
    oldX_ = x;
    oldY_ = y;
    dir_ = dir;
    delayDir_ = dir;
    delayDirCount_ = 0;
    positionIndex_ = 0;
    positionListNum_ = 0;
    RecordPosition();
    UpdateMovingPosition();
}

void Human::ChangeState(int state) {
    state_ = state;
    // The frame count restarts even when the state is set to the one that it already had.
    frame_ = 0;
    headDir_ = -1;
}

bool Human::GetBspRect(RectF& rect) {
    const float ground = y_ - static_cast<float>(GetHeight());
    // With the ground at 100, a vehicle's box runs from 57 to 107, a person's from 60 to 100.
    if (type_ == TYPE_VEHICLE) {
        // The actor's own measure: a vehicle's box reaches 7 below its ground, where the grid index's summary
        // has every box stand on the ground.
        rect.Set(x_ - 25.0f, ground - 43.0f, 50.0f, 50.0f);
    } else {
        rect.Set(x_ - 20.0f, ground - 40.0f, 40.0f, 40.0f);
    }
    return true;
}

Ref<CarData> Human::GetCarData() const {
    if (car_) return car_->GetData();
    if (type_ != TYPE_VEHICLE || characterIndex_ == -1) return nullptr;
    // An index of 3026 means body 26; the digits above are dropped. A vehicle with index -1 has no
    // body and was turned away above.
    return App().carData_[characterIndex_ % BODY_IDS];
}

Ref<Human> Human::GetChindonTrack() const {
    if (chindonNumber_ == 0) return nullptr;
    // The member with number 0 is the one that the others are led to; for itself the result is
    // null, as it is when no such member is present.
    for (const Ref<Human>& member : App().humans_[TYPE_CHINDON]) {
        if (member->chindonNumber_ == 0) return member;
    }
    return nullptr;
}

int Human::GetPopHeadOffset() const {
    constexpr int ABOVE_ENERGY_GAUGE = -4;
    constexpr int ABOVE_BAND_MEMBER = -24;
    if (type_ == TYPE_HUMAN) {
        const Ref<Character> chara = GetCharacter();
        return chara->energy_ < chara->GetEnergyMax() ? ABOVE_ENERGY_GAUGE : 0;
    }
    if (type_ == TYPE_CHINDON) return ABOVE_BAND_MEMBER;
    return car_ ? -car_->GetData()->fukiHeight_ : 0;
}

bool Human::IsTransform() const {
    return car_ && car_->GetData()->Check(CarData::FLAG_TRANSFORM) && CheckNitro();
}

int Human::GetFukidashi() const {
    // A vehicle's index is that of its body, so a car of body 26 would otherwise tell of the band's reward.
    const bool leadsBand = type_ != TYPE_VEHICLE && characterIndex_ == CHARA_BAND_LEADER;
    // While the reward is owed, its bubble takes the place of whatever bubble the leader has set,
    // without overwriting it.
    return leadsBand && SaveInt(SAVEI_CHINDON_COMPENSATE) == 1 ? FUKIDASHI_COMPENSATION : fukidashiNo_;
}

}  // namespace game
