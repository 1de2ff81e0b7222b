/*
 * Passes each script call on to one shared table of function pointers, which is filled in from
 * elsewhere. Calls go through `Runner`, which asks for the window registry first, as the pointers
 * are set while that fills.
 */
#include "game/subwindow/script_runner.h"

#include "game/core/app_data.h"
#include "game/subwindow/window_registry.h"

namespace game::app {

namespace {

bool IsEventId(int id) {
    return id >= 0 && id < App().eventData_.Length();
}

const ScriptRunner& Runner() {
    // Called for its effect alone; without it the pointers could still be null.
    WindowRegistry::GetInstance();
    return GetScriptRunnerToInstall();
}

}  // namespace

ScriptRunner& GetScriptRunnerToInstall() {
    // Built on first use, so the installer need not care about the order of static initialisation.
    static ScriptRunner runner;
    return runner;
}

Ref<SubForm> ExecEvent(int id, const String& args, const Array<int>& argi) {
    return Runner().execEvent(id, args, argi);
}

bool CheckAlreadyEvent(int id) {
    // The range test must come first, as it keeps a bad id from indexing `eventNum_`; such an id
    // counts as not yet run.
    return IsEventId(id) && App().eventNum_[id] > 0;
}

void EndEvent(int id) {
    Runner().endEvent(id);
}

int GetHollinAppearEvent() {
    return SaveInt(SAVEI_HOLLIN_COLLABO_COUNT) != 0 ? EVENT_HOLLIN_APPEAR2 : EVENT_HOLLIN_APPEAR;
}

Ref<SubForm> ExecuteScript(const Script& script, bool popup, const String& args, const Array<int>& argi, int line) {
    return Runner().executeScript(script, popup, args, argi, line);
}

void ContinueScript(Ref<DelayEvent> rest) {
    Runner().continueScript(std::move(rest));
}

Ref<SubForm> ExecuteScript(const Array<int>& scr, bool popup, const String& args, const Array<int>& argi,
                           const Script& script) {
    return Runner().executeRow(scr, popup, args, argi, script);
}

bool CheckTermScript(const Script& terms) {
    return Runner().checkTerms(terms);
}

bool CheckTermScript(const Array<int>& row) {
    return Runner().checkTermRow(row);
}

}  // namespace game::app
