// The owner's windows: the owner with career, skill gauge and friends, and the scene in which the skill is used.

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/owner.h"
#include "game/core/records/career_data.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/event.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/core/util.h"
#include "game/online/friend_screen.h"
#include "game/online/game_friend.h"
#include "game/online/my_friend.h"
#include "game/online/online_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_text.h"
#include "game/screen/fukidashi.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/staff/owner_skill.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

constexpr int LEFT = Graphics::ANCHOR_TOP_LEFT;
constexpr int RIGHT = Graphics::ANCHOR_TOP | Graphics::ANCHOR_RIGHT;
constexpr int CENTRE = Graphics::ANCHOR_TOP | Graphics::ANCHOR_CENTER;

// The commands, by `select_`.
constexpr int COMMAND_SKILL = 0;
// This number is also the index into COMMANDS in DrawOwnerCommands, where the touch value carries
// it, so both must change together.
constexpr int COMMAND_FRIENDS = 1;

// The parts of the lower half, by `scrollValue_`.
constexpr int PART_FRIENDS = 0;
constexpr int PART_CAREER = 1;

/// The item that changes the owner's career, which the career change uses up, in place of item 320: holding item 320
/// would open the change with none of this item to spend, and the button would sell an item that changes nothing.
constexpr int CAREER_CHANGE_ITEM = ItemData::ID_JOBCHANGE;

// ---- The owner window ----

struct FriendSpot {
    Ref<Owner> owner;
    int x = 0;
    // Counted from the bottom of the window's box, as x is from the window's middle; it is zero or
    // negative, so a smaller value stands higher on the screen.
    int y = 0;
    int animation = 0;
};

/// The friend teams' owners, back to front: stands for the window's `ary1_` of places.
struct OwnerInfo {
    std::vector<FriendSpot> friends;
};

OwnerInfo& GetInfo(SubForm& form) {
    return form.State<OwnerInfo>();
}

// Friends without a team, or whose team has no owner, are left out, so the list can be shorter
// than the friend list but never holds a null that DrawFriends would dereference.
std::vector<Ref<Owner>> ListFriendOwners() {
    std::vector<Ref<Owner>> owners;
    for (const Ref<Friend>& person : MyFriend::GetInstance().friendList_) {
        const Ref<GameFriend> team = FriendForm::GetTeam(*person);
        if (team && team->owner_) owners.push_back(team->owner_);
    }
    return owners;
}

// A lower key is given away earlier, so the key decides which places stay empty while there are
// few friends.
struct Place {
    int x = 0;
    int y = 0;
    int key = 0;
};

// Five staggered rows of 10, 9, 10, 9 and 10 give 48 places. The key favours the second row and
// the middle: (0, -10) has key 0, (18, -10) has 324, and (9, 0) has 100 * 40 + 81 = 4081.
std::vector<Place> MakeFriendPlaces() {
    constexpr int ROWS = 5;
    std::vector<Place> places;
    for (int row = 0; row < ROWS; row++) {
        const int y = -10 * row;
        const int count = row % 2 == 0 ? 10 : 9;
        const int first = row % 2 == 0 ? -81 : -72;
        for (int index = 0; index < count; index++) {
            const int x = first + 18 * index;
            places.push_back({x, y, (y + 10) * (y + 10) * 40 + x * x});
        }
    }
    // Mirrored places have equal keys, such as x = -18 and x = 18. The stable sort keeps them in
    // the order they were made, so the left one is filled first and the layout is the same each
    // time.
    std::ranges::stable_sort(places, {}, &Place::key);
    return places;
}

