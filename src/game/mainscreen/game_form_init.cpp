// Entering the base. `Init` runs on the worker of a form change, and hands two blocks of work to the UI thread.
#include <map>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/sound_base.h"
#include "framework/base/log.h"
#include "framework/io/record_store.h"
#include "framework/render/offscreen.h"
#include "framework/render/resource_manager.h"
#include "game/base/actors.h"
#include "game/base/bsp_map.h"
#include "game/base/hen_param.h"
#include "game/base/map_resources.h"
#include "game/base/rooms.h"
#include "game/calendar/entries.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/my_config.h"
#include "game/core/owner.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/rank_bonus_data.h"
#include "game/core/resources/sound.h"
#include "game/core/util.h"
#include "game/mainscreen/base_upkeep.h"
#include "game/mainscreen/crew_steps.h"
#include "game/mainscreen/dialog_results.h"
#include "game/mainscreen/scripts.h"
#include "game/mainscreen/tick_steps.h"
#include "game/online/friend_history.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/screen/game_front.h"
#include "game/screen/popup_messages.h"
#include "game/screen/popup_panel.h"
#include "game/screen/shop_panel.h"
#include "game/screen/touch_ids.h"
#include "game/shop/shop_goods.h"
#include "game/staff/delayed_scripts.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/staff.h"
#include "game/staff/team_rank.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

constexpr int64_t HOUR = 3'600'000;
constexpr int ACTOR_INDEX_CELL = 80;
constexpr int PASSING_CARS = 9;
/// The character index of the town's plain car.
constexpr int PASSING_CAR = 1000;
constexpr int FADE_FRAMES = 5;
/// The ticks after entering in which no delayed script fires.
constexpr int QUIET_TICKS = 20;
/// The percentage of its research data from which a car is worth analysing.
constexpr int WORTH_ANALYSING = 20;
constexpr int GIFT_STOCK_MAX = 999;

/// A waiting race result is booked at once; otherwise the opening sequence runs.
void ChooseFirstState(GameForm& form) {
    if (SaveInt(SAVEI_RACE_RESULT) == -1) return form.ChangeState(GameForm::STATE_START);
    // The time at the circuit does not count as work.
    for (const int slot : {SAVEI_RACE_GROUP1, SAVEI_RACE_GROUP2}) {
        if (SaveInt(slot) != -1) App().groups_[SaveInt(slot)]->mecLastTime_ = app::GetTimeMillis();
    }
    form.ChangeState(GameForm::STATE_MAIN);
}

void ResetActors(GameForm& form) {
    app::RemoveAllHumans(true);
    app::RollbackChindons();
    form.gameObjects_.Clear();
    for (int crew = 0; crew < App().groups_.Length(); crew++) {
        app::ResetRoomObjects(crew, false);
    }
    form.roomCars_ = Vector<Ref<Object>>();
    app::AddRoomDefaultResource(form.roomCars_);
    for (const Ref<Human>& actor : App().allHumans_) {
        form.roomCars_.Add(actor);
    }

    form.passerCars_.Clear();
    for (int i = 0; i < PASSING_CARS; i++) {
        const Ref<Human> car = Make<Human>(Human::TYPE_VEHICLE, PASSING_CAR);
        car->belong_ = -1;
        car->color_ = Util::Random(TEAMCOLOR_END);
        if (const Ref<Image> image = car->GetCarData()->GetImage(car->color_, 0, false)) image->SetExpiration(false);
        form.passerCars_.Add(car);
        form.roomCars_.Add(car);
    }
}

void ResetView(GameForm& form) {
    form.loopCounter_ = 0;
    form.frame_ = 0;
    form.mainFrame_ = 0;
    form.selectCircuit_ = 0;
    form.transportFrame_ = 0;
    form.transportFade_ = -1;
    form.select_ = 0;
    form.select2_ = 0;
    form.idleWait_ = 0;
    form.focusCount_ = 0;
    form.raceNoticeFrame_ = Array<int>(2);
    form.selectTouchFrame_ = 0;
    form.selectTouchObject_ = nullptr;
    form.playChime_ = false;
    form.shopPanel_ = Make<ShopPanel>();
    form.popupPanel_ = Make<PopupPanel>();
    form.popEggs_.Clear();
    form.displayValue_ = {app::GetPoint(), app::GetFuel(), app::GetNitro(), app::GetGrain()};
    form.displayBegin_ = form.displayValue_;
    form.displayTime_ = {};
    App().objects_.Clear();
}

/// What a new team meets the conditions for from the start is found without a notice.
void FindQuietly() {
    for (int timing = TIMING_FRAME; timing < App().checkScriptData_.Length(); timing++) {
        for (const Ref<BaseData>& record : Table<BaseData>(App().checkScriptData_[timing])) {
            if (record->CheckNotFind()) record->CheckTerm();
        }
    }
    app::ClearPopupMessages();
    App().objects_.Clear();
}

