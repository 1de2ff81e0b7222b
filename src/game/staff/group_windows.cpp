// The crew window, and the windows in which a job, a new hire or a race chooses its crew. All draw the crew card.
#include <algorithm>
#include <array>
#include <optional>

#include "framework/base/graph.h"
#include "game/cars/composition.h"
#include "game/cars/entry_estimate.h"
#include "game/cars/garage.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/training_data.h"
#include "game/core/resources/body.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/game_view.h"
#include "game/screen/popup_panel.h"
#include "game/screen/time_text.h"
#include "game/staff/crew_work_dialogs.h"
#include "game/staff/group.h"
#include "game/staff/people_list.h"
#include "game/staff/staff.h"
#include "game/staff/staff_windows.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;
using namespace staff_windows;

// Runs two kinds of window over one shared form: the crew window, which browses crews and gives
// them orders, and the choice windows, which hand a chosen crew back to their caller. Drawing and
// updating both go through GetShownCrew, so the card on show and the crew acted on stay the same.
// Touch areas registered while drawing carry a command or place number, which the update step
// reads back from value3_ and select3_. Questions and sub-windows are opened as children, and
// their answers are taken at the start of a later update, before any keys are read. In the crew
// window list1_ holds the member rows and must be rebuilt whenever the crew or its members change.
constexpr int OPENING_FRAMES = 5;
constexpr int OPENING_STRENGTH = 80;
constexpr int PLACE_APART = 27;
// The two values of scrollValue_ in the crew window. Row 0 of select_ belongs to the card and the
// rows from 1 on to the member list.
constexpr int CARD_VIEW = 0;
constexpr int LIST_VIEW = 1;
constexpr int COMMAND_LEFT = 0;
constexpr int COMMAND_RIGHT = 1;
// The development choice closes with this fixed result instead of a crew index; the crew itself is
// left in group_ by OpenDesigner.
constexpr int RESULT_DESIGNER_CHOSEN = 0;

constexpr int RULE = app::Opaque(153, 153, 153);
constexpr int WARM_BAND = app::Opaque(200, 100, 60);
constexpr int COOL_BAND = app::Opaque(60, 100, 200);

// Hiring and racing are left out: they start no work, so they show no status text and do not turn
// away a crew that is busy. The same five types are registered together in RegisterGroupWindows,
// and a new job type belongs in both places.
bool IsJobChoice(int type) {
    return type == TYPE_RESEARCH_GROUP || type == TYPE_DEVCAR_GROUP || type == TYPE_TUNEUP_GROUP ||
           type == TYPE_EVOLUTION_GROUP || type == TYPE_ANALYSIS_GROUP;
}

// Which field names the crew depends on the window. The crew window keeps the index in value1_ and
// most choices use page_ directly, but in the race choice page_ is a position in list1_, which
// holds the crew indexes: with list1_ {0, 2} and page_ 1 the crew is groups_[2]. In that window
// list1_ must not be empty.
Group& GetShownCrew(const SubForm& form) {
    if (form.type_ == TYPE_GROUPINFO) return *App().groups_[form.value1_];
    if (form.type_ == TYPE_RACE_GROUP) return *App().groups_[form.list1_[form.page_]];
    return *App().groups_[form.page_];
}

/// The driver's place or -1, the mechanics, and a free place while there is room.
Array<int> MakeSlots(const Group& crew) {
    std::vector<int> slots{crew.driver_ == -1 ? ROW_NO_DRIVER : crew.driver_};
    slots.insert(slots.end(), crew.mechanic_.begin(), crew.mechanic_.end());
    // A full crew gets no free row, so the list length varies: with room for three mechanics, a
    // crew of two has 1 + 2 + 1 = 4 rows and a crew of three also has 4.
    if (crew.mechanic_.Size() < app::GetMechanicMax()) slots.push_back(ROW_FREE_MECHANIC);
    return Array<int>::From(slots);
}

// tabs_ is made from list1_, so the two are replaced together. The upper limit is the length
// itself and not one less, because row 0 stands for the card: if select_ is 4 and the new list has
// 3 entries, it drops to 3, the last member row.
void RebuildSlots(SubForm& form) {
    form.list1_ = MakeSlots(GetShownCrew(form));
    form.tabs_ = MakeTabs(COLUMN_NAME, form.list1_);
    form.select_ = std::clamp(form.select_, 0, form.list1_.Length());
}

