// The part information window of the real program, at a new team's base.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/cars/parts_info.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/parts.h"
#include "game/core/records/parts_data.h"
#include "game/core/store.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "host/script_probe.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

/// The figure that the window should show, and the signed percentage that it should not.
String shownValue;
String ratioText;

/// A part whose first shown row is a percentage, in the warehouse, and its information window.
void OpenAPartOfAPercentage() {
    for (const Ref<PartsData>& model : App().partsData_) {
        if (!model || model->performance_.Length() == 0) continue;
        const int id = model->performance_[0][PartsData::PERELEM_ID];
        if (IsGripPerformance(id) || PartsData::GetPerformanceParam(id, PartsData::PERPARAM_IS_RATIO) != 1) continue;
        const auto parts = Make<Parts>(model, nullptr);
        Store::GetInstance().Add(parts, true);
        const int value = At(parts->GetPerformances(), id);
        shownValue = String::Of(value);
        ratioText = Parts::GetPerformanceText(id, value);
        const auto window = Make<SubForm>(TYPE_PARTS_INFO);
        window->parts_ = parts;
        app::Push(window);
        return;
    }
}

TEST(PartsInfoScreen, APerformanceIsShownAsItsPlainFigure) {
    const test::PlayedWindow game{
        .open = OpenAPartOfAPercentage,
        .script = "wait 60\nshot " + test::BuildFolder() + "/shots/parts_info_percentage.png\n",
        .check = [] {
            if (shownValue.IsNull()) return std::string("no part shows a percentage first");
            const auto& texts = host::probe::GetTexts();
            const auto shows = [&](const String& wanted) {
                return std::ranges::any_of(texts, [&](const auto& text) { return text.text == wanted; });
            };
            if (shows(ratioText)) return "drawn as a percentage: " + ratioText.Utf8();
            return shows(shownValue) ? std::string() : "the figure " + shownValue.Utf8() + " is not drawn";
        }};
    EXPECT_EQ(test::PlayWindow(game), 0);
}

}  // namespace
}  // namespace game
