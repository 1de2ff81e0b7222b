// Pages of the real program that show what the catalogue allows a body or a part model to lack: a body without a
// feature, and a model that is described before the team owns one of it.
#include <string>

#include "game/cars/element_code.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/script_codes.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

std::string ShotPath(const char* name) {
    return test::BuildFolder() + "/shots/" + name + ".png";
}

void RemoveEveryFeature() {
    for (const Ref<CarData>& body : app::Records(App().carData_)) {
        body->feature_ = -1;
    }
}

Ref<Car> AddFirstBody() {
    const Ref<CarData> body = app::Records(App().carData_)[0];
    const Ref<Car> car = Make<Car>(0, App().garage_.Size(), body->id_);
    car->ResetSpeck(true);
    car->durability_ = car->GetDurabilityMax();
    App().garage_.Add(car);
    return car;
}

TEST(CataloguePages, ABodyWithoutAFeatureShowsNoneOnItsPageAndInTheChoiceOfANewCar) {
    const test::PlayedWindow page{
        .open =
            [] {
                RemoveEveryFeature();
                const auto garage = Make<SubForm>(TYPE_GARAGE);
                garage->car_ = AddFirstBody();
                garage->scrollValue_ = 2;  // The description of the body, with its feature.
                app::Push(garage);
            },
        .script = "wait 30\ngone \"<0>\" 5\nshot " + ShotPath("garage_without_feature") + "\n",
    };
    EXPECT_EQ(test::PlayWindow(page), 0);

    const test::PlayedWindow choice{
        .open =
            [] {
                RemoveEveryFeature();
                app::Push(Make<SubForm>(TYPE_CREATE_CAR));
            },
        .script = "until \"Pipit Roadster\"\nwait 30\nkey enter\nuntil \"Choose a Model\"\nwait 30\nshot " +
                  ShotPath("create_car_without_feature") + "\n",
    };
    EXPECT_EQ(test::PlayWindow(choice), 0);
}

// A window above the garage has used up the car of the garage's page: the garage closes on its next update, before
// it is drawn again, and never draws a page of a car that is gone.
TEST(CataloguePages, AGarageWhosePageAWindowAboveUsedUpClosesBeforeItIsDrawn) {
    const test::PlayedWindow pages{
        .open =
            [] {
                const Ref<Car> shown = AddFirstBody();
                const Ref<Car> usedUp = AddFirstBody();
                const auto below = Make<SubForm>(TYPE_GARAGE);
                below->list1_ = {App().garage_.IndexOf(usedUp)};
                app::Push(below);
                const auto above = Make<SubForm>(TYPE_GARAGE);
                above->car_ = shown;
                app::Push(above);
                App().garage_.RemoveElement(usedUp);
            },
        .script = "wait 30\nkey escape\nwait 10\n",
    };
    EXPECT_EQ(test::PlayWindow(pages), 0);
}

// The description names the body's type as the catalogue holds it, whatever the grade of the car shown.
TEST(CataloguePages, TheDescriptionOfAGradedCarNamesItsTypeWithoutTheGrade) {
    const test::PlayedWindow page{
        .open =
            [] {
                app::Records(App().carData_)[0]->name_ = "Kestrel";
                const auto garage = Make<SubForm>(TYPE_GARAGE);
                garage->car_ = AddFirstBody();
                garage->car_->grade_ = 2;
                garage->scrollValue_ = 2;
                app::Push(garage);
            },
        .script =
            "wait 30\nuntil \"Model: Kestrel\" 5\ngone \"KestrelⅢ\" 5\nshot " + ShotPath("garage_graded_car") + "\n",
    };
    EXPECT_EQ(test::PlayWindow(page), 0);
}

// A car left under analysis by no crew, as an old save may hold it: its page draws without the crew's part.
TEST(CataloguePages, ACarUnderWorkThatNoCrewHoldsShowsItsPage) {
    const test::PlayedWindow page{
        .open =
            [] {
                const auto garage = Make<SubForm>(TYPE_GARAGE);
                garage->car_ = AddFirstBody();
                garage->car_->state_ = Car::STATE_ANALYSIS;
                app::Push(garage);
            },
        .script = "wait 30\nshot " + ShotPath("garage_work_without_crew") + "\nkey escape\nwait 10\n",
    };
    EXPECT_EQ(test::PlayWindow(page), 0);
}

