// The title screen's life cycle, its menu, and the ways from it into the game.

#include "game/screen/title_form.h"

#include <array>

#include "framework/app/canvas.h"
#include "framework/app/sound_player.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/io/crc64.h"
#include "framework/io/record_store.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/counter.h"
#include "game/core/game_save.h"
#include "game/core/human.h"
#include "game/core/my_config.h"
#include "game/core/rank_points.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/lifecycle/boot_loading.h"
#include "game/lifecycle/title_music.h"
#include "game/online/account_deletion.h"
#include "game/online/game_friend_manager.h"
#include "game/online/language_form.h"
#include "game/online/lineup_form.h"
#include "game/online/login_form.h"
#include "game/online/my_friend.h"
#include "game/online/quorvel_service.h"
#include "game/online/server_data.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/screen/status_drawing.h"
#include "game/subwindow/sub_form.h"
#include "host/endpoints.h"
#include "host/settings.h"

namespace game {
namespace {

constexpr int BUTTON_YES = 0;
constexpr int BUTTON_NO = 1;
constexpr int RESULT_TEAM_REGISTERED = 1;

constexpr int SOUND_PORTS = 6;
/// Short slices of loading keep the animation moving.
constexpr int LOADING_SLICE_MS = 30;
constexpr int LOADING_FPS = 120;

constexpr float LOGO_START_Y = -170;
constexpr float LOGO_REST_Y = 10;

/// How much of a script's traffic the server logs.
struct LogLevel {
    const char* script;
    int send = 2;
    int receive = 2;
};

constexpr LogLevel LOG_LEVELS[] = {
    {"gift", 1, 2},     {"lineup", 2, 1},  {"gamedata", 1, 1}, {"get_my_ranking", 2, 1},
    {"ranking", 2, 1},  {"login"},         {"time"},           {"regist_score"},
    {"get_score"},      {"counter"},       {"user_counter"},   {"friend_apply"},
    {"friend_approve"}, {"friend_get"},    {"friend_random"},  {"friend_refuse"},
    {"friend_search"},  {"regist_friend"},
};

void SetUpCanvas() {
    Canvas& canvas = Canvas::GetInstance();
    canvas.SetBackground(Graphics::WHITE);
    canvas.DecideKeyState();
    canvas.SetKeyRepeatInterval(10);
    canvas.SetKeyDoubleInterval(4);
    Graphics::SetOutlineQuality(1);
    Graphics::SetOutlineWidth(0.5f);
}

void SetUpService() {
    constexpr int QUERY_LOG_LEVEL = 2;
    const Array<Bytes> blobs = App().sysSave_->bins;
    GameFriendManager::GetInstance().Read(blobs[SYSSAVEB_GAME_FRIENDS]);
    ServerData::GetInstance().Read(blobs[SYSSAVEB_SERVER_DATA]);

    QuorvelService& service = QuorvelService::GetInstance();
    // The client's own set-up takes no flag after the network level, where the title's call is said to pass false.
    service.Init(MyConfig::APPLI_VERSION, host::settings::GetString("endpoints.dev_game", host::endpoints::GAME_SERVER),
                 host::settings::GetString("endpoints.game", host::endpoints::GAME_SERVER),
                 blobs[SYSSAVEB_QUORVEL_SERVICE], QuorvelBase::NETLEVEL_HIGH);
    for (const LogLevel& level : LOG_LEVELS) {
        service.SetLogLevel(level.script, level.send, level.receive, QUERY_LOG_LEVEL);
    }
}

Ref<SoundBase> GetSound(int id) {
    return App().resSound_->sound[id];
}

/// The tyres of the starting cars, fading out. Runs on a thread of its own.
void PlayStartSignal() {
    constexpr int FADE_STEP_MS = 60;
    const Ref<SoundBase> squeal = GetSound(RESSOUND_SQUEAL);
    app::PlaySe(RESSOUND_SQUEAL);
    JThread::Sleep(2 * FADE_STEP_MS);
    for (const int volume : {200, 128, 64, 32}) {
        squeal->SetBaseVolume(volume);
        JThread::Sleep(FADE_STEP_MS);
    }
    SoundPlayer::GetInstance().Stop(squeal);
    squeal->SetBaseVolume(SoundPlayer::MAX_VOLUME);
}

void RunInBackground(ThreadStart work) {
    Make<JThread>(std::move(work))->Start();
}

}  // namespace

void FollowIntroduction(int musicBefore) {
    try {
        while (GetSound(RESSOUND_TITLE_MAE)->GetState() == SoundBase::PLAYING) {
            JThread::Sleep(10);
        }
    } catch (const Exception& e) {
        Log::Info(e);
    }
    // Music asked for since the introduction began is the game's own: the title's march over it would replace the
    // music of the base for a player who was quick to start.
    if (App().oldBgmId_ == musicBefore) app::PlayBgm(RESSOUND_TITLE_USHIRO);
}

void PlayIntroduction() {
    const int musicBefore = App().oldBgmId_;
    SoundPlayer::GetInstance().Play(GetSound(RESSOUND_TITLE_MAE));
    RunInBackground([musicBefore] { FollowIntroduction(musicBefore); });
}

// ---- Life cycle ----

bool TitleForm::Init() {
    MyFormBase::Init();
    SetUpCanvas();
    // Guards against a title that cannot start: the friends', the server's and the service's blobs are read, and the
    // service set up, while the system save loads, so that a copy whose blobs do not read counts as damaged and its
    // mirror or backup is taken in its place.
    LoadOrRepairSystemSave(SetUpService, firstBoot_);
    LoadTitleResources();

    isNewGame_ = false;
    newGameName_ = Config::DEBUG && !Config::PTW ? "Test Racing" : "";
    selMenu_ = MENU_MIGRATION;
    restoreTry_ = false;
    saveDataExist_ = false;
    loadSaveLength_ = 0;
    ChangeState(STATE_LOAD);
    titleY_ = LOGO_START_Y;
    titleFrame_ = 0;
    menuFrame_ = 0;
    showLog_ = false;
    race_.LineUp();

    if (migrationReboot_) Counter::CountUp(Counter::Type::Migration, 1);

    // The worker waits for the world lock, which this thread keeps until the fields below are set.
    ThreadStart(THMODE_LOAD);
    lastTime_ = JSystem::CurrentTimeMillis();
    backupYieldTime_ = std::exchange(ResourceManager::YieldTime, LOADING_SLICE_MS);
    startGame_ = false;
    loadTaskProgress_ = LoadStep::Advert;
    loadTaskBackup_ = 0;

    StartMusic();
    FormManager::GetInstance().SetAsyncMethod(app::DrawLoadingScreen);
    SetSoftlabel();
    app::InitRankPointTable();
    rankLine_.reset();
    QuorvelService::GetInstance().SetBackupMethod(
        [] { return App().save_ ? SaveBundle::ReadRecords().ToByteArray() : nullptr; });
    return true;
}

void TitleForm::StartMusic() {
    PlayIntroduction();
    GetSound(RESSOUND_MURMUR)->SetLoop(SoundPlayer::LOOP_INFINITY);
    app::PlaySe(RESSOUND_MURMUR);
    SoundPlayer::GetInstance().SetPortMax(SOUND_PORTS);
}

bool TitleForm::Finish() {
    MyFormBase::Finish();
    CloseLineup();
    if (App().resSound_) SoundPlayer::GetInstance().Stop(GetSound(RESSOUND_MURMUR));
    if (const Ref<ResourceManager> package = std::exchange(App().resTitle_, nullptr)) package->Dispose();
    ResourceManager::YieldTime = backupYieldTime_;
    return true;
}

void TitleForm::ChangeState(int state) {
    state_ = state;
    frame_ = 0;
    if (state == STATE_MENU && SysSaveInt(SYSSAVEI_AGREE_KIYAKU) == 0) Push(Make<SubForm>(TYPE_KIYAKU));
}

void TitleForm::SetSoftlabel() {
    /// The left and right soft keys of each state.
    static constexpr std::array<std::array<int, 2>, 8> softLabels = {{{SOFT_NONE, SOFT_NONE},
                                                                      {SOFT_SITE, SOFT_SYURYOU},
                                                                      {SOFT_NONE, SOFT_MODORU},
                                                                      {SOFT_NONE, SOFT_NONE},
                                                                      {SOFT_NONE, SOFT_NONE},
                                                                      {SOFT_NONE, SOFT_NONE},
                                                                      {SOFT_NONE, SOFT_MODORU},
                                                                      {SOFT_NONE, SOFT_MODORU}}};
    const int migration = SysSaveInt(SYSSAVEI_MIGRATION_STATE);
    const bool waiting = migration == QuorvelBase::MIGRATION_START;
    bool showLeft = !waiting && migration != QuorvelBase::MIGRATION_COMPLETE;
    bool showRight = migration != QuorvelBase::MIGRATION_COMPLETE;
    if ((thread_ && thMode_ != THMODE_MIG_STATE) || lineupForm_) showLeft = showRight = false;
    const std::array<int, 2>& labels = At(softLabels, state_);
    const int left = showLeft ? labels[0] : SOFT_NONE;
    const int right = !showRight ? SOFT_NONE : waiting ? SOFT_CANCEL : labels[1];
    SetSoftLabel(left, right, NO_LABEL, NO_LABEL);
}

// ---- A frame ----

bool TitleForm::Update() {
    const bool result = UpdateScreen();
    SetSoftlabel();
    return result;
}

bool TitleForm::UpdateScreen() {
    MyFormBase::Update();
    if (const Ref<SubForm> closed = std::exchange(dialog_, nullptr)) TakeDialogResult(*closed);
    Frame();
    const bool lineupHasKeys = UpdateLineup();

    if (IsMigrating()) HoldStateCheck();
    if (HasPendingResult()) return TakeThreadResult();
    if (IsBusy()) return true;
    const bool result = UpdateInput(lineupHasKeys);
    // Only a frame whose logic went this far passes at the loading rate: not one in which the loader is running.
    if (state_ == STATE_LOAD) FormManager::GetInstance().SetTargetFps(LOADING_FPS);
    return result;
}

bool TitleForm::UpdateInput(bool lineupHasKeys) {
    // While the lineup is open it takes the keys and soft keys: the press that closes it, or opens one of its links,
    // would otherwise also start the game or act on the screen beneath.
    if (IsMigrating()) return lineupHasKeys || UpdateMigrationWait();
    switch (state_) {
        case STATE_MENU:
            return lineupHasKeys || UpdateMenu();
        case STATE_START:
            return frame_ <= START_FADE_LENGTH || EnterGame();
        case STATE_MIGRATION:
            return lineupHasKeys || UpdateMigration();
        case STATE_BACKUP:
            return lineupHasKeys || UpdateBackup();
        default:
            return true;
    }
}

void TitleForm::TakeDialogResult(const SubForm& dialog) {
    if (dialog.type_ == TYPE_MAKE_TEAM) {
        if (dialog.result_ != RESULT_TEAM_REGISTERED) return;
        newGameName_ = dialog.text_;
        newTeamOwner_ = dialog.owner_;
        newTeamColor_ = dialog.human_->color_;
        isNewGame_ = true;
        ChangeState(STATE_START);
    } else if (dialog.result_ != BUTTON_YES) {
        return;
    } else if (dialog.dialogId_ == DLGID_MIG_CANCEL) {
        CancelMigration();
    } else if (dialog.dialogId_ == DLGID_SAVE_RESTORE) {
        SwapGameSaveAndBackup();
        restoreTry_ = true;
        ContinueGame(true);
    } else if (state_ == STATE_MENU) {
        FormManager::GetInstance().RemoveAllForms();
    } else if (state_ == STATE_MIGRATION && migrationSelect_ == MIGRATION_SEND) {
        ThreadStart(THMODE_MIG_START);
    } else if (state_ == STATE_BACKUP && backupSelect_ == BACKUP_NOW) {
        ThreadStart(THMODE_BACKUP);
    }
}

/// True when the lineup was open.
bool TitleForm::UpdateLineup() {
    if (!lineupForm_) return false;
    lineupForm_->Update();
    if (!lineupForm_->open_) CloseLineup();
    return true;
}

void TitleForm::CloseLineup() {
    if (const Ref<LineupForm> lineup = std::exchange(lineupForm_, nullptr)) lineup->Finish();
}

bool TitleForm::UpdateMenu() {
    Canvas& canvas = Canvas::GetInstance();
    bool result = true;
    if (app::IsPushSoftLabel(SOFT_SYURYOU)) {
        result = Push(LT("ゲームを終了します"), LT(SubForm::BUTTONSTR_HAI_IIE), BUTTON_NO);
    }
    if (app::IsPushSoftLabel(SOFT_SITE)) Canvas::OpenBrowser(Config::URL_SITE);
    if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
        if (loadTaskProgress_ == LoadStep::Done) {
            result = StartGame();
        } else {
            startGame_ = true;
            ChangeState(STATE_LOAD);
            ThreadStart(THMODE_LOAD);
        }
    }
    if (canvas.CheckKeyPulse(Canvas::KEY_USER1)) result = OpenMenuButton();
    if (canvas.CheckKeyPulse(Canvas::KEY_USER2)) result = Push(Make<SubForm>(TYPE_CLEARPOINT));
    if (SysSaveInt(SYSSAVEI_FORCE_MIGRATION) == 1) {
        ChangeState(STATE_MIGRATION);
        ThreadStart(THMODE_MIG_START);
    }
    return result;
}

