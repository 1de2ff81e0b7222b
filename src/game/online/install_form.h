// InstallForm: the screens around the hand-over to the club app.
#pragma once

#include "game/screen/my_form_base.h"

namespace quorvel {
class WebBox;
}

namespace game {

class InstallForm final : public MyFormBase {
public:
    enum Type { TYPE_INSTALL_BONUS, TYPE_NO_INSTALL, TYPE_BOOT_WAIT, TYPE_WEB_VIEW };

    explicit InstallForm(Type type) : MyFormBase(FORMID_INSTALL_BONUS), type_(type) {}
    static Ref<InstallForm> MakeInstallBootWait() { return Make<InstallForm>(TYPE_BOOT_WAIT); }
    static Ref<InstallForm> CreateWeb(const String& url);

    bool Update() override;
    void Draw(Graphics& g) override;
    bool CheckMainWindow() override { return false; }

    /// Closes the waiting screen.
    static inline bool close_ = false;

private:
    enum class Job { None, Running, Succeeded, Failed };

    void Step(int step);
    void StartHandOver();
    void Conclude();

    Type type_;
    int processStep_ = 0;
    Job job_ = Job::None;
    String url_;
    Ref<WebBox> web_;
};

}  // namespace game
