/*
 * Ties each type of window to the function that registers its behaviour, and sets up what belongs
 * to no single family. `RegisterAllWindows` is the entry point: it first gives traits to the types
 * that have no family, then goes through the groups of families, then adds the jobs, the shared
 * touch areas and the hooks between folders. All but the last of these go into the one
 * `WindowRegistry` that is passed along. Drawing code such as `DrawScroll` looks up traits there
 * by a window's type, so this has to run before windows are drawn.
 */
#include "game/subwindow/window_families.h"

#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

/// A wait window does its waiting in `wait_`, so it closes in the first update that reaches this hook.
bool TYPE_WAIT_Update(SubForm& form) {
    // Counts down first and then tests, so 3 keeps the window for two updates and closes it in the
    // third, while 1 or less closes it at once. `Pop` is called only when the count has run out,
    // and its result becomes that of the hook.
    form.value1_--;
    return form.value1_ > 0 || form.Pop();
}

// Each list has to name the types whose hooks the function registers, so a type added to a family
// needs its entry here as well. No type stands in two lists, in this group or across the groups.
void AddSystemFamilies(WindowRegistry& windows) {
    windows.AddFamily(RegisterTalkWindows, {TYPE_TALK});
    windows.AddFamily(RegisterDialogWindows, {TYPE_DIALOG, TYPE_NO_MYMENU});
    windows.AddFamily(RegisterMenuWindows,
                      {TYPE_MAIN_MENU, TYPE_INFO_MENU, TYPE_SYSTEM_MENU, TYPE_RACE_MENU, TYPE_OFFICE_MENU,
                       TYPE_GRANDPRIX_MENU, TYPE_SAVE_MENU, TYPE_MACINE_MENU, TYPE_TALENT_MENU, TYPE_MEMBER_MENU});
    windows.AddFamily(RegisterEventWindows, {TYPE_EVENT, TYPE_NEWS});
    windows.AddFamily(RegisterSettingsWindows, {TYPE_CONFIG, TYPE_SAVE});
    windows.AddFamily(RegisterLoginBonusWindows, {TYPE_LOGIN_BONUS});
    // The one family of this group that the header places under game/shop/ and not under
    // game/subwindow/.
    windows.AddFamily(RegisterLoginNewsWindows, {TYPE_LOGIN_NEWS});
    windows.AddFamily(RegisterHintWindows, {TYPE_STATUS_HINT, TYPE_KIYAKU, TYPE_MANUAL});
    windows.AddFamily(RegisterChindonWindows, {TYPE_CHINDON});
    windows.AddFamily(RegisterShareWindows, {TYPE_SHARE});
    windows.AddFamily(RegisterCareerWindows, {TYPE_CAREER_CHANGE, TYPE_CAREER_EXEC});
    // Four types share one family, so a change to its registration can touch all of them.
    windows.AddFamily(RegisterViewerWindows, {TYPE_LT_001, TYPE_LT_002, TYPE_LT_003, TYPE_LT_004});
    // These types run on hooks of other types. A change to the hooks they borrow changes these
    // windows too.
    windows.AddFamily(RegisterBorrowingWindows,
                      {TYPE_ASSIGN_CHANGE, TYPE_MATCHRACE_ENTRY, TYPE_MATCHRACE_REVANGE, TYPE_LEVELUP});
}

// The groups from here to the online one follow the folders under which the header declares the
// functions.
void AddBaseFamilies(WindowRegistry& windows) {
    windows.AddFamily(RegisterBuildWindows, {TYPE_BUILD, TYPE_BUILD_LIST});
    windows.AddFamily(RegisterBuildInfoWindows, {TYPE_BUILD_INFO});
    windows.AddFamily(RegisterBuildUpgradeWindows, {TYPE_UPGRADE_FINISH, TYPE_BUILD_UPGRADE});
    windows.AddFamily(RegisterTechnologyWindows, {TYPE_TECHNOLOGY, TYPE_TECHNOLOGY_LVUP, TYPE_TECH_UPGRADE});
}

