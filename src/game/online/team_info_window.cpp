// The team's information window: a summary, the car models acquired, the licences and the history, one to a page.

#include <climits>

#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "framework/text/font.h"
#include "framework/text/text_layout.h"
#include "game/cars/car_record.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/owner.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/team_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/save_slots.h"
#include "game/core/util.h"
#include "game/online/game_friend.h"
#include "game/online/game_friend_manager.h"
#include "game/online/team_info.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/facility_drawing.h"
#include "game/screen/form_text.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/paint_records.h"
#include "game/screen/time_text.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {

using RecordType = History::RecordType;

// Places the mechanics of all crews in a zigzag of two depths, then the drivers in a straight line
// to their right. Since x grows with each spot added, the first and last spots give the bounds.
StaffPicture LayOutStaffPicture(const Array<Ref<Group>>& crews) {
    constexpr int STEP = 20;
    StaffPicture picture;
    for (const Ref<Group>& crew : crews) {
        for (const int mechanic : crew->mechanic_) {
            const int k = static_cast<int>(picture.spots.size());
            // Even places stand at y 0 and odd ones 12 to the right and 8 higher: the first four
            // are at (0, 0), (12, -8), (20, 0) and (32, -8).
            picture.spots.push_back({mechanic, k / 2 * STEP + k % 2 * 12, k % 2 * -8});
        }
    }
    const int mechanics = static_cast<int>(picture.spots.size());
    int drivers = 0;
    for (const Ref<Group>& crew : crews) {
        // A crew without a driver takes up no place in the line.
        if (crew->driver_ == -1) continue;
        drivers++;
        // drivers is already counted up here, which leaves a step free after the mechanics. With 3
        // or 4 mechanics the first driver stands at (2 + 1) * 20 = 60 and the second at 80.
        picture.spots.push_back({crew->driver_, ((mechanics + 1) / 2 + drivers) * STEP, 0});
    }
    if (!picture.spots.empty()) {
        // With 4 mechanics and 1 driver the bounds are -8 and 68. Without mechanics the first
        // driver stands at 20, so left is 12 and not -8.
        picture.left = picture.spots.front().x - 8;
        picture.right = picture.spots.back().x + 8;
    }
    return picture;
}

// Builds rows of model ids in sort_ order, beginning a new row when one is full or the body style
// changes. A row is made just when a model is about to go in, so its first cell is never -1;
// DrawModels indexes carData_ with that cell unchecked.
std::vector<std::array<int, MODELS_PER_ROW>> LayOutCarModels() {
    std::vector<Ref<CarData>> models;
    for (const Ref<CarData>& model : App().carData_) {
        if (!model) continue;
        // A hidden model is listed once it is acquired, or while its special lottery term holds.
        const bool shown = !model->Check(CarData::FLAG_HIDE) || model->acquired_ || model->CheckSpecialLotteryTerm();
        if (shown) models.push_back(model);
    }
    // Rows break on a change of style between neighbours, so the models of a style stay together
    // just as far as sort_ places them together.
    std::ranges::stable_sort(models, {}, [](const Ref<CarData>& model) { return model->sort_; });

    std::vector<std::array<int, MODELS_PER_ROW>> rows;
    // Starting as if a row were full makes the first model open one.
    int filled = MODELS_PER_ROW;
    int style = -1;
    for (const Ref<CarData>& model : models) {
        // Five models of one style followed by two of another give rows of 4, 1 and 2 models, the
        // rest of the cells being -1.
        if (filled == MODELS_PER_ROW || model->bodyStyle_ != style) {
            rows.emplace_back();
            rows.back().fill(-1);
            filled = 0;
        }
        rows.back()[filled++] = model->id_;
        style = model->bodyStyle_;
    }
    return rows;
}

namespace {

bool IsRaceIndex(int race) {
    // Entries of the table may be null, so being in range is not enough. The records and licences
    // store this index, and it is tested here before use.
    return race >= 0 && race < App().entryData_.Length() && App().entryData_[race];
}

// Decides which records the history page tells; index is the record's position within the list of
// its own type. Race records pass only with a usable race index, which GetRace relies on later
// without a check.
bool IsTold(const History::Record& record, int index) {
    switch (record.type_) {
        case RecordType::Rank:
            // Rank 20 is told and rank 25 is not.
            return record.args_[0] % 10 == 0;
        case RecordType::Entry: {
            if (!IsRaceIndex(record.args_[0])) return false;
            const bool rival = App().entryData_[record.args_[0]]->type_ == EntryData::TYPE_RIVAL;
            // Against a rival only a win, result 0, is told. GetEntryText has no sentence for
            // another result there, and the line would be empty.
            return !rival || record.args_[1] == 0;
        }
        case RecordType::Victory:
            return IsRaceIndex(record.args_[0]);
        case RecordType::Destroy:
            // Of the destroyed cars just the first in the list is told.
            return index == 0;
        default:
            return true;
    }
}

int GetDayCode(int64_t date) {
    const Array<int> day = app::GetCalendar(date);
    // Makes one comparable number of the date: 7 March 2024 becomes 20240307. Going by calendar
    // fields puts two records of one day under the same code whatever their hours.
    return day[app::CAL_YEAR] * 10000 + day[app::CAL_MONTH] * 100 + day[app::CAL_DAY];
}

}  // namespace

