/*
 * Makes the random parts of generated races: a field of rivals, the weather and a round's
 * conditions. A strength total selects a team group, a TeamPool holds that group's rival teams,
 * and DrawField empties the pool row by row before giving the first row its specs. The weather is
 * drawn apart from the round, because DrawRound needs it to pick a temperature.
 */
#include "game/calendar/draws.h"

#include "game/core/app_data.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/team_data.h"
#include "game/core/util.h"

namespace game::draws {

void Specs::WriteTo(const Array<int>& racer) const {
    racer[EntryData::RACER_SPEED] = speed;
    racer[EntryData::RACER_ACCEL] = accel;
    racer[EntryData::RACER_CURVE] = curve;
}

// The limits belong to the upper group: specs of 300, 250 and 200 add up to 750 and give group 1,
// while 749 still gives 0.
int GroupOfStrength(int strength) {
    return strength >= 1500 ? 2 : strength >= 750 ? 1 : 0;
}

TeamPool::TeamPool(int group) {
    for (const Ref<TeamData>& team : App().teamData_) {
        const bool isRival = team && team->id_ != TeamData::ID_PLAYER && team->type_ == TeamData::TYPE_NORMAL;
        if (isRival && team->group_ == group) teams_.push_back(team);
    }
}

// The pool must not be empty. Erasing the drawn team is what prevents a second draw of it.
void TeamPool::DrawInto(const Array<int>& racer) {
    const int index = Util::Random(Size());
    const Ref<TeamData> team = At(teams_, index);
    teams_.erase(teams_.begin() + index);
    racer[EntryData::RACER_TEAM] = team->id_;
    racer[EntryData::RACER_CHARA] = team->driver_;
}

Array<int> BlankRacer() {
    return Array<int>(EntryData::RACER_END, -1);
}

EntryData::Rows DrawField(int group, const Specs& lead) {
    TeamPool pool(group);
    // Never more rows than teams to draw: a draw from an empty pool would stop the game; no team, no field.
    const EntryData::Rows racers(std::min(group == 0 ? 5 : 6, pool.Size()));
    for (Array<int>& racer : racers) {
        racer = BlankRacer();
        pool.DrawInto(racer);
    }
    // The other rows keep -1 as their specs.
    if (racers.Length() > 0) lead.WriteTo(racers[0]);
    return racers;
}

int DrawWeather(const CircuitData& circuit) {
    // By weather: fine, rain, snow.
    return Util::RandomChoice(Array<int>{100, circuit.AllowsRain() ? 30 : 0, circuit.AllowsSnow() ? 30 : 0});
}

Array<int> DrawRound(const CircuitData& circuit, int weather) {
    const Array<int> round(EntryData::CIRCUIT_END);
    // Drawn before the temperature, which depends on it.
    const int timeZone = EntryData::GetRandomTimeZone(circuit);
    round[EntryData::CIRCUIT_ID] = circuit.id_;
    round[EntryData::CIRCUIT_WEATHER] = weather;
    round[EntryData::CIRCUIT_TIMEZONE] = timeZone;
    round[EntryData::CIRCUIT_TEMPER] = EntryData::GetRandomTempertature(circuit, timeZone, weather);
    round[EntryData::CIRCUIT_LAPS] = circuit.lapsMin_;
    return round;
}

}  // namespace game::draws
