// The lists of the team's people: all crews or one, the transfer of people between crews, and the registration of
// mechanics for a training course. The offer list and the crew window's list of members are drawn here too, and the
// crew icons of a row give the person that crew in whichever list shows them.
#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/render/resource_manager.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/records/character.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/team_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/game.h"
#include "game/core/sounds.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/time_text.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/people_list.h"
#include "game/staff/staff.h"
#include "game/staff/staff_windows.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

/// The frame of a bust that looks at the player.
constexpr int FACE_FRAME = 2;
using namespace staff_windows;

// The step from row to row. Bands and touch areas are 2 pixels lower than this, so neighbouring
// rows do not touch.
constexpr int ROW_HEIGHT = 18;
constexpr int HEADING_BAND = app::Opaque(255, 255, 200);
constexpr int HEADING_TEXT = app::Opaque(0, 0, 255);
constexpr int HEADING_RULE = app::Opaque(153, 153, 153);
constexpr int STATUS_COLUMN = 24;
// The step between crew badges in the transfer. Their touch areas are 22 wide, which leaves 3
// pixels between two crews.
constexpr int CREW_ICON_APART = 25;
constexpr int SLOT_APART = 17;
constexpr int MINI_ARROW_DOWN = 3;  ///< The down arrow of `RESCOM_MINI_ARW`, which marks the current column.
/// A crew badge as high as a row.
constexpr float ICON_SCALE = 0.36f;
/// A face in a place of the course.
constexpr float SLOT_FACE_SCALE = 0.75f;

// The crew view differs in more than its title: its select_ stands one above the list row, its
// page is value1_, and its rows are drawn without scrolling. Code that indexes list1_ by select_
// has to allow for this.
bool IsCrewView(const SubForm& form) {
    return form.type_ == TYPE_GROUPINFO;
}

// The page of the window picks the column that is shown. The page is clamped to the tabs, and a
// form without tabs falls back to the name.
int GetColumnKind(const SubForm& form) {
    return form.tabs_ && form.tabs_.Length() > 0 ? form.tabs_[std::clamp(form.page_, 0, form.tabs_.Length() - 1)]
                                                 : COLUMN_NAME;
}

const char* GetTitle(int type) {
    switch (type) {
        case TYPE_MEC_TRAINING_MEMBER:
            return "教育するﾒｶﾆｯｸの登録";
        case TYPE_ASSIGN_CHANGE:
            return "人事異動";
        case TYPE_OFFERLIST:
            return "契約可能な人材";
        default:
            return "ｸﾞﾙｰﾌﾟﾒﾝﾊﾞｰ";
    }
}

// The course window is 22 higher than the other lists, 218 against 196, because the registration
// places lie under its rows.
int GetHeight(int type) {
    if (type == TYPE_GROUPINFO) return 186;
    return type == TYPE_MEC_TRAINING_MEMBER ? 218 : 196;
}

// ---- Set-up ----

void AddCrewRows(std::vector<int>& rows, const Group& crew, bool withDriver, bool heading) {
    if (heading) rows.push_back(CrewHeading(crew.id_));
    if (withDriver && crew.driver_ != -1) rows.push_back(crew.driver_);
    for (int mechanic : crew.mechanic_) {
        rows.push_back(mechanic);
    }
}

// Goes through the crews twice so that drivers and mechanics form two blocks, each in crew order.
// Whoever is in a crew gets a row, which ApplyTransfer relies on when it empties the crews and
// refills them from this list.
Array<int> ListTransfer() {
    std::vector<int> rows{ROW_DRIVERS};
    for (const Ref<Group>& crew : App().groups_) {
        if (crew->driver_ != -1) rows.push_back(crew->driver_);
    }
    rows.push_back(ROW_MECHANICS);
    for (const Ref<Group>& crew : App().groups_) {
        for (int mechanic : crew->mechanic_) {
            rows.push_back(mechanic);
        }
    }
    return Array<int>::From(rows);
}

