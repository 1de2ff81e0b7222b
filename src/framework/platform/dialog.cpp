#include "framework/platform/dialog.h"

#include <vector>

#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/base/config.h"
#include "framework/base/string_util.h"
#include "framework/platform/dialog_form.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/render/graphics.h"
#include "framework/text/font.h"
#include "framework/text/language.h"

namespace quorvel {
namespace {

/// The dialogs whose forms are open, the oldest first; each is kept alive by its form. A dialog shown while another
/// is open must not take the other's answer: each form tells its own dialog, and the current one is the newest still
/// open, rather than one slot that the second dialog would overwrite.
std::vector<Weak<Dialog>> openDialogs;

/// An error text can carry a server's words, so not everything after a TAB may be opened.
bool IsLink(const String& text) {
    return text.StartsWith("http://") || text.StartsWith("https://") || text.StartsWith("market://");
}

}  // namespace

Dialog::Dialog(int type, const String& title)
    : type_(type), title_(Language::TranslateText(title, true)), font_(Make<Font>()), background_(Graphics::BLACK) {}

void Dialog::SetText(const String& msg) {
    const Array<String> pieces = StringUtil::Split(msg, "\t");
    msg_ = pieces.Length() > 0 ? Language::TranslateText(pieces[0], true).Replace("<br>", "\n") : "";
    url_ = pieces.Length() > 1 && IsLink(pieces[1]) ? pieces[1] : nullptr;
}

int Dialog::ShowSelection() {
    if (!Config::GUI_DIALOG) return ShowOnDevice();
    onFinishMethod_ = nullptr;
    Start();
    return NO_ANSWER;
}

void Dialog::Show(OnFinishMethod method) {
    onFinishMethod_ = std::move(method);
    if (Config::GUI_DIALOG) {
        Start();
        return;
    }
    const int result = ShowOnDevice();
    if (const OnFinishMethod finished = onFinishMethod_) finished(result);
}

int Dialog::ShowOnDevice() {
    result_ = QuorvelPlugin::ShowDialog(type_, title_, msg_, JoinButtons());
    FollowLink();
    if (const Ref<Canvas> canvas = Canvas::GetInstance(false)) canvas->ClearKeyBuffer();
    return result_;
}

void Dialog::Start() {
    const auto form = Make<DialogForm>(type_, title_, msg_, JoinButtons(), false);
    form->SetOwner(Self(this));
    result_ = NO_ANSWER;
    openDialogs.push_back(Self(this));
    FormManagerBase::GetInstance()->Push(form);
}

void Dialog::Finish(int result) {
    result_ = result;
    std::erase(openDialogs, this);
    if (const OnFinishMethod method = onFinishMethod_) method(result);
    FollowLink();
}

Ref<Dialog> Dialog::Current() {
    std::erase(openDialogs, nullptr);
    return openDialogs.empty() ? nullptr : openDialogs.back().Lock();
}

String Dialog::JoinButtons() const {
    return cmds_ ? StringUtil::Join(",", cmds_) : nullptr;
}

void Dialog::FollowLink() const {
    if (!url_.IsNull() && (result_ == BUTTON_YES || result_ == BUTTON_OK)) Canvas::OpenBrowser(url_);
}

}  // namespace quorvel
