#include "support/window_stack.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "game/screen/form_manager.h"
#include "game/subwindow/window_families.h"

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
    return HooksOf(window.type_).update(window);
}

}  // namespace test
