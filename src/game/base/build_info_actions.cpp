// What each kind of facility does when the player decides in its window.
#include "game/base/build_info.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/game_tables.h"
#include "game/core/labo_task.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/sounds.h"
#include "game/online/collaborations.h"
#include "game/screen/form_text.h"
#include "game/screen/popup_messages.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_input.h"

namespace game {

namespace {

/// Each of the first two partners has two facilities, from this model on.
constexpr int FIRST_PARTNER_MODEL = 351;

// For `arg1_` of the windows that the hen house leads to.
constexpr int SHOP_GRAIN = 3;
constexpr int ENTRY_LIST_MATCHES = 1;

/// The result of a window in which something was chosen.
constexpr int CHOSEN = 1;

/// Tells the question whether to start labs from an offer of research points, whose first button also gives 0.
struct LabQuestion {
    // A weak link, so this record does not keep a closed question alive. `TakeKindResult` compares
    // it with the window that has closed.
    Weak<SubForm> dialog;
};

// For a window whose result is not needed here: the information window closes behind the new one,
// and `dialog_` does not remember it.
void OpenInPlace(SubForm& form, int type, int arg = 0) {
    const Ref<SubForm> window = Make<SubForm>(type);
    window->arg1_ = arg;
    form.Push(window);
    form.Pop();
}

// For a window whose result matters: this one stays open beneath it and remembers it in `dialog_`.
// The caller can fill in more through the returned reference, but by then the window has already
// been pushed.
SubForm& OpenAwaited(SubForm& form, int type) {
    form.dialog_ = Make<SubForm>(type);
    form.dialog_->building_ = form.building_;
    form.Push(form.dialog_);
    return *form.dialog_;
}

// The office's present sponsor heads the list without any test. The others must have been found,
// be enabled and not ask for more than the office's level: an office of level 2 gets those with
// `officeLevel_` 1 or 2, but not 3.
void SearchSponsors(SubForm& form, const Building& office) {
    app::EndEvent(EVENT_BUILD_PUBLICITY);
    const Vector<int> candidates;
    if (office.sponsor_ != -1) candidates.Add(office.sponsor_);
    for (const Ref<SponsorData>& sponsor : app::Records(App().sponsorData_)) {
        const bool free = sponsor->state_ == SponsorData::STATE_FINDED && sponsor->CheckEnable();
        if (free && sponsor->officeLevel_ <= office.level_) candidates.Add(sponsor->id_);
    }
    // An office that has a sponsor cannot get here, since its own sponsor is already in the list.
    if (candidates.IsEmpty()) {
        app::ExecEvent(EVENT_SPONSOR_SEARCH_NOTHING);
        return;
    }
    if (office.sponsor_ == -1) app::ExecEvent(EVENT_SPONSOR_SEARCH, String::Of(candidates.Size()));
    OpenAwaited(form, TYPE_SPONSOR_CONTRACT).list1_ = candidates.ToArray();
}

// The greyed command keeps its touch area (see `DrawOnlyCommand`), so a touch without mechanics
// has to be answered with a message.
void ChooseTrainees(SubForm& form) {
    if (HasAnyMechanic()) {
        OpenAwaited(form, TYPE_MEC_TRAINING_MEMBER);
    } else {
        form.Push(LT("メカニックがいません"));
    }
}

// `places` has an entry for each slot, holding an index into `characters_` or -1 for an empty
// slot. The price counts the filled ones: {4, -1, 7} costs two trainings. The task is reset before
// the trainees are added and started after the last of them.
void StartTraining(const Building& gym, const Array<int>& places) {
    LaboTask& task = *gym.laboTask_;
    task.Init(LaboTask::TYPE_TRAINING, Make<DataPack>());
    int64_t price = 0;
    for (const int trainee : places) {
        if (trainee == -1) continue;
        task.AddWorkTaskTraining(*App().characters_[trainee]);
        price += gym.GetTrainingCost();
    }
    task.Start();
    app::SubMoney(price, true);
    app::PlaySe(RESSOUND_SPEED_UP);
    app::AddPopupMessage(POPUP_CHARA, LT("ﾒｶﾆｯｸの教育を開始します"));
}

// Both the check before the question and the payment in `StartLabs` get the price here, so both
// follow the button that `select2_` holds at that moment.
int GetLabPrice(const SubForm& form) {
    return form.select2_ == LAB_ALL ? GetAllPowerLaboCost() : form.building_->GetPowerUpLaboCost();
}

void AskToStartLabs(SubForm& form) {
    if (const int price = GetLabPrice(form); !app::CheckPoint(price)) {
        form.Push(LT("<pic=pt>研究データが不足しています"), ItemData::ID_POINT, price);
        return;
    }
    Ask(form, LT(form.select2_ == LAB_ALL ? "<pic=pt>研究データを使い、\n全てのラボを起動します"
                                          : "<pic=pt>研究データを使い、\nこのラボを起動します"));
    // `Ask` leaves the question in `dialog_`, so this has to come after it. Without the link a Yes
    // would not start the labs.
    form.State<LabQuestion>().dialog = form.dialog_;
}

// The points are paid before any lab is switched on, so the price and the list of labs are both
// read while the labs are still idle.
void StartLabs(const SubForm& form) {
    app::SubPoint(GetLabPrice(form));
    for (const Ref<Building>& lab : form.select2_ == LAB_ALL ? GetIdlePowerLabos() : std::vector{form.building_}) {
        lab->SetToggle(true);
    }
    app::PlaySe(RESSOUND_SPEED_UP);
}

void FetchGrain(SubForm& form) {
    if (form.select_ == HEN_BUY_GRAIN) {
        OpenInPlace(form, TYPE_ITEM_SHOP, SHOP_GRAIN);
    } else {
        OpenInPlace(form, TYPE_ENTRY_LIST, ENTRY_LIST_MATCHES);
    }
}

void ChooseStatueCar(SubForm& form) {
    const auto isBuilt = [](const Ref<Car>& car) { return car->state_ != Car::STATE_DEVELOP; };
    // The offer is tested again here, and a garage with nothing but cars in development opens no
    // window, as there would be no finished car to choose.
    if (OffersStatueCar(*form.chipModel_) && std::ranges::any_of(App().garage_.List(), isBuilt)) {
        OpenAwaited(form, TYPE_PARKING_SELECT);
    }
}

void Park(SubForm& form, Building& parking) {
    if (form.select_ == PARKING_REMOVE) {
        parking.car_ = nullptr;
    } else if (!app::GetParkingCarList(form.building_).IsEmpty()) {
        // As its button is lit: this car park's own car counts, where the exhibit window's list of openers names only
        // the cars that stand on no car park.
        OpenAwaited(form, TYPE_PARKING_SELECT);
    }
}

/// The actions that an upgrade suspends; false for a facility that has none.
bool RunWorkingAction(SubForm& form, Building& facility) {
    // The tests run in the same order as those in `DrawKindButtons`, so that the action fits the
    // button shown. A new kind needs a branch in both.
    const int id = facility.model_->id_;
    if (id == app::CHIP_PUBLICITY) {
        SearchSponsors(form, facility);
    } else if (id == app::CHIP_GYM) {
        ChooseTrainees(form);
    } else if (id == app::CHIP_LABORATORY) {
        OpenAwaited(form, TYPE_TECHNOLOGY);
    } else if (facility.IsProduct()) {
        facility.Crop();
    } else if (facility.IsPowerUpLabo()) {
        AskToStartLabs(form);
    } else if (id == app::CHIP_HENHOUSE && HasRoomForGrain()) {
        FetchGrain(form);
    } else {
        // A hen house without room for more grain ends here too. `RunKindAction` then closes the
        // window, which is what its button says.
        return false;
    }
    return true;
}

}  // namespace

bool IsCutOff(const Building& facility) {
    return facility.Check(ChipModel::FLAG_NEED_WAY) && !facility.linkedGate_;
}

bool HasAnyMechanic() {
    return std::ranges::any_of(App().groups_, [](const Ref<Group>& crew) { return !crew->mechanic_.IsEmpty(); });
}

bool HasRoomForGrain() {
    return app::GetGrain() < app::GetGrainMax();
}

bool OffersStatueCar(const ChipModel& model) {
    return model.id_ == ChipModel::ID_QUORVEL_STATUE && !App().entryData_[EntryData::ID_MASTER_GP]->GetWinningRecord(0);
}

int GetPartner(const ChipModel& model) {
    const int index = model.id_ - FIRST_PARTNER_MODEL;
    // Models 351 and 352 give partner 0, 353 and 354 partner 1, and 355 gives -1. The lower bound
    // is needed because -1 / 2 is 0 in C++, which would make model 350 an advert of partner 0.
    return index >= 0 && index < 4 ? index / 2 : -1;
}

void RunKindAction(SubForm& form, Building& facility) {
    // During an upgrade the working actions are passed over, but the garage, the warehouse, the
    // statue, the car park and the adverts still answer below. A gym under upgrade falls through
    // to the end and just closes the window.
    if (!facility.isUpgrade_ && RunWorkingAction(form, facility)) return;
    const ChipModel& model = *facility.model_;
    if (model.id_ == app::CHIP_GARAGE) {
        if (app::GetCarTotal() > 0) OpenInPlace(form, TYPE_GARAGE);
    } else if (model.id_ == app::CHIP_WAREHOUSE) {
        OpenInPlace(form, TYPE_STORE);
    } else if (model.id_ == ChipModel::ID_QUORVEL_STATUE) {
        ChooseStatueCar(form);
    } else if (model.id_ == app::CHIP_PARKING) {
        Park(form, facility);
    } else if (const int partner = GetPartner(model); partner != -1) {
        app::OpenCollaboWeb(static_cast<Collabos>(partner));
    } else {
        form.Pop();
    }
}

void TakeKindResult(SubForm& form, const SubForm& dialog) {
    // A window closed without a choice changes nothing, and the information window stays open.
    if (dialog.result_ == SubForm::NO_RESULT) return;
    if (dialog.type_ == TYPE_SPONSOR_CONTRACT) {
        // The result is handed on to whoever opened this window.
        form.Pop(dialog.result_);
    } else if (dialog.type_ == TYPE_MEC_TRAINING_MEMBER) {
        StartTraining(*form.building_, dialog.list2_);
        form.Pop(CHOSEN);
    } else if (dialog.type_ == TYPE_PARKING_SELECT && dialog.result_ == CHOSEN) {
        app::PlaySe(RESSOUND_BUILD);
        form.Pop();
    } else if (form.State<LabQuestion>().dialog == &dialog && dialog.result_ == ANSWER_YES) {
        // The window stays open after the labs start, and `DrawLabButtons` then shows their
        // running time in place of the buttons.
        StartLabs(form);
    }
}

}  // namespace game
