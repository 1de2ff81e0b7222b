/*
 * Moves nitro between a car and the team's store, and empties the pumps into the team's fuel and
 * nitro tanks. `RegisterSupplyButtons` ties two touch areas to handlers that end in
 * `ToggleCarNitro` and `CollectFromPumps`, which other code can call directly too. Both work out
 * an amount first, as the smaller of what the source holds and what the target has room for. They
 * then change both sides by that same amount, so nothing is lost or made on the way.
 */
#include "game/subwindow/supply_buttons.h"

#include "framework/base/jsystem.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/map.h"
#include "game/core/resources/sound.h"
#include "game/core/save_slots.h"
#include "game/core/sounds.h"
#include "game/screen/toast.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

constexpr int NITRO_TOAST_COLOR = app::Opaque(0, 255, 255);

// `amount` is negative when the car gives nitro back. It is not limited here, so callers must pass
// one that keeps the car between empty and its maximum.
void ChangeCarNitro(SubForm& form, const Ref<Car>& car, int amount) {
    form.nitroAnimationTime_ = JSystem::CurrentTimeMillis();
    form.nitroAnimCar_ = car;
    // The old level has to be noted before the change, as the animation's starting value.
    form.nitroAnimValue_ = car->nitro_;
    car->nitro_ += amount;
    SaveInt(SAVEI_NITRO_TOUCH) = 0;
}

void FillCar(SubForm& form, const Ref<Car>& car, int amount) {
    ChangeCarNitro(form, car, amount);
    app::SubNitro(amount);
    Toast::Add(LT("ナイトロを補充しました"), NITRO_TOAST_COLOR);
    app::PlaySe(RESSOUND_NITRO_CHARGE);
}

void DrainCar(SubForm& form, const Ref<Car>& car, int amount) {
    ChangeCarNitro(form, car, -amount);
    app::AddNitro(amount);
    Toast::Add(LT("ナイトロを回収しました"), NITRO_TOAST_COLOR);
    app::PlaySe(RESSOUND_NITRO_CROP);
}

/// The working pumps of one model.
class Pumps {
public:
    explicit Pumps(int model) {
        for (const Ref<Building>& pump : App().mapFactory_->modelBuildings_[model]) {
            // A pump that is being built or upgraded is left out here, so its stock is neither
            // counted nor taken.
            if (!pump->isConstruct_ && !pump->isUpgrade_) pumps_.push_back(pump);
        }
    }

    int GetStock() const {
        int stock = 0;
        for (const Ref<Building>& pump : pumps_) {
            stock += pump->stock_;
        }
        return stock;
    }

    // Empties the pumps in list order until the amount is met: taking 12 from pumps with 5, 10 and
    // 4 leaves 0, 3 and 4. The amount should not exceed `GetStock`, since any rest is dropped
    // silently.
    void Take(int amount) const {
        for (const Ref<Building>& pump : pumps_) {
            const int share = std::min(pump->stock_, amount);
            pump->stock_ -= share;
            amount -= share;
        }
    }

private:
    std::vector<Ref<Building>> pumps_;
};

void AnnounceCrop(int fuel, int nitro) {
    // `CollectFromPumps` has already returned if the pumps were empty, so two amounts below 1 mean
    // that the tanks have no room for what is there.
    if (fuel < 1 && nitro < 1) {
        Toast::Add(LT("タンクが満杯です"), Toast::COLOR_RED);
        return;
    }
    const String fuelText = fuel > 0 ? LT("燃料+<0>", Comma(fuel)) : "";
    const String nitroText = nitro > 0 ? LT("ﾅｲﾄﾛ+<0>", nitro) : "";
    Toast::Add(fuelText + (fuel > 0 && nitro > 0 ? " " : "") + nitroText, Toast::COLOR_AQUA);
}

void ToggleNitro(SubForm& form, int value) {
    const Vector<Ref<Car>>& garage = App().garage_;
    // An index past the end of the garage is ignored, and so is an empty place in it.
    if (GetValueIndex(value) >= garage.Size()) return;
    const Ref<Car> car = garage.ElementAt(GetValueIndex(value));
    if (car) ToggleCarNitro(form, car);
}

void Crop(SubForm& /*form*/, int /*value*/) {
    CollectFromPumps();
}

}  // namespace

void ToggleCarNitro(SubForm& form, const Ref<Car>& car) {
    const int stock = app::GetNitro();
    if (car->nitro_ == 0 && stock < 1) {
        Toast::Add(LT("補充出来るナイトロがありません"), NITRO_TOAST_COLOR);
    } else if (const int fill = std::min(car->GetNitroMax() - car->nitro_, stock); fill > 0) {
        FillCar(form, car, fill);
    } else if (const int drain = std::min(car->nitro_, app::GetNitroMax() - stock); drain > 0) {
        DrainCar(form, car, drain);
    }
}

void CollectFromPumps() {
    const Pumps fuelPumps(app::CHIP_FUEL_PUMP);
    const Pumps nitroPumps(app::CHIP_NITRO_PUMP);
    if (fuelPumps.GetStock() == 0 && nitroPumps.GetStock() == 0) {
        Toast::Add(LT("回収できる量が溜まってません"), Toast::COLOR_RED);
        return;
    }

    // With 30 in the pumps and a tank at 90 of 100, only 10 move and the other 20 stay in the
    // pumps for a later visit.
    const int fuel = std::min(fuelPumps.GetStock(), app::GetFuelMax() - app::GetFuel());
    const int nitro = std::min(nitroPumps.GetStock(), app::GetNitroMax() - app::GetNitro());
    AnnounceCrop(fuel, nitro);
    if (fuel > 0) {
        app::PlaySe(RESSOUND_FUEL_CROP);
        app::AddFuel(fuel);
        fuelPumps.Take(fuel);
    }
    if (nitro > 0) {
        app::PlaySe(RESSOUND_NITRO_CROP);
        app::AddNitro(nitro);
        nitroPumps.Take(nitro);
    }
}

void RegisterSupplyButtons(WindowRegistry& windows) {
    windows.AddTouch(GameView::ID_NITRO_BUTTON, OnTouch<TouchEvent::TYPE_CLICK, ToggleNitro>);
    windows.AddTouch(GameView::ID_CROP_BUTTON, OnTouch<TouchEvent::TYPE_CLICK, Crop>);
}

}  // namespace game
