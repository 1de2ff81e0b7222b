// The developers' viewers, which show texts in their places so that a translation can be checked.

#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/hint_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/devcar.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/fukidashi.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/status_drawing.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"
#include "game/subwindow/window_tables.h"

namespace game {
namespace {

// `pages` must be the same count that the window's drawing shows, or `page_` could run past the
// list being drawn. The window stays until Back is pressed, and then the result of `Pop` is passed
// on.
bool TurnPages(SubForm& form, int pages) {
    form.page_ = StepLeftRight(form.page_, pages);
    return !IsBackPressed() || form.Pop();
}

// ---- The people in `list1_` ----

constexpr int PEOPLE_SHOWN = 8;

void DrawPerson(Graphics& g, const WindowRect& wnd, int y, Character& person) {
    app::DrawChara(g, wnd.boxLeft + 17, y + 13, RESBODY_BUSTUP, 2, person, 0, -1);
    g.SetColor(COLOR_BLACK_TEXT);
    DrawLineInBox(g, person.omit_, wnd.boxLeft + 30, y, 30, Graphics::ANCHOR_LEFT);
    // The gauge takes what the other columns leave: it starts 105 from the left edge and ends 34
    // before the right. In a box 200 wide it is 61 wide.
    app::DrawSebGauge(g, wnd.boxLeft + 105, y + 1, wnd.boxRight - wnd.boxLeft - 139, RESCOM_EXP_GAUGE, person.exp_,
                      person.GetNextExp(), 0, 3);

    // The smaller scale lasts until the end of the method, so the level is drawn last. Anything
    // added below this line would shrink as well.
    const ScopedScale scale(g, 0.84f);
    App().resCom_->DrawSeb(g, wnd.boxLeft + 65, y + 0.5f, RESCOM_LEVEL, 0);
    app::DrawNumImage(g, RESCOM_NUM_LEVEL, person.level_, wnd.boxLeft + 95, y, 0, Graphics::ANCHOR_RIGHT);
}

void TYPE_LT_001_Draw(SubForm& form, Graphics& g) {
    constexpr int ROW_HEIGHT = 17;
    const WindowRect wnd = form.DrawWindow(g, 203, 186, "", 8, 8, 13, WNDFLAG_BOX);
    DrawScroll(form, g, wnd, form.list1_.Length(), PEOPLE_SHOWN, 0, -1);
    const ScopedFont font(g, 10);
    // Stops at eight rows or at the end of the list, whichever comes first. With ten people and a
    // scroll value of 5, rows 0 to 4 show entries 5 to 9.
    for (int row = 0; row < PEOPLE_SHOWN && row + form.scrollValue_ < form.list1_.Length(); row++) {
        const int y = wnd.boxTop + 11 + ROW_HEIGHT * row;
        // The first row needs no line: its place, at `boxTop` + 7, is the top edge of the frame
        // drawn after the loop.
        if (row > 0) DrawLine(g, wnd.boxLeft + 5, y - 4, wnd.boxRight - 5, y - 4, app::COLOR_LINE2);
        // `list1_` holds indices into `characters_`, and each must have a character behind it, as
        // the reference is followed without a test.
        DrawPerson(g, wnd, y, *App().characters_[form.list1_[row + form.scrollValue_]]);
    }
    DrawRect(g, wnd.boxLeft + 5, wnd.boxTop + 7, wnd.boxWidth - 10, ROW_HEIGHT * PEOPLE_SHOWN, app::COLOR_LINE);
}

bool TYPE_LT_001_Update(SubForm& form) {
    // Nothing can be chosen in this list, so both keys close it.
    return !(IsDecidePressed() || IsBackPressed()) || form.Pop();
}

// ---- The hints ----

void TYPE_LT_002_Draw(SubForm& form, Graphics& g) {
    // The page count is the length of the whole array, gaps included, as it is in the update.
    // `page_` can therefore be used directly as an index.
    const WindowRect wnd = form.DrawWindow(g, 235, 151, "", 2, 8, 8, 0, form.page_, App().hintData_.Length());
    // The hints are kept by id, so a gap in their ids leaves a page without a record: it shows an empty board
    // rather than failing on the missing record.
    const Ref<HintData> hint = App().hintData_[form.page_];
    app::DrawHintBoard(g, wnd.boxLeft + wnd.boxWidth / 2, wnd.boxTop + wnd.boxHeight / 2,
                       hint ? hint->text_ : String(""));
}

bool TYPE_LT_002_Update(SubForm& form) {
    return TurnPages(form, App().hintData_.Length());
}

// ---- The remarks of a car's development, in `textAry_` ----
// This window and the balloons' are opened by the debug form's rows; no other window or form opens them.
// `textAry_` stands for the untyped `ary1_` in which the remarks would be collected: they are texts, and it is the
// window's typed list of texts.

void TYPE_LT_003_Init(SubForm& form) {
    // The table's rows are joined into one list so that `page_` can count straight through them.
    // Unused places are null and are skipped: the rows a, b, null and c, null, null become pages 0
    // to 2 with a, b and c. This has to run before the first draw, which reads `textAry_`.
    std::vector<String> remarks;
    for (const auto& row : PHASE_STR) {
        std::ranges::copy_if(row, std::back_inserter(remarks), [](const char* remark) { return remark != nullptr; });
    }
    form.textAry_ = Array<String>::From(remarks);
}

void DrawDesignSpecs(Graphics& g, const WindowRect& wnd) {
    constexpr int COUNT = CarData::DESIGNSPECKS.size();
    const ScopedFont font(g, 8);
    for (int i = 0; i < COUNT; i++) {
        // Shares the width between 102 from the left edge and 10 before the right equally among
        // the specs, and takes the middle of each share. Icon, number and name use the same x and
        // so stay in one column.
        const int x = app::GetEvenlyDivisionArea(wnd.boxLeft + 102, wnd.boxRight - 10, 0, i, COUNT, true).center;
        App().resDevCar_->DrawSebAnchor(g, x, wnd.boxBottom - 58, RESDEVCAR_SPECK_ICON, i, Graphics::ANCHOR_CENTER);
        app::DrawNumImage(g, RESCOM_NUM_CROP, "0", x, wnd.boxBottom - 35, 0, Graphics::ANCHOR_CENTER);
        g.SetColor(app::COLOR_FONT_LIGHTBLUE);
        // The icon goes by the position `i`, but the name has to be looked up through
        // `DESIGNSPECKS`, since `SPECKNAMES` is ordered by spec. Changing the order of
        // `DESIGNSPECKS` would move the names and not the icons.
        g.DrawString(At(CarData::SPECKNAMES, At(CarData::DESIGNSPECKS, i)), x, wnd.boxBottom - 21,
                     Graphics::ANCHOR_CENTER);
    }
}

void TYPE_LT_003_Draw(SubForm& form, Graphics& g) {
    // The first group's driver stands in as the designer. `chara_` holds on to the character, so
    // the reference below stays valid while the window is drawn. The group must exist and have a
    // driver.
    form.chara_ = App().groups_[0]->GetDriver();
    Character& designer = *form.chara_;
    const WindowRect wnd =
        form.DrawWindow(g, 218, 152, LT("<0>さん", designer.name_), 8, 24, 21, 0, form.page_, form.textAry_.Length());
    g.SetColor(app::COLOR_FONT_LIGHTBLUE);
    g.DrawString(LT("車体設計中"), WINDOW_MIDDLE, GetBoxHeaderY(wnd.boxTop), Graphics::ANCHOR_CENTER);
    // The middle of the same span that `DrawDesignSpecs` divides into columns, so a change to its
    // edges has to be made here too.
    g.DrawString(LT("完了"), (wnd.boxLeft + 102 + wnd.boxRight - 10) / 2, wnd.boxBottom - 79, Graphics::ANCHOR_CENTER);
    for (const int picture : {RESDEVCAR_DESIGN, RESDEVCAR_FRAME}) {
        App().resDevCar_->DrawSeb(g, wnd.boxLeft + 10, wnd.boxBottom - 77, picture);
    }
    app::DrawChara(g, wnd.boxLeft + 58, wnd.boxBottom - 38, RESBODY_LABO, 1, designer, 0, -1);
    DrawDesignSpecs(g, wnd);

    // The remark serves as the pattern and the first car's name fills its blank, so a translation
    // is seen with a real name in it.
    DrawFooter(g, wnd, LT(form.textAry_[form.page_], App().carData_[0]->GetName(0)), app::COLOR_FONT_BLACK);
    DrawNextMark(g, wnd.right - 5, wnd.bottom - 3);
    GameView::AddTouch(GameView::ID_DLGCMD);
}

bool TYPE_LT_003_Update(SubForm& form) {
    return TurnPages(form, form.textAry_.Length());
}

// ---- The speech balloons ----

void TYPE_LT_004_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 180, 90, "", 8, 8, 8, 0, form.page_, app::FUKIDASHI_END);
    // The page number is itself the number of the balloon. Pages run from 0 to one below
    // `FUKIDASHI_END`, the limit that the update also uses.
    app::DrawFukidashi(g, WINDOW_MIDDLE, wnd.boxBottom - 18, form.page_, form.frame_, 1);
}

bool TYPE_LT_004_Update(SubForm& form) {
    return TurnPages(form, app::FUKIDASHI_END);
}

}  // namespace

void RegisterViewerWindows(WindowRegistry& windows) {
    // This window has no init step and draws `list1_` as it finds it, so the list has to be filled
    // before the window is shown.
    windows.Add(TYPE_LT_001, {.draw = TYPE_LT_001_Draw, .update = TYPE_LT_001_Update});
    windows.Add(TYPE_LT_002, {.draw = TYPE_LT_002_Draw, .update = TYPE_LT_002_Update});
    // The init step is needed here because the remarks are gathered from a table and the drawing
    // reads them at once.
    windows.Add(TYPE_LT_003, {.init = TYPE_LT_003_Init, .draw = TYPE_LT_003_Draw, .update = TYPE_LT_003_Update});
    windows.Add(TYPE_LT_004, {.draw = TYPE_LT_004_Draw, .update = TYPE_LT_004_Update});
}

}  // namespace game
