/*
 * Holds what the game's forms share: resetting on entry, counting updates and draws, resuming
 * music, opening dialogs and drawing shadowed text. `Init` clears the result that `Pop(int)`
 * stores, and both `Init` and `Finish` remove touch effects, so that none crosses from one form to
 * another.
 */
#include "game/screen/my_form_base.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/base/string_util.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/render/graphics.h"
#include "game/core/app_data.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/screen/surface_manager.h"
#include "game/screen/title_form.h"
#include "game/screen/touch_effect.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

/// The flash of a touch must not outlive the form that was touched.
void RemoveTouchEffects() {
    if (SurfaceManager::view_) TouchEffectManager::GetInstance().RemoveSurface(*SurfaceManager::view_);
}

/// The title has music only in its menu.
bool IsSilentTitle() {
    const Ref<FormBase> form = FormManager::GetInstance().GetCurrentForm();
    // The title's menu is asked only once the current form is known to be the title.
    return form && form->GetId() == FORMID_TITLE && !App().frmTitle_->IsMenu();
}

}  // namespace

bool MyFormBase::Init() {
    result_ = NO_RESULT;
    Canvas::GetInstance().DecideKeyState();
    RemoveTouchEffects();
    return true;
}

bool MyFormBase::Update() {
    update_ = NextCount(update_);
    // Asked on each update, not just after a resume, so the title's exception must be tested here
    // too, or music would start outside its menu.
    if (QuorvelPlugin::IsDeviceSoundStopOnResume() && !IsSilentTitle()) app::ResumeBgm();
    return true;
}

void MyFormBase::Draw(Graphics& /*g*/) {
    draw_ = NextCount(draw_);
}

bool MyFormBase::Finish() {
    RemoveTouchEffects();
    return true;
}

// True only while this form is on top, the application has the focus and the form is not
// finishing.
bool MyFormBase::Active() const {
    return FormManager::GetInstance().GetTopForm() == this && IApplication::GetCurrentApp().Focus() &&
           GetProcessMode() != MODE_FINISH;
}

// This dialog is not kept in `dialog_`, which goes on referring to the last one opened with
// commands.
bool MyFormBase::Push(const String& text) {
    return Push(SubForm::MakeDialog(text));
}

bool MyFormBase::Push(const String& text, const String& cmds, int defaultSelect) {
    dialog_ = SubForm::MakeDialog(text, cmds, defaultSelect);
    return Push(dialog_);
}

// The result is stored before the form is popped, so it is already in place during `Pop`.
bool MyFormBase::Pop(int result) {
    result_ = result;
    return Pop();
}

void MyFormBase::SetSoftLabel(int left, int right, int soft3, int soft4) {
    // Only the third and fourth labels may be `NO_LABEL`, which becomes null. The left and right
    // ones are looked up directly and must be indices into `softLabels_`.
    const auto optional = [](int label) { return label == NO_LABEL ? nullptr : At(app::softLabels_, label); };
    SetSoftLabel(At(app::softLabels_, left), At(app::softLabels_, right), optional(soft3), optional(soft4));
}

void MyFormBase::DrawStringShadow(Graphics& g, const String& str, float x, float y) {
    DrawStringShadow(g, str, x, y, Graphics::ANCHOR_TOP_LEFT);
}

void MyFormBase::DrawStringShadow(Graphics& g, const String& str, float x, float y, int anchor) {
    // The caller's colour is kept for the text itself and is set again on return. The shadow goes
    // first, one pixel right and down, so that the text covers it.
    const int color = g.GetColor();
    g.SetColor(0, 0, 0);
    g.DrawString(str, x + 1, y + 1, anchor);
    g.SetColor(color);
    g.DrawString(str, x, y, anchor);
}

String MyFormBase::Format(const String& str, int len, char16_t padding) {
    return StringUtil::FormatString(str, len, padding);
}

String MyFormBase::Format(int64_t value, int len, char16_t padding) {
    // The number is padded as text, so a minus sign is part of what is padded.
    return Format(String::Of(value), len, padding);
}

String MyFormBase::Replace(const String& text, const String& arg) {
    return StringUtil::Replace(text, arg);
}

String MyFormBase::Replace(const String& text, const String& oldStr, const String& newStr) {
    return StringUtil::Replace(text, oldStr, newStr);
}

}  // namespace game