// ---- Drawing ----

const char* GetChoiceTitle(int type) {
    switch (type) {
        case TYPE_RESEARCH_GROUP:
            return "研究するグループ";
        case TYPE_DEVCAR_GROUP:
            return "開発するグループ";
        case TYPE_TUNEUP_GROUP:
            return "改良するグループ";
        case TYPE_EMPROY_GROUP:
            return "配属するグループ";
        case TYPE_EVOLUTION_GROUP:
            return "進化するグループ";
        case TYPE_ANALYSIS_GROUP:
            return "解析するグループ";
        default:
            // The race choice takes this branch.
            return "出場するグループ ";
    }
}

// The crew window adds the driver's name to the crew's; without a driver the crew's name stands
// alone.
String GetTitle(const SubForm& form) {
    if (form.type_ != TYPE_GROUPINFO) return LT(GetChoiceTitle(form.type_));
    const Group& crew = GetShownCrew(form);
    const Ref<Character> driver = crew.GetDriver();
    return driver ? Concat(crew.GetName(), " - ", driver->name_) : crew.GetName();
}

// The crew window grows from 18 to its full 186 while frame_ runs from 0 to 4. The choice windows
// have their final height from the first frame. The two types with the shorter card are the ones
// that GetFeetY also singles out, so change both together.
int GetCardHeight(const SubForm& form) {
    constexpr int FULL = 186;
    if (form.type_ == TYPE_DEVCAR_GROUP || form.type_ == TYPE_RACE_GROUP) return 168;
    if (form.type_ != TYPE_GROUPINFO || form.frame_ >= OPENING_FRAMES) return FULL;
    return Graph::Easing(18, FULL, OPENING_FRAMES, form.frame_, OPENING_STRENGTH);
}

// The page shown has to follow the same rule as GetShownCrew: value1_ for the crew window, and for
// a race the number of crews allowed to choose from in list1_ instead of all crews.
WindowRect DrawCardFrame(SubForm& form, Graphics& g) {
    int page = form.page_;
    int pages = App().groups_.Length();
    if (form.type_ == TYPE_GROUPINFO) page = form.value1_;
    if (form.type_ == TYPE_RACE_GROUP) pages = form.list1_.Length();
    return form.DrawWindow(g, 218, GetCardHeight(form), GetTitle(form), 8, 8, 37, WNDFLAG_BOX, page, pages);
}

void DrawPedestal(Graphics& g, int x, int y, bool driver) {
    DrawCom(g, RESCOM_PEDESTAL, driver ? 1 : 0, x, y);
}

// Research is tested before the general check because CheckWorkOccupy is true for it as well.
// Repair does not count as occupying, so a repairing crew falls through to the last pose.
void DrawMechanic(SubForm& form, Graphics& g, Character& mechanic, const Group& crew, int x, int y) {
    if (crew.mecWork_ == Group::MECWORK_RESEARCH) {
        app::DrawChara(g, x, y, RESBODY_W_RESEARCH, app::GetBodyFrame(RESBODY_W_RESEARCH, form.frame_), mechanic, 0,
                       -1);
    } else if (crew.CheckWorkOccupy()) {
        // Alternates between body frames 4 and 5, holding each for eight counts of frame_: 0 to 7
        // gives 4, 8 to 15 gives 5, 16 starts over.
        app::DrawChara(g, x, y, RESBODY_W_TUNE, 4 + form.frame_ / 8 % 2, mechanic, 0, -1);
    } else {
        app::DrawChara(g, x, y, RESBODY_W_DOWN, app::GetBodyFrame(RESBODY_W_DOWN, form.frame_), mechanic, 0, -1);
    }
}

/// Where the members stand; the shorter cards keep them higher.
int GetFeetY(const SubForm& form, const WindowRect& wnd) {
    const bool shortCard = form.type_ == TYPE_DEVCAR_GROUP || form.type_ == TYPE_RACE_GROUP;
    return wnd.boxTop + (shortCard ? 30 : 36);
}

