/*
 * Holds the start and stop flags of the Xbox layer and a blocking dialog for startup errors.
 */
#include "framework/app/xbox_manager.h"

#include "framework/app/application.h"
#include "framework/app/form_manager_base.h"
#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/platform/dialog.h"
#include "framework/platform/dialog_form.h"
#include "framework/text/language.h"

namespace quorvel::XboxManager {
namespace {

constexpr int64_t POLL_MILLIS = 50;
constexpr int64_t RETRY_DELAY_MILLIS = 1000;

}  // namespace

void Initialize() {
    initialized_ = true;
}

void Finish() {
    // In the editor the stop flag is left untouched.
    if (!Config::TESSEL_EDITOR) stopExecution_ = true;
}

// Blocks the calling thread until the dialog has finished, then for one more second before the
// caller goes on.
void ShowErrorDialog(const String& title, int code) {
    const auto open = [&] {
        const bool japanese = Language::Japanese();
        DialogForm::Start(Dialog::DIALOG_INFO, Concat(title, " ", JInteger::ToHexString(code)),
                          japanese ? "起動に失敗しました" : "Startup failed.", japanese ? "再試行" : "Retry");
        // Fetched in the same UI-thread call that opens the dialog, so the top form is read right
        // after the start.
        return FormManagerBase::GetInstance()->GetTopForm();
    };
    const Ref<FormBase> dialog = IApplication::RunOnUiThread(open, true);
    IApplication::Wait([&] { return dialog->GetProcessMode() == FormBase::MODE_FINISH; }, POLL_MILLIS, 0);
    JThread::Sleep(RETRY_DELAY_MILLIS);
}

}  // namespace quorvel::XboxManager
