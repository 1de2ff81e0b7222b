// The race form's queue of scripted commands.
#include <gtest/gtest.h>

#include "game/core/app_data.h"
#include "game/screen/race_form.h"
#include "support/race_harness.h"

namespace game {
namespace {

TEST(RaceScript, LeadingSceneSwitchesRunTogetherAndAnUnknownCommandBlocksTheQueue) {
    EXPECT_TRUE(test::PlayNewGame([] {
        RaceForm& form = *App().frmRace_;
        form.ClearScript();
        form.Script();
        EXPECT_FALSE(form.GetFirstScript());

        // The three switches all run in the single Script() call below, so the flag checked after
        // it is the state the last one leaves.
        form.AddCommandScene(0);
        form.AddCommandScene(2);
        form.AddCommandScene(1);
        form.AddCommandSpecial(nullptr);
        form.AddCommandSpecial(Array<int>{5, 6});
        form.script_.Add(Array<int>{4});
        form.Script();
        EXPECT_TRUE(form.sceneMode_);
        ASSERT_TRUE(form.GetFirstScript());
        // The special with null has left nothing ahead of this one, whose arguments follow the
        // command's code in one array.
        EXPECT_TRUE(form.GetFirstScript().SameElements(Array<int>{RaceForm::SCR_SPECIAL, 5, 6}));

        // However many of these calls the special takes, {4} still heads the queue after the
        // third.
        form.Script();
        form.Script();
        form.Script();
        ASSERT_TRUE(form.GetFirstScript());
        EXPECT_EQ(form.GetFirstScript()[0], 4);
        form.ClearScript();
        EXPECT_FALSE(form.GetFirstScript());
    }));
}

}  // namespace
}  // namespace game
