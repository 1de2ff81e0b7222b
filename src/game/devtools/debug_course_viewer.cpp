// The course viewer of the developers' menu: every stage of a course with its chart, and a test race on any of them.
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/touch_option.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "game/calendar/entry_record.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/devtools/debug_menu.h"
#include "game/screen/colors.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/race_form.h"
#include "game/screen/toast.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"

namespace game {
namespace {

constexpr int LIST_TOP = 110;
// Height of a stage's entry without its chart. LoadCharts and DrawStage both add it, so that the
// scroll height matches what is drawn.
constexpr int STAGE_STEP = 22;
// The value of select_ for the start command, following the setting rows 0 to 3.
constexpr int START_LINE = 4;
constexpr int PLACE_LEFT = 120;

// Gives the course number and stage count at courseIndex_, or those of the last course when the
// index is past the end. Null only when there are no courses. The pointer leads into
// form.courses_, so it must not outlive a change to that list.
const std::array<int, 2>* ViewedCourse(const DebugForm& form) {
    if (form.courses_.empty()) return nullptr;
    return &form.courses_[std::clamp<size_t>(form.courseIndex_, 0, form.courses_.size() - 1)];
}

// Where several circuits share a course and stage, the first in circuitData_ wins.
Ref<CircuitData> FindCircuit(int course, int stage) {
    for (const Ref<CircuitData>& circuit : App().circuitData_) {
        if (circuit && circuit->course_ == course && circuit->stage_ == stage) return circuit;
    }
    return nullptr;
}

Ref<Car> FirstIdleCar() {
    for (const Ref<Car>& car : App().garage_) {
        if (car->state_ == Car::STATE_NORMAL) return car;
    }
    return nullptr;
}

// The result is an index into groups_, which StartTestRace saves as the racing crew, or -1 when no
// group has a driver.
int FirstCrewWithDriver() {
    for (int i = 0; i < App().groups_.Length(); i++) {
        if (App().groups_[i] && App().groups_[i]->GetDriver()) return i;
    }
    return -1;
}

Ref<EntryData> FirstInitialEntry() {
    for (const Ref<EntryData>& entry : App().entryData_) {
        if (entry && entry->Check(EntryData::FLAG_INIT_FIND)) return entry;
    }
    return nullptr;
}

// Works on the live game state: the fuel, and the nitro and durability of every car in the garage,
// not just the one that will race.
void PrepareCars() {
    app::AddFuel(app::GetFuelMax());
    for (const Ref<Car>& car : App().garage_) {
        car->nitro_ = car->GetNitroMax();
        car->durability_ = car->GetSpeck(CarData::SPECK_DURABILITY, true, true);
    }
}

}  // namespace

// Empty when the race is refused, otherwise the result of the form change. All checks come before
// the first write, so a refusal leaves the entry, the cars and the save values as they were.
std::optional<bool> StartTestRace(DebugForm& form) {
    const std::array<int, 2>* course = ViewedCourse(form);
    if (!course || (*course)[1] == 0) {
        form.ShowText("データが壊れています。保存しなおすと良いかも？");
        return std::nullopt;
    }
    const Ref<Car> car = FirstIdleCar();
    if (!car) {
        form.ShowText("車がありません");
        return std::nullopt;
    }
    const int crew = FirstCrewWithDriver();
    if (crew < 0) {
        form.ShowText("ドライバーがいません");
        return std::nullopt;
    }
    const Ref<EntryData> entry = FirstInitialEntry();
    const Ref<CircuitData> circuit = FindCircuit((*course)[0], form.stageIndex_);
    // Guard: without a race entry that is found from the start there is none to race in; told as a missing circuit.
    if (!entry || !circuit) {
        Toast::Add(LT("失敗"), Graphics::GetColorOfRGB(255, 0, 0));
        return std::nullopt;
    }
    // Comes before the assignments below so that clearing cannot undo them. The race is then
    // described in slot 0 of the entry: nextCircuit_, circuits_[0] and weathers_[0] must all point
    // to the same slot.
    entry->ClearRecord();
    PrepareCars();
    entry->record_->progress_ = 0;
    entry->nextCircuit_ = 0;
    entry->circuits_[0][EntryData::CIRCUIT_ID] = circuit->id_;
    entry->circuits_[0][EntryData::CIRCUIT_TIMEZONE] = form.timezoneIndex_;
    entry->weathers_[0] = form.weatherIndex_;
    // The choice of entry, crew and car is handed over through the save values, so they are set
    // before the change to the race form.
    SaveInt(SAVEI_OPEN_RACE) = entry->id_;
    SaveInt(SAVEI_RACE_GROUP1) = crew;
    SaveInt(SAVEI_RACE_MACHINE1) = car->id_;
    SaveInt(SAVEI_RACE_ACQUIRE_CASKETS) = 0;
    return FormManagerBase::GetInstance()->ChangeCurrentForm(App().frmRace_, false);
}

namespace {

/// The chart's place in its sheet, or null without map info or chart.
const Array<int>* ChartArea(const DebugForm& form, int course, int stage) {
    // The pointer leads into mapInfo_. `stage` is not checked against the length of imgCircuits_,
    // so callers keep it within the arrays that LoadCharts sized.
    const Array<Array<Array<int>>>& info = App().mapInfo_;
    if (!info || course >= info.Length() || !info[course] || stage >= info[course].Length()) return nullptr;
    if (!info[course][stage] || !form.imgCircuits_ || !form.imgCircuits_[stage]) return nullptr;
    return &info[course][stage];
}

void LoadCharts(DebugForm& form) {
    // Remembers which course the charts belong to; DrawCourseViewer loads again only when
    // courseIndex_ differs from it.
    form.circuitCourse_ = form.courseIndex_;
    form.scrollValue_ = form.select_ = 0;
    // The old images are disposed of while the array still holds them, before it is replaced
    // below.
    for (const Ref<Image>& chart : Charts(form.imgCircuits_)) {
        if (chart) chart->Dispose();
    }
    // Needs at least one course, which DrawCourseViewer checks before calling.
    const std::array<int, 2>& course = *ViewedCourse(form);
    form.imgCircuits_ = Array<Ref<Image>>(course[1]);
    form.circuits_ = Array<Ref<CircuitData>>(course[1]);
    form.circuitHeight_ = 10;
    for (int stage = 0; stage < course[1]; stage++) {
        form.circuits_[stage] = FindCircuit(course[0], stage);
        // The chart must be stored before the height is added up, because ChartArea returns null
        // for a stage without an image. Three stages with charts 200 high in the sheet give 10 + 3
        // * (22 + 100) = 376.
        if (form.circuits_[stage]) form.imgCircuits_[stage] = form.circuits_[stage]->GetChart(false);
        form.circuitHeight_ += STAGE_STEP;
        if (const Array<int>* area = ChartArea(form, course[0], stage)) form.circuitHeight_ += (*area)[4] / 2;
    }
}

void DrawSettings(DebugForm& form, Graphics& g, const std::array<int, 2>& course) {
    // The row numbers 0 to 3 stand for the same settings as the cases in UpdateCourseViewer, so
    // the two must change together. Indexes count from 0 but are shown from 1.
    DrawSettingRow(form, g, 0, 10, "コース", Concat(form.courseIndex_ + 1, "/", form.courses_.size()));
    g.DrawString(Concat("course", MyFormBase::Format(course[0], 2, u'0')), 150, 10);
    DrawSettingRow(form, g, 1, 30, "ステージ", Concat(form.stageIndex_ + 1, "/", course[1]));
    if (course[1] == 0) {
        g.SetColor(Graphics::GetColorOfRGB(255, 60, 60));
        g.DrawString(LT("壊れてます"), 150, 30);
    }
    DrawSettingRow(form, g, 2, 50, "時間帯", LT(At(EntryData::TIMEZONENAMES, form.timezoneIndex_)));
    const Ref<CircuitData> circuit = FindCircuit(course[0], form.stageIndex_);
    if (circuit && !circuit->hasLight_) {
        g.SetColor(Graphics::WHITE);
        g.DrawString(LT("街灯無し"), 150, 50);
    }
    DrawSettingRow(form, g, 3, 70, "天候", LT(At(EntryData::WEATHER_NAMES, form.weatherIndex_)));
    // The touch area takes the rectangle that DrawCommand returns, so it follows the drawn
    // command.
    const Rect start = form.DrawCommand(g, LT("出発"), 20, 90, form.select_ == START_LINE, false);
    GameView::AddTouch(g, GameView::ID_DLGCMD, start.X, start.Y, start.Width, start.Height,
                       GameView::VALUE_SELECT | START_LINE);
}

// Draws one entry and moves `y` on to the next. A chart is shown at half its sheet size: one of
// 200 by 120 is drawn 100 by 60 and moves `y` by 60 + 22 = 82. Without a chart `y` moves by 22
// only.
void DrawStage(DebugForm& form, Graphics& g, int course, int stage, int& y) {
    const Ref<CircuitData>& circuit = form.circuits_[stage];
    g.SetColor(Graphics::WHITE);
    g.DrawString(Concat(stage, ".", circuit ? LT(circuit->name_) : String("null")), 5, y);
    if (circuit) {
        g.SetColor(Graphics::YELLOW);
        g.DrawString(Concat(LT(circuit->country_), " / ", LT(circuit->place_)), PLACE_LEFT, y);
    }
    const Array<int>* area = ChartArea(form, course, stage);
    if (area) {
        const int w = (*area)[3] / 2;
        const int h = (*area)[4] / 2;
        // Filled before the chart and one pixel larger on each side, so that only a thin frame
        // stays visible around the chosen stage.
        if (stage == form.stageIndex_) {
            g.SetColor(app::COLOR_SELECT_BG);
            g.FillRect(4, y + 16, w + 2, h + 2);
        }
        g.DrawScaledImage(form.imgCircuits_[stage], 5, y + 17, w, h, (*area)[1], (*area)[2], (*area)[3], (*area)[4]);
        GameView::AddTouch(g, GameView::ID_DLGSEL, 5, y + 17, w, h, DebugForm::VALUE_STAGE | stage,
                           TouchOption::Create(TouchOption::FLAG_MARKER));
        y += h;
    }
    y += STAGE_STEP;
}

}  // namespace

bool UpdateCourseViewer(DebugForm& form) {
    if (form.courses_.empty()) return true;  // Guards a package without courses, which has none to index.
    const DebugKeys keys = ReadDebugKeys();
    const int stages = (*ViewedCourse(form))[1];
    switch (form.select2_) {
        case 0: {
            const int before = form.courseIndex_;
            form.courseIndex_ = Cycle(form.courseIndex_, static_cast<int>(form.courses_.size()), keys);
            // The new course may have fewer stages, so the old stage index might not exist in it.
            if (form.courseIndex_ != before) form.stageIndex_ = 0;
            break;
        }
        case 1:
            // A course without stages leaves nothing to cycle through; StartTestRace refuses it
            // too.
            if (stages > 0) form.stageIndex_ = Cycle(form.stageIndex_, stages, keys);
            break;
        case 2:
            form.timezoneIndex_ = Cycle(form.timezoneIndex_, EntryData::TIMEZONENAMES.size(), keys);
            break;
        case 3:
            form.weatherIndex_ = Cycle(form.weatherIndex_, EntryData::WEATHERICONS.size(), keys);
            break;
        default:
            break;
    }
    if (Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_SELECT)) {
        // A refused start falls through to the ordinary result, true; a start that went ahead
        // passes on the result of the form change.
        if (const std::optional<bool> started = StartTestRace(form)) return *started;
    }
    return true;
}