// Appends to the form's state without clearing it, so it belongs in Init, once for each window. A
// friend gained later shows up when the window is opened again.
void PlaceFriends(SubForm& form) {
    const std::vector<Place> places = MakeFriendPlaces();
    const std::vector<Ref<Owner>> owners = ListFriendOwners();
    std::vector<FriendSpot>& spots = GetInfo(form).friends;
    // Owners past the 48th get no place and are not drawn. The random start of the animation keeps
    // the figures from moving in step.
    for (int index = 0; index < std::ssize(owners) && index < std::ssize(places); index++) {
        spots.push_back({owners[index], places[index].x, places[index].y, Util::Random(100)});
    }
    // The spots come out in order of key, but drawing needs the far rows first, so that the nearer
    // figures cover them.
    std::ranges::stable_sort(spots, {}, &FriendSpot::y);
}

void TYPE_OWNER_INFO_Init(SubForm& form) {
    form.owner_ = App().owner_;
    form.owner_->UpdateSkillGague();
    PlaceFriends(form);
}

ItemData& GetCareerChangeItem() {
    return *App().itemData_[CAREER_CHANGE_ITEM];
}

// The skill follows from the career, so a career change also changes what the window shows and
// uses. Both the career and its skill must be non-null.
SkillData& GetOwnerSkill(const Owner& owner) {
    return *owner.GetCareer()->GetSKill();
}

// Only asks the question; nothing is spent here. The answer is picked up by TakeAnswer at the top
// of TYPE_OWNER_INFO_Update, which then opens the scene.
void DecideSkill(SubForm& form) {
    Owner& owner = *form.owner_;
    const int level = owner.GetSkillLevel();
    // A null string means that the skill may be used; any other text is the reason, shown in place
    // of the question.
    if (const String refusal = GetSkillRefusal(GetOwnerSkill(owner).id_, level); !refusal.IsNull()) {
        form.Push(refusal);
        return;
    }
    Ask(form, LT("ゲージを<0>本消費し、\n特技を使用します", level));
}

// Returns the result of Pop, so that an update hook can hand it on as its own result when the
// window gives way to another.
bool OpenInstead(SubForm& form, const Ref<FormBase>& next) {
    form.Push(next);
    return form.Pop();
}

// Without the item in stock the player is led to the shop, with that item already chosen;
// otherwise the change itself opens. Either way this window closes.
bool ChangeCareer(SubForm& form) {
    if (GetCareerChangeItem().GetStock() <= 0) {
        const auto shop = Make<SubForm>(TYPE_TREASURE_SHOP);
        shop->itemData_ = RefOf(GetCareerChangeItem());
        return OpenInstead(form, shop);
    }
    return OpenInstead(form, Make<SubForm>(TYPE_CAREER_CHANGE));
}

// The answer to the question is taken before any key is looked at, so a press cannot be read as a
// new command in the frame in which a yes opens the scene. True is returned while the window
// stays.
bool TYPE_OWNER_INFO_Update(SubForm& form) {
    if (TakeAnswer(form) == ANSWER_YES) {
        const auto scene = Make<SubForm>(TYPE_OWNER_SKILL);
        // TakeEffect and CelebrateCoaching read skill_ from the scene's form, so it is set before
        // the scene is pushed.
        scene->skill_ = RefOf(GetOwnerSkill(*form.owner_));
        return OpenInstead(form, scene);
    }
    // Done in each update that gets this far, so that the gauge, the time left and the greyed
    // command follow the clock while the window is open.
    form.owner_->UpdateSkillGague();
    if (IsDecidePressed()) {
        if (form.select_ == COMMAND_FRIENDS) return OpenInstead(form, MyFriend::GetInstance().GetCurrentForm());
        DecideSkill(form);
        return true;
    }
    // The orb panel sends this key. The editor goes on top and this window stays beneath it,
    // unlike the other windows, which replace it through OpenInstead.
    if (IsKeyPressed(Canvas::KEY_USER1)) {
        form.Push(Make<SubForm>(TYPE_FRIENDAUB_EDIT));
        return true;
    }
    if (IsKeyPressed(Canvas::KEY_USER2)) return ChangeCareer(form);
    if (app::IsPushSoftLabel(SOFT_TEAM_INFO)) return OpenInstead(form, Make<SubForm>(TYPE_TEAMINFO));
    return !IsBackPressed() || form.Pop();
}

