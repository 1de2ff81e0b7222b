// The server jobs of the pop-up windows. Each runs on its window's worker.
#include "framework/app/application.h"
#include "framework/base/config.h"
#include "framework/render/image.h"
#include "framework/render/offscreen.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/game_services.h"
#include "game/core/human.h"
#include "game/core/new_game.h"
#include "game/core/owner.h"
#include "game/online/attempts.h"
#include "game/online/battle_log.h"
#include "game/online/league.h"
#include "game/online/map_hooks.h"
#include "game/online/match_search.h"
#include "game/online/match_start.h"
#include "game/online/my_friend.h"
#include "game/online/quorvel_service.h"
#include "game/online/received_text.h"
#include "game/online/server_data.h"
#include "game/online/team_look.h"
#include "game/online/team_start.h"
#include "game/screen/form_text.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"
#include "game/subwindow/window_types.h"
#include "service/game_data_record.h"

namespace game {
namespace {

/// The league points that a new team's row holds as "v0", as the match races read them before it has raced.
constexpr int FIRST_LEAGUE_POINT = 500;
constexpr int FIRST_CAR_BODY = 49;
constexpr const char* RANKING_LENGTH = "30";

QuorvelService& Service() {
    return QuorvelService::GetInstance();
}

void RegisterNickname(const String& name) {
    MyFriend& friends = MyFriend::GetInstance();
    friends.CgiRegistFriend(name, friends.GetOwnMinutes());
    friends.SetFriendName(name);
    Service().Save();
    ServerData::GetInstance().name_ = name;
    App().SaveSystem();
}

void UploadNewTeam(const Owner& owner, int color) {
    const int carLook = CarLook{.body = FIRST_CAR_BODY, .color = color}.Pack();
    const auto row = Make<GameDataRecord>(0, true);
    row->Add("v0", FIRST_LEAGUE_POINT);
    row->Add("owner_gender", owner.gender_);
    row->Add("owner_head", owner.head_);
    row->Add("owner_career", owner.career_);
    row->Add("owner_car", carLook);
    Service().ConnectGameData(row);
    SysSaveInt(SYSSAVEI_OWNER_CAR) = carLook;
}

/// `text_` is the name, `owner_` the owner, and the candidate `value1_` of `humanList_` (the list that other jobs call
/// `ary1_`) wears the team's colour.
void RegisterTeam(SubForm& form) {
    RegisterNickname(form.text_);
    form.human_ = form.humanList_[form.value1_];
    UploadNewTeam(*form.owner_, form.human_->color_);
    StartTeamGame(form.text_, form.human_->color_, form.owner_);
}

void RedeemGiftCode(SubForm& form) {
    form.compensation_ = Service().ConnectGift(form.password_);
}

void SendProfile(SubForm& /*form*/) {
    if (ServerData::GetInstance().IsSendRequired()) ServerData::GetInstance().Send();
}

void CheckVersion(SubForm& /*form*/) {
    Service().ConnectVersion();
}

Bytes SendPlayScore(bool all) {
    return Service().ConnectRegistScore("0", String::Of(SysSaveLong(SYSSAVEL_PLAYSCORE)), "0", all ? "1" : "0");
}

void RegisterScore(SubForm& form) {
    form.thResult_ = SendPlayScore(true);
}

void PrepareShare(SubForm& form) {
    form.thResult_ = SendPlayScore(false);
    const auto package = Make<ResourceManager>();
    package->Load(RS_RESOURCE, RSRES_SHARE, 3);
    App().resShare_ = package;
}

MatchRankingRecord ReadRankingRow(const GameDataRecord& row) {
    // Another player chose the name: markup in it would be laid out, and could colour the list or call up pictures.
    const String name = WithoutTags(row.GetString("t_user.name"));
    return {.rank_ = row.GetInteger("_rank"),
            .friendId_ = row.GetFriendId(),
            .teamName_ = name.IsNull() ? Comma(row.GetFriendId()) : name,
            .score_ = row.GetInteger("v0"),
            .owner_ = BattleLog::MakeOwner(row.GetString("s_info"))};
}

void FetchRanking(SubForm& form) {
    const Array<QuorvelBase::Rows> lists = Service().ConnectGameDataRanking(
        Service().GetFriendId(), "friendid, number, v0, t_user.name, s_info",
        Concat("pid=", Config::PID, ", is_alive=1"), "v0", RANKING_LENGTH, true, nullptr);
    for (int list = 0; list < lists.Length(); list++) {
        const Vector<MatchRankingRecord> records;
        for (const Ref<GameDataRecord>& row : lists[list]) {
            records.Add(ReadRankingRow(*row));
        }
        form.matchRankingNew_[list] = records.ToArray();
    }
}

/// Gives a field another value until the scope ends.
template <class T>
auto Borrow(T& field, std::type_identity_t<T> value) {
    return Finally([&field, own = std::exchange(field, std::move(value))] { field = own; });
}

/// The race list keeps its tab, whose rows it holds: drawn at its first tab while another is open, it would read the
/// open tab's rows as races, past the end of that tab's tables, and show none of the opponents whose pictures it is
/// drawn for. The entry window shows its first opponent.
int UnseenPage(const SubForm& form) {
    return form.type_ == TYPE_ENTRY_LIST ? form.page_ : 0;
}

void DrawUnseen(SubForm& form, const MatchSearchResult& offers, Graphics& g) {
    const auto teams = Borrow(form.matchRaceTeams_, offers.teams);
    const auto circuits = Borrow(form.matchRaceCircuits_, offers.circuits);
    const auto prizes = Borrow(form.matchRacePrizes_, offers.prizes);
    const auto monies = Borrow(form.matchRaceMonies_, offers.monies);
    const auto selection = Borrow(form.value1_, -1);
    const auto mode = Borrow(form.mode_, 0);
    const auto frame = Borrow(form.frame_, 0);
    const auto page = Borrow(form.page_, UnseenPage(form));
    {
        const auto forced = Borrow(form.forceDraw_, true);
        try {
            form.Draw(g);
        } catch (const Exception& error) {
            Log::Info(error);
        }
    }
    form.forceDraw_ = false;
}

/// Draws the window once off screen, so that the opponents' pictures are loaded before it shows them.
void PreloadPictures(const Ref<SubForm>& form, const MatchSearchResult& offers) {
    IApplication::GetCurrentApp().RunOnUpdate([form, offers] {
        Offscreen::Render(Image::CreateImage(SubForm::WINDOW_SIZE, SubForm::WINDOW_SIZE),
                          [form, offers](Graphics& g, Offscreen&) {
                              DrawUnseen(*form, offers, g);
                              return true;
                          });
    });
}

Vector<Ref<OnlineTeam>> FindOpponents(const SubForm& form) {
    if (form.battleLog_) return {FetchAttacker(*form.battleLog_)};
    return form.ltCheck_ ? Vector<Ref<OnlineTeam>>::From(App().defaultOnlineTeams_) : SearchOpponents();
}

void SearchMatch(SubForm& form) {
    const MatchSearchResult offers = OfferRaces(FindOpponents(form));
    PreloadPictures(RefOf(form), offers);
    form.thResult_ = offers;
}

void StartMatch(SubForm& form) {
    SendProfile(form);
    StartMatchRace(form);
}

void SendMatchResults(SubForm& /*form*/) {
    constexpr int ATTEMPTS = 3;
    app::UpdateMatchLog();
    WithAttempts(ATTEMPTS, app::SendMatch);
}

}  // namespace

void StartTeamGame(const String& name, int color, const Ref<Owner>& owner) {
    try {
        app::RebuildCharacters();
        IApplication::RunOnUiThread([name, color] { app::NewGame(name, color); }, true);
        App().owner_ = owner;
        SaveString(SAVES_NAME) = name;
        owner->NewGame();
        if (const auto load = GetMapHooks().loadChipResources) load(App().mapFactory_);
    } catch (const Exception& error) {
        Log::Info(error);
        // The save that the failed start began would otherwise stay in place as the game's, half built.
        App().save_ = nullptr;
        throw Exception(app::LT("ゲーム開始に失敗しました"));
    }
}

void RegisterWindowJobs(WindowRegistry& windows) {
    windows.AddJob(SubForm::THMODE_TEAM_REGIST, RegisterTeam);
    windows.AddJob(SubForm::THMODE_COMPENSATION, RedeemGiftCode);
    windows.AddJob(SubForm::THMODE_MATCHRACE_SEARCH, SearchMatch);
    windows.AddJob(SubForm::THMODE_MATCHRACE_SEARCH2, SearchMatch);
    windows.AddJob(SubForm::THMODE_MATCHRACE_RANKING, FetchRanking);
    windows.AddJob(SubForm::THMODE_MATCHRACE_START, StartMatch);
    windows.AddJob(SubForm::THMODE_MATCHRACE_RESULT, SendMatchResults);
    windows.AddJob(SubForm::THMODE_SERVER_UPDATE, SendProfile);
    windows.AddJob(SubForm::THMODE_VERSION_CHECK, CheckVersion);
    windows.AddJob(SubForm::THMODE_REGIST_SCORE, RegisterScore);
    windows.AddJob(SubForm::THMODE_SHARE, PrepareShare);
}

}  // namespace game
