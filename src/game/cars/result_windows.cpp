// The windows that show how a development turned out, and what an analysis yielded.
#include <algorithm>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "game/cars/garage.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/form_stack.h"
#include "game/core/game_save.h"
#include "game/core/records/character.h"
#include "game/core/resources/body.h"
#include "game/core/resources/event.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/core/util_geometry.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

// ---- The car that the crew `arg1_` has developed, whose specs are in `list4_` ----

constexpr int FIGURES = static_cast<int>(CarData::DESIGNSPECKS.size());
// Updates that pass before the first figure starts to count.
constexpr int START_DELAY = 9;

/// The window's own state: its figures stand for `list1_` (shown), `list2_` (frame), `list4_` and `list5_`
/// (developed and designed), whose sums stand for `list3_`; `counting` for `select_` and `delay` for `frame2_`.
struct Development {
    struct Figure {
        int designed = 0;
        int developed = 0;
        int shown = 0;
        int frame = 0;  ///< Since it began to count.
    };

    // Adds exactly three figures, picked by member pointer, so it is the full sum only while
    // DESIGNSPECKS has three entries.
    int Sum(int Figure::*value) const { return figures[0].*value + figures[1].*value + figures[2].*value; }
    // `counting` is the index of the figure now climbing, and one past the last when all are done.
    bool IsCounted() const { return counting == FIGURES; }

    Ref<Car> car;
    std::array<Figure, FIGURES> figures;
    int counting = 0;
    int delay = 0;
};

// The percentage is cut to a whole number, so 26 of 103 counts as 25 and still warns. A maximum of
// 0 counts as fully worn.
void WarnOfWornKit(const Car& car) {
    constexpr int WORN_PERCENT = 25;
    const int full = car.GetDurabilityMax();
    const int percent = full == 0 ? 0 : car.durability_ * 100 / full;
    if (car.devKit_ && percent <= WORN_PERCENT) ExecEventOnce(EVENT_DEVCAR_WORN_KIT, car.name_);
}

// The kit is cleared last because both the design sample and the wear warning read it. `list4_` is
// indexed by spec id, while `figures` follows the order of DESIGNSPECKS.
void TYPE_DEVELOPED_MACHINE_Init(SubForm& form) {
    Development& result = form.State<Development>();
    result.car = App().groups_[form.arg1_]->car_;
    Car& car = *result.car;
    const Ref<Car> design = app::MakeSampleCar(car.GetData(), car.devKit_, car.GetDrive());
    for (int figure = 0; figure < FIGURES; figure++) {
        const int id = CarData::DESIGNSPECKS[figure];
        result.figures[figure] = {.designed = design->GetSpeck(id, false, true), .developed = form.list4_[id]};
    }
    LoadStage(form);
    WarnOfWornKit(car);
    car.devKit_ = nullptr;
}

// Closes a fifth of the gap on each call, but at least 1, so the count slows down yet still
// arrives: towards 12 it shows 2, 4, 5, 6 and so on. The step is always upward, so `developed`
// must not be negative. Call it only while IsCounted is false, or `counting` would index past the
// array.
void CountUp(Development& result) {
    Development::Figure& figure = result.figures[result.counting];
    if (figure.shown != figure.developed) figure.shown += std::max((figure.developed - figure.shown) / 5, 1);
    if (figure.shown == figure.developed) result.counting++;
}

/// Praise is measured against a little more than the design, so that small cars do not earn it too easily.
int JudgeDevelopment(int developed, int designed) {
    constexpr int HANDICAP = 30;
    // A design sum of 0 gives a ratio of 0 and so the worst verdict, instead of a division by
    // zero.
    const int ratio = designed == 0 ? 0 : developed * 100 / designed;
    if (ratio < 100) return ratio < 60 ? EVENT_DEVCAR_BAD : EVENT_DEVCAR_POOR;
    // With a design of 100, a result of 130 is worth 13000 / 130 = 100 and is merely good, while
    // 160 is worth 123 and is great.
    const int merit = Div(developed * 100, designed + HANDICAP);
    if (merit < 120) return EVENT_DEVCAR_GOOD;
    return merit < 140 ? EVENT_DEVCAR_GREAT : EVENT_DEVCAR_BEST;
}

