// The families of windows. Each registers every hook of the types that window_families.cpp lists for it: init, draw
// and update, soft labels, init and finish steps, the touch areas that only its windows show, and the results of the
// jobs that its windows start.
#pragma once

namespace game {

class WindowRegistry;

/// Everything that the game's windows can do.
void RegisterAllWindows(WindowRegistry& windows);

/// The bodies of all jobs, in game/online/.
void RegisterWindowJobs(WindowRegistry& windows);

// Touch areas that windows of many families show, each registered by the file that makes it, at start.
void RegisterShareButton(WindowRegistry& windows);    // game/subwindow/share_window.cpp
void RegisterSupplyButtons(WindowRegistry& windows);  // game/subwindow/supply_buttons.cpp
void RegisterPopupIcons(WindowRegistry& windows);     // game/cars/evolution_windows.cpp
void RegisterAssignIcons(WindowRegistry& windows);    // game/staff/people_list_window.cpp
void RegisterFlierAreas(WindowRegistry& windows);     // game/shop/flier.cpp
/// The answer to a question that any window may ask, at start too.
void RegisterShareQuestion(WindowRegistry& windows);  // game/subwindow/share_window.cpp
/// The hooks that a window of one folder takes from a folder above it, installed at start by that one.
void InstallEntryEstimate();     // game/calendar/racer_choice.cpp
void InstallMapHooks();          // game/base/map_resources.cpp
void InstallScriptRunner();      // game/mainscreen/scripts.cpp
void InstallBaseCalls();         // game/base/crew_places.cpp
void InstallPerformanceRater();  // game/calendar/preparation.cpp
void InstallWallet();            // game/online/my_coin.cpp

// game/subwindow/
void RegisterTalkWindows(WindowRegistry& windows);
void RegisterDialogWindows(WindowRegistry& windows);
void RegisterMenuWindows(WindowRegistry& windows);
void RegisterEventWindows(WindowRegistry& windows);
void RegisterSettingsWindows(WindowRegistry& windows);
void RegisterLoginBonusWindows(WindowRegistry& windows);
void RegisterHintWindows(WindowRegistry& windows);
void RegisterChindonWindows(WindowRegistry& windows);
void RegisterShareWindows(WindowRegistry& windows);
void RegisterCareerWindows(WindowRegistry& windows);
void RegisterViewerWindows(WindowRegistry& windows);
/// Those that run on the hooks of another type.
void RegisterBorrowingWindows(WindowRegistry& windows);

// game/base/
void RegisterBuildWindows(WindowRegistry& windows);
void RegisterBuildInfoWindows(WindowRegistry& windows);
void RegisterBuildUpgradeWindows(WindowRegistry& windows);
void RegisterTechnologyWindows(WindowRegistry& windows);

// game/cars/
void RegisterGarageWindows(WindowRegistry& windows);
void RegisterGarageListWindows(WindowRegistry& windows);
void RegisterParkingWindows(WindowRegistry& windows);
void RegisterCreateCarWindows(WindowRegistry& windows);
void RegisterLaboratoryWindows(WindowRegistry& windows);
void RegisterTuningWindows(WindowRegistry& windows);
void RegisterDesignWindows(WindowRegistry& windows);
void RegisterResultWindows(WindowRegistry& windows);
void RegisterComposePartsWindows(WindowRegistry& windows);
void RegisterComposeWindows(WindowRegistry& windows);
void RegisterComposePlayWindows(WindowRegistry& windows);
void RegisterEquipWindows(WindowRegistry& windows);
void RegisterPartsInfoWindows(WindowRegistry& windows);
void RegisterEvolutionWindows(WindowRegistry& windows);
void RegisterFameWindows(WindowRegistry& windows);

// game/staff/
void RegisterMemberWindows(WindowRegistry& windows);
void RegisterOfferWindows(WindowRegistry& windows);
void RegisterGroupWindows(WindowRegistry& windows);
void RegisterTrainingWindows(WindowRegistry& windows);
void RegisterLevelUpWindows(WindowRegistry& windows);
void RegisterToolWindows(WindowRegistry& windows);
void RegisterMakeTeamWindows(WindowRegistry& windows);
void RegisterSponsorWindows(WindowRegistry& windows);

// game/calendar/
void RegisterEntryListWindows(WindowRegistry& windows);
void RegisterLicenseWindows(WindowRegistry& windows);
void RegisterEntryRaceWindows(WindowRegistry& windows);
void RegisterRaceReadyWindows(WindowRegistry& windows);
void RegisterSetupWindows(WindowRegistry& windows);
void RegisterCircuitInfoWindows(WindowRegistry& windows);

// game/shop/
void RegisterShopWindows(WindowRegistry& windows);
void RegisterStoreWindows(WindowRegistry& windows);
void RegisterLotteryWindows(WindowRegistry& windows);
void RegisterGiftWindows(WindowRegistry& windows);
void RegisterRewardWindows(WindowRegistry& windows);
void RegisterLoginNewsWindows(WindowRegistry& windows);
void RegisterCollaboShopWindows(WindowRegistry& windows);

// game/online/
void RegisterMatchRaceWindows(WindowRegistry& windows);
void RegisterFriendInviteWindows(WindowRegistry& windows);
void RegisterAubWindows(WindowRegistry& windows);
void RegisterTeamInfoWindows(WindowRegistry& windows);
void RegisterOwnerWindows(WindowRegistry& windows);

}  // namespace game