// ---- Drawing the owner window ----

constexpr std::array<int, Owner::SKILL_LEVEL_MAX> GAUGE_COLORS{app::Opaque(90, 200, 90), app::Opaque(250, 190, 40),
                                                               app::Opaque(240, 90, 60)};
// Gauge points in one segment, which is drawn in its own colour.
constexpr int GAUGE_STEP = 100;

void DrawCareerButton(Graphics& g, const WindowRect& wnd, int y) {
    const ItemData& item = GetCareerChangeItem();
    // An item with saleShop_ at -1 gets neither the button nor its touch area.
    if (item.saleShop_ == -1) return;
    const bool held = item.GetStock() > 0;
    const Rect area{wnd.boxRight - 34, y - 2, 30, 14};
    FillRect2(g, area.X, area.Y, area.Width, area.Height, app::Opaque(60, 100, 200),
              held ? app::Opaque(255, 232, 176) : app::Opaque(230, 236, 250));
    {
        const ScopedFont small(g, 8);
        g.DrawString("変更", area.X + area.Width / 2, area.Y + 2, CENTRE, app::COLOR_FONT_BLACK);
    }
    AddTouchRect(g, GameView::ID_BUTTON, area, 0, TouchOption::Create()->Keys(Canvas::KEY_USER2));
}

// Splits the gauge over equal segments. The division is an integer one, so up to SKILL_LEVEL_MAX -
// 1 pixels may stay unused at the right end.
void DrawGauge(Graphics& g, int left, int y, int width, const Owner& owner) {
    const int gauge = ToInt(owner.skillGauge_);
    const int segment = width / Owner::SKILL_LEVEL_MAX;
    for (int k = 0; k < Owner::SKILL_LEVEL_MAX; k++) {
        const int x = left + k * segment;
        // Clamps the points to this segment's share: a gauge of 250 gives 100, 100 and 50 for k =
        // 0, 1 and 2, and a gauge of 80 gives 80, 0 and 0.
        const int filled = std::min(std::max(gauge - GAUGE_STEP * k, 0), GAUGE_STEP);
        FillRect2(g, x, y, segment - 2, 7, app::Opaque(40, 50, 80), app::Opaque(200, 200, 200));
        // The frame is segment - 2 wide, which leaves a gap before the next one; the bar gets
        // segment - 4, so the frame's border stays visible on both sides.
        const int shown = Graph::Easing(0, segment - 4, GAUGE_STEP, filled, 0);
        if (shown > 0) FillRect(g, x + 1, y + 1, shown, 5, At(GAUGE_COLORS, k));
    }
}

// Shows the "full" picture once the gauge has reached its maximum. Returning there also keeps a
// negative number of missing points out of the sum below.
void DrawTimeToFull(Graphics& g, int right, int y, const Owner& owner) {
    const int gauge = ToInt(owner.skillGauge_);
    if (gauge >= owner.GetSkillGaugeMax()) {
        App().resCom_->DrawSebAnchor(g, right, y - 1, RESCOM_FULL, 0, RIGHT);
        return;
    }
    // The missing share of the full filling time, less what has passed since skillTime_. With a
    // maximum of 300, a gauge of 120 and 3,600,000 ms for a full gauge, 180 points need 2,160,000
    // ms; 60,000 ms after skillTime_ that leaves 2,100,000. The cast makes the product 64 bits
    // wide, as it could overflow an int.
    const int64_t left =
        int64_t{owner.GetSkillGaugeMax() - gauge} * owner.GetSkillGaugeTime() / owner.GetSkillGaugeMax() -
        (app::GetTimeMillis() - owner.skillTime_);
    app::DrawTimeDigital(g, right, y, left, RIGHT);
}