void CountTowardReview() {
    if (!MyConfig::REVIEW_ENABLE || SaveInt(SAVEI_REVIEW_STATE) != REVIEW_COUNTING) return;
    if (app::CheckAlreadyEvent(EVENT_REVIEW_THANKS)) return;
    if (++SaveInt(SAVEI_REVIEW_COUNT) > REVIEW_STARTS) SaveInt(SAVEI_REVIEW_STATE) = REVIEW_DUE;
}

/// Puts on sale what the team's rank has earned and the shop has not yet received.
void StockRankSales() {
    const Array<int> earned = RankBonusData::GetRankSales(-1);
    for (int id = 0; id < earned.Length(); id++) {
        if (earned[id] <= 0) continue;
        ItemData& item = *App().itemData_[id];
        if (earned[id] > item.rankBonusSales_) RankBonusData::Sale(item, earned[id] - item.rankBonusSales_, true, true);
    }
}

void StartRun(GameForm& form) {
    if (SaveInt(SAVEI_INIT) == 1) {
        FindQuietly();
        SaveInt(SAVEI_INIT) = 0;
    }
    SaveLong(SAVEL_BEGIN_TIME) = app::GetTimeMillis();
    CountTowardReview();
    StockRankSales();
    for (const Ref<Building>& house : App().mapFactory_->modelBuildings_[app::CHIP_HENHOUSE]) {
        house->hen_->lastGrain_ = app::GetGrain();
    }
    SysSaveString(SYSSAVES_RANK_PLAYSCORE_OLD) = SysSaveString(SYSSAVES_RANK_PLAYSCORE);
    form.lastCheckVersionTime_ = app::GetTimeMillis();
    app::WakeUp();
    form.init_ = true;
}

void OpenMapView(GameForm& form) {
    if (SaveInt(SAVEI_CAMERA_INIT) == 1) {
        form.ResetCamera();
        SaveInt(SAVEI_CAMERA_INIT) = 0;
    } else {
        form.SetCursor(SaveInt(SAVEI_FACTORY_CURSOR_X), SaveInt(SAVEI_FACTORY_CURSOR_Y));
    }
    form.SetTouchValue(TouchIds::VALUE_QUALITY, form.GetTouchValue(TouchIds::VALUE_QUALITY, 0));

    // The form disposes the target when it finishes, so the callbacks never outlive it.
    form.offGameScreen_ = Offscreen::CreateOffscreen(
        std::bind_front(&GameForm::RenderGameScreen, &form), std::bind_front(&GameForm::StaticRender, &form),
        std::bind_front(&GameForm::GameScreenLayout, &form), 0, 1, Ref<Object>(RefOf(form)));
}

/// The skills that act when the team comes home do so at most once an hour.
void TriggerHomeSkills() {
    const Array<int> HOME_SKILLS = {113, 116, 117};
    const int64_t now = app::GetTimeMillis();
    if (SaveLong(SAVEL_LAST_SKILL_TIME) < 1) SaveLong(SAVEL_LAST_SKILL_TIME) = now;
    if (now - SaveLong(SAVEL_LAST_SKILL_TIME) < HOUR) return;
    app::SetPutSkillTrigger(HOME_SKILLS);
    SaveLong(SAVEL_LAST_SKILL_TIME) = now;
}

void CatchUp(GameForm& form) {
    form.ProgressRepair(app::GetTimeMillis());
    if (SaveInt(SAVEI_RESET_PASSER) == 1) form.ResetPasser();
    if (!App().reserveTask_.IsEmpty()) {
        app::ProcessReserveTaskAll();
        app::AutoSave();
    }

    form.UpdateFactoryObjects();
    form.initCamX_ = form.camX_;
    form.initCamY_ = form.camY_;
    app::LoadMapChipResource(App().mapFactory_);
    app::StartUpdateRankOrTechnology();
    app::UpdateShopSale(true);
    form.UpdateArrivalItem();
    form.UpdateGroupWork(false);
    app::UpdateLaboEffect();
    app::UpdateOfferList(0);
    TriggerHomeSkills();
    if (SaveInt(SAVEI_EVOLUTION_GUIDE_CHECK) == 1) app::UpdateEvolutionTouchGuide();
    app::UpdateFriendHistory();
}

/// The first block on the UI thread.
void SetUpBase(GameForm& form) {
    Canvas::GetInstance().DecideKeyState();
    SysSaveInt(SYSSAVEI_OWNER_CAREER) = App().owner_->career_;
    form.store_ = App().store_;
    form.bspHuman_ = Make<BspMap<Human>>(ACTOR_INDEX_CELL, ACTOR_INDEX_CELL);
    app::UpdateSeason();
    form.scale_ = 100;
    form.pinchScaleValue_ = 120;
    if (!form.menu_) form.menu_ = Make<SubForm>(TYPE_MAIN_MENU, 5, 25);

    ChooseFirstState(form);
    form.BackgroundRepair();
    form.seasonFrame_ = std::numeric_limits<int>::max();
    ResetActors(form);
    ResetView(form);
    UpdateLimitedOffers();
    if (!form.init_) StartRun(form);
    OpenMapView(form);
    CatchUp(form);
    form.frameSkip_ = true;
}

