// The hint on what a person's abilities are good for: deciding explains the chosen ability, and the window stays.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framework/app/canvas.h"
#include "game/core/event_ids.h"
#include "game/screen/drawing_fixture.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/window_stack.h"

namespace test {
namespace {

using namespace game;

std::vector<int> explained;

class StatusHint : public ScreenKit, public WindowStack {};

TEST_F(StatusHint, DecidingExplainsTheChosenAbilityFromTheFirstOne) {
    explained.clear();
    app::ScriptRunner& runner = app::GetScriptRunnerToInstall();
    const auto installed = std::exchange(runner.execEvent, [](int id, const String&, const Array<int>&) {
        explained.push_back(id);
        return Ref<SubForm>();
    });
    const Ref<SubForm> hint = Open(Make<SubForm>(TYPE_STATUS_HINT));
    for (const int row : {-1, 5}) {
        if (row >= 0) hint->select_ = row;  // the first decision comes before any touch
        Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
        Canvas::GetInstance().DecideKeyState();
        Update(*hint);
        Canvas::GetInstance().DecideKeyState();
    }
    runner.execEvent = installed;

    EXPECT_EQ(explained, (std::vector<int>{EVENT_STATUS_HINT, EVENT_STATUS_HINT + 5}));
    EXPECT_NE(hint->GetProcessMode(), FormBase::MODE_FINISH);
}

}  // namespace
}  // namespace test
