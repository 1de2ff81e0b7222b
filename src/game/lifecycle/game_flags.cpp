/*
 * Sets, clears and tests bits of the saved flag word, where switching some bits on also triggers
 * work in the game.
 */
#include "game/core/game_flags.h"

#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"
#include "game/core/util.h"
#include "game/screen/game_form.h"

namespace game::app {
namespace {

/// Sees to it that the player who may hire mechanics has one on offer.
void OfferMechanic() {
    const Table<Character> unemployed = SelectRecords(App().characters_, [](Character& character) {
        return character.Check(Character::FLAG_MECHANIC) && !character.team_;
    });
    // One mechanic already on offer is enough; otherwise a random one of those who pass the offer
    // check is added, or nobody if none does.
    if (std::ranges::any_of(unemployed, [](const Ref<Character>& mechanic) { return mechanic->isOffer_; })) return;

    const Table<Character> candidates =
        SelectRecords(unemployed, [](Character& mechanic) { return mechanic.CheckOfferPass(); });
    if (candidates.Length() > 0) candidates[Util::Random(candidates.Length())]->AddOfferList();
}

}  // namespace

void On(int bit) {
    SaveInt(SAVEI_FLAG) |= bit;
    // These tests look at the argument, not at the saved word, so turning on a flag that is
    // already set repeats its effect.
    if (Util::Check(bit, FLAG_MECHANIC)) OfferMechanic();
    if (Util::Check(bit, FLAG_TRANSPORTER)) App().frmGame_->UpdateFactoryObjects();
    if (Util::Check(bit, FLAG_ANALAYZE)) SaveLong(SAVEL_OPEN_ANALYZE_TIME) = GetTimeMillis();
}

void Off(int bit) {
    SaveInt(SAVEI_FLAG) &= ~bit;
}

bool Check(int bit) {
    return Util::Check(SaveInt(SAVEI_FLAG), bit);
}

}  // namespace game::app
