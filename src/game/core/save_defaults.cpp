/*
 * Builds the starting contents of the game save and of the system save. Two tables list integer
 * slots with their starting values, and MakeInts spreads each table over an array of full length.
 * The two public functions then size the other sections and write the few values that the tables
 * do not hold.
 */
#include "game/core/save_defaults.h"

#include "framework/text/language.h"
#include "game/core/my_config.h"
#include "game/core/save_slots.h"

namespace game {
namespace {

struct Default {
    int slot;
    int value;
};

// Used twice, as a number in the game save and as text in the system save, so both begin with the
// same amount.
constexpr int64_t STARTING_MONEY = 5000;

/// Nothing reads it, but saves carry its default.
constexpr int SAVEI_RESERVED_149 = 149;

// Every slot that is not listed starts at 0.
constexpr Default SAVE_INTS[] = {
    {SAVEI_MONTH, 3},
    {SAVEI_TALK_CHARA, -1},
    {SAVEI_QUALITY, 1},
    {SAVEI_SAVEDATA_VERSION, SAVEDATA_VERSION},
    {SAVEI_TIMEZONE_EFFECT, 1},
    {SAVEI_RACE_RESULT, -1},
    {SAVEI_ENTRY_GRASSRACE, -1},
    {SAVEI_ENTRY_GRANDPRIX, -1},
    {SAVEI_OPEN_RACE, -1},
    {SAVEI_RACE_GROUP1, -1},
    {SAVEI_RACE_MACHINE1, -1},
    {SAVEI_RACE_GROUP2, -1},
    {SAVEI_RACE_MACHINE2, -1},
    {SAVEI_ENTRY_DRIVER1, -1},
    {SAVEI_ENTRY_MACHINE1, -1},
    {SAVEI_ENTRY_DRIVER2, -1},
    {SAVEI_ENTRY_MACHINE2, -1},
    {SAVEI_DEV_FAILED_COMMENT, -1},
    {SAVEI_DEV_SUCCEED_COMMENT, -1},
    {SAVEI_INFO_SCALE, 1},
    {SAVEI_RANK, 1},
    {SAVEI_RESET_PASSER, 1},
    {SAVEI_UPDATE_RANK_TECH, -1},
    {SAVEI_CAMERA_INIT, 1},
    {SAVEI_INIT, 1},
    {SAVEI_LEAGUE_POINT, 500},
    {SAVEI_LEAGUE_POINT_SERVER, 500},
    {SAVEI_FIRST_DEVCAR_TECH, -1},
    {SAVEI_FIRST_DEVCAR, -1},
    {SAVEI_LEAD_SCRAP_CAR, -1},
    {SAVEI_COMPOSE_LEVEL, 10},
    {SAVEI_AVG_DRIVER_LEVEL, 1},
    {SAVEI_AVG_MECHANINC_LEVEL, 1},
    {SAVEI_FRIENDRANK_BONUSNOTICE, 1},
    {SAVEI_ATLASMODE, 2},
    {SAVEI_FRAMERATE, 20},
    {SAVEI_ACQUIRE_LICENSE, -1},
    {SAVEI_LAST_SPECIAL_PRIZE, -1},
    {SAVEI_MATCH_NEW, 1},
    {SAVEI_NITRO_TOUCH, 1},
    {SAVEI_CELEMONY_ENTRY, -1},
    {SAVEI_RACE_INTERIM_RESULT, -1},
    {SAVEI_RESERVED_149, 1},
    {SAVEI_COLLABO, -1},
};

// The currency and display speed are left out because they depend on the language;
// MakeDefaultSystemSave sets them afterwards.
constexpr Default SYSTEM_SAVE_INTS[] = {
    {SYSSAVEI_VER, MyConfig::APPLI_VERSION},
    {SYSSAVEI_BGM_LEVEL, 3},
    {SYSSAVEI_SE_LEVEL, 3},
    {SYSSAVEI_SAVE_DATE, -1},
    {SYSSAVEI_TITLE_DRIVER, -1},
    {SYSSAVEI_SCREEN_ORIENTATION, 1},
    {SYSSAVEI_PADMODE, 1},
    {SYSSAVEI_TITLE_QUALITY, 1},
    {SYSSAVEI_VIBRATION, 1},
    {SYSSAVEI_MIGRATION_STATE, -1},
    {SYSSAVEI_OWNER_CAREER, -1},
    {SYSSAVEI_OWNER_CAR, 49},
};

// Each slot must lie from 0 to count - 1, as it is used directly as an index. Should a slot be
// listed twice, the later entry wins.
Array<int> MakeInts(int count, std::span<const Default> defaults) {
    Array<int> ints(count);
    for (const auto [slot, value] : defaults) {
        ints[slot] = value;
    }
    return ints;
}

}  // namespace

Ref<Property> MakeDefaultSave() {
    Ref<Property> save = Make<Property>();
    // One nested record, made empty here; the system save below sizes this section without making
    // any.
    save->pros = {Make<Property>()};
    save->ints = MakeInts(SAVEI_END, SAVE_INTS);
    save->lngs = Array<int64_t>(SAVEL_END);
    save->strs = Array<String>(SAVES_END, "");
    save->bins = MakeGrid<uint8_t>(SAVEB_END, 0);
    // Has to follow the assignment of lngs above, which replaces the whole array and would lose
    // the amount.
    save->lngs[SAVEL_MONEY] = STARTING_MONEY;
    return save;
}

Ref<Property> MakeDefaultSystemSave() {
    constexpr const char* NO_RECORD = "記録がありません";
    Ref<Property> save = Make<Property>();
    save->pros = Array<Ref<Property>>(SYSSAVEP_END);
    save->ints = MakeInts(SYSSAVEI_END, SYSTEM_SAVE_INTS);
    save->lngs = Array<int64_t>(SYSSAVEL_END);
    save->strs = Array<String>(SYSSAVES_END, "");
    save->bins = MakeGrid<uint8_t>(SYSSAVEB_END, 0);

    // Taken each time a fresh save is made, not once: the game's tables exist before a stored language choice is
    // applied, so defaults fixed then would give an English player the Japanese currency and display speed.
    const int foreign = Language::Japanese() ? 0 : 1;
    // Both slots get 0 in Japanese and 1 in any other language. Written before the result of
    // MakeInts is assigned, they would be lost.
    save->ints[SYSSAVEI_CURRENCY] = foreign;
    save->ints[SYSSAVEI_DISP_SPEED] = foreign;
    save->strs[SYSSAVES_PLAYSCORE_NAME] = NO_RECORD;
    save->strs[SYSSAVES_MONEY_HIGHSCORE_NAME] = NO_RECORD;
    save->strs[SYSSAVES_SAVE_MONEY] = String::Of(STARTING_MONEY);
    return save;
}

}  // namespace game