void AddCarFamilies(WindowRegistry& windows) {
    // `TYPE_FAME_CAR_SELECT` belongs to the garage family, while the other `TYPE_FAME_` types are
    // with `RegisterFameWindows`.
    windows.AddFamily(RegisterGarageWindows, {TYPE_RACE_MACHINE, TYPE_GARAGE, TYPE_FAME_CAR_SELECT});
    windows.AddFamily(RegisterGarageListWindows, {TYPE_GARAGE_LIST});
    windows.AddFamily(RegisterParkingWindows, {TYPE_REPAIR_CAR, TYPE_NITRO_CHARGE, TYPE_PARKING_SELECT});
    windows.AddFamily(RegisterCreateCarWindows, {TYPE_CREATE_CAR});
    windows.AddFamily(RegisterLaboratoryWindows, {TYPE_LABORATORY});
    windows.AddFamily(RegisterResultWindows, {TYPE_DEVELOPED_MACHINE, TYPE_ANALYSIS});
    windows.AddFamily(RegisterTuningWindows, {TYPE_TUNE_PARTS_LIST, TYPE_TUNE_MACHINE_LIST, TYPE_TUNE_MACHINE,
                                              TYPE_TUNEUPD_PARTS, TYPE_TUNEUPD_MACHINE});
    windows.AddFamily(RegisterDesignWindows, {TYPE_DESIGNER_SELECT, TYPE_DESIGN, TYPE_EXPERIMENTER_SELECT,
                                              TYPE_EXPERIMENT, TYPE_TESTER_SELECT, TYPE_TEST});
    windows.AddFamily(RegisterComposePartsWindows, {TYPE_COMPOSE_PARTS_SELECT});
    windows.AddFamily(RegisterComposeWindows, {TYPE_COMPOSE_MATERIAL});
    windows.AddFamily(RegisterComposePlayWindows, {TYPE_COMPOSE_EXECUTE});
    windows.AddFamily(RegisterEquipWindows, {TYPE_EQUIP_PARTS});
    windows.AddFamily(RegisterPartsInfoWindows, {TYPE_PARTS_INFO});
    // Only these two types are here: `TYPE_EVOLUTION_GROUP` is registered with the groups of staff
    // and `TYPE_EVOLUTION_SELECT` with the store.
    windows.AddFamily(RegisterEvolutionWindows, {TYPE_EVOLUTION_WINDOW, TYPE_EVOLUTION});
    windows.AddFamily(RegisterFameWindows, {TYPE_FAME_EXPLAIN, TYPE_FAME_EVENT, TYPE_FAME_LIST});
}

void AddStaffFamilies(WindowRegistry& windows) {
    windows.AddFamily(RegisterMemberWindows, {TYPE_MEMBERLIST, TYPE_MEMBER, TYPE_LAYOFF, TYPE_RECONTRACT});
    windows.AddFamily(RegisterOfferWindows, {TYPE_OFFERLIST, TYPE_OFFER});
    // Holds the group windows of several activities, such as research, tuning and racing, so they
    // are found here and not beside the other windows of those activities.
    windows.AddFamily(RegisterGroupWindows,
                      {TYPE_GROUPINFO, TYPE_RESEARCH_GROUP, TYPE_DEVCAR_GROUP, TYPE_TUNEUP_GROUP, TYPE_EMPROY_GROUP,
                       TYPE_EVOLUTION_GROUP, TYPE_RACE_GROUP, TYPE_ANALYSIS_GROUP});
    windows.AddFamily(RegisterTrainingWindows, {TYPE_TRAINING});
    // Covers training plans and skills. `TYPE_LEVELUP` is among the borrowing windows, and the
    // `TYPE_LVUP_RACE` types are in the calendar group.
    windows.AddFamily(RegisterLevelUpWindows,
                      {TYPE_MEC_TRAINING_PLAN, TYPE_MEC_TRAINING_RESULT, TYPE_MEC_TRAINING_MEMBER,
                       TYPE_LVUP_SKILL_SELECT, TYPE_LVUP_SKILL, TYPE_SKILL_INFO});
    windows.AddFamily(RegisterToolWindows, {TYPE_USE_TOOL_CHARA, TYPE_USE_CHARA_TOOL, TYPE_USE_TOOL});
    windows.AddFamily(RegisterMakeTeamWindows,
                      {TYPE_MAKE_TEAM, TYPE_HEAD_SELECT, TYPE_CAR_COLOR_SELECT, TYPE_MODELCAR_INFO});
    windows.AddFamily(RegisterSponsorWindows, {TYPE_SPONSOR_CONTRACT, TYPE_SPONSOR_INFO, TYPE_SPONSOR_PAY});
}

void AddCalendarFamilies(WindowRegistry& windows) {
    windows.AddFamily(RegisterEntryListWindows, {TYPE_ENTRY_LIST, TYPE_LVUP_RACE_LIST, TYPE_NEW_ENTRY});
    windows.AddFamily(RegisterLicenseWindows, {TYPE_LICENSE, TYPE_LICENSE_ACQUIRE});
    // `TYPE_RIVALRACE_ENTRY` is entered here, but its counterpart `TYPE_RIVALRACE_RESULT` is in
    // the online group.
    windows.AddFamily(RegisterEntryRaceWindows,
                      {TYPE_ENTRY_RACE, TYPE_ENTRY_GRANDPRIX, TYPE_RIVALRACE_ENTRY, TYPE_LVUP_RACE});
    windows.AddFamily(RegisterRaceReadyWindows, {TYPE_RACE_READY, TYPE_ENTRY_MACHINE, TYPE_RACE_READY_RETRY});
    windows.AddFamily(RegisterSetupWindows, {TYPE_SETUP});
    windows.AddFamily(RegisterCircuitInfoWindows, {TYPE_CIRCUIT_INFO});
}