// Draws a pedestal for each place the rules allow, taken or not, with the driver's at place 0 and
// mechanic_[n] at place n + 1. ActOnPlace reads the place number by the same scheme, so the two
// must change together.
void DrawPlaces(SubForm& form, Graphics& g, const WindowRect& wnd, const Group& crew) {
    const int places = app::GetMechanicMax() + 1;
    const int feet = GetFeetY(form, wnd);
    for (int place = 0; place < places; place++) {
        // Centres the row on the window: three places stand at -27, 0 and +27 from the middle.
        // With four, the halved width 81 / 2 rounds down to 40, giving -40, -13, 14 and 41.
        const int x = WINDOW_MIDDLE - PLACE_APART * (places - 1) / 2 + PLACE_APART * place;
        DrawPedestal(g, x, feet, place == 0);
        AddTouchRect(g, GameView::ID_DLGSEL, Rect(x - 15, feet - 36, 30, 40), GameView::VALUE_SELECT3 | place,
                     TouchOption::Create()->Keys(Canvas::KEY_USER1));
        if (place == 0) {
            if (const Ref<Character> driver = crew.GetDriver()) {
                app::DrawChara(g, x, feet, RESBODY_STAND_L, app::GetBodyFrame(RESBODY_STAND_L, form.frame_), *driver, 0,
                               -1);
                // The hook may still be null, so it is tested before the call.
                const EntryEstimateDrawer drawEntryEstimate = GetEntryEstimateDrawer();
                // The hook takes a Ref, while only a plain reference is at hand, so the crew is
                // looked up again by id_, which serves as its index in groups_. The last two
                // arguments ask for the chance of winning and leave out the road check.
                if (form.type_ == TYPE_RACE_GROUP && drawEntryEstimate)
                    drawEntryEstimate(g, x, feet - 40, form.entry_, form.team_, App().groups_[crew.id_], form.car_,
                                      true, false);
            }
        } else if (place - 1 < crew.mechanic_.Size()) {
            DrawMechanic(form, g, GetChara(crew.mechanic_[place - 1]), crew, x, feet);
        }
    }
    DrawLine(g, wnd.boxLeft + 4, feet + 4, wnd.boxRight - 4, feet + 4, RULE);
}

void DrawDriverRecord(const SubForm& form, Graphics& g, const WindowRect& wnd, const Group& crew) {
    // A crew without a driver has no record to show, not even its labels.
    const Ref<Character> driver = crew.GetDriver();
    if (!driver) return;
    const int y = GetFeetY(form, wnd) + 6;
    const int middle = wnd.boxLeft + (wnd.boxRight - wnd.boxLeft) / 2;
    // Each value ends at its column's right and keeps clear of its label, however many races and prizes it counts.
    const auto drawLine = [&g](const String& label, const String& value, int left, int right, int lineY) {
        constexpr int GAP = 4;
        DrawText(g, label, left, lineY, LABEL);
        DrawFitted(g, value, right, lineY, right - left - g.StringWidth(label) - GAP, INK, RIGHT);
    };
    // The tab separates the values for <0> and <1>: 12 races with 3 wins read 12戦3勝.
    drawLine(LT("成績"), LT("<0>戦<1>勝", Concat(driver->entryCount_, "\t", driver->entryWin_)), wnd.boxLeft + 8,
             middle - 6, y);
    drawLine(LT("更新"), YEN(driver->GetReContractCost()), middle + 8, wnd.boxRight - 8, y);
    // The text handed to LT ends in a space; it is trimmed afterwards so that it does not count
    // towards the label width that drawLine measures.
    drawLine(LT("賞金 ").Trim(), YEN(driver->prizeTotal_), wnd.boxLeft + 8, middle - 6, y + 11);
}

// Asked only after CheckWorkOccupy is true, which is why repair and idleness have no text of their
// own.
const char* GetBusyText(int work) {
    switch (work) {
        case Group::MECWORK_DEVCAR:
            return "マシンを開発しています";
        case Group::MECWORK_RESEARCH:
            return "研究しています";
        case Group::MECWORK_TUNECAR:
            return "車種を改良しています";
        case Group::MECWORK_TUNEPARTS:
            return "パーツを改良しています";
        case Group::MECWORK_ANALYSIS:
            return "解析しています";
        case Group::MECWORK_EVOLUTION:
            return "進化しています";
        default:
            return "";
    }
}

