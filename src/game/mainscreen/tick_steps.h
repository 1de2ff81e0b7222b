// The steps of the simulation tick that have files of their own.
#pragma once

#include <cstdint>

namespace game {

class GameForm;

/// Midnight before a moment, in the player's time zone.
int64_t GetDayStart(int64_t time);

/// Opens and closes the items, lotteries and races that are only offered on certain dates.
void UpdateLimitedOffers();

/// Counts the drivers' contracts down once a day, and asks for the renewal of those that have run out.
void UpdateContracts();

/// Sees to it that a team without a driver is offered one.
void OfferMissingDriver();

/// Calls the team to the next round that is due, or retires it when it cannot start.
void CallDueRace(GameForm& form);

/// Adds up the medals for friends who have risen in rank. True when the window that offers them has been opened.
bool UpdateFriendRankBonus(GameForm& form);

// The content scripts, in normal play.
/// Lets the most urgent waiting notice out once no message shows.
void ShowNextNotice();
void RunDelayedScripts();
/// Looks for a record whose condition has come true; after finding one it rests for two to four seconds.
void ScanConditions();
/// Restarts the scans of the slower timings, each at its own period.
void RearmConditionScans();

}  // namespace game
