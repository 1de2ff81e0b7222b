// The orbs that friends give: the window that announces them, and the one that sets them into bonuses.
#include "framework/base/graph.h"
#include "framework/render/seb.h"
#include "game/core/data_lists.h"
#include "game/core/event_ids.h"
#include "game/core/records/aub_bonus_data.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/event.h"
#include "game/core/save_slots.h"
#include "game/core/sounds.h"
#include "game/online/friend_screen.h"
#include "game/online/game_friend.h"
#include "game/online/map_hooks.h"
#include "game/online/my_friend.h"
#include "game/online/online_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/toast.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

// Drawing and ScrollControl() both take this count, so the last scroll position shows the last
// rows of the table.
constexpr int VISIBLE_ROWS = 2;
// The title and two lines of slots fit in it: the slots begin 19 below the row's top and take 2 *
// 23, which ends at 65, short of the dotted line that the next row draws at 71.
constexpr int ROW_HEIGHT = 75;
/// A slot's touch value is its row times this, plus its index.
constexpr int SLOTS_PER_ROW = 100;
// Slot values start at 0, for the first slot of the first row, so only a negative number can mean
// none.
constexpr int NO_SLOT = -1;

// One running effect. `slot` is the packed touch value, `seb` an animation of `resCom_`, and
// `frame` is moved on by the window's update, not by drawing.
struct Sparkle {
    int slot;
    int seb;
    int frame = 0;
};

// The window moves the save's own free-orb counts rather than copies of them, and of the kinds' values keeps only
// the facility bonus, the one value that closing the window compares.
struct OrbBoard {
    // A row number is an index into this table in drawing, scrolling and toggling alike.
    Table<AubBonusData> bonuses;
    float facilityBonus = 0;  ///< When the window opened.
    std::vector<Sparkle> sparkles;
};

// Returns a reference into the save, so the += in ToggleSlot() changes the save at once. The
// kinds' counts lie one after another from SAVEI_AUB_SPHERE, and ONE_AUB units make one whole orb.
int& FreeOrbs(int kind) {
    return SaveInt(SAVEI_AUB_SPHERE + kind);
}

// Read once when the window opens and again when it closes; the difference decides whether the map
// is updated.
float GetFacilityBonus() {
    return App().aubBonusData_[AubBonusData::ID_FACILITY]->GetValue();
}

void ExplainOnce(int event) {
    if (!app::CheckAlreadyEvent(event)) app::ExecEvent(event);
}

// The facility bonus has to be read here, before any slot can change. `select2_` is cleared
// because a leftover 0 would name the first slot of the first row.
void TYPE_FRIENDAUB_EDIT_Init(SubForm& form) {
    app::ClearTouchGuide(TGUIDE_AUBEDIT);
    form.State<OrbBoard>() = {app::Records(App().aubBonusData_), GetFacilityBonus(), {}};
    form.select2_ = NO_SLOT;
    ExplainOnce(EVENT_AUBEDIT_EXPLAIN);
}

