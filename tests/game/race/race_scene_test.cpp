// The race's own forms of the scene list's insertions.
#include <gtest/gtest.h>

#include "game/base/scene_list.h"
#include "game/core/app_data.h"
#include "game/core/resources/race.h"
#include "game/screen/race_form.h"
#include "support/race_harness.h"

namespace game {
namespace {

// The forms without a flag insert with flag 0 into each list that their bits name; the race has no cursor chip and
// its layouts add nothing.
TEST(RaceScene, TheFormsWithoutAFlagInsertWithFlagZero) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        RaceForm& form = race.form;
        EXPECT_FALSE(form.GetCursorChip());
        struct Case {
            int bits;
            int layer;
            std::array<int, AppData::DISPLAY_LISTS> counts;
        };
        for (const Case& c : {Case{1, app::SCENE_ALL_LAYERS, {1, 0}}, {2, 3, {0, 1}}, {3, 2, {1, 1}}}) {
            app::ClearZSortObjects();
            if (c.layer == app::SCENE_ALL_LAYERS) {
                form.InsertGameObject(c.bits, 1, 7, 500, 4, 2, 10, 20, nullptr);
            } else {
                form.InsertGameObjectLayer(c.bits, 1, 7, 500, 4, 2, 10, 20, c.layer, nullptr);
            }
            for (int list = 0; list < AppData::DISPLAY_LISTS; list++) {
                ASSERT_EQ(App().gameObjectSize_[list], c.counts[list]) << c.bits;
                if (c.counts[list] == 0) continue;
                const app::SceneRecord& record = App().gameObjects_[list][0];
                EXPECT_EQ(record[app::GOBJP_FLAG], 0) << c.bits;
                EXPECT_EQ(record[app::GOBJP_LAYER], c.layer) << c.bits;
                EXPECT_EQ(record[app::GOBJP_DEPTH], 500) << c.bits;
                EXPECT_EQ(record[app::GOBJP_CHIP], -1) << c.bits;
            }
        }
        app::ClearZSortObjects();
        form.DrawLayout(nullptr, app::ZLIST_DYNAMIC, 10, 20, RESRACE_ARW, 0);
        EXPECT_EQ(App().gameObjectSize_[app::ZLIST_DYNAMIC], 0) << "a layout in the race adds nothing";
    }));
}

}  // namespace
}  // namespace game