// Each type reads a different record from the form (itemData_, carData_ with arg1_, data_ or
// car_), which whoever opens the window must have set. The default is analysis, so a development
// choice must not get here; DrawStatusLine handles it beforehand.
int64_t GetJobTime(const SubForm& form, const Group& crew) {
    switch (form.type_) {
        case TYPE_RESEARCH_GROUP:
            return crew.GetResearchTime(*form.itemData_, static_cast<float>(form.itemData_->GetResearchProgressMax()));
        case TYPE_TUNEUP_GROUP:
            return crew.GetTuneTime(*form.carData_, form.arg1_,
                                    static_cast<float>(form.carData_->GetTuneProgressMax(form.arg1_)));
        case TYPE_EVOLUTION_GROUP:
            return crew.GetEvolutionTime(*form.data_, static_cast<float>(app::GetEvolutionTime(*form.data_)));
        default:
            return crew.GetAnalysisTime(*form.car_, static_cast<float>(form.car_->GetAnalysisProgressMax()));
    }
}

// The tests run from the strongest obstacle down: no members, then busy, and only then an
// estimate. That way no working time is asked of a crew that has nobody to work.
void DrawStatusLine(SubForm& form, Graphics& g, const WindowRect& wnd, const Group& crew) {
    const int y = wnd.boxBottom - 40;
    const int width = wnd.boxRight - wnd.boxLeft - 8;
    if (form.type_ == TYPE_GROUPINFO) {
        if (const String work = crew.GetMecWorkText(); !work.IsNullOrEmpty())
            DrawParagraph(g, work, wnd.boxLeft + 4, y, width, 14, INK, CENTER);
        return;
    }
    if (!IsJobChoice(form.type_)) return;
    if (crew.GetMemberNum() == 0) {
        DrawText(g, LT("メンバーがいません"), WINDOW_MIDDLE, y, WORSE, CENTER);
    } else if (crew.CheckWorkOccupy()) {
        DrawText(g, LT(GetBusyText(crew.mecWork_)), WINDOW_MIDDLE, y, WORSE, CENTER);
    } else if (form.type_ == TYPE_DEVCAR_GROUP) {
        DrawText(g, LT("<0>の技術力で開発するなら、", crew.GetMemberNum() == 1 ? LT("私") : LT("私達")), WINDOW_MIDDLE,
                 y - 10, INK, CENTER);
        DrawFitted(g, LT(crew.GetDevelopComment(form.carData_->rank_, false, form.kit_)), WINDOW_MIDDLE, y + 2, width,
                   INK, CENTER);
    } else {
        DrawParagraph(g, LT("完了まで約 <co=3c64c8><0></co>", app::GetTimeText(GetJobTime(form, crew))),
                      wnd.boxLeft + 4, y, width, 14, INK, CENTER);
    }
}

// A training counts here only while it is both found and still marked new; one such record is
// enough to put the mark on the training button.
bool HasNewTraining() {
    return std::ranges::any_of(app::Records(App().trainingData_), [](const Ref<TrainingData>& training) {
        return training->state_ == TrainingData::STATE_FINDED && training->new_;
    });
}

// The command number is combined into the touch value and is read back as value3_, which also
// decides which button is drawn as selected.
void AddCommandTouch(Graphics& g, const Rect& area, int command) {
    AddTouchRect(g, GameView::ID_DLGCMD, area, GameView::VALUE_VAL_3 | command);
}

// The two buttons change meaning with CanMecWorkSkip: finish now or cancel while it is true, train
// or repair otherwise. RunCardCommand makes the same test, and the two must agree or a press would
// run something other than the button shown. Development cannot be skipped, so a developing crew
// sees the second pair.
void DrawCrewCommands(SubForm& form, Graphics& g, const WindowRect& wnd, const Group& crew) {
    const int y = wnd.boxBottom - 20;
    const auto left = app::GetEvenlyDivisionArea(wnd.boxLeft, wnd.boxRight, 4, 0, 2, false);
    const auto right = app::GetEvenlyDivisionArea(wnd.boxLeft, wnd.boxRight, 4, 1, 2, false);
    if (crew.CanMecWorkSkip()) {
        AddCommandTouch(g,
                        DrawCommandMedal(form, g, left.center, y, crew.GetMecWorkSkipMedal(), LT("で完了"), 2, CENTER,
                                         form.value3_ == COMMAND_LEFT),
                        COMMAND_LEFT);
        AddCommandTouch(
            g, form.DrawCommand(g, LT("中止する"), right.center, y, CENTER, form.value3_ == COMMAND_RIGHT, false),
            COMMAND_RIGHT);
        return;
    }
    const bool hasMember = crew.GetMemberNum() > 0;
    // The same three conditions that OrderRepair checks. A grey button keeps its touch area, so
    // pressing it leads to the message that tells the player which condition failed.
    const bool canRepair = hasMember && app::GetRepairCars() > 0 && !crew.CheckWorkOccupy();
    const Rect train = form.DrawCommand(g, LT("訓練する"), left.center, y, CENTER, form.value3_ == COMMAND_LEFT, 2,
                                        false, hasMember ? INK : GREY);
    AddCommandTouch(g, train, COMMAND_LEFT);
    if (HasNewTraining()) DrawCom(g, RESCOM_NEW, 0, train.X - 4, train.Y - 4);
    AddCommandTouch(g,
                    form.DrawCommand(g, LT("修理の指示"), right.center, y, CENTER, form.value3_ == COMMAND_RIGHT, 2,
                                     false, canRepair ? INK : GREY),
                    COMMAND_RIGHT);
}

