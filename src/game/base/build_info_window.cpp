// A facility's information window: its keys, its dialogs, and the paid ways to save time.
#include "framework/app/canvas.h"
#include "framework/app/sound_player.h"
#include "framework/platform/plugin_services.h"
#include "framework/render/resource_manager.h"
#include "game/base/build_info.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/labo_task.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/sound.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/online/lineup_data.h"
#include "game/online/my_coin.h"
#include "game/online/my_lineup.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/screen/popup_messages.h"
#include "game/screen/popup_panel.h"
#include "game/screen/toast.h"
#include "game/staff/economy.h"
#include "game/staff/time_manager.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/store_links.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"
#include "service/quorvel_base.h"

namespace game {

namespace {

// Returns the first lineup entry with that game id, or null when none matches.
// TYPE_BUILD_INFO_Init relies on the null to withhold the speed-up offer.
Ref<LineupData> FindAdvertisedApp(int gameId) {
    for (const Ref<LineupData>& entry : MyLineup::GetInstance().GetLineups()) {
        if (entry->GetGameId() == gameId) return entry;
    }
    return nullptr;
}

// The panel is centred across the view and sits 3 px above its bottom edge: in a 240 by 320 view
// it opens at (120, 317).
void OfferSpeedUp(SubForm& form) {
    GameView& view = GameView::GetInstance();
    form.popupPanel_ = Make<PopupPanel>();
    form.popupPanel_->Open(view.GetGameWidth() / 2, view.GetGameHeight() - 3, false)
        .Add(PopupPanel::PopupType::SpeedUp);
}

// The window has two modes. Without building_ it browses models, taking the first from the map
// chip if there is one and otherwise keeping the chipModel_ it was given. With building_ it shows
// that facility and its model.
void TYPE_BUILD_INFO_Init(SubForm& form) {
    if (!form.building_) {
        if (form.mapchip_) form.chipModel_ = form.mapchip_->GetModel();
        return;
    }
    const Building& facility = *form.building_;
    form.chipModel_ = facility.model_;
    // An appliId_ of -1 means that the model advertises no app, so there is no lineup entry to
    // look up.
    const bool advertises = facility.model_->appliId_ != -1;
    if (advertises) form.lineup_ = FindAdvertisedApp(facility.model_->appliId_);
    if (form.lineup_ && !form.lineup_->GetImage()) form.lineup_->LoadImage();
    // An advertising facility also needs its lineup entry. With appliId_ 12 and no entry for 12,
    // lineup_ stays null and no offer is made; with -1 the flag and the absence of work are
    // enough.
    if (facility.Check(ChipModel::FLAG_SPEEDUP) && !IsUnderWork(facility) && (!advertises || form.lineup_)) {
        OfferSpeedUp(form);
    }
}

// ---- Skipping time

/// Of whatever the facility is busy with.
int GetSkipPrice(const Building& facility) {
    // A laboratory task takes precedence over the site's own progress. The price follows the time
    // remaining at the call, so the one asked about and the one paid can differ.
    return TimeManager::GetSkipTimeMedal(HasLaboTask(facility) ? facility.laboTask_->GetRemainingTime()
                                                               : GetSiteProgress(facility).GetRemaining());
}

// Medals are checked before the question is asked, so a player who is short gets the notice with
// the price and no dialog to answer.
void AskToSkip(SubForm& form) {
    if (const int price = GetSkipPrice(*form.building_); !app::CheckMedal(price)) {
        form.Push(LT("GPメダルが不足しています"), ItemData::ID_MEDAL, price);
        return;
    }
    Ask(form, LT("メダルを使って、\nすぐ終わらせます"));
    // The id is set after Ask, which puts the dialog in form.dialog_. TakeResult picks its branch
    // by it; without it the answer would go to TakeKindResult.
    form.dialog_->dialogId_ = DLGID_TIMESKIP;
}

void Skip(SubForm& form, Building& facility) {
    // The price is fixed here, before a branch ends the work and changes the remaining time.
    // Medals are taken inside the branches, so if the work ended by itself while the question was
    // open, nothing is charged.
    const auto pay = [price = GetSkipPrice(facility)](int use) { app::SubMedal(price, use, MyCoin::LOGTYPE_GAME); };
    if (facility.isConstruct_) {
        pay(app::TRACKEVENT_USEMEDAL_SKIP_BUILD);
        form.value1_ = 1;  // Starts the glow.
        app::PlaySe(RESSOUND_CHARAN);
        facility.BuildEnd(false);
        Toast::Add(LT("<0>が完成しました", facility.GetName()), app::Opaque(0, 255, 255));
    } else if (HasLaboTask(facility)) {
        pay(app::TRACKEVENT_USEMEDAL_SKIP_LABO);
        LaboTaskFinish(facility);
    } else if (facility.isUpgrade_) {
        pay(app::TRACKEVENT_USEMEDAL_SKIP_UPGRADE);
        facility.UpgradeEnd();
    }
}

void SpeedUp(Building& facility) {
    app::SubMedal(facility.GetSpeedUpCost(), app::TRACKEVENT_USEMEDAL_SKIP_UNKNOWN, MyCoin::LOGTYPE_GAME);
    PopupPanel::StartSpeedUp(facility);
}

// ---- Upgrades

void PressUpgradeBadge(SubForm& form, const Building& facility) {
    // While an upgrade runs, the same key offers to skip it, so the tests below apply to a
    // facility that is not being upgraded.
    if (facility.isUpgrade_) {
        AskToSkip(form);
        return;
    }
    // With a maximum of 5, level 4 goes on to the cost check, while at level 5 the key does
    // nothing.
    if (facility.level_ >= facility.model_->GetLevelMax()) return;
    if (const int cost = facility.GetUpgradeCost(-1); !app::CheckMoney(cost)) {
        form.Push(LT("お金が足りません"), ItemData::ID_MONEY, cost);
        return;
    }
    // form.dialog_ keeps the window reachable so that a later update can read its result_. The
    // window dereferences building_ without a test, so it is set before the push.
    form.dialog_ = Make<SubForm>(TYPE_BUILD_UPGRADE);
    form.dialog_->building_ = form.building_;
    form.Push(form.dialog_);
}

// Expects a cost the player can pay: the upgrade window checks the money before it returns
// ANSWER_YES, and nothing is checked again here.
void StartUpgrade(Building& facility) {
    app::SubMoney(facility.GetUpgradeCost(-1), true);
    app::PlaySe(RESSOUND_UPGRADE);
    facility.StartUpgrade();
    app::AddPopupMessage(POPUP_CHARA, LT("<co=60,100,200><0></co>のｱｯﾌﾟｸﾞﾚｰﾄﾞを開始", facility.GetName()));
}

// ---- The update

void TakeResult(SubForm& form, const SubForm& dialog) {
    Building& facility = *form.building_;
    const bool agreed = dialog.result_ == ANSWER_YES;
    // The upgrade window is recognised by its type and the two medal questions by dialogId_.
    // Everything else goes to TakeKindResult whatever the answer was.
    if (dialog.type_ == TYPE_BUILD_UPGRADE) {
        if (!agreed) return;
        StartUpgrade(facility);
        form.Pop();
    } else if (dialog.dialogId_ == DLGID_SPEEDUP) {
        if (!agreed) return;
        SpeedUp(facility);
        form.Pop();
    } else if (dialog.dialogId_ == DLGID_TIMESKIP) {
        // Unlike an upgrade or a speed-up, a skip does not pop this window.
        if (agreed) Skip(form, facility);
    } else {
        TakeKindResult(form, dialog);
    }
}

void Decide(SubForm& form, Building& facility) {
    // A running upgrade is not tested here, since PressUpgradeBadge offers that skip.
    if (facility.isConstruct_ || HasLaboTask(facility)) {
        AskToSkip(form);
    } else if (!IsCutOff(facility)) {
        RunKindAction(form, facility);
    }
}

void UpdateFacility(SubForm& form, Building& facility) {
    // The base stands still behind a window.
    facility.Update(true);
    // Runs before the Active test, like the update above it, so the facility moves on even when
    // the form takes no keys.
    facility.UpdateCrop();
    if (!form.Active()) return;
    if (IsDecidePressed()) Decide(form, facility);
    if (IsKeyPressed(Canvas::KEY_USER1)) PressUpgradeBadge(form, facility);
    if (IsBackPressed()) form.Pop();
    if (app::IsPushSoftLabel(SOFT_REPLACE)) {
        App().frmGame_->ReplaceMode(facility.mapchip_);
        ReturnToMainScreen();
    }
}

void UpdateBrowsing(SubForm& form) {
    if (!form.Active()) return;
    // Holds the model that was on screen when the key was pressed. Paging below may replace
    // chipModel_ in the same update, and the decision must still apply to the model the player
    // saw.
    const Ref<ChipModel> shown = form.chipModel_;
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    // list1_ holds indices into chipModels_, not models: with {4, 9, 15} and page_ 1 the window
    // shows chipModels_[9].
    form.chipModel_ = App().chipModels_[form.list1_[form.page_]];
    if (IsDecidePressed() && form.arg1_ != BUILD_INFO_VIEW_ONLY) {
        if (LacksCarpenter(*shown)) {
            TellCarpentersAreBusy(form);
        } else {
            DecideBuild(form, *shown);
        }
    }
    if (IsBackPressed()) form.Pop();
}

bool TYPE_BUILD_INFO_Update(SubForm& form) {
    // Taking the dialog out of the form makes its answer count once, and leaves the field free for
    // a dialog that a key opens later in this same update.
    const Ref<SubForm> dialog = std::exchange(form.dialog_, nullptr);
    if (!form.building_) {
        UpdateBrowsing(form);
        return true;
    }
    // The answer is applied before the keys are read, so they act on the facility as the answer
    // left it.
    if (dialog) TakeResult(form, *dialog);
    UpdateFacility(form, *form.building_);
    return true;
}

void TYPE_BUILD_INFO_SoftLabels(SubForm& form, SoftLabels& labels) {
    if (form.building_) labels.left = SOFT_REPLACE;
}

bool ShowsStatue(const SubForm& form) {
    // A facility demolished from this window has no model left when the window closes and stops the sound.
    if (!form.building_ || !form.building_->model_) return false;
    const int id = form.building_->model_->id_;
    return id == ChipModel::ID_QUORVEL_STATUE || id == ChipModel::ID_TOLLEN_STATUE || id == ChipModel::ID_MARVIK_STATUE;
}

void StartStatueSound(SubForm& form) {
    if (ShowsStatue(form)) app::PlaySe(RESSOUND_STATUE);
}

void StopStatueSound(SubForm& form) {
    if (ShowsStatue(form)) SoundPlayer::GetInstance().Stop(App().resSound_->sound[RESSOUND_STATUE]);
}

void UnloadLineupImage(SubForm& form) {
    // lineup_ is null when the facility advertises nothing or its app was not found, so there may
    // be no image to release.
    if (form.lineup_) form.lineup_->UnloadImage();
    form.lineup_ = nullptr;
}

void FollowAppLink(SubForm& /*form*/, int productId) {
    // APPLINK_CLUB is a special value and is handled before the lookup. Other ids are matched
    // against Pid, and one that matches no app opens nothing.
    if (productId == APPLINK_CLUB) {
        Canvas::OpenBrowser(QuorvelPlugin::GetClubSiteUrl());
        return;
    }
    const Array<GameAppli> apps = QuorvelBase::GetInstance().GetAppList(true, true);
    const auto found = std::ranges::find(apps, productId, &GameAppli::Pid);
    if (found != apps.end()) OpenFacilityStorePage(found->AndPkg);
}

}  // namespace

void RegisterBuildInfoWindows(WindowRegistry& windows) {
    windows.Add(TYPE_BUILD_INFO,
                {.init = TYPE_BUILD_INFO_Init, .draw = TYPE_BUILD_INFO_Draw, .update = TYPE_BUILD_INFO_Update});
    windows.AddSoftLabels({TYPE_BUILD_INFO}, TYPE_BUILD_INFO_SoftLabels);
    // StartStatueSound reads the model through building_, not chipModel_, so it does not depend on
    // TYPE_BUILD_INFO_Init having run first.
    windows.AddInit({TYPE_BUILD_INFO}, StartStatueSound);
    windows.AddFinish({TYPE_BUILD_INFO}, StopStatueSound);
    windows.AddFinish({TYPE_BUILD_INFO}, UnloadLineupImage, WindowRegistry::FINISH_BEFORE_PICTURES);
    windows.AddTouch(GameView::ID_APPLINK, OnTouch<TouchEvent::TYPE_CLICK, FollowAppLink>);
}

}  // namespace game
