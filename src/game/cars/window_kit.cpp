/*
 * Gives the car windows their common tools: opening child windows and taking their answers,
 * drawing text, sprites, cars and the animated stage, and looking up or using up the player's
 * things. Most drawing helpers pass through a few basic ones that take care of anchor and scale,
 * and the colour helpers share one scheme for better, worse and neutral. A child window lives in
 * its parent's `dialog_` from opening until it is taken out. The stage has to be loaded into a
 * form before it is drawn.
 */
#include "game/cars/window_kit.h"

#include <algorithm>

#include "framework/render/resource_manager.h"
#include "framework/text/font.h"
#include "framework/text/text_layout.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/game_tables.h"
#include "game/core/parts.h"
#include "game/core/records/character.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/event.h"
#include "game/core/store.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/swipe_box.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/subwindow/script_runner.h"

namespace game::car_windows {
namespace {

/// Calls `draw(x, y)` so that what it draws there is scaled about that point.
template <class Draw>
void DrawAtScale(Graphics& g, float x, float y, float scale, Draw draw) {
    // The common case draws directly and needs no change of the transform. Otherwise the zoom
    // makes the point its origin, which is why the callback then gets 0, 0 instead of the real
    // position; it must use its arguments and not the outer coordinates.
    if (scale == 1.0f) {
        draw(x, y);
        return;
    }
    const ScopedZoom zoom(g, x, y, scale);
    draw(0.0f, 0.0f);
}

void DrawSprite(Graphics& g, ResourceManager& package, int seb, int frame, float x, float y, int anchor, float scale) {
    DrawAtScale(g, x, y, scale, [&](float atX, float atY) {
        if (anchor == UNANCHORED) {
            package.DrawSeb(g, atX, atY, seb, frame);
        } else {
            package.DrawSebAnchor(g, atX, atY, seb, frame, anchor);
        }
    });
}

bool HasChoiceOfDrives() {
    const auto isFound = [](const Ref<DriveData>& drive) { return drive->state_ == DriveData::STATE_FINDED; };
    // One found drive leaves nothing to choose, so the test is for more than one.
    return std::ranges::count_if(App().driveData_, isFound) > 1;
}

}  // namespace

// Returns the child so that the caller can fill in its fields right after it has been pushed. The
// form keeps a reference in `dialog_`, which replaces any earlier one.
SubForm& OpenChild(SubForm& form, int type) {
    form.dialog_ = Make<SubForm>(type);
    form.Push(form.dialog_);
    return *form.dialog_;
}

Ref<SubForm> TakeChild(SubForm& form) {
    // Empties `dialog_` in the same step, so one child cannot be taken twice. The result is null
    // when none is held.
    return std::exchange(form.dialog_, nullptr);
}

void AskAs(SubForm& form, int dialogId, const String& question) {
    // Has to come first: the next line writes to the dialog that this leaves in `dialog_`.
    Ask(form, question);
    form.dialog_->dialogId_ = dialogId;
}

void OfferResearchData(SubForm& form, int cost) {
    form.Push(LT("<pic=pt>研究データが不足しています"), ItemData::ID_POINT, cost);
}

void LetCrewSpeak(const Group& crew, int eventId, const String& args) {
    // The speaker is stored before the event starts, so that its script finds the right character.
    SaveInt(SAVEI_TALK_CHARA) = crew.GetMainTalkChara();
    app::ExecEvent(eventId, args);
}

void ExecFirstOrLater(int first, int later, const String& args) {
    // The check happens before the event runs: the first call picks `first`, and once that event
    // has taken place all further calls pick `later`.
    app::ExecEvent(app::CheckAlreadyEvent(first) ? later : first, args);
}

void ExecEventOnce(int eventId, const String& args) {
    if (!app::CheckAlreadyEvent(eventId)) app::ExecEvent(eventId, args);
}

void DrawText(Graphics& g, const String& text, float x, float y, int color, int anchor) {
    g.DrawString(text, x, y, anchor, color);
}

void DrawFitted(Graphics& g, const String& text, float x, float y, int width, int color, int anchor) {
    // An English text that would overflow its place is drawn smaller to fit; a Japanese one is drawn as it stands,
    // since text formats apply only outside Japanese.
    const Ref<TextFormat> smaller = g.StringWidth(text) > width ? LF(nullptr, g, text, width) : nullptr;
    g.DrawString(smaller.Get(), text, x, y, anchor, color);
}

void DrawParagraph(Graphics& g, const String& text, int x, int y, int width, int height, int color, int anchor) {
    constexpr int LINE_SPACE = 4;
    TextLayout::Draw(g, text, x, y, width, height, color, LINE_SPACE, anchor);
}

void DrawCom(Graphics& g, int seb, int frame, float x, float y, int anchor, float scale) {
    DrawSprite(g, *App().resCom_, seb, frame, x, y, anchor, scale);
}

void DrawGame(Graphics& g, int seb, int frame, float x, float y, int anchor, float scale) {
    DrawSprite(g, *App().resGame_, seb, frame, x, y, anchor, scale);
}

void DrawDigits(Graphics& g, int seb, int64_t value, float x, float y, int anchor, float scale) {
    DrawAtScale(g, x, y, scale, [&](float atX, float atY) { app::DrawNumImage(g, seb, value, atX, atY, 0, anchor); });
}

void DrawOnce(Graphics& g, ResourceManager& package, int seb, int frame, int x, int y) {
    // Frames before the start or past the end draw nothing, so callers can pass a running counter
    // and need not know how long the animation is.
    if (frame >= 0 && frame < package.seb[seb]->GetMaxFrame()) package.DrawSeb(g, x, y, seb, frame);
}

String Signed(int value) {
    // A negative number brings its own sign and zero gets none: 5 gives "+5", 0 gives "0" and -3
    // gives "-3".
    return Concat(value > 0 ? "+" : "", value);
}

int ColorOfChange(int difference) {
    if (difference == 0) return INK;
    return difference > 0 ? BETTER : WORSE;
}

int ColorOfPrice(int64_t price) {
    return app::CheckMoney(price) ? INK : WORSE;
}

int DigitsOfCost(int cost) {
    // Returns the id of a digit sprite rather than a colour, for use as the `seb` of `DrawDigits`.
    return app::CheckPoint(cost) ? RESCOM_NUM_POINT : RESCOM_NUM30;
}

// Returns the text colour that suits the background, so a caller that uses it stays readable on
// the lit row as well as on plain ones.
int LightRow(Graphics& g, const Rect& area, bool selected) {
    if (!selected) return INK;
    g.FillRect(area.X, area.Y, area.Width, area.Height, app::COLOR_SELECT_BG);
    return app::COLOR_SELECT_TEXT;
}

void DrawListCursor(Graphics& g, int x, int y) {
    App().resCom_->DrawSeb(g, x, y, RESCOM_FINGER_R);
}

void DrawGuideUnclipped(Graphics& g, int x, int y, int dir) {
    g.PushClipEnable(false);
    // Restores the clipping on every way out, including an exception while the guide is drawn.
    const Finally restore([&] { g.PopClipEnable(); });
    app::DrawTouchGuide(g, x, y, dir);
}

ScopedGrey::ScopedGrey(Graphics& g, bool grey) : GraphicsScope(g) {
    // The push does not depend on `grey`; only the mode does. The scope can therefore be ended the
    // same way in both cases.
    g.PushBlendMode();
    if (grey) g.SetBlendMode(Graphics::BLEND_GRAYSCALE, Graphics::WHITE);
}

void DrawShownCar(Graphics& g, const Ref<Car>& car, float x, float y, int loop) {
    PaintCar paint(car, SHOW_DIR, 0, 0, 0);
    // Zero or less keeps the loop that `PaintCar` starts with.
    if (loop > 0) paint.SetLoop(loop);
    app::DrawCar(g, x, y, paint, 0, app::ALL_LAYERS);
}

void DrawBody(Graphics& g, const Ref<CarData>& body, int color, int grade, const Ref<Character>& driver, int x, int y) {
    const PaintCar car(body, SHOW_DIR, color, grade, false, 0, 0, 0, 0);
    // Without a driver an empty figure is passed, so the car is drawn with nobody aboard.
    const PaintChara aboard = driver ? PaintChara(driver, -1, -1, PaintChara::FLAG_NO_AURA, -1) : PaintChara();
    app::DrawCar(g, x, y, car, aboard, 0, app::ALL_LAYERS);
}

void DrawPartsIcon(Graphics& g, const Ref<Parts>& parts, int x, int y) {
    constexpr int ICON_SCALE = 50;
    app::DrawIcon(g, x, y, parts, true, true, ICON_SCALE);
}

void DrawExpGauge(Graphics& g, int x, int y, int width, int exp, int next) {
    constexpr int FILL_FRAME = 3;
    app::DrawSebGauge(g, x, y, width, RESCOM_EXP_GAUGE, exp, next, 0, FILL_FRAME);
}

void DrawRoadMarks(Graphics& g, const Car& car, int right, int y, int pitch, float iconScale) {
    constexpr int NEUTRAL = 100;
    constexpr int DIM = 64;
    constexpr int ROADS = static_cast<int>(CarData::ROADSPECKS.size());
    for (int road = 0; road < ROADS; road++) {
        const int grip = car.GetSpeck(CarData::ROADSPECKS[road], true, true);
        // The marks are aligned to the right and the last road ends at `right`. With four roads, a
        // pitch of 20 and `right` at 200, the first one ends at 140 and starts at 122, which
        // leaves 2 pixels between neighbours.
        const int end = right - pitch * (ROADS - 1 - road);
        const int left = end - (pitch - 2);
        // A grip of 100 neither helps nor hurts, so the icon is dimmed and gets no compatibility
        // mark.
        if (grip == NEUTRAL) {
            const ScopedAlpha dimmed(g, DIM);
            DrawCom(g, RESCOM_ROAD_ICON, road, left, y, UNANCHORED, iconScale);
        } else {
            DrawCom(g, RESCOM_ROAD_ICON, road, left, y, UNANCHORED, iconScale);
            DrawCom(g, RESCOM_COMPATIBILITY, app::GetCompatiRank(grip), end, y, RIGHT, 0.5f);
        }
    }
}

void DrawTabLight(Graphics& g, int x, int y) {
    DrawCom(g, RESCOM_CATE_CURSOR, 1, x, y - 10, CENTER);
}

Ref<SwipeBox> MakeTabStrip(int tabWidth, int count, int spacing) {
    constexpr int TAB_HEIGHT = 16;
    constexpr int REACH_ABOVE = 30;
    const auto tabs = Make<SwipeBox>();
    tabs->Init(tabWidth, TAB_HEIGHT, count, spacing, true);
    tabs->singleTouch_ = true;
    tabs->focusLight_ = false;
    tabs->focusScale_ = false;
    // The strip and its items both get the extra reach, so a touch on what stands above the
    // 16-pixel tabs still counts.
    tabs->SetSpace(0, REACH_ABOVE, 0, 0);
    tabs->SetItemSpace(0, REACH_ABOVE, 0, 0);
    return tabs;
}

int TakeTab(SwipeBox& tabs) {
    const int tab = tabs.GetDecide();
    if (tab == SwipeBox::NONE) return tab;
    // Clears the decision as it is handed out, so the same tap is not reported again on the next
    // update. Without a decision nothing is cleared.
    tabs.CancelDecide();
    GameView::ClearMarker();
    return tab;
}

// Passes over crews without a driver and is null only if no crew has one. `GetFirstCrewDriver`
// looks at the first crew alone and can be null although others have drivers.
Ref<Character> GetFirstDriver() {
    for (const Ref<Group>& crew : App().groups_) {
        if (const Ref<Character> driver = crew->GetDriver()) return driver;
    }
    return nullptr;
}

Ref<Character> GetFirstCrewDriver() {
    return App().groups_.Length() == 0 ? nullptr : App().groups_[0]->GetDriver();
}

bool EqualsKit(const CarKit& a, const CarKit& b) {
    // Leaves out `exp_` on purpose of grouping: kits that differ only in experience count as the
    // same, and `GroupKits` decides which of them is shown.
    return a.car_ == b.car_ && a.grade_ == b.grade_ && a.level_ == b.level_ && a.color_ == b.color_ &&
           a.isLots_ == b.isLots_ && a.name_ == b.name_;
}

// Builds one row per sort of kit, with the number of kits as the row's option. Equal kits with 10,
// 40 and 20 experience become a single row that holds the one with 40 and the count 3. The rows
// are new packs, so the counts do not touch those in the store, and they follow the order in which
// each sort first appears.
Vector<Ref<DataPack>> GroupKits() {
    const Vector<Ref<DataPack>> groups;
    for (const Ref<DataPack>& stored : App().store_->kits_) {
        const Ref<CarKit> kit = stored->Get<CarKit>();
        const auto group = std::ranges::find_if(
            groups.List(), [&](const Ref<DataPack>& row) { return EqualsKit(*row->Get<CarKit>(), *kit); });
        if (group == groups.List().end()) {
            groups.Add(Make<DataPack>(kit)->SetOption(1));
            continue;
        }
        // Keeps the shown kit alive while its pack is replaced on the next line. The comparison is
        // strict, so among equally experienced kits the earlier one stays.
        const Ref<CarKit> shown = (*group)->Get<CarKit>();
        *group = Make<DataPack>(shown->exp_ < kit->exp_ ? kit : shown)->SetOption((*group)->opt_[0] + 1);
    }
    return groups;
}

String GetLowestPriceText(const DataPack& pack) {
    const String price = YEN(app::GetDevelopCarCost(pack, -1));
    // The mark after the price says "from", as the price can depend on the drive when there is a
    // choice.
    return HasChoiceOfDrives() ? price + LT("～") : price;
}

bool IsOwned(const Parts& parts) {
    // A part is either in a car or in the store, so both places have to be asked.
    return parts.GetEquipCar() || App().store_->Search(parts) != -1;
}

void Consume(const DataPack& material) {
    Store& store = *App().store_;
    if (const Ref<Parts> parts = material.Get<Parts>()) {
        if (const Ref<Car> carrier = parts->GetEquipCar()) {
            // Searches again after each emptied slot until none is left, so a part that fills
            // several slots leaves no reference behind. Emptying the slot is what lets the loop
            // end.
            for (int slot = carrier->FindSlot(*parts); slot != -1; slot = carrier->FindSlot(*parts)) {
                // Emptying the slot alone would leave the car a durability above the maximum it has without the
                // part; it follows that maximum, as when the player takes a part off.
                carrier->durability_ = carrier->GetEquipDurability(slot, nullptr)[0];
                carrier->parts_[slot] = nullptr;
            }
        }
        // Runs for mounted parts too. Those are not in the stock, and the removal then finds
        // nothing to take.
        store.Sub(parts);
    } else if (const Ref<Car> car = material.Get<Car>()) {
        car->RemoveAllParts();
        app::RemoveGarageCar(car);
    } else if (const Ref<CarKit> kit = material.Get<CarKit>()) {
        store.Sub(kit);
    } else {
        // The last case takes for granted that the pack holds an item; a pack of any other kind
        // must not reach it.
        store.Sub(*material.Get<ItemData>(), 1);
    }
}

void LoadStage(SubForm& form) {
    form.resEvents_ = Array<Ref<ResourceManager>>(SubForm::EVENT_END);
    form.eventIds_ = Array<int>{SubForm::EVENT_SPECIAL};
    // The argument is a position in `eventIds_`, not an event id. `GetStage` uses the same
    // position 0 to find the loaded resources.
    form.SetEvent(0);
}

ResourceManager& GetStage(const SubForm& form) {
    return *form.resEvents_[form.eventIds_[0]];
}

Rect DrawStage(SubForm& form, Graphics& g, const WindowRect& wnd, std::optional<int> left) {
    ResourceManager& stage = GetStage(form);
    const Rect frame = stage.seb[RESSPECIAL_SEB_BG]->GetBRect(0);
    // Without a given `left` the background is centred: a picture 180 wide starts 90 pixels left
    // of the middle. The window part of the stage stays centred in either case.
    const int x = left.value_or(WINDOW_MIDDLE - frame.Width / 2);
    stage.DrawSeb(g, x, wnd.boxTop + 4, RESSPECIAL_SEB_BG, 0);
    stage.DrawSeb(g, WINDOW_MIDDLE, wnd.boxTop + 44, RESSPECIAL_SEB_WINDOW, 0);
    return {x, wnd.boxTop + 4, frame.Width, frame.Height};
}

Ref<Character> FindExpert(int status, int crew) {
    const auto rank = [&](const Character& chara) {
        // Pairs compare their first part first, so belonging to `crew` outweighs any status: a
        // member with 30 beats an outsider with 90. The status decides only among members, or
        // among outsiders if the crew has nobody.
        return std::pair(chara.GetGroup() == crew, chara.GetStatus(status));
    };
    Ref<Character> best;
    for (const Ref<Group>& group : App().groups_) {
        for (const Ref<Character>& member : group->GetMembers()) {
            // Strictly greater, so the first one found wins a tie. The result stays null when
            // there are no members at all.
            if (!best || rank(*member) > rank(*best)) best = member;
        }
    }
    return best;
}

void DrawExpert(Graphics& g, const Ref<Character>& expert, int frame, int boxTop, int cheerY) {
    constexpr int CHANGES_SIDES = 20;
    constexpr int STEPS_BACK = 40;
    constexpr int CHEERS = 64;
    constexpr int FACING_LEFT = 6;
    if (!expert) return;
    const auto draw = [&](int x, int y, int pose, int poseFrame) {
        app::DrawChara(g, x, boxTop + y, pose, poseFrame, *expert, PaintChara::FLAG_OWN_AURA, -1);
    };
    // Alternates between 0 and 1 every five frames, which moves the working arm on both sides of
    // the car.
    const int stroke = frame / 5 % 2;
    if (frame < CHANGES_SIDES) {
        draw(133, 73, RESBODY_W_TUNE, FACING_LEFT + stroke);
    } else if (frame < STEPS_BACK) {
        draw(104, 77, RESBODY_W_TUNE, stroke);
    } else {
        // The cheering pose stands still on its first frame up to frame 64, and only then starts
        // to play from its beginning.
        draw(95, cheerY, RESBODY_W_HAPPY, frame > CHEERS ? app::GetBodyFrame(RESBODY_W_HAPPY, frame - CHEERS) : 0);
    }
}

void TouchAnywhere() {
    // Registers no area of its own and reports a touch as a key click, so a window can be
    // confirmed without a button.
    GameView::AddTouch(GameView::ID_KEYCLICK);
}

}  // namespace game::car_windows
