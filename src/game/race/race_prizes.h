// The prizes in kind that a race or a series brings, handed over back at the base.
#pragma once

namespace game {

class EntryData;

namespace race {

/// Once for each entry.
void AwardParticipation(EntryData& entry);
/// `place` counts from 0.
void AwardMatchPrize(EntryData& entry, int place);
/// Once for each entry; the hall of fame has none.
void AwardWinningPrizes(EntryData& entry);

}  // namespace race
}  // namespace game