void Accept(const Development& result) {
    // The records belong to the car's data, not to the car, and are raised in place. This waits
    // for the confirmation because DrawFigure compares against the old record to show its badge;
    // raised earlier, the badge would vanish.
    const Array<int>& records = result.car->GetData()->highRecord_;
    for (int figure = 0; figure < FIGURES; figure++) {
        int& record = records[CarData::DESIGNSPECKS[figure]];
        record = std::max(record, result.figures[figure].shown);
    }
    const int verdict =
        JudgeDevelopment(result.Sum(&Development::Figure::developed), result.Sum(&Development::Figure::designed));
    // The window closes at once, so the jingle that its `jingle_` would hold is played here.
    app::PlayJingle(verdict == EVENT_DEVCAR_BAD || verdict == EVENT_DEVCAR_POOR ? RESSOUND_FAILURE : RESSOUND_SUCCESS);
    app::ExecEvent(verdict);
}

// Runs in three stages: the delay, the count of one figure after another, then the wait for a
// press. The button is not looked at before the last stage, so the count can't be skipped.
bool TYPE_DEVELOPED_MACHINE_Update(SubForm& form) {
    Development& result = form.State<Development>();
    if (result.delay < START_DELAY) {
        result.delay++;
        return true;
    }
    // Takes in the figure now counting as well as the finished ones; the cap matters once
    // `counting` equals FIGURES.
    for (int figure = 0; figure < std::min(result.counting + 1, FIGURES); figure++) {
        result.figures[figure].frame++;
    }
    if (!result.IsCounted()) {
        CountUp(result);
        return true;
    }
    // Advanced here only after the count, and the crew's animation is drawn from it.
    form.frame_++;
    AdvanceNextMark();
    if (!IsDecidePressed()) return true;
    // Must come before Pop, as `result` lives in the form's state.
    Accept(result);
    return form.Pop();
}

/// The members turn sad once the counting has shown the shortfall; the figures that stand in for none show it at once.
void DrawCrew(SubForm& form, Graphics& g, int boxTop, bool fellShort, bool counted) {
    // Mechanics fill the places in pairs, left then right, from the middle outwards. There are six
    // places.
    constexpr std::array MECHANIC_OFFSETS{-47, 47, -62, 62, -77, 77};
    const Group& crew = *App().groups_[form.arg1_];
    if (crew.GetMemberNum() == 0) {
        for (int x : {60, 180}) {
            GetStage(form).DrawSeb(g, x, boxTop + 82, fellShort ? RESSPECIAL_SEB_MINI_SAD : RESSPECIAL_SEB_MINI_HAPPY,
                                   form.frame_);
        }
        return;
    }
    const int pose = counted && fellShort ? RESBODY_SAD : RESBODY_HAPPY;
    const auto draw = [&](Character& member, int offset, int y) {
        app::DrawChara(g, WINDOW_MIDDLE + offset, boxTop + y, pose, app::GetBodyFrame(pose, form.frame_), member, 0,
                       -1);
    };
    if (const Ref<Character> driver = crew.GetDriver()) draw(*driver, 23, 77);
    for (int index = 0; index < crew.mechanic_.Size(); index++) {
        draw(*App().characters_[crew.mechanic_[index]], At(MECHANIC_OFFSETS, index), 82);
    }
}

constexpr int TABLE_ROW_HEIGHT = 16;

// The cells adjoin: 32 + 36 = 68, 68 + 37 = 105, and the last ends at 208. The title row leaves
// out the name cell.
void DrawCells(Graphics& g, int y, bool withName) {
    if (withName) DrawRect(g, 32, y, 36, TABLE_ROW_HEIGHT, app::COLOR_RULED_LINE);
    DrawRect(g, 68, y, 37, TABLE_ROW_HEIGHT, app::COLOR_RULED_LINE);
    DrawRect(g, 105, y, 103, TABLE_ROW_HEIGHT, app::COLOR_RULED_LINE);
}

void DrawFigure(Graphics& g, const Development::Figure& figure, int speck, int record, int y) {
    constexpr int HOP_FRAMES = 5;
    DrawCells(g, y, true);
    DrawFitted(g, CarData::SPECKNAMES[speck], 52, y + 3, 34, LABEL, CENTER);
    DrawText(g, String::Of(figure.designed), 100, y + 3, INK, RIGHT);
    DrawDigits(g, RESCOM_NUM11, figure.shown, 140, y + 3, RIGHT);
    // The badge stands on its origin: put on the foot of the row's text, it sits in the row beside the figures.
    if (record > 0 && record < figure.shown) DrawCom(g, RESCOM_BEST, 0, 201, y + 10);

    // A figure whose turn has not come shows its design but no difference yet.
    if (figure.frame == 0) return;
    // No change counts as a rise: "+0" in blue under the up arrow.
    const int difference = figure.shown - figure.designed;
    // The difference follows the climbing number, so it may start as a loss and end as a gain:
    // designed 50 and developed 60 first reads -38, at last +10. Only the plus sign is added,
    // since a negative number brings its own.
    DrawText(g, Concat(difference < 0 ? "" : "+", difference), 145, y + 3, difference < 0 ? WORSE : BETTER);
    if (difference >= 0) {
        DrawCom(g, RESCOM_UP_DOWN, 0, 180, y + 3 + Graph::Easing(3, 0, HOP_FRAMES, figure.frame, 80));
    } else {
        DrawCom(g, RESCOM_UP_DOWN, 1, 175, y + 3);
    }
}

