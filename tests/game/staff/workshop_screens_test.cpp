// The windows of a car's development, of research, of training and of a signed sponsor, opened in the real program
// at a new team's base and photographed into BuildFolder()/shots in both languages.
#include <functional>
#include <string>

#include "game/base/build_info.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/labo_task.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/parts.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/records/training_data.h"
#include "game/core/store.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/sponsors.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

struct Screen {
    const char* name;
    std::function<void()> open;
    /// Played once the window is open; "SHOT" saves the screen as NAME_LANGUAGE plus whatever follows it.
    std::string script;
};

/// Looks at the window, reads it whole and leaves it.
constexpr const char* LOOK_AND_LEAVE = "wait 30\nSHOT\nkey escape\nwait 10\n";

class WorkshopScreens : public testing::TestWithParam<const char*> {
protected:
    static void Show(const Screen& screen) {
        const std::string language = GetParam();
        const std::string shots = test::BuildFolder() + "/shots/" + screen.name + "_" + language;
        std::string script = screen.script;
        for (size_t at = script.find("SHOT"); at != std::string::npos; at = script.find("SHOT", at)) {
            const size_t end = script.find('\n', at);
            const std::string line = "shot " + shots + script.substr(at + 4, end - at - 4) + ".png";
            script.replace(at, end - at, line);
            at += line.size();
        }
        const test::PlayedWindow game{.language = language, .open = screen.open, .script = script};
        EXPECT_EQ(test::PlayWindow(game), 0) << screen.name;
    }
};

Group& FirstCrew() {
    return *App().groups_[0];
}

/// The first crew starts a car of the first body, as the design of a new car does, and is asked for a member to
/// take it through the next phase, as the base asks halfway through and at the end of the work.
void AskForSpecialist(int type) {
    const Ref<CarData> body = app::Records(App().carData_)[0];
    const Ref<DriveData> drive = app::Records(App().driveData_)[0];
    const Ref<Car> car = app::StartDevelopCar(FirstCrew().id_, body->id_, drive->id_, nullptr);
    const auto window = Make<SubForm>(type);
    window->car_ = car;
    window->carData_ = car->GetData();
    window->drive_ = car->GetDrive();
    window->group_ = App().groups_[0];
    app::Push(window);
}

/// The guide asks first; then the choice, and the play of the phase by the member chosen.
constexpr const char* ASK_AND_PLAY =
    "wait 30\nSHOT_asked\nkey enter\nwait 30\nSHOT\nkey enter\nwait 30\nSHOT_talk\nkey enter\nwait 40\nSHOT_play\nwait "
    "200\nSHOT_played\n";

TEST_P(WorkshopScreens, TheSpecialistsOfANewCar) {
    Show({"experimenter_select", [] { AskForSpecialist(TYPE_EXPERIMENTER_SELECT); }, ASK_AND_PLAY});
    Show({"tester_select", [] { AskForSpecialist(TYPE_TESTER_SELECT); }, ASK_AND_PLAY});
}

TEST_P(WorkshopScreens, ThePartsToImprove) {
    Show({"compose_parts_select",
          [] {
              Store::GetInstance().Add(Make<Parts>(app::Records(App().partsData_)[0], nullptr), true);
              app::Push(Make<SubForm>(TYPE_COMPOSE_PARTS_SELECT));
          },
          "wait 30\nSHOT\nkey down\nwait 10\nSHOT_down\nkey escape\nwait 10\n"});
}

TEST_P(WorkshopScreens, TheCrewThatResearchesATechnology) {
    Show({"research_group",
          [] {
              Ref<ItemData> technology;
              for (const Ref<ItemData>& item : App().itemData_) {
                  if (item && item->devPoint_ > 0 && !technology) technology = item;
              }
              const auto window = Make<SubForm>(TYPE_RESEARCH_GROUP);
              window->itemData_ = technology;
              app::Push(window);
          },
          LOOK_AND_LEAVE});
}

TEST_P(WorkshopScreens, ATechnologyThatWentUpALevel) {
    Show({"technology_up",
          [] {
              const auto window = Make<SubForm>(TYPE_TECHNOLOGY_LVUP);
              window->technology_ = app::Records(App().technologyData_)[0];
              app::Push(window);
          },
          "wait 26\nSHOT_shine\nwait 30\nSHOT\n"});
}

