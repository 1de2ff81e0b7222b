// The design, the wind tunnel and the test run of a new car: choosing who does it, and watching them.
#include "game/cars/design_windows.h"

#include <algorithm>
#include <functional>

#include "framework/render/resource_manager.h"
#include "game/cars/development_phase.h"
#include "game/cars/garage.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/data_pack.h"
#include "game/core/map.h"
#include "game/core/records/character.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/skill_script.h"
#include "game/core/resources/body.h"
#include "game/core/resources/devcar.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/game_form.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"
#include "game/subwindow/window_tables.h"

namespace game {
namespace {

using namespace car_windows;
using Pose = DevelopmentPhase::Pose;

// What sets the three phases apart. Their windows share the same handlers, which look up here
// whatever differs.
struct PhaseRules {
    int choiceType;
    int playType;
    int choiceEvent;
    int firstStartEvent;  ///< One of three in a row is drawn.
    // The kind of building whose values `SumFacilities` adds to the member's power.
    int facility;
    SkillScript skill;
    const char* caption;
};

// The position in this table is the phase number, so the rows must stay in the order of the
// `Group` phases.
constexpr std::array<PhaseRules, Group::PHASE_END> PHASES{{
    {TYPE_DESIGNER_SELECT, TYPE_DESIGN, EVENT_SELECT_DESIGNER, EVENT_DESIGN_START1, app::CHIP_DESIGN_OFFICE,
     SkillScript::Design, "車体設計中"},
    {TYPE_EXPERIMENTER_SELECT, TYPE_EXPERIMENT, EVENT_SELECT_EXPERIMENTER, EVENT_EXPERIMENT_START1,
     app::CHIP_WIND_TUNNEL, SkillScript::Experimenter, "風洞実験中"},
    {TYPE_TESTER_SELECT, TYPE_TEST, EVENT_SELECT_TESTER, EVENT_TEST_START1, app::CHIP_TEST_COURSE,
     SkillScript::TestDriver, "テスト走行中"},
}};

// In updates. The play counts up from -4 and stands still until it reaches 0.
constexpr int START_DELAY = 4;
constexpr int HURRIED_PASSES = 5;

constexpr int SCENE_WIDTH = 82;
constexpr int SCENE_HEIGHT = 64;

// The form must be one of the six windows in `PHASES`; for any other the phase is -1, which is no
// row.
const PhaseRules& RulesOf(const SubForm& form) {
    return At(PHASES, GetDevCarPhase(form));
}

// Weighs the two statuses that count in the phase. Each share is rounded down by itself: with
// shares of 70 and 30 percent, statuses of 55 and 31 give 38 + 9 = 47.
int GetAptitude(const Character& chara, int phase) {
    const auto [first, firstPercent, second, secondPercent] = At(Group::PHASE_STATUS, phase);
    return chara.GetStatus(first) * firstPercent / 100 + chara.GetStatus(second) * secondPercent / 100;
}

// ---- The choice of a member ----

void TYPE_DESIGNER_SELECT_Init(SubForm& form) {
    app::ExecEvent(RulesOf(form).choiceEvent);
    const Array<Ref<Character>> members = form.group_->GetMembers();
    // The list keeps ids, which the update uses as indexes into `characters_`.
    form.list1_ = Array<int>(members.Length());
    std::ranges::transform(members, form.list1_.begin(), [](const Ref<Character>& member) { return member->id_; });
    const auto aptitude = [&](const Ref<Character>& member) { return GetAptitude(*member, GetDevCarPhase(form)); };
    // The choice opens on the member with the greatest aptitude, the first one if several are
    // equal: 40, 62, 62 opens on page 1.
    form.page_ = static_cast<int>(std::ranges::max_element(members, {}, aptitude) - members.begin());
}

// Hands the play everything the choice was opened with, plus the member. `car_` may still be null,
// which tells the play to start the development itself.
void OpenPlay(SubForm& form, const Ref<Character>& member) {
    SubForm& play = OpenChild(form, RulesOf(form).playType);
    play.carData_ = form.carData_;
    play.car_ = form.car_;
    play.kit_ = form.kit_;
    play.drive_ = form.drive_;
    play.data_ = form.data_;
    play.group_ = form.group_;
    play.chara_ = member;
}

bool TYPE_DESIGNER_SELECT_Update(SubForm& form) {
    // Only the phase's play closes the choice: the skills of a member, shown and closed, would otherwise close it with
    // no car, which its openers would take for a development that has started.
    if (const Ref<SubForm> child = TakeChild(form); child && child->type_ == RulesOf(form).playType) {
        // The play may have created the car, so it is taken over before this form closes.
        form.car_ = child->car_;
        return form.Pop(0);
    }
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    const Ref<Character> member = App().characters_[form.list1_[form.page_]];
    if (IsDecidePressed()) {
        OpenPlay(form, member);
    } else if (IsKeyPressed(Canvas::KEY_USER1)) {
        // The skill window comes back through `TakeChild` too, but its type is no play, so the
        // choice stays open.
        OpenChild(form, TYPE_SKILL_INFO).chara_ = member;
    } else if (IsBackPressed()) {
        form.Pop();
    }
    return true;
}

// ---- The play ----

void StartDevelopment(SubForm& form) {
    // A development that costs nothing is neither reported nor charged.
    if (const int64_t cost = app::GetDevelopCarCost(*form.data_, form.drive_->id_); cost > 0) {
        app::AddReport(app::REPORTKIND_EXPENSE, app::REPORT_DEVELOP, cost);
        app::SubMoney(cost, true);
    }
    form.car_ = app::StartDevelopCar(form.group_->id_, form.carData_->id_, form.drive_->id_, form.kit_);
    // The kit leaves the store after the car has been started with it. Without a kit there is
    // nothing to take.
    if (form.kit_) App().store_->Sub(form.kit_);
}

/// In percent. Doing a phase time after time wears a member out, and a rest from it refreshes them.
int DrawFreshness(bool didLast, bool didBeforeLast) {
    // Gives `usual` in half of the cases, `rare` in one of twelve and `otherwise` in the remaining
    // five of twelve.
    const auto draw = [](int usual, int rare, int otherwise) {
        if (Util::Random(2) == 0) return usual;
        return Util::Random(6) == 0 ? rare : otherwise;
    };
    // A member who did the phase the last two times mostly drops to 70 or 50, and one who did it
    // just the last time gets 120, 80 or, rarely, 50. Having paused once after doing it gives at
    // least 120. With neither turn the result is a fixed 100.
    if (didLast) return didBeforeLast ? draw(70, 100, 50) : draw(120, 50, 80);
    return didBeforeLast ? draw(120, 150, 130) : 100;
}

/// Enters the member in the crew's log of the phase, and returns their freshness.
int LogMember(Group& crew, int phase, int member) {
    Array<int>& log = crew.phaseLog_[phase];
    // Drawn before the log is changed: entry 0 must still be the previous turn, not the one now
    // starting.
    const int freshness = DrawFreshness(log[0] == member, log[1] == member);
    log = Util::ArrayShift(log, true, member);
    return freshness;
}

/// The best facility counts in full, and each further one half as much as the one before.
int SumFacilities(int model) {
    std::vector<int> values;
    for (const Ref<Building>& facility : App().mapFactory_->modelBuildings_[model]) {
        values.push_back(facility->GetValue(true, -1));
    }
    std::ranges::stable_sort(values, std::greater());
    int sum = 0;
    int weight = 100;
    // The values run from the greatest down, so the best one meets the full weight. Values of 40,
    // 30 and 20 give 40 + 15 + 5 = 60. The weight is halved in whole numbers (100, 50, 25, 12, 6,
    // 3, 1, 0), so an eighth facility adds nothing.
    for (int value : values) {
        sum += weight * value / 100;
        weight /= 2;
    }
    return sum;
}

// Draws a random freshness and writes the crew's log, so it must run once per play. An aptitude of
// 80 with a tension of 10 percent gives 88, a freshness of 70 percent makes that 61, and a skill
// of 20 percent 73. Facilities worth 60 add 300, for a power of 373.
int DrawPower(SubForm& form, int phase) {
    constexpr int POWER_PER_FACILITY_POINT = 5;
    const Character& member = *form.chara_;
    int power = GetAptitude(member, phase);
    power += power * At(Character::TENSIONVALUES, member.tension_) / 100;
    power = power * LogMember(*form.group_, phase, member.id_) / 100;
    power += power * member.GetSkillValue(*form.carData_, false) / 100;
    // The facilities are added after the percentages, so the member's tension, freshness and skill
    // do not scale them.
    return power + SumFacilities(RulesOf(form).facility) * POWER_PER_FACILITY_POINT;
}

// Joins both names with a tab, as the texts and events take them in one string.
String NameCarAndDrive(const SubForm& form) {
    return Concat(form.carData_->name_, "\t", form.drive_->name_);
}

String GetPhaseText(const SubForm& form, int id) {
    const auto& row = At(PHASE_STR, id);
    // A phase without a wording of its own has null in the row and uses the first phase's text.
    const char* text = At(row, GetDevCarPhase(form));
    return LT(text == nullptr ? row[0] : text, NameCarAndDrive(form));
}

void TYPE_DESIGN_Init(SubForm& form) {
    // A form that brings a car along belongs to a development already under way, so the cost and
    // the kit are taken once per car.
    if (!form.car_) StartDevelopment(form);
    const int phase = GetDevCarPhase(form);
    const int skill = form.chara_->GetSkillValue(RulesOf(form).skill, true);
    form.State<DevelopmentPhase>() = {phase, DrawPower(form, phase), skill, SaveInt(SAVEI_DEVCAR_COUNT) == 1};
    // Stored before the event runs, so that an event reading it finds the member of this play.
    SaveInt(SAVEI_TALK_CHARA) = form.chara_->id_;
    app::ExecEvent(RulesOf(form).firstStartEvent + Util::Random(3), NameCarAndDrive(form));
    // A negative frame makes the update wait before the play moves.
    form.frame_ = -START_DELAY;
}

// Adds the points gained in the play to the car for good, so it must run once, when the play
// closes.
void CreditGains(const Ref<Car>& car, const DevelopmentPhase& play) {
    for (int id = 0; id < CarData::SPECK_END; id++) {
        car->speck_[id] += play.gains_[id].points;
    }
    for (const Ref<Group>& crew : App().groups_) {
        if (crew->car_ != car) continue;
        // `figure` is the position within `DESIGNSPECKS`, by which the main form counts, while the
        // gains are looked up by the speck's own number.
        for (int figure = 0; figure < std::ssize(CarData::DESIGNSPECKS); figure++) {
            App().frmGame_->showCarStatus_[crew->id_][figure] += play.gains_[CarData::DESIGNSPECKS[figure]].points;
        }
    }
}

bool TYPE_DESIGN_Update(SubForm& form) {
    DevelopmentPhase& play = form.State<DevelopmentPhase>();
    // Requested in each update, also during the starting delay, so the music changes as soon as
    // the play is finished.
    app::PlayBgm(play.IsFinished() ? RESSOUND_MAIN1 : RESSOUND_WORK);
    if (form.frame_ < 0) {
        form.frame_++;
        return true;
    }
    if (play.IsFinished()) AdvanceNextMark();
    // Holding the key runs the play five steps per update instead of one, without skipping any of
    // them.
    const int passes = Canvas::GetInstance().CheckKeyState(Canvas::KEY_SELECT) ? HURRIED_PASSES : 1;
    for (int pass = 0; pass < passes; pass++) {
        play.Update();
        // Checked after each step, and the return leaves the loop at once. The key stays pressed
        // for the whole update, so going on would credit the gains again in the next pass.
        if (play.IsFinished() && IsDecidePressed()) {
            CreditGains(form.car_, play);
            return form.Pop();
        }
    }
    return true;
}

/// The poses of the drawing board and of the wind tunnel have a frame for each `Pose`.
void DrawWorker(SubForm& form, Graphics& g, int seb, int x, int y) {
    app::DrawChara(g, x, y, seb, static_cast<int>(form.State<DevelopmentPhase>().pose_), *form.chara_, 0, -1);
}

void DrawTestRun(SubForm& form, Graphics& g, int left, int top) {
    constexpr int SKY = app::Opaque(98, 237, 253);
    constexpr int CAR_DIR = 5;
    constexpr int SPEED_LINES_FROM = 10;
    ResourceManager& art = *App().resDevCar_;
    const DevelopmentPhase::Road& road = form.State<DevelopmentPhase>().road_;
    // The car keeps its place across the scene, and the road and the marks move past it.
    const int carX = left + 46;
    const int carY = top + 52;

    g.FillRect(left, top, SCENE_WIDTH, SCENE_HEIGHT, SKY);
    // At least 1, as a width of 0 would break the remainder below and keep the loop from
    // advancing. The first tile starts left of the scene, so no gap shows at its edge: a width of
    // 30 and a scroll of -70 draw at -20, 10, 40 and 70.
    const int tile = std::max(art.seb[RESDEVCAR_ROAD]->GetBRect().Width, 1);
    // The car drives to the left, so the road runs to the right.
    for (int x = -road.scroll % tile - tile; x < SCENE_WIDTH; x += tile) {
        art.DrawSeb(g, left + x, top, RESDEVCAR_ROAD, 0);
    }
    for (const DevelopmentPhase::TireMark& mark : road.marks) {
        // Marks move with the road because they take the same scroll. Each picture lasts two steps
        // of age: ages 4 and 5 both show frame 2.
        art.DrawSeb(g, carX + mark.x - road.scroll + 20, carY + mark.y, RESDEVCAR_TIRE_MARK, mark.age / 2);
    }
    // While it is being developed a car would be drawn as a chassis on its stand.
    const PaintCar car(form.carData_, CAR_DIR, form.car_->color_, form.car_->grade_, false, 0,
                       road.GetTireRotation(form.loopCounter_), 0, 0);
    app::DrawCar(g, carX, carY + road.lane, car, PaintChara(form.chara_, -1, -1, 0, -1), 0, app::ALL_LAYERS);
    // Drawn after the car, so the lines lie over it, and left out at speeds below 10.
    if (road.speed >= SPEED_LINES_FROM) art.DrawSeb(g, left, top, RESDEVCAR_SPEED_LINES, form.loopCounter_);
}

/// Where the member stands.
Point GetWorkerPlace(const WindowRect& wnd, int phase) {
    // Offsets from the left and the bottom of the box, by phase. The test run draws no worker but
    // still needs its entry, because its bubbles rise from there.
    constexpr std::array<std::array<int, 2>, Group::PHASE_END> PLACES{{{58, -38}, {33, -16}, {56, -25}}};
    return Point(wnd.boxLeft + At(PLACES, phase)[0], wnd.boxBottom + At(PLACES, phase)[1], 0);
}

void DrawScene(SubForm& form, Graphics& g, const WindowRect& wnd) {
    ResourceManager& art = *App().resDevCar_;
    const int phase = GetDevCarPhase(form);
    const Pose pose = form.State<DevelopmentPhase>().pose_;
    const Point worker = GetWorkerPlace(wnd, phase);
    const int left = wnd.boxLeft + 10;
    const int top = wnd.boxBottom - 77;
    {
        // The block ends the clip before the frame is drawn, so the frame lies over the scene's
        // edges and is not cut to its size.
        const ScopedClip inside(g, left, top, SCENE_WIDTH, SCENE_HEIGHT);
        if (phase == Group::PHASE_DESIGN) {
            art.DrawSeb(g, left, top, RESDEVCAR_DESIGN, 0);
            DrawWorker(form, g, RESBODY_LABO, worker.X, worker.Y);
        } else if (phase == Group::PHASE_EXPERIMENT) {
            // The tunnel's picture moves just in these two poses and otherwise rests on its first
            // frame.
            const bool blows = pose == Pose::Working || pose == Pose::Burst;
            art.DrawSeb(g, left, top, RESDEVCAR_WINDTUNNEL, blows ? form.loopCounter_ : 0);
            DrawWorker(form, g, RESBODY_WINDTUNNEL, worker.X, worker.Y);
        } else {
            DrawTestRun(form, g, left, top);
        }
    }
    art.DrawSeb(g, left, top, RESDEVCAR_FRAME, 0);
}

// Counts the specks from speed on, which gives both the column in the window and the frame of the
// icon.
int GetFigure(int speck) {
    return speck - CarData::SPECK_SPEED;
}

// The middle of the speck's column. The part of the box right of the scene is split into three, so
// the figure has to be 0 to 2.
int GetColumnX(const WindowRect& wnd, int speck) {
    return app::GetEvenlyDivisionArea(wnd.boxLeft + 102, wnd.boxRight - 10, 0, GetFigure(speck), 3, true).center;
}

void DrawSpeckIcon(Graphics& g, int speck, int x, int y, float scale) {
    // The zoom also moves the origin to the icon's place, which is why the icon is drawn at 0, 0.
    const ScopedZoom zoom(g, x, y, scale);
    App().resDevCar_->DrawSebAnchor(g, 0, 0, RESDEVCAR_SPECK_ICON, GetFigure(speck), CENTER);
}

void DrawGains(Graphics& g, const WindowRect& wnd, const DevelopmentPhase& play) {
    const ScopedFont tiny(g, 8);
    for (int speck : CarData::DESIGNSPECKS) {
        const auto [points, bounce] = play.gains_[speck];
        const int x = GetColumnX(wnd, speck);
        DrawDigits(g, RESCOM_NUM_CROP, points, x, wnd.boxBottom - 35, CENTER);
        // A bounce of 0 is an icon at rest, and higher values count the animation from 1: a bounce
        // of 3 lifts the icon by entry 2 of the table.
        DrawSpeckIcon(g, speck, x, wnd.boxBottom - 58 - (bounce == 0 ? 0 : At(DESIGN_PARAM_ANIM, bounce - 1)), 1.0f);
        DrawFitted(g, CarData::SPECKNAMES[speck], x, wnd.boxBottom - 21, 29, LABEL, CENTER);
    }
}

void DrawBubbles(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const int phase = GetDevCarPhase(form);
    const Point worker = GetWorkerPlace(wnd, phase);
    // The worker in the wind tunnel needs 10 more pixels of room for the bubbles than in the other
    // phases.
    const int overHead = worker.Y - (phase == Group::PHASE_EXPERIMENT ? 30 : 20);
    // Cuts off bubbles that leave the window's area.
    const ScopedClip belowTitle(g, wnd.left, wnd.top, wnd.width, wnd.height);
    for (const DevelopmentPhase::Bubble& bubble : form.State<DevelopmentPhase>().bubbles_) {
        // A bubble first rises small above the worker, then appears in full size in its speck's
        // column. There its height is measured from the icon's resting place, so at 0 it covers
        // the icon exactly.
        if (bubble.rising) {
            DrawSpeckIcon(g, bubble.speck, worker.X, overHead + bubble.y, 0.75f);
        } else {
            DrawSpeckIcon(g, bubble.speck, GetColumnX(wnd, bubble.speck), wnd.boxBottom - 58 + bubble.y, 1.0f);
        }
    }
}

void TYPE_DESIGN_Draw(SubForm& form, Graphics& g) {
    const DevelopmentPhase& play = form.State<DevelopmentPhase>();
    const WindowRect wnd = form.DrawWindow(g, 218, 152, LT("<0>さん", form.chara_->name_), 8, 24, 21, WNDFLAG_BOX);
    DrawText(g, RulesOf(form).caption, WINDOW_MIDDLE, GetBoxHeaderY(wnd.boxTop), LABEL, CENTER);
    DrawScene(form, g, wnd);
    DrawGains(g, wnd, play);
    DrawBubbles(form, g, wnd);

    // The first round goes without a label.
    if (play.step_ > 1) {
        const String round = play.IsFinished() ? LT("完了") : LT("<0>回目", play.step_);
        DrawText(g, round, GetColumnX(wnd, CarData::SPECK_ACCEL), wnd.boxBottom - 77, INK, CENTER);
    }
    if (play.comment_ != DevelopmentPhase::NO_COMMENT) {
        DrawFitted(g, GetPhaseText(form, play.comment_), WINDOW_MIDDLE, GetBoxFooterY(wnd.boxBottom), wnd.boxWidth - 16,
                   INK, CENTER);
    }
    // The mark and the touch area appear once the play is finished, as the update ignores the
    // decide key until then.
    if (!play.IsFinished()) return;
    DrawNextMark(g, wnd.boxRight - 5, wnd.bottom - 5);
    TouchAnywhere();
}

}  // namespace

// Recognises a phase by either of its two windows. A form of another type gives -1, which callers
// must not use as an index.
int GetDevCarPhase(const SubForm& form) {
    for (int phase = 0; phase < Group::PHASE_END; phase++) {
        if (form.type_ == PHASES[phase].choiceType || form.type_ == PHASES[phase].playType) return phase;
    }
    return -1;
}

void RegisterDesignWindows(WindowRegistry& windows) {
    // No soft key is labelled during a play, as its update has no way back: it closes by being
    // finished and confirmed.
    windows.AddTraits({TYPE_DESIGN, TYPE_EXPERIMENT, TYPE_TEST}, {.labels = {SOFT_NONE, SOFT_NONE}});
    // Every phase's choice of a member backs out under "戻る", where the window table's summary would give the later
    // two "ｷｬﾝｾﾙ".
    windows.Add({TYPE_DESIGNER_SELECT, TYPE_EXPERIMENTER_SELECT, TYPE_TESTER_SELECT},
                {.init = TYPE_DESIGNER_SELECT_Init, .draw = TYPE_OFFER_Draw, .update = TYPE_DESIGNER_SELECT_Update});
    // One set of handlers serves the three plays, and `RulesOf` tells them apart by the form's
    // type.
    windows.Add({TYPE_DESIGN, TYPE_EXPERIMENT, TYPE_TEST},
                {.init = TYPE_DESIGN_Init, .draw = TYPE_DESIGN_Draw, .update = TYPE_DESIGN_Update});
    windows.AddSoftLabels({TYPE_DESIGNER_SELECT, TYPE_EXPERIMENTER_SELECT, TYPE_TESTER_SELECT}, TYPE_MEMBER_SoftLabels);
}

}  // namespace game