void TYPE_DEVELOPED_MACHINE_Draw(SubForm& form, Graphics& g) {
    if (!app::IsTopForm(form)) return;
    const Development& result = form.State<Development>();
    const WindowRect wnd = form.DrawWindow(g, 203, 190, "マシンの開発結果", 8, 8, 4, WNDFLAG_BOX);
    DrawStage(form, g, wnd);
    DrawShownCar(g, result.car, WINDOW_MIDDLE, wnd.boxTop + 68);
    const bool fellShort = result.Sum(&Development::Figure::developed) < result.Sum(&Development::Figure::designed);
    DrawCrew(form, g, wnd.boxTop, fellShort, result.IsCounted());

    const int top = wnd.boxTop + 88;
    const ScopedFont small(g, 10);
    DrawCells(g, top, false);
    DrawFitted(g, "設計", 88, top + 3, 35, LABEL, CENTER);
    DrawText(g, "開発結果", 158, top + 3, LABEL, CENTER);
    const ScopedFont medium(g, 11);
    for (int figure = 0; figure < FIGURES; figure++) {
        const int speck = CarData::DESIGNSPECKS[figure];
        DrawFigure(g, result.figures[figure], speck, result.car->GetData()->highRecord_[speck],
                   top + TABLE_ROW_HEIGHT * (figure + 1));
    }
    if (result.IsCounted()) DrawNextMark(g, 203, wnd.boxBottom + 3);
    TouchAnywhere();
}

// ---- The analysis of `car_` by `group_`. It yields `kit_`, and `value1_` research data. ----

// The frames of its play.
constexpr int WORKING_UNTIL = 44;
// From this frame the explosion takes the car's place.
constexpr int BURST = 50;
constexpr int KIT_APPEARS = 54;
constexpr int DATA_APPEARS = 58;
constexpr int DATA_FLIGHT = 17;
// The moment the data lands: 58 + 17 = 75.
constexpr int TEXT_APPEARS = 75;
// The first frame past this is 91, when the report, unrolling 3 pixels a frame since 75, reaches
// its full 48. Keep these in step when changing one.
constexpr int PLAY_LENGTH = 90;
/// `mode_` once the result may be confirmed.
constexpr int CONFIRMABLE = 1;

void TYPE_ANALYSIS_Init(SubForm& form) {
    LoadStage(form);
    // At least 1 point. Fixed here, so the number shown is the number TakeApart pays out.
    form.value1_ = std::max(form.car_->GetResearchFromAnalyze(form.group_), 1);
    // The window shows only the head of the list of analysts, best first and the car's own crew before the others,
    // so `chara_` keeps that one in place of the whole list in `list1_`.
    form.chara_ = FindExpert(Character::STATUS_ANALYSIS, form.group_->id_);
    form.kit_ = Make<CarKit>(*form.car_);
    form.kit_->realName_ = form.car_->name_;
}

// Runs once, on the confirming press. Saving comes last, so the save holds the parts, nitro,
// research data and kit together with the car's removal; an earlier save could keep the car as
// well as what came out of it.
void TakeApart(SubForm& form) {
    Store& store = *App().store_;
    for (const Ref<Parts>& slot : form.car_->parts_) {
        if (slot) store.Add(slot, false);
    }
    app::AddNitro(form.car_->nitro_, false);
    app::AddResearch(form.value1_);
    app::RemoveGarageCar(form.car_);
    store.Add(form.kit_);
    app::AutoSave();
}

bool TYPE_ANALYSIS_Update(SubForm& form) {
    // Both sounds are tested before frame_ goes up, so each plays on a single update.
    if (form.frame_ == 0) app::PlaySe(RESSOUND_WORK_DONE);
    if (form.frame_ == BURST) app::PlaySe(RESSOUND_EXPLOSION);
    if (++form.frame_ <= PLAY_LENGTH) return true;
    form.mode_ = CONFIRMABLE;
    AdvanceNextMark();
    if (!IsDecidePressed()) return true;
    TakeApart(form);
    return form.Pop();
}

