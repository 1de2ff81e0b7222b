/*
 * Drives touch dispatch frame by frame and compares the delivered events, written as short text,
 * with what is expected. A frame registers the areas as a draw pass would, hands the motions to
 * both surfaces and then lets the manager dispatch; the surfaces write into one shared log, which
 * becomes the answer. Tests replace the function that registers areas between frames to make them
 * appear, move or vanish under a held finger. State carries over from frame to frame, so a press
 * in one frame decides what a later motion means. The rectangle tool at the end is tested by
 * itself.
 */
#include <gmock/gmock.h>

#include "framework/app/form_manager_base.h"
#include "framework/app/surface_manager_base.h"
#include "framework/app/ui_component.h"
#include "framework/render/graphics.h"
#include "support/config_scope.h"

namespace quorvel {
namespace {

constexpr int DOWN = MotionEvent::ACTION_DOWN;
constexpr int MOVE = MotionEvent::ACTION_MOVE;
constexpr int UP = MotionEvent::ACTION_UP;
constexpr int SCROLL = 1 << 16;
constexpr int CURSOR = 2 << 16;

/// "3:drag(4,0)" for area 3. The ON events of every frame are left out unless asked for.
struct Surface : SurfaceBase {
    void Draw(Graphics&) override {}
    bool IsGameSurface() override { return true; }
    void RotateClear() override {}

    void OnTouchEvent(TouchEvent& e) override {
        // The event type is the index, so the names must stay in the order of the type numbers:
        // cancel is 10 and pinch is 12.
        constexpr std::array NAMES = {"down", "up",   "enter", "leave",  "move",  "click", "lost",
                                      "drag", "grid", "cell",  "cancel", "start", "pinch", "on"};
        if (e.type == TouchEvent::TYPE_ON && !showsOn) return;
        *log += Concat(e.component->id, ":", At(NAMES, e.type));
        if (e.dx != 0 || e.dy != 0) *log += Concat("(", e.dx, ",", e.dy, ")");
        if (e.pinch != 0) *log += Concat("(", e.pinch, ")");
        *log += " ";
    }

    String* log = nullptr;
    bool showsOn = false;
};

struct Manager : SurfaceManagerBase {
    void AdjustSurfaceLayout() override {}
};

struct ListForm : FormBase {
    ListForm() : FormBase(1) {}
    // Reading a type that was never set creates it with 0, so a test can start from the empty map.
    int GetTouchValue(int type, int) override { return values[type]; }
    void SetTouchValue(int type, int value) override { values[type] = value; }

    std::map<int, int> values;
};

class TouchDispatch : public testing::Test {
protected:
    TouchDispatch() {
        manager.surfaceList_ = {view, front};
        view->log = front->log = &log;
        forms->Push(form);
        forms->ExecuteInitAndFinish();
    }

    /// A draw pass, the motions and a dispatch; the answer is what was delivered.
    std::string Frame(const std::vector<MotionEvent>& motions = {}) {
        // The areas must be registered before the dispatch that looks for the touched one. The log
        // is emptied just before that dispatch, so nothing written earlier gets into the answer.
        manager.ClearTouchComponent();
        manager.BeginTouchRegist(*g);
        areas();
        manager.EndTouchRegist(*g);
        for (const MotionEvent& motion : motions) {
            view->OnReceiveTouchEvent(motion);
            front->OnReceiveTouchEvent(motion);
        }
        log = "";
        manager.DoEvents();
        return log.Trim().Utf8();
    }
    std::string Frame(int action, float x, float y) { return Frame({Finger(action, x, y)}); }
    static MotionEvent Finger(int action, float x, float y) { return {action, {{0, x, y}}}; }

    static void Add(const Ref<Surface>& surface, int id, Ref<TouchOption> option = nullptr) {
        surface->AddTouchComponent(id, 0, 0, 200, 200, 0, std::move(option));
    }

