#include "game/online/team_start.h"
#include <gtest/gtest.h>
#include "framework/base/exceptions.h"
#include "game/core/app_data.h"
#include "game/core/owner.h"
#include "game/online/map_hooks.h"
#include "game/screen/form_text.h"
#include "support/game_state.h"

namespace game {
namespace {

using TeamStart = test::GameState;

// A start that fails part of the way says so and leaves no game in place to be saved or played: the test's tables
// are too thin for a new game, and the base's pictures would fail too.
TEST_F(TeamStart, AFailedStartLeavesNoGameInPlace) {
    MapHooks& hooks = GetMapHooks();
    const Finally restore([&hooks, kept = hooks.loadChipResources] { hooks.loadChipResources = kept; });
    hooks.loadChipResources = [](const Ref<Map>& /*map*/) { throw IOException("no chips"); };
    ASSERT_NE(App().save_, nullptr);
    try {
        StartTeamGame("Testers", 0, Make<Owner>());
        ADD_FAILURE() << "the game started";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), LT("ゲーム開始に失敗しました"));
    }
    EXPECT_EQ(App().save_, nullptr);
}

}  // namespace
}  // namespace game