// Collects the records type by type, sorts them together by date, and then puts in a heading
// wherever the day changes.
std::vector<HistoryLine> ListHistory(const History& history) {
    std::vector<Ref<History::Record>> records;
    for (int type = 0; type < static_cast<int>(RecordType::End); type++) {
        const Vector<Ref<History::Record>> list = history.GetRecords(static_cast<RecordType>(type));
        for (int index = 0; index < list.Size(); index++) {
            if (IsTold(*list[index], index)) records.push_back(list[index]);
        }
    }
    // Being stable, the sort leaves records of the same date in the order of their types, and
    // within a type in list order.
    std::ranges::stable_sort(records, std::greater{}, [](const Ref<History::Record>& record) { return record->date_; });

    std::vector<HistoryLine> lines;
    // No calendar day has this code, so the first record gets a heading as well.
    int lastDay = -1;
    for (const Ref<History::Record>& record : records) {
        // Works because the records are sorted: those of a day are neighbours, and the day gets a
        // single heading.
        if (const int day = GetDayCode(record->date_); day != lastDay) {
            // The null record is what marks a heading for DrawHistoryLine; the date is kept for
            // its text.
            lines.push_back({record->date_, nullptr});
            lastDay = day;
        }
        lines.push_back({record->date_, record});
    }
    return lines;
}

