// The experience and attention that a player's car earns on the track.
#include "framework/base/graph.h"
#include "game/core/car.h"
#include "game/core/parts.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/parts_feature_data.h"
#include "game/core/resources/sound.h"
#include "game/core/util.h"
#include "game/race/race_car.h"

namespace game {
namespace {

using ExpType = Human::AcquireExpType;

/// The frames after a contact in which another one teaches nothing.
constexpr int CONTACT_WAIT = 200;

/// A lesson that is not announced still counts, and shows with the next one.
struct Lesson {
    int value = 0;
    bool announce = true;
};

/// Passing a better-placed car is worth more, and each repeat half as much.
Lesson LearnFromOvertaking(Human& car, int racer) {
    const Array<Ref<Human>>& racers = RaceMap().racers_;
    const int earlier = car.acquireExpCount_[racer][0]++;
    const int value = Graph::Easing(10, 5, racers.Length() - 2, racers[racer]->rank_, 0);
    const bool quiet = Util::Random(3) == 0;
    return {value >> std::min(earlier, 31), !quiet || earlier == 0};
}

/// Tight corners teach most often; at most three in a row pass unannounced.
Lesson LearnFromCorner(Human& car, int radius) {
    const bool teaches = Util::Random(100) < Graph::Easing(100, 0, 150, radius - 100, 30);
    const int value = teaches ? 4 + Util::Random(3) : 0;
    const bool quiet = car.acquireCornerFailed_ <= 2 && Util::Random(3) == 0;
    car.acquireCornerFailed_ = quiet ? car.acquireCornerFailed_ + 1 : 0;
    return {value, !quiet};
}

Lesson LearnFromContact(int& count, int& wait) {
    int hundredths = 500;
    for (int earlier = 0; earlier < count; earlier++) {
        hundredths = hundredths * 75 / 100;
    }
    count++;
    wait = CONTACT_WAIT;
    return {hundredths / 100};
}

Lesson Learn(Human& car, ExpType type, const Array<int>& args) {
    switch (type) {
        case ExpType::Overtake:
            return LearnFromOvertaking(car, args[0]);
        case ExpType::Cornering:
            return LearnFromCorner(car, args[0]);
        case ExpType::HitCar:
            return LearnFromContact(car.acquireExpHitCarCount_, car.acquireExpHitCarWait_);
        case ExpType::HitObject:
            return LearnFromContact(car.acquireExpHitObjCount_, car.acquireExpHitObjWait_);
        case ExpType::LastSpurt:
            return {EntryData::GetRankExpRatio(car.rank_) / 2};
    }
    return {};
}

void AnnounceExperience(Human& car) {
    const int points = car.GetAcquireExpFromValue(car.acquireExpValue_, nullptr);
    if (points <= car.acquireExpLast_) return;
    car.acquireExpAdd_ += points - std::exchange(car.acquireExpLast_, points);
    if (car.acquireExpFrame_ < 1) {
        car.acquireExp_ = 0;
        car.acquireExpFrame_ = 1;
    }
    car.PlaySe(RESSOUND_EXPERIENCE);
}

}  // namespace

void Human::AddAcquireExpValue(AcquireExpType type, const Array<int>& args) {
    if (!IsPlayers(*this) || goal_ || destroy_) return;
    Lesson lesson = Learn(*this, type, args);
    // A longer race has more chances, so each is worth less.
    for (int lap = 1; lap < RaceMap().laps_ && type != AcquireExpType::LastSpurt; lap++) {
        lesson.value = lesson.value * 75 / 100;
    }
    acquireExpValue_ += lesson.value;
    if (lesson.announce) AnnounceExperience(*this);
}

int Human::GetAcquireExpFromValue(int ratio, const Ref<Character>& mechanic) const {
    const Ref<Character>& person = mechanic ? mechanic : driver_;
    const int ofRace = App().entryData_[SaveInt(SAVEI_OPEN_RACE)]->GetExperience();
    int full = ofRace + person->GetExpInt(ofRace);
    full += GetSkillValue(SkillScript::Experience, person) * full / 100;
    for (const Ref<Parts>& parts : car_->parts_) {
        if (parts && parts->feature_ == PartsFeatureData::ID_EXP) {
            full += full * App().partsFeatureData_[PartsFeatureData::ID_EXP]->value_ / 100;
        }
    }
    return Compress(ratio, {100, 200}) * (mechanic ? full / 2 : full) / 100;
}

void Human::AddAttention(int up) {
    attentionAdd_ += up;
    attentionFrame_ = std::max(attentionFrame_, 1);
}

}  // namespace game
