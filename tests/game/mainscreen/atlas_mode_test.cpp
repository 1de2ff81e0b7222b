// Which of the main screen's atlases each atlas mode makes, on the packaged base of a new game.
#include <gtest/gtest.h>

#include "framework/render/image_atlas_manager.h"
#include "game/core/app_data.h"
#include "game/core/save_slots.h"
#include "game/screen/game_form.h"
#include "support/race_harness.h"

namespace game {
namespace {

constexpr int PANELS_ATLAS = 0;
constexpr int CHIPS_ATLAS = 10;

// The bound is tested before the slot is read, since the manager may hold fewer atlases than the
// index asks for; a null slot also counts as not made.
bool Made(int atlas) {
    const ImageAtlasManager& atlases = ImageAtlasManager::GetInstance();
    return atlas < atlases.GetAtlasCount() && atlases.GetAtlas(atlas);
}

TEST(AtlasMode, OnlyTheModesOfEachAtlasMakeItAndTheSkipMakesNone) {
    EXPECT_TRUE(test::PlayNewGame([] {
        ASSERT_TRUE(App().resCom_ && App().resGame_ && App().mapFactory_);
        GameForm& form = *App().frmGame_;
        ImageAtlasManager& atlases = ImageAtlasManager::GetInstance();
        struct Case {
            int mode;
            bool panels;
            bool chips;
        };
        // The modes are whole values, not sets of bits: 3 makes both atlases, yet 7, which holds
        // the same two low bits, makes none.
        const Case cases[] = {{0, false, false}, {1, true, false},  {2, false, true},  {3, true, true},
                              {4, false, false}, {5, false, false}, {7, false, false}, {-1, false, false}};
        for (const auto& [mode, panels, chips] : cases) {
            atlases.Dispose();
            // The form starts from a mode other than the tested one, so the expected mode can only
            // come from the update: the case -1 starts from 0, the rest from -1.
            form.atlasMode_ = mode == -1 ? 0 : -1;
            SaveInt(SAVEI_ATLASMODE) = mode;
            form.UpdateAtlasMode();
            EXPECT_EQ(form.atlasMode_, mode);
            EXPECT_EQ(Made(PANELS_ATLAS), panels) << mode;
            EXPECT_EQ(Made(CHIPS_ATLAS), chips) << mode;
        }

        atlases.Dispose();
        form.atlasMode_ = -1;
        form.frameSkip_ = false;
        // Mode 3 makes both atlases in the table above, so their absence here is due to the skip
        // flag, which also leaves atlasMode_ at -1.
        SaveInt(SAVEI_ATLASMODE) = 3;
        SysSaveInt(SYSSAVEI_ATLAS_SKIP) = 1;
        form.UpdateAtlasMode();
        EXPECT_EQ(form.atlasMode_, -1);
        EXPECT_FALSE(Made(PANELS_ATLAS) || Made(CHIPS_ATLAS));
        EXPECT_FALSE(form.frameSkip_);
        SysSaveInt(SYSSAVEI_ATLAS_SKIP) = 0;
    }));
}

}  // namespace
}  // namespace game
