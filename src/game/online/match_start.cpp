/*
 * Prepares a match race on the server and in the local logs. StartMatchRace first picks the
 * strongest pair of car and driver from the window's entrants, then checks and loads the opponent
 * if that is another player, and only then uploads the own team. What follows depends on the kind
 * of race: a revenge is booked on its battle log, while any other race marks a player opponent as
 * attacked and adds an offence log. The opponent check comes before the writes, so a refused race
 * leaves nothing behind on the server.
 */
#include "game/online/match_start.h"

#include "framework/base/clock_time.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/game_services.h"
#include "game/core/my_config.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/team_data.h"
#include "game/online/battle_log.h"
#include "game/online/league.h"
#include "game/online/online_team.h"
#include "game/online/performance_rater.h"
#include "game/online/quorvel_service.h"
#include "game/online/team_look.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"
#include "service/game_data_record.h"

namespace game {
namespace {

// The most that opponents see of the player's stocks.
constexpr int64_t SHOWN_MONEY_MAX = 100'000'000;
constexpr int SHOWN_GRAIN_MAX = 100'000;

struct Racer {
    Ref<Car> car;
    Ref<Character> driver;
};

Ref<TeamData> OwnTeam() {
    return App().teamData_[TeamData::ID_PLAYER];
}

/// `entrants` are rows of a crew and a car id.
Racer ChooseBestRacer(const Array<Array<int>>& entrants, const EntryData& entry) {
    Racer best;
    int bestPoint = 0;
    for (const Array<int>& row : entrants) {
        // An id of -1 marks an empty slot, and a row needs both a crew and a car to count.
        if (row[0] == -1 || row[1] == -1) continue;
        const Racer racer{app::SearchGarage(row[1]), App().groups_[row[0]]->GetDriver()};
        const int point = GetPerformanceRater()(nullptr, OwnTeam(), *racer.car, *racer.driver, entry.GetRoad(0),
                                                entry.GetWeather(0), entry.GetTemperature(0), entry.GetTimeZone(0));
        // The test on the car lets the first full row in whatever its rating. After that only a
        // higher rating wins, so ratings of 70, 80 and 80 choose the second row. Without a full
        // row the result holds null references, which UploadOwnTeam would dereference, so the
        // window must supply one.
        if (best.car && point <= bestPoint) continue;
        best = racer;
        bestPoint = point;
    }
    return best;
}

void FetchOpponent(OnlineTeam& opponent) {
    const Ref<GameDataRecord> row = QuorvelService::GetInstance().ConnectGameData(
        Make<GameDataRecord>(opponent.friendId_, 0, "defensed, d0", false));
    int64_t attackedAt = 0;
    row->TryGetValue("defensed", attackedAt, 0);
    // The server's seconds become milliseconds here, to match the clock.
    opponent.defensed_ = attackedAt * 1000;
    // The search already filters on this time, but somebody else may have attacked the opponent
    // since the list was made, so it is checked again on fresh data.
    if (!MyConfig::DEFENSE_DISABLE && opponent.defensed_ > ClockTime::GetTime() - OnlineTeam::DEFENSED_INTERVAL) {
        throw SubForm::UserException(app::LT("相手が他のチームと対戦中です"));
    }
    const Bytes upload = row->GetData("d0");
    if (!upload || upload.Length() == 0) throw SubForm::UserException(app::LT("データの取得に失敗しました"));
    opponent.UnpackUpload(upload);
}

int GetMeanSpeck(const Car& car) {
    int sum = 0;
    for (const int id : {CarData::SPECK_SPEED, CarData::SPECK_ACCEL, CarData::SPECK_CURVE}) {
        sum += car.GetSpeck(id, true, true);
    }
    return sum / 3;
}

int GetMeanStatus(const Character& driver) {
    int sum = 0;
    for (const int id : Character::MAIN_STATUS) {
        sum += driver.GetStatus(id);
    }
    return sum / Character::STATUS_END;
}

/// Only the first upload of a game sets the league point: afterwards the server's moves by what is sent to it.
void UploadOwnTeam(const Racer& racer) {
    QuorvelService& service = QuorvelService::GetInstance();
    const bool first = SaveInt(SAVEI_MATCH_INITIAL_SEND) == 0;
    // The server's arena log is cleared only when a game uploads for the first time.
    if (first) service.ConnectArenaLogClear();

    const int carLook = CarLook{racer.car->base_, racer.car->color_, racer.car->grade_}.Pack();
    const auto row = Make<GameDataRecord>(0, true);
    if (first) row->Add("v0", app::GetLeaguePoint());
    row->Add("owner_car", carLook);
    row->Add("s_info", BattleLog::MakeInfo(*OwnTeam(), app::GetLeaguePoint(), App().owner_, racer.car, racer.driver,
                                           app::GetSimulatorPowers()));
    // These two zeros and the is_alive of 1 below are values that the search in match_search.cpp
    // asks for. A row without them would not be found by other players.
    row->AddList("chara_code=0, car_code=0");
    row->Add("money", std::min(SaveLong(SAVEL_MONEY), SHOWN_MONEY_MAX));
    row->Add("grain", std::min(app::GetGrain(), SHOWN_GRAIN_MAX));
    row->Add("playtime", SaveLong(SAVEL_PLAYTIME) / 60'000);
    row->Add("speck", GetMeanSpeck(*racer.car));
    row->Add("status", GetMeanStatus(*racer.driver));
    row->Add("is_alive", 1);
    row->Add("d0", OnlineTeam::PackUpload(*App().owner_, *racer.car, *racer.driver));
    service.ConnectGameData(row);

    SysSaveInt(SYSSAVEI_OWNER_CAR) = carLook;
    // This is set only once the upload has returned. If the upload throws, the next try still
    // counts as the first and sends the league point again.
    SaveInt(SAVEI_MATCH_INITIAL_SEND) = 1;
}

void MarkAttacked(int friendId) {
    const auto row = Make<GameDataRecord>(friendId, 0, false);
    row->Add("defensed", ClockTime::GetTime() / 1000);
    QuorvelService::GetInstance().ConnectGameData(row);
}

}  // namespace

void StartMatchRace(SubForm& form) {
    const Ref<TeamData> team = form.team_;
    const bool isPlayer = team->GetFriendId() != OnlineTeam::NO_FRIEND_ID;
    const Racer racer = ChooseBestRacer(form.qlist1_, *form.entry_);

    // Built-in teams have no friend id and so nothing to fetch. A revenge and a retry skip the
    // fetch too, and with it the check for a recent attack.
    if (isPlayer && !form.battleLog_ && form.type_ != TYPE_RACE_READY_RETRY) FetchOpponent(*team->onlineTeam_);
    UploadOwnTeam(racer);

    if (form.battleLog_) {
        app::BookRevengeAsLost(*form.battleLog_, *team->onlineTeam_);
        // A revenge ends here, so it neither marks the opponent as attacked nor resets
        // SAVEI_MATCH_NEW.
        return;
    }
    if (isPlayer) MarkAttacked(team->GetFriendId());
    app::AddMatchOffenceLog(*team, racer.car, racer.driver);
    SaveInt(SAVEI_MATCH_NEW) = 0;
}

}  // namespace game
