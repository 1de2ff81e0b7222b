// The podium after a race, and the ceremony for a title.
#include "framework/app/sound_player.h"
#include "framework/io/record_store.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/rooms.h"
#include "game/calendar/entry_record.h"
#include "game/core/car.h"
#include "game/core/event_ids.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/team_data.h"
#include "game/core/resources/ceremony.h"
#include "game/core/sounds.h"
#include "game/core/util.h"
#include "game/mainscreen/scripts.h"
#include "game/race/race_flow.h"
#include "game/screen/form_text.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"
#include "runtime/clock.h"

namespace game {
namespace {

using namespace race;

// Keeps a row in the picture without a person; LoadChampionImages asks for no image for it.
constexpr int NOBODY = -1;
// The kinds of place in the champion's picture.
constexpr int AS_DRIVER = 0;
constexpr int IN_FRONT = 1;
constexpr int AT_BACK = 2;

/// Slot and kind; each row fills from its middle.
constexpr std::array<Int2, 12> MECHANIC_PLACES{{{1, IN_FRONT},
                                                {2, IN_FRONT},
                                                {0, IN_FRONT},
                                                {3, IN_FRONT},
                                                {3, AT_BACK},
                                                {4, AT_BACK},
                                                {2, AT_BACK},
                                                {5, AT_BACK},
                                                {1, AT_BACK},
                                                {6, AT_BACK},
                                                {0, AT_BACK},
                                                {7, AT_BACK}}};

// One free place in the crowd. The weight is its share in the draw, so a back seat at 200 starts
// out twice as likely as a front seat at 100.
struct Seat {
    int type = 0;
    int weight = 0;
};

void LoadPackage(Ref<ResourceManager>& package, const String& images, int record) {
    constexpr int MODEL_VERSION = 3;
    // The old package is released before its reference is replaced; on the first call there is
    // none.
    if (package) package->Dispose();
    package = Make<ResourceManager>(images);
    package->Load(RecordStore::ReadRecord(RS_RESOURCE, record), MODEL_VERSION);
}

// Makes one seat for each frame of the audience animations, so resCeremony_ must be loaded first.
// Types of the back row start at 100, which tells them from the front row's.
std::vector<Seat> ListSeats(const EntryData& entry) {
    constexpr int BACK_ROW = 100;
    constexpr int GRAND_CEREMONY = 2;
    std::vector<Seat> seats;
    const auto addRow = [&seats](int animation, int firstType, int weight) {
        for (int frame = 0; frame < App().resCeremony_->seb[animation]->GetMaxFrame(); frame++) {
            seats.push_back({firstType + frame, weight});
        }
    };
    addRow(RESCEREMONY_AUDIENCE1, 0, 100);
    if (entry.GetCeremony() >= GRAND_CEREMONY) addRow(RESCEREMONY_AUDIENCE2, BACK_ROW, 200);
    return seats;
}

/// Fewer come for a lower step of the podium, and those spread out.
void GatherCrowd(RaceForm& form) {
    constexpr std::array PERCENT_BY_PLACE{100, 75, 50};
    constexpr int BOB_FRAMES = 24;
    std::vector<Seat> seats = ListSeats(*form.entry_);
    // A negative bestPlayer_ counts as first place, and so does a title.
    const int place = form.championshipCelemony_ ? 0 : std::max(form.bestPlayer_, 0);
    Util::Randomize(ClockSeed());
    // Of 30 seats, second place fills 30 * 75 / 100 = 22. The result never exceeds the number of
    // seats, so the draw below cannot run out of them.
    const int size = static_cast<int>(seats.size()) * At(PERCENT_BY_PLACE, place) / 100;

    form.celemonyAudience_.Clear();
    while (form.celemonyAudience_.Size() < size) {
        const int taken = Util::RandomChoice(seats, [](const Seat& seat) { return seat.weight; });
        // Each taken seat halves the chance of its neighbours, from 100 to 50 to 25. The floor of
        // 1 keeps every seat that is left in the draw.
        for (const int next : {taken - 1, taken + 1}) {
            if (next >= 0 && next < std::ssize(seats)) seats[next].weight = std::max(seats[next].weight / 2, 1);
        }
        form.celemonyAudience_.Add({At(seats, taken).type, Util::Random(BOB_FRAMES)});
        // Erased last, because the index and its neighbours refer to the list as it was when
        // drawn.
        seats.erase(seats.begin() + taken);
    }
    // The seats were drawn in random order; sorting by type puts the rows back in theirs.
    SortRows(form.celemonyAudience_.List(), 0);
}

// Each row holds a character, a slot and a kind of place. A fame entry shows just the driver of
// the first player group; otherwise every crew with a driver adds a row.
std::vector<Array<int>> PlaceDrivers(const RaceForm& form) {
    constexpr int MIDDLE = 1;
    if (form.entry_->Check(EntryData::FLAG_FAME) && !form.playerGroups_.IsEmpty()) {
        return {{form.playerGroups_[0]->GetDriverId(), MIDDLE, AS_DRIVER}};
    }
    std::vector<Array<int>> rows;
    for (const Ref<Group>& crew : App().groups_) {
        if (crew && crew->GetDriver()) rows.push_back({crew->GetDriverId(), MIDDLE, AS_DRIVER});
    }
    // The list is never empty, even when no crew has a driver.
    if (rows.empty()) rows.push_back({NOBODY, MIDDLE, AS_DRIVER});
    // Two drivers stand on either side and leave the middle free.
    if (rows.size() == 2) {
        rows[0][1] = MIDDLE - 1;
        rows[1][1] = MIDDLE + 1;
    }
    return rows;
}

Array<Array<int>> PlaceTeam(const RaceForm& form) {
    std::vector<Array<int>> rows = PlaceDrivers(form);
    // All crews draw on the same list of places. The fifth mechanic therefore opens the back row
    // in slot 3, whichever crew he is from, and those after the twelfth are left out.
    auto place = MECHANIC_PLACES.begin();
    for (const Ref<Group>& crew : App().groups_) {
        if (!crew) continue;
        for (const int mechanic : crew->mechanic_) {
            if (place == MECHANIC_PLACES.end()) break;
            const auto [slot, kind] = *place++;
            rows.push_back({mechanic, slot, kind});
        }
    }
    return Array<Array<int>>::From(rows);
}

Array<Ref<Car>> PlaceCars(const RaceForm& form) {
    constexpr int PLACES = 2;
    const Vector<Ref<Car>> cars;
    for (const Ref<Human>& racer : form.players_) {
        // Cars that raced come first, but a destroyed one is not shown.
        if (!racer->destroy_) cars.Add(racer->car_);
    }
    if (form.entry_->Check(EntryData::FLAG_FAME)) return cars.ToArray();
    for (const Ref<Car>& car : App().garage_) {
        // The limit holds back only cars from the garage, so three cars that raced all stay.
        // Contains keeps a raced car from appearing twice.
        if (cars.Size() < PLACES && !cars.Contains(car)) cars.Add(car);
    }
    return cars.ToArray();
}

void LoadChampionImages(const RaceForm& form) {
    // These racers exist only to tell UpdateResource which images and colours the picture needs;
    // they join no race.
    const Vector<Ref<Object>> actors;
    const auto add = [&actors](int type, int index, int color) {
        const auto actor = Make<Human>(type, index);
        actor->team_ = PLAYER_TEAM;
        actor->color_ = color;
        actors.Add(actor);
    };
    for (const Array<int>& person : form.championCharas_) {
        if (person[0] != NOBODY) add(Human::TYPE_HUMAN, person[0], App().teamData_[PLAYER_TEAM]->color_);
    }
    for (const Ref<Car>& car : form.championCars_) {
        add(Human::TYPE_VEHICLE, car->base_, car->color_);
    }
    app::UpdateResource(actors);
}

/// A title wins over the guests who only came for one.
void WinOverGuests(const EntryData& entry) {
    for (const int id : entry.audiences_) {
        Character& guest = *App().characters_[id];
        // fansComplete_ makes this happen once per guest, so a later title brings no second gift
        // or script.
        if (!guest.Check(Character::FLAG_FORCE_AUDIENCE) || guest.fansComplete_) continue;
        guest.fans_ = 1;
        guest.fanGauge_ = 0;
        if (const Ref<DataPack> gift = guest.RandomGift()) App().audienceGifts_.Add({id, gift});
        // Set before the script starts, so the guest already counts as won over while it runs.
        guest.fansComplete_ = true;
        if (guest.fanScript_.Length() > 0) app::ExecuteScript(guest.fanScript_, true, GetRaceName(entry));
    }
}

void LetPresidentSpeak(const EntryData& entry, int event, const String& text = nullptr,
                       const Array<int>& values = nullptr) {
    // Stored before the event starts, so that it finds the president as the speaker.
    SaveInt(SAVEI_TALK_CHARA) = entry.GetPresident();
    app::ExecEvent(event, text, values);
}

// The caller supplies the points, since StepFade takes them from teamInfo_ and OpenTitleCeremony
// from the entry's record.
void GreetChampion(const EntryData& entry, int points) {
    LetPresidentSpeak(entry, EVENT_CHAMPION1, JoinArgs(GetRaceName(entry), entry.circuits_.Length(), points));
}

/// From the podium through black to the champion's picture.
void StepFade(RaceForm& form) {
    constexpr int STEPS = 10;
    form.fadeFrame_++;
    // At the tenth step the scene is swapped behind the black screen. The way back takes eleven
    // steps, and the president speaks only after the last of them.
    if (form.fadeType_ == FADE_TO_BLACK && form.fadeFrame_ >= STEPS) {
        form.fadeType_ = FADE_FROM_BLACK;
        form.fadeFrame_ = 0;
        form.ChampionshipCelemony();
    } else if (form.fadeType_ == FADE_FROM_BLACK && form.fadeFrame_ > STEPS) {
        form.fadeType_ = FADE_NONE;
        GreetChampion(*form.entry_, form.teamInfo_[0][RaceForm::TEAMINFO_AFTER_POINT]);
    }
}

void StepZoomIn(RaceForm& form) {
    constexpr int REST = 10;
    constexpr int SPEED = 2;
    // After 10 steps of rest the camera climbs from -40 to 0 in 20 steps. Setting the count back
    // to REST each time makes the second rest start only when the camera has arrived, so the
    // results come up on step 41.
    if (++form.celemonyFrame_ <= REST) return;
    if (form.celemonyCamY_ < 0) {
        form.celemonyCamY_ = std::min(form.celemonyCamY_ + SPEED, 0);
        form.celemonyFrame_ = REST;
    } else if (form.celemonyFrame_ > 2 * REST) {
        form.celemonyMode_ = RaceForm::CMODE_RACERESULT;
        form.celemonyFrame_ = 0;
    }
}

void StepPodium(RaceForm& form) {
    constexpr int CONFETTI_STEP = 80;
    // The count passes 80 once, so the confetti is thrown once, and not at all if the player moves
    // on earlier.
    if (form.bestPlayer_ == 0 && form.celemonyFrame_ == CONFETTI_STEP) form.Createconfettis(1);
    form.celemonyFrame_++;
    if (!IsSelectPressed()) return;
    const EntryData& entry = *form.entry_;
    const Array<Array<int>>& standings = entry.record_->temas_;
    // The length is checked first because an entry may have no standings yet.
    const bool leads = standings.Length() > 0 && standings[0][EntryRecord::TEAM_TEAMID] == PLAYER_TEAM;
    // The title needs all three: a grand prix, its last round, and the player's team at the top of
    // the standings. Anything else goes straight to closing.
    if (entry.IsGrandPrix() && IsLastRound(entry) && leads) {
        form.fadeFrame_ = 0;
        form.fadeType_ = FADE_TO_BLACK;
    } else {
        StartClosingSequence(form);
    }
}

void AwardTitlePrize(RaceForm& form) {
    const int prize = form.entry_->GetPrize(0);
    LetPresidentSpeak(*form.entry_, EVENT_CHAMPION2, YEN(prize), {prize});
    SaveLong(SAVEL_PRIZE) += prize;
    // The next step goes on to the address, so the prize is paid once.
    form.celemonyProcess_ = PROCESS_ADDRESS;
}

void SayFarewell(RaceForm& form, int event) {
    LetPresidentSpeak(*form.entry_, event);
    // StepCeremony sees this on its next step and starts the closing sequence.
    form.celemonyEnd_ = true;
}

void AddressChampion(RaceForm& form) {
    const EntryData& entry = *form.entry_;
    // A gift value other than 0 skips the question. While it is asked the process stays as it is,
    // and PROCESS_REVIEW_ACCEPTED or PROCESS_REVIEW_DECLINED leads on to ReplyToReview.
    if (entry.Check(EntryData::FLAG_REVIEW) && SaveInt(SAVEI_REVIEW_GIFT) == 0) {
        // The answer moves the ceremony on.
        app::ExecEvent(EVENT_GP_REVIEW_ASK);
    } else if (entry.Check(EntryData::FLAG_FAME)) {
        LetPresidentSpeak(entry, EVENT_CHAMPION_FAME1, form.playerCars_[0]->name_);
        form.celemonyProcess_ = PROCESS_FAME_WINDOW;
    } else {
        SayFarewell(form, EVENT_CHAMPION3);
    }
}

void ReplyToReview(RaceForm& form, bool accepted) {
    constexpr int GIFT_RECEIVED = 2;
    // Declining stores 0, so a later title with this flag asks again; the value for a received
    // gift stops that.
    SaveInt(SAVEI_REVIEW_GIFT) = accepted ? GIFT_RECEIVED : 0;
    app::ExecEvent(accepted ? EVENT_GP_REVIEW_OK : EVENT_GP_REVIEW_NG);
    form.celemonyProcess_ = PROCESS_FAREWELL;
}

// Needs a car and a group of the player, since it reads the first of each. The process moves on at
// once, so the next step of the ceremony says farewell.
void OpenHallOfFame(RaceForm& form) {
    const auto window = Make<SubForm>(TYPE_FAME_EVENT);
    window->entry_ = form.entry_;
    window->car_ = form.playerCars_[0];
    window->chara_ = form.playerGroups_[0]->GetDriver();
    form.Push(window);
    form.celemonyProcess_ = PROCESS_FAME_FAREWELL;
}

void StepTitle(RaceForm& form) {
    constexpr int CONFETTI_STEP = 15;
    constexpr int POSING_STEPS = 20;
    // The count rises in every process, but only step 15 throws confetti, and a fame entry gets
    // none.
    if (++form.celemonyFrame_ == CONFETTI_STEP && !form.entry_->Check(EntryData::FLAG_FAME)) form.Createconfettis(2);
    switch (form.celemonyProcess_) {
        case PROCESS_PRIZE:
            // Presses during the first 20 steps are ignored, so the picture cannot be skipped by
            // the press that ended the scene before.
            if (form.celemonyFrame_ > POSING_STEPS && IsSelectPressed()) AwardTitlePrize(form);
            return;
        case PROCESS_ADDRESS:
            return AddressChampion(form);
        case PROCESS_REVIEW_ACCEPTED:
            return ReplyToReview(form, true);
        case PROCESS_REVIEW_DECLINED:
            return ReplyToReview(form, false);
        case PROCESS_FAREWELL:
            return SayFarewell(form, EVENT_CHAMPION3);
        case PROCESS_FAME_WINDOW:
            return OpenHallOfFame(form);
        // PROCESS_FAME_FAREWELL ends up here.
        default:
            return SayFarewell(form, EVENT_CHAMPION_FAME2);
    }
}

/// A piece swings to the right and back, and turns over half way; false once it has landed.
bool Flutter(const Array<int>& piece) {
    enum { X, Y, FRAME, PHASE };
    constexpr int SWING = 30;
    constexpr int FLOOR = 223;
    const int swung = piece[PHASE] % SWING;
    // The phase runs from 0 to 59 in two swings of 30. In the middle of a swing a piece sinks by 1
    // more than near its ends, where it almost hangs.
    piece[Y] += (swung >= 4 && swung <= 26 ? 1 : 0) + Util::Random(2);
    const int phase = (piece[PHASE] + 1 + Util::Random(5)) % (2 * SWING);
    piece[PHASE] = phase;
    // Dividing and multiplying by 2 keeps the piece's pair of pictures, and the half of the phase
    // picks the side. Frame 5 becomes 4 at phase 12 and 5 at phase 40.
    piece[FRAME] = piece[FRAME] / 2 * 2 + phase / SWING;
    if (phase > 10 && phase < 20) piece[X]++;
    if (phase > 30 && phase < 50) piece[X]--;
    return piece[Y] < FLOOR;
}

void UpdateConfetti(const Vector<Array<int>>& confetti) {
    // There is no list until confetti is first thrown.
    if (confetti.IsNull()) return;
    // Goes backwards, so a landed piece can be removed without skipping the one after it.
    for (int index = confetti.Size() - 1; index >= 0; index--) {
        if (!Flutter(confetti[index])) confetti.RemoveElementAt(index);
    }
}

void StepCeremony(RaceForm& form) {
    // The modes that end the ceremony come first. Steps that return early leave both the confetti
    // and frame_ where they are.
    if (form.mode_ == RaceForm::MODE_FIN) return form.NextMode();
    if (form.mode_ == RaceForm::MODE_FADE_OUT) {
        if (++form.modeFrame_ >= FADE_STEPS) form.NextMode();
        return;
    }
    if (form.mode_ == RaceForm::MODE_NONE) {
        // Checked before the fade and the scenes, so nothing more is played once the farewell has
        // been said.
        if (form.celemonyEnd_) return StartClosingSequence(form);
        if (form.fadeType_ != FADE_NONE) return StepFade(form);
        switch (form.celemonyMode_) {
            case RaceForm::CMODE_ZOOMIN:
                StepZoomIn(form);
                break;
            case RaceForm::CMODE_RACERESULT:
                StepPodium(form);
                break;
            default:
                StepTitle(form);
                break;
        }
    }
    UpdateConfetti(form.confettis_);
    form.frame_ = NextCount(form.frame_);
}

}  // namespace

void RaceForm::InitCelemony() {
    constexpr int CAMERA_START = -40;
    app::PlaySe(app::NO_SOUND);
    const bool night = entry_->GetTimeZone(EntryData::NEXT_ROUND) == EntryData::TIMEZONE_NIGHT;
    const String images = night ? "img1.inf" : "img0.inf";
    // The ceremony's grade picks the record, counted from the first one. Both packages must be in
    // place before GatherCrowd, which reads the audience animations.
    LoadPackage(App().resCeremony_, images, RSRES_CELEMONY0 + entry_->GetCeremony());
    LoadPackage(App().resPrize_, images, RSRES_PRIZE);

    celemonyMode_ = CMODE_ZOOMIN;
    celemonyFrame_ = 0;
    celemonyCamX_ = 0;
    // StepZoomIn raises the camera from here to 0.
    celemonyCamY_ = CAMERA_START;
    confettis_ = nullptr;
    GatherCrowd(*this);
    app::PlayBgm(app::NO_SOUND);
    app::PlaySe(RESSOUND_PODIUM);
}

void RaceForm::ChampionshipCelemony() {
    championshipCelemony_ = true;
    // People and cars are chosen first, because LoadChampionImages reads both lists.
    championCharas_ = PlaceTeam(*this);
    championCars_ = PlaceCars(*this);
    LoadChampionImages(*this);

    ChangeState(STATE_CELEMONY);
    // StepCeremony plays its scenes only in MODE_NONE. With CMODE_WCHAMPION it then goes to
    // StepTitle, which starts by waiting for the prize.
    mode_ = MODE_NONE;
    celemonyMode_ = CMODE_WCHAMPION;
    celemonyProcess_ = PROCESS_PRIZE;
    celemonyMsgFrame_ = 0;
    celemonyFrame_ = 0;
    celemonyCamX_ = 0;
    celemonyCamY_ = 0;
    confettis_ = nullptr;
    // A camera still at 0, 0 is taken as not yet placed, so it is pointed at the starting grid.
    if (App().mapRace_ && camX_ == 0 && camY_ == 0) {
        const auto [x, y] = GetGridViewPoint(*App().mapRace_);
        SetCursor(x, y);
    }
    // The podium music would otherwise play on under the fanfare.
    SoundPlayer::GetInstance().Stop(App().resSound_->sound[RESSOUND_PODIUM]);
    app::PlaySe(RESSOUND_FANFARE3);
    WinOverGuests(*entry_);
}

bool RaceForm::_celemonyUpdate(int /*frameCount*/) {
    StepCeremony(*this);
    return true;
}

// Goes to the title without podium or fade, so it greets the champion itself. The record must hold
// at least one team, as the points come from the first row.
void race::OpenTitleCeremony(RaceForm& form) {
    form.ChampionshipCelemony();
    GreetChampion(*form.entry_, form.entry_->record_->temas_[0][EntryRecord::TEAM_POINT]);
}

}  // namespace game
