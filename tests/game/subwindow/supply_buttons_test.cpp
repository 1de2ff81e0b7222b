// The nitro and pump buttons that windows show beside a car or the tanks.
#include "game/subwindow/supply_buttons.h"

#include <gtest/gtest.h>

#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/car_data.h"
#include "game/core/records/chip_model.h"
#include "game/screen/toast.h"
#include "game/screen/touch_ids.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"
#include "support/race_harness.h"

namespace game {
namespace {

/// A finished facility of `model` on the first free place of the site.
Ref<Building> BuildOnSite(int model, int stock) {
    Map& base = *App().mapFactory_;
    const ChipModel& shape = *App().chipModels_[model];
    // The whole footprint has to be free, not just its corner: a model 2 wide and 3 high at (4, 5)
    // checks columns 4 and 5 in rows 5 to 7. The chip is tested for null before it is asked for
    // its building.
    const auto fits = [&](int xi, int yi) {
        for (int dy = 0; dy < shape.GetHeightNum(); dy++) {
            for (int dx = 0; dx < shape.GetWidthNum(); dx++) {
                const Ref<MapChipF> chip = base.GetTopChipF(xi + dx, yi + dy);
                if (!base.CheckSpace(xi + dx, yi + dy) || !chip || chip->GetBuilding()) return false;
            }
        }
        return true;
    };
    // Goes row by row from the top, so facilities of one size built one after another also follow
    // each other in this order on the map.
    for (int yi = 0; yi < base.GetHeightNum(); yi++) {
        for (int xi = 0; xi < base.GetWidthNum(); xi++) {
            if (!fits(xi, yi)) continue;
            const Ref<Building> pump = Cast<MapChipF>(base.Build(model, xi, yi, nullptr, true))->GetBuilding();
            // The stock is set directly, so no game time has to pass for the pump to fill.
            pump->stock_ = stock;
            return pump;
        }
    }
    // Null means that no place was free; callers have to check before using the result.
    return nullptr;
}

// The defaulted comparison lets one EXPECT_EQ check a message's text and colour together.
struct Shown {
    String text;
    int color;
    bool operator==(const Shown&) const = default;
};

// Without a message this is an empty Shown, which a test can compare against to prove that nothing
// was said. Messages are kept in a static list, so tests clear it first.
Shown LastToast() {
    return Toast::messages_.empty() ? Shown{} : Shown{Toast::messages_.back().Message, Toast::messages_.back().Color};
}

// The pumps give what the tanks have room for, the first pump first; a pump still being built gives nothing.
TEST(SupplyButtons, ThePumpsFillTheTanksAsFarAsThereIsRoom) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        Toast::Clear();
        CollectFromPumps();
        EXPECT_EQ(LastToast(), (Shown{LT("回収できる量が溜まってません"), Toast::COLOR_RED}));

        const Ref<Building> building = BuildOnSite(app::CHIP_FUEL_PUMP, 50);
        const Ref<Building> first = BuildOnSite(app::CHIP_FUEL_PUMP, 300);
        const Ref<Building> second = BuildOnSite(app::CHIP_FUEL_PUMP, 1500);
        const Ref<Building> nitro = BuildOnSite(app::CHIP_NITRO_PUMP, 40);
        ASSERT_TRUE(first && second && building && nitro);
        // This pump was placed before the other two, so its 50 would be taken first if pumps under
        // construction counted.
        building->isConstruct_ = true;
        // Emptying the tanks makes the room equal to their full capacity.
        app::SubFuel(app::GetFuel());
        const int room = app::GetFuelMax();
        // Between these bounds the first pump is drained and the second only in part. With room
        // for 1000, the first gives its 300 and the second 700 of its 1500, keeping 1800 - 1000 =
        // 800.
        ASSERT_GT(room, 300);
        ASSERT_LT(room, 1800);

        CollectFromPumps();
        EXPECT_EQ(app::GetFuel(), room);
        EXPECT_EQ(app::GetNitro(), 40);
        EXPECT_EQ(first->stock_, 0);
        EXPECT_EQ(second->stock_, 1800 - room);
        EXPECT_EQ(building->stock_, 50);
        EXPECT_EQ(nitro->stock_, 0);
        EXPECT_EQ(LastToast(), (Shown{LT("燃料+<0>", Comma(room)) + " " + LT("ﾅｲﾄﾛ+<0>", 40), Toast::COLOR_AQUA}));

