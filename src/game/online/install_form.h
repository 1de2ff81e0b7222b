// InstallForm: the screens around the hand-over to the club app.
#pragma once

#include <functional>

#include "game/screen/my_form_base.h"

namespace quorvel {
class WebBox;
}

namespace game {

class InstallForm final : public MyFormBase {
public:
    enum Type { TYPE_INSTALL_BONUS, TYPE_NO_INSTALL, TYPE_BOOT_WAIT, TYPE_WEB_VIEW };
    /// The process steps of the web screen.
    enum { WEB_VIEW_STEP_SAVE, WEB_VIEW_STEP_SHOW, WEB_VIEW_STEP_CLOSE };

    explicit InstallForm(Type type) : MyFormBase(FORMID_INSTALL_BONUS), type_(type) {}
    /// The argument and the post data are taken and not kept (see the fields below).
    static Ref<InstallForm> MakeInstallBootWait(const String& /*arg*/) { return Make<InstallForm>(TYPE_BOOT_WAIT); }
    static Ref<InstallForm> CreateWeb(const String& url, const String& postData);

    bool Update() override;
    void Draw(Graphics& g) override;
    bool CheckMainWindow() override { return false; }

    /// Closes the waiting screen.
    static inline bool close_ = false;

private:
    enum class Job { None, Running, Succeeded, Failed };

    void Step(int step);
    /// Runs `work` on the form's worker thread; false or an exception counts as a failure.
    void StartWorker(std::function<bool()> work);
    void Conclude();

    // The worker's kind and state are one `job_` (`threadType_` with `THTYPE_INSTALL_BONUS` and
    // `THTYPE_INSTALL_RECIEVE`, `threadState_`): each screen runs its own kind of work.
    // The form keeps no post data, argument, dialog, result or place (`postData_`, `arg_`, `dialogId_`, `result_`,
    // `x_`, `y_`): nothing that opens it gives them, and nothing reads them.
    Type type_;
    int processStep_ = 0;
    Job job_ = Job::None;
    int threadFrame_ = 0;          ///< Updates while the worker runs.
    String error_;                 ///< Why the worker failed.
    bool untilActiveHide_ = true;  ///< Until the first update.
    int frame_ = 0;                ///< Of the boot-wait screen.
    int loopCounter_ = 0;
    String url_;
    Ref<WebBox> web_;
};

}  // namespace game