const char* GetChoiceCommand(int type) {
    switch (type) {
        case TYPE_RESEARCH_GROUP:
            return "研究を開始する";
        case TYPE_DEVCAR_GROUP:
            return "このグループに任せる";
        case TYPE_TUNEUP_GROUP:
            return "改良を開始する";
        case TYPE_EVOLUTION_GROUP:
            return "進化を開始する";
        case TYPE_ANALYSIS_GROUP:
            return "分解して解析する";
        case TYPE_EMPROY_GROUP:
            return "配属する";
        default:
            return "設定する";
    }
}

void DrawCommands(SubForm& form, Graphics& g, const WindowRect& wnd, const Group& crew) {
    if (form.type_ == TYPE_GROUPINFO) {
        DrawCrewCommands(form, g, wnd, crew);
        return;
    }
    // A job needs a crew with members and free hands. For a refused crew the command turns grey
    // but can still be pressed, and ChooseForJob then answers with the reason.
    const bool usable = !IsJobChoice(form.type_) || (crew.GetMemberNum() > 0 && !crew.CheckWorkOccupy());
    const Rect command = form.DrawCommand(g, LT(GetChoiceCommand(form.type_)), WINDOW_MIDDLE, wnd.boxBottom - 20,
                                          CENTER, true, 2, false, usable ? INK : GREY);
    AddTouchRect(g, GameView::ID_DLGCMD, command);
}

// One box of the row under the card: warm picks the colour of the label band, highlighted the
// digit set of the value.
struct Ability {
    const char* label;
    int value;
    bool warm;
    bool highlighted;
};

void DrawAbility(Graphics& g, const Ability& ability, int left, int right, int top) {
    const int width = right - left;
    // The white box covers the full height of 26 and must be filled first, since the coloured band
    // is painted over its top 10.
    FillRect(g, left, top, width, 26, COLOR_WHITE_TEXT);
    FillRect(g, left, top, width, 10, ability.warm ? WARM_BAND : COOL_BAND);
    DrawFitted(g, LT(ability.label), left + width / 2, top + 1, width - 2, COLOR_WHITE_TEXT, CENTER);
    DrawDigits(g, ability.highlighted ? RESCOM_NUM_CROP : RESCOM_NUM_SPONSOR, ability.value, left + width / 2, top + 13,
               CENTER);
}

void DrawAbilities(SubForm& form, Graphics& g, const WindowRect& wnd, const Group& crew) {
    const ScopedFont tiny(g, 8);
    const Ref<Character> driver = crew.GetDriver();
    const bool race = form.type_ == TYPE_RACE_GROUP;
    // The highlight marks what matters to the choice at hand: driving and charm for a race,
    // development power for a new car, repair speed for research. A crew without a driver shows 0
    // for driving.
    const std::array<Ability, 5> abilities{{
        {"運転", driver ? driver->GetDrivePower() : 0, true, race},
        {"魅力", crew.GetCharm(-1), true, race},
        {"開発力", crew.GetDevelopmentPower(nullptr, -1), false, form.type_ == TYPE_DEVCAR_GROUP},
        {"解析力", crew.GetAnalysys(-1), false, false},
        {"修理速度", crew.GetRepairSpeed(-1), false, form.type_ == TYPE_RESEARCH_GROUP},
    }};
    const int top = wnd.boxBottom + 5;
    for (int index = 0; index < std::ssize(abilities); index++) {
        const auto area = app::GetEvenlyDivisionArea(wnd.boxLeft, wnd.boxRight, 2, index, 5, false);
        DrawAbility(g, abilities[index], area.left, area.right, top);
    }
}