void DrawCourseViewer(DebugForm& form, Graphics& g) {
    GameView& view = GameView::GetInstance();
    FillGrey(g);
    if (form.courses_.empty()) return;  // Guards a package without courses, which has none to index.
    // Must come before the drawing below, which reads circuits_, imgCircuits_ and the scroll value
    // that a new course resets.
    if (form.courseIndex_ != form.circuitCourse_) LoadCharts(form);
    const std::array<int, 2>& course = *ViewedCourse(form);
    DrawSettings(form, g, course);

    g.SetColor(Graphics::WHITE);
    g.DrawLine(0, LIST_TOP, view.GetGameWidth(), LIST_TOP);
    {
        g.PushClip(0, LIST_TOP + 1, view.GetGameWidth(), view.GetGameHeight() - LIST_TOP - 1);
        // Restores the clip at the end of this block, so the scroll bar and the notice line are
        // not cut by it.
        const Finally unclip([&g] { g.PopClip(); });
        // Starts 10 below LIST_TOP, the same 10 with which LoadCharts begins circuitHeight_.
        int y = 120 - form.scrollValue_;
        for (int stage = 0; stage < course[1] && stage < form.circuits_.Length(); stage++) {
            DrawStage(form, g, course[0], stage, y);
        }
    }
    // The second value is the height of the clipped list, 111 less than the screen, as LIST_TOP +
    // 1 is in the clip. Moving LIST_TOP therefore means adjusting the plain numbers here and the
    // 120 above.
    GameView::AddTouch(
        g, GameView::ID_VSCROLLBAR, view.GetGameWidth() - 12, 114, 3, view.GetGameHeight() - 118,
        GameView::VALUE_SCROLL,
        TouchOption::Create(Array<int>{form.circuitHeight_, view.GetGameHeight() - 111, GameView::VALUE_SELECT}));
    form.DrawNoticeLine(g);
}

}  // namespace game
