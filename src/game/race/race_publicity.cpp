// What a race earns with its fans and sponsors, counted out in front of the player.
#include <numeric>

#include "game/core/building.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/resources/sound.h"
#include "game/core/save_slots.h"
#include "game/mainscreen/scripts.h"
#include "game/race/audience.h"
#include "game/race/race_flow.h"
#include "game/screen/form_text.h"
#include "game/staff/random_prizes.h"

namespace game::race {
namespace {

// The frame is raised before it is compared, so nine steps pass with the full shares on show and
// the tenth hands out the first portions.
constexpr int FIRST_COUNTING_STEP = 10;

/// The car that drew most attention counts in full, a second one in part.
int CountFanPoints(const RaceForm& form) {
    constexpr int SPECTATORS_PER_POINT = 40;
    constexpr int SECOND_CAR_PERCENT = 30;
    std::vector<int> points;
    for (const Ref<Human>& car : form.players_) {
        // Attention scales the points from 50 percent upwards: with 4000 spectators there are 100
        // points, of which a car with attention 0 gets 50 and one with attention 100 gets all 100.
        points.push_back(form.audienceMan_->audienceTotal_ / SPECTATORS_PER_POINT * (car->attention_ / 2 + 50) / 100);
    }
    std::ranges::sort(points, std::greater());
    // Starts from the best car and adds 30 percent of the others, so 100 and 60 points make 118.
    // The range begins at the second element, so the form must have at least one player car.
    return std::accumulate(points.begin() + 1, points.end(), At(points, 0),
                           [](int sum, int other) { return sum + other * SECOND_CAR_PERCENT / 100; });
}

/// The higher the hopes, the less the same show impresses.
int Impress(float points, int hope) {
    const auto height = static_cast<float>(hope);
    // The divisor grows faster than the hope: a hope of 30 gives 20 + 3 = 23, so 230 points become
    // 10. The minimum of 1 leaves something to count out in every row. The hope must not be 0, as
    // the whole divisor rests on it.
    return std::max(ToInt(points / (height / 1.5f + height * height / 300)), 1);
}

/// The last round of a series is won with the series; every other race with the race.
bool HasWon(const RaceForm& form) {
    if (form.entry_->IsGrandPrix() && IsLastRound(*form.entry_)) {
        const Array<int> team = form.GetTeamInfo(PLAYER_TEAM);
        // Ranks count from 0. A team without a row in the table has not won.
        return team && team[RaceForm::TEAMINFO_AFTER_RANK] == 0;
    }
    return std::ranges::any_of(form.players_, [](const Ref<Human>& car) { return car->rank_ == 0; });
}

int GetFanShare(const RaceForm& form, const Character& fan) {
    const int points = Impress(static_cast<float>(form.fanPoints_) * 2.5f, fan.GetHope());
    if (!fan.Check(Character::FLAG_FORCE_AUDIENCE) || !HasWon(form)) return points;
    // After a win such a fan gets at least what the gauge lacks: with a maximum of 100 and a gauge
    // of 70, a share of 12 is raised to 30.
    return std::max(points, fan.GetFanGaugeMax() - fan.fanGauge_);
}

int GetSponsorShare(const RaceForm& form, const SponsorData& sponsor) {
    int points = form.fanPoints_;
    const Ref<Building> office = sponsor.GetPublicity();
    // The office adds its value as a percentage, and only while it is linked to a gate: 40 points
    // with a value of 25 become 50.
    if (office && office->linkedGate_) points += points * office->GetValue(true, -1) / 100;
    return Impress(static_cast<float>(points * 10), sponsor.GetHope());
}

/// Takes at most `portion` off what is left.
int Take(int& left, int portion) {
    const int taken = std::min(portion, left);
    left -= taken;
    return taken;
}

// Large shares are counted faster so that the show does not drag on. A share of 120 takes 7 steps
// of 3 down to 99, 25 steps of 2 down to 49, then 49 single steps: 81 instead of 120.
int GetPortion(int left) {
    if (left > 100) return 3;
    return left > 50 ? 2 : 1;
}

void RaiseFans(RaceForm& form, int row, Character& fan) {
    // Kept from before `FanUp`, so that filling up just now can be told from having been full
    // already.
    const int before = fan.fans_;
    fan.FanUp();
    Ref<DataPack> gift = fan.RandomGift();
    const bool full = fan.fans_ >= fan.audienceMax_;
    // A fan who was complete once and fills up again gets this pack in place of the random gift.
    // On the first filling `fansComplete_` is still false, so the random gift stands and the
    // script below runs instead.
    if (fan.fansComplete_ && full && before < fan.audienceMax_) {
        gift = Make<DataPack>(app::RandomChoiceEgg(false, true, false, true))->SetOption(1, 1);
    }
    if (gift) {
        form.audienceGifts_[row].Add(gift);
        App().audienceGifts_.Add({fan.id_, gift});
        form.PlaySe(RESSOUND_CHARAN, nullptr);
    }
    fan.totalGift_++;
    // The script runs on the first filling alone; the flag is set before it starts.
    if (fan.fansComplete_ || !full) return;
    fan.fansComplete_ = true;
    if (fan.fanScript_.Length() > 0) app::ExecuteScript(fan.fanScript_, true, GetRaceName(*form.entry_));
}

void HandToFan(RaceForm& form, int row, Character& fan) {
    int& left = form.publicity_[row];
    fan.fanGauge_ += Take(left, GetPortion(left));
    while (fan.fanGauge_ > fan.GetFanGaugeMax()) {
        // Points beyond the maximum carry over: with a maximum of 10, a gauge of 12 goes on from
        // 2. The maximum is asked for anew in each pass, so a change that comes with the raise
        // counts at once.
        fan.fanGauge_ = Mod(fan.fanGauge_, fan.GetFanGaugeMax());
        RaiseFans(form, row, fan);
        // Tested after the raise, because `FanUp` is what may have brought the first fans. The
        // rest of the row's share is then dropped and the gauge emptied, which ends the counting
        // for this row.
        const bool wonOver = !fan.Check(Character::FLAG_AUDIENCE) && fan.fans_ > 0;
        if (wonOver) {
            left = 0;
            fan.fanGauge_ = 0;
        }
    }
}

/// True when a talk has opened.
bool HandToSponsor(int& left, SponsorData& sponsor) {
    constexpr int PORTION_WHEN_SATISFIED = 10;
    const int max = sponsor.GetSatisfactionMax();
    // A sponsor who is already satisfied is counted in tens, as the gauge no longer has anything
    // to show.
    const int points = Take(left, sponsor.satisfaction_ >= max ? PORTION_WHEN_SATISFIED : GetPortion(left));
    sponsor.attention_ += points;
    sponsor.satisfaction_ += points;
    // The talk opens just for the first sponsor that fills up; later ones return false and do not
    // hold up a hurried count.
    if (sponsor.satisfaction_ < max || app::CheckAlreadyEvent(EVENT_FIRST_SPONSOR_FULL)) return false;
    app::ExecEvent(EVENT_FIRST_SPONSOR_FULL, LT(sponsor.name_));
    return true;
}

/// True when a talk has opened.
bool HandOut(RaceForm& form) {
    bool interrupted = false;
    for (int row = 0; row < form.audiences_.Size(); row++) {
        const int id = form.audiences_[row];
        if (id < RaceForm::AUDIENCE_SPONSOR) {
            HandToFan(form, row, *App().characters_[id]);
        } else {
            // Ids from `AUDIENCE_SPONSOR` upwards are sponsors, shifted by that value. The `|=`
            // calls the function even after another row has opened a talk, so no row misses its
            // portion in this step.
            interrupted |= HandToSponsor(form.publicity_[row], *App().sponsorData_[id - RaceForm::AUDIENCE_SPONSOR]);
        }
    }
    return interrupted;
}

}  // namespace

void EnterPublicity(RaceForm& form) {
    form.publicity_ = Array<int>(form.audiences_.Size());
    // Must come before the loop, since the shares of both fans and sponsors are computed from
    // `fanPoints_`.
    form.fanPoints_ = CountFanPoints(form);
    for (int row = 0; row < form.audiences_.Size(); row++) {
        const int id = form.audiences_[row];
        if (id < RaceForm::AUDIENCE_SPONSOR) {
            form.publicity_[row] = GetFanShare(form, *App().characters_[id]);
        } else {
            form.publicity_[row] = GetSponsorShare(form, *App().sponsorData_[id - RaceForm::AUDIENCE_SPONSOR]);
            SaveInt(SAVEI_PUBLICITY) += form.publicity_[row];
        }
    }
}

void StepPublicity(RaceForm& form) {
    const auto isDone = [&form] { return std::ranges::all_of(form.publicity_, [](int left) { return left < 1; }); };
    const bool pressed = IsSelectPressed();
    bool interrupted = false;
    // Without a press this runs once per step. With one it counts everything out at once, but
    // stops when a talk opens; the mode then stays and the remaining points are counted in later
    // steps.
    do {
        if (++form.modeFrame_ >= FIRST_COUNTING_STEP) interrupted = HandOut(form);
    } while (pressed && !interrupted && !isDone());
    if (pressed && isDone()) form.NextMode();
}

}  // namespace game::race