void DrawSlots(SubForm& form, Graphics& g, int row, int left, int top) {
    constexpr int PITCH = 23;
    const OrbBoard& board = form.State<OrbBoard>();
    const AubBonusData& bonus = *board.bonuses[row];
    // The slots stand in two lines, which needs an even `levelMax_`; a value of 1 would make this
    // 0, the divisor below. With 8 slots a line has 4, so index 6 is column 2 of the second line,
    // at left + 52 and top + 23.
    const int perLine = bonus.levelMax_ / 2;
    for (int index = 0; index < bonus.levelMax_; index++) {
        const int column = index % perLine;
        // The 6 extra pixels part a line into two groups: with 4 slots to a line, columns 2 and 3
        // move right.
        const int x = left + column * PITCH + (column >= perLine / 2 ? 6 : 0);
        const int y = top + index / perLine * PITCH;
        // Slot 4 of row 1 becomes 104, which ToggleSlot() splits again. The row is counted in the
        // whole table, not from the scroll position, and the value is unique as long as a row has
        // at most 100 slots.
        const int slot = row * SLOTS_PER_ROW + index;
        GameView::AddTouch(g, GameView::ID_DLGSEL, x, y, PITCH, PITCH, SubForm::Tv(GameView::VALUE_SELECT2, slot));
        // The frames come in two runs of AUB_END: a set orb of kind 2 is frame 2, and its empty
        // hole is frame 2 + AUB_END.
        App().resCom_->DrawSebAnchor(g, x + PITCH / 2, y + PITCH / 2, RESCOM_AUB_SLOT,
                                     bonus.aubs_[index] + (bonus.setup_[index] ? 0 : AUB_END),
                                     Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
        // Drawn after the slot so that the effect lies over it. The effect of a row that is
        // scrolled out is not drawn, yet its frames go on.
        for (const Sparkle& sparkle : board.sparkles) {
            if (sparkle.slot == slot)
                App().resCom_->DrawSeb(g, x + PITCH / 2, y + PITCH / 2, sparkle.seb, sparkle.frame);
        }
    }
}

void TYPE_FRIENDAUB_EDIT_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 223, 209, LT("オーブの使用"), 6, 28, 7, WNDFLAG_BOX);
    for (int kind = 0; kind < AUB_END; kind++) {
        // A kind is dimmed by the same test by which ToggleSlot() refuses it: less than one whole
        // orb is free.
        const ScopedAlpha alpha(g, FreeOrbs(kind) < ONE_AUB ? 110 : 255);
        app::DrawAubPoint(g, wnd.boxLeft + 4 + 30 * kind, wnd.boxTop - 24, kind, FreeOrbs(kind), ALIGN_LEFT);
    }
    g.DrawString(LT("穴をタッチ!!"), wnd.boxRight - 4, wnd.boxTop - 19, ALIGN_RIGHT, app::COLOR_FONT_LIGHTBLUE);

    const Table<AubBonusData>& bonuses = form.State<OrbBoard>().bonuses;
    // `scrollValue_` is the first visible row; the minimum stops the loop at the table's end when
    // it has fewer rows than the window shows.
    for (int row = form.scrollValue_; row < std::min(form.scrollValue_ + VISIBLE_ROWS, bonuses.Length()); row++) {
        const AubBonusData& bonus = *bonuses[row];
        const int y = wnd.boxTop + 5 + (row - form.scrollValue_) * ROW_HEIGHT;
        // Whole tenths let the text be put together from integers: 12.5 gives 125, shown as 12, a
        // point and 5.
        const int tenths = ToInt(bonus.GetValue() * 10);
        if (row > form.scrollValue_)
            DrawDotLine(g, wnd.boxLeft + 3, y - 4, wnd.boxRight - 9, y - 4, app::COLOR_RULED_LINE);
        App().resCom_->DrawSebAnchor(g, wnd.boxLeft + 8, y, RESCOM_AUB_BONUS_ICON, bonus.icon_, ALIGN_LEFT);
        g.DrawString(Concat("<co=60,100,200>", LT(bonus.name_), "</co> + ", tenths / 10, ".", tenths % 10, "%"),
                     wnd.boxLeft + 28, y + 2, ALIGN_LEFT, app::COLOR_FONT_BLACK);
        DrawSlots(form, g, row, wnd.boxLeft + 7, y + 19);
    }
    DrawScroll(form, g, wnd, bonuses.Length(), VISIBLE_ROWS, 0, GameView::VALUE_SELECT);
}