/// A finished facility on the first free part of the base's lot, or with `last` on the last.
Ref<Building> BuildFacility(int model, bool last = false) {
    Map& base = *App().mapFactory_;
    const ChipModel& gym = *App().chipModels_[model];
    const auto isFree = [&](int xi, int yi) {
        for (int y = yi - gym.GetHeightNum() + 1; y <= yi; y++) {
            for (int x = xi - gym.GetWidthNum() + 1; x <= xi; x++) {
                if (!base.CheckSpace(x, y)) return false;
            }
        }
        return true;
    };
    for (int row = 0; row < base.GetHeightNum(); row++) {
        const int yi = last ? base.GetHeightNum() - 1 - row : row;
        for (int column = 0; column < base.GetWidthNum(); column++) {
            const int xi = last ? base.GetWidthNum() - 1 - column : column;
            if (isFree(xi, yi)) return Cast<MapChipF>(base.Build(gym.id_, xi, yi, nullptr, true))->GetBuilding();
        }
    }
    return nullptr;
}

TEST_P(WorkshopScreens, Training) {
    Show({"mec_training_member",
          [] {
              const auto window = Make<SubForm>(TYPE_MEC_TRAINING_MEMBER);
              window->building_ = BuildFacility(app::CHIP_GYM);
              app::Push(window);
          },
          "wait 30\nSHOT\nkey enter\nwait 30\nSHOT_chosen\nkey escape\nwait 10\n"});
    Show({"mec_training_plan", [] { app::Push(Make<SubForm>(TYPE_MEC_TRAINING_PLAN)); }, LOOK_AND_LEAVE});
    Show({"mec_training_result",
          [] {
              Vector<Array<int>> results;
              for (const int mechanic : FirstCrew().mechanic_) {
                  results.Add(Array<int>{mechanic, 120});
                  results.Add(Array<int>{mechanic, 80});
              }
              const auto window = Make<SubForm>(TYPE_MEC_TRAINING_RESULT);
              window->qlist1_ = results.ToArray();
              app::Push(window);
          },
          "wait 30\nSHOT_early\nwait 120\nSHOT\nkey enter\nwait 30\n"});
}

/// The sauna, the only training found, played to its result by the first crew's driver with money and energy enough;
/// its steam rises while it plays and stays over the result.
TEST_P(WorkshopScreens, SaunaTraining) {
    Show({"training_sauna",
          [] {
              constexpr int SAUNA = 12;
              for (const Ref<TrainingData>& training : app::Records(App().trainingData_)) {
                  training->state_ = training->id_ == SAUNA ? TrainingData::STATE_FINDED : TrainingData::STATE_UNFINDED;
              }
              App().eventNum_[EVENT_TRAINING_EXPLAINED] = 1;
              app::AddMoney(1'000'000, false);
              const Ref<Character> driver = FirstCrew().GetMembers()[0];
              driver->energy_ = driver->GetEnergyMax();
              const auto window = Make<SubForm>(TYPE_TRAINING);
              window->chara_ = driver;
              window->value1_ = FirstCrew().id_;
              app::Push(window);
          },
          "wait 30\nSHOT_choice\nkey enter\nwait 30\nSHOT_play\nwait 100\nSHOT\nkey enter\nwait 30\nkey escape\nwait "
          "10\n"});
}

/// A finished car of the first body in the garage.
Ref<Car> AddCar() {
    const Ref<CarData> body = app::Records(App().carData_)[0];
    const Ref<Car> car = Make<Car>(0, App().garage_.Size(), body->id_);
    car->ResetSpeck(true);
    car->durability_ = car->GetDurabilityMax();
    App().garage_.Add(car);
    return car;
}

TEST_P(WorkshopScreens, TheCarsThatMayBeShown) {
    Show({"parking_select_statue",
          [] {
              AddCar();
              AddCar();
              const auto window = Make<SubForm>(TYPE_PARKING_SELECT);
              window->building_ = BuildFacility(ChipModel::ID_QUORVEL_STATUE);
              app::Push(window);
          },
          "wait 30\nSHOT\nkey right\nwait 20\nSHOT_next\nkey escape\nwait 10\n"});
    Show({"fame_car_select",
          [] {
              AddCar();
              const auto window = Make<SubForm>(TYPE_FAME_CAR_SELECT);
              for (const Ref<EntryData>& entry : App().entryData_) {
                  if (entry && entry->Check(EntryData::FLAG_FAME) && !window->entry_) window->entry_ = entry;
              }
              app::Push(window);
          },
          LOOK_AND_LEAVE});
}

