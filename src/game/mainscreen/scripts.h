// Running content scripts and events, and testing conditions.
#pragma once

#include "game/core/script_codes.h"
#include "game/subwindow/script_runner.h"

namespace game {
class Character;
class SubForm;
}  // namespace game

namespace game::app {

/// Groups the records of all tables by their timing.
void InitCheckScriptData();

/// The character who speaks at a row.
Ref<Character> GetScriptChara(const Array<int>& scr, const Script& script);

/// The offers to move to a larger base, and to sign the promoter.
Ref<SubForm> PushMovingDialog();
Ref<SubForm> PushPromoterDialog();

/// The runner's own tests of conditions, which InstallScriptRunner puts behind CheckTermScript.
namespace runner {
bool CheckTermScript(const Script& terms);
bool CheckTermScript(const Array<int>& row);
}  // namespace runner

}  // namespace game::app