void DrawOwnerHead(SubForm& form, Graphics& g, const WindowRect& wnd) {
    Owner& owner = *form.owner_;
    const CareerData& career = *owner.GetCareer();
    app::DrawOwner(g, wnd.boxLeft + 18, wnd.boxTop + 32, RESBODY_O_STAND_R,
                   app::GetBodyFrame(RESBODY_O_STAND_R, form.loopCounter_), owner);
    const int labelX = wnd.boxLeft + 40;
    const int valueX = wnd.boxLeft + 74;
    const ScopedFont font(g, 10);
    g.DrawString("経歴", labelX, wnd.boxTop + 5, LEFT, app::COLOR_FONT_LIGHTBLUE);
    g.DrawString(career.name_, valueX, wnd.boxTop + 5, LEFT, app::COLOR_FONT_BLACK);
    DrawCareerButton(g, wnd, wnd.boxTop + 4);
    g.DrawString("特技", labelX, wnd.boxTop + 19, LEFT, app::COLOR_FONT_LIGHTBLUE);
    g.DrawString(GetOwnerSkill(owner).name_, valueX, wnd.boxTop + 19, LEFT, app::COLOR_FONT_BLACK);
    DrawGauge(g, wnd.boxLeft + 4, wnd.boxTop + 38, wnd.boxWidth - 62, owner);
    DrawTimeToFull(g, wnd.boxRight - 2, wnd.boxTop + 36, owner);
}

void DrawCareerStory(Graphics& g, const WindowRect& wnd, int top, const CareerData& career) {
    // The last rule lies at top + 77, and the text is laid out in a height of 77, so the number of
    // rules, their distance and that height belong together.
    constexpr int RULES = 7;
    for (int rule = 1; rule <= RULES; rule++) {
        const int y = top + 11 * rule;
        DrawLine(g, wnd.boxLeft + 8, y, wnd.boxRight - 8, y, COLOR_PAPER_RULE);
    }
    const ScopedFullSizeText fullSize;
    const ScopedFont font(g, 8);
    TextLayout::Draw(g, career.explain_, wnd.boxLeft + 10, top + 2, wnd.boxWidth - 18, 77, app::COLOR_FONT_BLACK, 3, 0);
}

