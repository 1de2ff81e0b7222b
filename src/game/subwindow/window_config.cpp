/*
 * Gives each window type its two soft key labels and the mark of a menu. The table is built once,
 * at compile time: `MakeConfigTable` first gives every type the same default and then overwrites
 * the types that differ, group by group. `GetWindowConfig` only looks the type up, so a new window
 * needs an entry here only if the default does not suit it.
 */
#include "game/subwindow/window_config.h"

#include "game/core/soft_labels.h"

namespace game {
namespace {

using ConfigTable = std::array<WindowConfig, TYPE_END + 1>;

// Since this runs at compile time, a type outside the table stops the build instead of writing
// past the array.
constexpr ConfigTable MakeConfigTable() {
    // Names the second value of a configuration where it is used below. Groups that leave it out
    // get the default that `WindowConfig` gives that field.
    constexpr bool MENU = true;
    ConfigTable table;
    const auto set = [&table](WindowRegistry::Types types, WindowConfig config) {
        for (const int type : types) {
            // A later group replaces the whole entry, so a type listed twice keeps only its last
            // configuration, including the menu mark.
            table[type] = config;
        }
    };

    // This has to come before the groups because it overwrites the whole table. A type that
    // appears in none of them keeps these labels: nothing on the first key and `SOFT_MODORU` on
    // the second.
    table.fill({{SOFT_NONE, SOFT_MODORU}});
    set({TYPE_TALK,
         TYPE_EVENT,
         TYPE_SAVE,
         TYPE_WAIT,
         TYPE_ENDING,
         TYPE_NO_MYMENU,
         TYPE_LEVELUP,
         TYPE_GETITEM,
         TYPE_SETUP,
         TYPE_SPONSOR_PAY,
         TYPE_DEVELOPED_MACHINE,
         TYPE_DEVELOPED_PARTS,
         TYPE_TUNEUPD_PARTS,
         TYPE_TUNEUPD_MACHINE,
         TYPE_LEVELUP_MACHINE_PARTS,
         TYPE_ANALYSIS,
         TYPE_RECONTRACT,
         TYPE_DUMMY2,
         TYPE_COMPOSE_EXECUTE,
         TYPE_UPGRADE_FINISH,
         TYPE_GIFT,
         TYPE_MERROW_GIFT,
         TYPE_DESIGN,
         TYPE_EXPERIMENT,
         TYPE_TEST,
         TYPE_KIT,
         TYPE_TECHNOLOGY_LVUP,
         TYPE_PRESENT,
         TYPE_MEC_TRAINING_RESULT,
         TYPE_LVUP_SKILL,
         TYPE_RANKUP,
         TYPE_LOGIN_BONUS,
         TYPE_MATCHRACE_RESULT,
         TYPE_EVOLUTION,
         TYPE_OWNER_SKILL,
         TYPE_SPONSOR_REWARDS,
         TYPE_LICENSE_ACQUIRE,
         TYPE_RIVALRACE_RESULT,
         TYPE_MATCH_GIFT,
         TYPE_FRIENDAUB_GET,
         TYPE_FRIEND_GIFT,
         TYPE_NEW_ENTRY,
         TYPE_BOX_OPEN,
         TYPE_COMPENSATION,
         TYPE_KIYAKU,
         TYPE_CHINDON,
         TYPE_SHARE,
         TYPE_FAME_EVENT,
         TYPE_CAREER_EXEC,
         TYPE_END},
        {{SOFT_NONE, SOFT_NONE}});
    set({TYPE_MAIN_MENU}, {{SOFT_SAVE, SOFT_MODORU}, MENU});
    set({TYPE_INFO_MENU, TYPE_RACE_MENU, TYPE_OFFICE_MENU, TYPE_GRANDPRIX_MENU, TYPE_SAVE_MENU, TYPE_MACINE_MENU,
         TYPE_TALENT_MENU, TYPE_MEMBER_MENU, TYPE_ENTRY_MENU},
        {{SOFT_NONE, SOFT_MODORU}, MENU});
    set({TYPE_SYSTEM_MENU}, {{SOFT_SITE, SOFT_MODORU}, MENU});
    set({TYPE_RACE_READY, TYPE_RACE_READY_RETRY}, {{SOFT_CIRCUIT, SOFT_RETIRE}});
    set({TYPE_ENTRY_MACHINE}, {{SOFT_CIRCUIT, SOFT_MODORU}});
    set({TYPE_TUNE_MACHINE}, {{SOFT_KETTEI, SOFT_MODORU}});
    set({TYPE_REPAIR_CAR}, {{SOFT_KAIZYO, SOFT_MODORU}});
    set({TYPE_COMPOSE_MATERIAL, TYPE_EQUIP_PARTS}, {{SOFT_KIRIKAE, SOFT_MODORU}});
    set({TYPE_BUILD}, {{SOFT_SYOUSAI, SOFT_MODORU}});
    set({TYPE_SHOP_SELECT, TYPE_TREASURE_SHOP}, {{SOFT_PASSWORD, SOFT_MODORU}});
    set({TYPE_MEC_TRAINING_MEMBER}, {{SOFT_RESET, SOFT_MODORU}});
    set({TYPE_MATCHRACE_REVANGE}, {{SOFT_RANKING, SOFT_MODORU}});
    set({TYPE_OWNER_INFO}, {{SOFT_TEAM_INFO, SOFT_MODORU}});
    set({TYPE_COLLABO_SHOP}, {{SOFT_SITE, SOFT_MODORU}});
    set({TYPE_EXPERIMENTER_SELECT, TYPE_TESTER_SELECT, TYPE_ASSIGN_CHANGE}, {{SOFT_NONE, SOFT_CANCEL}});
    return table;
}

// The table lasts as long as the program, so the references that `GetWindowConfig` hands out stay
// valid and can be kept.
constexpr ConfigTable configData_ = MakeConfigTable();

}  // namespace

const WindowConfig& GetWindowConfig(int type) {
    // `type` must lie between 0 and `TYPE_END`. The last value is itself a valid index, which is
    // why the table has one place more than `TYPE_END`.
    return At(configData_, type);
}

}  // namespace game
