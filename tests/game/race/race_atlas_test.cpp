// Packing the race's pictures into atlases, on the packaged race of a new game.
#include <gtest/gtest.h>

#include "framework/render/image_atlas.h"
#include "framework/render/image_atlas_manager.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/resources/com.h"
#include "game/core/resources/race.h"
#include "game/core/save_slots.h"
#include "game/screen/race_form.h"
#include "support/race_harness.h"

namespace game {
namespace {

/// The first picture that frame 0 of the animation draws.
Ref<Image> FirstPicture(const ResourceManager& package, int animation) {
    for (const Sprite& sprite : package.seb[animation]->GetSprites(0)) {
        if (sprite.TexId() >= 0) return package.img[sprite.TexId()];
    }
    return nullptr;
}

bool IsInAtlas(const Ref<Image>& image, int atlas) {
    return image->IsInAtlas() && image->atlasRegion_->Atlas.Lock() == ImageAtlasManager::GetInstance().GetAtlas(atlas);
}

TEST(RaceAtlas, TheModeChoosesWhatIsPackedAndTheSkipPacksNothing) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const test::Race race({});
        RaceForm& form = race.form;
        // The dashboard's experience plate and its digits, which come from the two packages the other way round.
        const Ref<Image> plate = FirstPicture(*App().resRace_, RESRACE_DASHBOARD_EXP);
        const Ref<Image> digits = FirstPicture(*App().resCom_, RESCOM_NUM_EXP_DB);
        const Ref<Image> car = race.Player().car_->GetImage();
        ASSERT_TRUE(plate && digits && car);
        ASSERT_FALSE(plate->IsInAtlas());

        form.atlasMode_ = -1;
        SaveInt(SAVEI_ATLASMODE) = 3;
        SysSaveInt(SYSSAVEI_ATLAS_SKIP) = 1;
        form.UpdateAtlasMode();
        EXPECT_EQ(form.atlasMode_, -1);
        EXPECT_FALSE(plate->IsInAtlas());

        SysSaveInt(SYSSAVEI_ATLAS_SKIP) = 0;
        SaveInt(SAVEI_ATLASMODE) = 1;
        form.UpdateAtlasMode();
        EXPECT_EQ(form.atlasMode_, 1);
        EXPECT_TRUE(IsInAtlas(plate, 0));
        EXPECT_TRUE(IsInAtlas(digits, 0));
        EXPECT_TRUE(IsInAtlas(car, 5));
    }));
}

}  // namespace
}  // namespace game
