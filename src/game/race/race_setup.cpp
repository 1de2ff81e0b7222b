// Setting a race up: the circuit and its resources, the audience, the camera, the lamps and the pickups.
#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/sound_player.h"
#include "framework/base/config.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/record_store.h"
#include "framework/render/offscreen.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/actors.h"
#include "game/base/isometric.h"
#include "game/base/map_resources.h"
#include "game/base/rooms.h"
#include "game/calendar/grid_revision.h"
#include "game/cars/garage.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/event_ids.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/team_data.h"
#include "game/core/resources/race.h"
#include "game/core/resources/sound.h"
#include "game/core/save_slots.h"
#include "game/core/sounds.h"
#include "game/core/util.h"
#include "game/mainscreen/scripts.h"
#include "game/online/collaborations.h"
#include "game/race/audience.h"
#include "game/race/race_car.h"
#include "game/race/race_flow.h"
#include "game/staff/delayed_scripts.h"
#include "game/staff/sponsors.h"
#include "game/subwindow/sub_form.h"
#include "runtime/clock.h"

namespace game {
namespace {

using namespace race;

constexpr int MODEL_VERSION = 3;
// Sizes the fast-forward tables, which DrawField indexes by a racer's place in the map's list. A
// field must not be longer than this.
constexpr int MAX_RACERS = 20;

/// The camera points of one course direction, each as an offset from the next; the last one is from the tower.
struct CameraPath {
    Int2 opening;
    Int2 panned;
    Int2 grid;
};

// Indexed by the map's course direction, so the order of the rows matters and the direction must
// lie between 0 and 3.
constexpr std::array<CameraPath, 4> CAMERA_PATHS{{
    {{-80, 0}, {0, -80}, {45, 0}},
    {{0, -80}, {80, 0}, {-80, -50}},
    {{0, -80}, {-80, 0}, {70, -50}},
    {{80, 0}, {0, -80}, {-40, -10}},
}};

Int2 Shift(Int2 point, Int2 offset) {
    return {point[0] + offset[0], point[1] + offset[1]};
}

/// The team of a rival's challenge appears in that rival's colours.
void DressRivalTeam(const EntryData& entry) {
    const Character& rival = *App().characters_[entry.racers_[0][EntryData::RACER_CHARA]];
    // The colour and driver are written into the application's shared team table, not into a copy
    // kept by the form.
    TeamData& team = *App().teamData_[entry.racers_[0][EntryData::RACER_TEAM]];
    team.color_ = rival.GetColor();
    team.driver_ = rival.id_;
}

void CollectEntrants(RaceForm& form) {
    form.playerGroups_ = {};
    form.playerCars_ = {};
    for (const EntrySlot& slot : ENTRY_SLOTS) {
        // A crew of -1 marks an empty slot. Groups and cars are added independently, so a slot
        // whose car is not found in the garage still adds its group, and equal indices in the two
        // lists need not mean the same slot.
        if (SaveInt(slot.crew) != -1) form.playerGroups_.Add(App().groups_[SaveInt(slot.crew)]);
        if (const Ref<Car> car = app::SearchGarage(SaveInt(slot.car))) form.playerCars_.Add(car);
    }
}

void CollectAudience(RaceForm& form) {
    form.audiences_ = {};
    for (const int id : form.entry_->audiences_) {
        Character& guest = *App().characters_[id];
        // An undiscovered guest is found before the test below, whether or not he is then added.
        // Those added have the audience flag or no fans of their own.
        if (guest.state_ == Character::STATE_UNFINDED) guest.Find();
        if (guest.Check(Character::FLAG_AUDIENCE) || guest.fans_ <= 0) form.audiences_.Add(id);
    }
    for (const Ref<SponsorData>& sponsor : app::GetContractSponsors()) {
        // Characters and sponsors share one list of numbers. The offset tells them apart: sponsor
        // 4 is stored as AUDIENCE_SPONSOR + 4.
        form.audiences_.Add(RaceForm::AUDIENCE_SPONSOR + sponsor->id_);
    }
}

void LoadRacePackage() {
    Ref<ResourceManager>& package = App().resRace_;
    // The previous package is released before its reference is replaced. Setting up a retry skips
    // this function and goes on using the loaded package.
    if (package) package->Dispose();
    package = Make<ResourceManager>();
    package->Load(RecordStore::ReadRecord(RS_RESOURCE, RSRES_RACE), MODEL_VERSION);
}

void ResetView(RaceForm& form) {
    form.scale_ = 100;
    form.pinchScaleValue_ = 100;
    form.camVX_ = 0;
    form.camVY_ = 0;
    form.offScreenWidth_ = 0;
    form.offScreenHeight_ = 0;
    form.barState_ = RaceForm::BAR_STATE_END;
    form.barMoveDir_ = RaceForm::BAR_DIR_RIGHT;
    // The width is measured from a picture in the race package, so the package must be loaded
    // before the view is reset.
    form.barMaxWidth = App().resRace_->seb[RESRACE_INFOBAR]->GetSprite(0, 0).W();
    form.celemonyCamX_ = 0;
    form.celemonyCamY_ = 0;
    form.focusIndex_ = 0;
    form.focusGoal_ = false;
    form.focusGoalWait_ = 0;
    form.showAllRankWait_ = 100;
    form.skipMode_ = false;
    form.skipModeInfo_ = MakeGrid<int>(MAX_RACERS, 3);
    form.skipSmokes_ = Array<Vector<Array<int>>>(MAX_RACERS);
}

// A retry passes through here as well, so whatever one run leaves in these fields and lists must
// be put back for the next. A new field that changes during a race needs its reset here.
void ResetProgress(RaceForm& form) {
    form.mode_ = RaceForm::MODE_FADE_IN;
    form.modeFrame_ = 0;
    form.frame_ = 0;
    form.loopCounter_ = 0;
    form.rapFrame_ = 0;
    form.levelupWait_ = 0;
    form.dforceEvent_ = 0;
    form.fadeFrame_ = 0;
    form.fadeType_ = FADE_NONE;
    form.signalMode_ = SIGNAL_HIDDEN;
    form.retryMode_ = RETRY_NONE;
    form.retryFrame_ = 0;
    form.showRetryButton_ = false;
    form.celemonyFrame_ = 0;
    form.celemonyEnd_ = false;
    form.gpResultComment_ = false;
    form.useJet_ = false;
    form.useJet2_ = false;
    form.lvupList_ = nullptr;

    form.caskets_.Clear();
    form.bulltes_.Clear();
    form.attentionEffects_.Clear();
    form.aubPoints_.Clear();
    form.prelimRacers_.Clear();
    form.resultRacers_.Clear();
    form.resultTeams_.Clear();
    form.controlTower_.Clear();
    form.script_.Clear();
    // This list belongs to the application, not the form, so it is emptied separately from the
    // form's own lists.
    App().objects_.Clear();
}

void Reseed(RaceForm& form) {
    form.randomSeed_ = ClockSeed();
    // The form, the save data and the generator all receive the same seed, so the three agree.
    // Random draws made later in the setup follow from it.
    SaveLong(SAVEL_SEED) = form.randomSeed_;
    Util::Randomize(form.randomSeed_);
}

int ChooseMusic(const EntryData& entry) {
    if (!entry.IsGrandPrix()) return RESSOUND_RACE1;
    return IsLastRound(entry) ? RESSOUND_RACE3 : RESSOUND_RACE2;
}

void CreateOffscreen(RaceForm& form) {
    // The callbacks hold a plain pointer to the form, so the form must outlive the offscreen. A
    // retry keeps the existing one.
    form.offScreen_ = Offscreen::CreateOffscreen(std::bind_front(&RaceForm::RenderGameScreen, &form),
                                                 std::bind_front(&RaceForm::StaticRender, &form),
                                                 std::bind_front(&RaceForm::GameScreenLayout, &form), 0, 1);
}

/// Visits the lowest chip of every cell that has one.
template <class Visit>
void ForEachFirstChip(const Map& map, Visit visit) {
    map.ForEachCell([&](int xi, int yi) {
        const ChipStack& chips = map.mapchips_[yi][xi];
        if (chips && chips.Length() > 0) visit(*chips[0]);
    });
}

void DecorateStandsForGuests(const Map& map) {
    ForEachFirstChip(map, [](MapChip& chip) {
        if (chip.GetModelId() == app::CHIP_AUDIENCE_H) chip.SetModelId(app::CHIP_TOVIK_AUDIENCE_H);
        if (chip.GetModelId() == app::CHIP_AUDIENCE_W) chip.SetModelId(app::CHIP_TOVIK_AUDIENCE_W);
    });
}

void LoadCircuit(RaceForm& form) {
    const EntryData& entry = *form.entry_;
    if (App().mapImage_) App().mapImage_->Dispose();
    App().mapImage_ = form.circuit_->GetChart(false);

    App().mapRace_ = app::LoadMap(form.circuit_->GetFileName() + ".mab", true, form.entry_);
    Map& map = RaceMap();
    map.Setup(entry.GetStage(), entry.IsReverse());
    map.SetTimeZone(entry.GetTimeZone(EntryData::NEXT_ROUND));
    // The lamps depend on the time zone, so this follows SetTimeZone. LoadLamps reads the flag
    // later to decide whether cars need their lamp pictures.
    if (map.timezone_ >= EntryData::TIMEZONE_EVENING || map.weather_ == EntryData::WEATHER_RAIN) map.alwaysLamp_ = true;

    // Of the entries that have a crew, as the entered cars are.
    const auto entersGuestCar = [](const EntrySlot& slot) {
        if (SaveInt(slot.crew) == -1) return false;
        const Ref<Car> car = app::SearchGarage(SaveInt(slot.car));
        return car && car->base_ == CarData::ID_TOVIK;
    };
    // Either the circuit or a single entered car is enough to change the stands.
    if (form.circuit_->id_ == CircuitData::ID_TOVIK || std::ranges::any_of(ENTRY_SLOTS, entersGuestCar)) {
        DecorateStandsForGuests(map);
    }
    // The resources are loaded after the stands have been exchanged, so that the map already holds
    // its final models.
    app::LoadMapResource(map);
}

void ApplySpeckRatio(const RaceForm& form) {
    // The default of 100 is written first. A match keeps it throughout, and other races keep it
    // for entries beyond the end of the circuit's list.
    RaceMap().speckRatio_.fill(100);
    if (form.entry_->type_ == EntryData::TYPE_MATCH) return;
    const Array<int>& ratio = form.circuit_->speckRatio_;
    for (int index = 0; index < ratio.Length(); index++) {
        At(RaceMap().speckRatio_, index) = ratio[index];
    }
}

void RememberEntrants(const RaceForm& form) {
    const auto remember = [&form](int index, int driverSlot, int carSlot) {
        const Ref<Human> car = index < form.players_.Length() ? form.players_[index] : nullptr;
        // A missing player writes -1 to both slots, so nothing from an earlier entry remains
        // there.
        SaveInt(driverSlot) = car ? car->driver_->id_ : -1;
        SaveInt(carSlot) = car ? car->car_->id_ : -1;
        if (car && Config::DEBUG) car->debug_ = true;
    };
    remember(0, SAVEI_ENTRY_DRIVER1, SAVEI_ENTRY_MACHINE1);
    remember(1, SAVEI_ENTRY_DRIVER2, SAVEI_ENTRY_MACHINE2);
}

void PlaceCamera(RaceForm& form) {
    // The points are worked out backwards from where the camera ends. For direction 0 with the
    // tower's centre at 500, 300, the grid is at 545, 300, the panned point at 545, 220 and the
    // opening at 465, 220, where the cursor is placed.
    const CameraPath& path = At(CAMERA_PATHS, RaceMap().courseDirection_);
    const Int2 grid = GetGridViewPoint(RaceMap());
    const Int2 panned = Shift(grid, path.panned);
    const Int2 opening = Shift(panned, path.opening);
    form.camParam_ = {opening, panned, grid};
    form.SetCursor(opening[0], opening[1]);
}

/// False when the archive lacks it.
bool LoadLamp(const JarInflater& archive, Ref<Image>& slot, int lamp, const String& suffix) {
    // The slot belongs to the application and is shared by cars with the same lamp number, so a
    // picture is read once and then reused.
    if (slot) return true;
    // The number is padded to two digits: lamp 7 with the suffix "b.png" is looked up as
    // "car07b.png".
    const String file = "car" + MyFormBase::Format(lamp, 2, u'0') + suffix;
    if (!archive.Exist(file)) return false;
    slot = Image::Load(archive.GetData(file));
    const String options = Image::GetOptionFile(file);
    // The option file is optional. Without it the picture is used as loaded.
    if (archive.Exist(options)) slot->LoadOptimize(archive.GetData(options), nullptr);
    return true;
}

void LoadLamps() {
    const JarInflater archive(RecordStore::ReadRecord(RS_RESOURCE, RSRES_LAMP));
    for (const Ref<Human>& car : App().allHumans_) {
        const int lamp = car->GetCarData()->lamp_;
        if (lamp == -1) continue;
        if (RaceMap().alwaysLamp_) {
            // When the lamp picture is missing, the whole car is skipped: its lamp flag is not set
            // and its brake lamp is not loaded here either.
            if (!LoadLamp(archive, App().imgCarLamp_[lamp], lamp, ".png")) continue;
            car->lamp_ = true;
        }
        // The result can be ignored, because no flag on the car depends on the brake lamp's
        // picture.
        LoadLamp(archive, App().imgBreakeLamp_[lamp], lamp, "b.png");
    }
}

/// Null when the circuit's arch has no board.
Array<int> FindBillboard(const Map& map) {
    constexpr int BOARD_FRAME = 6;
    Array<int> board;
    ForEachFirstChip(map, [&board](const MapChip& chip) {
        const int model = chip.GetModelId();
        // The walk over the cells cannot be stopped early, so once a board is found this test
        // turns the remaining visits into no-ops and the first match wins.
        if (board || (model != app::CHIP_ARCH0 && model != app::CHIP_ARCH1) || chip.GetFrame() != BOARD_FRAME) return;
        board = Array<int>(RaceForm::ELBOARD_END);
        board[RaceForm::ELBOARD_X] = chip.GetDrawX();
        board[RaceForm::ELBOARD_Y] = chip.GetDrawY();
        board[RaceForm::ELBOARD_XI] = chip.GetXi();
        board[RaceForm::ELBOARD_YI] = chip.GetYi();
        // AddBillboard multiplies this by five, so CHIP_ARCH1 uses the second group of pictures.
        board[RaceForm::ELBOARD_DIR] = model == app::CHIP_ARCH1 ? 1 : 0;
    });
    return board;
}

void OpenEntry(RaceForm& form) {
    form.entry_ = App().entryData_[SaveInt(SAVEI_OPEN_RACE)];
    form.circuit_ = form.entry_->GetCircuit(EntryData::NEXT_ROUND);
    form.stage_ = form.entry_->GetStage();
    form.bgm_ = ChooseMusic(*form.entry_);
    if (form.entry_->type_ == EntryData::TYPE_RIVAL) DressRivalTeam(*form.entry_);
    CollectEntrants(form);
    CollectAudience(form);

    SaveInt(SAVEI_ALL_RETIRE) = 0;
    app::RemoveDelayEvent(EVENT_REPAIR_EXPL);
    // A visit for the title ceremony alone is no race, and counts as no entry either.
    if (form.championshipCelemony_) return;
    SaveInt(SAVEI_DURING_RACE) = 1;
    // A retry repeats an entry that has already been counted, so the total rises only on the first
    // attempt.
    if (!form.isRetry_) SaveInt(SAVEI_TOTAL_ENTRY)++;
    // The backup is made after the race flag and the entry count have been updated.
    form.backup();
}

void QueueOpening(RaceForm& form) {
    form.menu_ = Make<SubForm>(TYPE_RACE_MENU, 5, 25);
    form.menu_->entry_ = form.entry_;
    form.ChangeState(RaceForm::STATE_PRELIMINARY);
    StartSequence(form, {RaceForm::MODE_PRE_CAMERA, RaceForm::MODE_OPENWINDOW, RaceForm::MODE_PRE_EXEC,
                         RaceForm::MODE_PRE_END, RaceForm::MODE_GRID_READY, RaceForm::MODE_SIGNAL});
}

// The order matters: the entry supplies the circuit, the package supplies the bar measured by
// ResetView, and the map must exist before the audience, field, camera and lamps are set up. A
// retry keeps the package, offscreen and circuit but rebuilds the audience and the cars.
void SetUp(RaceForm& form) {
    OpenEntry(form);
    if (!form.isRetry_) LoadRacePackage();
    form.PlaySe(app::NO_SOUND, nullptr);
    ResetView(form);
    ResetProgress(form);
    Reseed(form);
    App().canvas_->DecideKeyState();
    if (!form.isRetry_) {
        CreateOffscreen(form);
        LoadCircuit(form);
    }
    form.audienceMan_ = &AudienceManager::GetInstance();
    form.audienceMan_->Create(RaceMap());
    form.InitOffscreen();
    QueueOpening(form);

    // Cars left from an earlier run are removed before BuildField, so they do not mix with the new
    // field.
    app::RemoveAllHumans(true);
    ApplySpeckRatio(form);
    BuildField(form);
    ArrangeGrid(form);
    RememberEntrants(form);
    PlaceCamera(form);
    LoadLamps();
    SoundPlayer::GetInstance().StopAll();
    SaveInt(SAVEI_RACE_RESEARCH_DATA) = 0;
    const int racers = form.racerInfo_.Length();
    // The larger count decides: 8 racers and an audience of 12 give 13.
    form.windowSize_ = std::max(racers, form.audiences_.Size() + 1);
    // The title ceremony leaves here, so the billboard, ranking, caskets and frame rate setting
    // below apply to real races only.
    if (form.championshipCelemony_) return OpenTitleCeremony(form);

    form.electricBuillboard_ = FindBillboard(RaceMap());
    form.rankCars_ = Array<Ref<Human>>(racers);
    form.MakeCasket(form.entry_->caskets_);
    // Frame skipping on at every target rate, as the race's own set-up has it, where the form base turns it on only
    // at 20 frames a second or fewer.
    form.SetFrameRate(true);
}

// The collaboration must be running and its character must already have appeared. Any other
// collaboration, or none, gives no orbs.
bool IsCollectingOrbs() {
    switch (static_cast<Collabos>(app::GetCollabo())) {
        case Collabos::Tovik:
            return app::CheckAlreadyEvent(EVENT_TOVIK_APPEAR);
        case Collabos::Brisel:
            return app::CheckAlreadyEvent(EVENT_BRISEL_APPEAR);
        default:
            return false;
    }
}

/// The first races of a collaboration have the most, and one in ten has twice as many.
void ScatterOrbs(RaceForm& form) {
    constexpr std::array ORBS{10, 8, 6, 4, 3};
    // The index is clamped, so from the fifth race on the base stays at 3. In the third race it is
    // 6, which becomes 6 or 7 orbs, or 12 or 13 when doubled, before the limit of remaining
    // points.
    int count = At(ORBS, std::min<int>(SaveInt(SAVEI_COLLABO_RACE_COUNT), ORBS.size() - 1));
    if (Util::Random(10) == 0) count *= 2;
    count += Util::Random(2);
    for (count = std::min(count, app::GetRemainCollaboPoint()); count > 0; count--) {
        form.MakeAub(nullptr, -1);
    }
    // The race is counted even when no points remain and no orb was placed.
    SaveInt(SAVEI_COLLABO_RACE_COUNT)++;
}

}  // namespace

Int2 race::GetGridViewPoint(const Map& map) {
    // The tower is stored as a cell, so its centre is looked up before the offset is added.
    // PlaceCamera ends its path at this same point.
    const auto [xi, yi] = map.controlTower_;
    return Shift(app::GetCellCenter(xi, yi), At(CAMERA_PATHS, map.courseDirection_).grid);
}

bool RaceForm::Init() {
    MyFormBase::Init();
    ResetPreliminaryRevision();
    backupOpenRace_ = -1;
    if (championshipCelemony_) {
        // The ceremony's entry takes the place of the open race in the save data, because
        // OpenEntry reads it from there. The old value is kept in backupOpenRace_, where -1 means
        // that nothing was replaced.
        backupOpenRace_ = std::exchange(SaveInt(SAVEI_OPEN_RACE), SaveInt(SAVEI_CELEMONY_ENTRY));
        entry_ = App().entryData_[SaveInt(SAVEI_OPEN_RACE)];
        // The last circuit is made the next one, so that OpenEntry sets the ceremony there when it
        // asks for the next round.
        entry_->nextCircuit_ = entry_->circuits_.Length() - 1;
    }
    SaveInt(SAVEI_RACE_INTERIM_RESULT) = -1;
    // What follows reads the map and the cars that SetUp creates, so SetUp must have finished
    // before Init goes on.
    IApplication::RunOnUiThread([this] { SetUp(*this); }, true);
    if (championshipCelemony_) return true;

    if (!isRetry_) {
        app::LoadMapChipResource(App().mapRace_);
        app::UpdateResource(Vector<Ref<Object>>::From(App().allHumans_.List()));
        atlasMode_ = -1;
        UpdateAtlasMode();
    }
    // The flag is cleared only after its last use. Both SetUp and the block above branch on it,
    // and clearing it earlier would load the resources again on a retry.
    isRetry_ = false;
    cows_.Clear();
    // One car with the feature is enough, and rivals count as well as the player's cars.
    safetyRace_ = std::ranges::any_of(App().allHumans_.List(), [](const Ref<Human>& car) {
        return car->GetCarData()->feature_ == SkillData::ID_SAFETY;
    });
    // The orbs come after SetUp, so they are placed on the finished map and drawn from the
    // generator seeded there.
    if (IsCollectingOrbs()) ScatterOrbs(*this);
    return true;
}

}  // namespace game