bool TitleForm::OpenMenuButton() {
    if (selMenu_ == MENU_FRIENDS) return Push(MyFriend::GetInstance().GetCurrentForm());
    ChangeState(selMenu_ == MENU_MIGRATION ? STATE_MIGRATION : STATE_BACKUP);
    return true;
}

// ---- Into the game ----

bool TitleForm::StartGame() {
    migrationReboot_ = false;
    if (HasGameSave()) return ContinueGame(true);
    dialog_ = Make<SubForm>(TYPE_MAKE_TEAM);
    dialog_->humanList_ = carModels_;
    dialog_->text_ = newGameName_;
    return Push(dialog_);
}

bool TitleForm::NewGame() {
    dialog_ = Make<SubForm>(TYPE_MAKE_TEAM);
    dialog_->text_ = newGameName_;
    return Push(dialog_);
}

/// Without `change` it only loads, silently; any thread may do that.
bool TitleForm::ContinueGame(bool change) {
    if (!HasGameSave()) return !change || Push(LT("セーブデータがありません"));
    if (change) {
        Canvas::GetInstance().SetSoftLabel("", "", nullptr, nullptr);
        Canvas::GetInstance().UpdateSoftLabel();
    }
    try {
        LoadGameOrMirror([this](const Bytes& data) {
            LoadGame(data);
            if (!App().save_) throw Exception("The game save is not loaded");
        });
        if (change) ChangeState(STATE_START);
        return true;
    } catch (const Exception& e) {
        App().save_ = nullptr;
        if (Config::PRINT) Log::Info(e);
    }

    if (!change) return true;
    if (!HasOtherGameBackup()) return Push(LT("ロードに失敗しました"));
    const bool result = Push(LT("ロードに失敗しました\n１つ前のデータへ戻しますか？"), LT(SubForm::BUTTONSTR_HAI_IIE));
    dialog_->dialogId_ = DLGID_SAVE_RESTORE;
    return result;
}