void TYPE_GROUPINFO_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = DrawCardFrame(form, g);
    if (form.type_ == TYPE_GROUPINFO) {
        // While the frame is still growing, nothing is drawn inside it and no touch areas for
        // places or commands are registered.
        if (form.frame_ < OPENING_FRAMES) return;
        DrawScroll(form, g, wnd, 2, 1, 0, GameView::VALUE_SCROLL);
    }
    const Group& crew = GetShownCrew(form);
    const ScopedFont font(g, 10);
    DrawPlaces(form, g, wnd, crew);
    if (form.type_ != TYPE_DEVCAR_GROUP) DrawDriverRecord(form, g, wnd, crew);
    DrawStatusLine(form, g, wnd, crew);
    DrawCommands(form, g, wnd, crew);
    DrawAbilities(form, g, wnd, crew);
}

/// The crew window shows the card or the member list, as its view is.
void DrawCrewView(SubForm& form, Graphics& g) {
    if (form.scrollValue_ == CARD_VIEW) {
        TYPE_GROUPINFO_Draw(form, g);
    } else if (form.scrollValue_ == LIST_VIEW) {
        TYPE_MEMBERLIST_Draw(form, g);
    }
}

// ---- The crew window ----

void OpenQuickActions(SubForm& form) {
    using enum PopupPanel::PopupType;
    GameView& view = GameView::GetInstance();
    form.popupPanel_ = Make<PopupPanel>();
    PopupPanel& panel =
        form.popupPanel_->Open(view.GetGameWidth() / 3 + view.GetGameWidth() / 2, view.GetGameHeight() - 3, false);
    panel.Add(Employ).Add(Layoff).Add(Group1);
    if (App().groups_.Length() >= 2) panel.Add(Group2);
    if (App().groups_.Length() > 2) panel.Add(Group3);
}

void TYPE_GROUPINFO_Init(SubForm& form) {
    RebuildSlots(form);
    OpenQuickActions(form);
    app::ClearTouchGuide(TGUIDE_GROUP);
}

/// Whether the answer closed this window.
bool TakeCrewChild(SubForm& form, const SubForm& child) {
    Group& crew = GetShownCrew(form);
    if (child.type_ == TYPE_TRAINING || child.type_ == TYPE_REPAIR_CAR) {
        // A result of 0 from training or repair closes the crew window too; with any other result
        // it stays open.
        if (child.result_ != 0) return false;
        form.Pop();
        return true;
    }
    if (child.dialogId_ == DLGID_CANCEL) {
        // CancelWork undoes what the work had claimed, gives back the points in mecCostPoint_ and
        // frees the crew, so the card then offers training and repair again.
        if (child.result_ == ANSWER_YES) crew.CancelWork();
    } else if (child.dialogId_ == DLGID_TIMESKIP) {
        if (child.result_ == ANSWER_YES) GroupWorkDecideSkip(form, crew);
    } else {
        // Other children, such as a person's window or the offer list, may have changed who is in
        // the crew.
        RebuildSlots(form);
    }
    return false;
}

/// Windows opened over this one from the quick actions change the crew, and the crew buttons switch which crew it
/// shows, none of them as this window's child: without a rebuild the member list would show, and open, people who are
/// no longer in the crew on show.
void KeepSlotsCurrent(SubForm& form) {
    const Array<int> slots = MakeSlots(GetShownCrew(form));
    // Compares first, so that the rows and tabs are replaced only when the members on show really
    // differ.
    if (!std::ranges::equal(slots, form.list1_)) RebuildSlots(form);
}

void OpenMembers(SubForm& form, int chara) {
    OpenPersonWindow(form, TYPE_MEMBER, PeopleOf(form.list1_), chara);
}

void ActOnSlot(SubForm& form, int entry) {
    if (IsPerson(entry)) {
        OpenMembers(form, entry);
    } else {
        // An empty place passes its row code on, so the offer list is told whether a driver or a
        // mechanic is wanted, along with the crew's index.
        OpenOfferListFor(form, form.value1_, entry, true);
    }
}

// Training is opened for the driver, so the test is for a driver and not for members in general.
void OpenTraining(SubForm& form, const Group& crew) {
    if (crew.driver_ == -1) {
        form.Push(LT("訓練可能なメンバーがいません"));
        return;
    }
    SubForm& training = OpenChild(form, TYPE_TRAINING);
    training.chara_ = crew.GetDriver();
    training.value1_ = crew.id_;
}

