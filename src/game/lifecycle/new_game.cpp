/*
 * Resets all game records and builds the state of a new game in memory, from the default save to
 * the first crew, the factory map and the opening features. NewGame drives the steps in an order
 * that matters: the save must exist before values are put into it, the records are reset before
 * the team and crew are set up on them, and the marks for news are cleared after the steps that
 * raise them. The record resets run under a fixed random seed, while the first crew members are
 * drawn outside it.
 */
#include "game/core/new_game.h"

#include "framework/app/application.h"
#include "framework/base/exceptions.h"
#include "game/base/map_resources.h"
#include "game/calendar/entries.h"
#include "game/core/app_data.h"
#include "game/core/chip_ids.h"
#include "game/core/data_lists.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/team_data.h"
#include "game/core/records/training_data.h"
#include "game/core/save_defaults.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/mainscreen/scripts.h"
#include "game/online/online_team.h"
#include "game/online/quorvel_service.h"
#include "game/shop/shop_goods.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/history.h"
#include "game/staff/staff.h"
#include "game/staff/team_rank.h"
#include "game/staff/touch_guides.h"

namespace game::app {
namespace {

/// Those who can be hired for a role, the easiest to recruit first.
Table<Character> ListRecruits(int64_t role) {
    const Table<Character> recruits = SelectRecords(App().characters_, [&](const Character& character) {
        return character.Check(Character::FLAG_EMPLOY) && character.Check(role);
    });
    // The sort is stable, so recruits with equal `recruitEnv_` keep their table order and each
    // gets the same index every time.
    std::ranges::stable_sort(recruits, {}, [](const Ref<Character>& character) { return character->recruitEnv_; });
    return recruits;
}

// The seed holds until the function returns, so the random draws in NewGame() repeat from game to
// game. They depend on the order of the lists and records too, so reordering either changes the
// values drawn.
void ResetRecords() {
    const Util::SeededScope repeatable(0);
    for (const DataList& list : GetDataList()) {
        for (const Ref<BaseData>& record : Records(list.records)) {
            record->NewGame();
        }
    }
}

Array<int> ListPassers() {
    std::vector<int> ids;
    for (const Ref<Character>& character : Records(App().characters_)) {
        if (character->Check(Character::FLAG_PASSER)) ids.push_back(character->id_);
    }
    return Array<int>::From(ids);
}

void ResetLists(AppData& state) {
    // One counter for each event record, so this has to follow any change to the event table's
    // length. PrePackSave hands the array to the save.
    state.eventNum_ = Array<int>(state.eventData_.Length());
    state.popupMessages_.Clear();
    state.popupScriptBuffer_ = {};
    state.compensations_ = {};
    state.delayEvents_ = {};
    state.lotteryGiftBuffer_ = {};
    state.usingItems_ = {};
    state.recordReports_ = MakeRecordReports();
    state.matchLog_ = {};
    state.allHumans_ = {};
    state.humans_ = Array<Vector<Ref<Human>>>(AppData::HUMAN_TYPES);
    state.keepChindons_ = {};
}

}  // namespace

// Goes through the groups from 0 and stops at the first number without teams, so group numbers
// must run without a gap. In each group at most one rival that shares the player's colour gets the
// lowest colour unused there: with player colour 2 and teams in 0, 1 and 2, the rival in 2 moves
// to 3, if there is such a colour.
void RecolourRivals(int playerColor) {
    for (int group = 0;; group++) {
        const Table<TeamData> teams =
            SelectRecords(App().teamData_, [&](const TeamData& team) { return team.group_ == group; });
        if (teams.Length() == 0) return;

        std::array<bool, TEAMCOLOR_END> used{};
        // Marked even for groups without the player's team, so a rival is never moved onto the
        // player's colour.
        At(used, playerColor) = true;
        Ref<TeamData> clashing;
        for (const Ref<TeamData>& team : teams) {
            At(used, team->color_) = true;
            // The player's own team stands in its group too, and wears that colour by choice: taking it as the team
            // to recolour would change the colour that the player has just picked whenever no rival shares it.
            if (team->color_ == playerColor && team->id_ != TeamData::ID_PLAYER) clashing = team;
        }
        const auto freeColor = std::ranges::find(used, false);
        // With every colour taken in the group, the rival keeps the shared one.
        if (clashing && freeColor != used.end()) clashing->color_ = static_cast<int>(freeColor - used.begin());
    }
}

namespace {

void FoundTeam(AppData& state, const String& name, int color) {
    TeamData& player = *state.teamData_[TeamData::ID_PLAYER];
    player.name_ = name;
    player.color_ = color;
    for (const Ref<OnlineTeam>& team : state.defaultOnlineTeams_) {
        team->NewGame();
    }
    RecolourRivals(color);

    state.history_->Init();
    state.garage_ = {};
    state.groups_ = {Make<Group>(0)};
    state.matchLog_ = {};
}

// Hires one random character among the initial members, a driver or a non-driver as `driver` says.
// Without a candidate the crew is left as it is. The draw is outside the seeded scopes, so new
// games can start with different people.
void EmployFirstMember(Group& crew, bool driver) {
    const Table<Character> candidates = SelectRecords(App().characters_, [&](const Character& character) {
        return character.Check(Character::FLAG_INIT_MEMBER) && character.Check(Character::FLAG_DRIVER) == driver;
    });
    if (candidates.Length() == 0) return;

    Character& member = *candidates[Util::Random(candidates.Length())];
    crew.Emproy(member);
    member.tensionR_ = 0.0f;
    member.AddTensionR(0.0f);
}

// Checks the terms of those records that are not found yet. It relies on NewData having filled
// `checkScriptData_`, and NewGame calls it once the crew and the map exist.
void MakeFirstDiscoveries(const AppData& state) {
    for (const Table<BaseData>& records : state.checkScriptData_) {
        for (const Ref<BaseData>& record : records) {
            if (record->CheckNotFind()) record->CheckTerm();
        }
    }
}

/// What already stands on the lot can be built again.
void FindChipsOnLot(Map& map) {
    const auto [left, top, width, height] = map.lot_;
    // The far edges are excluded: a lot with left 3 and width 4 covers columns 3 to 6.
    for (int yi = top; yi < top + height; yi++) {
        for (int xi = left; xi < left + width; xi++) {
            const Ref<ChipModel> model = map.GetTopChip(xi, yi)->GetModel();
            if (model->Check(ChipModel::FLAG_BUILD_ENABLE) && model->state_ == ChipModel::STATE_UNFINDED) {
                model->ChangeState(ChipModel::STATE_FINDED);
            }
        }
    }
}

void OpenFirstFeatures() {
    On(FLAG_REPLACE | FLAG_ITEMSHOP | FLAG_UPGRADE);
    SaveInt(SAVEI_UPDATE_RANK_TECH_WAIT) = 0;
    SaveInt(SAVEI_UPDATE_RANK_TECH) = 0;
    UpdateRankOrTechnology(false);
    ExecuteRankupBonus(false);
}

template <class Record>
void ClearNewMarks(const Table<Record>& table) {
    for (const Ref<Record>& record : Records(table)) {
        record->new_ = false;
        // Compiled in only for record types that have a `shopNew_` field, so one template serves
        // all the tables.
        if constexpr (requires { record->shopNew_; }) record->shopNew_ = false;
    }
}

/// What the game starts with is not news.
void ClearFirstNotices(AppData& state) {
    state.popupMessages_.Clear();
    state.popupScriptBuffer_.Clear();
    state.objects_.Clear();
    // Only characters who already belong to a team lose the mark here; StartStaffClocks does the
    // same for those on the offer list, which is made later.
    ClearNewMarks(
        SelectRecords(state.characters_, [](const Character& character) { return character.team_ != nullptr; }));
    ClearNewMarks(state.itemData_);
    ClearNewMarks(state.partsData_);
    ClearNewMarks(state.carData_);
    ClearNewMarks(state.chipModels_);
    ClearNewMarks(state.trainingData_);
}

// The offer list is refreshed first, so that the people it puts up start without a mark for news.
void StartStaffClocks(const AppData& state) {
    UpdateOfferList(false);
    ClearNewMarks(
        SelectRecords(state.characters_, [](const Character& character) { return character.CheckOfferList(); }));

    SaveLong(SAVEL_LAST_TENSION_TIME) = GetTimeMillis();
    for (const Ref<Group>& crew : state.groups_) {
        if (const Ref<Character> driver = crew->GetDriver()) driver->tensionR_ = 0.0f;
    }
    UpdateDriverTension();
}

}  // namespace

void ResetCharaStatus() {
    // Both lists are made before any status is reset, so the resets cannot change who is selected
    // or in what order. Someone with both roles is in both lists and ends with the status from the
    // mechanics' list.
    const std::array lists = {ListRecruits(Character::FLAG_DRIVER), ListRecruits(Character::FLAG_MECHANIC)};
    const Util::SeededScope repeatable(0);
    for (const Table<Character>& recruits : lists) {
        for (int index = 0; index < recruits.Length(); index++) {
            // The status depends on the place in the order from easy to hard: of 10 recruits the
            // easiest gets index 0 and the hardest 9.
            recruits[index]->ResetInitialStatus(index, recruits.Length());
        }
    }
}

// A racer slot with character -1 is empty. A character entered in several races ends up with the
// team of the entry handled last.
void AssignRacerTeams(const EntryData& entry) {
    for (const Array<int>& racer : entry.racers_) {
        const int character = racer[EntryData::RACER_CHARA];
        if (character == -1) continue;
        App().characters_[character]->team_ = GetTeam(racer[EntryData::RACER_TEAM]);
    }
}

// Room 2 gives "factory02.mab". The room comes from the save, so NewGame can call this only after
// the default save is in place.
String GetFactoryMapFile() {
    return Concat("factory0", SaveInt(SAVEI_ROOM), ".mab");
}

// Two reports of 2 by 6 sums. WriteReports saves them as 24 bare numbers without any counts, so
// another shape here changes the layout of the saved blob.
Array<Array<Array<int64_t>>> MakeRecordReports() {
    constexpr int KINDS = 6;
    return {MakeGrid<int64_t>(2, KINDS), MakeGrid<int64_t>(2, KINDS)};
}

// Teams are assigned after the records have been reset, so that the reset cannot undo them, and
// the passers are listed from the reset characters.
void NewData() {
    const auto reset = [] {
        ResetCharaStatus();
        ResetEntryData();
        ResetRecords();
        InitCheckScriptData();
        for (const Ref<EntryData>& entry : Records(App().entryData_)) {
            AssignRacerTeams(*entry);
        }
        App().passers_ = ListPassers();
    };
    // NewGame works on the reset records as soon as this returns, so the reset must be finished by
    // then.
    IApplication::RunOnUiThread(reset, true);
}

void NewGame(const String& name, int color) {
    AppData& state = App();
    state.SaveSystem();
    // Has to come before the name and everything below that uses SaveInt, SaveLong or SaveString,
    // as these work on the current save.
    state.save_ = MakeDefaultSave();
    SaveString(SAVES_NAME) = name;
    state.salePartsList_ = {};
    NewData();
    ResetLists(state);

    FoundTeam(state, name, color);
    EmployFirstMember(*state.groups_[0], true);
    EmployFirstMember(*state.groups_[0], false);
    state.store_->Init();
    state.mapFactory_ = LoadMap(GetFactoryMapFile(), true, nullptr);
    state.mapFactory_->Setup(0, false);

    MakeFirstDiscoveries(state);
    QuorvelService::GetInstance().NewGame(false);
    OpenFirstFeatures();
    FindChipsOnLot(*state.mapFactory_);

    state.touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    state.audienceGifts_ = {};
    CreateAudiences();
    state.reserveTask_ = {};
    UpdateShopSale(true);
    ClearFirstNotices(state);

    SaveLong(SAVEL_CREATE_TIME) = GetTimeMillis();
    // Adds a full tank's worth, the limit that GetTankMax gives for the fuel tank.
    AddFuel(GetTankMax(CHIP_FUEL_TANK));
    StartStaffClocks(state);
    state.itemData_[ItemData::ID_FULE_PUMP]->saleLock_ = true;

    // The current play points become the starting values to compare with, and the high score
    // begins at 0.
    state.lastPlayPoint_ = GetPlayPoint();
    state.lastPlayPointDetails_ = GetPlayPointDetails();
    state.playPointHighScore_ = 0;
}

}  // namespace game::app
