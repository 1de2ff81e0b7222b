// The title screen's worker, and the loader that it runs first.

#include <exception>

#include "framework/app/application.h"
#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/jstring.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/io/crc64.h"
#include "framework/io/http.h"
#include "framework/io/record_store.h"
#include "framework/platform/dialog.h"
#include "framework/platform/interstitial_ad.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/render/resource_manager.h"
#include "game/base/map_resources.h"
#include "game/core/app_data.h"
#include "game/core/soft_labels.h"
#include "game/core/util.h"
#include "game/lifecycle/boot_loading.h"
#include "game/online/friend_invite.h"
#include "game/online/game_friend_manager.h"
#include "game/online/league.h"
#include "game/online/lineup_form.h"
#include "game/online/my_friend.h"
#include "game/online/my_lineup.h"
#include "game/online/quorvel_service.h"
#include "game/online/server_data.h"
#include "game/screen/form_manager.h"
#include "game/screen/title_form.h"
#include "game/staff/economy.h"
#include "host/settings.h"
#include "service/game_data_record.h"
#include "service/notify_manager.h"

namespace game {
namespace {

/// What the steps after the saved game add to the counter.
constexpr int LATE_LOAD_STEPS = 7;
/// The loader's share of the progress bar; the service's start-up has the rest.
constexpr int LOADER_PERCENT = 70;

/// A longer text does not fit the game's own dialog.
constexpr int DIALOG_TEXT_MAX = 49;

/// This phone cannot show full-screen advertisements.
constexpr const char* MODEL_WITHOUT_ADS = "SC-51A";

/// For what the game can start without: any error is ignored; only a thread's abort, which is no error, passes.
template <class Work>
void Attempt(Work work) {
    try {
        work();
    } catch (const Exception&) {
        // Ignored without a word: the loader goes on.
    } catch (const std::exception&) {
        // The standard library's errors are ignored as well.
    }
}

void RefreshFriends() {
    GameFriendManager& teams = GameFriendManager::GetInstance();
    teams.RefreshFriend(true);
    if (const Ref<Friend> suggested = MyFriend::GetInstance().GetRandomFriend()) {
        teams.Refresh(Array<int>{JInteger::ParseInt(suggested->friendId_)});
    }
    App().SaveSystem();
}

void RegisterPlayScore() {
    constexpr int ALL_TIME = 3;
    // With no game loaded, reading the score would fail on the missing save all the same; this names that failure.
    if (!App().save_) throw InvalidOperationException("No game is loaded to score.");
    const int64_t score = app::GetPlayPoint();
    SysSaveLong(SYSSAVEL_PLAYSCORE) = score;
    SysSaveString(SYSSAVES_PLAYSCORE_NAME) = SaveString(SAVES_NAME);
    App().SaveSystem();
    ServerData::GetInstance().playPoint_ = score;

    // The reply's first line has a "rank|players" for each period.
    const Bytes reply = QuorvelService::GetInstance().ConnectRegistScore("0", String::Of(score), "0", "0");
    const Array<String> periods = JString::New(reply).Split(u'\n')[0].Split(u',');
    if (periods.Length() <= ALL_TIME) return;
    const Array<String> standing = periods[ALL_TIME].Split(u'|');
    SysSaveString(SYSSAVES_RANK_PLAYSCORE) = standing[0] + "/" + standing[1];
}

/// Of a standing such as "12/345"; 0 for anything else. Guards against a standing that does not read: kept in the
/// system save, it would fail the preloading of the game at every start, so that the game could never be played.
int ParseRank(const String& standing) {
    try {
        return JInteger::ParseInt(standing.Split(u'/')[0]);
    } catch (const Exception&) {
        return 0;
    }
}

void CollectInvitationBonuses() {
    QuorvelService& service = QuorvelService::GetInstance();
    const auto query = Make<GameDataRecord>(service.GetFriendIdInt(), 0, true);
    query->Add("f_invite");
    const Ref<GameDataRecord> row = service.ConnectGameData(query);
    if (!row->Exist()) return;
    const int invited = row->GetInteger("f_invite");

    const int newcomers = invited - std::exchange(SaveInt(SAVEI_FRIEND_INVITE_TOTAL), invited);
    if (newcomers < 1) return;
    const int bonuses = std::min(newcomers, app::GetFriendInviteMax() - SaveInt(SAVEI_FRIEND_INVITE_BONUS_TOTAL));
    SaveInt(SAVEI_FRIEND_INVITE_BONUS_UP) += bonuses;
    SaveInt(SAVEI_FRIEND_INVITE_BONUS_TOTAL) += bonuses;
}

}  // namespace

// ---- The worker ----

void TitleForm::ThreadStart(ThreadMode thMode, const String& code) {
    SetSoftLabel(SOFT_NONE, SOFT_NONE, NO_LABEL, NO_LABEL);
    ThreadInterrupt();
    thOutcome_ = {};
    thMode_ = thMode;
    thState_ = THSTATE_RUN;
    thread_ = Make<JThread>(quorvel::ThreadStart([form = RefOf(*this), thMode, code] { form->Run(thMode, code); }));
    thread_->Start();
}

/// Waits at most a second for the worker to end, as it clears `thread_` itself.
void TitleForm::ThreadInterrupt() {
    constexpr int PATIENCE = 10;
    if (!thread_) return;
    try {
        thread_->Interrupt();
    } catch (const Exception&) {
        // It goes on, or it has ended.
    }
    for (int waits = 0; waits < PATIENCE && thread_; waits++) {
        JThread::Sleep(100);
    }
}

void TitleForm::Run(ThreadMode mode, const String& code) {
    // A resumed loader counts on from where its unfinished step began; any other job starts the count afresh.
    if (mode != THMODE_LOAD || loadTaskProgress_ == LoadStep::Advert) {
        loadMax_ = RESOURCE_LOAD_STEPS + LATE_LOAD_STEPS + (HasGameSave() ? 1 : 0);
        loadCnt_ = 0;
    } else {
        loadCnt_ = loadTaskBackup_;
    }
    Outcome outcome = mode == THMODE_LOAD ? RunLoader() : RunTransfer(mode, code);
    // Guards against a worker that outlived its wait and ends after the next one began: its end would clear the new
    // worker's place and hand its own result over as the new job's.
    if (!JThread::IsCurrentThread(thread_)) return;
    const ThreadState state = outcome.state;
    thOutcome_ = std::move(outcome);
    thState_ = state;
    thread_ = nullptr;
}

bool TitleForm::TakeThreadResult() {
    thState_ = THSTATE_NONE;
    const Outcome outcome = std::exchange(thOutcome_, {});
    return thMode_ == THMODE_LOAD ? OnLoaderEnded(outcome) : OnTransferEnded(outcome);
}

bool TitleForm::OnLoaderEnded(const Outcome& outcome) {
    if (outcome.state == THSTATE_SUCCEED && startGame_) {
        // Guards against a title stuck on its loading screen: with nothing left to load, it is the menu that
        // remains if the player closes the new team's window or the save does not load.
        state_ = STATE_MENU;
        return StartGame();
    }
    if (outcome.state == THSTATE_FAILURE) {
        const Ref<ResourceManager>& common = App().resCom_;
        if (common && common->loaded_ && outcome.error.Length() <= DIALOG_TEXT_MAX) {
            Push(outcome.error);
        } else {
            const auto dialog = Make<Dialog>(Dialog::DIALOG_ERROR, LT("ｴﾗｰ"));
            dialog->SetText(outcome.error);
            dialog->Show();
        }
    }
    ChangeState(STATE_MENU);
    return true;
}

// ---- The loader ----

int TitleForm::GetProgress() const {
    if (loadMax_ < 1) return 0;
    constexpr int SERVICE_PERCENT = 100 - LOADER_PERCENT;
    const int service = QuorvelService::GetInstance().GetStartProgress() * SERVICE_PERCENT / 100;
    return std::min(loadCnt_ * LOADER_PERCENT / loadMax_, LOADER_PERCENT) + std::min(service, SERVICE_PERCENT);
}

TitleForm::Outcome TitleForm::RunLoader() {
    const bool hasGame = HasGameSave();

    QuorvelService& service = QuorvelService::GetInstance();
    const Finally endBatching([&] { service.EndConnectBatching(); });
    try {
        service.StartConnectBatching(nullptr);
        while (loadTaskProgress_ != LoadStep::Done) {
            // The bar moves one count before each step after the saved game.
            if (loadTaskProgress_ > LoadStep::SavedGame) loadCnt_++;
            loadTaskBackup_ = loadCnt_;
            RunLoadStep(hasGame);
            // The service's start-up may close every form, which ends the program.
            const bool closed = loadTaskProgress_ == LoadStep::Service && FormManager::GetInstance().GetFormsNum() == 0;
            // Guards against a worker that outlived its wait: the title has started over with a new one.
            if (closed || !JThread::IsCurrentThread(thread_)) return {.state = THSTATE_RUN};
            loadTaskProgress_ = loadTaskProgress_ == LoadStep::Finish
                                    ? LoadStep::Done
                                    : static_cast<LoadStep>(static_cast<int>(loadTaskProgress_) + 1);
        }
        // The full bar stays long enough to be seen.
        loadCnt_++;
        JThread::Sleep(100);
        return {};
    } catch (const Exception& e) {
        return DescribeLoadFailure(e);
    }
}

void TitleForm::RunLoadStep(bool hasGame) {
    const bool isPlayable = hasGame && App().save_;
    switch (loadTaskProgress_) {
        case LoadStep::Advert:
            return Attempt([this] { PrepareAdvert(); });
        case LoadStep::Resources:
            carModels_ = LoadGameResources(loadCnt_, loadMax_);
            App().SaveSystem();
            return;
        case LoadStep::Service:
            return QuorvelService::GetInstance().Start();
        case LoadStep::Friends:
            return RefreshFriends();
        case LoadStep::SavedGame:
            if (hasGame) PreloadGame();
            return;
        case LoadStep::PauseBeforeInvitations:
        case LoadStep::PauseBeforeMatches:
            return;
        case LoadStep::Invitations:
            if (isPlayable) Attempt(CollectInvitationBonuses);
            return;
        case LoadStep::Matches:
            if (isPlayable && SaveInt(SAVEI_MATCH_INITIAL_SEND) == 1) Attempt([this] { UpdateMatchRaces(); });
            return;
        case LoadStep::Chips:
            if (HasGameSave()) app::LoadMapChipResource(App().mapFactory_);
            return;
        case LoadStep::Finish:
            ShowAdvert();
            NotifyManager::RegistFcmToken();
            return;
        case LoadStep::Done:
            return;
    }
}

TitleForm::Outcome TitleForm::DescribeLoadFailure(const Exception& error) const {
    // The service's start tells its failure by the connection's own text, and is not logged.
    if (Config::PRINT && loadTaskProgress_ != LoadStep::Service) Log::Info(error);
    // These steps get another try when the player starts, and only then is their failure worth a word.
    const bool deferrable = loadTaskProgress_ == LoadStep::Friends || loadTaskProgress_ == LoadStep::SavedGame;
    if (deferrable && !startGame_) return {};

    const String loadFailed = LT("読み込みに失敗しました。") + (Config::DEBUG ? "\n" + error.ToString() : "");
    if (loadTaskProgress_ != LoadStep::Service) return {.state = THSTATE_FAILURE, .error = loadFailed};
    const String text = Http::GetErrorText();
    // Guards against an empty pop-up when the start fails before any request or on an error reply without a message.
    return {.state = THSTATE_FAILURE, .error = text.IsNullOrEmpty() ? loadFailed : text};
}

void TitleForm::PrepareAdvert() {
    adType_ = AdType::None;
    if (changedLangaugePack_ || firstBoot_) return;
    if (SysSaveInt(SYSSAVEI_MIGRATION_STATE) == QuorvelBase::MIGRATION_START) return;

    const bool hasSeenAdvert = SysSaveInt(SYSSAVEI_INTERSTITIAL) != 0;
    if (QuorvelPlugin::GetModel() != MODEL_WITHOUT_ADS && !(hasSeenAdvert && Util::Random(3) == 0)) {
        interstitial_ = Make<InterstitialAd>();
        interstitial_->SetAdUnitId(host::settings::GetString("ads.interstitial_unit"));
        interstitial_->Load();
        adType_ = AdType::Interstitial;
        return;
    }

    MyLineup::GetInstance().Start();
    if (MyLineup::GetInstance().CheckShowableLineup()) {
        Ref<LineupForm> lineup;
        IApplication::RunOnUiThread(
            [&] {
                lineup = Make<LineupForm>(LineupForm::TYPE_MAIN);
                lineup->Init();
            },
            true);
        lineupForm_ = lineup;
    }
    adType_ = AdType::Lineup;
}

void TitleForm::ShowAdvert() {
    if (migrationReboot_ || adType_ != AdType::Interstitial || !interstitial_) return;
    const Ref<InterstitialAd> advert = std::exchange(interstitial_, nullptr);
    Attempt([&] {
        advert->Show();
        SysSaveInt(SYSSAVEI_INTERSTITIAL) = 1;
        App().SaveSystem();
    });
    advert->Dispose();
}

void TitleForm::PreloadGame() {
    ContinueGame(false);
    Attempt(RegisterPlayScore);
    UpdatePlayRank();
    BuildRankLine();
}

void TitleForm::BuildRankLine() {
    const String standing = SysSaveString(SYSSAVES_RANK_PLAYSCORE);
    rankLine_.reset();
    if (standing.IsNullOrEmpty()) return;
    rankLine_ = {LT("ﾌﾟﾚｲﾎﾟｲﾝﾄ"), LT("<0>位", standing.Split(u'/')[0]),
                 rankingUp_ > 0 ? Concat("+", rankingUp_) : String("")};
}

void TitleForm::UpdatePlayRank() {
    const String standing = SysSaveString(SYSSAVES_RANK_PLAYSCORE);
    const String oldStanding = SysSaveString(SYSSAVES_RANK_PLAYSCORE_OLD);
    const bool known = !standing.IsNullOrEmpty() && !oldStanding.IsNullOrEmpty();
    rankingUp_ = known ? ParseRank(oldStanding) - ParseRank(standing) : 0;
}

/// The update saves the game, and what it saved is what is loaded.
void TitleForm::UpdateMatchRaces() {
    app::ConnectMatchRaceUpdate(true);
    const Bytes saved = RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE);
    loadSaveLength_ = saved.Length();
    loadSaveHash_ = CRC64::GetValue(saved);
}

}  // namespace game
