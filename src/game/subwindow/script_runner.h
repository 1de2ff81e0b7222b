// The content scripts as every folder runs them: events, script rows and their conditions. The line runner and its
// commands reach every part of the game, so they live with the main screen, which installs them here as the window
// registry fills; asking for any of these fills the registry first, so none of them is ever inert.
#pragma once

#include "game/core/event_ids.h"
#include "game/core/script_codes.h"

namespace game {
class DelayEvent;
class SubForm;
}  // namespace game

namespace game::app {

// `args` is the tab-separated text for "<0>", "<1>"...: null stands for the team's name, an empty text does not.
// Whatever runs a script returns the window that it opened, or null. The arguments of a run are not kept in the game
// state: the line runner hands them to each command and to the delayed rest of its script, so a script that another
// runs in between cannot change them.

/// Counts the run, also when the event has run before. An id outside the table does nothing.
Ref<SubForm> ExecEvent(int id, const String& args = nullptr, const Array<int>& argi = nullptr);

bool CheckAlreadyEvent(int id);

/// Marks an event as run, and drops its delayed parts.
void EndEvent(int id);

int GetHollinAppearEvent();

/// Runs the rows from `line` up to the first window or delay; the rest follows when that is over.
Ref<SubForm> ExecuteScript(const Script& script, bool popup, const String& args = nullptr,
                           const Array<int>& argi = nullptr, int line = 0);

/// Goes on with the scripts that waited for a window to close, the innermost first. `rest` may be null.
void ContinueScript(Ref<DelayEvent> rest);

/// Runs one row; `script` is the script that it stands in, if any.
Ref<SubForm> ExecuteScript(const Array<int>& scr, bool popup, const String& args, const Array<int>& argi,
                           const Script& script);

/// True when every row holds.
bool CheckTermScript(const Script& terms);
bool CheckTermScript(const Array<int>& row);

/// What the main screen installs.
struct ScriptRunner {
    Ref<SubForm> (*execEvent)(int id, const String& args, const Array<int>& argi) = nullptr;
    void (*endEvent)(int id) = nullptr;
    Ref<SubForm> (*executeScript)(const Script& script, bool popup, const String& args, const Array<int>& argi,
                                  int line) = nullptr;
    void (*continueScript)(Ref<DelayEvent> rest) = nullptr;
    Ref<SubForm> (*executeRow)(const Array<int>& scr, bool popup, const String& args, const Array<int>& argi,
                               const Script& script) = nullptr;
    bool (*checkTerms)(const Script& terms) = nullptr;
    bool (*checkTermRow)(const Array<int>& row) = nullptr;
};

/// For the installer alone: the hooks, without filling the registry.
ScriptRunner& GetScriptRunnerToInstall();

}  // namespace game::app
