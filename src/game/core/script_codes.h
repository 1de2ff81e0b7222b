// The language of content scripts: a script is a list of rows of ints.
#pragma once

#include "runtime/runtime.h"

namespace game {

/// An action row is (opcode, operands...), a condition row (negate, condition, operands...). A waiting script is found
/// again by its identity, so never clone one.
using Script = Array<Array<int>>;

/// An operand of SCRIPT_ARGUMENT + k stands for the call's integer argument k.
inline constexpr int SCRIPT_ARGUMENT = -2147483647 - 1;
inline constexpr int SCRIPT_ARGUMENT_COUNT = 100;

// Opcodes
inline constexpr int SCR_MONEY = 0;
inline constexpr int SCR_EVENT = 1;
inline constexpr int SCR_TALK = 2;
inline constexpr int SCR_NEWS = 3;
inline constexpr int SCR_EVTMSG = 4;
inline constexpr int SCR_DELAY = 5;
inline constexpr int SCR_WAIT = 6;
inline constexpr int SCR_FLAG_ON = 7;
inline constexpr int SCR_FLAG_OFF = 8;
inline constexpr int SCR_PARTS = 9;
inline constexpr int SCR_SPONSOR = 10;
inline constexpr int SCR_ITEM = 11;
inline constexpr int SCR_CAR = 12;
inline constexpr int SCR_DRIVE = 13;
inline constexpr int SCR_RESEARCH_DATA = 14;
inline constexpr int SCR_ENTRY = 15;
inline constexpr int SCR_TRAINING = 16;
inline constexpr int SCR_INTRODUCTION = 17;
inline constexpr int SCR_CHARACTER = 18;
inline constexpr int SCR_GIFT = 19;
inline constexpr int SCR_TOLLEN = 20;
inline constexpr int SCR_SALE = 21;
inline constexpr int SCR_FUEL = 22;
inline constexpr int SCR_NITRO = 23;
inline constexpr int SCR_TOUCH_GUIDE = 24;
inline constexpr int SCR_TECHNOLOGY = 25;
inline constexpr int SCR_PRESENT = 26;
inline constexpr int SCR_BUILD = 27;
inline constexpr int SCR_DELAY_INTERVAL = 28;
inline constexpr int SCR_RESEARCH = 29;
inline constexpr int SCR_SUPPLY = 30;
inline constexpr int SCR_EXTENTION = 31;
inline constexpr int SCR_COMPOSE_LEVEL = 32;
inline constexpr int SCR_EVOLUTION = 33;
inline constexpr int SCR_SPONSOR_REWARDS = 34;
inline constexpr int SCR_RIVAL = 35;
inline constexpr int SCR_TALK_TYPE = 36;
inline constexpr int SCR_FIND = 37;
inline constexpr int SCR_BOX_SET = 38;
inline constexpr int SCR_BOX_OPEN = 39;
inline constexpr int SCR_GRAIN = 40;
inline constexpr int SCR_LEVEL_LIMIT = 41;
inline constexpr int SCR_BILLING_GIFT = 42;  ///< No action: it lists one content of a pack that is sold.
inline constexpr int SCR_BUILD_LEVEL = 43;
inline constexpr int SCR_SPECIAL = 44;
inline constexpr int SCR_NOTICE_GIFT = 45;
inline constexpr int SCR_EVTMSG2 = 46;
inline constexpr int SCR_COLLABO_FIN = 47;
inline constexpr int SCR_END = 48;

/// Where an operand names a parts type, this and more stands for a body style.
inline constexpr int SCRIPT_BODY_STYLE = 100;

// Conditions
inline constexpr int TERM_NG = 0;
inline constexpr int TERM_MONEY = 1;
inline constexpr int TERM_EVENT = 2;
inline constexpr int TERM_YEAR = 3;
inline constexpr int TERM_MONTH = 4;
inline constexpr int TERM_WEEK = 5;
inline constexpr int TERM_HOUR = 6;
inline constexpr int TERM_FIND_CHARACTER = 7;
inline constexpr int TERM_RESEARCH_DATA = 8;
inline constexpr int TERM_ENTRY = 9;
inline constexpr int TERM_TUNE_COUNT = 10;
inline constexpr int TERM_TUNE_RATIO = 11;
inline constexpr int TERM_PARTS = 12;
inline constexpr int TERM_CAR = 13;
inline constexpr int TERM_RANK = 14;
inline constexpr int TERM_FUEL_MAX = 15;
inline constexpr int TERM_NITRO_MAX = 16;
inline constexpr int TERM_TECHNOLOGY = 17;
inline constexpr int TERM_TEAM_RANK = 18;
inline constexpr int TERM_ENTRY_COUNT = 19;
inline constexpr int TERM_FLAG = 20;
inline constexpr int TERM_LICENSE = 21;
inline constexpr int TERM_RESEARCH = 22;
inline constexpr int TERM_RESEARCH_COUNT = 23;
inline constexpr int TERM_FACTORY_ENVIROMENT = 24;
inline constexpr int TERM_BUILD = 25;
inline constexpr int TERM_LEVEL_MAX = 26;
inline constexpr int TERM_BUILD_LEVEL = 27;
inline constexpr int TERM_SPECIAL = 28;
inline constexpr int TERM_CHIP = 29;
inline constexpr int TERM_SERVER_SWITCH = 30;
inline constexpr int TERM_END = 31;

}  // namespace game
