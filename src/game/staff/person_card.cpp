// The card of one person with their abilities: what every window that shows a single member of staff draws.

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "framework/text/balloon.h"
#include "framework/text/text_metrics.h"
#include "game/cars/garage.h"
#include "game/cars/window_kit.h"
#include "game/core/actor_search.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/training_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/save_slots.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/popup_panel.h"
#include "game/screen/sprite_drawing.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace game {
namespace {

constexpr int LEFT = Graphics::ANCHOR_TOP_LEFT;
constexpr int RIGHT = Graphics::ANCHOR_TOP | Graphics::ANCHOR_RIGHT;
constexpr int CENTRE = Graphics::ANCHOR_TOP | Graphics::ANCHOR_CENTER;

constexpr int COLOR_SHORT = app::Opaque(220, 30, 30);
constexpr int COLOR_BROUGHT = app::Opaque(0, 0, 255);
constexpr int COLOR_PHASE_FRAME = app::Opaque(60, 200, 100);
constexpr int COLOR_DIMMED = app::Opaque(170, 170, 170);

constexpr int CARD_WIDTH = 218;
constexpr int CARD_HEIGHT = 182;
// Added to the card's height and taken off again in DrawCondition and DrawStatuses, so those two
// keep their distance to the upper part while the extra line lies below them.
constexpr int COMMENT_ROOM = 20;
/// The card moves up by this to make room for the work panel.
constexpr int WORK_PANEL_ROOM = 25;

/// Touch value kinds of the card.
constexpr int VALUE_SKILLS = 20 << 16;
// The button's number goes beside this kind: DrawWorkPanel passes 0 for finishing at once with
// medals and 1 for stopping the work.
constexpr int VALUE_WORK_BUTTON = 27 << 16;

/// The growth mark ends at the right of the box.
constexpr int GROWTH_MARK_WIDTH = 20;

// Digit sets: plain, and the one for a value that a tool has raised.
constexpr int NUM_PLAIN = RESCOM_NUM_SPONSOR;
constexpr int NUM_RAISED = RESCOM_NUM_CROP;

/// The frames of the tool's flight to the person.
constexpr int FLIGHT_FRAMES = 10;

// The two ways to use a tool: one window has the tool and looks for a person, the other has the
// person and looks for a tool.
bool IsToolWindow(int type) {
    return type == TYPE_USE_TOOL_CHARA || type == TYPE_USE_CHARA_TOOL;
}

// The contract renewal has no comment, but it needs the same room for its fee; DrawBottomLine
// fills the line in all three cases.
bool HasComment(int type) {
    return type == TYPE_OFFER || type == TYPE_LAYOFF || type == TYPE_RECONTRACT;
}

bool ShowsCrewIcon(int type) {
    return type == TYPE_MEMBER || type == TYPE_LAYOFF;
}

const char* GetTitle(int type) {
    switch (type) {
        case TYPE_MEMBER:
            return "ﾒﾝﾊﾞｰ";
        case TYPE_OFFER:
            return "人材雇用";
        case TYPE_LAYOFF:
            return "解雇";
        case TYPE_RECONTRACT:
            return "契約更新";
        case TYPE_DESIGNER_SELECT:
            return "車体設計を頼む人";
        case TYPE_EXPERIMENTER_SELECT:
            return "風洞実験を頼む人";
        case TYPE_TESTER_SELECT:
            return "テスト走行を頼む人";
        case TYPE_USE_TOOL_CHARA:
            return "誰に使用しますか？";
        default:
            return "どれを使いますか？";
    }
}

/// The development phase whose statuses the window weighs, or -1.
int GetPhase(int type) {
    switch (type) {
        case TYPE_DESIGNER_SELECT:
            return Group::PHASE_DESIGN;
        case TYPE_EXPERIMENTER_SELECT:
            return Group::PHASE_EXPERIMENT;
        case TYPE_TESTER_SELECT:
            return Group::PHASE_TEST;
        default:
            return -1;
    }
}

// Lives for one draw and holds references to the form and the person, so it must not outlive them.
// toolMode and workingCrew have to be set before DrawFrame, which reads both to choose the
// window's flags and position.
struct Card {
    SubForm& form;
    Character& person;
    WindowRect wnd;
    bool toolMode = false;
    bool expTool = false;
    Ref<Group> workingCrew;  ///< The member's crew while its work may be skipped.
};

// When a tool is sought for a person, the person is fixed in chara_ and the page does not choose
// them. In the other windows list1_ holds character ids and page_ picks one.
Character& GetShownPerson(SubForm& form) {
    if (form.type_ == TYPE_USE_CHARA_TOOL) return *form.chara_;
    return *App().characters_[form.list1_[form.page_]];
}

// Looks at the first value of the first script entry and at nothing else. A missing item, script
// or entry gives false, so the form may come without a tool.
bool IsExperienceTool(const SubForm& form) {
    const Ref<ItemData>& item = form.itemData_;
    return item && item->useScript_ && item->useScript_.Length() > 0 && item->useScript_[0].Length() > 0 &&
           item->useScript_[0][0] == ItemData::USEEFF_EXP;
}

// Null unless this is the member window, the person has a valid crew and that crew's work may be
// skipped. The result decides both whether the work panel is drawn and whether the card moves up
// for it.
Ref<Group> GetSkippableCrew(const SubForm& form, const Character& person) {
    if (form.type_ != TYPE_MEMBER) return nullptr;
    const int crew = person.GetGroup();
    if (crew < 0 || crew >= App().groups_.Length()) return nullptr;
    const Ref<Group>& group = App().groups_[crew];
    return group->CanMecWorkSkip() ? group : nullptr;
}

// 0 stands for a missing effect here, so callers have to ask HasNoEffect first where the
// difference matters, as GetResultText does.
int GetEffectKind(const SubForm& form) {
    if (!form.qlist1_ || form.qlist1_.Length() == 0) return 0;
    return form.qlist1_[0][0];
}

bool HasNoEffect(const SubForm& form) {
    return !form.qlist1_ || form.qlist1_.Length() == 0;
}

// The first effect holds its kind and then its amount. An effect without an amount, or none at
// all, counts as 0.
int GetExperienceGained(const SubForm& form) {
    if (HasNoEffect(form) || form.qlist1_[0].Length() < 2) return 0;
    return form.qlist1_[0][1];
}

WindowRect DrawFrame(Card& card, Graphics& g) {
    SubForm& form = card.form;
    const int height = CARD_HEIGHT + (HasComment(form.type_) ? COMMENT_ROOM : 0);
    const int offsetY = card.workingCrew ? -WORK_PANEL_ROOM : 0;
    // The contract renewal passes -1 for the page count even if it has a list; so does a form
    // without a list.
    const int pages = form.type_ == TYPE_RECONTRACT || !form.list1_ ? -1 : form.list1_.Length();
    const int flag = WNDFLAG_BOX | (card.toolMode ? WNDFLAG_NONE_ARW : 0);
    return form.DrawWindow(g, CARD_WIDTH, height, GetTitle(form.type_), 8, 24, 21, flag, form.page_, pages, 0, offsetY);
}

// ---- The head ----

void DrawLevelShine(Card& card, Graphics& g, int x, int y) {
    Array<int>& shine = card.form.list3_;
    if (!card.expTool || !card.toolMode || !shine || shine.Length() < 2 || shine[1] <= 0) return;
    Seb& levelUp = *App().resCom_->seb[RESCOM_LEVELUP];
    const int frame = shine[1] - 1;
    if (frame >= levelUp.GetMaxFrame()) {
        shine[1] = 0;
        return;
    }
    levelUp.Draw(g, x, y - 8 - frame / 2, frame, Seb::ALL_LAYERS);
    shine[1]++;
}

void DrawHeader(Card& card, Graphics& g) {
    const WindowRect& wnd = card.wnd;
    const int y = GetBoxHeaderY(wnd.boxTop);
    const String trade = LT(card.person.IsDriver() ? "ﾄﾞﾗｲﾊﾞｰ" : "ﾒｶﾆｯｸ");
    g.DrawString(trade, wnd.boxLeft + 2, y, LEFT, app::COLOR_FONT_LIGHTBLUE);
    const int badge = wnd.boxRight - 24;
    // A long English name shrinks to keep clear of the trade and the level.
    const int nameLeft = wnd.boxLeft + 6 + g.StringWidth(trade);
    // The name is centred on x = 125, so the tighter side sets the width for both. With nameLeft
    // at 60 and the badge at 190, the sides have 65 and 61 pixels, half is 61 and the name gets
    // 122.
    const int half = std::min(125 - nameLeft, badge - 4 - 125);
    car_windows::DrawFitted(g, card.person.name_ + "\b", 125, y, 2 * half, app::COLOR_FONT_BLACK,
                            Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);

    App().resCom_->DrawSeb(g, badge, y + 2, RESCOM_LEVEL, 0);
    app::DrawNumImage(g, RESCOM_NUM_LEVEL, int64_t{card.person.level_}, badge + 15, y + 2, 0, LEFT);
    DrawLevelShine(card, g, badge + 10, y);

    const int crew = card.person.GetGroup();
    // The crew is checked against the table of icons as well, so a person without a crew or with a
    // crew beyond the table gets no icon.
    if (ShowsCrewIcon(card.form.type_) && crew >= 0 && crew < std::ssize(PopupPanel::GROUP_POPUPS)) {
        DrawPopupIcon(g, wnd.left + 4, wnd.top - 26, At(PopupPanel::GROUP_POPUPS, crew), true,
                      card.form.type_ == TYPE_MEMBER, 0.5f);
    }
}

void DrawNewCandidate(Card& card, Graphics& g) {
    if (card.form.type_ != TYPE_OFFER || !card.person.new_) return;
    app::DrawNew(g, card.wnd.boxLeft, card.wnd.boxTop, LEFT, 1.0f);
    Array<int>& seen = card.form.list2_;
    // Counts the draws of a new candidate by character id. In this window list2_ is that counter,
    // whereas DrawStatuses reads the same field as the earlier statuses while a tool is used.
    if (seen && card.person.id_ < seen.Length()) seen[card.person.id_]++;
}

// ---- The figure ----

struct Figure {
    int x = 0;
    int y = 0;
};

// A candidate stands 13 pixels higher and 10 further left than the people in the other windows.
// DrawUnderFigure and DrawToolFlight take their positions from this point and move with it.
Figure GetFigure(const Card& card) {
    const WindowRect& wnd = card.wnd;
    const bool offer = card.form.type_ == TYPE_OFFER;
    return {wnd.boxLeft + 10 + (82 - wnd.boxLeft) / 2 + (offer ? 0 : 10), wnd.boxTop + (offer ? 43 : 56)};
}

// Starts with the standing pose and lets later cases replace it, so their order counts. An
// experience tool shows studying once the tool has arrived, even where the happy pose was just
// chosen. When switch1_ is set, studying no longer applies.
void DrawFigure(Card& card, Graphics& g, const Figure& at) {
    const SubForm& form = card.form;
    int seb = RESBODY_STAND_L;
    int frame = app::GetBodyFrame(seb, form.loopCounter_);
    if (card.toolMode && form.mode_ == 1 && form.frame3_ >= 0) {
        seb = RESBODY_HAPPY;
        frame = form.frame3_;
    }
    if (card.expTool && card.toolMode && form.frame3_ >= FLIGHT_FRAMES && !form.switch1_) {
        seb = RESBODY_STUDY;
        // The flight takes the first ten frames, so the study pose begins at its own frame 0 when
        // frame3_ is 10.
        frame = app::GetBodyFrame(seb, form.frame3_ - FLIGHT_FRAMES);
    }
    app::DrawChara(g, at.x, at.y, seb, frame, card.person, 0, -1);
}

bool BringsMoney(const Character& person) {
    return person.GetContractCost() < 0;
}

// A negative cost is money the person brings: -500 appears as 500 in blue. Otherwise the cost is
// red when the team can't pay it.
void DrawContractCost(Graphics& g, const Figure& at, const Character& person) {
    const int y = at.y + 6;
    const int cost = person.GetContractCost();
    if (cost < 0) {
        g.DrawString("持込", at.x - 30, y, LEFT, COLOR_BROUGHT);
        g.DrawString(YEN(-cost), at.x + 30, y, RIGHT, COLOR_BROUGHT);
        return;
    }
    g.DrawString("契約", at.x - 30, y, LEFT, app::COLOR_FONT_LIGHTBLUE);
    g.DrawString(YEN(cost), at.x + 30, y, RIGHT, app::CheckMoney(cost) ? app::COLOR_FONT_BLACK : COLOR_SHORT);
}

void DrawUnderFigure(Card& card, Graphics& g, const Figure& at) {
    const Character& person = card.person;
    const ScopedFont font(g, 8);
    if (card.form.type_ == TYPE_OFFER) {
        DrawContractCost(g, at, person);
        return;
    }
    // A driver who brings money has a balloon above the gauge, so the gauge sits 5 pixels lower to
    // make room.
    const bool brings = person.IsDriver() && BringsMoney(person);
    app::DrawEnergyGauge(g, at.x, at.y - (brings ? 25 : 30), person.energy_, person.GetEnergyMax(), 0.5f);
    if (brings) {
        Balloon balloon(LT("持込 <co=30,30,30><0></co>", YEN(-person.GetContractCost())), Balloon::COLOR_BLUE);
        balloon.Draw(g, at.x, at.y - 42);
    }
    if (person.IsDriver()) {
        g.DrawString("残り", card.wnd.boxLeft + 4, at.y - 24, LEFT, app::COLOR_FONT_LIGHTBLUE);
        g.DrawString(LT("<0>日", int64_t{person.contract_}), card.wnd.boxLeft + 4, at.y - 13, LEFT,
                     app::COLOR_FONT_BLACK);
    }
}

// ---- The skills ----

constexpr int SKILLS_LEFT = 100;
// One pixel more than the height of a slot's frame, so two rows lie close together without sharing
// a line.
constexpr int SKILL_ROW = 13;
constexpr int STRIP_STEP = 16;

// y is the middle of the row: the frame reaches 6 pixels above and below it. right is shared by
// the slots, so their levels line up.
void DrawSkillSlot(Graphics& g, const Card& card, int right, int y, int skillId) {
    SkillData& skill = *App().skillData_[skillId];
    const int level = card.person.skillLevels_[skillId];
    DrawRect(g, SKILLS_LEFT, y - 6, right - SKILLS_LEFT, 12, app::COLOR_RULED_LINE);
    {
        // The braces end the zoom before the text is drawn; without them the name and level would
        // shrink with the icon.
        const ScopedZoom small(g, SKILLS_LEFT + 2, static_cast<float>(y - 5), 5.0f / 7.0f);
        app::DrawIcon(g, 0, 0, skill);
    }
    const ScopedFont font(g, 8);
    g.DrawString(skill.name_, SKILLS_LEFT + 16, y - 4, LEFT, app::COLOR_FONT_LIGHTBLUE);
    if (level > 0) {
        g.DrawString(Concat("Lv.", level), right - 2, y - 4, RIGHT, app::COLOR_FONT_LIGHTBLUE);
    } else {
        g.DrawString("未習得", right - 2, y - 4, RIGHT, app::COLOR_FONT_GRAY);
    }
}

// Shows the skills of the person's whole trade, not just those in their slots: learned ones in
// colour with their level, the rest grey. Missing entries take up no room, so the strip has no
// gaps.
void DrawSkillStrip(Graphics& g, const Card& card, int y) {
    const Table<SkillData>& kind = card.person.IsDriver() ? App().driverAbilities_ : App().mechanicAbilities_;
    int x = SKILLS_LEFT + 2;
    for (const Ref<SkillData>& skill : kind) {
        if (!skill) continue;
        // A skill id beyond the person's levels gives -1, which is drawn like a skill not yet
        // learned.
        const int level = skill->id_ < card.person.skillLevels_.Length() ? card.person.skillLevels_[skill->id_] : -1;
        {
            const ScopedZoom small(g, static_cast<float>(x), static_cast<float>(y), 0.8f);
            if (level > 0) {
                app::DrawIcon(g, 0, 0, *skill);
            } else {
                const ScopedBlend grey(g, Graphics::BLEND_GRAYSCALE, COLOR_DIMMED);
                app::DrawIcon(g, 0, 0, *skill);
            }
        }
        if (level > 0) app::DrawNumImage(g, RESCOM_NUM_ICON_LEVEL, int64_t{level}, x + 7, y + 13, 0, CENTRE);
        x += STRIP_STEP;
        DrawLine(g, x - 2, y, x - 2, y + 12, app::COLOR_RULED_LINE);
    }
}

void DrawTouchHint(Card& card, Graphics& g, int x, int y) {
    if (card.form.type_ != TYPE_OFFER || SaveInt(SAVEI_SKILL_TOUCH) != 0) return;
    // Alternates between 0 and 1 every ten steps of the counter, so the balloon bobs by one pixel.
    const int bob = card.form.loopCounter_ / 10 % 2;
    const ScopedZoom small(g, static_cast<float>(x), static_cast<float>(y - bob), 2.0f / 3.0f);
    Balloon balloon(LT("タッチで詳細"), Balloon::COLOR_BLUE);
    balloon.Draw(g, 0, 0);
}

// Lays the slots out upwards from a fixed centre. Two slots lie at centre - 19 and centre - 6 with
// the strip at centre + 4; a single slot lies at centre - 6, a dotted line marks the free row, and
// the strip moves down to centre + 17.
void DrawSkills(Card& card, Graphics& g) {
    const WindowRect& wnd = card.wnd;
    const Array<int> slots = card.person.GetSkillSlots();
    const int centre = wnd.boxTop + 30;
    const int first = centre - SKILL_ROW * slots.Length() + 7;
    const int right = wnd.boxRight - 4;
    for (int slot = 0; slot < slots.Length(); slot++) {
        DrawSkillSlot(g, card, right, first + slot * SKILL_ROW, slots[slot]);
    }
    if (slots.Length() == 1) {
        DrawDotLine(g, SKILLS_LEFT + 10, first + SKILL_ROW, right - 10, first + SKILL_ROW, app::COLOR_RULED_LINE);
    }
    // The strip begins under the last row, the free row of a single slot counted.
    const int stripY = first + SKILL_ROW * std::max(slots.Length(), 2) - 3;
    DrawSkillStrip(g, card, stripY);

    // One touch area covers both the slots and the strip, from just above the first frame to 16
    // pixels below the strip's top.
    const Rect area{SKILLS_LEFT, first - 7, right - SKILLS_LEFT, stripY + 16 - (first - 7)};
    AddTouchRect(g, GameView::ID_DLGSEL, area, MyFormBase::Tv(VALUE_SKILLS, 1),
                 TouchOption::Create(TouchOption::FLAG_TOUCH_LIGHT)->Keys(Canvas::KEY_USER1));
    DrawTouchHint(card, g, (SKILLS_LEFT + right) / 2, first - 10);
}

// ---- The condition and the statuses ----

int GetTensionOutline(int tension) {
    if (tension < Character::TENSION_NORMAL) return app::Opaque(255, 64, 0);
    if (tension > Character::TENSION_NORMAL) return app::Opaque(0, 128, 255);
    return app::Opaque(100, 100, 100);
}

// Tension uses the first third of the box and growth the last. The tension's name starts 8 pixels
// past the first third, in the middle one, which has to stay free for it.
void DrawCondition(Card& card, Graphics& g) {
    const WindowRect& wnd = card.wnd;
    const int extra = HasComment(card.form.type_) ? COMMENT_ROOM : 0;
    const int y = wnd.boxBottom - extra - 53;
    const auto third = [&](int index) {
        return app::GetEvenlyDivisionArea(wnd.boxLeft, wnd.boxRight, 0, index, 3, false);
    };
    const ScopedFont font(g, 10);
    const app::Slot tension = third(0);
    g.DrawString("調子", tension.left + 4, y, LEFT, app::COLOR_FONT_LIGHTBLUE);
    App().resCom_->DrawSeb(g, tension.center - 4, y - 3, RESCOM_TENSION, card.person.tension_);
    const String name = At(Character::TENSIONNAMES, card.person.tension_);
    // The outlined bold text goes first and the plain white text over it. In the other order the
    // outline would cover the white.
    g.DrawStringBold(name, tension.right + 8, y, GetTensionOutline(card.person.tension_), LEFT);
    g.DrawString(name, tension.right + 8, y, LEFT, app::Opaque(255, 255, 255));

    const app::Slot growth = third(2);
    g.DrawString("成長性", growth.left, y, LEFT, app::COLOR_FONT_LIGHTBLUE);
    App().resCom_->DrawSeb(g, growth.right - GROWTH_MARK_WIDTH, y - 1, RESCOM_GROWTH, card.person.potential_);
}

// The statuses are read from entries 0 and 2 of the phase's weights. The test for a negative phase
// comes first because GetPhase returns -1 for windows without one, which would be a bad index.
bool IsWeighed(int phase, int status) {
    if (phase < 0) return false;
    const std::array<int, 4>& weights = At(Group::PHASE_STATUS, phase);
    return weights[0] == status || weights[2] == status;
}

void DrawStatuses(Card& card, Graphics& g) {
    constexpr int COLUMNS = 3;
    constexpr int ROW = 16;
    const WindowRect& wnd = card.wnd;
    const int extra = HasComment(card.form.type_) ? COMMENT_ROOM : 0;
    const int top = wnd.boxBottom - extra - 36;
    const int phase = GetPhase(card.form.type_);
    const Array<int>& before = card.form.list2_;
    for (int index = 0; index < std::ssize(Character::MAIN_STATUS); index++) {
        const int status = At(Character::MAIN_STATUS, index);
        const app::Slot cell =
            app::GetEvenlyDivisionArea(wnd.boxLeft + 4, wnd.boxRight - 4, 4, index % COLUMNS, COLUMNS, false);
        // The statuses fill rows of three: index 4 lands in the second row, second column.
        const int y = top + index / COLUMNS * ROW;
        if (IsWeighed(phase, status)) DrawRect(g, cell.left, y - 3, cell.right - cell.left, ROW - 2, COLOR_PHASE_FRAME);
        {
            const ScopedFont font(g, 10);
            g.DrawString(At(Character::STATUSNAME, status), cell.left + 2, y, LEFT, app::COLOR_FONT_LIGHTBLUE);
        }
        const int value = card.person.GetStatus(status);
        // list2_ holds the statuses from before the tool in this mode alone, so toolMode has to be
        // tested before it is read. A status of 43 that was 40 shows +3 beside the raised digits;
        // a status beyond the list counts as unchanged.
        const int change = card.toolMode && before && status < before.Length() ? value - before[status] : 0;
        const String difference = change > 0 ? Concat("+", change) : String::Of(change);
        const ScopedFont small(g, 8);
        // The number moves left by the width of the difference plus 2 pixels, so the two do not
        // overlap. Without a change it stays 2 pixels from the cell's edge.
        const int right = cell.right - (change != 0 ? g.StringWidth(difference) + 2 : 2);
        const int padding = value >= 100 ? -1 : 0;
        app::DrawNumImage(g, change > 0 ? NUM_RAISED : NUM_PLAIN, int64_t{value}, right, y + 1, padding, RIGHT);
        if (change != 0) g.DrawString(difference, cell.right, y + 2, RIGHT, app::COLOR_FONT_LIGHTBLUE);
    }
}

void DrawBottomLine(Card& card, Graphics& g) {
    const WindowRect& wnd = card.wnd;
    const int y = wnd.boxBottom - 18;
    // A box of text without a vertical anchor is placed by its middle: y + 5 puts a comment's 10-pixel line at y.
    const text_metrics::NoReduction fullSize;
    const ScopedFont font(g, 10);
    switch (card.form.type_) {
        case TYPE_OFFER:
            g.SetColor(app::COLOR_FONT_LIGHTBLUE);
            g.DrawText(card.person.employComment_, 25, y + 5, 190, Graphics::ANCHOR_CENTER);
            break;
        case TYPE_LAYOFF:
            g.SetColor(app::COLOR_FONT_LIGHTBLUE);
            g.DrawText(card.person.layoffComment_, 25, y + 5, 190, Graphics::ANCHOR_CENTER);
            break;
        case TYPE_RECONTRACT: {
            // The same fee decides in DrawCommands whether the renewal command is greyed, so the
            // red figure and the grey command appear together.
            const int fee = card.person.GetReContractCost();
            g.DrawString("更新料", 100, y, RIGHT, app::COLOR_FONT_LIGHTBLUE);
            g.DrawString(YEN(fee), 130, y, LEFT, app::CheckMoney(fee) ? app::COLOR_FONT_BLACK : COLOR_SHORT);
            break;
        }
        default:
            break;
    }
}

// ---- The commands ----

bool AnyNewTraining() {
    // Looks through the trainings for one that is both in STATE_FINDED and still new; empty
    // entries are skipped. DrawTwoCommands uses the answer for the mark on the training command.
    return std::ranges::any_of(App().trainingData_, [](const Ref<TrainingData>& training) {
        return training && training->state_ == TrainingData::STATE_FINDED && training->new_;
    });
}

// firstUsable changes the colour of the first text and nothing else. Its touch area is laid either
// way, so a greyed command can still be chosen.
void DrawTwoCommands(Card& card, Graphics& g, const char* first, const char* second, bool firstUsable) {
    SubForm& form = card.form;
    const int y = GetBoxFooterY(card.wnd.boxBottom);
    // 0 means no fixed position, and the command then goes to the middle of its half. The contract
    // renewal uses 70 and 170 instead.
    const std::array<int, 2> xs = {form.type_ == TYPE_RECONTRACT ? 70 : 0, form.type_ == TYPE_RECONTRACT ? 170 : 0};
    for (int index = 0; index < 2; index++) {
        const app::Slot half = app::GetEvenlyDivisionArea(card.wnd.boxLeft, card.wnd.boxRight, 0, index, 2, false);
        const int x = xs[index] != 0 ? xs[index] : half.center;
        g.SetColor(index == 0 && !firstUsable ? app::COLOR_FONT_GRAY : app::COLOR_FONT_BLACK);
        const Rect area = form.DrawCommand(g, index == 0 ? first : second, x, y, Graphics::ANCHOR_CENTER,
                                           form.select_ == index, form.select_ == index);
        AddTouchRect(g, GameView::ID_DLGCMD, area, GameView::VALUE_SELECT | index);
        if (index == 0 && form.type_ == TYPE_MEMBER && AnyNewTraining())
            app::DrawNew(g, area.X - 6, area.Y - 4, LEFT, 1.0f);
    }
}

/// The command is always lit; `color` is its text over the light.
void DrawSingleCommand(Card& card, Graphics& g, const char* text, int color) {
    constexpr int MARGIN = 1;
    const Rect area = card.form.DrawCommand(g, text, WINDOW_MIDDLE, GetBoxFooterY(card.wnd.boxBottom),
                                            Graphics::ANCHOR_CENTER, true, MARGIN, true, color);
    AddTouchRect(g, GameView::ID_DLGCMD, area);
}

// Expects itemData_ to be set. Without stock the name and the command turn grey and the command is
// not lit, yet the touch area stays. The amount is added to the name when the tool is being chosen
// for a person.
void DrawToolLine(Card& card, Graphics& g) {
    ItemData& item = *card.form.itemData_;
    const int stock = item.GetStock();
    const int y = GetBoxFooterY(card.wnd.boxBottom);
    const int color = stock >= 1 ? app::COLOR_FONT_BLACK : app::COLOR_FONT_GRAY;
    app::DrawIcon(g, card.wnd.boxLeft + 4, y - 1, item, false, false);
    const String name =
        card.form.type_ == TYPE_USE_CHARA_TOOL ? Concat(item.name_, " ", item.GetNumText(stock)) : item.name_;
    g.DrawString(name, card.wnd.boxLeft + 22, y + 2, LEFT, color);
    g.SetColor(color);
    const Rect area =
        card.form.DrawCommand(g, "使用する", card.wnd.boxRight - 30, y, Graphics::ANCHOR_CENTER, stock >= 1, true);
    AddTouchRect(g, GameView::ID_DLGCMD, area);
}

const char* GetResultText(const SubForm& form) {
    // Has to be asked before the kind: GetEffectKind gives 0 for a missing effect, and 0 would
    // fall to the default and announce a rise in ability.
    if (HasNoEffect(form)) return "効果がありませんでした…";
    switch (GetEffectKind(form)) {
        case -4:
            return "調子が良くなりました!!";
        case -2:
            return "オーラが発生しました!!";
        case -1:
            return "気力が回復しました!!";
        default:
            return "能力がアップしました!!";
    }
}

void DrawExperienceGauge(Card& card, Graphics& g) {
    const WindowRect& wnd = card.wnd;
    const int y = wnd.boxBottom + 6;
    const int next = card.person.GetNextExp();
    const int width = wnd.boxWidth - 52;
    App().resCom_->DrawSeb(g, wnd.boxLeft + 2, y - 2, RESCOM_EXP_PLATE, 0);
    // The gauge shows the person's experience against GetNextExp() and lies below the box, where
    // the other windows have their commands. The gained amount is added at its right end when it
    // is above 0.
    app::DrawSebGauge(g, wnd.boxLeft + 22, y, width, RESCOM_EXP_GAUGE, card.person.exp_, next, 0, 3);
    const int gained = GetExperienceGained(card.form);
    if (gained <= 0) return;
    const ScopedFont font(g, 8);
    g.DrawString(Concat("+", gained), wnd.boxRight - 2, y - 1, RIGHT, app::COLOR_FONT_LIGHTBLUE);
}

// An experience tool shows its gauge from the start; other tools show their text once switch1_ is
// set. The mark for going on and the touch behind it also wait for switch1_, so the window offers
// no way on by touch before the result is shown.
void DrawToolResult(Card& card, Graphics& g) {
    if (card.expTool) {
        DrawExperienceGauge(card, g);
    } else if (card.form.switch1_) {
        g.DrawString(GetResultText(card.form), WINDOW_MIDDLE, GetBoxFooterY(card.wnd.boxBottom) + 1, CENTRE,
                     app::COLOR_FONT_BLACK);
    }
    if (!card.form.switch1_) return;
    AdvanceNextMark();
    DrawNextMark(g, card.wnd.right - 10, card.wnd.bottom - 8);
    GameView::AddTouch(GameView::ID_DLGCMD);
}

// Windows with commands of their own return from the switch. What falls through are the tool
// windows, which show the tool and its command first and the result once toolMode is set.
void DrawCommands(Card& card, Graphics& g) {
    SubForm& form = card.form;
    switch (form.type_) {
        case TYPE_MEMBER:
            return DrawTwoCommands(card, g, "訓練する", "スキル習得", true);
        case TYPE_RECONTRACT:
            return DrawTwoCommands(card, g, "再契約する", "契約を解除",
                                   app::CheckMoney(card.person.GetReContractCost()));
        case TYPE_OFFER:
            return DrawSingleCommand(card, g, "雇用する", app::COLOR_COMMAND_TEXT);
        case TYPE_LAYOFF:
            return DrawSingleCommand(card, g, "解雇する", COLOR_SHORT);
        case TYPE_DESIGNER_SELECT:
            return DrawSingleCommand(card, g, "設計開始", app::COLOR_COMMAND_TEXT);
        case TYPE_EXPERIMENTER_SELECT:
            return DrawSingleCommand(card, g, "実験開始", app::COLOR_COMMAND_TEXT);
        case TYPE_TESTER_SELECT:
            return DrawSingleCommand(card, g, "テスト走行開始", app::COLOR_COMMAND_TEXT);
        default:
            break;
    }
    if (card.toolMode) {
        DrawToolResult(card, g);
    } else {
        DrawToolLine(card, g);
    }
}

// ---- The use of a tool ----

void DrawToolFlight(Card& card, Graphics& g, const Figure& at) {
    constexpr int CURVE = -20;
    const SubForm& form = card.form;
    if (!card.toolMode || form.frame3_ < 0) return;
    if (form.frame3_ < FLIGHT_FRAMES) {
        const int startX = card.wnd.boxLeft + 4;
        const int startY = card.wnd.boxBottom - 16;
        const float x = Graph::Easing(startX, at.x - 8, FLIGHT_FRAMES, form.frame3_, 0);
        const float y = Graph::Easing(startY, at.y - 40, FLIGHT_FRAMES, form.frame3_, CURVE);
        app::DrawIcon(g, x, y, *form.itemData_, false, false);
        return;
    }
    // A tool without effect ends in smoke, the others in the success effect.
    const int seb = HasNoEffect(form) ? RESCOM_BLACKSMOKE : RESCOM_ITEM_USE_SUCCESS;
    Seb& effect = *App().resCom_->seb[seb];
    const int frame = form.frame3_ - FLIGHT_FRAMES;
    if (frame < effect.GetMaxFrame()) effect.Draw(g, at.x, at.y - 16, frame, Seb::ALL_LAYERS);
}

// ---- The work panel of a member ----

/// What a general icon of the common sprites shows for the tuning of a car model.
constexpr int TUNING_ICON = 20;

/// The crew's car as it stands on the base; nothing when it is not there.
void DrawCrewCar(Graphics& g, const Group& crew, int x, int y) {
    const Ref<Human> vehicle = app::SearchCar(crew.car_);
    if (vehicle) app::DrawCar(g, x, y, *vehicle, -1, 0);
}

/// The icon of what the crew works on, or its car where the work has no icon of its own.
void DrawWorkSubject(Graphics& g, const Group& crew, int x, int y) {
    // x and y are the point where the subject stands; an icon therefore starts 8 pixels to the
    // left and 16 above, while the car is drawn at the point itself.
    const int left = x - 8;
    const int top = y - 16;
    if (crew.mecWork_ == Group::MECWORK_TUNECAR) {
        App().resCom_->DrawSeb(g, left + 1, top + 1, RESCOM_ICON, TUNING_ICON);
        return;
    }
    if (crew.mecWork_ == Group::MECWORK_RESEARCH && crew.mecResearchItem_ >= 0) {
        ItemData& item = *App().itemData_[crew.mecResearchItem_];
        // An item that stands for a car part shows the icon of the part's type; other items show
        // their own.
        const Ref<PartsData> part = item.GetPartsData();
        if (part) {
            app::DrawIcon(g, left, top, *App().partsTypeData_[part->type_]);
        } else {
            app::DrawIcon(g, left, top, item, false, false);
        }
        return;
    }
    if (crew.mecWork_ == Group::MECWORK_EVOLUTION && crew.mecData_) {
        const Ref<CarKit> kit = crew.mecData_->Get<CarKit>();
        const Ref<PartsTypeData> partType = crew.mecData_->Get<PartsTypeData>();
        // The type of the data is tested as well as the object, so a kit is shown for TYPE_CARKIT
        // and a part type for data that is not a car. What matches neither leaves the blocks and
        // ends at the crew's car.
        if (crew.mecData_->type_ == DataPack::TYPE_CARKIT && kit) {
            app::DrawIcon(g, left, top, *kit, false);
            return;
        }
        if (crew.mecData_->type_ != DataPack::TYPE_CAR && partType) {
            app::DrawIcon(g, left, top, *partType);
            return;
        }
    }
    DrawCrewCar(g, crew, x, y);
}

void DrawWorker(Card& card, Graphics& g, const Group& crew, int x, int y) {
    const bool research = crew.mecWork_ == Group::MECWORK_RESEARCH;
    const int seb = research ? RESBODY_W_RESEARCH : RESBODY_W_TUNE;
    // Research plays the whole movement of its pose. Other work switches between frames 6 and 7,
    // holding each for eight steps of the counter.
    const int frame = research ? app::GetBodyFrame(seb, card.form.loopCounter_) : 6 + card.form.loopCounter_ / 8 % 2;
    app::DrawChara(g, x, y, seb, frame, card.person, 0, -1);
}

/// Bold white over a blue outline, as the panel's buttons are labelled.
void DrawWhiteOutlined(Graphics& g, const String& text, int x, int y) {
    g.SetColor(app::Opaque(255, 255, 255));
    g.DrawStringBold(text, x, y, app::Opaque(40, 90, 200), CENTRE);
}

void DrawWorkPanel(Card& card, Graphics& g) {
    if (!card.workingCrew) return;
    const Group& crew = *card.workingCrew;
    const WindowRect& wnd = card.wnd;
    // The panel begins 4 pixels below the card. DrawFrame has moved the card up by WORK_PANEL_ROOM
    // under the same condition, a workingCrew that is set.
    const int top = wnd.bottom + 4;
    constexpr int HEIGHT = 44;
    FillRect3(g, wnd.left, top, wnd.width, HEIGHT, app::Opaque(60, 80, 120), app::Opaque(250, 246, 230),
              app::Opaque(250, 246, 230));
    // The picture needs the person to be found by SearchHuman; the text and buttons are drawn
    // regardless. The clip ends with this block, so it does not cut off what follows.
    if (app::SearchHuman(card.person.id_)) {
        const ScopedClip picture(g, wnd.left + 3, top + 3, 50, HEIGHT - 6);
        DrawWorkSubject(g, crew, wnd.left + 20, top + HEIGHT - 6);
        DrawWorker(card, g, crew, wnd.left + 38, top + HEIGHT - 4);
    }
    const ScopedFont font(g, 10);
    g.SetColor(app::COLOR_FONT_LIGHTBLUE);
    g.DrawText(crew.GetMecWorkText(), wnd.left + 56, top + 10, wnd.width - 60, Graphics::ANCHOR_CENTER);

    const int y = top + 28;
    const int skipX = wnd.left + 110;
    App().resCom_->DrawSeb(g, skipX - 30, y - 6, RESCOM_MEDAL, 0);
    app::DrawNumImage(g, RESCOM_NUM_MEDAL, int64_t{crew.GetMecWorkSkipMedal()}, skipX - 14, y - 4, 0, LEFT);
    DrawWhiteOutlined(g, LT("で完了"), skipX + 22, y - 4);
    const Rect skip{skipX - 34, y - 9, 72, 18};
    // Both buttons share the id, the kind and the key, so the number in the value, 0 here and 1
    // for stopping, is what tells them apart.
    AddTouchRect(g, GameView::ID_DLGSEL, skip, MyFormBase::Tv(VALUE_WORK_BUTTON, 0),
                 TouchOption::Create(TouchOption::FLAG_SAME_ID)->Keys(Canvas::KEY_USER2));
    const int cancelX = wnd.right - 30;
    DrawWhiteOutlined(g, LT("中止する"), cancelX, y - 4);
    const Rect cancel{cancelX - 26, y - 9, 52, 18};
    AddTouchRect(g, GameView::ID_DLGSEL, cancel, MyFormBase::Tv(VALUE_WORK_BUTTON, 1),
                 TouchOption::Create(TouchOption::FLAG_SAME_ID)->Keys(Canvas::KEY_USER2));
}

}  // namespace

// Draws the card for the windows that show one person, whatever their type. It also advances the
// level shine, the count of a new candidate's draws and the mark for going on, so calling it twice
// in a frame would speed them up.
void TYPE_OFFER_Draw(SubForm& form, Graphics& g) {
    Character& person = GetShownPerson(form);
    Card card{.form = form, .person = person};
    card.toolMode = IsToolWindow(form.type_) && form.mode_ != 0;
    card.expTool = IsToolWindow(form.type_) && IsExperienceTool(form);
    card.workingCrew = GetSkippableCrew(form, person);
    card.wnd = DrawFrame(card, g);

    DrawHeader(card, g);
    DrawNewCandidate(card, g);
    const Figure figure = GetFigure(card);
    DrawFigure(card, g, figure);
    DrawUnderFigure(card, g, figure);
    DrawSkills(card, g);
    DrawCondition(card, g);
    DrawStatuses(card, g);
    DrawBottomLine(card, g);
    DrawCommands(card, g);
    // Comes after the figure and the commands, because the tool starts at the bottom line and has
    // to pass over the card on its way.
    DrawToolFlight(card, g, figure);
    DrawWorkPanel(card, g);
}

}  // namespace game