void LoadPictures(GameForm& form) {
    if (!App().resGame_) {
        const Ref<ResourceManager> package = Make<ResourceManager>();
        package->Load(RecordStore::ReadRecord(RS_RESOURCE, RSRES_ROOM), 3);
        App().resGame_ = package;
    }
    app::LoadMapResource(*App().mapFactory_);
    // The list made for this as the actors were reset, where the start names the map's actors alone: those would
    // leave the room's cars and the passing traffic, whose pictures must never expire, to expire; later actors load
    // their own.
    app::UpdateResource(form.roomCars_);
    form.atlasMode_ = -1;
    form.UpdateAtlasMode();
}

/// The second block on the UI thread.
void RunFirstStep(GameForm& form) {
    app::AdjustDelayEvents(QUIET_TICKS);
    form.Update();
    UpdateFacilities(false);
    UpdateCrewEnergy();
    app::UpdateDriverTension();
    app::WakeUp();
    UpdateActorIndex(form);
    App().resSound_->sound[RESSOUND_MURMUR]->SetLoop(0);
    // Mend: a save that a file stops (a full disk, a size limit) is told of and play goes on, where it would end the
    // game with an error; the misbehaving files' play fails without it.
    app::SaveGameOrTell();
}

/// Only the first finished car is looked at.
void SuggestAnalysis() {
    if (app::CheckAlreadyEvent(EVENT_SCLAP_LEAD)) return;
    for (const Ref<Car>& car : App().garage_) {
        if (car->IsDevelop()) continue;
        const int max = car->GetData()->GetAnalyzeResearchDataMax();
        const int percent = max == 0 ? 0 : car->GetResearchFromAnalyze(nullptr) * 100 / max;
        if (percent < 0) continue;
        if (percent >= WORTH_ANALYSING) {
            app::ExecEvent(EVENT_SCLAP_LEAD, LT(car->name_));
            SaveInt(SAVEI_LEAD_SCRAP_CAR) = car->id_;
        }
        return;
    }
}

/// The championships that have been raised in level get new weather every hour.
void UpdateHourlyWeather() {
    const int64_t hour = app::GetTimeMillis() / HOUR * HOUR;
    const int64_t last = std::exchange(SaveLong(SAVEL_LAST_WEATHER_TIME), hour);
    if (last == 0 || last == hour) return;
    for (const Ref<EntryData>& series : App().mainGrandprix_) {
        if (series->state_ == EntryData::STATE_FINDED && series->levelupCount_ > 0) series->ResetWeather();
    }
}

/// The item of a present of material for compositions, or null.
Ref<ItemData> GetMaterial(const DataPack& pack) {
    if (pack.type_ != DataPack::TYPE_ITEM_DATA || !pack.opt_ || pack.opt_.Length() == 0) return nullptr;
    const Ref<ItemData> item = pack.Get<ItemData>();
    return item->Check(ItemData::FLAG_STORE) && item->Check(ItemData::FLAG_COMPOSE) ? item : nullptr;
}

/// More material than a warehouse could hold can only come from a fault, and is thrown away.
void DropExcessGifts() {
    const Vector<AudienceGift> gifts = App().audienceGifts_;
    std::map<int, int> totals;
    for (const AudienceGift& gift : gifts) {
        if (const Ref<ItemData> item = GetMaterial(*gift.pack)) totals[item->id_] += gift.pack->opt_[0];
    }
    if (std::ranges::none_of(totals, [](const auto& total) { return total.second > GIFT_STOCK_MAX; })) return;

    for (int index = 0; index < gifts.Size(); index++) {
        const Ref<DataPack> pack = gifts[index].pack;
        const Ref<ItemData> item = GetMaterial(*pack);
        if (!item || totals[item->id_] <= 1) continue;
        totals[item->id_] -= pack->opt_[0];
        gifts.RemoveElementAt(index--);
    }
}

}  // namespace

bool GameForm::Init() {
    MyFormBase::Init();
    if (state_ == STATE_MOVING) {
        app::RoomLevelUp();
        movingMode_ = MOVING_ARRIVE;
        movingFrame_ = 0;
        return true;
    }

    IApplication::RunOnUiThread([this] { SetUpBase(*this); }, true);
    LoadPictures(*this);
    IApplication::RunOnUiThread([this] { RunFirstStep(*this); }, true);
    if (std::exchange(backRace_, false)) GameFront::GetInstance().SetFade(GameFront::Fade::In, FADE_FRAMES);

    SuggestAnalysis();
    UpdateHourlyWeather();
    try {
        DropExcessGifts();
    } catch (const Exception& error) {
        Log::Info(error);
    }
    return true;
}

}  // namespace game