// The first obstacle found is the one reported. A crew that is already repairing passes the last
// test, because repair does not occupy it, and can be given new repair orders.
void OrderRepair(SubForm& form, const Group& crew) {
    if (crew.GetMemberNum() == 0) {
        form.Push(LT("所属している人がいません"));
    } else if (app::GetRepairCars() == 0) {
        form.Push(LT("修理可能な車がありません"));
    } else if (crew.CheckWorkOccupy()) {
        form.Push(LT("他の作業を行っています"));
    } else {
        OpenChild(form, TYPE_REPAIR_CAR).arg1_ = crew.id_;
    }
}

// value3_ has no meaning by itself; CanMecWorkSkip decides which pair of commands it picks from,
// as in DrawCrewCommands. Answers to the skip and cancel questions arrive later in TakeCrewChild.
void RunCardCommand(SubForm& form, Group& crew) {
    if (crew.CanMecWorkSkip()) {
        if (form.value3_ == COMMAND_LEFT) {
            GroupWorkSelectSkip(form, crew);
        } else {
            GroupWorkSelectCancel(form, crew);
        }
    } else if (form.value3_ == COMMAND_LEFT) {
        OpenTraining(form, crew);
    } else {
        OrderRepair(form, crew);
    }
}

// Turns a touched place into a member or an empty slot. With two mechanics and room for three,
// place 2 is mechanic_[1] and place 3 is free, since 3 - 1 is not below 2.
void ActOnPlace(SubForm& form, const Group& crew) {
    const int place = form.select3_;
    if (place == 0) {
        ActOnSlot(form, crew.driver_ == -1 ? ROW_NO_DRIVER : crew.driver_);
    } else if (place - 1 < crew.mechanic_.Size()) {
        ActOnSlot(form, crew.mechanic_[place - 1]);
    } else {
        ActOnSlot(form, ROW_FREE_MECHANIC);
    }
}

bool TYPE_GROUPINFO_Update(SubForm& form) {
    if (const Ref<SubForm> child = TakeChild(form)) {
        // When the answer has closed this window, the update ends here, so no key is applied to a
        // form that has been popped.
        if (TakeCrewChild(form, *child)) return true;
    }
    form.frame_++;
    // Has to come before the row keys, whose range is taken from the length of list1_.
    KeepSlotsCurrent(form);
    // The view follows the row when a key moves it, so that a drag of the scroll area is not undone on the next frame.
    if (const int row = StepUpDown(form.select_, form.list1_.Length() + 1); row != form.select_) {
        form.select_ = row;
        form.scrollValue_ = row != 0 ? LIST_VIEW : CARD_VIEW;
    }
    // Another crew is chosen on its first member row, in the view that was showing.
    if (const int crew = StepLeftRight(form.value1_, App().groups_.Length()); crew != form.value1_) {
        form.value1_ = crew;
        // GetShownCrew already follows the new value1_, so the rows now come from the new crew.
        // Row 1 always exists, because MakeSlots puts in a driver's place even when there is no
        // driver.
        RebuildSlots(form);
        form.select_ = 1;
    }
    // Fetched after the crew keys, so that a command in this same frame goes to the crew now on
    // show.
    Group& crew = GetShownCrew(form);
    if (form.scrollValue_ == LIST_VIEW) {
        // Row 0 is the card and has no entry in list1_. It can still be selected while a drag
        // shows the list, and then the decide key does nothing.
        if (IsDecidePressed() && form.select_ >= 1) ActOnSlot(form, form.list1_[form.select_ - 1]);
    } else if (IsDecidePressed()) {
        RunCardCommand(form, crew);
        return true;
    }
    if (IsBackPressed()) return form.Pop();
    if (form.scrollValue_ == CARD_VIEW && IsKeyPressed(Canvas::KEY_USER1)) ActOnPlace(form, crew);
    return true;
}

// ---- The choices of a crew ----

/// The result a closed child gives the choice window, or nothing when the choice goes on (in the same frame).
std::optional<int> ChoiceResult(const SubForm& form, const SubForm& child) {
    // A development closes only once a designer has been chosen. For the other jobs a yes is
    // enough, and the result is the index of the crew on show.
    if (form.type_ == TYPE_DEVCAR_GROUP) {
        if (child.type_ == TYPE_DESIGNER_SELECT && child.result_ != SubForm::NO_RESULT) return RESULT_DESIGNER_CHOSEN;
        return std::nullopt;
    }
    if (child.result_ == ANSWER_YES) return form.page_;
    return std::nullopt;
}