// The driver's row exists even without a driver, so the mechanics' heading stays at index 2. The
// row for a free mechanic appears while the crew is below GetMechanicMax(); choosing either of the
// two free places opens the offers.
Array<int> ListOneCrew(const Group& crew) {
    std::vector<int> rows{ROW_DRIVERS, crew.driver_ == -1 ? ROW_NO_DRIVER : crew.driver_, ROW_MECHANICS};
    AddCrewRows(rows, crew, false, false);
    if (crew.mechanic_.Size() < app::GetMechanicMax()) rows.push_back(ROW_FREE_MECHANIC);
    return Array<int>::From(rows);
}

// Crews without members are left out, and arg2_ of 1 leaves out the drivers. Headings are added
// when there is more than one crew.
Array<int> ListAllCrews(SubForm& form) {
    std::vector<int> rows;
    const bool severalCrews = App().groups_.Length() > 1;
    for (const Ref<Group>& crew : App().groups_) {
        if (crew->GetMemberNum() == 0) continue;
        const int first = static_cast<int>(rows.size());
        AddCrewRows(rows, *crew, form.arg2_ != 1, severalCrews);
        // With several crews this index is the crew's heading, not its first person.
        if (form.group_ && crew == form.group_) form.select_ = first;
    }
    return Array<int>::From(rows);
}

void TYPE_MEMBERLIST_Init(SubForm& form) {
    // -1 means that no row has been picked yet. ListAllCrews may replace it with the row of
    // form.group_; if it does not, the first usable row is taken below.
    form.select_ = -1;
    if (form.type_ == TYPE_ASSIGN_CHANGE) {
        form.list1_ = ListTransfer();
        // In the transfer list2_ runs parallel to list1_ and holds the chosen crew of that row, -1
        // for headings. In the course window the same field holds the people registered, one for
        // each place.
        form.list2_ = Array<int>(form.list1_.Length());
        for (int row = 0; row < form.list1_.Length(); row++) {
            form.list2_[row] = IsPerson(form.list1_[row]) ? GetChara(form.list1_[row]).GetGroup() : -1;
        }
    } else if (form.arg1_ >= 0) {
        form.list1_ = ListOneCrew(*App().groups_[form.arg1_]);
    } else {
        form.list1_ = ListAllCrews(form);
    }
    if (form.select_ < 0) form.select_ = form.list1_.Length() <= 1 ? 0 : GetFirstRow(form.list1_);
    form.tabs_ = MakeTabs(form.type_ == TYPE_ASSIGN_CHANGE ? COLUMN_ASSIGN : COLUMN_NAME, form.list1_);
}

// ---- Drawing ----

struct RowPlace {
    int y;
    int left;
    int right;
};