void TitleForm::LoadGame(const Bytes& data) {
    const Bytes save = data ? data : RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE);
    // Guards against a continue that can never load again: the same bytes are skipped only while the game that they
    // loaded is still there, and a continue that fails drops it, even one whose mirror loaded.
    const bool loaded = saveDataExist_ && App().save_;
    if (loaded && save && save.Length() == loadSaveLength_ && CRC64::GetValue(save) == loadSaveHash_) return;
    // A load that fails half-way leaves a half-built game, or none once the caller drops it; so what was loaded
    // before is forgotten first, and the same good bytes, loaded again after a failure, replace that game.
    saveDataExist_ = false;
    loadSaveLength_ = 0;
    loadSaveHash_ = 0;
    app::LoadGame(save);
    loadSaveLength_ = save.Length();
    loadSaveHash_ = CRC64::GetValue(save);
    saveDataExist_ = true;
}

bool TitleForm::EnterGame() {
    App().frmGame_ = Make<GameForm>();
    return FormManager::GetInstance().ChangeCurrentForm(App().frmGame_, true);
}

// ---- Touches ----

bool TitleForm::OnTouchEvent(TouchEvent& e) {
    if (!LanguageForm::OnButtonTouch(e) || !LoginForm::OnButtonTouch(e)) return false;
    if (app::IsAccountDeleteEnable() && app::AccountDeleteEvent(e)) return false;

    const TouchComponent& area = *e.component;
    if (area.id == GameView::ID_DLGCMD && area.value == TOUCH_RANDOM_FRIEND) {
        if (e.type == TouchEvent::TYPE_CLICK) {
            const MyFriend& friends = MyFriend::GetInstance();
            Push(friends.GetCurrentForm(friends.GetRandomFriend()));
            FormManager::GetInstance().DrawAllForms();
        }
        // Every touch of the banner stops here: left to the view, lifting the finger would also click the select
        // key, and the menu would start the game under the friend's screen.
        return false;
    }
    if (area.id == GameView::ID_START && e.type == TouchEvent::TYPE_DOWN) {
        Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
    }
    return MyFormBase::OnTouchEvent(e);
}