void OpenDesigner(SubForm& form) {
    SubForm& designer = OpenChild(form, TYPE_DESIGNER_SELECT);
    // Kept on this form as well as on the child, because the fixed result of a development choice
    // does not say which crew was picked.
    form.group_ = App().groups_[form.page_];
    designer.carData_ = form.carData_;
    designer.kit_ = form.kit_;
    designer.group_ = form.group_;
    designer.data_ = form.data_;
    designer.drive_ = form.drive_;
}

// Research, tuning and analysis close at once with the crew's index. Development and evolution
// first open a child, and the window closes later through ChoiceResult; a refusal leaves it open.
// For evolution material_ must be set, since the question names it.
bool ChooseForJob(SubForm& form) {
    const Group& crew = GetShownCrew(form);
    if (crew.GetMemberNum() == 0) {
        form.Push(LT("メンバーがいません"));
    } else if (crew.CheckWorkOccupy()) {
        app::ExecEvent(EVENT_CREW_BUSY);
    } else if (form.type_ == TYPE_DEVCAR_GROUP) {
        OpenDesigner(form);
    } else if (form.type_ == TYPE_EVOLUTION_GROUP) {
        Ask(form, LT("進化を開始しますか？\n※<0>は消費されます", form.material_->GetName()));
    } else {
        return form.Pop(form.page_);
    }
    return true;
}

bool TYPE_RESEARCH_GROUP_Update(SubForm& form) {
    if (const Ref<SubForm> child = TakeChild(form)) {
        // Without a result the update carries on with this frame's keys, so backing out of a
        // question or a message returns to the choice.
        if (const std::optional<int> result = ChoiceResult(form, *child)) return form.Pop(*result);
    }
    form.page_ = StepLeftRight(form.page_, App().groups_.Length());
    if (IsDecidePressed()) return ChooseForJob(form);
    // Without the back key this is true and Pop is not called; with it the window closes with
    // NO_RESULT, which tells the caller that no crew was chosen.
    return !IsBackPressed() || form.Pop(SubForm::NO_RESULT);
}

// Members are not checked here: an empty crew is a valid place for a new hire.
bool TYPE_EMPROY_GROUP_Update(SubForm& form) {
    form.page_ = StepLeftRight(form.page_, App().groups_.Length());
    if (IsDecidePressed()) return form.Pop(form.page_);
    return !IsBackPressed() || form.Pop(SubForm::NO_RESULT);
}

bool TYPE_RACE_GROUP_Update(SubForm& form) {
    // The child is taken but its answer ignored, as the message about an empty crew asks nothing.
    TakeChild(form);
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    if (IsDecidePressed()) {
        if (GetShownCrew(form).GetMemberNum() == 0) {
            form.Push(LT("メンバーがいません"));
            return true;
        }
        // Returns the crew index from list1_ and not the page: with {0, 2} and page_ 1 the result
        // is 2.
        return form.Pop(form.list1_[form.page_]);
    }
    return !IsBackPressed() || form.Pop(SubForm::NO_RESULT);
}

}  // namespace

void RegisterGroupWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_GROUPINFO}, {.headedScroll = true});
    windows.Add(TYPE_GROUPINFO, {.init = TYPE_GROUPINFO_Init, .draw = DrawCrewView, .update = TYPE_GROUPINFO_Update});
    // The choices go straight to the card drawing, as they have no member list, and they register
    // no init, so their fields must be filled in by whoever opens them.
    windows.Add({TYPE_RESEARCH_GROUP, TYPE_DEVCAR_GROUP, TYPE_TUNEUP_GROUP, TYPE_EVOLUTION_GROUP, TYPE_ANALYSIS_GROUP},
                {.draw = TYPE_GROUPINFO_Draw, .update = TYPE_RESEARCH_GROUP_Update});
    windows.Add(TYPE_EMPROY_GROUP, {.draw = TYPE_GROUPINFO_Draw, .update = TYPE_EMPROY_GROUP_Update});
    windows.Add(TYPE_RACE_GROUP, {.draw = TYPE_GROUPINFO_Draw, .update = TYPE_RACE_GROUP_Update});
}

}  // namespace game
