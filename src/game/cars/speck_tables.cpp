// The constant tables of car specs and part performances.
#include "game/core/records/car_data.h"
#include "game/core/records/parts_data.h"

namespace game {

// Level base and ratio, evolution base and ratio, flags
constinit const std::array<std::array<int, 5>, CarData::SPECK_END> CarData::SPECKPARAMS{{
    {0, 0, 0, 50, SPECKFLAG_DRIVE_MUL2},                                                      // DURABILITY
    {50, 10, 30, 20, SPECKFLAG_DRIVE_MUL2 | SPECKFLAG_RANDOM | SPECKFLAG_LEVEL},              // SPEED
    {50, 10, 30, 20, SPECKFLAG_DRIVE_MUL2 | SPECKFLAG_RANDOM | SPECKFLAG_LEVEL},              // ACCEL
    {50, 10, 30, 20, SPECKFLAG_DRIVE_MUL2 | SPECKFLAG_RANDOM | SPECKFLAG_LEVEL},              // CURVE
    {0, 0, 0, 0, SPECKFLAG_DRIVE_ADD},                                                        // EXTENSION
    {0, 0, 0, 0, SPECKFLAG_DRIVE_ADD},                                                        // NITRO_NUM
    {0, 0, 0, 0, SPECKFLAG_DRIVE_ADD | SPECKFLAG_COMMA},                                      // NITRO_CAP
    {0, 0, 0, -20, SPECKFLAG_DRIVE_MUL | SPECKFLAG_COMMA},                                    // MILEAGE
    {0, 0, 0, 0, SPECKFLAG_RATIO | SPECKFLAG_DRIVE_ADD},                                      // FUELRATIO
    {0, 0, 0, 0, SPECKFLAG_RATIO | SPECKFLAG_DRIVE_ADD},                                      // PUBLICITY
    {0, 0, 0, 0, SPECKFLAG_RATIO | SPECKFLAG_DRIVE_ADD},                                      // REPAIR
    {0, 0, 0, 0, SPECKFLAG_RATIO | SPECKFLAG_DRIVE_ADD},                                      // ANALYSIS
    {0, 0, 0, 0, SPECKFLAG_RATIO | SPECKFLAG_DRIVE_ADD},                                      // EXPERIENCE
    {0, 0, 0, 0, SPECKFLAG_RATIO | SPECKFLAG_DRIVE_ADD},                                      // DRIVE_ASSIST
    {0, 0, 0, 0, SPECKFLAG_RATIO | SPECKFLAG_DRIVE_ADD},                                      // BRAKE
    {0, 0, 0, 0, SPECKFLAG_RATIO | SPECKFLAG_DRIVE_ADD},                                      // GUARD
    {0, 0, 0, 0, SPECKFLAG_RATIO | SPECKFLAG_DRIVE_ADD},                                      // SLIPSTREAM
    {0, 0, 0, 0, SPECKFLAG_RATIO | SPECKFLAG_DRIVE_ADD},                                      // STARTDASH
    {0, 0, 0, 200, SPECKFLAG_DRIVE_ADD},                                                      // DOWNFORCE
    {0, 0, 0, 200, SPECKFLAG_DRIVE_ADD},                                                      // BOOST
    {0, 0, 0, 0, SPECKFLAG_SET},                                                              // GEAR
    {0, 0, 0, 0, SPECKFLAG_RATIO},                                                            // POWER
    {0, 0, 0, 0, SPECKFLAG_RATIO | SPECKFLAG_ROAD | SPECKFLAG_DRIVE_ADD},                     // ONROAD
    {0, 0, 0, 0, SPECKFLAG_RATIO | SPECKFLAG_ROAD | SPECKFLAG_DRIVE_ADD},                     // OFFROAD
    {0, 0, 0, 0, SPECKFLAG_RATIO | SPECKFLAG_ROAD | SPECKFLAG_DRIVE_ADD},                     // WET
    {0, 0, 0, 0, SPECKFLAG_RATIO | SPECKFLAG_ROAD | SPECKFLAG_DRIVE_ADD},                     // FROZEN
    {0, 0, 0, 0, SPECKFLAG_DRIVE_MUL | SPECKFLAG_DECIMAL},                                    // WEIGHT
    {0, 0, 0, 0, SPECKFLAG_MONEY | SPECKFLAG_DRIVE_MUL | SPECKFLAG_LEVEL | SPECKFLAG_COMMA},  // COST
}};

constinit const std::array<const char*, CarData::SPECK_END> CarData::SPECKNAMES{
    "強度",        // DURABILITY
    "速度",        // SPEED
    "加速",        // ACCEL
    "ｶｰﾌﾞ",        // CURVE
    "拡張性",      // EXTENSION
    "ﾅｲﾄﾛ",        // NITRO_NUM
    "ﾅｲﾄﾛ",        // NITRO_CAP
    "燃費",        // MILEAGE
    "燃費補正",    // FUELRATIO
    "宣伝効果",    // PUBLICITY
    "修理効率",    // REPAIR
    "分析効率",    // ANALYSIS
    "経験効率",    // EXPERIENCE
    "運転補助",    // DRIVE_ASSIST
    "ﾌﾞﾚｰｷ",       // BRAKE
    "頑丈",        // GUARD
    "ｽﾘｯﾌﾟｽﾄﾘｰﾑ",  // SLIPSTREAM
    "ｽﾀｰﾄﾀﾞｯｼｭ",   // STARTDASH
    "Dﾌｫｰｽ",       // DOWNFORCE
    "ﾌﾞｰｽﾄ",       // BOOST
    "ｷﾞﾔ",         // GEAR
    "速度",        // POWER
    "ｵﾝﾛｰﾄﾞ",      // ONROAD
    "ｵﾌﾛｰﾄﾞ",      // OFFROAD
    "ｳｪｯﾄ",        // WET
    "凍結路",      // FROZEN
    "重量",        // WEIGHT
    "開発費",      // COST
};

constinit const std::array<const char*, CarData::SPECK_END> CarData::SPECKNAMES2{
    "強度",    // DURABILITY
    "速度",    // SPEED
    "加速",    // ACCEL
    "ｶｰﾌﾞ",    // CURVE
    "拡張",    // EXTENSION
    "ﾅｲﾄﾛ",    // NITRO_NUM
    "ﾅｲﾄﾛ",    // NITRO_CAP
    "燃費",    // MILEAGE
    "燃費",    // FUELRATIO
    "宣伝",    // PUBLICITY
    "修理",    // REPAIR
    "分析",    // ANALYSIS
    "経験",    // EXPERIENCE
    "運転",    // DRIVE_ASSIST
    "ﾌﾞﾚｰｷ",   // BRAKE
    "頑丈",    // GUARD
    "ｽﾘｽﾄ",    // SLIPSTREAM
    "ｽﾀｰﾄ",    // STARTDASH
    "Dﾌｫｰｽ",   // DOWNFORCE
    "ﾌﾞｰｽﾄ",   // BOOST
    "ｷﾞﾔ",     // GEAR
    "速度",    // POWER
    "ｵﾝﾛｰﾄﾞ",  // ONROAD
    "ｵﾌﾛｰﾄﾞ",  // OFFROAD
    "ｳｪｯﾄ",    // WET
    "凍結",    // FROZEN
    "重量",    // WEIGHT
    "開発費",  // COST
};

// Level base and ratio, spec, shown, used by rivals, good, fixed, percentage
constinit const std::array<std::array<int, 8>, PartsData::PERID_END> PartsData::PERPARAMS{{
    {30, 150, CarData::SPECK_SPEED, 1, 0, 1, 0, 0},         // SPEED
    {30, 150, CarData::SPECK_ACCEL, 1, 0, 1, 0, 0},         // ACCEL
    {30, 150, CarData::SPECK_CURVE, 1, 0, 1, 0, 0},         // CURVE
    {0, 0, CarData::SPECK_DURABILITY, 1, 0, 1, 0, 0},       // DURABILITY
    {30, 150, CarData::SPECK_PUBLICITY, 1, 0, 1, 0, 1},     // PUBLICITY
    {30, 150, CarData::SPECK_REPAIR, 1, 0, 1, 0, 1},        // REPAIR
    {30, 150, CarData::SPECK_ANALYSIS, 1, 0, 1, 0, 1},      // ANALYSIS
    {30, 150, CarData::SPECK_EXPERIENCE, 1, 0, 1, 0, 1},    // EXPERIENCE
    {30, 150, CarData::SPECK_DRIVE_ASSIST, 1, 0, 1, 0, 0},  // DRIVE_ASSIST
    {30, 150, CarData::SPECK_BRAKE, 1, 1, 1, 0, 0},         // BRAKE
    {30, 150, -1, 1, 1, 1, 0, 0},                           // TURBO
    {30, 150, -1, 1, 1, 1, 0, 0},                           // SCHARGER
    {0, 0, CarData::SPECK_ONROAD, 1, 0, 1, 1, 0},           // ONROAD
    {0, 0, CarData::SPECK_OFFROAD, 1, 0, 1, 1, 0},          // OFFROAD
    {0, 0, CarData::SPECK_WET, 1, 0, 1, 1, 0},              // WET
    {0, 0, CarData::SPECK_FROZEN, 1, 0, 1, 1, 0},           // FROZEN
    {0, 0, CarData::SPECK_GEAR, 0, 0, 1, 1, 0},             // GEAR
    {30, 150, CarData::SPECK_DOWNFORCE, 1, 0, 1, 0, 0},     // DOWNFORCE
    {30, 150, CarData::SPECK_SLIPSTREAM, 1, 0, 1, 0, 0},    // SLIPSTREAM
    {0, 0, CarData::SPECK_NITRO_CAP, 1, 0, 1, 1, 0},        // NITRO_CAP
    {0, 0, CarData::SPECK_NITRO_NUM, 1, 0, 1, 1, 0},        // NITRO_NUM
    {30, 150, CarData::SPECK_BOOST, 1, 0, 1, 0, 0},         // BOOST
    {0, 0, CarData::SPECK_POWER, 1, 0, 1, 0, 0},            // POWER
    {0, 0, CarData::SPECK_FUELRATIO, 1, 0, 0, 0, 0},        // FUELRATIO
    {0, 0, CarData::SPECK_SPEED, 1, 0, 1, 0, 1},            // SPEED_RATIO
    {0, 0, CarData::SPECK_ACCEL, 1, 0, 1, 0, 1},            // ACCEL_RATIO
    {0, 0, CarData::SPECK_CURVE, 1, 0, 1, 0, 1},            // CURVE_RATIO
}};

constinit const std::array<const char*, PartsData::PERID_END> PartsData::PERNAMES{
    "速度",     // SPEED
    "加速",     // ACCEL
    "ｶｰﾌﾞ",     // CURVE
    "耐久",     // DURABILITY
    "宣伝",     // PUBLICITY
    "修理",     // REPAIR
    "分析",     // ANALYSIS
    "経験",     // EXPERIENCE
    "運転",     // DRIVE_ASSIST
    "ﾌﾞﾚｰｷ",    // BRAKE
    "ﾀｰﾎﾞ",     // TURBO
    "Sﾁｬｰ",     // SCHARGER
    "ｵﾝﾛｰﾄﾞ",   // ONROAD
    "ｵﾌﾛｰﾄﾞ",   // OFFROAD
    "ｳｪｯﾄ",     // WET
    "凍結路",   // FROZEN
    "ｷﾞﾔ",      // GEAR
    "空力",     // DOWNFORCE
    "Sｽﾄﾘﾑ",    // SLIPSTREAM
    "ﾅｲﾄﾛ",     // NITRO_CAP
    "ﾅｲﾄﾛﾀﾝｸ",  // NITRO_NUM
    "ﾌﾞｰｽﾄ",    // BOOST
    "速力",     // POWER
    "燃費",     // FUELRATIO
    "速度",     // SPEED_RATIO
    "加速",     // ACCEL_RATIO
    "ｶｰﾌﾞ",     // CURVE_RATIO
};

}  // namespace game
