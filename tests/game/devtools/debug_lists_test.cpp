// The lists of the developers' menu that are drawn over whatever lies behind them.
#include <gtest/gtest.h>

#include "framework/app/canvas.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/resources/com.h"
#include "game/devtools/debug_menu.h"
#include "game/screen/drawing_fixture.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "host/script_probe.h"
#include "support/gl_test.h"
#include "support/window_stack.h"

namespace test {
namespace {

using namespace game;

// Fixture for drawing the debug lists on a test screen. It registers a scroll bar whose eight
// frames have no width or height, so that the lists find the pieces they ask for but the bar
// covers no pixel that a test looks at.
class DebugLists : public ScreenKit, public WindowStack {
protected:
    /// The scroll bar's pieces, of no size.
    DebugLists() {
        std::vector<Keyframe> pieces;
        for (int frame = 0; frame < 8; frame++) {
            pieces.push_back({.frame = frame, .tex = 1, .w = 0, .h = 0});
        }
        AddSeb(App().resCom_, RESCOM_SCROLL_BAR, 8, {pieces});
    }
};

TEST_F(DebugLists, TheLimitedContentsAndTheCompensationCodesLeaveTheirBackgroundAlone) {
    constexpr int BEHIND = Graphics::GetColorOfRGB(40, 160, 80);
    GameView::GetInstance().SetSize(240, 240);
    const auto form = Make<DebugForm>();
    form->limitedContents_ = Array<int>(0);
    FormManager::GetInstance().Push(form);
    // The background is filled inside the same paint and directly before the list, so the pixel in
    // the middle keeps its colour unless the list paints over it.
    for (const auto draw : {DrawLimitedContents, DrawGifts}) {
        PaintScreen(false, [&](Graphics& g) {
            g.SetColor(BEHIND);
            g.FillRect(0, 0, 240, 240);
            draw(*form, g);
        });
        // Written as alpha, red, green and blue from the top byte down: 40, 160 and 80 make
        // 0xFF28A050.
        EXPECT_TRUE(ColorNear(ScreenPixel(120, 120), 0xFF000000u | (40 << 16) | (160 << 8) | 80));
    }
}

/// A race entry's line holds its mark and its period, and no name.
TEST_F(DebugLists, ALimitedRaceEntryShowsNoName) {
    GameView::GetInstance().SetSize(240, 240);
    // Without any characters, the entry is the one record here that carries a name, and the probe
    // looks for exactly that name.
    App().characters_ = Table<game::Character>(0);
    App().entryData_ = Table<EntryData>(1);
    App().entryData_[0] = Make<EntryData>();
    App().entryData_[0]->name_ = "Harbour Cup";
    const auto form = Make<DebugForm>();
    form->limitedContents_ = Array<int>{2000};
    FormManager::GetInstance().Push(form);
    // The probe is on while the list is drawn, and its texts are read before it is switched off
    // again.
    host::probe::SetActive(true);
    PaintScreen(false, [&](Graphics& g) { DrawLimitedContents(*form, g); });
    int marks = 0;
    int names = 0;
    for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
        marks += text.text == "－" ? 1 : 0;
        names += text.text == "Harbour Cup" ? 1 : 0;
    }
    host::probe::SetActive(false);
    // One mark proves that the line was really drawn. Without this check, a list that drew nothing
    // would pass as well.
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(names, 0);
}

TEST_F(DebugLists, TheViewersOfEmptyListsAndOfABodyWithoutItsSheetDrawOnlyWhatTheyHave) {
    GameView::GetInstance().SetSize(240, 240);
    // Registered without pieces: the viewers can look these sheets up and find nothing to draw in
    // them.
    AddSeb(App().resCom_, RESCOM_SCROLL_ARROW, 2, {});
    AddSeb(App().resCom_, RESCOM_RANK, 1, {});
    const auto form = Make<DebugForm>();
    // With no entries, even a selected index of 0 points past the end, so the viewers must check
    // the length before they read an entry.
    form->carList_ = Array<int>(0);
    form->srankCarList_ = Array<int>(0);
    form->driverList_ = Array<int>(0);
    form->skillList_ = Table<SkillData>(0);
    FormManager::GetInstance().Push(form);
    // With the right arrow pressed, as a player who steps through them would.
    form->select2_ = 1;  // The level-up viewer's level row, with no one chosen.
    // The click takes effect with the call to DecideKeyState that follows. The second such call,
    // after the updates, moves past it before anything is drawn.
    Canvas::GetInstance().KeyClick(Canvas::KEY_RIGHT);
    Canvas::GetInstance().DecideKeyState();
    // Updating with the arrow pressed is the harder case, because stepping through a list of
    // length 0 must neither wrap around by its length nor read an entry.
    EXPECT_NO_THROW(UpdateCarViewer(*form));
    EXPECT_NO_THROW(UpdateCourseViewer(*form));
    EXPECT_NO_THROW(UpdateSkillSwitches(*form));
    EXPECT_NO_THROW(UpdateSrankCars(*form));
    EXPECT_NO_THROW(UpdateCarCheck(*form));
    EXPECT_NO_THROW(UpdateCharaLevelUp(*form));
    Canvas::GetInstance().DecideKeyState();
    PaintScreen(false, [&](Graphics& g) {
        EXPECT_NO_THROW(DrawCarViewer(*form, g));
        EXPECT_NO_THROW(DrawCourseViewer(*form, g));
        EXPECT_NO_THROW(DrawCarCheck(*form, g));
        EXPECT_NO_THROW(DrawSrankCars(*form, g));
        EXPECT_NO_THROW(DrawCharaLevelUp(*form, g));
    });

    // The package holds no sheet for this body.
    App().carData_ = Table<game::CarData>(1);
    AddBody({.id = 0, .flags = 0});
    // Now the lists do have an entry, so the viewers get past their check for an empty list and
    // reach the body whose sheet is absent.
    form->carList_ = Array<int>{0};
    form->srankCarList_ = Array<int>{0};
    PaintScreen(false, [&](Graphics& g) {
        EXPECT_NO_THROW(DrawCarViewer(*form, g));
        EXPECT_NO_THROW(DrawCarCheck(*form, g));
        EXPECT_NO_THROW(DrawSrankCars(*form, g));
    });
}

}  // namespace
}  // namespace test