// A crew whose members have all left while it analyses a car has nobody to stand beside the car.
TEST(CataloguePages, ACarUnderWorkByAnEmptyCrewShowsItsPage) {
    const test::PlayedWindow page{
        .open =
            [] {
                const auto garage = Make<SubForm>(TYPE_GARAGE);
                garage->car_ = AddFirstBody();
                garage->car_->state_ = Car::STATE_ANALYSIS;
                Group& crew = *App().groups_[0];
                crew.driver_ = -1;
                crew.mechanic_.Clear();
                crew.car_ = garage->car_;
                crew.mecWork_ = Group::MECWORK_ANALYSIS;
                app::Push(garage);
            },
        .script = "wait 30\nshot " + ShotPath("garage_work_by_empty_crew") + "\nkey escape\nwait 10\n",
    };
    EXPECT_EQ(test::PlayWindow(page), 0);
}

TEST(CataloguePages, TheLaboratoryDescribesATyreThatTheTeamDoesNotOwnYet) {
    const test::PlayedWindow laboratory{
        .open =
            [] {
                constexpr int STREET_TYRE = 0;
                constexpr int TYRE_EVOLUTION = 521;
                ItemData& research = *App().itemData_[TYRE_EVOLUTION];
                research.state_ = ItemData::STATE_FINDED;
                const auto tyre = Make<DataPack>(Make<Parts>(App().partsData_[STREET_TYRE], nullptr));
                research.execsScript_ = {{SCR_PARTS, app::PackElements(*tyre)}};
                const auto window = Make<SubForm>(TYPE_LABORATORY);
                for (const Ref<ItemData>& item : app::Records(App().itemData_)) {
                    if (item.Get() == &research) break;
                    if (item->category_ == ItemData::CATEGORY_RESEARCH && item->state_ == ItemData::STATE_FINDED)
                        window->select_++;
                }
                app::Push(window);
            },
        .script = "until \"Tyre Evolution 1\"\nwait 30\nshot " + ShotPath("laboratory_tyre") + "\n",
        .check =
            [] {
                const Ref<PartsData> tyre = App().partsData_[0];
                return tyre->performance_.Length() >= 3 ? std::string() : std::string("the tyre has no grip gauge");
            },
    };
    EXPECT_EQ(test::PlayWindow(laboratory), 0);
}

TEST(CataloguePages, AnEmptyLaboratoryStillAsksForATouch) {
    const test::PlayedWindow laboratory{
        .open =
            [] {
                for (const Ref<ItemData>& item : app::Records(App().itemData_)) {
                    if (item->category_ == ItemData::CATEGORY_RESEARCH) item->state_ = ItemData::STATE_UNFINDED;
                }
                app::Push(Make<SubForm>(TYPE_LABORATORY));
            },
        .script = "until \"Tap to start the research\" 60\nwait 20\nshot " + ShotPath("laboratory_empty") + "\n",
    };
    EXPECT_EQ(test::PlayWindow(laboratory), 0);
}

// A developed figure that comes out as designed counts as no loss: "+0" under the up arrow.
TEST(CataloguePages, ADevelopedCarAsDesignedShowsNoChangeAsARise) {
    const test::PlayedWindow result{
        .open =
            [] {
                const Ref<Car> car = AddFirstBody();
                App().groups_[0]->car_ = car;
                const Ref<Car> design = app::MakeSampleCar(car->GetData(), nullptr, car->GetDrive());
                const auto window = Make<SubForm>(TYPE_DEVELOPED_MACHINE);
                window->list4_ = Array<int>(CarData::SPECK_END);
                for (const int speck : CarData::DESIGNSPECKS) {
                    window->list4_[speck] = design->GetSpeck(speck, false, true);
                }
                app::Push(window);
            },
        .script = "until \"+0\" 300\nwait 60\nshot " + ShotPath("developed_as_designed") + "\n",
    };
    EXPECT_EQ(test::PlayWindow(result), 0);
}

}  // namespace
}  // namespace game
