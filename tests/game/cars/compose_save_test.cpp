// A composition in the real program, quit while its gain is still being counted up: the materials are gone from the
// save, and so the gain is in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "game/cars/composition.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/parts.h"
#include "game/core/store.h"
#include "game/subwindow/sub_form.h"
#include "support/drawn_game.h"
#include "support/paths.h"

namespace game {
namespace {

constexpr int STREET_TYRE = 0;
constexpr int CHECK_FAILED = 3;

/// 2026-06-01 09:00 UTC.
constexpr int64_t MORNING = 1'780'304'400'000;

std::vector<Ref<Parts>> GetTyres() {
    std::vector<Ref<Parts>> tyres;
    for (const Ref<DataPack>& pack : Store::GetInstance().stock_) {
        if (const Ref<Parts> parts = pack->Get<Parts>(); parts && parts->modelId_ == STREET_TYRE)
            tyres.push_back(parts);
    }
    return tyres;
}

/// One street tyre is composed into another.
void Compose() {
    const auto target = Make<Parts>(App().partsData_[STREET_TYRE], nullptr);
    const auto material = Make<Parts>(App().partsData_[STREET_TYRE], nullptr);
    Store::GetInstance().Add(target, true);
    Store::GetInstance().Add(material, true);
    const auto play = Make<SubForm>(TYPE_COMPOSE_EXECUTE);
    play->parts_ = target;
    play->packList_ = {Make<DataPack>(material)};
    app::Push(play);
}

/// The save must hold the one tyre that is left, with all that it gained, twice as much on a great success.
void ExpectTheGain() {
    const std::vector<Ref<Parts>> tyres = GetTyres();
    const auto fresh = Make<Parts>(App().partsData_[STREET_TYRE], nullptr);
    const int exp = app::GetComposeExp(nullptr, fresh, Make<DataPack>(fresh));
    const auto isGain = [&](int gained) {
        const auto [levels, rest] = fresh->GetLevelUpInfo(gained);
        return tyres[0]->level_ == fresh->level_ + levels && tyres[0]->exp_ == rest;
    };
    if (tyres.size() == 1 && (isGain(exp) || isGain(2 * exp))) return;
    std::fprintf(stderr, "the save holds %zu street tyres, the first at level %d with %d experience\n", tyres.size(),
                 tyres.empty() ? 0 : tyres[0]->level_, tyres.empty() ? 0 : tyres[0]->exp_);
    std::fflush(nullptr);
    std::_Exit(CHECK_FAILED);
}

TEST(ComposeSave, AGainThatIsStillBeingCountedIsSaved) {
    const std::string folder = test::BuildFolder() + "/shots/compose_save";
    // The opening talk comes first, up to the main screen, which the composition still covers.
    const std::string talk = test::OPENING_TALK;
    const std::string quitWhileCounting = talk.substr(0, talk.rfind("until")) + fmt::format(R"(until "Combine"
wait 45
shot {0}/counting.png
quit
)",
                                                                                            folder);
    test::ExpectMainScreenPlay(Compose, quitWhileCounting, {.saveFolder = folder + "/save", .now = MORNING});
    test::ExpectMainScreenPlay(ExpectTheGain, "until \"A part!\"\nwait 30\nkey enter\nuntil \"Menu\"\nwait 10\n",
                               {.saveFolder = folder + "/save", .continues = true, .now = MORNING});
}

}  // namespace
}  // namespace game