TEST_P(WorkshopScreens, ASignedSponsor) {
    Show({"sponsor_info",
          [] {
              SponsorData& sponsor = *app::Records(App().sponsorData_)[0];
              sponsor.ChangeState(SponsorData::STATE_FINDED);
              app::SponsorContract(sponsor, *BuildFacility(app::CHIP_PUBLICITY));
              const auto window = Make<SubForm>(TYPE_SPONSOR_INFO);
              window->list1_ = Array<int>{sponsor.id_};
              app::Push(window);
          },
          LOOK_AND_LEAVE});
}

// A laboratory's running research is skipped with medals on its own button, not on the window's "Finish now".
TEST(Laboratory, ARunningResearchIsSkippedOnItsOwnButton) {
    const test::PlayedWindow game{
        .open =
            [] {
                const Ref<Building> lab = BuildFacility(app::CHIP_LABORATORY);
                ASSERT_TRUE(lab);
                lab->linkedGate_ = true;
                lab->laboTask_->Init(LaboTask::TYPE_RESEARCH, Make<DataPack>());
                lab->laboTask_->AddWorkTaskTechnology(3'600'000);
                lab->laboTask_->Start();
                const auto window = Make<SubForm>(TYPE_BUILD_INFO);
                window->building_ = lab;
                app::Push(window);
            },
        .script = "until \"to finish\"\nwait 10\nshot " + test::BuildFolder() +
                  "/shots/laboratory_research.png\ngone \"Finish now\" 5\n",
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

// A technology past its last level has no cost (-1): starting and cancelling its task leaves the stock as it was.
TEST(Laboratory, ATechnologyPastItsLastLevelCostsNothingToStartOrCancel) {
    std::string verdict;
    const test::PlayedWindow game{
        .open =
            [&verdict] {
                const Ref<Building> lab = BuildFacility(app::CHIP_LABORATORY);
                ASSERT_TRUE(lab);
                const Ref<TechnologyData> tech = app::Records(App().technologyData_)[0];
                tech->level_ = tech->levelCost_.Length();
                ASSERT_EQ(tech->GetLevelUpCost(), -1);
                const ItemData& banana = *App().itemData_[ItemData::ID_BANANA];
                const int stock = banana.GetStock();
                lab->laboTask_->Init(LaboTask::TYPE_TECHNOLOGY, Make<DataPack>(tech));
                lab->laboTask_->AddWorkTaskTechnology(3'600'000);
                lab->laboTask_->Start();
                if (banana.GetStock() != stock) verdict = "starting changed the stock";
                lab->laboTask_->Cancel();
                if (verdict.empty() && banana.GetStock() != stock)
                    verdict = "starting and cancelling changed the stock";
            },
        .script = "wait 2\n",
        .check = [&verdict] { return verdict; },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

TEST(Parking, OffersItsCarsWhenItsButtonIsLit) {
    std::string verdict;
    const test::PlayedWindow game{
        .open =
            [&verdict] {
                if (app::GetCarTotal() == 0) AddCar();
                ASSERT_EQ(app::GetCarTotal(), 1);
                const Ref<Car> car = App().garage_.List().front();
                const Ref<Building> here = BuildFacility(app::CHIP_PARKING);
                const Ref<Building> other = BuildFacility(app::CHIP_PARKING, true);
                // While it is upgraded, the car park takes no takings and its decide key goes to the parking.
                here->isUpgrade_ = true;
                const auto offers = [&] {
                    const auto window = Make<SubForm>(TYPE_BUILD_INFO);
                    window->building_ = here;
                    RunKindAction(*window, *here);
                    return window->dialog_ && window->dialog_->type_ == TYPE_PARKING_SELECT;
                };
                other->car_ = car;
                if (offers()) verdict = "offered the car that stands on another car park";
                other->car_ = nullptr;
                here->car_ = car;
                if (!offers()) verdict = "did not offer the car that stands here";
            },
        .script = "wait 2\n",
        .check = [&verdict] { return verdict; },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, WorkshopScreens, testing::Values("en", "ja"));

}  // namespace
}  // namespace game