int TitleForm::GetTouchValue(int type, int index) {
    switch (type & GameView::VALUE_TYPE_MASK) {
        case GameView::VALUE_SELECT:
            if (lineupForm_) return lineupForm_->select_;
            return state_ == STATE_BACKUP ? backupSelect_ : migrationSelect_;
        case GameView::VALUE_SELMENU:
            return selMenu_;
        default:
            return MyFormBase::GetTouchValue(type, index);
    }
}

void TitleForm::SetTouchValue(int type, int value) {
    const int kind = type & GameView::VALUE_TYPE_MASK;
    if (kind == GameView::VALUE_SELMENU) {
        selMenu_ = value;
    } else if (kind != GameView::VALUE_SELECT) {
        MyFormBase::SetTouchValue(type, value);
    } else if (lineupForm_) {
        lineupForm_->select_ = value;
    } else if (state_ == STATE_BACKUP) {
        backupSelect_ = value;
    } else {
        migrationSelect_ = value;
    }
}

// ---- The animation ----

void TitleForm::Frame() {
    for (int steps = CountSteps(); steps > 0; steps--) {
        Step();
    }
}

int TitleForm::CountSteps() {
    if (state_ != STATE_LOAD) return 1;
    return TitleRace::CountLoadingSteps(lastTime_, JSystem::CurrentTimeMillis());
}

void TitleForm::Step() {
    titleFrame_ = std::min(titleFrame_ + 1, std::numeric_limits<int>::max() - 1);
    frame_ = NextCount(frame_);
    race_.CountStep();
    if (race_.HasJustStarted()) RunInBackground(PlayStartSignal);
    POUND_PRESS_CNT = Canvas::GetInstance().CheckKeyState(Canvas::KEY_POUND) ? POUND_PRESS_CNT + 1 : 0;
    if (titleY_ < LOGO_REST_Y) titleY_ += std::clamp((LOGO_REST_Y - titleY_) / 10, 0.5f, 2.0f);
    race_.MoveCars();
    if (state_ == STATE_MENU || showLog_) {
        showLog_ = true;
        menuFrame_ += 1;
    }
}

}  // namespace game