// An orb is either free or in a slot. Each slot takes one fixed kind, `aubs_[index]`, so a touch
// can only fill or empty it.
void ToggleSlot(OrbBoard& board, int slot) {
    AubBonusData& bonus = *board.bonuses[slot / SLOTS_PER_ROW];
    const int index = slot % SLOTS_PER_ROW;
    const int kind = bonus.aubs_[index];
    const bool set = !bonus.setup_[index];
    // The refusal comes before any change, so slot, count and effects stay as they were. Taking an
    // orb out needs no free one and is never refused.
    if (set && FreeOrbs(kind) < ONE_AUB) return Toast::Add(LT("<0>がありません", LT(App().aubItemData_[kind]->name_)));
    // The slot and the free count have to change together; one without the other would create or
    // lose an orb.
    bonus.SetAub(index, set);
    FreeOrbs(kind) += set ? -ONE_AUB : ONE_AUB;
    app::PlaySe(set ? RESSOUND_CHARAN : RESSOUND_REMOVE);
    board.sparkles.push_back({slot, set ? RESCOM_ITEM_USE_SUCCESS : RESCOM_AUB_REMOVE});
}

bool TYPE_FRIENDAUB_EDIT_Update(SubForm& form) {
    OrbBoard& board = form.State<OrbBoard>();
    // Effects age before the touch is handled, so one that is added below still has frame 0 when
    // it is next drawn.
    for (Sparkle& sparkle : board.sparkles) {
        sparkle.frame++;
    }
    // Frame numbers run from 0 to GetMaxFrame() - 1; an effect that reaches the maximum has to go
    // before drawing asks for that frame.
    std::erase_if(board.sparkles, [](const Sparkle& sparkle) {
        return sparkle.frame >= App().resCom_->seb[sparkle.seb]->GetMaxFrame();
    });
    form.ScrollControl(board.bonuses.Length(), VISIBLE_ROWS);
    if (IsDecidePressed() && form.select2_ != NO_SLOT) ToggleSlot(board, form.select2_);
    // Only a touch names a slot, and it confirms at once: the confirm key alone changes none.
    form.select2_ = NO_SLOT;
    if (!IsBackPressed()) return true;
    const MapHooks& map = GetMapHooks();
    // The touch is handled above, so a change in this same update is counted too. Waiting for the
    // close means that many toggles cost one map update, and that there is none when the bonus is
    // as it was at the opening. The hook may be unset.
    if (GetFacilityBonus() != board.facilityBonus && map.updateEnvironments) map.updateEnvironments(*App().mapFactory_);
    return form.Pop();
}

// The received window has rows of a kind and a number in `qlist1_`, and their total in `value1_`.

constexpr int MESSAGE_FRAME = 15;

// The array reaches up to EVENT_END because drawing takes its background from the EVENT_SPECIAL
// entry.
void TYPE_FRIENDAUB_GET_Init(SubForm& form) {
    form.resEvents_ = Array<Ref<ResourceManager>>(SubForm::EVENT_END);
    form.eventIds_ = {SubForm::EVENT_SPECIAL};
    form.SetEvent(0);
    form.jingle_ = RESSOUND_SUCCESS;
}

// Friends stand alternately left and right of the player, further out by 15 each time: indexes 0
// to 3 stand at 102, 138, 87 and 153. The loop runs backwards so that the inner ones cover the
// outer, and the player comes last, in front of all.
void DrawGivers(const SubForm& form, Graphics& g, int floor) {
    constexpr int GIVERS_MAX = 15;
    const Vector<Ref<Friend>>& friends = MyFriend::GetInstance().friendList_;
    for (int index = std::min(friends.Size(), GIVERS_MAX) - 1; index >= 0; index--) {
        const Ref<GameFriend> team = FriendForm::GetTeam(*friends[index]);
        const bool right = index % 2 == 1;
        const int x = right ? 138 + 15 * (index / 2) : 102 - 15 * (index / 2);
        // A friend without a team leaves a gap, since places go by index.
        if (team) app::DrawOwner(g, x, floor, right ? RESBODY_O_STAND_L : RESBODY_O_STAND_R, 0, *team->owner_);
    }
    app::DrawOwner(g, WINDOW_MIDDLE, floor + 8, RESBODY_O_HAPPY, form.frame_, *App().owner_);
}