void AddShopFamilies(WindowRegistry& windows) {
    windows.AddFamily(RegisterShopWindows, {TYPE_CAR_SHOP, TYPE_ITEM_SHOP, TYPE_TREASURE_SHOP, TYPE_PAWN_SHOP});
    windows.AddFamily(RegisterStoreWindows, {TYPE_STORE, TYPE_GARBAGE, TYPE_EVOLUTION_SELECT});
    windows.AddFamily(RegisterLotteryWindows, {TYPE_LOTTERY});
    // `TYPE_SPONSOR_REWARDS` is handled as a gift, apart from the sponsor windows in the staff
    // group.
    windows.AddFamily(RegisterGiftWindows, {TYPE_GETITEM, TYPE_GIFT, TYPE_TOLLEN_GIFT, TYPE_SPONSOR_REWARDS,
                                            TYPE_MATCH_GIFT, TYPE_FRIEND_GIFT});
    windows.AddFamily(RegisterRewardWindows,
                      {TYPE_PRESENT, TYPE_RANKUP, TYPE_BOX_OPEN, TYPE_RECEIVED_MARKET, TYPE_RECEIVED_INSTALLBONUS});
    windows.AddFamily(RegisterCollaboShopWindows, {TYPE_COLLABO_SHOP});
}

void AddOnlineFamilies(WindowRegistry& windows) {
    // Has the results and the log of match races; the types for entry and revenge are among the
    // borrowing windows.
    windows.AddFamily(RegisterMatchRaceWindows, {TYPE_CLEARPOINT, TYPE_MATCHRACE_RESULT, TYPE_MATCHRACE_LOG,
                                                 TYPE_RIVALRACE_RESULT, TYPE_COMPENSATION});
    windows.AddFamily(RegisterFriendInviteWindows, {TYPE_FRIEND_INVITE});
    windows.AddFamily(RegisterAubWindows, {TYPE_FRIENDAUB_GET, TYPE_FRIENDAUB_EDIT});
    windows.AddFamily(RegisterTeamInfoWindows, {TYPE_TEAMINFO});
    windows.AddFamily(RegisterOwnerWindows, {TYPE_OWNER_INFO, TYPE_OWNER_SKILL});
}

}  // namespace

void RegisterAllWindows(WindowRegistry& windows) {
    // Fields that an initializer leaves out keep their defaults. These types appear in no family
    // list, so their traits are set directly.
    windows.AddTraits({TYPE_WAIT, TYPE_END}, {.labels = {SOFT_NONE, SOFT_NONE}});
    // Types that no window of the game opens keep their row of keys, and the one menu among them stays a menu.
    windows.AddTraits({TYPE_ENDING, TYPE_DEVELOPED_PARTS, TYPE_LEVELUP_MACHINE_PARTS, TYPE_DUMMY2, TYPE_KIT},
                      {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.AddTraits({TYPE_SHOP_SELECT}, {.labels = {SOFT_PASSWORD, SOFT_MODORU}});
    // Sets no labels, so this type keeps the default ones, unlike the types above.
    windows.AddTraits({TYPE_ENTRY_MENU}, {.menu = true, .mainScreenPanels = true});
    // The wait window has a single hook and no family, so it is added by itself.
    windows.Add(TYPE_WAIT, {.update = TYPE_WAIT_Update});
    AddSystemFamilies(windows);
    AddBaseFamilies(windows);
    AddCarFamilies(windows);
    AddStaffFamilies(windows);
    AddCalendarFamilies(windows);
    AddShopFamilies(windows);
    AddOnlineFamilies(windows);
    // Job bodies are registered apart from the families because they are not tied to a list of
    // types.
    windows.AddJobFamily(RegisterWindowJobs);

    // The share button and the share question are registered separately from
    // `RegisterShareWindows`, since windows of other families use them too.
    RegisterShareButton(windows);
    RegisterSupplyButtons(windows);
    RegisterPopupIcons(windows);
    RegisterAssignIcons(windows);
    RegisterFlierAreas(windows);
    RegisterShareQuestion(windows);
    // These take no registry: each installs a function from a higher folder for windows in a lower
    // one to call, which spares the lower folder a dependency on the higher. A new hook of this
    // kind needs its call here.
    InstallEntryEstimate();
    InstallMapHooks();
    InstallScriptRunner();
    InstallBaseCalls();
    InstallPerformanceRater();
    InstallWallet();
}

}  // namespace game
