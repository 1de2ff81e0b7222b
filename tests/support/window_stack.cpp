/*
 * Replaces process-wide state, namely the current application and the window registry, and
 * restores the registry on destruction, so only one stack should live at a time. `Open` goes
 * through the form manager, whereas `Update` calls the window's registered hook directly, without
 * a frame loop.
 */
#include "support/window_stack.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "framework/render/graphics_fixture.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/subwindow/window_families.h"
#include "support/gl_test.h"

namespace test {

using namespace game;

namespace {

class IdleApplication : public IApplication {
    void OnUpdate() override {}
    void OnDraw() override {}
};

}  // namespace

WindowStack::WindowStack(WindowRegistry::Types hookless) {
    IApplication::Init(Make<IdleApplication>());
    Windows().AddFamily(nullptr, {TYPE_TALK, TYPE_DIALOG});
    if (hookless.size() > 0) Windows().AddFamily(nullptr, hookless);
}

WindowStack::~WindowStack() {
    // Emptied first, so that the entries made by the constructor are gone when the game's own are
    // registered again.
    Windows() = {};
    RegisterAllWindows(Windows());
    FormManager::DestroyInstance();
    Canvas::instance_ = nullptr;
    IApplication::Init(nullptr);
}

WindowRegistry& WindowStack::Windows() {
    return WindowRegistry::GetInstance();
}

const WindowHooks& WindowStack::HooksOf(int type) {
    return Windows().GetWindow(type).hooks;
}

Ref<SubForm> WindowStack::Open(const Ref<SubForm>& window) {
    FormManager::GetInstance().Push(window);
    FormManager::GetInstance().ExecuteInitAndFinish();
    return window;
}

bool WindowStack::Update(SubForm& window) {
    // The window's type needs an update hook, so this is not for types opened as hookless.
    return HooksOf(window.type_).update(window);
}

void WindowStack::Tap(SwipeBox& bar, int index) {
    OpenTestScreen(240, 240);
    // The bar is drawn before it is touched, within a touch registration as in a real frame.
    PaintScreen(false, [&](Graphics& g) {
        GameView::GetInstance().BeginTouchRegist(g);
        bar.Draw(g, 0, 0, 200, 67, [](auto&&...) {});
        GameView::GetInstance().EndTouchRegist(g);
    });
    for (const int type : {TouchEvent::TYPE_DOWN, TouchEvent::TYPE_UP}) {
        const auto area = Make<TouchComponent>();
        area->id = SwipeBox::ID_SWIPEBOX;
        TouchEvent e(type, area);
        // Press and release share one point, so the bar sees no movement: an item with `x_` 40 is
        // touched at (55, 30).
        e.x = bar.GetItems()[index].x_ + 15;
        e.y = 30;
        bar.OnTouchEvent(e);
    }
}

}  // namespace test
