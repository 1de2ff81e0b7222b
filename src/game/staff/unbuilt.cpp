// Staff windows that are not written yet. Each throws until its family replaces it.
#include "game/staff/crew_work_dialogs.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_families.h"

namespace game {

// The finished definition must take this one's place, since two definitions with the same
// signature break the build. The string is typed by hand, so a rename must change both.
void RegisterMemberWindows(WindowRegistry&) {
    Unbuilt("RegisterMemberWindows");
}
void RegisterOfferWindows(WindowRegistry&) {
    Unbuilt("RegisterOfferWindows");
}
void RegisterGroupWindows(WindowRegistry&) {
    Unbuilt("RegisterGroupWindows");
}
void RegisterTrainingWindows(WindowRegistry&) {
    Unbuilt("RegisterTrainingWindows");
}
void RegisterLevelUpWindows(WindowRegistry&) {
    Unbuilt("RegisterLevelUpWindows");
}

// No return is needed because Unbuilt throws; if it came back, running off the end of a bool
// function would be undefined behaviour.
bool NextLevelUp(SubForm&) {
    Unbuilt("NextLevelUp");
}

bool GroupWorkSelectSkip(SubForm&, Group&) {
    Unbuilt("GroupWorkSelectSkip");
}
void GroupWorkDecideSkip(SubForm&, Group&) {
    Unbuilt("GroupWorkDecideSkip");
}
bool GroupWorkSelectCancel(SubForm&, Group&) {
    Unbuilt("GroupWorkSelectCancel");
}

}  // namespace game