    test::ConfigScope config;
    Ref<FormManagerBase> forms = Make<FormManagerBase>();
    Ref<ListForm> form = Make<ListForm>();
    Ref<Graphics> g = Make<Graphics>();
    Manager manager;
    Ref<Surface> view = Make<Surface>();
    Ref<Surface> front = Make<Surface>();
    std::function<void()> areas = [this] { Add(view, 1); };
    String log;
};

TEST_F(TouchDispatch, ATapClicksOnlyCloseToWhereItWentDown) {
    view->showsOn = true;
    EXPECT_EQ(Frame(DOWN, 50, 50), "1:enter 1:on 1:down");
    EXPECT_EQ(Frame(), "1:on");
    EXPECT_TRUE(view->CheckFirstTouch(1));
    EXPECT_EQ(Frame(MOVE, 54, 50), "1:drag(4,0) 1:on");
    // The limit for a tap is measured from the press at 50: 64 is 14 away and still clicks, while
    // 65 in the next tap is 15 away and drags instead.
    EXPECT_EQ(Frame(UP, 64, 50), "1:click 1:up 1:leave 1:lost");
    EXPECT_FALSE(view->CheckTouch(1));

    Frame(DOWN, 50, 50);
    EXPECT_EQ(Frame(UP, 65, 50), "1:drag(15,0) 1:up 1:leave 1:lost");
    EXPECT_EQ(Frame({Finger(DOWN, 9, 9), Finger(UP, 9, 9)}), "1:down 1:click 1:up 1:leave 1:lost");
}

TEST_F(TouchDispatch, AFingerThatSlidOffClicksNoMore) {
    Frame(DOWN, 199, 50);
    // The area covers 0 to 199, so 200 is already outside. Losing the hold is final: on its return
    // the finger moves instead of dragging, and its release brings neither click nor lost.
    EXPECT_EQ(Frame(MOVE, 200, 50), "1:leave 1:lost");
    EXPECT_EQ(Frame(MOVE, 199, 50), "1:enter");
    EXPECT_EQ(Frame(MOVE, 198, 50), "1:move");
    EXPECT_EQ(Frame(UP, 198, 50), "1:up 1:leave");
}

TEST_F(TouchDispatch, PriorityThenTheLaterSurfaceThenTheLaterAreaWins) {
    using O = TouchOption;
    struct Case {
        int flag1;
        int flag2;
        bool firstInFront;
        const char* events;
    };
    // With equal flags area 2 wins as the later one, unless area 1 is on the later surface.
    // Priority goes before both: MIN loses to no flag, MAX wins from the earlier surface, and TOP
    // beats MAX even with MIN set beside it. THROUGH takes the touch and also passes it on to the
    // area behind, whereas CANCEL_TOUCH swallows it, so that neither area hears of it.
    for (const Case& c : {Case{0, 0, false, "2:enter 2:down"},
                          {0, 0, true, "1:enter 1:down"},
                          {0, O::FLAG_MIN_PRIORITY, false, "1:enter 1:down"},
                          {0, O::FLAG_MAX_PRIORITY, true, "2:enter 2:down"},
                          {O::FLAG_TOP_PRIORITY | O::FLAG_MIN_PRIORITY, O::FLAG_MAX_PRIORITY, false, "1:enter 1:down"},
                          {0, O::FLAG_THROUGH, false, "2:enter 2:down 1:enter 1:down"},
                          {0, O::FLAG_CANCEL_TOUCH, false, ""}}) {
        areas = [&] {
            Add(c.firstInFront ? front : view, 1, O::Create(c.flag1));
            Add(view, 2, O::Create(c.flag2));
        };
        EXPECT_EQ(Frame(DOWN, 5, 5), c.events) << c.flag1 << " " << c.flag2;
        Frame(UP, 5, 5);
    }
}

TEST_F(TouchDispatch, AnAreaCanRefuseTouchesThatBeganElsewhere) {
    areas = [&] {
        Add(view, 1);
        view->AddTouchComponent(2, 100, 0, 100, 100, 0, TouchOption::Create(TouchOption::FLAG_SAME_ID));
    };
    Frame(DOWN, 50, 50);
    // 150 lies in both areas and area 2 is the later one, yet area 1, where the press began, keeps
    // the finger.
    EXPECT_EQ(Frame(MOVE, 150, 50), "1:drag(100,0)");
}

TEST_F(TouchDispatch, AHeldAreaThatVanishesIsCancelledAndItsRecordIsNotReused) {
    Frame(DOWN, 5, 5);
    areas = [&] { Add(view, 2); };
    // The cancel arrives twice, so a handler must bear a repeat. Area 2 then gets the release but
    // no click, since the press was not its own.
    EXPECT_EQ(Frame(), "1:cancel 1:cancel");
    EXPECT_EQ(Frame(UP, 5, 5), "2:enter 2:up 2:leave");
}

// Each draw pass hands out the pooled area records again, from the first, except those of held touches.
TEST_F(TouchDispatch, ADrawPassReusesTheAreaRecordsInPoolOrderButNotAHeldOne) {
    Ref<TouchComponent> held, free, next, after;
    areas = [&] {
        held = view->AddTouchComponent(1, 0, 0, 100, 100, 0, nullptr);
        free = view->AddTouchComponent(2, 100, 0, 100, 100, 0, nullptr);
        free->SetPaint(3, 4);
    };
    Frame(DOWN, 5, 5);
    areas = [&] {
        next = view->AddTouchComponent(3, 0, 100, 50, 50, 0, nullptr);
        after = view->AddTouchComponent(4, 50, 100, 50, 50, 0, nullptr);
    };
    Frame();
    EXPECT_EQ(next, free) << "the first record whose lock is clear";
    EXPECT_EQ(next->paintX, TouchComponent::PAINT_UNSET) << "reset when handed out again";
    EXPECT_NE(after, held);
    EXPECT_EQ(held->id, 1);
    EXPECT_EQ(held->x, 0);
    EXPECT_EQ(held->width, 100);
    EXPECT_TRUE(held->isLock);
}

// The options of the next draw pass come from the same pool, but not the option of a held area.
TEST_F(TouchDispatch, AHeldAreaKeepsItsOptionThroughTheNextDrawPass) {
    std::string got;
    const auto to = [&](const char* name) {
        return [&got, name](TouchEvent& e) { got += Concat(name, ":", e.type, " ").Utf8(); };
    };
    areas = [&] { Add(view, 1, TouchOption::Create()->OnTouchEvent(to("one"))); };
    Frame(DOWN, 5, 5);
    areas = [&] { Add(view, 2, TouchOption::Create()->OnTouchEvent(to("two"))); };
    got.clear();
    Frame();
    EXPECT_EQ(got, "one:10 one:10 ") << "the held area is cancelled through its own delegate";
}

TEST_F(TouchDispatch, AGridDragStepsByCellsAndStopsAtTheEndOfTheList) {
    areas = [&] { view->AddTouchComponent(1, 0, 0, 200, 400, SCROLL, TouchOption::Drag(0, 20)->Arg({13, 10})); };
    Frame(DOWN, 50, 50);
    // A step is the position at the press plus the whole cells moved, held between 0 and 13 - 10 =
    // 3, less the form's present value. From 50 to 95 is two cells of 20. At 100 it is still two
    // and the form has 2, so a plain drag comes. 390 asks for 17, is held at 3 and steps by 1; 0
    // goes below the start and steps by -3.
    EXPECT_EQ(Frame(MOVE, 50, 95), "1:grid(0,2)");
    form->values[SCROLL] = 2;
    EXPECT_EQ(Frame(MOVE, 50, 100), "1:drag(0,50)");
    EXPECT_EQ(Frame(MOVE, 50, 390), "1:grid(0,1)");
    form->values[SCROLL] = 3;
    EXPECT_EQ(Frame(MOVE, 50, 0), "1:grid(0,-3)");
}

TEST_F(TouchDispatch, ACellDragNamesTheCellUnderTheFinger) {
    areas = [&] { Add(view, 1, TouchOption::Drag(0, 0, 100, 50, 4, 2)); };
    Frame(DOWN, 1, 1);
    // Four columns over 100 and two rows over 50 make cells of 25, so 60 / 25 = 2 and 30 / 25 = 1.
    // At 130 the quotient 5 is held at the last column, 3.
    EXPECT_EQ(Frame(MOVE, 60, 30), "1:cell(2,1)");
    EXPECT_EQ(Frame(MOVE, 130, 30), "1:cell(3,1)");
}

TEST_F(TouchDispatch, APinchIsMeasuredInLocalUnitsAndSilencesTheDrag) {
    const auto spread = [](float right) { return MotionEvent(MOVE, {{0, 50, 50}, {1, right, 50}}); };
    view->SetScaleRatio(150);
    Frame(DOWN, 50, 50);
    // The first motion with two fingers only sets the starting distance. The second widens it from
    // 50 to 80, and 30 pixels at a scale of 150 percent are 20 local units.
    EXPECT_EQ(Frame({spread(100), spread(130)}), "1:start 1:pinch(20) 1:leave 1:lost");
    EXPECT_EQ(Frame({spread(115)}), "1:pinch(-10) 1:leave 1:lost");
    Frame({MotionEvent(MotionEvent::ACTION_POINTER_UP | MotionEvent::PointerBit(1), {{1, 115, 50}})});
    // Lifting a finger ended the pinch, so this motion sets a new starting distance and reports no
    // pinch. The hold is gone as well, hence an enter and no drag.
    EXPECT_EQ(Frame({spread(200)}), "1:enter");
}

TEST_F(TouchDispatch, ASpreadBelowOneLocalUnitStillPinchesByNothingAndSilencesTheDrag) {
    const auto spread = [](float right) { return MotionEvent(MOVE, {{0, 50, 50}, {1, right, 50}}); };
    view->SetScaleRatio(150);
    Frame(DOWN, 50, 50);
    // One pixel is two thirds of a local unit and is cut to 0, which the log shows as a pinch
    // without a number.
    EXPECT_EQ(Frame({spread(100), spread(101)}), "1:start 1:pinch 1:leave 1:lost");
}

TEST_F(TouchDispatch, AHandOverHoldsTheAreaLastNamedAndAnUnknownIdHoldsNone) {
    std::vector<int> named;
    std::vector<bool> pending;
    areas = [&] {
        Add(view, 1);
        for (const int id : named)
            view->TouchDown(id);
        // Asked within the draw pass itself, before the dispatch: TouchDown takes effect at once,
        // and naming 99 after 1 undoes the hold on 1.
        pending.push_back(view->CheckTouch(1));
    };
    named = {1};
    Frame();
    named = {1, 99};
    Frame();
    EXPECT_THAT(pending, testing::ElementsAre(true, false));
}

TEST_F(TouchDispatch, APressOnTheScrollBackgroundJumpsAndGrabsTheBar) {
    view->SetScrollComponent(8, {9});
    areas = [&] {
        const int barY = form->values[SCROLL] * 10;
        view->AddTouchComponent(9, 190, barY, 10, 100, SCROLL, TouchOption::Create({40, 10, CURSOR}));
        view->AddTouchComponent(8, 0, 0, 20, 400, 0, TouchOption::Create({2}, TouchOption::FLAG_MIN_PRIORITY));
    };
    form->values[CURSOR] = 3;
    Frame(DOWN, 195, 300);
    // Centring the bar of height 100 on 300 puts its top at 250, and at 10 per row that is row 25.
    // The cursor keeps its column: 3 is the second of two in its row, so it becomes the second in
    // row 25, 25 * 2 + 1 = 51.
    EXPECT_EQ(form->values[SCROLL], 25);
    EXPECT_EQ(form->values[CURSOR], 51);
    EXPECT_TRUE(view->CheckTouch(9));
    Frame();
    Frame(MOVE, 195, 301);
    // Counted from the press at 300, not from the last motion at 301.
    EXPECT_EQ(Frame(MOVE, 195, 310), "9:drag(0,10)");
}

TEST_F(TouchDispatch, ADelegateComesBeforeTheTopFormsHookWhichMaySwallowAnEvent) {
    // A hook answers true to let an event through to the surface and false to swallow it.
    view->RegistTouchEventHook(form, [](TouchEvent& e) { return e.type == TouchEvent::TYPE_CLICK; });
    const std::vector tap = {Finger(DOWN, 9, 9), Finger(UP, 9, 9)};
    EXPECT_EQ(Frame(tap), "1:click");

    int delegated = 0;
    areas = [&] { Add(view, 1, TouchOption::Create()->OnTouchEvent([&](TouchEvent&) { ++delegated; })); };
    EXPECT_EQ(Frame(tap), "");
    // Down, click, up, leave and lost: the delegate gets even those the hook would swallow, and
    // the surface hears nothing, not even the click.
    EXPECT_EQ(delegated, 5);

    // With no form on the stack, the hook registered for none is the one used.
    forms->Pop(form);
    forms->ExecuteInitAndFinish();
    view->RegistTouchEventHook(nullptr, [](TouchEvent& e) { return e.type == TouchEvent::TYPE_DOWN; });
    areas = [this] { Add(view, 1); };
    EXPECT_EQ(Frame(tap), "1:down");
}

TEST_F(TouchDispatch, MotionDuringADispatchWaitsAndAThrowingHandlerSeesATapOnce) {
    int clicks = 0;
    const auto handler = [&](TouchEvent& e) {
        if (e.type == TouchEvent::TYPE_DOWN) view->OnReceiveTouchEvent(Finger(UP, 9, 9));
        if (e.type == TouchEvent::TYPE_CLICK && ++clicks > 0) throw Exception("handler");
    };
    areas = [&] { Add(view, 1, TouchOption::Create()->OnTouchEvent(handler)); };
    Frame(DOWN, 9, 9);
    EXPECT_EQ(clicks, 0);
    EXPECT_THROW(Frame(), Exception);
    // The click must leave the queue before its handler runs, or the throw would leave it there to
    // be delivered again here.
    EXPECT_NO_THROW(Frame());
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchDispatch, AClearLetsGoAndIgnoresTwoDispatches) {
    Frame(DOWN, 9, 9);
    view->ClearTouchEvent();
    EXPECT_EQ(Frame(), "1:leave 1:lost");
    // The empty frame above was the first ignored dispatch and this is the second. The release
    // after it gets through, but the press is forgotten, so there is no click.
    EXPECT_EQ(Frame(MOVE, 10, 9), "");
    EXPECT_EQ(Frame(UP, 10, 9), "1:enter 1:up 1:leave");
}

TEST_F(TouchDispatch, TheGameSizeFollowsTheScaleAndAWindowBracketAndAHeldTouchKeepsTheScrollBackground) {
    struct Drawn : Surface {
        void Draw(Graphics& g) override { onDraw(g); }
        std::function<void(Graphics&)> onDraw;
    };
    const auto surface = Make<Drawn>();
    surface->SetSize(480, 560);
    surface->SetScaleRatio(200);
    EXPECT_EQ(surface->GetGameWidth(), 240);
    surface->onDraw = [&](Graphics& context) {
        context.Scale(200);
        surface->BeginWindow(context, 240, 280);
        EXPECT_FALSE(surface->IsWindowMode());
        // A width of 480 / 320 allows 150 percent and a height of 560 / 280 allows 200; the
        // smaller is used so that the window fits both ways. The bracket before asked for the size
        // the surface already had and opened nothing.
        surface->BeginWindow(context, 320, 280);
        EXPECT_TRUE(surface->IsWindowMode());
        EXPECT_EQ(context.GetScale(), 150);
        EXPECT_EQ(surface->GetGameWidth(), 320);
        surface->EndWindow();
        EXPECT_EQ(context.GetScale(), 200);
        EXPECT_FALSE(surface->IsWindowMode());
    };
    surface->OnDraw(*g);

    view->SetScrollComponent(9, {8});
    areas = [this] {
        Add(view, 8);
        Add(view, 9);
    };
    Frame(DOWN, 10, 10);
    manager.BeginTouchRegist(*g);
    const Ref<TouchComponent> background = view->AddTouchComponent(9, 0, 0, 20, 200, 0, nullptr);
    manager.EndTouchRegist(*g);
    ASSERT_TRUE(background);
    EXPECT_THAT(background->option->args, testing::ElementsAre(1, 0));
    EXPECT_EQ(view->GetComponentLength(), 2);

    // The step per row is the option's first argument; an option without any counts one row.
    Frame(UP, 10, 10);
    manager.BeginTouchRegist(*g);
    const auto stepOf = [&](Array<int> args) {
        return view->AddTouchComponent(9, 0, 0, 200, 20, 0, TouchOption::Create(args))->option->args;
    };
    // The step of 3 is kept, but the second argument is overwritten with the direction: 1 for this
    // strip of 200 by 20, 0 for the upright one of 20 by 200 above.
    EXPECT_THAT(stepOf({3, 7}), testing::ElementsAre(3, 1));
    EXPECT_THAT(stepOf(Array<int>(0)), testing::ElementsAre(1, 1));
    manager.EndTouchRegist(*g);
}

TEST_F(TouchDispatch, ARightClickLooksOnlyForAreasThatTakeItAndTheBoundsJoinTheSurfaces) {
    areas = [this] {
        Add(view, 1, TouchOption::Create(TouchOption::FLAG_RIGHT_CLICK));
        Add(front, 2);
    };
    Frame();
    // Area 2 lies in front but lacks the flag, and it does not hide area 1 from the search.
    EXPECT_TRUE(manager.CheckTouchRightComponent(10, 10));
    EXPECT_FALSE(manager.CheckTouchRightComponent(250, 10));
    areas = [this] { Add(front, 2); };
    Frame();
    EXPECT_FALSE(manager.CheckTouchRightComponent(10, 10));

    view->SetSize(200, 300);
    front->SetLocation(50, 60);
    front->SetSize(100, 400);
    // The lower edge comes from front, 60 + 400 = 460, and the right edge from view, since front
    // ends at 150.
    EXPECT_EQ(manager.GetBoundingRect(), (std::array{0, 0, 200, 460}));
    EXPECT_EQ(Manager().GetBoundingRect(), (std::array{0, 0, 0, 0}));
}

TEST(PaintRectTool, DrawsARectangleAndMovesTheGrabbedCorner) {
    PaintRectTool tool;
    const auto drag = [&](host::Vector2 from, host::Vector2 to) {
        tool.Update({from, true}, {100, 100});
        tool.Update({to, true}, {100, 100});
        tool.Update({to, false}, {100, 100});
    };
    drag({60, 50}, {20, 10});
    // The first drag left a rectangle from (20, 10) to (60, 50). This one starts within reach of
    // its lower left corner (20, 50) and so moves that corner instead of adding a rectangle. The
    // target (5, 300) is held to the bounds as (5, 100), which gives a width of 60 - 5 = 55 and a
    // height of 100 - 10 = 90.
    drag({17, 52}, {5, 300});
    ASSERT_EQ(tool.paintRects_.size(), 1u);
    EXPECT_EQ(PaintRectTool::GetPaintRect(tool.paintRects_[0]), (std::array{5, 10, 55, 90}));
}

}  // namespace
}  // namespace quorvel
