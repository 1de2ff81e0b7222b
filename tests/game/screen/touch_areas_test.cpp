// How the game view turns what a screen draws into touch areas: margins, shared overlaps and the ends of lists.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "framework/app/canvas.h"
#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "framework/app/touch_option.h"
#include "game/core/form_stack.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/screen/touch_effect.h"
#include "game/screen/window_rect.h"
#include "game/subwindow/window_types.h"
#include "support/window_stack.h"

namespace test {
namespace {

using namespace game;

class TouchAreas : public ScreenKit, public WindowStack {
protected:
    /// A view of 240 x 240 game pixels, at one screen pixel each.
    TouchAreas() {
        GameView& view = GameView::GetInstance();
        view.SetLocation(0, 0);
        view.SetSize(240, 240);
        view.SetScaleRatio(100);
    }

    /// Registers as a form draws, between the view's opening and closing of registration.
    void Register(const std::function<void(Graphics&)>& draw) {
        GameView::GetInstance().ClearTouchComponent();
        PaintScreen(false, [&](Graphics& g) {
            GameView::GetInstance().BeginTouchRegist(g);
            draw(g);
            GameView::GetInstance().EndTouchRegist(g);
        });
    }

    static std::array<int, 4> Bounds(const Ref<TouchComponent>& area) {
        return {area->x, area->y, area->width, area->height};
    }
};

TEST_F(TouchAreas, TwoCommandsInARowMeetInTheMiddleOfTheirGap) {
    Ref<TouchComponent> left;
    Ref<TouchComponent> right;
    Register([&](Graphics& g) {
        left = GameView::AddTouch(g, GameView::ID_DLGCMD, 0, 100, 100, 20, 0);
        right = GameView::AddTouch(g, GameView::ID_DLGCMD, 120, 100, 100, 20, 1);
    });
    ASSERT_TRUE(left && right);
    // Margins of 31 and 18, clipped to the view: 0 to 131 and 89 to 240, which overlap by 42.
    EXPECT_EQ(Bounds(left), (std::array{0, 82, 110, 56}));
    EXPECT_EQ(Bounds(right), (std::array{110, 82, 130, 56}));
    EXPECT_TRUE(left->Check(TouchOption::FLAG_SAME_ID) && left->Check(TouchOption::FLAG_TOUCH_LIGHT));
}

TEST_F(TouchAreas, AColumnIsSplitAcrossAndAnAreaOfAnotherIdIsLeftWhole) {
    Ref<TouchComponent> upper;
    Ref<TouchComponent> lower;
    Ref<TouchComponent> other;
    Register([&](Graphics& g) {
        upper = GameView::AddTouch(g, GameView::ID_DLGSEL, 50, 40, 100, 20, 0);
        lower = GameView::AddTouch(g, GameView::ID_DLGSEL, 50, 62, 100, 20, 1);
        other = GameView::AddTouch(g, GameView::ID_DLGCMD, 50, 62, 100, 20, 2);
    });
    ASSERT_TRUE(upper && lower && other);
    // Margins of 16 and 8: 32 to 68 and 54 to 90 overlap by 14 and share it.
    EXPECT_EQ(Bounds(upper), (std::array{34, 32, 132, 29}));
    EXPECT_EQ(Bounds(lower), (std::array{34, 61, 132, 29}));
    EXPECT_EQ(Bounds(other), (std::array{19, 44, 162, 56}));
}

TEST_F(TouchAreas, AListWithNothingToScrollGivesItsBarsRoomToTheRows) {
    std::vector<Ref<TouchComponent>> rows;
    Ref<TouchComponent> bar;
    for (const int visible : {5, 2}) {
        rows.clear();
        Register([&](Graphics& g) {
            for (int row = 0; row < 3; row++) {
                rows.push_back(GameView::AddTouch(g, GameView::ID_SLIST, 100, 50 + 20 * row, 100, 20, row));
            }
            const auto args = Array<int>{3, visible};
            bar = GameView::AddTouch(GameView::ID_VSCROLLBAR, 0, TouchOption::Create(args, 0));
        });
        ASSERT_TRUE(bar);
        const bool idle = visible >= 3;
        EXPECT_EQ(bar->Check(TouchOption::FLAG_MIN_PRIORITY), idle) << visible;
        EXPECT_EQ(bar->x, idle ? 20 : 0) << visible;
        // Margins of 80 and -10 across, 3 and 3 along, which neighbouring rows share; then the first row reaches
        // 10 higher and the last 10 lower.
        const int width = idle ? 190 : 170;
        EXPECT_EQ(Bounds(rows[0]), (std::array{20, 37, width, 33})) << visible;
        EXPECT_EQ(Bounds(rows[1]), (std::array{20, 70, width, 20})) << visible;
        EXPECT_EQ(Bounds(rows[2]), (std::array{20, 90, width, 33})) << visible;
    }
}

}  // namespace
}  // namespace test

