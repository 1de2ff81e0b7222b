// Requests for permissions, and the device's answers to them.
#include <algorithm>

#include "framework/app/application.h"
#include "framework/app/form_manager_base.h"
#include "framework/base/config.h"
#include "framework/io/player_prefs.h"
#include "framework/platform/dialog.h"
#include "framework/platform/quorvel_plugin.h"

namespace quorvel {
namespace {

// The dialog is returned unshown, so that the caller chooses how to show it, with or without a
// callback.
Ref<Dialog> MakeNotice(const String& title, const String& text) {
    const Ref<Dialog> dialog = Make<Dialog>(Dialog::DIALOG_INFO, title);
    dialog->SetText(text);
    return dialog;
}

/// Counts the request, and tells whether there has been an earlier one.
bool CountRequest(const String& permissionName) {
    // Only the part after the last dot enters the key: "android.permission.WRITE_EXTERNAL_STORAGE"
    // counts under "REQUEST_WRITE_EXTERNAL_STORAGE", and names that end alike share a count.
    const String key = "REQUEST_" + permissionName.Substring(permissionName.LastIndexOf(u'.') + 1);
    // The stored number is that of the coming request. The first call reads the default 1, stores
    // 2 and returns false; the second reads 2, stores 3 and returns true.
    const int number = PlayerPrefs::GetInt(key, 1);
    PlayerPrefs::SetInt(key, number + 1);
    PlayerPrefs::Save();
    return number > 1;
}

}  // namespace

String IApplication::GetPermissionName(Permissions permission) {
    return permission == Permissions::WRITE_EXTERNAL_STORAGE ? "android.permission.WRITE_EXTERNAL_STORAGE" : "";
}

void IApplication::RequestPermission(Permissions permission, const String& message, bool reboot,
                                     OnRequestPermissionResult method) {
    RequestPermission(GetPermissionName(permission), message, reboot, std::move(method));
}

void IApplication::RequestPermission(const String& permissionName, const String& message, bool reboot,
                                     OnRequestPermissionResult method) {
    if (QuorvelPlugin::HasPermission(permissionName)) {
        // `method` may be captured by reference because the call waits until the task has run or
        // been dropped.
        if (method) RunOnUiThread([&] { method(true); }, true);
        return;
    }
    // An empty name, which GetPermissionName gives for the other permissions, is not counted and
    // so never takes the refusal branch below.
    const bool askedBefore = !permissionName.IsNullOrEmpty() && CountRequest(permissionName);
    if (askedBefore && QuorvelPlugin::CheckPermissionConfirmAfter(permissionName)) {
        const auto refuse = [&] {
            if (method(false)) ShowPermissionError(permissionName, message);
        };
        if (method) RunOnUiThread(refuse, true);
        return;
    }
    if (!message.IsNull()) MakeNotice("確認", message)->Show();
    // Queued before the device is asked, so that an answer finds its record however soon it comes.
    requestPermissionTable_.emplace_back(permissionName, reboot, std::move(method), /*alwaysReboot=*/false);
    QuorvelPlugin::RequestPermission2(permissionName);
}

// Requests are appended, so the search from the front finds the oldest: two for one name are
// answered in the order they were made, one per answer. The record leaves the table before its
// method runs, so that method may itself request a permission.
bool IApplication::TakePermissionRequest(const String& permissionName, RequestPermissionRecord& request) {
    const auto oldest = std::ranges::find(requestPermissionTable_, permissionName, &RequestPermissionRecord::name_);
    if (oldest == requestPermissionTable_.end()) return false;
    request = std::move(*oldest);
    requestPermissionTable_.erase(oldest);
    return true;
}

void IApplication::OnPermit(const String& permissionName) {
    lastPermitPermissionName_ = permissionName;
    RequestPermissionRecord request;
    if (!TakePermissionRequest(permissionName, request)) return;
    if (request.method_) request.method_(true);
    if (!request.reboot_ && !request.alwaysReboot_) return;

    const Ref<Dialog> notice = MakeNotice("確認", "アプリを再起動してください。");
    if (Config::GUI_DIALOG) {
        // Here the forms end only once the dialog reports its result; the captured Self keeps the
        // application alive until then.
        notice->Show([self = Self(this)](int /*result*/) { self->EndAllForms(); });
    } else {
        notice->Show();
        EndAllForms();
    }
}

void IApplication::OnNotPermit(const String& permissionName) {
    lastNotPermitPermissionName_ = permissionName;
    RequestPermissionRecord request;
    if (!TakePermissionRequest(permissionName, request)) return;
    // The method's true asks for the error notice. The null message selects the general text and
    // opens no settings screen.
    if (request.method_ && request.method_(false)) ShowPermissionError(permissionName, nullptr);
    if (request.alwaysReboot_) EndAllForms();
}

void IApplication::EndAllForms() {
    const Ref<FormManagerBase> forms = GetFormManager();
    if (forms) forms->RemoveAllForms();
    // A form that is still there after the removal keeps the application running.
    if (!forms || forms->GetFormsNum() == 0) Terminate();
}

void IApplication::ShowPermissionError(const String& /*permissionName*/, const String& message) {
    if (message.IsNull()) {
        MakeNotice("ｴﾗｰ", "アプリ情報>権限から権限を許可して頂く必要があります。")->Show();
    } else {
        MakeNotice("確認", message)->Show();
        QuorvelPlugin::ShowDetailsSettings();
    }
}

}  // namespace quorvel
