/*
 * Builds, draws and runs the column of rows that menu windows share. AddMenu stores rows in the
 * form's `menus_` as pairs of an item number and a state; FrameMenu, run once per update, advances
 * the opening and the cursor and hands a chosen row to the caller; DrawMenu paints the same rows
 * and registers their touch areas. Both sides meet only in the form's fields: `menus_`, `select_`
 * for the cursor and `frame_` for the opening. The remaining functions decide which rows carry a
 * "new" mark or a guide's pointer, from the game's records and from the menu hierarchy.
 */
#include "game/subwindow/menu_frame.h"

#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/game_flags.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/resources/com.h"
#include "game/core/save_slots.h"
#include "game/online/my_friend.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "game/screen/popup_panel.h"
#include "game/screen/sprite_drawing.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/menus.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace game {
namespace {

// `frame_` runs from 0 to this number, and the column and row pictures are scaled by `frame_ /
// OPEN_FRAMES`, so a menu is full size from its third update on.
constexpr int OPEN_FRAMES = 3;
// Indexed by the MENUSTYLE constants. The 74 of the main style is repeated as COLUMN_WIDTH in
// OpenBeside, which puts the next menu at this column's right edge, so the two must change
// together.
constexpr std::array STYLE_WIDTHS = {74, 80, 45};

// The cells of a row of `menus_`, and of TOUCHGUIDE_PARAMS.
constexpr int ROW_ID = 0;
constexpr int ROW_ENABLED = 1;
constexpr int GUIDE_KIND = 0;
constexpr int GUIDE_TARGET = 1;

// A form without a list counts as an empty menu, which lets the drawing and key code work on
// windows that never add a row.
int CountRows(const SubForm& form) {
    return form.menus_ ? form.menus_.Length() : 0;
}

// `row` must lie below CountRows; FrameMenu ensures this by limiting `select_` and by testing for
// an empty menu first.
MenuItem GetItem(const SubForm& form, int row) {
    return {form.menus_[row][ROW_ID], form.menus_[row][ROW_ENABLED] != 0};
}

/// In the main menu and those that it opens, right decides and left goes back.
bool BelongsToMainMenu(SubForm& form) {
    if (form.type_ == TYPE_MAIN_MENU) return true;
    const FormManager& forms = FormManager::GetInstance();
    // Only the window directly beneath counts, so a menu opened from a submenu does not get the
    // side keys. The bottom form has nothing below it, hence the test for an index above 0.
    const int index = forms.GetFormIndex(RefOf(form));
    const Ref<SubForm> below = index > 0 ? As<SubForm>(forms.GetForm(index - 1)) : nullptr;
    return below && below->type_ == TYPE_MAIN_MENU;
}

void GoBack(SubForm& form, int result) {
    // An open popup panel takes the back press for itself: the first press closes the panel and
    // leaves the menu, the next one closes the menu with `result`. Without a game form there is no
    // panel to ask about, and the menu closes at once.
    const Ref<PopupPanel> panel = App().frmGame_ ? App().frmGame_->popupPanel_ : nullptr;
    if (panel && panel->IsOpen()) {
        panel->Close(false);
    } else {
        form.Pop(result);
    }
}

/// The frame of RESCOM_ICON.
int GetMenuIcon(int menu) {
    switch (menu) {
        case MENU_TALENT:
            return 1;
        case MENU_MACHINE:
            return 2;
        case MENU_LAB:
            return 3;
        case MENU_OFFICE:
        case MENU_INFO:
            return 4;
        case MENU_SYSTEM:
            return 5;
        case MENU_TUNE:
        case MENU_BUILD:
            return 21;
        // Of the main menu's rows, MENU_ENTRY is the one that gets its icon from here.
        default:
            return 0;
    }
}

void DrawOutline(Graphics& g, const Rect& column, int frame) {
    // Whole-number scaling: a column 74 wide is drawn 24, 49 and then 74 wide at frames 1, 2 and
    // 3.
    const auto grown = [frame](int size) { return size * frame / OPEN_FRAMES; };
    const int innerWidth = grown(column.Width - 1);
    // The order matters, as the later shapes cover the top and left of the earlier ones: at full
    // size black remains along the right and bottom, grey on the left and the dark line on top.
    DrawRect(g, column.X, column.Y, grown(column.Width), grown(column.Height), COLOR_BLACK_TEXT);
    DrawRect(g, column.X, column.Y, innerWidth, grown(column.Height - 1), app::Opaque(174, 175, 177));
    DrawLine(g, column.X, column.Y, column.X + innerWidth, column.Y, app::Opaque(77, 84, 85));
}

void DrawMenuIcon(Graphics& g, int x, int y, int menu) {
    Seb& icons = *App().resCom_->seb[RESCOM_ICON];
    const int frame = GetMenuIcon(menu);
    const Sprite icon = icons.GetSprite(frame, 0);
    // The height is fixed and the width follows the sprite's proportions: a sprite of 20 by 10
    // becomes 47 by 23.5. The float constant stands first so that the division is not cut to a
    // whole number.
    app::DrawSebScale(g, x, y, icons, frame, MENU_ICON_SIZE * icon.W() / icon.H(), MENU_ICON_SIZE);
}

void DrawLabel(const SubForm& form, Graphics& g, const Rect& row, int style, const MenuItem& item, bool selected) {
    const String label = At(MENU_STR, item.id);
    const int y = row.Y + (selected ? 9 : 10);
    const int enabledColor = selected ? COLOR_WHITE_TEXT : COLOR_BLACK_TEXT;
    // Grey wins over the cursor's white, so a disabled row stays grey while it is selected; the
    // selected label is also raised by one pixel.
    g.SetColor(item.enabled ? enabledColor : app::COLOR_FONT_GRAY);
    if (style == MENUSTYLE_MAIN) {
        DrawMenuIcon(g, row.X + 3, row.Y + 4, item.id);
        // On a row 74 wide the x is 37 - 9 = 28, just past a square icon, which ends at 3 + 23.5 =
        // 26.5.
        DrawLineInBox(g, label, row.X + row.Width / 2 - 9, y, 40, Graphics::ANCHOR_CENTER);
    } else {
        const int indent = form.type_ == TYPE_SAVE_MENU ? 6 : 10;
        DrawLineInBox(g, label, row.X + indent, y, row.Width - indent - 4, Graphics::ANCHOR_LEFT);
    }
}

void DrawPointers(const SubForm& form, Graphics& g, const Rect& row, int style, int menu, bool selected) {
    constexpr int POINTING_LEFT = 3;
    ResourceManager& common = *App().resCom_;
    const int right = row.X + row.Width;
    if (CheckConnectMenuGuide(menu)) {
        // Changes between 0 and 1 every ten counts of `loopCounter_`: 0 to 9 give 0, 10 to 19 give
        // 1. The guide's pointer stands at its row whether or not the cursor is there.
        const int bob = form.loopCounter_ / 10 % 2;
        common.DrawSeb(g, right - 5 - bob, row.Y + 12, RESCOM_TOUCH_GUIDE, POINTING_LEFT);
    }
    if (!selected) return;
    // The column's left is measured from the window's origin and is never above 0, so judged by it alone every
    // pointer would stand on the right, off the screen for a column kept against its right edge. The side is judged
    // by where the column stands on the screen: one in the right half is pointed at from the left.
    if (g.GetOriginX() + row.X < WINDOW_MIDDLE) {
        common.DrawSeb(g, right + (style == MENUSTYLE_NARROW ? 5 : 2), row.Y + 13, RESCOM_FINGER_L);
    } else {
        common.DrawSeb(g, row.X - 2, row.Y + 13, RESCOM_FINGER_R);
    }
}

void DrawRow(SubForm& form, Graphics& g, const Rect& row, int index, int style, bool cursor) {
    ResourceManager& common = *App().resCom_;
    const MenuItem item = GetItem(form, index);
    const bool selected = index == form.select_;
    const int perMille = form.frame_ * 1000 / OPEN_FRAMES;
    // The picture holds two frames per style, unselected and then selected: a selected row of the
    // narrow style uses 2 * 2 + 1 = 5. The scale grows with the column: 333, 666, 1000.
    app::DrawSeb(g, row.X + 1, row.Y + 1, *common.seb[RESCOM_MENU_ROW], common.img, 2 * style + (selected ? 1 : 0),
                 perMille, perMille);
    const int id = form.type_ == TYPE_MAIN_MENU ? GameView::ID_MAINMENU : GameView::ID_SUBMENU;
    // Touch areas are registered as part of drawing. The value carries the row's index, so the
    // order drawn must be that of `menus_`.
    AddTouchRect(g, id, row, GameView::VALUE_SELECT + index);

    DrawLabel(form, g, row, style, item, selected);
    if (CheckNewMenu(item.id)) common.DrawSeb(g, row.X - (style == MENUSTYLE_MAIN ? 0 : 10), row.Y + 2, RESCOM_NEW);
    // A menu with another window over it loses its pointers, so only the top one shows a finger.
    if (cursor && app::IsTopForm(form)) DrawPointers(form, g, row, style, item.id, selected);
}

// ---- What is new ----

template <class Record, class Test>
bool AnyNew(const Table<Record>& table, Test test) {
    // Empty records and those not marked new are passed over before `test` runs, so a test can
    // take its record by reference and need not look at `new_`.
    return std::ranges::any_of(table,
                               [&](const Ref<Record>& record) { return record && record->new_ && test(*record); });
}

bool HasNewFacility() {
    return AnyNew(App().chipModels_, [](const ChipModel& model) { return model.state_ == ChipModel::STATE_FINDED; });
}

bool HasNewResearch() {
    // Before the laboratory exists the main menu has no row for it, so new research must not be
    // reported for MENU_ANY either.
    return app::Check(app::FLAG_LABORATORY) &&
           AnyNew(App().itemData_, [](const ItemData& item) { return item.category_ == ItemData::CATEGORY_RESEARCH; });
}

bool HasNewApplicant() {
    return AnyNew(App().characters_, [](const Character& person) {
        // A mechanic on offer is left out until the game's own mechanic flag is set; anyone else
        // needs only to be on offer and without a team.
        return !person.team_ && person.isOffer_ &&
               (!person.Check(Character::FLAG_MECHANIC) || app::Check(app::FLAG_MECHANIC));
    });
}

bool IsListedRace(const EntryData& entry) {
    const bool listed = entry.type_ == EntryData::TYPE_FREE || entry.type_ == EntryData::TYPE_GRANDPRIX ||
                        entry.type_ == EntryData::TYPE_RIVAL;
    return listed && entry.state_ == EntryData::STATE_FINDED;
}

bool HasNewRace() {
    const auto isOpen = [](const LicenseData& license) { return license.state_ == LicenseData::STATE_FINDED; };
    return AnyNew(App().entryData_, IsListedRace) || AnyNew(App().licenseData_, isOpen) ||
           (app::Check(app::FLAG_MATCHRACE) && SaveInt(SAVEI_MATCH_NEW) == 1);
}

}  // namespace