namespace test {
namespace {

/// A window on top, to take the values of the arrows.
class PageArrows : public ScreenKit, public WindowStack {
protected:
    PageArrows() : WindowStack({TYPE_BUILD_INFO}) {
        TouchEffectManager::GetInstance().Clear();
        window_ = Open(Make<SubForm>(TYPE_BUILD_INFO));
    }
    ~PageArrows() override { TouchEffectManager::GetInstance().Clear(); }

    Ref<SubForm> window_;
};

// A window of several pages gets both page arrows, swaying out from its sides, but only while it is on top.
TEST_F(PageArrows, AWindowOfSeveralPagesGetsBothArrowsOnlyOnTop) {
    GameView& view = GameView::GetInstance();
    view.SetLocation(0, 0);
    view.SetSize(240, 240);
    view.SetScaleRatio(100);
    AddStrip(App().resCom_, RESCOM_TITLEBAR, ImageOf({"WW"}), 1);
    AddStrip(App().resCom_, RESCOM_SCROLL_ARROW, ImageOf({"RGBY"}), 1);
    const auto below = Make<SubForm>(TYPE_BUILD_INFO);
    struct Case {
        SubForm* form;
        int flag;
        int pageMax;
        std::vector<int> arrows;  // their values, left first
    };
    const Case cases[] = {
        {&*window_, 0, 3, {Canvas::KEYID_LEFT, Canvas::KEYID_RIGHT}},
        {&*window_, WNDFLAG_LEFT_ARW, 1, {}},
        {&*window_, WNDFLAG_NONE_ARW, 3, {}},
        {&*below, 0, 3, {}},
    };
    for (const Case& test : cases) {
        view.ClearTouchComponent();
        PaintScreen(false, [&](Graphics& g) {
            view.BeginTouchRegist(g);
            test.form->DrawWindow(g, 200, 100, "t", 0, 0, 0, test.flag, 0, test.pageMax, 0, 0);
            view.EndTouchRegist(g);
        });
        std::vector<int> arrows;
        for (int index = 0; index < view.GetComponentLength(); index++) {
            const Ref<TouchComponent> area = view.GetComponent(index);
            if (area->id == GameView::ID_DLGPAGE) arrows.push_back(area->value);
        }
        EXPECT_EQ(arrows, test.arrows) << "flag " << test.flag << ", pages " << test.pageMax;
    }
}

// An arrow beside one item of a window puts its own values into the window as it is pressed, before its key steps the
// item; page arrows and plain arrows alike.
TEST_F(PageArrows, AnArrowFocusesItsItemAsItIsPressed) {
    for (const int id : {GameView::ID_DLGPAGE, GameView::ID_ARROW}) {
        window_->select_ = 0;
        const auto area = Make<TouchComponent>();
        area->id = id;
        area->value = Canvas::KEYID_RIGHT;
        area->option = TouchOption::Create()->ExtendValues(GameView::VALUE_SELECT | 2);
        area->SetPaint(50, 60, 1);
        TouchEvent press(TouchEvent::TYPE_DOWN, area);
        GameView::GetInstance().OnTouchEvent(press);
        EXPECT_EQ(window_->select_, 2) << "id " << id;
        TouchEvent release(TouchEvent::TYPE_LOST, area);
        GameView::GetInstance().OnTouchEvent(release);
    }
}

TEST_F(PageArrows, AnArrowFlashesThePressedPictureOfTheArrowItIsDrawnAs) {
    // The source columns of the large left and right arrows in the view's sheet.
    constexpr float LEFT = 31;
    constexpr float RIGHT = 52;
    for (const auto& [frame, source] : {std::pair{0, LEFT}, {3, LEFT}, {1, RIGHT}, {2, RIGHT}}) {
        const auto area = Make<TouchComponent>();
        area->id = GameView::ID_DLGPAGE;
        area->value = Canvas::KEYID_LEFT;
        area->SetPaint(50, 60, frame);
        TouchEvent press(TouchEvent::TYPE_DOWN, area);
        GameView::GetInstance().OnTouchEvent(press);
        TouchEvent release(TouchEvent::TYPE_LOST, area);
        GameView::GetInstance().OnTouchEvent(release);

        const Vector<Ref<TouchEffect>>& effects = TouchEffectManager::GetInstance().effects;
        ASSERT_FALSE(effects.IsEmpty());
        const Ref<TouchEffect>& flash = effects[effects.Size() - 1];
        EXPECT_EQ(Get<TouchEffect::Picture>(flash->arg_).source.X, source) << "frame " << frame;
        EXPECT_LT(flash->vx_, 0) << "the left key flies left";
    }
}

// Holding a scroll button steps the linked focus one row and keeps it in sight; at the end of the list nothing is
// written, so the button's extension values are left alone.
TEST_F(PageArrows, AHeldScrollButtonStepsTheFocusAndWritesNothingAtTheEnd) {
    struct Case {
        int button, rows, focus, top;
        int wantFocus, wantTop;
        bool written;
    };
    constexpr int UP = GameView::SCROLL_UP;
    constexpr int DOWN = GameView::SCROLL_DOWN;
    for (const Case& c :
         {Case{DOWN, 10, 3, 0, 4, 1, true}, Case{DOWN, 10, 9, 6, 9, 6, false}, Case{UP, 10, 0, 0, 0, 0, false},
          Case{UP, 10, 6, 6, 5, 5, true}, Case{DOWN, 3, 1, 0, 2, 0, true}, Case{UP, 10, 5, 2, 4, 2, true}}) {
        window_->focus_ = c.focus;
        window_->scrollValue_ = c.top;
        window_->page_ = 0;
        const auto area = Make<TouchComponent>();
        area->id = GameView::ID_VSCROLLBTN;
        area->value = GameView::VALUE_SCROLL | c.button;
        area->option =
            TouchOption::Create(Array<int>{c.rows, 4, GameView::VALUE_FOCUS})->ExtendValues(GameView::VALUE_PAGE | 7);
        TouchEvent held(TouchEvent::TYPE_ON, area);
        GameView::GetInstance().OnTouchEvent(held);
        const std::string name = "button " + std::to_string(c.button) + " focus " + std::to_string(c.focus);
        EXPECT_EQ(window_->focus_, c.wantFocus) << name;
        EXPECT_EQ(window_->scrollValue_, c.wantTop) << name;
        EXPECT_EQ(window_->page_, c.written ? 7 : 0) << name;
    }
}

/// The main menu, and the area of a submenu registered in the last frame.
class MainMenuSlide : public ScreenKit, public WindowStack {
protected:
    MainMenuSlide() : WindowStack({TYPE_MAIN_MENU, TYPE_INFO_MENU}) {
        menu_ = Open(Make<SubForm>(TYPE_MAIN_MENU));
        menu_->select_ = 2;
        GameView::GetInstance().ClearTouchComponent();
        PaintScreen(false, [](Graphics& g) {
            GameView::GetInstance().BeginTouchRegist(g);
            GameView::AddTouch(g, GameView::ID_SUBMENU, 100, 0, 50, 20, GameView::VALUE_SELECT | 0);
            GameView::GetInstance().EndTouchRegist(g);
        });
    }
    ~MainMenuSlide() override { GameView::GetInstance().ClearTouchComponent(); }