namespace {

constexpr int PAGE_SUMMARY = 0;
constexpr int PAGE_MODELS = 1;
constexpr int PAGE_LICENSES = 2;
constexpr int PAGE_HISTORY = 3;
constexpr int PAGES = 4;

// Both the scrolling and the drawing use these two counts, so the window's height and row spacing
// must allow for them.
constexpr int MODEL_ROWS_SHOWN = 3;
constexpr int LINES_SHOWN = 7;

constexpr int LEFT = Graphics::ANCHOR_TOP_LEFT;
constexpr int RIGHT = Graphics::ANCHOR_TOP | Graphics::ANCHOR_RIGHT;
constexpr int CENTRE = Graphics::ANCHOR_TOP | Graphics::ANCHOR_CENTER;
constexpr int COLOR_STYLE_NAME = app::Opaque(100, 255, 255);

/// What the window built when it opened, kept here in place of the window's `ary1_` (the staff picture), `qlist1_`
/// (the model rows), `list2_` (the licences) and `ary2_` (the history lines).
struct TeamInfo {
    StaffPicture staff;
    std::vector<std::array<int, MODELS_PER_ROW>> models;
    std::vector<int> licenses;
    std::vector<HistoryLine> history;
    /// The model-car view that is open, if any.
    Ref<SubForm> modelView;
};

TeamInfo& GetInfo(SubForm& form) {
    return form.State<TeamInfo>();
}

// The sort key of the licences: when the race that belongs to the licence was won. INT_MAX, given
// without an acquired licence, a usable race or a winning record, sorts last.
int GetAcquiredSeconds(const LicenseData& license) {
    if (license.state_ != LicenseData::STATE_ACQUIRE || !IsRaceIndex(license.entry_)) return INT_MAX;
    const Ref<CarRecord> record = App().entryData_[license.entry_]->GetWinningRecord(0);
    // Dividing by 1000 brings the date into an int: 1,700,000,000,000 becomes 1,700,000,000.
    return record ? static_cast<int>(record->date_ / 1000) : INT_MAX;
}

std::vector<int> ListLicenses() {
    std::vector<Ref<LicenseData>> found;
    for (const Ref<LicenseData>& license : App().licenseData_) {
        // Licences in the UNFINDED state are left out entirely; others that are not yet acquired
        // are listed and drawn as such.
        if (license && license->state_ != LicenseData::STATE_UNFINDED) found.push_back(license);
    }
    // Those with the key INT_MAX tie, and the stable sort keeps them in table order at the end.
    std::ranges::stable_sort(found, {}, [](const Ref<LicenseData>& license) { return GetAcquiredSeconds(*license); });
    std::vector<int> ids;
    for (const Ref<LicenseData>& license : found) {
        ids.push_back(license->id_);
    }
    return ids;
}

// The lists are built once, at opening. Draw and Update go by these copies, so a licence or record
// gained later appears when the window is opened anew.
void TYPE_TEAMINFO_Init(SubForm& form) {
    TeamInfo& info = GetInfo(form);
    info.staff = LayOutStaffPicture(App().groups_);
    info.models = LayOutCarModels();
    info.licenses = ListLicenses();
    info.history = ListHistory(*App().history_);
    // The row and the cell of the selected model, in that order. The other list pages use select_
    // instead.
    form.selects_ = {0, 0};
    form.list1_ = {info.staff.left, info.staff.right};
}

// ---- Update ----

int GetLineCount(SubForm& form) {
    TeamInfo& info = GetInfo(form);
    if (form.page_ == PAGE_HISTORY) return static_cast<int>(info.history.size());
    if (form.page_ == PAGE_LICENSES) return static_cast<int>(info.licenses.size());
    return static_cast<int>(info.models.size());
}

// Answers -1 both for a place outside the grid and for a filler cell, so callers have one value to
// test.
int GetModel(const TeamInfo& info, int row, int cell) {
    if (row < 0 || row >= std::ssize(info.models) || cell < 0 || cell >= MODELS_PER_ROW) return -1;
    return info.models[row][cell];
}

bool IsAcquired(int model) {
    // The test for -1 must come first, as the id is used as an index.
    return model != -1 && App().carData_[model]->acquired_;
}

// Goes through the grid row by row, so the pages of the model view follow the order seen in the
// window.
Array<int> ListAcquiredModels(const TeamInfo& info) {
    Vector<int> acquired;
    for (const std::array<int, MODELS_PER_ROW>& row : info.models) {
        for (const int model : row) {
            if (IsAcquired(model)) acquired.Add(model);
        }
    }
    return acquired.ToArray();
}

// Moves the selection to the cell that holds this model and scrolls to its row. A model that is
// not in the grid leaves the selection as it was.
void SelectModel(SubForm& form, int model) {
    const TeamInfo& info = GetInfo(form);
    for (int row = 0; row < std::ssize(info.models); row++) {
        for (int cell = 0; cell < MODELS_PER_ROW; cell++) {
            if (info.models[row][cell] != model) continue;
            form.selects_ = {row, cell};
            // select_ repeats the row, since the scrolling of the window works on a single number.
            form.select_ = row;
            form.ScrollUpdate(static_cast<int>(info.models.size()), MODEL_ROWS_SHOWN, row);
            return;
        }
    }
}

void ReturnFromModelView(SubForm& form) {
    TeamInfo& info = GetInfo(form);
    // Taking the view out of the state makes this run once per return; left there, it would reset
    // the selection on every later Update.
    const Ref<SubForm> view = std::exchange(info.modelView, nullptr);
    // The view's page is an index into the list given to it in OpenModelView. If the player leafed
    // from page 1 to page 2 of {4, 7, 9}, model 9 is selected on return. The range test precedes
    // the indexing.
    if (view->page_ >= 0 && view->page_ < view->list1_.Length()) SelectModel(form, view->list1_[view->page_]);
}

void OpenModelView(SubForm& form) {
    TeamInfo& info = GetInfo(form);
    const int model = GetModel(info, form.selects_[0], form.selects_[1]);
    // A filler cell or a model not yet acquired opens nothing, which also ensures that the search
    // below has something to find.
    if (!IsAcquired(model)) return;
    const Array<int> acquired = ListAcquiredModels(info);
    info.modelView = Make<SubForm>(TYPE_MODELCAR_INFO);
    info.modelView->list1_ = acquired;
    // With the models {4, 7, 9} acquired and 7 selected, the view opens at page 1.
    info.modelView->page_ = Util::Search(acquired, model);
    form.Push(info.modelView);
}

void TurnPage(SubForm& form) {
    const int page = StepLeftRight(form.page_, PAGES);
    // Without a turn the selection and the scrolling must stay, as this runs on each Update.
    if (page == form.page_) return;
    form.page_ = page;
    // The pages have lists of different lengths, so a position from one may lie beyond the end of
    // the next.
    form.select_ = 0;
    form.scrollValue_ = 0;
}

bool TYPE_TEAMINFO_Update(SubForm& form) {
    // A view still kept here when this window is updated is taken as one the player has come back
    // from. It is dealt with first, so that the rest of the update sees the restored selection.
    if (GetInfo(form).modelView) ReturnFromModelView(form);
    TurnPage(form);
    if (form.page_ == PAGE_HISTORY || form.page_ == PAGE_LICENSES) {
        form.ScrollControl(GetLineCount(form), LINES_SHOWN);
    } else if (form.page_ == PAGE_MODELS) {
        // On this page selects_ is the one that counts, and select_ is copied from its row.
        form.select_ = form.selects_[0];
        if (IsDecidePressed()) OpenModelView(form);
    }
    // Stays true until back is pressed; then the result of Pop is passed on.
    return !IsBackPressed() || form.Pop();
}

// ---- The summary ----

int CountMembers() {
    int members = 0;
    for (const Ref<Group>& crew : App().groups_) {
        members += crew->GetMemberNum();
    }
    return members;
}

template <class Table>
int CountAcquired(const Table& table) {
    // The tables may have null entries, which are passed over.
    return static_cast<int>(std::ranges::count_if(table, [](const auto& model) { return model && model->acquired_; }));
}

void DrawStaffPicture(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const StaffPicture& picture = GetInfo(form).staff;
    // Moves the picture left by half its width: with bounds of -8 and 68 the spot at x 0 comes 38
    // left of the middle.
    const int shift = WINDOW_MIDDLE - (picture.right - picture.left) / 2;
    for (const StaffSpot& spot : picture.spots) {
        Character& person = *App().characters_[spot.character];
        // The pose goes by the person's own role and not by the place in the picture; the frame is
        // then chosen for that pose from the loop counter.
        const int pose = person.IsDriver() ? RESBODY_HAPPY : RESBODY_W_STAND_L;
        app::DrawChara(g, spot.x + shift, wnd.boxTop + spot.y + 72, pose, app::GetBodyFrame(pose, form.loopCounter_),
                       person, 0, -1);
    }
}

String Label(const char* text) {
    // Some of the texts end in a blank. It is trimmed after the lookup, and DrawSummaryLine alone
    // sets the gap to the value.
    return LT(text).Trim();
}

void DrawSummaryLine(Graphics& g, int x, int y, const String& label, const String& value) {
    g.DrawString(label, x, y, LEFT, app::COLOR_FONT_LIGHTBLUE);
    // The label's width depends on the font in force, so the caller sets the font before the first
    // line.
    g.DrawString(value, x + g.StringWidth(label) + 6, y, LEFT, app::COLOR_FONT_BLACK);
}

void DrawSummary(SubForm& form, Graphics& g, const WindowRect& wnd) {
    // Drawn before the lines of text, which thus lie on top wherever the two meet.
    DrawStaffPicture(form, g, wnd);
    const ScopedFont font(g, Jp() ? 12 : 10);
    const int left = wnd.boxLeft + 10;
    const int half = wnd.boxLeft + wnd.boxWidth / 2 + 4;
    DrawSummaryLine(g, left, wnd.boxTop + 79, Label("総勢"), LT("<0>人", CountMembers()));
    DrawSummaryLine(g, left, wnd.boxTop + 101, Label("賞金 "), YEN(SaveLong(SAVEL_PRIZE)));
    DrawSummaryLine(g, half, wnd.boxTop + 101, Label("成績 "),
                    LT("<0>戦<1>勝", Concat(SaveInt(SAVEI_TOTAL_ENTRY), "\t", SaveInt(SAVEI_TOTAL_WIN))));
    DrawSummaryLine(g, left, wnd.boxTop + 117, Label("車種 "), LT("<0>種", CountAcquired(App().carData_)));
    DrawSummaryLine(g, half, wnd.boxTop + 117, "ﾊﾟｰﾂ", LT("<0>種", CountAcquired(App().partsData_)));
}

// ---- The car models ----

constexpr int MODEL_ROW = 43;
/// Above and below a cell, as for any list row.
constexpr int CELL_TOUCH_MARGIN = 3;
constexpr int CAR_DIRECTION = 3;

// Draws one cell of the grid and registers its touch area. The order matters: the highlight lies
// under the car, and the area is added before an empty cell returns, so fillers take touches as
// well.
void DrawModelCell(SubForm& form, Graphics& g, const app::Slot& cell, int baseline, int row, int index) {
    const int model = GetModel(GetInfo(form), row, index);
    const bool selected = form.selects_[0] == row && form.selects_[1] == index;
    if (selected) FillRect(g, cell.left, baseline - 29, cell.right - cell.left, 40, app::COLOR_SELECT_BG);
    // Packs row and cell into one value: row 2, cell 3 gives 0x203. The cell has the low 8 bits.
    // CheckTouch below must be asked with this same value.
    const int value = TouchIds::VALUE_SELECTS | (row << 8 | (index & 0xFF));
    // A list row reaches 80 to its left and stops 10 short of its right; in this grid that would hand a tap on a cell
    // to its right-hand neighbour, so a cell keeps only the 3 above and below that a row has.
    AddTouchRect(g, GameView::ID_SLIST, {cell.left, baseline - 29, cell.right - cell.left, 40}, value,
                 TouchOption::Create()->Margin(0, 0, CELL_TOUCH_MARGIN, CELL_TOUCH_MARGIN));
    if (model == -1) return;
    const Ref<CarData>& data = App().carData_[model];
    const PaintCar car = PaintCar(data, CAR_DIRECTION, PaintCar::TEAM_COLOR, 0, false, 0, form.loopCounter_, 0, 0);
    // A model not yet acquired is drawn with the layer value 1 in place of ALL_LAYERS, and without
    // glow, trophy or rank.
    if (!data->acquired_) {
        app::DrawCar(g, cell.center, baseline, car, 0, 1);
        return;
    }
    app::DrawCar(g, cell.center, baseline, car, 0, app::ALL_LAYERS);
    if (GameView::GetInstance().CheckTouch(GameView::ID_SLIST, value)) {
        // While the cell is touched the car is drawn a second time over itself in white. The mask
        // lowers the alpha from 0xFF to 0x60, about 38 percent, so the car shows through.
        const ScopedBlend bright(g, Graphics::BLEND_COLOR, app::Opaque(255, 255, 255) & 0x60FFFFFF);
        app::DrawCar(g, cell.center, baseline, car, 1, app::ALL_LAYERS);
    }
    if (data->fameRecord_) App().resCom_->DrawSeb(g, cell.right - 10, baseline - 28, RESCOM_FAME_TROPHY, 0);
    App().resCom_->DrawSebAnchor(g, cell.right - 1, baseline + 2, RESCOM_RANK, data->GetRank(),
                                 Graphics::ANCHOR_BOTTOM | Graphics::ANCHOR_RIGHT);
}

// Draws the rows in view, starting from scrollValue_, with a rule above every row but the first of
// the list and the name of the body style where a style begins.
void DrawModels(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const TeamInfo& info = GetInfo(form);
    const int rows = static_cast<int>(info.models.size());
    DrawScroll(form, g, wnd, rows, MODEL_ROWS_SHOWN, 0, -1);
    // Keeps the cars and marks of the outer rows from running over the frame of the box.
    const ScopedClip box(g, wnd.boxLeft, wnd.boxTop, wnd.boxWidth, wnd.boxHeight);
    for (int shown = 0; shown < MODEL_ROWS_SHOWN && form.scrollValue_ + shown < rows; shown++) {
        const int row = form.scrollValue_ + shown;
        // The three rows have their baselines 38, 81 and 124 below the top of the box.
        const int baseline = wnd.boxTop + 38 + shown * MODEL_ROW;
        if (row > 0)
            DrawLine(g, wnd.boxLeft + 2, baseline - 31, wnd.boxRight - 2, baseline - 31, app::COLOR_RULED_LINE);
        for (int index = 0; index < MODELS_PER_ROW; index++) {
            const app::Slot cell =
                app::GetEvenlyDivisionArea(wnd.boxLeft + 5, wnd.boxRight - 5, 0, index, MODELS_PER_ROW, false);
            DrawModelCell(form, g, cell, baseline, row, index);
        }
        // Comparing first cells is enough, because a row holds models of one body style. The row
        // above is looked up in the whole list and not among those in view, so a style that
        // continues from a row scrolled away gets no second name.
        const int first = info.models[row][0];
        const bool startsStyle =
            row == 0 || App().carData_[info.models[row - 1][0]]->bodyStyle_ != App().carData_[first]->bodyStyle_;
        if (!startsStyle) continue;
        // The name comes after the cells, so that a car cannot cover it.
        const ScopedFont small(g, 8);
        g.SetColor(COLOR_STYLE_NAME);
        MyFormBase::DrawStringShadow(g, App().bodyStyleData_[App().carData_[first]->bodyStyle_]->name_, wnd.boxLeft + 4,
                                     baseline - 28);
    }
}

// ---- The licences ----

constexpr int LINE = 18;
/// The bust's frame that faces the viewer.
constexpr int FACE_FRAME = 2;

String GetDateText(int64_t date) {
    const Array<int> day = app::GetCalendar(date);
    // Month and day are padded to two digits, as in 2024/03/07. The tabs separate the values for
    // the three places in the text.
    return LT("<0>/<1>/<2>", Concat(day[app::CAL_YEAR], "\t", MyFormBase::Format(day[app::CAL_MONTH], 2, u'0'), "\t",
                                    MyFormBase::Format(day[app::CAL_DAY], 2, u'0')));
}

// Fills the right side of a licence's row in one of three ways: a note that it is not acquired,
// the date and driver of the winning record, or nothing when it is acquired but has no such
// record.
void DrawLicenseResult(Graphics& g, const WindowRect& wnd, const LicenseData& license, int y, bool selected) {
    const Ref<CarRecord> record =
        IsRaceIndex(license.entry_) ? App().entryData_[license.entry_]->GetWinningRecord(0) : nullptr;
    if (license.state_ != LicenseData::STATE_ACQUIRE) {
        g.DrawString("未取得", wnd.boxRight - 10, y, RIGHT, selected ? app::COLOR_SELECT_TEXT : app::COLOR_FONT_GRAY);
    } else if (record) {
        // A record may be without a driver, for which the number is negative; the date is then
        // drawn alone.
        if (record->driver_ >= 0) {
            // The bust is larger than the row, and the clip of 20 by 16 leaves the face.
            const ScopedClip face(g, wnd.boxRight - 80, y - 4, 20, 16);
            app::DrawChara(g, wnd.boxRight - 70, y + 13, RESBODY_BUSTUP, FACE_FRAME,
                           *App().characters_[record->driver_], 0, -1);
        }
        g.DrawString(GetDateText(record->date_), wnd.boxRight - 10, y, RIGHT,
                     selected ? app::COLOR_SELECT_TEXT : app::COLOR_FONT_BLACK);
    }
}

void DrawLicenses(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const std::vector<int>& licenses = GetInfo(form).licenses;
    const ScopedFont font(g, 10);
    // Covers a list without entries, which would otherwise be an empty box.
    if (licenses.empty()) {
        g.DrawString("取得したライセンスはありません", WINDOW_MIDDLE, wnd.boxTop + wnd.boxHeight / 2 - 5, CENTRE,
                     app::COLOR_FONT_BLACK);
        return;
    }
    const int count = static_cast<int>(licenses.size());
    DrawScroll(form, g, wnd, count, LINES_SHOWN, 0, GameView::VALUE_SELECT);
    // The second condition ends a list shorter than the page, or the last stretch of a long one.
    for (int shown = 0; shown < LINES_SHOWN && form.scrollValue_ + shown < count; shown++) {
        const int index = form.scrollValue_ + shown;
        LicenseData& license = *App().licenseData_[licenses[index]];
        const int y = wnd.boxTop + 22 + shown * LINE;
        const bool selected = index == form.select_;
        // One less than the line height, so that neighbouring bars, and the touch areas of the
        // same size below, do not meet.
        if (selected) FillRect(g, wnd.boxLeft + 2, y - 3, wnd.boxWidth - 4, LINE - 1, app::COLOR_SELECT_BG);
        App().resCom_->DrawSeb(g, wnd.boxLeft + 10, y - 2, RESCOM_ICON, license.icon_);
        g.DrawString(license.name_, wnd.boxLeft + 30, y, LEFT,
                     selected ? app::COLOR_SELECT_TEXT : app::COLOR_FONT_LIGHTBLUE);
        DrawLicenseResult(g, wnd, license, y, selected);
        if (selected) car_windows::DrawListCursor(g, wnd.boxLeft - 6, y + 5);
        // The value is the place in the whole list: with the list scrolled by 3, the second line
        // in view gives 4.
        AddTouchRect(g, GameView::ID_SLIST, {wnd.boxLeft + 2, y - 3, wnd.boxWidth - 4, LINE - 1},
                     GameView::VALUE_SELECT | index);
    }
}

// ---- The history ----

const EntryData& GetRace(const History::Record& record) {
    // Does not check the index. ListHistory lets through only race records whose index passed
    // IsRaceIndex; a caller with a record from elsewhere must make sure of that itself.
    return *App().entryData_[record.args_[0]];
}

String GetRivalName(const EntryData& race) {
    const EntryData::Rows racers = race.GetRacers();
    // The rival is the first racer of the race. Without racers the name of the race stands in.
    if (!racers || racers.Length() == 0) return race.name_;
    return App().characters_[racers[0][EntryData::RACER_CHARA]]->name_;
}

// Results count from 0, so 0 is a win, 1 and 2 are the other placings, and 3 is told as place 4.
// The codes for retired and pending are no places and must be dealt with before the comparisons.
String GetEntryText(const History::Record& record) {
    const EntryData& race = GetRace(record);
    const int result = record.args_[1];
    if (race.type_ == EntryData::TYPE_RIVAL) return result == 0 ? LT("<0>に勝利!!", GetRivalName(race)) : "";
    if (result == History::RESULT_RETIRED) return LT("初の<0>、しかし無念のﾘﾀｲｱ。", race.name_);
    if (result == History::RESULT_PENDING) return LT("<0>に初めて参加する。", race.name_);
    if (result == 0) return LT("<0>に初挑戦で初優勝を果たす!!", race.name_);
    if (result <= 2) return LT("<0>に挑戦し、入賞を果たす。", race.name_);
    return LT("<0>に挑戦し、<1>位に終わる。", Concat(race.name_, "\t", Place(result + 1)));
}

String GetVictoryText(const History::Record& record) {
    const EntryData& race = GetRace(record);
    // The Grand Prix test comes before the one for rivals, so a race that met both would be told
    // as a championship.
    if (race.IsGrandPrix()) return LT("<0>のﾁｬﾝﾋﾟｵﾝに輝く!!", race.name_);
    if (race.type_ == EntryData::TYPE_RIVAL) return LT("<0>に勝利!!", GetRivalName(race));
    return LT("<0>で優勝!!", race.name_);
}

String GetMovingText(int level) {
    // Levels other than 1 and 2 have no sentence and give an empty line.
    if (level == 1) return LT("とみた市にお引っ越し。");
    if (level == 2) return LT("モナポ公国に拠点を移す。");
    return "";
}

}  // namespace