// Rows appear in the order of the calls. Each call builds a list one longer, copies the old rows
// to its front and puts it in place of the old one; a form with no list yet ends up with one row.
void AddMenu(SubForm& form, int menuId, bool enabled) {
    const Array<Array<int>> rows(CountRows(form) + 1);
    std::ranges::copy(form.menus_ ? form.menus_.Span() : std::span<Array<int>>(), rows.begin());
    rows[rows.Length() - 1] = {menuId, enabled ? 1 : 0};
    form.menus_ = rows;
}

// An empty result covers both "nothing pressed" and "went back", and in the second case the form
// may already have been popped, so callers should do little more than return.
std::optional<MenuItem> FrameMenu(SubForm& form, int backResult) {
    form.frame_ = std::min(form.frame_ + 1, OPEN_FRAMES);
    FormManager::GetInstance().DrawAllForms();
    const int rows = CountRows(form);
    // A menu that opens again may have fewer rows than before (the main menu, made once, after loading a game without
    // the laboratory): the row that was chosen would be gone, and deciding it would read past the list.
    form.select_ = StepUpDown(std::clamp(form.select_, 0, std::max(rows - 1, 0)), rows);

    const bool sideKeys = BelongsToMainMenu(form);
    // Testing `rows` first keeps GetItem from reading row 0 of an empty menu. A decision also
    // takes precedence over a back press in the same update.
    if (rows > 0 && (IsDecidePressed() || (sideKeys && IsKeyPressed(Canvas::KEY_RIGHT)))) {
        // Choosing a row cuts the opening short, so a menu that stays visible beneath its submenu
        // is not left half grown.
        form.frame_ = OPEN_FRAMES;
        return GetItem(form, form.select_);
    }
    if (IsBackPressed() || (sideKeys && IsKeyPressed(Canvas::KEY_LEFT))) GoBack(form, backResult);
    return std::nullopt;
}