    /// The finger arrives on an item of the main menu.
    static void Enter(int item) {
        const auto area = Make<TouchComponent>();
        area->id = GameView::ID_MAINMENU;
        area->value = GameView::VALUE_SELECT | item;
        TouchEvent enter(TouchEvent::TYPE_ENTER, area);
        GameView::GetInstance().OnTouchEvent(enter);
    }

    static bool IsClosing(const FormBase& form) { return form.GetProcessMode() == FormBase::MODE_FINISH; }

    Ref<SubForm> menu_;
};

// Sliding from one item of the main menu to another closes the open submenu and moves the menu on; the same item does
// nothing.
TEST_F(MainMenuSlide, AnotherItemClosesTheSubmenuAndTheSameOneNothing) {
    const Ref<SubForm> submenu = Open(Make<SubForm>(TYPE_INFO_MENU));
    Enter(2);
    EXPECT_FALSE(IsClosing(*submenu)) << "the same item";
    Enter(3);
    EXPECT_TRUE(IsClosing(*submenu));
    EXPECT_FALSE(IsClosing(*menu_));
    EXPECT_EQ(menu_->select_, 3);
}

// Once the submenu has closed, the area that it left from the last frame closes nothing: the main menu under the
// finger stays and moves on.
TEST_F(MainMenuSlide, ASubmenusAreaLeftFromTheLastFrameClosesNothing) {
    Enter(1);
    EXPECT_FALSE(IsClosing(*menu_));
    EXPECT_EQ(menu_->select_, 1);
}

// With the main menu gone since the last frame, a slide onto its area left from that frame switches nothing.
TEST_F(MainMenuSlide, ASlideWithoutTheMainMenuClosesNothing) {
    const Ref<SubForm> info = Open(Make<SubForm>(TYPE_INFO_MENU));
    FormManager::GetInstance().Pop(menu_);
    FormManager::GetInstance().ExecuteInitAndFinish();
    ASSERT_EQ(app::GetSubForm(TYPE_MAIN_MENU), nullptr);
    EXPECT_NO_THROW(Enter(3));
    EXPECT_FALSE(IsClosing(*info));
}

// The strips of a nitro bar are tiled from their pieces; pieces without width leave only the caps and the knob.
TEST_F(PageArrows, ANitroBarOfPiecesWithoutWidthStillDraws) {
    std::vector<Keyframe> pieces;
    for (int frame = 0; frame < 5; frame++) {
        pieces.push_back({.frame = frame, .tex = 1, .w = 0, .h = 4});
    }
    App().resGame_->img[1] = ImageOf(Block(4, 4, 'B'));
    AddSeb(App().resGame_, RESGAME_NITRO_TRACK, 5, {pieces});
    AddSeb(App().resGame_, RESGAME_NITRO_TRACK_CAP, 5, {pieces});
    const Ref<TouchOption> drag = TouchOption::Drag(0, 0, 40, 10, 3, 1);
    drag->args = {1, 2, 0};
    PaintScreen(false, [&](Graphics& g) {
        EXPECT_NO_THROW(GameView::AddTouch(g, GameView::ID_NITRO_TRACKBAR, 0, 0, 40, 10, GameView::VALUE_SELECT, drag));
    });
}

}  // namespace
}  // namespace test