/// The crew's badge in the team's colour; a crew that is not picked is greyed.
void DrawCrewIcon(Graphics& g, int crew, int x, int y, bool bright) {
    constexpr int CREWS_PER_COLOUR = 3;
    // The frames lie in blocks of three crews, one block per colour: crew 1 in colour 2 is frame 1
    // + 3 * 2 = 7. A crew index above 2 would run into the next colour's block.
    const int frame = crew + CREWS_PER_COLOUR * App().teamData_[0]->color_;
    const ScopedBlend dimmed(g, bright ? Graphics::BLEND_NONE : Graphics::BLEND_GRAYSCALE, app::Opaque(255, 255, 255));
    const ScopedZoom small(g, static_cast<float>(x), static_cast<float>(y), ICON_SCALE);
    App().resGame_->DrawSebAnchor(g, 0, 0, RESGAME_CREW_ICON, frame, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
}

// Takes the list entry, not its index. Crew headings have to be recognised first, since the
// comparison below only tells the drivers' heading from the mechanics'.
String GetHeadingLabel(int row) {
    if (IsCrewHeading(row)) return LT("ｸﾞﾙｰﾌﾟ");
    return row > ROW_MECHANICS ? LT("ﾄﾞﾗｲﾊﾞｰ") : LT("ﾒｶﾆｯｸ");
}

void DrawHeadingRow(Graphics& g, int row, const RowPlace& place) {
    FillRect(g, place.left, place.y, place.right - place.left, ROW_HEIGHT - 2, HEADING_BAND);
    DrawText(g, GetHeadingLabel(row), place.left + 6, place.y + 3, HEADING_TEXT);
    DrawLine(g, place.left, place.y + ROW_HEIGHT - 2, place.right, place.y + ROW_HEIGHT - 2, HEADING_RULE);
    if (IsCrewHeading(row) && App().groups_.Length() > 1)
        DrawCrewIcon(g, CrewOfHeading(row), place.right - 12, place.y + 8, true);
}

void DrawEmptyPlace(Graphics& g, int row, const RowPlace& place, int color) {
    DrawText(g, row == ROW_NO_DRIVER ? LT("ﾄﾞﾗｲﾊﾞｰと契約する") : LT("ﾒｶﾆｯｸを雇用する"), place.left + 30, place.y + 3,
             color);
}

// Columns are counted from the right edge, and the result is the middle of the column. The last
// status lies at right - 14, the one before it at right - 38.
int GetStatusX(const RowPlace& place, int index) {
    const int columns = static_cast<int>(Character::MAIN_STATUS.size());
    return place.right - STATUS_COLUMN / 2 - 2 - STATUS_COLUMN * (columns - 1 - index);
}

void DrawStatuses(Graphics& g, const Character& chara, const RowPlace& place, int color) {
    for (int index = 0; index < std::ssize(Character::MAIN_STATUS); index++) {
        const int value = chara.GetStatus(Character::MAIN_STATUS[index]);
        // A mechanic's zero is shown as a dash, while a driver's zero stays a number.
        const String text = value == 0 && chara.IsMechanic() ? String("－") : String(Concat(value));
        DrawText(g, text, GetStatusX(place, index), place.y + 3, color, CENTER);
    }
}

String GetSkillLevelText(const Character& chara, int skill) {
    const int level = chara.skillLevels_[skill];
    return level > 0 ? Concat(LT("Lv."), level) : LT("未");
}

// One skill gets its name and the other shrinks to icon and level at the right edge. On the first
// skill page slot 0 is named, on the second slot 1. The small form has one fixed position, so the
// layout holds for two slots.
void DrawSkills(Graphics& g, const Character& chara, const RowPlace& place, int namedSlot, int color) {
    const Array<int> slots = chara.GetSkillSlots();
    const int nameX = place.left + 50;
    for (int slot = 0; slot < slots.Length(); slot++) {
        SkillData& skill = *App().skillData_[slots[slot]];
        if (slot == namedSlot) {
            app::DrawIcon(g, nameX, place.y, skill);
            DrawFitted(g, LT(skill.name_), nameX + 18, place.y + 3, place.right - nameX - 82, color);
            DrawText(g, GetSkillLevelText(chara, skill.id_), place.right - 44, place.y + 3, color, RIGHT);
        } else {
            app::DrawIcon(g, place.right - 40, place.y, skill);
            DrawText(g, GetSkillLevelText(chara, skill.id_), place.right - 4, place.y + 3, color, RIGHT);
        }
    }
}

// A negative cost is money that the person brings in: -300 is shown as 300 in the better colour
// with its own label. A positive cost turns to the worse colour when the team can't pay it.
void DrawContract(Graphics& g, const Character& chara, const RowPlace& place, int color) {
    const int cost = chara.GetContractCost();
    if (cost < 0) {
        DrawText(g, LT("持込"), place.right - 64, place.y + 3, BETTER, RIGHT);
        DrawText(g, YEN(-cost), place.right - 4, place.y + 3, BETTER, RIGHT);
    } else {
        DrawText(g, YEN(cost), place.right - 4, place.y + 3, app::CheckMoney(cost) ? color : WORSE, RIGHT);
    }
}

int CountRegistered(const SubForm& form) {
    return static_cast<int>(std::ranges::count_if(form.list2_, IsPerson));
}

int64_t GetCoursePrice(const SubForm& form, int mechanics) {
    return static_cast<int64_t>(mechanics) * form.building_->GetTrainingCost();
}

void DrawTrainingCost(SubForm& form, Graphics& g, const RowPlace& place, int color) {
    const int registered = CountRegistered(form);
    const bool full = registered == form.list2_.Length();
    // The colour answers whether one more registration could be paid, not whether this mechanic
    // alone could. At 100 a head with 2 of 3 places taken, 300 is checked. With all 3 taken it is
    // still 300, because a newcomer then replaces somebody.
    const int64_t price = GetCoursePrice(form, registered + (full ? 0 : 1));
    DrawText(g, YEN(form.building_->GetTrainingCost()), place.right - 4, place.y + 3,
             app::CheckMoney(price) ? color : WORSE, RIGHT);
}

// The badges line up from the right edge: with three crews, crew 2 lies at right - 12, crew 1 at
// right - 37 and crew 0 at right - 62. The touch value carries the row and the option carries the
// crew; OnAssign needs both.
void DrawAssignIcons(SubForm& form, Graphics& g, int row, const RowPlace& place) {
    const int crews = App().groups_.Length();
    for (int crew = 0; crew < crews; crew++) {
        const int x = place.right - 12 - CREW_ICON_APART * (crews - 1 - crew);
        DrawCrewIcon(g, crew, x, place.y + 8, form.list2_[row] == crew);
        AddTouchRect(g, GameView::ID_ASSIGN, Rect(x - 11, place.y, 22, ROW_HEIGHT - 2), GameView::VALUE_SELECT | row,
                     TouchOption::Create(Array<int>{crew}));
    }
}

void DrawColumns(SubForm& form, Graphics& g, int row, const Character& chara, const RowPlace& place, int color) {
    const int nameX = place.left + 50;
    const int kind = GetColumnKind(form);
    switch (kind) {
        case COLUMN_STATUS:
            DrawStatuses(g, chara, place, color);
            return;
        case COLUMN_SKILL1:
        case COLUMN_SKILL2:
            DrawSkills(g, chara, place, kind - COLUMN_SKILL1, color);
            return;
        default:
            break;
    }
    // The transfer keeps 80 pixels free for the badges. Three of them reach 62 + 11 = 73 pixels in
    // from the right edge.
    const int nameWidth = kind == COLUMN_ASSIGN ? place.right - nameX - 80 : place.right - nameX - 68;
    DrawFitted(g, chara.name_, nameX, place.y + 3, nameWidth, color);
    if (kind == COLUMN_NAME && chara.IsDriver()) {
        DrawText(g, LT("残り"), place.right - 42, place.y + 3, LABEL, RIGHT);
        DrawText(g, LT("<0>日", chara.contract_), place.right - 4, place.y + 3, color, RIGHT);
    } else if (kind == COLUMN_CONTRACT) {
        DrawContract(g, chara, place, color);
    } else if (kind == COLUMN_TRAINING_COST) {
        DrawTrainingCost(form, g, place, color);
    } else if (kind == COLUMN_ASSIGN) {
        DrawAssignIcons(form, g, row, place);
    }
}

void DrawPersonRow(SubForm& form, Graphics& g, int row, Character& chara, const RowPlace& place, int color) {
    app::DrawChara(g, place.left + 16, place.y + 15, RESBODY_BUSTUP, FACE_FRAME, chara, 0, -1);
    DrawDigits(g, RESCOM_NUM_LEVEL, chara.level_, place.left + 44, place.y + 4, RIGHT);
    DrawColumns(form, g, row, chara, place, color);
    if (form.type_ == TYPE_OFFERLIST && chara.new_) {
        DrawCom(g, RESCOM_NEW, 0, place.left + 2, place.y);
        // Counts how often the mark of a new person has been drawn, by the person's id. Rows
        // scrolled out of view are not drawn and so are not counted.
        if (form.list3_) form.list3_[chara.id_]++;
    }
}

// In the crew view select_ 3 lights row 2. While select2_ is not 0 the cursor is on a command, so
// no row is lit.
bool IsSelectedRow(const SubForm& form, int row) {
    const int selected = IsCrewView(form) ? form.select_ - 1 : form.select_;
    return row == selected && !IsHeading(form.list1_[row]) && form.select2_ == 0;
}

void DrawRow(SubForm& form, Graphics& g, int row, const RowPlace& place) {
    const int entry = form.list1_[row];
    const Rect area(place.left + 1, place.y, place.right - place.left - 2, ROW_HEIGHT - 2);
    // The opposite of the shift in IsSelectedRow: touching row 2 of the crew view has to give
    // select_ 3. The two must change together.
    const int value = IsCrewView(form) ? row + 1 : row;
    if (IsHeading(entry)) {
        DrawHeadingRow(g, entry, place);
        AddTouchRect(g, GameView::ID_SLIST, area, GameView::VALUE_SELECT | value);
        return;
    }
    const bool selected = IsSelectedRow(form, row);
    const int color = LightRow(g, area, selected);
    AddTouchRect(g, GameView::ID_SLIST, area, GameView::VALUE_SELECT | value);
    if (selected) DrawListCursor(g, place.left - 8, place.y + 8);
    if (IsPerson(entry)) {
        DrawPersonRow(form, g, row, GetChara(entry), place, color);
    } else {
        DrawEmptyPlace(g, entry, place, color);
    }
}

void DrawColumnHeadings(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const int y = GetBoxHeaderY(wnd.boxTop);
    const RowPlace place{y, wnd.boxLeft + 2, wnd.boxRight - 2};
    DrawCom(g, RESCOM_LEVEL, 0, wnd.boxLeft + 24, y + 1);
    const int nameX = place.left + 50;
    // The crew view takes its heading from the first tab, so its tabs must not be empty. The other
    // lists follow the current page.
    switch (const int kind = IsCrewView(form) ? form.tabs_[0] : GetColumnKind(form)) {
        case COLUMN_STATUS:
            for (int index = 0; index < std::ssize(Character::MAIN_STATUS); index++) {
                DrawFitted(g, LT(Character::STATUSNAME[Character::MAIN_STATUS[index]]), GetStatusX(place, index), y,
                           STATUS_COLUMN - 1, LABEL, CENTER);
            }
            break;
        case COLUMN_SKILL1:
        case COLUMN_SKILL2:
            DrawText(g, LT("スキル"), nameX, y, LABEL);
            break;
        case COLUMN_ASSIGN:
            DrawText(g, LT("配属先をタッチ!!"), place.right - 4, y, LABEL, RIGHT);
            break;
        default:
            DrawText(g, LT("名前"), nameX, y, LABEL);
            if (kind == COLUMN_CURRENT) {
                DrawText(g, LT("現在"), place.right - 30, y, LABEL, RIGHT);
                DrawCom(g, RESCOM_MINI_ARW, MINI_ARROW_DOWN, place.right - 27, y + 4);
            }
            if (kind == COLUMN_CONTRACT && form.arg1_ != OFFER_MECHANICS)
                DrawText(g, LT("契約金"), place.right - 4, y, LABEL, RIGHT);
            if (kind == COLUMN_TRAINING_COST) DrawText(g, LT("費用"), place.right - 4, y, LABEL, RIGHT);
            break;
    }
}

// The page count means two things: in the crew view the pages are the crews, in the other lists
// they are the columns in tabs_.
WindowRect DrawFrame(SubForm& form, Graphics& g) {
    const bool crewView = IsCrewView(form);
    const int page = crewView ? form.value1_ : form.page_;
    const int pages = crewView ? App().groups_.Length() : form.tabs_.Length();
    return form.DrawWindow(g, 218, GetHeight(form.type_), LT(GetTitle(form.type_)), 8, 24, crewView ? 8 : 21,
                           WNDFLAG_BOX, page, pages);
}

// ---- The registration of mechanics for a course ----

/// Where the registration places lie, under the rows.
int GetSlotsY(const WindowRect& wnd) {
    // The 6 is the same offset from the box at which TYPE_MEMBERLIST_Draw starts its rows. If one
    // moves, the places would drift away from the list.
    return wnd.boxTop + 6 + LIST_ROWS_SHOWN * ROW_HEIGHT + 10;
}

// Centres the row of places in the box. Three places lie at -17, 0 and +17 from the middle; two
// lie at -8 and +9 because of the integer division.
int GetSlotX(const WindowRect& wnd, int slot, int slots) {
    return wnd.boxLeft + (wnd.boxRight - wnd.boxLeft) / 2 - SLOT_APART * (slots - 1) / 2 + SLOT_APART * slot;
}

/// Flights take longer the further they go.
int GetFlightLength(float distance) {
    // The fraction is cut off: 250 pixels take 4 + 2 = 6 frames, and anything under 100 takes 4.
    return 4 + static_cast<int>(distance / 100.0f);
}

void DrawFlight(Graphics& g, CourseFlight& flight, const WindowRect& wnd, int slots) {
    // The first draw fixes the start and the length, since the box position is known here and not
    // in Register. From then on the length is above 0 and AdvanceFlights may end the flight.
    if (flight.length == 0) {
        flight.fromX = static_cast<float>(wnd.boxLeft + 18);
        flight.fromY = static_cast<float>(wnd.boxTop + 6 + ROW_HEIGHT * flight.row + 15);
        const float dx = static_cast<float>(GetSlotX(wnd, flight.slot, slots)) - flight.fromX;
        const float dy = static_cast<float>(GetSlotsY(wnd)) - flight.fromY;
        flight.length = GetFlightLength(std::sqrt(dx * dx + dy * dy));
    }
    const float t = static_cast<float>(flight.frame) / static_cast<float>(std::max(flight.length, 1));
    const float toX = static_cast<float>(GetSlotX(wnd, flight.slot, slots));
    const float toY = static_cast<float>(GetSlotsY(wnd));
    const float x = flight.fromX + (toX - flight.fromX) * t;
    // A parabola that is 0 at both ends and reaches 30 pixels at t = 0.5. It is subtracted below
    // because y grows downwards.
    const float lift = 30.0f * t * (1.0f - t) * 4.0f;
    const float y = flight.fromY + (toY - flight.fromY) * t - lift;
    // Grows from 0.375 to 0.825, so the face arrives slightly larger than the 0.75 at which
    // DrawCourse shows it at rest.
    const float scale = (0.5f + 0.6f * t) * SLOT_FACE_SCALE;
    const ScopedZoom zoom(g, x, y, scale);
    // The strength of the white goes into the top byte: fully white at the start, the plain face
    // on arrival.
    const int whiteness = static_cast<int>(255.0f * (1.0f - t));
    const ScopedBlend fade(g, Graphics::BLEND_COLOR, (whiteness << 24) | 0xFFFFFF);
    app::DrawChara(g, 0, 0, RESBODY_BUSTUP, FACE_FRAME, GetChara(flight.chara), 0, -1);
}

// DrawCourse leaves a place empty while its face is in the air, or the person would be seen twice.
bool IsFlying(SubForm& form, int slot) {
    const auto& flights = form.State<CourseRegistration>().flights;
    return std::ranges::any_of(flights, [slot](const CourseFlight& flight) { return flight.slot == slot; });
}

void DrawCourse(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const int slots = form.list2_.Length();
    const int y = GetSlotsY(wnd);
    for (int slot = 0; slot < slots; slot++) {
        const int x = GetSlotX(wnd, slot, slots);
        DrawRect(g, x - 7, y - 8, 14, 14, HEADING_RULE);
        if (IsPerson(form.list2_[slot]) && !IsFlying(form, slot)) {
            const ScopedZoom small(g, static_cast<float>(x), static_cast<float>(y + 5), SLOT_FACE_SCALE);
            app::DrawChara(g, 0, 0, RESBODY_BUSTUP, FACE_FRAME, GetChara(form.list2_[slot]), 0, -1);
        }
    }
    // The box holds the rows and the places, so the price and the time flank the start command under it.
    const int registered = CountRegistered(form);
    const int64_t price = GetCoursePrice(form, registered);
    const int lineY = GetBoxFooterY(wnd.boxBottom);
    DrawText(g, LT("費用"), wnd.boxLeft + 2, lineY, LABEL);
    DrawText(g, YEN(price), wnd.boxLeft + 70, lineY, app::CheckMoney(price) ? INK : WORSE, RIGHT);
    const int64_t time = static_cast<int64_t>(registered) * form.building_->GetTrainingTime();
    DrawText(g, app::GetTimeTextUnit(time, true, 2, false, u' '), wnd.boxRight - 2, lineY, INK, RIGHT);
    const Rect command =
        form.DrawCommand(g, LT("スタート"), WINDOW_MIDDLE, lineY, CENTER, form.select2_ == 1, form.select2_ == 1);
    // The 1 is the value that UpdateCourse compares select2_ with before it starts the course.
    AddTouchRect(g, GameView::ID_DLGCMD, command, GameView::VALUE_SELECT2 | 1);
    // The flights are drawn last so that they pass over the rows, the places and the lines below.
    for (CourseFlight& flight : form.State<CourseRegistration>().flights) {
        DrawFlight(g, flight, wnd, slots);
    }
}

// ---- The transfer ----

/// The first crew that would have too many drivers or mechanics, and what it would have too many of.
std::optional<std::pair<int, const char*>> FindOverfullCrew(SubForm& form) {
    // Drivers are looked at in all crews before any mechanics, so two drivers in crew 2 are named
    // before a surplus of mechanics in crew 0. The limits have to match HasOverfullCrew, or the
    // footer and the key would disagree.
    const std::vector<std::array<int, 2>> counts = GetGroupAssignInfo(form);
    for (int crew = 0; crew < std::ssize(counts); crew++) {
        if (counts[crew][0] > 1) return std::pair{crew, "<0>のﾄﾞﾗｲﾊﾞｰが多すぎます"};
    }
    for (int crew = 0; crew < std::ssize(counts); crew++) {
        if (counts[crew][1] > app::GetMechanicMax()) return std::pair{crew, "<0>のﾒｶﾆｯｸが多すぎます"};
    }
    return std::nullopt;
}

// The warning takes the place of the command, so no touch area for finishing exists while a crew
// is overfull. FinishTransfer repeats the test for the key itself.
void DrawTransferFooter(SubForm& form, Graphics& g, const WindowRect& wnd) {
    if (const auto overfull = FindOverfullCrew(form)) {
        const auto [crew, text] = *overfull;
        DrawFooter(g, wnd, LT(text, App().groups_[crew]->GetName()), WORSE);
        return;
    }
    const Rect command =
        form.DrawCommand(g, LT("完了する"), WINDOW_MIDDLE, GetBoxFooterY(wnd.boxBottom), CENTER, true, false);
    AddTouchRect(g, GameView::ID_DLGCMD, command, 0, TouchOption::Create()->Keys(Canvas::KEY_USER1));
}

void DrawFooterLine(SubForm& form, Graphics& g, const WindowRect& wnd) {
    if (form.type_ == TYPE_MEMBERLIST || (form.type_ == TYPE_OFFERLIST && PeopleOf(form.list1_).Length() > 0))
        DrawFooter(g, wnd, LT("タッチで詳細を見ます"), LABEL);
    if (form.type_ == TYPE_ASSIGN_CHANGE) DrawTransferFooter(form, g, wnd);
    if (form.type_ == TYPE_MEC_TRAINING_MEMBER) DrawCourse(form, g, wnd);
}

/// Selects the person's row, and on release gives them the crew that the area names.
bool OnAssign(SubForm& form, TouchEvent& e) {
    if (e.type != TouchEvent::TYPE_UP && e.type != TouchEvent::TYPE_ENTER) return false;
    // Has to come before the lines below, which use select_ as the row that was touched.
    GameView::Set(e.component->value, e.component);
    if (e.type == TouchEvent::TYPE_UP && form.list1_[form.select_] >= 0)
        form.list2_[form.select_] = e.component->option->args[0];
    return false;
}

}  // namespace

