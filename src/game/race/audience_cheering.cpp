// Seats cheer for the player's cars as they pass, which earns attention.
#include <algorithm>

#include "framework/base/fast_math.h"
#include "framework/base/graph.h"
#include "game/core/car.h"
#include "game/core/map_chip.h"
#include "game/core/resources/sound.h"
#include "game/core/util.h"
#include "game/race/audience.h"
#include "game/race/bend.h"
#include "game/race/race_car.h"
#include "game/screen/fukidashi.h"
#include "game/screen/race_form.h"
#include "game/staff/group.h"

namespace game {
namespace {

constexpr int BALLOON_FRAMES = 40;
/// The frames before a seat looks at the same car again.
constexpr int CHEER_WAIT = 200;
constexpr float EYESIGHT = 180;
/// A boost wins over those who have just looked away, this far back.
constexpr float SECOND_LOOK = 120;

constexpr std::array CHEERS{app::FUKIDASHI_BRAVO, app::FUKIDASHI_HYUHYU, app::FUKIDASHI_OH, app::FUKIDASHI_ATSUI,
                            app::FUKIDASHI_IKE};

/// How far before the car the seats cheer, so that it shows on the screen.
int GetLookAhead(const Human& car) {
    constexpr std::array BY_HEADING{130, 90, 60, 130, 60, 90, 150, 130};
    const int section = car.GetThisSection();
    return CourseRing::IsCorner(section) ? 40 : At(BY_HEADING, CourseRing().Straight(section).rotate_);
}

bool Sees(const AudienceSpot& spot, const Human& car) {
    const Ref<MapChip> chip = spot.chip_->Chip;
    return std::abs(spot.x_ - car.x_) <= EYESIGHT && std::abs(spot.y_ - car.y_) <= EYESIGHT &&
           RaceMap().GetTopChip(chip->GetXi(), chip->GetYi()) == chip;
}

/// In percent: higher for a leading car, and late in the race.
int GetCheerChance(const AudienceSpot& spot, const Human& car, bool boost) {
    const int byRank = Graph::Easing(200, 100, RaceMap().racers_.Length(), car.rank_, 0);
    const int byProgress =
        ToInt(Graph::Easing(10.0f, 20.0f, car.GetTotalLapsDistance(), car.movingTotalPosition_, 0.0f));
    return byRank * byProgress / 100 + (car.lastSpurt_ ? 10 : 0) + (boost ? 50 : 0) + (spot.chip_->IsStand ? 0 : 30);
}

/// A fraction of a point is won with its own probability.
int DrawPoints(const Human& car, const AudienceSpot& spot) {
    int hundredths = car.car_->GetSpeck(CarData::SPECK_PUBLICITY, true, true) * spot.attention_ / 100;
    hundredths += hundredths * car.GetSkillValue(SkillScript::Audience) / 100;
    return std::max(hundredths / 100 + (Util::Random(100) < hundredths % 100 ? 1 : 0), 1);
}

Ref<AttentionEffect> Toss(Human& car, float x, float y, float h) {
    const int offsetX = Util::Random(20) - 10;
    const int offsetY = Util::Random(10) - 5;
    const float angle = Util::Random(30) - 15;
    const float speed = 5 + Util::Random(5);
    const auto effect =
        Make<AttentionEffect>(x + offsetX, y + offsetY, h + 20, FastMath::Sin(angle) * speed + 0.5f * car.oldVX_,
                              0.5f * car.oldVY_, FastMath::Cos(angle) * speed);
    effect->Car = RefOf(car);
    return effect;
}

/// One at a time, to the effects in a new random order on each round.
void DealPoints(const std::vector<Ref<AttentionEffect>>& effects, int points) {
    while (points > 0) {
        std::vector<Ref<AttentionEffect>> waiting = effects;
        for (; points > 0 && !waiting.empty(); points--) {
            const auto lucky = waiting.begin() + Util::Random(static_cast<int>(waiting.size()));
            (*lucky)->Points++;
            waiting.erase(lucky);
        }
    }
    for (const Ref<AttentionEffect>& effect : effects) {
        effect->Size = std::min(effect->Points / 3, 3);
    }
}

}  // namespace

int AudienceSpot::GetWait(int groupId) const {
    return At(succeedWait_, groupId) > 0 ? succeedWait_[groupId] : std::max(failedWait_[groupId], 0);
}

void AudienceSpot::SetFukidashi(int id) {
    fukiId_ = id;
    fukiFrame_ = 0;
}

void AudienceManager::Update() {
    for (int i = updateSpots_.Size() - 1; i >= 0; i--) {
        AudienceSpot& spot = *updateSpots_[i];
        if (spot.fukiId_ != app::FUKIDASHI_NONE && ++spot.fukiFrame_ > BALLOON_FRAMES)
            spot.SetFukidashi(app::FUKIDASHI_NONE);

        bool busy = spot.fukiId_ != app::FUKIDASHI_NONE;
        for (int crew = 0; crew < std::ssize(spot.succeedWait_); crew++) {
            spot.succeedWait_[crew] = std::max(spot.succeedWait_[crew] - 1, 0);
            spot.failedWait_[crew] = std::max(spot.failedWait_[crew] - 1, 0);
            busy = busy || spot.GetWait(crew) > 0;
        }
        if (!busy) updateSpots_.RemoveElementAt(i);
    }
}

void AudienceManager::Attention(Human& car, bool focus) {
    const int crew = car.group_->id_;
    const bool boost = car.CheckAura() || car.CheckNitro();
    const bool boostBegins = !std::exchange(At(lastBoost_, crew), boost) && boost;
    const float lap = RaceMap().totalDistance_;
    const float end = std::fmod(car.attentionPosition_ + GetLookAhead(car), lap);
    float begin = std::exchange(car.lastAttentionPosition_, end);
    if (std::isnan(begin)) return;
    if (boostBegins) begin = std::fmod(begin - SECOND_LOOK + lap, lap);

    bool cheered = false;
    for (const Ref<AudienceSpot>& spot : spots_.List()) {
        if (!CheckPass(*spot, begin, end)) continue;
        if (boostBegins) spot->failedWait_[crew] = 0;
        if (spot->GetWait(crew) > 0 || !Sees(*spot, car)) continue;

        updateSpots_.Add(spot);
        const bool cheers = Util::Random(100) < GetCheerChance(*spot, car, boost);
        (cheers ? spot->succeedWait_ : spot->failedWait_)[crew] = CHEER_WAIT;
        if (!cheers) continue;
        spot->SetFukidashi(CHEERS[Util::Random(static_cast<int>(CHEERS.size()))]);
        AddAttention(car, focus, spot->x_, spot->y_, spot->h_, *spot);
        cheered = true;
    }
    if (cheered && focus) App().frmRace_->PlaySe(RESSOUND_PIKO, nullptr);
}

/// A car that seems to have gone more than half a lap has in fact slipped back.
bool AudienceManager::CheckPass(const AudienceSpot& spot, float begin, float end) const {
    if (begin <= end) return spot.position_ > begin && spot.position_ <= end;
    const float lap = RaceMap().totalDistance_;
    // Across the lap line the seats between where the car was and the line are passed as well as those beyond it;
    // otherwise a seat just before the line would miss the car on the lap's last step.
    return (spot.position_ > begin || spot.position_ <= end) && lap - begin + end < lap / 2;
}

void AudienceManager::AddAttention(Human& car, bool focus, float x, float y, float h, AudienceSpot& spot) {
    if (!IsPlayers(car)) return;
    const int points = DrawPoints(car, spot);
    if (!focus) {
        car.attention_ += points;
        return;
    }

    // At least 1, since a seat that takes part is worth at least 1 and so are the points.
    const int count = std::min(spot.attention_ + (points - spot.attention_) / 2, points);
    const int interval = std::min(10 / count, 2);
    std::vector<Ref<AttentionEffect>> effects;
    for (int i = 0; i < count; i++) {
        effects.push_back(Toss(car, x, y, h));
        effects.back()->Frame = -1 - i * interval;
        App().frmRace_->attentionEffects_.Add(effects.back());
    }
    DealPoints(effects, points - count);
}

}  // namespace game