void DrawYield(SubForm& form, Graphics& g, const Rect& stage, int boxTop) {
    if (form.frame_ >= KIT_APPEARS) {
        // The clip ends with this block, so the research data drawn below may fly beyond the
        // stage.
        const ScopedClip onStage(g, stage.X, stage.Y, stage.Width, stage.Height);
        app::DrawKit(g, WINDOW_MIDDLE, boxTop + 72, form.kit_, 0.75f, true, true);
    }
    if (form.frame_ < DATA_APPEARS) return;
    // frame_ keeps rising while the window waits, so the flight is held at its last frame.
    const int flown = std::min(form.frame_ - DATA_APPEARS, DATA_FLIGHT);
    const int hop = Util::Easing2(0, -25, DATA_FLIGHT, flown, 80);
    DrawCom(g, RESCOM_RESEARCH_DATA, 0, 103, boxTop + 63 + hop);
    DrawDigits(g, RESCOM_NUM_POINT, Graph::Easing(0, form.value1_, DATA_FLIGHT, flown, 0), 123, boxTop + 65 + hop);
}

void DrawAnalysisReport(SubForm& form, Graphics& g, const WindowRect& wnd) {
    constexpr int TEXT_HEIGHT = 48;
    // Zero or less until the text is due; at frame 80 it is 3 * 5 = 15. The paragraph is laid out
    // at full height each time and the clip uncovers it, so its lines don't shift.
    const int height = std::min(3 * (form.frame_ - TEXT_APPEARS), TEXT_HEIGHT);
    if (height <= 0) return;
    String report = LT("<pic=pt>研究ﾃﾞｰﾀを <co=60,100,200><0>ﾎﾟｲﾝﾄ</co>\n取り出しました!!", form.value1_);
    // The slots are still filled here, because TakeApart moves the parts only as the window
    // closes.
    if (std::ranges::any_of(form.car_->parts_, [](const Ref<Parts>& parts) { return parts != nullptr; })) {
        report += LT("\n※パーツは倉庫に戻りました");
    }
    const ScopedClip unrolled(g, 0, wnd.boxTop + 88, SubForm::WINDOW_SIZE, height);
    DrawParagraph(g, report, wnd.boxLeft + 5, wnd.boxTop + 88, wnd.boxWidth - 10, TEXT_HEIGHT, INK, MIDDLE);
}

void TYPE_ANALYSIS_Draw(SubForm& form, Graphics& g) {
    if (!app::IsTopForm(form)) return;
    const WindowRect wnd = form.DrawWindow(g, 203, 186, "マシンの解析", 8, 24, 4, WNDFLAG_BOX);
    DrawText(g, form.car_->name_, WINDOW_MIDDLE, GetBoxHeaderY(wnd.boxTop), INK, CENTER);
    const Rect stage = DrawStage(form, g, wnd);
    if (form.frame_ < BURST) DrawShownCar(g, form.car_, WINDOW_MIDDLE, wnd.boxTop + 68);
    if (form.frame_ >= BURST)
        DrawOnce(g, *App().resCom_, RESCOM_BOMB, (form.frame_ - BURST) / 2, WINDOW_MIDDLE, wnd.boxTop + 56);
    DrawYield(form, g, stage, wnd.boxTop);
    DrawExpert(g, form.chara_, form.frame_, wnd.boxTop, 77);
    DrawAnalysisReport(form, g, wnd);
    if (form.frame_ <= WORKING_UNTIL) DrawText(g, "解析中…", WINDOW_MIDDLE, wnd.boxTop + 111, INK, CENTER);
    if (form.mode_ == CONFIRMABLE) DrawNextMark(g, wnd.boxRight - 5, wnd.bottom - 5);
    TouchAnywhere();
}

}  // namespace

void RegisterResultWindows(WindowRegistry& windows) {
    // Neither window labels a soft key, as both close through IsDecidePressed in their updates.
    windows.AddTraits({TYPE_DEVELOPED_MACHINE, TYPE_ANALYSIS}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_DEVELOPED_MACHINE, {.init = TYPE_DEVELOPED_MACHINE_Init,
                                         .draw = TYPE_DEVELOPED_MACHINE_Draw,
                                         .update = TYPE_DEVELOPED_MACHINE_Update});
    windows.Add(TYPE_ANALYSIS,
                {.init = TYPE_ANALYSIS_Init, .draw = TYPE_ANALYSIS_Draw, .update = TYPE_ANALYSIS_Update});
}

}  // namespace game
