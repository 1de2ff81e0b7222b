// The bodies of TouchOption, TouchComponent and TouchEvent.

#include <algorithm>
#include <vector>

#include "framework/app/touch_event.h"

namespace quorvel {
namespace {

/// The pooled options, `buffer`.
std::vector<Ref<TouchOption>>& Buffer() {
    // Created on the first call. `Create` adds an entry only when all the others are locked, and
    // `ReleasePool` unlocks entries without removing them.
    static std::vector<Ref<TouchOption>> buffer;
    return buffer;
}

// Null means "not set" for these arrays, so it must stay null in a copy instead of being cloned.
Array<int> CloneOrNull(const Array<int>& array) {
    return array ? array.Clone() : nullptr;
}

String TypeName(int type) {
    // Indexed by type, so the order must follow the constants from 0 to 10. `TYPE_ON` is 13,
    // beyond the end, and is tested by itself. A type of -1 gives "NONE[-1]".
    constexpr std::array NAMES = {"TYPE_DOWN",      "TYPE_UP",        "TYPE_ENTER", "TYPE_LEAVE",
                                  "TYPE_MOVE",      "TYPE_CLICK",     "TYPE_LOST",  "TYPE_DRAG",
                                  "TYPE_GRID_DRAG", "TYPE_CELL_DRAG", "TYPE_CANCEL"};
    if (type == TouchEvent::TYPE_ON) return "TYPE_ON";
    return type >= 0 && type < std::ssize(NAMES) ? NAMES[type] : Concat("NONE[", type, "]");
}

}  // namespace

// The copy lies outside the pool, so `ReleasePool` never unlocks it. `keys` is cloned because it
// may be the source's `keysBuf_`, which the next `Keys(int)` overwrites. Sharing `button` works
// because `Button` replaces the array and never writes into it.
TouchOption::TouchOption(const TouchOption& copy)
    : Object(copy),
      flag(copy.flag),
      denyFlag(copy.denyFlag),
      dragGridW(copy.dragGridW),
      dragGridH(copy.dragGridH),
      dragTop(copy.dragTop),
      dragBottom(copy.dragBottom),
      dragLeft(copy.dragLeft),
      dragRight(copy.dragRight),
      dragCell(CloneOrNull(copy.dragCell)),
      args(CloneOrNull(copy.args)),
      margin(CloneOrNull(copy.margin)),
      collisionBits(copy.collisionBits),
      extendValues(CloneOrNull(copy.extendValues)),
      keys(CloneOrNull(copy.keys)),
      button(copy.button),
      onTouchEvent(copy.onTouchEvent),
      Lock(true) {}

// The result is only on loan: after the next `ReleasePool` the same object can be reset and handed
// out again. Whoever keeps an option longer needs a copy, as the copy constructor of
// `TouchComponent` makes.
Ref<TouchOption> TouchOption::Create(int flag) {
    std::vector<Ref<TouchOption>>& buffer = Buffer();
    const auto free = std::ranges::find_if(buffer, [](const Ref<TouchOption>& option) { return !option->Lock; });
    const Ref<TouchOption>& option = free == buffer.end() ? buffer.emplace_back(Make<TouchOption>()) : *free;
    option->Init();
    // Must follow `Init`, which clears `Lock`; otherwise the next `Create` would hand out the same
    // option.
    option->Lock = true;
    return option->Flag(flag);
}

Ref<TouchOption> TouchOption::Create(const Array<int>& args, int flag) {
    return Create(flag)->Arg(args);
}

Ref<TouchOption> TouchOption::Drag(float gridX, float gridY, int flag) {
    Ref<TouchOption> option = Create(flag);
    option->dragGridW = gridX;
    option->dragGridH = gridY;
    return option;
}

Ref<TouchOption> TouchOption::Drag(int x, int y, int w, int h, int xcells, int ycells, int flag) {
    Ref<TouchOption> option = Create(flag);
    option->dragCell = {x, y, w, h, xcells, ycells};
    return option;
}

// Only the locks are cleared. The contents stay as they are until `Create` picks the option again
// and resets it.
void TouchOption::ReleasePool() {
    for (const Ref<TouchOption>& option : Buffer()) {
        option->Lock = false;
    }
}

Ref<TouchOption> TouchOption::Arg(const Array<int>& values) {
    args = values;
    return Self(this);
}

Ref<TouchOption> TouchOption::Flag(int bits) {
    flag = bits;
    return Self(this);
}

// Replaces the denied bits. With `flag` 17 and `denyFlag` 16, `Check(1)` is true and `Check(16)`
// is false.
Ref<TouchOption> TouchOption::DenyFlag(int bits) {
    denyFlag = bits;
    return Self(this);
}

Ref<TouchOption> TouchOption::Margin(int left, int right, int top, int bottom) {
    margin = {left, right, top, bottom};
    return Self(this);
}

// Bits add up over a chain: 1, then 4, gives 5. `Init` clears them.
Ref<TouchOption> TouchOption::Collision(int bits) {
    collisionBits |= bits;
    return Self(this);
}

Ref<TouchOption> TouchOption::ExtendValues(const Array<int>& values) {
    extendValues = values;
    return Self(this);
}

Ref<TouchOption> TouchOption::ExtendValues(int value) {
    return ExtendValues(Array<int>{value});
}

Ref<TouchOption> TouchOption::Keys(const Array<int>& codes) {
    keys = codes;
    return Self(this);
}

Ref<TouchOption> TouchOption::Keys(int code) {
    // Reuses the option's one-element array, so a single key code costs no allocation.
    keysBuf_[0] = code;
    return Keys(keysBuf_);
}

Ref<TouchOption> TouchOption::OnTouchEvent(OnTouchEventDelegate handler) {
    onTouchEvent = std::move(handler);
    return Self(this);
}

Ref<TouchOption> TouchOption::Button(int index, int x, int y, int anchor, int scale) {
    button = index == NO_BUTTON ? nullptr : Array<int>{index, x, y, anchor, scale};
    return Self(this);
}

void TouchOption::Init() {
    // `Dispose` clears only part of the state; the lines below reset what it leaves, flags
    // included.
    Dispose();
    flag = 0;
    denyFlag = 0;
    dragGridW = 0;
    dragGridH = 0;
    collisionBits = 0;
    extendValues = nullptr;
    keys = nullptr;
    Lock = false;
    hasCount = 0;
}

void TouchOption::Dispose() {
    onTouchEvent = nullptr;
    args = nullptr;
    margin = nullptr;
    dragCell = nullptr;
    // `NO_LIMIT` is NaN, which is unequal even to itself, so an unset limit has to be detected
    // with an isnan test, not with `==`.
    dragTop = dragBottom = dragLeft = dragRight = NO_LIMIT;
    button = nullptr;
}

TouchComponent::TouchComponent(const TouchComponent& copy) : Object(copy) {
    *this = copy;
    isLock = true;
    hasCount = 0;
    // An area without an option has nothing to copy: the copy stays without one rather than failing on null.
    if (option) option = Make<TouchOption>(*option);
}

// The highest priority bit wins: flags 2 and 8 together give `TOP`. It reads `flag` directly, so
// `denyFlag` has no effect here, and an area without an option is `NORMAL`.
int TouchComponent::GetPriority() const {
    enum Priority { MIN, NORMAL, MAX, TOP };
    const int flag = option ? option->flag : 0;
    if (flag & TouchOption::FLAG_TOP_PRIORITY) return TOP;
    if (flag & TouchOption::FLAG_MAX_PRIORITY) return MAX;
    return flag & TouchOption::FLAG_MIN_PRIORITY ? MIN : NORMAL;
}

void TouchComponent::SetPaint(int atX, int atY) {
    paintX = atX;
    paintY = atY;
}

void TouchComponent::SetPaint(int atX, int atY, int frame) {
    SetPaint(atX, atY);
    paintFrame = frame;
}

bool TouchEvent::IsPositive(int type) {
    return type == TYPE_DOWN || type == TYPE_ENTER || type == TYPE_MOVE || type == TYPE_DRAG ||
           type == TYPE_GRID_DRAG || type == TYPE_CELL_DRAG;
}

String TouchEvent::ToString() const {
    const String text = "TouchEvent:" + TypeName(type);
    return component ? Concat(text, " (", component->id, ",", component->value, ")") : text;
}

}  // namespace quorvel
