// The main screen's frame entry, its two threads, its camera's placement and its music.
#include "game/screen/game_form.h"

#include <algorithm>
#include <functional>

#include "framework/base/config.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/render/offscreen.h"
#include "game/base/actors.h"
#include "game/core/building.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/map_chip.h"
#include "game/core/my_config.h"
#include "game/core/resources/sound.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/mainscreen/base_upkeep.h"
#include "game/online/league.h"
#include "game/online/quorvel_service.h"
#include "game/screen/form_manager.h"
#include "game/screen/popup_messages.h"
#include "game/staff/economy.h"
#include "game/subwindow/store_links.h"
#include "game/subwindow/sub_form.h"
#include "host/settings.h"
#include "runtime/checked.h"
#include "service/vemrol.h"

namespace game {
namespace {

constexpr int64_t VERSION_CHECK_INTERVAL = 1'800'000;
constexpr int ENGAGEMENT_RANK = 3;
/// How far inside the map's right and lower edges the cursor stays.
constexpr int CURSOR_MARGIN = 6;

void ReportEngagement() {
    if (SaveInt(SAVEI_CPE_COMPLETE) != 0 || SaveInt(SAVEI_RANK) < ENGAGEMENT_RANK) return;
    if (IVemrol::installed) {
        IVemrol::installed->CompleteAction(host::settings::GetString("offerwall.engagement_action", "team_rank_3"));
    }
    SaveInt(SAVEI_CPE_COMPLETE) = 1;
    App().SaveGame(false, true);
}

bool AnnounceNewVersion(GameForm& form) {
    form.dialog_ = SubForm::MakeDialog("現在の状況をｾｰﾌﾞし、\nｱﾌﾟﾘのﾊﾞｰｼﾞｮﾝｱｯﾌﾟを行います");
    form.dialog_->dialogId_ = DLGID_VERSION;
    return form.Push(form.dialog_);
}

/// True when every live form above the bottom form is a menu: one still waiting for its start counts as none.
bool HasOnlyMenus() {
    const FormManager& forms = FormManager::GetInstance();
    for (int index = 1; index < forms.GetFormsNum(); index++) {
        const Ref<FormBase> form = forms.GetForm(index);
        const Ref<SubForm> window = As<SubForm>(form);
        if (form->IsAlive() && !(window && window->IsMenu())) return false;
    }
    return true;
}

}  // namespace

GameForm::GameForm() : MyFormBase(FORMID_ROOM) {}

bool GameForm::Update() {
    MyFormBase::Update();
    if (dialog_ && dialog_->dialogId_ == DLGID_VERSION) {
        LeaveForNewVersion();
        return true;
    }
    if (state_ == STATE_MAIN && latestVersion_ > MyConfig::APPLI_VERSION && !dialog_) return AnnounceNewVersion(*this);

    app::UpdatePlayTime();
    ReportEngagement();

    // The desktop's window can be resized, which a phone's screen cannot: the view then keeps its centre.
    KeepViewCentre();
    bool result = true;
    {
        // The soft keys of the state come back however the step is left, an error that passes included.
        const Finally softKeysAgain([this] { SetStateSoftLabel(state_); });
        result = _update();
        UpdateActorIndex(*this);
    }

    SaveInt(SAVEI_FACTORY_CURSOR_X) = SaveInt(SAVEI_CURSOR_X);
    SaveInt(SAVEI_FACTORY_CURSOR_Y) = SaveInt(SAVEI_CURSOR_Y);
    return result;
}

bool GameForm::Finish() {
    MyFormBase::Finish();
    // During a relocation this very form comes up again, at the new site.
    if (state_ == STATE_MOVING) return true;

    bspHuman_ = nullptr;
    app::ClearPopupMessages();
    App().effect_.Clear();
    app::RemoveAllHumans(true);
    if (offGameScreen_) offGameScreen_->Dispose();
    offGameScreen_ = nullptr;
    return true;
}

bool GameForm::ProcessEvent(const AppEvent& evt) {
    if (evt.Type == AppEventType::Resume) {
        if (Config::APPLI_TYPE == Config::APPLITYPE_IPHONE && !threadVersion_ &&
            app::GetTimeMillis() - lastCheckVersionTime_ > VERSION_CHECK_INTERVAL) {
            threadVersion_ = Make<JThread>([self = Self(this)] { self->UpdateVersion(); });
            threadVersion_->Start();
        }
        return false;
    }

    if (state_ != STATE_MAIN) return true;
    // Any other window may be halfway through something that must not be saved. A save that a file stops is told of
    // and play goes on, where it would end the game with an error.
    if (HasOnlyMenus() || FormManager::GetInstance().GetTopForm() == this) app::SaveGameOrTell(false);
    if (evt.Type == AppEventType::Hidden) initialMatchUpdate_ = false;
    return true;
}

String GameForm::ToString() const {
    return Concat("RoomForm:", state_, ",", errFunc_, ",", errLine_);
}

int GameForm::GetHashCode() const {
    const size_t hash = std::hash<const GameForm*>{}(this);
    return static_cast<int>(hash ^ (hash >> 32));
}

void GameForm::ThreadStart(int thMode) {
    SetSoftLabel(SOFT_NONE, SOFT_NONE, NO_LABEL, NO_LABEL);
    thExp_ = nullptr;
    thMode_ = thMode;
    thState_ = THSTATE_RUN;
    th_ = Make<JThread>([self = Self(this)] { self->Run(); });
    th_->Start();
}

void GameForm::Run() {
    const Finally done([this] { th_ = nullptr; });
    try {
        if (thMode_ != THMODE_INIT) QuorvelBase::ExecuteAsyncConnects();
        if (thMode_ == THMODE_MATCH) {
            app::ConnectMatchRaceUpdate(!initialMatchUpdate_);
            initialMatchUpdate_ = true;
        }
        thState_ = THSTATE_OK;
    } catch (const Exception& error) {
        if (Config::DEBUG) Log::Info(error);
        thExp_ = std::current_exception();
        thState_ = THSTATE_NG;
    }
}

void GameForm::UpdateVersion() {
    const Finally done([this] { threadVersion_ = nullptr; });
    try {
        QuorvelService& service = QuorvelService::GetInstance();
        const auto connection = service.ReadyConnection();
        service.ConnectVersion();
        latestVersion_ = service.GetLatestVersion();
        lastCheckVersionTime_ = app::GetTimeMillis();
    } catch (const Exception&) {
        // Swallowed: the known version stays as it was.
    }
}

void GameForm::PlayBGM() {
    constexpr std::array MUSIC_BY_ROOM = {RESSOUND_MAIN1, RESSOUND_MAIN2, RESSOUND_MAIN3};
    app::PlayBgm(state_ == STATE_TRANSPORT ? app::NO_SOUND : MUSIC_BY_ROOM[std::clamp(SaveInt(SAVEI_ROOM), 0, 2)]);
}

void GameForm::SetCursor(int x, int y) {
    const Map& map = *App().mapFactory_;
    const int right = map.viewX_ + map.viewW_;
    const int bottom = map.viewY_ + map.viewH_;
    x = std::min(std::max(x, map.viewX_), right - CURSOR_MARGIN);
    y = std::min(std::max(y, map.viewY_), bottom - CURSOR_MARGIN);
    SaveInt(SAVEI_CURSOR_X) = x;
    SaveInt(SAVEI_CURSOR_Y) = y;

    // A map that is smaller than the view keeps to its left and its lower edge.
    camX_ = std::max(std::min(x - GetGameWidth() / 2, right - GetGameWidth()), map.viewX_);
    camY_ = std::min(std::max(y - GetGameHeight() / 2, map.viewY_), bottom - GetGameHeight());
    cameraView_ = {GetGameWidth(), GetGameHeight()};  // For a resized desktop window to keep the view's centre.
}

void GameForm::ResetCamera() {
    const Array<Array<Ref<MapChipF>>> cells = App().mapFactory_->GetFactoryChip()->mapchips_;
    const int lastRow = cells.Length() - 1;
    const int lastColumn = cells[0].Length() - 1;
    const int left = cells[lastRow][0]->GetDrawX();
    const int top = cells[0][0]->GetDrawY();
    const int width = cells[0][lastColumn]->GetDrawX() - left + Map::SIZE_W;
    const int height = cells[lastRow][lastColumn]->GetDrawY() - top + 79;
    SetCameraPosition(left + width / 2 - GetGameWidth() / 2, top + height / 2 - GetGameHeight() / 2 - 50);
}

bool GameForm::Push(const String& text, int itemId, int64_t num) {
    return Push(SubForm::MakeDialog(text, itemId, num));
}

}  // namespace game
