// Registering touch areas on a surface, and the queries about areas, fingers and events.

#include <algorithm>

#include "framework/app/form_base.h"
#include "framework/app/surface_base.h"
#include "framework/app/ui_component.h"
#include "framework/render/graphics.h"

namespace quorvel {
namespace {

// Returns the first match in list order, or null. Several areas can share an id, so the order of
// the list, which DoBegin sorts by priority, decides which of them a lookup finds.
template <class Predicate>
Ref<TouchComponent> FindArea(const Vector<Ref<TouchComponent>>& areas, Predicate matches) {
    for (const Ref<TouchComponent>& area : areas.List()) {
        if (matches(*area)) return area;
    }
    return nullptr;
}

// Turns the match into an index, which holds only until the list next grows or shrinks.
template <class Predicate>
int FindPoint(const SurfaceBase::TouchList& list, Predicate matches) {
    const auto found = std::ranges::find_if(list, matches);
    return found == list.end() ? SurfaceBase::NOT_FOUND : static_cast<int>(found - list.begin());
}

// Returns copies, so the result stays usable while the queue is being drained. Events without a
// component are skipped before the predicate can dereference one.
template <class Predicate>
std::vector<TouchEvent> FindEvents(const std::deque<TouchEvent>& events, int type, Predicate matches) {
    std::vector<TouchEvent> found;
    for (const TouchEvent& e : events) {
        if ((type == SurfaceBase::ANY_TYPE || e.type == type) && e.component && matches(*e.component)) {
            found.push_back(e);
        }
    }
    return found;
}

std::optional<TouchEvent> First(const std::vector<TouchEvent>& events) {
    return events.empty() ? std::nullopt : std::optional(events.front());
}

/// A scroll background's arguments are the list's step per row, and whether it lies horizontally.
Ref<TouchOption> WithScrollArguments(Ref<TouchOption> option, bool horizontal) {
    // Callers may register the background without an option, but OnScrollBg reads its arguments,
    // so one is made here.
    if (!option) option = Make<TouchOption>();
    // An empty argument list has no first argument, so it counts as none rather than failing the draw.
    const int step = option->args && option->args.Length() > 0 ? option->args[0] : 1;
    // OnScrollBg reads these by position. A horizontal list registered with the argument 3 ends up
    // with {3, 1}, and one with no arguments with {1, 1}.
    return option->Arg({step, horizontal ? 1 : 0});
}

// Only the horizontal axis is stretched; y and height stay as given. With a scale of 0.5 and an
// offset of 10, an area at x 100 and 40 wide moves to x 60 and becomes 20 wide.
void Stretch(TouchComponent& area, const Graphics::StretchArea& stretch) {
    area.x = ToInt(stretch.scale * static_cast<float>(area.x) + static_cast<float>(stretch.x));
    area.width = ToInt(stretch.scale * static_cast<float>(area.width));
}

}  // namespace

// Members initialise in declaration order, so `component` must stay declared after `key`, `id` and
// `value`: moving `area` into it leaves nothing for them to read. Likewise `x` and `y` must
// precede the drag bases copied from them.
SurfaceBase::TouchPoint::TouchPoint(Ref<TouchComponent> area, int atX, int atY)
    : key(area->GetKey()),
      id(area->id),
      value(area->value),
      x(static_cast<float>(atX)),
      y(static_cast<float>(atY)),
      dragBaseX(x),
      dragBaseY(y),
      component(std::move(area)) {}

// Works out which pooled areas TakeArea may reuse. All locks are dropped, then set again on areas
// that are still registered or that a touch point refers to.
void SurfaceBase::BeginTouchRegist(Graphics& /*g*/) {
    for (const Ref<TouchComponent>& area : componentBuffer_) {
        area->isLock = false;
    }
    const auto relock = [](const Ref<TouchComponent>& area) {
        if (!area) return;
        area->isLock = true;
        if (area->option) area->option->Lock = true;
    };
    for (const Ref<TouchComponent>& area : components_) {
        relock(area);
    }
    // A touch can outlast the registration of its area. Without this pass TakeArea could reset and
    // refill an area that a touch point still holds, and the touch would silently move to another
    // control.
    for (const TouchList* list : {&startTouchList_, &lastTouchList_}) {
        for (const TouchPoint& point : *list) {
            relock(point.component);
        }
    }
    registTouch_ = true;
}

void SurfaceBase::EndTouchRegist(Graphics& /*g*/) {
    registTouch_ = false;
}

// Outside a Begin/End pair, registration is also open while there is a current Graphics that is
// not a GUI one.
bool SurfaceBase::registTouch() const {
    if (registTouch_) return true;
    const Ref<Graphics> current = Graphics::GetCurrent();
    return current && !current->IsGUI();
}

// Returns null when registration is closed, so callers must check before using the area.
Ref<TouchComponent> SurfaceBase::AddTouchComponent(int id, int x, int y, int width, int height, int value,
                                                   Ref<TouchOption> option) {
    const bool scrollBackground = id == scrollBgComponent_;
    if (scrollBackground) option = WithScrollArguments(std::move(option), height < width);
    // The background takes no new touch while one is in progress.
    const bool unregistered = scrollBackground && touch_;
    // The background's record during a touch never enters the list, so it is handed out even when
    // registration is closed.
    if (!unregistered && !registTouch()) return nullptr;

    // The background's record during a touch is a new one, outside the pool.
    Ref<TouchComponent> area = unregistered ? Make<TouchComponent>() : TakeArea();
    // Keeps the area from being handed out again before the next BeginTouchRegist.
    area->isLock = true;
    area->x = x;
    area->y = y;
    area->width = width;
    area->height = height;
    FillArea(*area, id, value, std::move(option));
    if (unregistered) return area;

    if (scrollBackground) NarrowToScrollBar(*area);
    if (const auto& stretch = Graphics::GetStretchArea()) Stretch(*area, *stretch);
    // The result is ignored on purpose of the return below: even if CanRegistComponent refuses the
    // area, the caller still gets the filled record.
    AddTouchComponent(area);
    return area;
}

// The pool grows only when each of its areas is locked. The area comes back reset but not locked,
// so the caller must lock it, or the next call would return the same one.
Ref<TouchComponent> SurfaceBase::TakeArea() {
    const auto free =
        std::ranges::find_if(componentBuffer_, [](const Ref<TouchComponent>& area) { return !area->isLock; });
    const Ref<TouchComponent>& area =
        free == componentBuffer_.end() ? componentBuffer_.emplace_back(Make<TouchComponent>()) : *free;
    area->Init();
    return area;
}

void SurfaceBase::FillArea(TouchComponent& area, int id, int value, Ref<TouchOption> option) {
    area.surface_ = Self(this);
    area.id = id;
    area.value = value;
    area.option = std::move(option);
    // Remembers which UI component was current at registration. SearchTouchId compares it, so two
    // components can use the same id without answering for each other's touches.
    area.component = UIComponent::Current;
}

// Fits the background to the bar across the scroll direction and keeps its full length along it. A
// 200 by 600 background with a bar at x 180, 20 wide, becomes a strip at x 180, 20 wide and still
// 600 high.
void SurfaceBase::NarrowToScrollBar(TouchComponent& background) const {
    const Ref<TouchComponent> bar = GetScrollBarComponent();
    // The bar is looked up among the registered areas, so it has to be added before the
    // background; otherwise the background keeps its own size.
    if (!bar) return;
    if (background.width < background.height) {
        background.x = bar->x;
        background.width = bar->width;
    } else {
        background.y = bar->y;
        background.height = bar->height;
    }
}

// Null means that registration is closed. When CanRegistComponent refuses, the component is
// returned all the same but is not in the list.
Ref<TouchComponent> SurfaceBase::AddTouchComponent(Ref<TouchComponent> component) {
    if (!registTouch()) return nullptr;
    if (CanRegistComponent()) components_.Add(component);
    return component;
}

// Registers a shifted copy and leaves the original where it is. If an area with the same id and
// value is registered already, nothing happens, so repeated calls do not pile up copies.
void SurfaceBase::AddMovedTouchComponent(const TouchComponent& component, float dx, float dy) {
    if (ExistTouchComponent(component)) return;
    const Ref<TouchComponent> copy = Make<TouchComponent>(component);
    copy->x = ToInt(dx + static_cast<float>(component.x));
    copy->y = ToInt(dy + static_cast<float>(component.y));
    AddTouchComponent(copy);
}

bool SurfaceBase::ExistTouchComponent(const TouchComponent& component) const {
    return GetComponent(component.id, component.value) != nullptr;
}

Ref<TouchComponent> SurfaceBase::GetComponent(int id, int value) const {
    return FindArea(components_, [&](const TouchComponent& area) { return area.id == id && area.value == value; });
}

Ref<TouchComponent> SurfaceBase::GetComponentId(int id) const {
    return FindArea(components_, [&](const TouchComponent& area) { return area.id == id; });
}

// With several bar ids, the order of the registered areas decides which bar is found, not the
// order of the ids. Before any ids are set the result is null.
Ref<TouchComponent> SurfaceBase::GetScrollBarComponent() const {
    if (!scrollBarComponents_) return nullptr;
    return FindArea(components_,
                    [&](const TouchComponent& area) { return std::ranges::count(scrollBarComponents_, area.id) > 0; });
}

// AddTouchComponent compares ids at the moment an area is added, so set these before registering
// the background.
void SurfaceBase::SetScrollComponent(int bgId, const Array<int>& barIds) {
    scrollBgComponent_ = bgId;
    scrollBarComponents_ = barIds;
}

// A form may have several hooks at once; ChooseHook takes the one registered last.
void SurfaceBase::RegistTouchEventHook(const Ref<FormBase>& form, OnTouchEventDelegate method) {
    touchEventHooks_.push_back({form, std::move(method)});
}

void SurfaceBase::UnregistTouchEventHook(const Ref<FormBase>& form) {
    std::erase_if(touchEventHooks_, [&](const TouchEventHook& hook) { return hook.form_ == form; });
}

// `touchDownComponent_` is a press that ProcessTouchDown has yet to turn into events and a touch
// point. Checking it as well makes the area count as touched at once.
bool SurfaceBase::CheckTouch(int id, int value) const {
    const int64_t key = TouchComponent::GetKey(id, value);
    return (touchDownComponent_ && touchDownComponent_->GetKey() == key) || CheckTouchKey(lastTouchList_, key);
}

bool SurfaceBase::CheckTouch(int id) const {
    return (touchDownComponent_ && touchDownComponent_->id == id) || CheckTouchId(lastTouchList_, id);
}

// Asks about `startTouchList_`, the areas that hold a press, where CheckTouch asks about those
// merely under the finger.
bool SurfaceBase::CheckFirstTouch(int id, int value) const {
    const int64_t key = TouchComponent::GetKey(id, value);
    return (touchDownComponent_ && touchDownComponent_->GetKey() == key) || CheckTouchKey(startTouchList_, key);
}

bool SurfaceBase::CheckFirstTouch(int id) const {
    return (touchDownComponent_ && touchDownComponent_->id == id) || CheckTouchId(startTouchList_, id);
}

int SurfaceBase::SearchTouchKey(const TouchList& list, int64_t key) {
    return FindPoint(list, [&](const TouchPoint& point) { return point.key == key; });
}

// The answer depends on who asks: only points whose area was registered under the current UI
// component match.
int SurfaceBase::SearchTouchId(const TouchList& list, int id) {
    return FindPoint(list, [&](const TouchPoint& point) {
        return point.id == id && point.component->component == UIComponent::Current;
    });
}

std::optional<TouchEvent> SurfaceBase::GetTouchEventId(int id, int type) const {
    return First(GetTouchEventsId(id, type));
}

std::optional<TouchEvent> SurfaceBase::GetTouchEventKey(int64_t key, int type) const {
    return First(GetTouchEventsKey(key, type));
}

std::optional<TouchEvent> SurfaceBase::GetTouchEventFlag(int flag, int type) const {
    return First(GetTouchEventsFlag(flag, type));
}

// Sees only what is still queued. Deliver removes an event before handing it over, so a handler
// will not find its own event here.
std::vector<TouchEvent> SurfaceBase::GetTouchEventsId(int id, int type) const {
    return FindEvents(touchEvents_, type, [&](const TouchComponent& area) { return area.id == id; });
}

std::vector<TouchEvent> SurfaceBase::GetTouchEventsKey(int64_t key, int type) const {
    return FindEvents(touchEvents_, type, [&](const TouchComponent& area) { return area.GetKey() == key; });
}

std::vector<TouchEvent> SurfaceBase::GetTouchEventsFlag(int flag, int type) const {
    return FindEvents(touchEvents_, type, [&](const TouchComponent& area) { return area.Check(flag); });
}

}  // namespace quorvel
