// Debug: tables of the balance formulas for game designers, each written to the log as tab-separated text. Nothing in
// the game calls them; a developer calls them from a debugger or a temporary hook.
#pragma once

#include "runtime/runtime.h"

namespace game::Debug {

/// Fetches the game state and writes nothing.
void PrintRepair();
/// Where bananas come from, against what the technologies cost.
void PrintBanana();
/// What the rank bonuses put on sale, by rank.
void PrintRankBonus();
/// The main specs of a car of each class, by level.
void PrintSpeck();
/// Each distinct experience curve of the cars.
void PrintCarExp();
/// The fuel cost of the cheapest, middle and dearest car of each body style, bare and with parts.
void PrintCarFuelCost();
/// What composition costs, by level, for the first car class and the first parts class.
void PrintComposeCost();
/// The statuses of every recruitable driver and mechanic, at first and at level 60. Levels copies.
void PrintCharaInitStatus();
/// How the statuses of a driver and a mechanic of each potential class grow. Levels copies.
void PrintCharaStatus();
/// Each distinct experience curve of the parts.
void PrintPartsExp();
/// The character experience table.
void PrintCharaExp();
/// The first statuses of every recruitable mechanic, then of every recruitable driver.
void PrintCharaStatus2();
/// Each facility's value by level.
void PrintBuildSpeck();
/// Top speed, the time and distance to reach it, and cornering, for pairs of speed and acceleration.
void PrintGear();

/// The tables as the dumps write them, for the tests and for anyone who wants them elsewhere than in the log.
String BananaTable();
String RankBonusTable();
String CarExpTable();
String ComposeCostTable();
String CharaInitStatusTable();
String CharaStatusTable();
String PartsExpTable();
String GearTable();

}  // namespace game::Debug