String GetRecordText(const History::Record& record) {
    // What this number means depends on the type: a rank, a level, or an index into the table of
    // people, cars, buildings, races and so on. It may be used as an index only inside the
    // matching case.
    const int subject = record.args_[0];
    switch (record.type_) {
        case RecordType::Rank:
            return LT("ランク<0>に到達する。", subject);
        case RecordType::Moving:
            return GetMovingText(subject);
        case RecordType::Employ:
            return LT("<0>さんが加入。", App().characters_[subject]->name_);
        case RecordType::LayOff:
            return LT("<0>さんと涙のお別れ。", App().characters_[subject]->name_);
        case RecordType::MakeCar:
            return LT("<0>の開発に成功する。", App().carData_[subject]->name_);
        case RecordType::Build:
            return LT("敷地内に<0>が完成する。", App().chipModels_[subject]->name_);
        case RecordType::Entry:
            return GetEntryText(record);
        case RecordType::Victory:
            return GetVictoryText(record);
        case RecordType::Destroy:
            // Here the name comes from the car kept in the record and not from subject. The car
            // may be null, and the sentence then has an empty name.
            return LT("<0>が爆発した…", record.car_ ? record.car_->GetData()->name_ : String(""));
        case RecordType::Sponsor:
            return LT("<0>と契約を結ぶ。", App().sponsorData_[subject]->name_);
        case RecordType::License:
            return LT("<0>に合格!!", App().licenseData_[subject]->name_);
        case RecordType::Research:
            return LT("<0>の研究に成功する。", App().itemData_[subject]->name_);
        case RecordType::Start:
            return LT("<0>が設立!!", SaveString(SAVES_NAME) + "\b");
        case RecordType::Friend:
            return LT("<0>さんとﾌﾚﾝﾄﾞになった。", record.str_ + "\b");
        default:
            return "";
    }
}