Rect GetMenuRect(const SubForm& form, Graphics& g, int style) {
    GameView& view = GameView::GetInstance();
    const int width = At(STYLE_WIDTHS, style);
    // Five rows give 5 * 28 + 3 = 143.
    const int height = CountRows(form) * MENU_STEP_H + 3;
    // The column moves only left or up, never right or down. In a game area 240 wide, a main
    // column with its origin at 200 gets 240 - 74 - 200 = -34 and so ends at the edge; with its
    // origin at 100 the result would be 66, and 0 is kept.
    return {std::min(0, view.GetGameWidth() - width - g.GetOriginX()),
            std::min(0, view.GetGameHeight() - height - g.GetOriginY()), width, height};
}

Rect DrawMenu(SubForm& form, Graphics& g, int style, bool cursor) {
    // Two more than MENU_STEP_H, so the touch areas of neighbouring rows overlap by two pixels and
    // leave no gap.
    constexpr int TOUCH_HEIGHT = 30;
    const Rect column = GetMenuRect(form, g, style);
    DrawOutline(g, column, form.frame_);
    for (int i = 0; i < CountRows(form); i++) {
        DrawRow(form, g, {column.X, column.Y + MENU_STEP_H * i, column.Width, TOUCH_HEIGHT}, i, style, cursor);
    }
    return column;
}

