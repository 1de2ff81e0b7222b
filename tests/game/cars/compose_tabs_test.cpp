// The composition of a car, in the real program: its tabs lead to the parts that it carries, and the evolution that
// a tab offers is that of its own part.
#include <algorithm>
#include <string>

#include "game/cars/parts_table.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/game_flags.h"
#include "game/core/parts.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/store.h"
#include "game/screen/form_manager.h"
#include "game/subwindow/sub_form.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

constexpr int STREET_TYRE = 0;

std::string ShotPath(const char* name) {
    return test::BuildFolder() + "/shots/" + name + ".png";
}

/// A car of the first body with a street tyre fitted, and another in the warehouse, which may evolve it.
Ref<Car> AddCarWithTyre() {
    const Ref<CarData> body = app::Records(App().carData_)[0];
    const Ref<Car> car = Make<Car>(0, App().garage_.Size(), body->id_);
    car->ResetSpeck(true);
    car->durability_ = car->GetDurabilityMax();
    App().garage_.Add(car);
    app::On(app::FLAG_PARTS_COMPOSE);
    App().partsTypeData_[PartsTypeData::ID_TIRE]->gradeLimit_ = 1;
    const auto categories = car->GetEquipCategory();
    const auto slot = std::ranges::find(categories, PartsTypeData::ID_TIRE) - categories.begin();
    const auto fitted = Make<Parts>(App().partsData_[STREET_TYRE], nullptr);
    Store::GetInstance().Add(fitted, true);
    car->SetEquip(static_cast<int>(slot), fitted);
    Store::GetInstance().Add(Make<Parts>(App().partsData_[STREET_TYRE], nullptr), true);
    return car;
}

TEST(ComposeTabs, ThePartTabOffersTheEvolutionOfItsPart) {
    const test::PlayedWindow game{
        .open =
            [] {
                const auto compose = Make<SubForm>(TYPE_COMPOSE_MATERIAL);
                compose->car_ = AddCarWithTyre();
                app::Push(compose);
            },
        .script = "wait 30\nshot " + ShotPath("compose_car_tab") + R"(
tap 275 165
until "Spare parts make good"
wait 30
key enter
until "Choose materials to combine"
wait 20
shot )" + ShotPath("compose_part_tab") +
                  R"(
tap 38 565
until "Evolve a Part"
wait 20
shot )" + ShotPath("compose_part_evolution") +
                  "\n",
        .check =
            [] {
                const Ref<SubForm> top = As<SubForm>(FormManager::GetInstance().GetTopForm());
                if (!top || top->type_ != TYPE_EVOLUTION_WINDOW) return std::string("no evolution is offered");
                const Ref<Parts> target = top->data_->Get<Parts>();
                const bool isFitted = target && App().garage_[0]->FindSlot(*target) != -1;
                return isFitted ? std::string() : std::string("the evolution is not that of the fitted tyre");
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

/// The choice of a part to improve shows the spare tyre first and the fitted one under its car's heading, which the
/// cursor steps over.
TEST(ComposeTabs, FittedPartsStandUnderTheirCarsHeading) {
    const test::PlayedWindow game{
        .open =
            [] {
                AddCarWithTyre()->name_ = "Testcar";
                app::Push(Make<SubForm>(TYPE_COMPOSE_PARTS_SELECT));
            },
        .script = R"(until "Parts on Testcar"
wait 10
key down
wait 10
shot )" + ShotPath("compose_parts_select") +
                  "\n",
        .check =
            [] {
                const Ref<SubForm> top = As<SubForm>(FormManager::GetInstance().GetTopForm());
                if (!top || top->type_ != TYPE_COMPOSE_PARTS_SELECT) return std::string("the choice is not open");
                if (top->select_ != 2) return "the cursor is on row " + std::to_string(top->select_);
                const Ref<Parts> chosen = top->State<PartsTable>()[0].rows[2]->Get<Parts>();
                const bool isFitted = chosen && App().garage_[0]->FindSlot(*chosen) != -1;
                return isFitted ? std::string() : std::string("the row under the heading is not the fitted tyre");
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

}  // namespace
}  // namespace game
