// A race event's rounds and their weather, its name, its hosts and who may enter.
#include "framework/text/language.h"
#include "game/calendar/draws.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/team_data.h"
#include "game/core/util.h"

namespace game {
namespace {

// Answers questions about an event's rounds, draws their weather and temperature, and works out
// its name, hosts and entry rules. Rounds are looked up by an index that goes through RoundIndex,
// and each lookup has its own way of handling an index past the end. ResetWeather fills the
// weather and temperature lists that GetWeather, GetTemperature and GetRoad read, so it has to run
// before them. Names and hosts change with the promotion count, which LevelUp raises before it
// calls ResetWeather.
constexpr int LEVELS_PER_DIRECTION = 3;
constexpr int FAME_LAPS = 2;
constexpr int COLDEST_CLIMATE = -3;

/// Below this, only half of any further cold counts.
constexpr int DEEP_FROST = -30;

/// The hosts of a championship that was promoted once, twice and three times follow this character.
constexpr int BEFORE_PROMOTED_HOSTS = 31;
constexpr int PROMOTED_HOSTS = 3;

template <class T>
T ElementOrFirst(const Array<T>& list, int index) {
    // An index past the end falls back to the first element, so the list must hold at least one.
    return list[index < list.Length() ? index : 0];
}

int CoolByTimeOfDay(int temperature, int timezone) {
    if (timezone == EntryData::TIMEZONE_DAYTIME) return temperature;
    // Night takes off 4 to 7 degrees and evening 2 or 3, since the random part stays below the
    // least.
    const int least = timezone == EntryData::TIMEZONE_NIGHT ? 4 : 2;
    return temperature - least - Util::Random(least);
}

int CoolByWeather(int temperature, int weather) {
    if (weather == EntryData::WEATHER_SNOW) {
        temperature -= 10 + Util::Random(5);
        // Keeps snow near freezing: 8 or more becomes 0 to 3, and 1 to 7 is halved, so 7 becomes
        // 3. Readings of 0 or less are returned unchanged.
        if (temperature >= 1) return temperature >= 8 ? Util::Random(4) : temperature * 50 / 100;
    } else if (weather == EntryData::WEATHER_RAIN) {
        temperature -= 3 + Util::Random(3);
        if (temperature >= 1) return temperature * 90 / 100;
    }
    return temperature;
}

String Ordinal(int number) {
    // Numbers up to 20 are compared whole, so 11, 12 and 13 get "th", while 21 is judged by its 1
    // and gets "st".
    const int last = number > 20 ? number % 10 : number;
    return number + Language::LT(last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th");
}

String BodyStyleName(int style) {
    return style == -1 ? "" : App().bodyStyleData_[style]->name_;
}

}  // namespace

Array<int> EntryData::GetCircuitParam(int index) const {
    return ElementOrFirst(circuits_, RoundIndex(index));
}

Ref<CircuitData> EntryData::GetCircuit(int index) const {
    // Past the end this stays on the last round, unlike GetCircuitParam, which goes back to the
    // first. Callers that combine the two have to limit the index themselves.
    const int round = std::max(std::min(RoundIndex(index), circuits_.Length() - 1), 0);
    return App().circuitData_[circuits_[round][CIRCUIT_ID]];
}

int EntryData::GetTimeZone(int index) const {
    return GetCircuitParam(index)[CIRCUIT_TIMEZONE];
}

int EntryData::GetWeather(int index) const {
    return ElementOrFirst(weathers_, RoundIndex(index));
}

int EntryData::GetTemperature(int index) const {
    return ElementOrFirst(temperatures_, RoundIndex(index));
}

int EntryData::GetRoad(int index) const {
    // Limiting the index first makes the circuit and the weather come from the same round;
    // GetWeather alone would fall back to the first.
    const int round = std::min(RoundIndex(index), circuits_.Length() - 1);
    return GetCircuit(round)->GetRoad(GetWeather(round));
}

int EntryData::GetDistance(int race) const {
    const int round = std::min(RoundIndex(race), circuits_.Length() - 1);
    return GetCircuit(round)->GetCourseMeter(circuits_[round][CIRCUIT_LAPS]);
}

bool EntryData::IsNight() const {
    const int timeZone = GetTimeZone(NEXT_ROUND);
    return timeZone == TIMEZONE_EVENING || timeZone == TIMEZONE_NIGHT;
}

bool EntryData::IsReverse() const {
    const Ref<CircuitData> circuit = GetCircuit(NEXT_ROUND);
    // A free event on a reversible circuit changes direction every three promotions: counts 0 to 2
    // run as set, 3 to 5 turned, 6 to 8 as set again.
    const bool turned = type_ == TYPE_FREE && circuit->reversible_ && levelupCount_ / LEVELS_PER_DIRECTION % 2 == 1;
    // Turning a circuit that is already reversed makes it run forward, hence the comparison
    // instead of an "or".
    return turned != circuit->reverse_;
}

int EntryData::GetStage() const {
    return GetCircuit(NEXT_ROUND)->stage_;
}

int EntryData::GetTemperaturesLevel(int t) {
    // Gives -1 for cold up to 9 degrees, 0 from 10 to 34, and 1 for heat from 35.
    return t <= 9 ? -1 : t >= 35 ? 1 : 0;
}

int EntryData::GetRandomTempertature(const CircuitData& circuit, int timezone, int weather) {
    // The coldest climate, -3, becomes index 0 of the table.
    const auto [low, high] = At(CircuitData::CLIMATETEMPERTATURES, circuit.climate_ - COLDEST_CLIMATE);
    const int atNoon = low + Util::Random(high - low + 1);
    // The time of day is taken off first, because the weather step decides by the temperature that
    // is left.
    const int temperature = CoolByWeather(CoolByTimeOfDay(atNoon, timezone), weather);
    // A drawn -40 becomes -30 - 10 / 2 = -35.
    return temperature < DEEP_FROST ? DEEP_FROST - (DEEP_FROST - temperature) / 2 : temperature;
}

int EntryData::GetRandomTimeZone(const CircuitData& circuit) {
    if (!circuit.hasLight_) return TIMEZONE_DAYTIME;
    const int percent = Util::Random(100);
    // One draw decides both: 10 percent night, 10 percent evening, 80 percent daytime. Circuits
    // without lights never get this far.
    return percent < 10 ? TIMEZONE_NIGHT : percent < 20 ? TIMEZONE_EVENING : TIMEZONE_DAYTIME;
}

// A weather fixed in the round wins. Otherwise a promoted championship draws one, and other events
// get the circuit's usual snow or fine weather. Recycle events keep the lists they have.
void EntryData::ResetWeather() {
    if (type_ == TYPE_RECYCLE) return;
    if (!temperatures_) temperatures_ = Array<int>(circuits_.Length());
    if (!weathers_) weathers_ = Array<int>(circuits_.Length());
    for (int i = 0; i < circuits_.Length(); i++) {
        const Array<int> round = circuits_[i];
        const CircuitData& circuit = *GetCircuit(i);
        if (round[CIRCUIT_WEATHER] != -1) {
            weathers_[i] = round[CIRCUIT_WEATHER];
        } else if (type_ == TYPE_GRANDPRIX && levelupCount_ > 0) {
            weathers_[i] = draws::DrawWeather(circuit);
        } else {
            weathers_[i] = circuit.Check(CircuitData::FLAG_SNOW) ? WEATHER_SNOW2 : WEATHER_FINE;
        }
        // Needs the weather chosen just above. A 0 in the round means that the temperature is
        // drawn.
        temperatures_[i] = round[CIRCUIT_TEMPER] != 0
                               ? round[CIRCUIT_TEMPER]
                               : GetRandomTempertature(circuit, round[CIRCUIT_TIMEZONE], weathers_[i]);
    }
}

void EntryData::ResetFameCircuits() {
    const Vector<Ref<CircuitData>> candidates;
    for (const Ref<CircuitData>& circuit : App().circuitData_) {
        if (circuit && !circuit->Check(CircuitData::FLAG_HIDE)) candidates.Add(circuit);
    }
    for (const Array<int>& round : circuits_) {
        // With more rounds than circuits, the last rounds stay as they are.
        if (candidates.IsEmpty()) return;
        const Ref<CircuitData> circuit = candidates[Util::Random(candidates.Size())];
        // Taking the circuit out of the list keeps it from being drawn for two rounds.
        candidates.RemoveElement(circuit);
        const Array<int> drawn = draws::DrawRound(*circuit, draws::DrawWeather(*circuit));
        // Only these columns and the laps are replaced; the round's prize and trophy stay. The
        // weather and temperature lists still hold the old values until ResetWeather runs.
        for (const int column : {CIRCUIT_ID, CIRCUIT_WEATHER, CIRCUIT_TIMEZONE, CIRCUIT_TEMPER}) {
            round[column] = drawn[column];
        }
        round[CIRCUIT_LAPS] = FAME_LAPS;
    }
}

// A rival event is named after its lead rival, and grandprix asks for the short form with the next
// round's country or place. The full form takes its place from the first round, so it stays the
// same as the rounds go by.
String EntryData::GetName(bool grandprix, int levelupCount) const {
    if (!circuits_ || circuits_.Length() == 0) return name_;
    if (type_ == TYPE_RIVAL) return Language::LT("vs.<0>", App().characters_[racers_[0][RACER_CHARA]]->name_);
    if (grandprix) {
        const Ref<CircuitData> circuit = GetCircuit(NEXT_ROUND);
        return Language::LT("<0>GP", Check(FLAG_WORLD) ? circuit->country_ : circuit->place_);
    }

    const int level = levelupCount == CURRENT_LEVEL ? levelupCount_ : levelupCount;
    // English needs the name translated alone before its round is added, for the tables hold the names alone; a
    // Japanese name translates to itself, so the Japanese comes out as set: the name, its round, then the place.
    String name = Language::LT(name_.IsNullOrEmpty() ? "<0>ﾚｰｽ" : name_);
    if (level > 0 && type_ == TYPE_GRANDPRIX && Check(FLAG_MAINGP)) {
        // Levels beyond the table keep its last name.
        name = Language::LT(PROMOGP_NAMES[std::min<size_t>(level, PROMOGP_NAMES.size() - 1)]) + name;
    } else if (level > 0) {
        // The first promotion is called "2nd", since the original event counts as the first. A
        // championship without the main flag becomes "Final" from level 2, while other events go
        // on counting.
        name += " " + (type_ == TYPE_GRANDPRIX && level > 1 ? Language::LT("Final") : Ordinal(level + 1));
    }
    return Language::LT(name, GetCircuit(0)->place_);
}

// Only the two special types and matches are renamed; the rest keep their names. A match without a
// given team uses the lead rival's, so racers_ must be filled by then.
void EntryData::ResetName(const Ref<TeamData>& team) {
    if (type_ == TYPE_SPECIAL_GP) {
        name_ = GetCircuit(circuits_.Length() - 1)->country_ + BodyStyleName(qualifyBodyStyle_) + "GP";
    } else if (type_ == TYPE_SPECIAL) {
        const String style = BodyStyleName(qualifyBodyStyle_);
        name_ = Language::LT(upperGrade_ >= 1 ? "<0><1>上級ﾁｬﾚﾝｼﾞ" : "<0><1>ﾁｬﾚﾝｼﾞ",
                             GetCircuit(NEXT_ROUND)->place_ + "\t" + style);
        // English spaces its words, so a challenge open to every style would keep a blank on both sides of the
        // missing style word; the Japanese has no blanks and comes out as set.
        if (style.IsNullOrEmpty()) name_ = name_.Replace("  ", " ");
    } else if (type_ == TYPE_MATCH) {
        name_ = Language::LT("vs.<0>ﾏｯﾁ", (team ? team : App().teamData_[racers_[0][RACER_TEAM]])->GetName());
    }
}

int EntryData::GetPresident() const {
    if (hostPresident_ != -1) return hostPresident_;
    // Promotions 1 to 3 give characters 32 to 34. From the fourth on, the usual world or national
    // president is back.
    if (type_ == TYPE_GRANDPRIX && levelupCount_ >= 1 && levelupCount_ <= PROMOTED_HOSTS) {
        return BEFORE_PROMOTED_HOSTS + levelupCount_;
    }
    return IsWorld() ? App().charaWorldPresident_ : App().charaNationalPresident_;
}

int EntryData::GetStaff() const {
    if (hostStaff_ != -1) return hostStaff_;
    // In a promoted championship the president also stands in as staff, at any promotion count.
    if (type_ == TYPE_GRANDPRIX && levelupCount_ > 0) return GetPresident();
    return IsWorld() ? App().charaWorldStaff_ : App().charaNationalStaff_;
}

String EntryData::GetQualification() const {
    // Null means that neither a body style nor a displacement is set.
    if (qualifyBodyStyle_ == -1) return qualifyDisplace_ == -1 ? nullptr : "";
    return Language::LT("<co=220,64,0><1></co> だけが参加出来ます。", "\t" + BodyStyleName(qualifyBodyStyle_));
}

bool EntryData::CheckQualification(const Car& car) const {
    // An event with the fame flag also turns away a car whose model already has a fame record. The
    // overload for CarData leaves that test out.
    return CheckQualification(*car.GetData()) && !(Check(FLAG_FAME) && car.GetData()->fameRecord_);
}

bool EntryData::CheckQualification(const CarData& car) const {
    return qualifyBodyStyle_ == -1 || qualifyBodyStyle_ == car.bodyStyle_;
}

}  // namespace game
