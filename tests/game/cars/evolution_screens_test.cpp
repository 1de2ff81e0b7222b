// The evolution window of the real program, browsing targets whose materials differ in number, and at a limit.
#include <string>

#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/parts.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/store.h"
#include "game/subwindow/sub_form.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

Ref<Parts> AddTyre(int grade) {
    const auto tyre = Make<Parts>(App().partsData_[0], nullptr);
    tyre->SetGrade(grade);
    Store::GetInstance().Add(tyre, true);
    return tyre;
}

// The second material chosen for the first tyre lies beyond the one material of the second: the window says so
// instead of showing another material.
TEST(EvolutionScreens, AMaterialIndexBeyondTheNextTargetsMaterialsShowsNone) {
    const test::PlayedWindow evolution{
        .open =
            [] {
                App().partsTypeData_[App().partsData_[0]->type_]->gradeLimit_ = 2;
                const Ref<Parts> first = AddTyre(0);
                AddTyre(0);
                AddTyre(0);
                const Ref<Parts> second = AddTyre(1);
                AddTyre(1);
                const auto window = Make<SubForm>(TYPE_EVOLUTION_WINDOW);
                window->packList_ = {Make<DataPack>(first), Make<DataPack>(second)};
                window->data_ = window->packList_[1];
                window->page_ = 1;
                window->select_ = 1;
                app::Push(window);
            },
        .script = "until \"No material\"\nshot " + test::BuildFolder() + "/shots/evolution_no_material.png\n",
    };
    EXPECT_EQ(test::PlayWindow(evolution), 0);
}

// A tyre at its type's limit names the first of the type's evolution studies that is not yet done.
TEST(EvolutionScreens, ATargetAtItsLimitNamesTheStudyThatLiftsIt) {
    const test::PlayedWindow evolution{
        .open =
            [] {
                App().partsTypeData_[App().partsData_[0]->type_]->gradeLimit_ = 1;
                const Ref<Parts> tyre = AddTyre(1);
                const auto window = Make<SubForm>(TYPE_EVOLUTION_WINDOW);
                window->packList_ = {Make<DataPack>(tyre)};
                window->data_ = window->packList_[0];
                app::Push(window);
            },
        .script = "until \"Tyre Evolution 1\"\nshot " + test::BuildFolder() + "/shots/evolution_limit.png\n",
    };
    EXPECT_EQ(test::PlayWindow(evolution), 0);
}

}  // namespace
}  // namespace game