void DrawArrivingOrbs(const SubForm& form, Graphics& g, int y) {
    constexpr int START = 6;
    constexpr int FLIGHT = 10;
    constexpr int SPACING = 30;
    if (form.frame_ < START) return;
    const int count = form.qlist1_.Length();
    // Negative until the orbs have landed: START + FLIGHT puts the first glitter at frame 16.
    const int glitter = form.frame_ - START - FLIGHT;
    for (int index = 0; index < count; index++) {
        // The orbs spread from the middle into a centred line: three end at -30, 0 and 30 from it,
        // two at -15 and 15.
        const int x = Graph::Easing(WINDOW_MIDDLE, WINDOW_MIDDLE + SPACING * index - SPACING * (count - 1) / 2, FLIGHT,
                                    form.frame_ - START, 80);
        // The list counts whole orbs, while DrawAubPoint() is given the save's unit, hence the
        // factor ONE_AUB.
        app::DrawAubPoint(g, x, Graph::Easing(y + 40, y, FLIGHT, form.frame_ - START, 80), form.qlist1_[index][0],
                          form.qlist1_[index][1] * ONE_AUB, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
        if (glitter >= 0 && glitter < App().resCom_->seb[RESCOM_ITEM_USE_SUCCESS]->GetMaxFrame()) {
            App().resCom_->DrawSeb(g, x, y, RESCOM_ITEM_USE_SUCCESS, glitter);
        }
    }
}

void TYPE_FRIENDAUB_GET_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 203, 159, LT("オーブの獲得"), 6, 4, 46, WNDFLAG_BOX);
    {
        // Cuts off what reaches past the frame, such as the outermost friend, whose x is -3.
        const ScopedClip scene(g, wnd.boxLeft + 2, wnd.boxTop + 2, wnd.boxWidth - 4, wnd.boxHeight - 4);
        form.resEvents_[SubForm::EVENT_SPECIAL]->DrawSeb(g, wnd.boxLeft + 2, wnd.boxTop + 2, RESHAPPY_SEB_BG, 0);
        DrawGivers(form, g, wnd.boxBottom - 16);
        DrawArrivingOrbs(form, g, wnd.boxTop + 22);
    }
    // Added before the early return, so the touch area exists from the first frame, though the
    // update ignores a press until MESSAGE_FRAME.
    GameView::AddTouch(GameView::ID_DLGCMD);
    if (form.frame_ < MESSAGE_FRAME) return;
    DrawNextMark(g, wnd.right - 17, wnd.bottom - 14);
    const Rect box(wnd.boxLeft, wnd.boxBottom + 7, wnd.boxWidth, 64);
    // The message unrolls by 3 pixels a frame: nothing at frame 15, 30 pixels at frame 25, and the
    // full 64 from frame 37.
    const ScopedClip unrolled(g, box.X, box.Y, box.Width, std::min(3 * (form.frame_ - MESSAGE_FRAME), box.Height));
    DrawParagraph(g, LT("オーブを<co=60,100,200><0>個</co>\n獲得しました!!", form.value1_), box, app::COLOR_FONT_BLACK,
                  ALIGN_CENTER);
}

// The only place that moves `frame_`, by which the whole scene is timed. Presses before
// MESSAGE_FRAME are dropped, so the window cannot be closed before its message starts.
bool TYPE_FRIENDAUB_GET_Update(SubForm& form) {
    if (++form.frame_ < MESSAGE_FRAME) return true;
    AdvanceNextMark();
    if (!IsDecidePressed()) return true;
    ExplainOnce(EVENT_FRIENDAUB_EXPLAIN);
    return form.Pop();
}

}  // namespace

void RegisterAubWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_FRIENDAUB_GET}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(
        TYPE_FRIENDAUB_GET,
        {.init = TYPE_FRIENDAUB_GET_Init, .draw = TYPE_FRIENDAUB_GET_Draw, .update = TYPE_FRIENDAUB_GET_Update});
    windows.Add(
        TYPE_FRIENDAUB_EDIT,
        {.init = TYPE_FRIENDAUB_EDIT_Init, .draw = TYPE_FRIENDAUB_EDIT_Draw, .update = TYPE_FRIENDAUB_EDIT_Update});
}

}  // namespace game
