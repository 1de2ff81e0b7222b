// The stages that RaceForm's set-up, frame and step are made of, and what their files share.
#pragma once

#include <algorithm>
#include <limits>

#include "game/core/app_data.h"
#include "game/core/human.h"
#include "game/core/save_slots.h"
#include "game/screen/race_form.h"

namespace game::race {

/// The time of a car that has retired, and the place of a team that has none.
inline constexpr int NO_RESULT = std::numeric_limits<int>::max();
inline constexpr int PLAYER_TEAM = 0;

// The values of `signalMode_`.
inline constexpr int SIGNAL_HIDDEN = -1;
inline constexpr int SIGNAL_WAITING = 0;
inline constexpr int SIGNAL_COUNTING = 1;
inline constexpr int SIGNAL_STARTED = 2;

// The values of `retryMode_`.
inline constexpr int RETRY_NONE = 0;
inline constexpr int RETRY_PAYING = 1;
inline constexpr int RETRY_RESTARTING = 2;

// The values of `fadeType_`.
inline constexpr int FADE_NONE = 0;
inline constexpr int FADE_TO_BLACK = 1;
inline constexpr int FADE_FROM_BLACK = 2;

// The values of `celemonyProcess_`: the closing words of a championship.
inline constexpr int PROCESS_PRIZE = 0;
inline constexpr int PROCESS_ADDRESS = 1;
inline constexpr int PROCESS_REVIEW_ACCEPTED = 2;
inline constexpr int PROCESS_REVIEW_DECLINED = 3;
inline constexpr int PROCESS_FAREWELL = 4;
inline constexpr int PROCESS_FAME_WINDOW = 5;
inline constexpr int PROCESS_FAME_FAREWELL = 6;

// The values of the billboard's `ELBOARD_MODE`.
inline constexpr int BOARD_IDLE = 0;
inline constexpr int BOARD_LIT = 1;
inline constexpr int BOARD_FLASHING = 2;

/// The save slots that name one of the player's two entries.
struct EntrySlot {
    int crew;
    int car;
};

inline constexpr std::array<EntrySlot, 2> ENTRY_SLOTS{
    {{SAVEI_RACE_GROUP1, SAVEI_RACE_MACHINE1}, {SAVEI_RACE_GROUP2, SAVEI_RACE_MACHINE2}}};

/// The steps that a fade between two screens takes.
inline constexpr int FADE_STEPS = 6;

/// A name handed to an event or a script as its argument: in Japanese the name as it stands, in English translated, so
/// that the event's English text does not quote a Japanese name.
String NameInEvent(const String& name);

/// The arguments of an event or a text: one string, separated by tabs.
template <class First, class... Rest>
String JoinArgs(const First& first, const Rest&... rest) {
    String text = String("") + first;
    ((text = text + "\t" + rest), ...);
    return text;
}

/// Ascending; rows that tie keep their order.
template <class Rows>
void SortRows(Rows&& rows, int column) {
    std::ranges::stable_sort(rows, {}, [column](const Array<int>& row) { return row[column]; });
}

inline Human& GetActor(const Array<int>& racer) {
    return *App().allHumans_[racer[RaceForm::RACERINFO_HUMAN_INDEX]];
}

inline bool IsPlayerRow(const Array<int>& racer) {
    return racer[RaceForm::RACERINFO_TEAM] == PLAYER_TEAM;
}

/// Whether the confirm key went down in this frame.
bool IsSelectPressed();

/// The entry's name, as `NameInEvent` hands it to an event or a script.
String GetRaceName(const EntryData& entry);
bool IsLastRound(const EntryData& entry);

/// What an error report needs to run the race again.
String DescribeRace(const RaceForm& form);

/// Replaces the queue of modes, and enters the first.
void StartSequence(RaceForm& form, std::initializer_list<int> modes);
void StartClosingSequence(RaceForm& form);

// ---- Set-up ----

/// Where the grid pan ends, beside the control tower.
Int2 GetGridViewPoint(const Map& map);
/// Picks a car for each rival row that names none.
Array<Ref<CarData>> ChooseDefaultCars(const EntryData& entry, const CircuitData& circuit);
/// Makes an actor for every racer, times them and charges the fuel.
void BuildField(RaceForm& form);
/// Puts the racers in the order of their qualifying runs, and derives the grid and the teams.
void ArrangeGrid(RaceForm& form);

// ---- Before the start; the steps run once per step of their mode. ----

void StepOpeningPan(RaceForm& form);
void StepOpenWindow(RaceForm& form);
void StepQualifying(RaceForm& form);
void EnterGrid(RaceForm& form);
void StepGrid(RaceForm& form);
void PrepareSignal(RaceForm& form);
void StepSignal(RaceForm& form);
void CatchUpWithFocus(RaceForm& form);
void SwitchCarByKeys(RaceForm& form);

// ---- During the race ----

void UpdateMurmur(RaceForm& form);
void UpdateEngineSounds(RaceForm& form);
/// Gives the effects back the volume that the player has chosen.
void RestoreSoundVolumes();
/// Silences the effects.
void StopSoundEffects();
void UpdateAttentionEffects(RaceForm& form);
void UpdateOrbs(RaceForm& form);
void UpdateControlTower(RaceForm& form);
void FlyBullets(RaceForm& form);
/// Makes the rivals keep their order and their distance.
void KeepGaps(RaceForm& form);
/// Places the cars, sorting a local list of them in place of a shared `calcRankBuf_` of rows kept from the set-up.
void RankField(RaceForm& form);
void CountAttention(Human& car);

// ---- After the goal ----

void StepRaceResult(RaceForm& form);
void StepPrize(RaceForm& form);
void EnterTeamPoints(RaceForm& form);
void StepTeamPoints(RaceForm& form);
void StepTeamRanks(RaceForm& form);
void EnterPublicity(RaceForm& form);
void StepPublicity(RaceForm& form);
void EnterExperience(RaceForm& form);
void StepExperience(RaceForm& form);
void StepMatchResult(RaceForm& form);
void StepRivalResult(RaceForm& form);
void StepLicenseResult(RaceForm& form);
/// Leaves the outcome for the main screen to book.
void FinishResults(RaceForm& form);

/// The best place among the player's cars.
int GetBestPlayerRank(const RaceForm& form);
/// The player's place in the series: the last row of its team in the standings, or `NO_RESULT` when it has none.
int GetPlayerStanding(const EntryData& entry);
void RecordBestTimes(RaceForm& form);
/// Starts the title ceremony without a podium before it.
void OpenTitleCeremony(RaceForm& form);

}  // namespace game::race

namespace game::app {

/// In medals.
constexpr int GetRetryCost() {
    return 50;
}

}  // namespace game::app