void DrawFriends(SubForm& form, Graphics& g, const WindowRect& wnd) {
    std::vector<FriendSpot>& friends = GetInfo(form).friends;
    if (friends.empty()) {
        const ScopedFont font(g, 9);
        TextLayout::Draw(g, LT("フレンドが増えると\nオーブが手に入ります"), wnd.boxLeft + 56, wnd.boxBottom - 26,
                         app::COLOR_FONT_LIGHTBLUE, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    }
    // Goes through the spots in the order PlaceFriends sorted them. The counters advance here and
    // not in the update, so the figures move once for each drawing.
    for (FriendSpot& spot : friends) {
        spot.animation = NextCount(spot.animation);
        app::DrawOwner(g, WINDOW_MIDDLE + spot.x, wnd.boxBottom + spot.y - 5, RESBODY_O_STAND_L,
                       app::GetBodyFrame(RESBODY_O_STAND_L, spot.animation), *spot.owner);
    }
}

void DrawOrbs(Graphics& g, const WindowRect& wnd) {
    const Rect area{wnd.boxRight - 80, wnd.boxBottom - 44, 76, 40};
    // The 1 must be the same as the index given to AddTouchRect below; the career button uses 0
    // under the same id, and would otherwise light up this panel.
    const bool touched = GameView::GetInstance().CheckTouch(GameView::ID_BUTTON, 1);
    FillRect2(g, area.X, area.Y, area.Width, area.Height, app::Opaque(150, 170, 210),
              touched ? app::Opaque(255, 255, 255) : app::Opaque(236, 240, 250));
    constexpr std::array SLOTS{SAVEI_AUB_SPHERE, SAVEI_AUB_TRIANGLE, SAVEI_AUB_SQUARE};
    // The type picks both the picture and the save slot, so the order of SLOTS must follow the
    // types of DrawAubPoint.
    for (int type = 0; type < std::ssize(SLOTS); type++) {
        app::DrawAubPoint(g, area.X + 3 + 24 * type, area.Y + 10, type, SaveInt(SLOTS[type]), LEFT);
    }
    AddTouchRect(g, GameView::ID_BUTTON, area, 1, TouchOption::Create()->Keys(Canvas::KEY_USER1));
}

// Draws one of two pages, by scrollValue_. The career page returns early, so the orb panel and its
// touch area exist on the friends page only.
void DrawLowerPart(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const int top = wnd.boxTop + 50;
    DrawLine(g, wnd.boxLeft + 4, top, wnd.boxRight - 4, top, app::COLOR_RULED_LINE);
    if (form.scrollValue_ == PART_CAREER) {
        DrawCareerStory(g, wnd, top, *form.owner_->GetCareer());
        return;
    }
    DrawFriends(form, g, wnd);
    {
        const ScopedFont font(g, 8);
        g.DrawString("フレンドなチーム", wnd.boxLeft + 6, top + 4, LEFT, app::COLOR_FONT_LIGHTBLUE);
    }
    DrawOrbs(g, wnd);
}

void DrawOwnerCommands(SubForm& form, Graphics& g, const WindowRect& wnd) {
    constexpr std::array<const char*, 2> COMMANDS{"特技を使う", "フレンドを探す"};
    const int y = GetBoxFooterY(wnd.boxBottom);
    for (int index = 0; index < std::ssize(COMMANDS); index++) {
        const app::Slot half = app::GetEvenlyDivisionArea(wnd.boxLeft, wnd.boxRight, 4, index, 2, false);
        // Grey is only a colour: the command can still be selected and touched, and DecideSkill
        // settles whether the skill may be used.
        const bool idle = index == COMMAND_SKILL && form.owner_->GetSkillLevel() == 0;
        g.SetColor(idle ? app::COLOR_FONT_GRAY : app::COLOR_FONT_BLACK);
        const Rect area = form.DrawCommand(g, COMMANDS[index], half.center, y, Graphics::ANCHOR_CENTER,
                                           form.select_ == index, form.select_ == index);
        // The index is packed into the value together with the VALUE_SELECT flag, so it has to
        // stay clear of that flag's bits.
        AddTouchRect(g, GameView::ID_DLGCMD, area, GameView::VALUE_SELECT | index);
    }
}

void TYPE_OWNER_INFO_Draw(SubForm& form, Graphics& g) {
    const CareerData& career = *form.owner_->GetCareer();
    const WindowRect wnd = form.DrawWindow(g, 202, 186, LT("<0>情報", career.call_), 8, 8, 21, WNDFLAG_BOX);
    DrawOwnerHead(form, g, wnd);
    DrawScroll(form, g, wnd, 2, 1, 0, -1);
    DrawLowerPart(form, g, wnd);
    DrawOwnerCommands(form, g, wnd);
}

// ---- The skill scene ----

constexpr int MODE_SCENE = 0;
// Entered from MODE_SCENE by TakeEffect and never left, so the skill takes effect once in each
// scene.
constexpr int MODE_RESULT = 1;
constexpr int SOUND_FRAME = 25;
constexpr int EFFECT_FRAME = 27;
// Frames for which the result stays up before it can be closed, so that a press meant for the
// scene does not dismiss it unread.
constexpr int CLOSABLE_AFTER = 10;

// The array for the event resources and the list of event ids are set up before SetEvent is called
// with 0.
void TYPE_OWNER_SKILL_Init(SubForm& form) {
    form.resEvents_ = Array<Ref<ResourceManager>>(SubForm::EVENT_END);
    form.eventIds_ = Array<int>{SubForm::EVENT_SPECIAL};
    form.SetEvent(0);
    GetSkillScene(form).participants = GatherParticipants();
    // The level is fixed when the scene opens. TakeEffect passes this value on, so the gauge
    // filling further during the scene does not change the strength agreed to in the question.
    form.value1_ = App().owner_->GetSkillLevel();
}

// Applies the skill and keeps the outcome in the form's state, as its text is shown now but its
// packs are handed out only in Close. Restarting frame2_ lets the wait before closing count from
// the result.
void TakeEffect(SubForm& form) {
    SkillScene& scene = GetSkillScene(form);
    scene.outcome = UseOwnerSkill(form.skill_->id_, form.value1_, scene.participants);
    form.text_ = scene.outcome.text;
    app::PlayJingle(RESSOUND_SUCCESS);
    form.mode_ = MODE_RESULT;
    form.frame2_ = 0;
}

// For the coaching skill alone: pushes one level-up window for each participant whose reaction is
// above 0, with the character and that reaction as its entry.
void CelebrateCoaching(SubForm& form) {
    if (form.skill_->id_ != SkillData::ID_COACHING) return;
    for (const SkillParticipant& participant : GetSkillScene(form).participants) {
        if (participant.reaction <= 0) continue;
        const auto window = Make<SubForm>(TYPE_LEVELUP);
        window->levelUps_ = {Array<int>{participant.character, participant.reaction}};
        form.Push(window);
    }
}

// The windows are pushed and the packs added to the stock before the save, so that the save holds
// the items as well as the effect. A save made earlier would lose them if the program ended here.
bool Close(SubForm& form) {
    CelebrateCoaching(form);
    for (const Ref<DataPack>& pack : GetSkillScene(form).outcome.packs) {
        pack->Get<ItemData>()->AddStock(pack->num_);
    }
    app::AutoSave();
    return form.Pop();
}

bool TYPE_OWNER_SKILL_Update(SubForm& form) {
    // No key is read in this mode, so the scene cannot be left between its start and the frame in
    // which the skill takes effect. The sound comes two frames before that.
    if (form.mode_ == MODE_SCENE) {
        form.frame_++;
        if (form.frame_ == SOUND_FRAME) app::PlaySe(RESSOUND_CHARAN);
        if (form.frame_ == EFFECT_FRAME) TakeEffect(form);
        return true;
    }
    for (SkillParticipant& participant : GetSkillScene(form).participants) {
        participant.effectFrame++;
    }
    form.frame_++;
    // True from the tenth frame of the result on, and it stays true; from then on the mark for
    // going on is animated as well.
    if (++form.frame2_ >= CLOSABLE_AFTER) form.switch1_ = true;
    if (form.switch1_) AdvanceNextMark();
    // Stays open until closing is allowed and the decide key is pressed. Only then does the short
    // circuit reach Close, which therefore runs once, and its result becomes that of the update.
    return !form.switch1_ || !IsDecidePressed() || Close(form);
}

}  // namespace

// The scene draws itself through the shared TYPE_GIFT_Draw, which gets the same form, so a new
// meaning for mode_, frame_ or switch1_ has to suit that hook too. Its soft labels are both empty,
// as it is left by the decide key alone.
void RegisterOwnerWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_OWNER_SKILL}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.AddTraits({TYPE_OWNER_INFO}, {.labels = {SOFT_TEAM_INFO, SOFT_MODORU}});
    windows.Add(TYPE_OWNER_INFO,
                {.init = TYPE_OWNER_INFO_Init, .draw = TYPE_OWNER_INFO_Draw, .update = TYPE_OWNER_INFO_Update});
    windows.Add(TYPE_OWNER_SKILL,
                {.init = TYPE_OWNER_SKILL_Init, .draw = TYPE_GIFT_Draw, .update = TYPE_OWNER_SKILL_Update});
}

}  // namespace game