// Counts the choice in list2_, giving {drivers, mechanics} by crew index: one driver and three
// mechanics chosen for crew 1 make counts[1] = {1, 3}. Headings and people without a crew are
// skipped, which also keeps -1 from being used as an index.
std::vector<std::array<int, 2>> GetGroupAssignInfo(SubForm& form) {
    std::vector<std::array<int, 2>> counts(App().groups_.Length(), {0, 0});
    for (int row = 0; row < form.list1_.Length(); row++) {
        const int crew = form.list2_[row];
        if (crew == -1 || !IsPerson(form.list1_[row])) continue;
        counts[crew][GetChara(form.list1_[row]).IsDriver() ? 0 : 1]++;
    }
    return counts;
}

void TYPE_MEMBERLIST_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = DrawFrame(form, g);
    const bool crewView = IsCrewView(form);
    if (crewView) {
        DrawScroll(form, g, wnd, 2, 1, 0, GameView::VALUE_SCROLL);
    } else {
        DrawScroll(form, g, wnd, form.list1_.Length(), LIST_ROWS_SHOWN, 0, GameView::VALUE_SELECT);
    }
    DrawColumnHeadings(form, g, wnd);
    const ScopedFont font(g, 10);
    const int first = crewView ? 0 : form.scrollValue_;
    // The end is limited by the list's length, so a list shorter than the visible rows is not read
    // past its end.
    const int last = crewView ? form.list1_.Length() : std::min(first + LIST_ROWS_SHOWN, form.list1_.Length());
    const int top = wnd.boxTop + (crewView ? 10 : 6);
    for (int row = first; row < last; row++) {
        DrawRow(form, g, row, {top + ROW_HEIGHT * (row - first), wnd.boxLeft + 2, wnd.boxRight - 2});
    }
    // An offer list without people shows this line instead of a footer and leaves early.
    if (form.type_ == TYPE_OFFERLIST && PeopleOf(form.list1_).Length() == 0) {
        DrawText(g, LT("応募が一件もありません"), WINDOW_MIDDLE, top + 3, INK, CENTER);
        return;
    }
    if (!crewView) DrawFooterLine(form, g, wnd);
}

void RegisterPeopleListWindow(WindowRegistry& windows) {
    windows.Add(TYPE_MEMBERLIST,
                {.init = TYPE_MEMBERLIST_Init, .draw = TYPE_MEMBERLIST_Draw, .update = TYPE_MEMBERLIST_Update});
}

// The handler is bound to the id that DrawAssignIcons gives its areas, so a window that draws the
// badges through it needs no handler of its own.
void RegisterAssignIcons(WindowRegistry& windows) {
    windows.AddTouch(GameView::ID_ASSIGN, OnAssign);
}

}  // namespace game
