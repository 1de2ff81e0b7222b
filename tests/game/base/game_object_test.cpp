/*
 * Touches a transporter when no audience gift is left and checks that Talk throws nothing, leaves
 * the saved talk chara at -1 and sets a wait.
 */
#include "game/core/game_object.h"

#include "map_fixture.h"

namespace game {
namespace {

class BaseObjects : public MapTest {};

TEST_F(BaseObjects, TheTransporterTouchedAfterItsLastPresentOnlyWaits) {
    App().audienceGifts_.Clear();
    SaveInt(SAVEI_TALK_CHARA) = -1;
    const auto transporter = Make<GameObject>();
    transporter->type_ = GameObject::TYPE_TRANSPORTER;

    EXPECT_NO_THROW(transporter->Talk());
    EXPECT_EQ(SaveInt(SAVEI_TALK_CHARA), -1);
    EXPECT_GT(transporter->talkWait_, 0);
}

}  // namespace
}  // namespace game
