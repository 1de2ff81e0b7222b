// The pictures pinned as the base opens: the passing traffic, which must never wait for its picture, and the actors on
// the map as they were reset, not those that came on later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/core/app_data.h"
#include "game/core/human.h"
#include "game/screen/game_form.h"
#include "support/drawn_game.h"

namespace game {
namespace {

constexpr int CHECK_FAILED = 3;

void ExpectThePinnedPictures() {
    const GameForm& base = *App().frmGame_;
    const auto isPinned = [&](const Ref<Human>& actor) {
        return std::ranges::any_of(App().updateResourceHumans_,
                                   [&](const Ref<Object>& pinned) { return pinned.Get() == actor.Get(); });
    };
    const bool passersPinned = std::ranges::all_of(base.passerCars_, isPinned);
    const auto latecomers =
        std::ranges::count_if(App().allHumans_, [&](const Ref<Human>& actor) { return !isPinned(actor); });
    if (passersPinned && latecomers > 0) return;
    std::fprintf(stderr, "passing cars pinned: %d, actors left to load their pictures: %d\n", passersPinned,
                 static_cast<int>(latecomers));
    std::fflush(nullptr);
    std::_Exit(CHECK_FAILED);
}

TEST(PinnedPictures, TheBaseOpensWithItsTrafficPinnedAndItsLaterActorsLeftToLoad) {
    test::ExpectMainScreenPlay(ExpectThePinnedPictures, std::string(test::OPENING_TALK) + "wait 1\n");
}

}  // namespace
}  // namespace game