        // Fuel is still waiting in the second pump but has no room, which is told differently from
        // pumps with nothing to give.
        CollectFromPumps();
        EXPECT_EQ(LastToast(), (Shown{LT("タンクが満杯です"), Toast::COLOR_RED}));
        EXPECT_EQ(second->stock_, 1800 - room) << "full tanks take nothing";
    }));
}

// A car is filled while it has room and the team has nitro; a full car gives its nitro back.
TEST(SupplyButtons, TheNitroButtonFillsACarOrGivesItsNitroBack) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        Ref<Car> car;
        for (const Ref<CarData>& data : App().carData_) {
            // Once a car is found the remaining bodies are skipped; one that holds 10 or less is
            // dropped again below, and the search goes on.
            if (!data || car) continue;
            car = Make<Car>(0, App().garage_.Size(), data->id_);
            car->ResetSpeck(true);
            if (car->GetNitroMax() <= 10) car = nullptr;
        }
        ASSERT_TRUE(car) << "a body with nitro tanks";
        const int full = car->GetNitroMax();
        // Above 10, the full - 10 used below is a real amount; within the team's maximum, the
        // tanks could take back a whole car's nitro.
        ASSERT_GT(full, 10);
        ASSERT_LE(full, app::GetNitroMax());
        SubForm window(TYPE_GARAGE);
        Toast::Clear();

        ToggleCarNitro(window, car);
        EXPECT_EQ(LastToast(), (Shown{LT("補充出来るナイトロがありません"), app::Opaque(0, 255, 255)}));
        EXPECT_EQ(car->nitro_, 0);

        // Less than the car can hold, so it ends up part full and the team's tanks empty: with a
        // full of 50, the car gets 40.
        app::AddNitro(full - 10);
        ToggleCarNitro(window, car);
        EXPECT_EQ(car->nitro_, full - 10);
        EXPECT_EQ(app::GetNitro(), 0);
        EXPECT_EQ(LastToast().text, LT("ナイトロを補充しました"));

        // Nothing left to fill with: the car's nitro goes back.
        ToggleCarNitro(window, car);
        EXPECT_EQ(car->nitro_, 0);
        EXPECT_EQ(app::GetNitro(), full - 10);
        EXPECT_EQ(LastToast().text, LT("ナイトロを回収しました"));

        // Leaves room for exactly 5 in the team's tanks: holding 40 of 200, they get 155 more and
        // stand at 195. A car full with 50 can then give back 5 and keeps 45.
        app::AddNitro(app::GetNitroMax() - app::GetNitro() - 5);
        car->nitro_ = full;
        ToggleCarNitro(window, car);
        EXPECT_EQ(car->nitro_, full - 5) << "as far as the tanks hold";
        EXPECT_EQ(app::GetNitro(), app::GetNitroMax());
    }));
}

// The button's value is a garage place; a place without a car, or past the garage, does nothing.
TEST(SupplyButtons, TheNitroButtonOfAnEmptyGaragePlaceDoesNothing) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        App().garage_.RemoveAllElements();
        // The garage has a single place and no car in it, so place 0 is the empty one and place 1
        // lies past the end.
        App().garage_.Add(nullptr);
        // With nitro in stock, a tap that wrongly filled something would show as a changed amount.
        app::AddNitro(10);
        const int stock = app::GetNitro();
        SubForm window(TYPE_GARAGE);
        Toast::Clear();
        const auto button = Make<TouchComponent>();
        button->id = TouchIds::ID_NITRO_BUTTON;
        for (const int place : {0, 1}) {
            button->value = place;
            TouchEvent tap(TouchEvent::TYPE_CLICK, button);
            EXPECT_NO_THROW(window.OnTouchEvent(tap)) << place;
        }
        EXPECT_EQ(app::GetNitro(), stock);
        // Neither a filling nor a refusal is announced.
        EXPECT_EQ(LastToast(), Shown{});
    }));
}

}  // namespace
}  // namespace game
