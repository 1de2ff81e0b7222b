// A new car asked for when every place in the garage is taken, in the real program at a new team's base.
#include <string>

#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/form_stack.h"
#include "game/core/records/car_data.h"
#include "game/core/save_slots.h"
#include "game/subwindow/sub_form.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

// One run of the test: the language the game is played in, and the texts as that language draws
// them, which the script looks for on the screen.
struct Language {
    const char* code;
    const char* build;
    const char* full;
    const char* ok;
};

class FullGarage : public testing::TestWithParam<Language> {};

/// Fills the garage with finished cars of the first body and opens its list.
void FillTheGarageAndOpenIt() {
    // The first record that is not null is taken. The table may have empty places, and later
    // records leave the choice alone.
    Ref<CarData> body;
    for (const Ref<CarData>& data : App().carData_) {
        if (data && !body) body = data;
    }
    // Only the growing car total ends this loop, so each pass has to put its car into the garage.
    while (app::GetCarTotal() < app::GetCarMax()) {
        const Ref<Car> car = Make<Car>(0, App().garage_.Size(), body->id_);
        car->ResetSpeck(true);
        car->durability_ = car->GetDurabilityMax();
        App().garage_.Add(car);
    }
    app::Push(Make<SubForm>(TYPE_GARAGE_LIST));
}

TEST_P(FullGarage, ANewCarGivesTheGamesMessageAndSpendsNothing) {
    const Language& language = GetParam();
    const std::string shot = test::BuildFolder() + "/shots/garage_full_" + language.code + ".png";
    // Static, so that the two lambdas below can share them without a capture. They are set once
    // the garage is full, so the filling itself does not count as a change.
    static int64_t moneyBefore = 0;
    static int carsBefore = 0;
    const test::PlayedWindow game{
        .language = language.code,
        .open =
            [] {
                FillTheGarageAndOpenIt();
                moneyBefore = SaveLong(SAVEL_MONEY);
                carsBefore = app::GetCarTotal();
            },
        .script = std::string("wait 30\ntap \"") + language.build + "\"\nwait 10\ntap \"" + language.build +
                  "\"\nuntil \"" + language.full + "\"\nwait 20\nshot " + shot + "\ntap \"" + language.ok +
                  "\"\ngone \"" + language.full + "\"\nuntil \"" + language.build + "\"\n",
        .check =
            [] {
                // An empty string reports that everything held. With fewer than two cars the
                // garage was hardly filled, and an unchanged total would prove little.
                if (carsBefore < 2 || app::GetCarTotal() != carsBefore) return std::string("the garage changed");
                if (SaveLong(SAVEL_MONEY) != moneyBefore) return std::string("the purse changed");
                return app::IsTopForm(TYPE_GARAGE_LIST) ? std::string() : std::string("the garage list is not on top");
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

// The code becomes the suffix of each test's name. It is also part of the picture's path, which
// keeps one language's shot from overwriting the other's.
INSTANTIATE_TEST_SUITE_P(Languages, FullGarage,
                         testing::Values(Language{"en", "Build a new car", "The garage is full.", "OK"},
                                         Language{"ja", "新車を開発する", "車庫に空きがありません", "了解"}),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

}  // namespace
}  // namespace game