bool CheckNewMenu(int menu) {
    switch (menu) {
        case MENU_ANY:
            // Updated friend data is not part of this sum; it marks only the system and friend
            // items.
            return HasNewFacility() || HasNewResearch() || HasNewApplicant() || HasNewRace();
        case MENU_BUILD:
            return HasNewFacility();
        case MENU_LAB:
            return HasNewResearch();
        case MENU_TALENT:
            return HasNewApplicant();
        case MENU_ENTRY:
            return HasNewRace();
        case MENU_SYSTEM:
        case MENU_FRIEND:
            return MyFriend::GetInstance().IsFriendDataUpdated();
        default:
            return false;
    }
}

int GetParentMenu(int menu) {
    // A parent may head several branches, as MENU_OFFICE does, so the search goes on past its
    // first: MENU_RANKING is found in the third. Items in no branch, such as MENU_LAB or
    // MENU_EXIT, give -1.
    for (const MenuBranch& branch : MENU_HIERARCHY) {
        if (std::ranges::find(branch.children, menu) != branch.children.end()) return branch.parent;
    }
    return -1;
}

bool CheckConnectMenu(int menu1, int menu2) {
    // Without the test for -1, MENU_ANY would count as the parent of each item that has none.
    // MENU_OFFICE and MENU_MEMBERLIST are connected in either order; MENU_MEMBERLIST and
    // MENU_FACILITIES, which share a parent, are not.
    const auto opens = [](int parent, int child) { return parent != -1 && GetParentMenu(child) == parent; };
    return menu1 == menu2 || opens(menu1, menu2) || opens(menu2, menu1);
}

bool CheckConnectMenuGuide(int menu) {
    for (int id = 0; id < App().touchGuide_.Length(); id++) {
        const auto& guide = At(app::TOUCHGUIDE_PARAMS, id);
        // The target is compared with a menu item only for guides of the main menu kind. A guide
        // to MENU_SAVE marks the system row of the main menu first, and the save row once the
        // system menu is open.
        if (app::IsTouchGuideVisible(id) && guide[GUIDE_KIND] == TGUIDEKIND_MAIN_MENU &&
            CheckConnectMenu(guide[GUIDE_TARGET], menu))
            return true;
    }
    return false;
}

int GetGuideId(int menu) {
    for (int id = 0; id < TGUIDE_END; id++) {
        if (At(app::TOUCHGUIDE_PARAMS, id)[GUIDE_TARGET] == menu) return id;
    }
    return -1;
}

}  // namespace game
