/*
 * Turns touches on registered areas into cursor moves and key clicks, so that a form can be driven
 * by keys alone. Init hooks the form into the game view, if there is one, and Finish takes the
 * hook out again. An area registered through AddTouch carries a packed value; when it is touched,
 * OnTouchEvent picks a handler by the area's id, Set unpacks the value, and the top form's
 * SetTouchValue receives it. The key tests then read the canvas, where typed and clicked keys
 * meet.
 */
#include "framework/platform/library_form_base.h"

#include <limits>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/surface_manager_base.h"
#include "framework/base/string_util.h"
#include "framework/io/bit_util.h"
#include "framework/platform/library_window.h"
#include "framework/render/graphics.h"
#include "framework/text/language.h"

namespace quorvel {
namespace {

// Keeps the shift in SetTouchValue within the 32 bits of an int.
constexpr int KEY_NUMBER_MASK = 31;

// Wraps to 0 just before the largest int, so a form left open for long never overflows its
// counters.
int CountOn(int count) {
    return (count + 1) % std::numeric_limits<int>::max();
}

int ArgumentOf(int value) {
    return BitUtil::Split(value)[1];
}

/// The framework does not know the game's classes, so it goes by the name.
Ref<SurfaceBase> FindGameView() {
    const Ref<SurfaceManagerBase> surfaces = IApplication::GetSurfaceManager();
    if (!surfaces) return nullptr;
    // The first match in list order wins, and any type whose name merely contains the word counts.
    // The reference makes typeid report the surface's dynamic type.
    for (const Ref<SurfaceBase>& surface : surfaces->surfaceList_) {
        const SurfaceBase& object = *surface;
        if (ShortTypeName(typeid(object)).Contains("GameView")) return surface;
    }
    return nullptr;
}

}  // namespace

bool LibraryFormBase::Init() {
    app_ = IApplication::instance_;
    canvas_ = Canvas::GetInstance(true);
    formManager_ = FormManagerBase::GetInstance();
    update_ = 0;
    draw_ = 0;
    canvas_->DecideKeyState();
    // A failed search leaves view_ as it was instead of clearing it.
    if (const Ref<SurfaceBase> view = FindGameView()) view_ = view;
    // The callback holds a bare this and makes a virtual call, so an override of OnTouchEvent
    // takes effect. Finish removes the hook under the same key.
    if (view_) view_->RegistTouchEventHook(Self(this), [this](TouchEvent& e) { return OnTouchEvent(e); });
    return true;
}

bool LibraryFormBase::Update() {
    update_ = CountOn(update_);
    return true;
}

void LibraryFormBase::Draw(Graphics& /*g*/) {
    draw_ = CountOn(draw_);
}

bool LibraryFormBase::Finish() {
    if (view_) view_->UnregistTouchEventHook(Self(this));
    return true;
}

int LibraryFormBase::GetTouchValue(int type, int /*index*/) {
    return TypeOf(type) == VALUE_SELECT ? select_ : 0;
}

void LibraryFormBase::SetTouchValue(int type, int value) {
    if (TypeOf(type) == VALUE_SELECT) select_ = value;
    // The value is a bit number, not a key mask: 20 clicks the key 1 << 20.
    if (TypeOf(type) == VALUE_KEY) canvas_->KeyClick(1 << (value & KEY_NUMBER_MASK));
}

bool LibraryFormBase::OnTouchEvent(TouchEvent& e) {
    switch (e.component->id) {
        case ID_ARROW:
            OnTouchArrow(e.type, e.component->value, e);
            return false;
        case ID_DLGCMD:
            OnTouchDlgCmd(e.type, e.component->value, e);
            return false;
        default:
            return true;
    }
}

// Unlike OnTouchEvent, this also swallows touches with ids it does not handle, so nothing behind
// the form reacts.
bool LibraryFormBase::TakeCommandTouches(TouchEvent& e) {
    if (e.component->id == ID_DLGCMD) OnTouchDlgCmd(e.type, e.component->value, e);
    return false;
}

void LibraryFormBase::OnTouchArrow(int type, int v, TouchEvent& e) {
    if (type == TouchEvent::TYPE_CLICK) Set(v, e.component);
}

void LibraryFormBase::OnTouchDlgCmd(int type, int v, TouchEvent& e) {
    if (type == TouchEvent::TYPE_UP || type == TouchEvent::TYPE_ENTER) Set(v, e.component);
    // The value is set before the key is clicked, so a form that sees the select key finds its
    // cursor already on the released entry.
    if (type == TouchEvent::TYPE_UP) canvas_->KeyClick(GetKey(*e.component, Canvas::KEY_SELECT));
}

// Looks the top form up afresh at each call and needs one to exist.
TouchValueAccessor& LibraryFormBase::GetTouchValueAccessor() {
    return *FormManagerBase::GetInstance()->GetTopForm();
}

void LibraryFormBase::Set(TouchValueAccessor& va, int type, int value, const Ref<TouchComponent>& c) {
    // Type 0 means the area has no value of its own; the further values below are still set. They
    // come later, so one of the same type overrides the main value.
    if (TypeOf(type) != 0) va.SetTouchValue(TypeOf(type), value);
    if (!c || !c->option || !c->option->extendValues) return;
    for (const int further : c->option->extendValues) {
        va.SetTouchValue(TypeOf(further), ArgumentOf(further));
    }
}

void LibraryFormBase::Set(TouchValueAccessor& va, int value, const Ref<TouchComponent>& c) {
    Set(va, TypeOf(value), ArgumentOf(value), c);
}

int LibraryFormBase::Join(int type, int v) {
    // A constant such as VALUE_SELECT, 0x20000, is too big for 16 bits and is split, giving 2. A
    // bare 2 fits and is used directly, so both forms yield the same packed value.
    const int16_t high = std::in_range<int16_t>(type) ? static_cast<int16_t>(type) : BitUtil::Split(type)[0];
    return BitUtil::Join(high, static_cast<int16_t>(v));
}

int LibraryFormBase::GetKey(const TouchComponent& c, int defaultKey) {
    const bool hasKey = c.option && c.option->keys && c.option->keys.Length() > 0;
    return hasKey ? c.option->keys[0] : defaultKey;
}

void LibraryFormBase::AddTouch(int ID, int x, int y, int w, int h, int value, Ref<TouchOption> option) {
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    const Ref<SurfaceBase> surface = SurfaceManagerBase::CurrentSurface();
    // A form drawn beneath another gets no areas, and its request is dropped silently.
    if (!surface || forms->GetCurrentForm() != forms->GetTopForm()) return;
    surface->AddTouchComponent(ID, x, y, w, h, value, std::move(option));
}

void LibraryFormBase::AddTouch(int ID, int x, int y, int w, int h, Ref<TouchOption> option) {
    AddTouch(ID, x, y, w, h, 0, std::move(option));
}

void LibraryFormBase::AddTouch(Graphics& g, int ID, int x, int y, int w, int h, int value, Ref<TouchOption> option) {
    AddTouch(ID, x + g.GetOriginX(), y + g.GetOriginY(), w, h, value, std::move(option));
}

void LibraryFormBase::AddTouch(Graphics& g, int ID, int x, int y, int w, int h, Ref<TouchOption> option) {
    AddTouch(g, ID, x, y, w, h, 0, std::move(option));
}

void LibraryFormBase::AddTouch(int ID, Ref<TouchOption> option) {
    // The ratio is a percentage: 960 screen pixels at 200 make 480 game pixels.
    const float ratio = IApplication::GetCurrentApp().GetScaleRatio(false);
    const int width = ToInt(static_cast<float>(IApplication::GetWidth()) / ratio * 100);
    const int height = ToInt(static_cast<float>(IApplication::GetHeight()) / ratio * 100);
    AddTouch(ID, 0, 0, width, height, 0, std::move(option));
}

bool LibraryFormBase::IsPushSoftLabel(const String& softlabel, int key) {
    Canvas& canvas = *canvas_;
    // A null label matches no soft key, which leaves only the plain key to test; a key of 0 turns
    // that test off as well. The checks stop at the first hit.
    const auto isPushed = [&](int slot, int softKey) {
        return !softlabel.IsNull() && canvas.GetSoftLabel(slot) == softlabel && canvas.CheckKeyPulse(softKey);
    };
    return isPushed(Canvas::SOFT_KEY_1, Canvas::KEY_SOFT1) || (key != 0 && canvas.CheckKeyPulse(key)) ||
           isPushed(Canvas::SOFT_KEY_2, Canvas::KEY_SOFT2) || isPushed(Canvas::SOFT_KEY_3, Canvas::KEY_SOFT3);
}

bool LibraryFormBase::IsPushSelect() {
    return canvas_->CheckKeyPulse(Canvas::KEY_SELECT);
}

bool LibraryFormBase::StepCursor(int key, int& cursor, int step, int count) {
    if (!canvas_->CheckKeyRepeat(key)) return false;
    // Adding count keeps the sum from going negative when stepping back: from entry 0 of 5 with
    // step -1 it is Mod(4, 5) = 4. A step must not be larger than the list.
    cursor = Mod(cursor + step + count, count);
    return true;
}

String LibraryFormBase::LT(const String& text) {
    return Language::TranslateText(text, true);
}

String LibraryFormBase::Replace(const String& text, const String& arg) {
    return StringUtil::Replace(text, arg);
}

String LibraryFormBase::Replace(const String& text, const String& oldStr, const String& newStr) {
    return StringUtil::Replace(text, oldStr, newStr);
}

}  // namespace quorvel