namespace {

void DrawPersonIcon(Graphics& g, int x, int y, Character& person) {
    // The zoom has its origin at the given point, which is why the figure itself is drawn at 0, 0.
    const ScopedZoom small(g, static_cast<float>(x), static_cast<float>(y), 0.8f);
    app::DrawChara(g, 0, 0, RESBODY_BUSTUP, 0, person, 0, -1);
}

void DrawOwnerIcon(Graphics& g, int x, int y, Owner& owner) {
    const ScopedZoom small(g, static_cast<float>(x), static_cast<float>(y), 0.8f);
    app::DrawOwner(g, 0, 0, RESBODY_O_STAND_L, 0, owner);
}

void DrawBuildingIcon(Graphics& g, int x, int y, ChipModel& model) {
    // A building of 2 by 2 cells counts as large and is drawn at an eighth of its size, 5 lower;
    // one of 1 by 2 is drawn at a quarter. This keeps both within the small icon space.
    const bool large = model.sizeWidth_ * model.sizeHeight_ >= 4;
    const ScopedZoom small(g, static_cast<float>(x), static_cast<float>(y + (large ? 5 : 0)), large ? 0.125f : 0.25f);
    app::DrawChipModel(g, model, 0, 0, false, true);
}

void DrawPlaceMedal(Graphics& g, int x, int y, int place) {
    // The place counts from 0. Fourth or worse, as 3 and up, gets no medal.
    if (place >= 0 && place <= 2) App().resCom_->DrawSeb(g, x, y, RESCOM_PLACE_MEDAL, place);
}

/// People stand below their line, so that it shows their head and shoulders.
constexpr int BUST_FEET = 17;

void DrawRecordIcon(Graphics& g, int x, int y, const History::Record& record) {
    const int subject = record.args_[0];
    // Half of the 28 that DrawHistoryLine leaves for the icon. Figures and medals are placed by
    // their middle, square icons by their left edge at x + 6.
    const int middle = x + 14;
    // Types without a case, such as Moving and Destroy, have a sentence but no icon.
    switch (record.type_) {
        case RecordType::Rank:
            app::DrawNumImage(g, RESCOM_NUM_RANK, int64_t{subject}, middle, y + 1, 0, CENTRE);
            break;
        case RecordType::Employ:
        case RecordType::LayOff:
            DrawPersonIcon(g, middle, y + BUST_FEET, *App().characters_[subject]);
            break;
        case RecordType::MakeCar:
            app::DrawIcon(g, x + 6, y - 2, *App().carData_[subject], false);
            break;
        case RecordType::Build:
            DrawBuildingIcon(g, middle, y + 2, *App().chipModels_[subject]);
            break;
        case RecordType::Entry:
            DrawPlaceMedal(g, middle, y + 12, record.args_[1]);
            break;
        case RecordType::Victory:
            // A victory is first place by its nature, so the place is given as 0 and not read from
            // the record.
            DrawPlaceMedal(g, middle, y + 12, 0);
            break;
        case RecordType::Sponsor:
            app::DrawIcon(g, x + 6, y - 2, *App().sponsorData_[subject]);
            break;
        case RecordType::License:
            App().resCom_->DrawSeb(g, x + 6, y - 2, RESCOM_ICON, App().licenseData_[subject]->icon_);
            break;
        case RecordType::Research:
            app::DrawIcon(g, x + 6, y - 2, *App().itemData_[subject], false, false);
            break;
        case RecordType::Start:
            DrawOwnerIcon(g, middle, y + BUST_FEET, *App().owner_);
            break;
        case RecordType::Friend:
            // As the friend is now: the record's own look is only what it was when the friendship began.
            if (const Ref<GameFriend> team = GameFriendManager::GetInstance().Get(subject); team && team->owner_)
                DrawOwnerIcon(g, middle, y + BUST_FEET, *team->owner_);
            // With the friend or the friend's owner missing there is no icon; the sentence still
            // has its name, which comes from the record.
            break;
        default:
            break;
    }
}

void DrawHistoryLine(Graphics& g, const WindowRect& wnd, const HistoryLine& line, int y) {
    // A null record marks the heading of a day, which has neither icon nor sentence.
    if (!line.record) {
        const Array<int> day = app::GetCalendar(line.date);
        g.DrawString(
            LT("<0>年 <1>月 <2>日", Concat(day[app::CAL_YEAR], "\t", day[app::CAL_MONTH], "\t", day[app::CAL_DAY])),
            wnd.boxLeft + 10, y, LEFT, app::COLOR_FONT_LIGHTBLUE);
        return;
    }
    {
        // Cuts the figures, whose feet are 17 below the line, off at the edge of this row. The
        // inner block ends the clip before the text, which would otherwise be cut too.
        const ScopedClip icon(g, wnd.boxLeft, y - 4, 28, LINE);
        DrawRecordIcon(g, wnd.boxLeft, y, *line.record);
    }
    // Wrapped at the page's font size, in every language. The boxed text of the drawing context would lay it out in a
    // box one line high, and so shrink a long record to one line in a size of its own.
    car_windows::DrawParagraph(g, GetRecordText(*line.record), wnd.boxLeft + 30, y, wnd.boxWidth - 35,
                               static_cast<int>(TextLayout::NO_BOX), app::COLOR_FONT_BLACK, LEFT);
}

void DrawOwnerPeeking(Graphics& g, const WindowRect& wnd) {
    // The clip ends at the top of the box while the owner stands 10 below it, so the figure seems
    // to look over the edge.
    const ScopedClip above(g, wnd.left, wnd.boxTop - 36, 60, 36);
    app::DrawOwner(g, wnd.left + 22, wnd.boxTop + 10, RESBODY_O_STAND_R, 0, *App().owner_);
    App().resCom_->DrawSeb(g, wnd.left + 36, wnd.boxTop - 30, RESCOM_SPECIAL_MARK, 0);
}

void DrawHistory(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const std::vector<HistoryLine>& lines = GetInfo(form).history;
    const int count = static_cast<int>(lines.size());
    // Drawn ahead of the list and outside its area, and present even when the history has no
    // lines.
    DrawOwnerPeeking(g, wnd);
    DrawScroll(form, g, wnd, count, LINES_SHOWN, 0, GameView::VALUE_SELECT);
    const ScopedFont font(g, 10);
    for (int shown = 0; shown < LINES_SHOWN && form.scrollValue_ + shown < count; shown++) {
        const int index = form.scrollValue_ + shown;
        // The seven lines start 11 below the top of the box and end with one at 11 + 6 * 18 = 119.
        // A heading takes up a line like any record, so it counts in the scrolling too.
        const int y = wnd.boxTop + 11 + shown * LINE;
        DrawHistoryLine(g, wnd, lines[index], y);
    }
}

String GetHeading(int page) {
    switch (page) {
        case PAGE_SUMMARY:
            return App().teamData_[0]->GetName() + "\b";
        case PAGE_MODELS:
            return LT("手に入れた車種の一覧");
        case PAGE_LICENSES:
            return LT("モータースポーツ ライセンス");
        default:
            // Stands for the history page; a page added to PAGES needs its own case here and in
            // TYPE_TEAMINFO_Draw, or it shows the history.
            return LT("チームの歴史");
    }
}

void TYPE_TEAMINFO_Draw(SubForm& form, Graphics& g) {
    // The window comes first, as the rectangle it returns is what the heading and the pages are
    // placed by.
    const WindowRect wnd = form.DrawWindow(g, 218, 186, " ﾁｰﾑ情報", 8, 24, 8, WNDFLAG_BOX, form.page_, PAGES);
    g.DrawString(GetHeading(form.page_), WINDOW_MIDDLE, GetBoxHeaderY(wnd.boxTop), CENTRE, app::COLOR_FONT_BLACK);
    switch (form.page_) {
        case PAGE_SUMMARY:
            DrawSummary(form, g, wnd);
            break;
        case PAGE_MODELS:
            DrawModels(form, g, wnd);
            break;
        case PAGE_LICENSES:
            DrawLicenses(form, g, wnd);
            break;
        default:
            DrawHistory(form, g, wnd);
            break;
    }
}

}  // namespace

void RegisterTeamInfoWindows(WindowRegistry& windows) {
    // Ties the window type to its three functions; the rest of this code is reached through them,
    // apart from the layout and text functions that team_info.h declares.
    windows.Add(TYPE_TEAMINFO,
                {.init = TYPE_TEAMINFO_Init, .draw = TYPE_TEAMINFO_Draw, .update = TYPE_TEAMINFO_Update});
}

}  // namespace game
