// What the team owns and earns: money, research points, medals, the tanks, the report and the play score.
#pragma once

#include <array>

#include "runtime/runtime.h"

namespace game {
struct BillingItem;
}

namespace game::app {

// Money

/// Both return the new balance; `se` plays the till. Paying does not test the balance.
int64_t AddMoney(int64_t add, bool se);
int64_t SubMoney(int64_t sub, bool se);

/// True when the team can pay `price`; a price below 1 is always affordable.
bool CheckMoney(int64_t price);

/// The two sides of the report.
inline constexpr int REPORTKIND_INCOME = 0;
inline constexpr int REPORTKIND_EXPENSE = 1;

/// Its rows.
inline constexpr int REPORT_PRIZE = 0;
inline constexpr int REPORT_SPONSOR = 1;
inline constexpr int REPORT_DRIVER = 2;
inline constexpr int REPORT_MECHANIC = 3;
inline constexpr int REPORT_DEVELOP = 4;
inline constexpr int REPORT_ETC = 5;
inline constexpr int REPORT_END = 6;

/// Books an amount; the caller moves the money.
void AddReport(int kind, int row, int64_t add);

// Research points

/// They return the new amount, which stays between 0 and `GetPointMax`.
int AddPoint(int add);
int SubPoint(int sub);
int AddResearch(int add);
int SubResearch(int sub);

int GetPoint();
int GetPointMax();
bool CheckPoint(int cost);

// Medals

/// What medals are spent on, for the statistics.
inline constexpr int TRACKEVENT_USEMEDAL_LOT_CAR = 0;
inline constexpr int TRACKEVENT_USEMEDAL_LOT_PREMIUM = 1;
inline constexpr int TRACKEVENT_USEMEDAL_LOT_ETC = 2;
inline constexpr int TRACKEVENT_USEMEDAL_BUY_FUEL = 3;
inline constexpr int TRACKEVENT_USEMEDAL_BUY_NITRO = 4;
inline constexpr int TRACKEVENT_USEMEDAL_BUY_ITEM = 5;
inline constexpr int TRACKEVENT_USEMEDAL_BUY_ETC = 6;
inline constexpr int TRACKEVENT_USEMEDAL_SKIP_BUILD = 7;
inline constexpr int TRACKEVENT_USEMEDAL_SKIP_LABO = 8;
inline constexpr int TRACKEVENT_USEMEDAL_SKIP_UPGRADE = 9;
inline constexpr int TRACKEVENT_USEMEDAL_SKIP_RESEARCH = 10;
inline constexpr int TRACKEVENT_USEMEDAL_SKIP_TUNECAR = 11;
inline constexpr int TRACKEVENT_USEMEDAL_SKIP_ANALYSIS = 12;
inline constexpr int TRACKEVENT_USEMEDAL_SKIP_EVOLUTION = 13;
inline constexpr int TRACKEVENT_USEMEDAL_SKIP_UNKNOWN = 14;
inline constexpr int TRACKEVENT_USEMEDAL_HEAL_CHARA = 15;
inline constexpr int TRACKEVENT_USEMEDAL_REPAIR_CAR = 16;
inline constexpr int TRACKEVENT_USEMEDAL_RACE_RETRY = 17;
inline constexpr int TRACKEVENT_USEMEDAL_WAREHOUSE = 18;
inline constexpr int TRACKEVENT_USEMEDAL_INSTEAD = 19;
inline constexpr int TRACKEVENT_USEMEDAL_BUY_DANCE_K = 20;
inline constexpr int TRACKEVENT_USEMEDAL_BUY_DANCE_W = 21;
inline constexpr int TRACKEVENT_USEMEDAL_BUY_DANCE_S = 22;
inline constexpr int TRACKEVENT_USEMEDAL_BUY_PARKING_MONEY = 23;
inline constexpr int TRACKEVENT_USEMEDAL_BUY_PARKING_MEDAL = 24;
inline constexpr int TRACKEVENT_USEMEDAL_BUY_WORK = 25;
inline constexpr int TRACKEVENT_USEMEDAL_BUY_CASTLE = 26;
inline constexpr int TRACKEVENT_USEMEDAL_END = 27;

int GetMedal();
bool CheckMedal(int price);

/// Both return the new balance. The wallet logs the change with `logType` and `logParams`.
int AddMedal(int add, int logType, const Array<int>& logParams = nullptr);
int AddMedal(int add, const Ref<BillingItem>& item, int logType, const Array<int>& logParams);
int SubMedal(int sub, int useType, int logType, const Array<int>& logParams = nullptr);
void TrackEvent_UseMedal(int sub, int useType);

// Fuel, nitro and grain. `chip` is the model of the stock's tank building.

int GetFuel();
int GetNitro();
int GetGrain();
int GetFuelMax();
int GetNitroMax();
int GetGrainMax();

/// What does not fit is lost.
void AddFuel(int v);
/// What does not fit is lost, with or without `limit`.
void AddNitro(int v, bool limit = true);
void AddGrain(int v);
void SubFuel(int v);
void SubNitro(int v);
void SubGrain(int v);

/// Stock and capacity of the factory's tank and all tank buildings together.
int GetTankTotal(int chip);
int GetTankMax(int chip);

/// Spreads an addition, or with a negative `v` a removal, over the tanks.
void AddTank(int chip, int v);

int GetFactoryTankTotal(int chip);
void SetFactoryTankTotal(int chip, int value);
int GetFactoryTankMax();

// Score and time

/// {count, points} for rank, money, bodies, parts, tuning, fans, series and the hall of fame.
using PlayPointDetails = std::array<std::array<int64_t, 2>, 8>;
/// Returns the rows by value, in place of a form that fills an array handed to it.
PlayPointDetails GetPlayPointDetails();
/// The sum of the eight points, taken from fresh rows rather than a shared scratch array.
int64_t GetPlayPoint();

/// Counts the time since the last call as played, unless it was a pause.
void UpdatePlayTime();

/// 0 to 10, by the share of championship series that the team has won.
int GetTeamValue();

}  // namespace game::app
