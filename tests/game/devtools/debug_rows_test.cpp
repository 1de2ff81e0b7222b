// Rows of the developers' menu that need something the team may lack: without it they do nothing.
#include <gtest/gtest.h>

#include "framework/app/form_manager_base.h"
#include "game/base/map.h"
#include "game/core/app_data.h"
#include "game/devtools/debug_menu.h"
#include "game/staff/group.h"
#include "support/race_harness.h"

namespace game {
namespace {

constexpr int ROW_MECHANIC_SKILL = 19;
constexpr int ROW_SPONSOR_CHECK = 82;

int StackSize() {
    return FormManagerBase::GetInstance()->GetFormsNum();
}

TEST(DebugRows, WithoutAMechanicOrASignTheirRowsDoNothing) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const Ref<DebugForm> form = Make<DebugForm>();
        form->Init();
        const int forms = StackSize();

        App().groups_[0]->mechanic_ = Vector<int>();
        EXPECT_EQ(RunDebugRow(*form, ROW_MECHANIC_SKILL, {}, true), std::nullopt);

        const Ref<Map> base = App().mapFactory_;
        App().mapFactory_ = nullptr;
        EXPECT_EQ(RunDebugRow(*form, ROW_SPONSOR_CHECK, {}, true), std::nullopt) << "no base map";
        App().mapFactory_ = base;
        if (base) {
            base->modelBuildings_ = nullptr;
            EXPECT_EQ(RunDebugRow(*form, ROW_SPONSOR_CHECK, {}, true), std::nullopt) << "no publicity sign";
        }
        EXPECT_EQ(StackSize(), forms) << "nothing was pushed or popped";
    }));
}

}  // namespace
}  // namespace game
