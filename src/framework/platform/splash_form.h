// SplashForm: a start-up screen, behind which the framework's start-up checks run one after another.
#pragma once

#include "framework/base/jthread.h"
#include "framework/platform/library_form_base.h"
#include "framework/render/graphics.h"

namespace quorvel {

class DialogForm;

enum class QUORVEL_PS4_RATING { Pattern0, Pattern1, Pattern2, Pattern3, Pattern4 };

/// By itself it waits and hands over to `nextForm_`; the application sets the other states. The arcade splash and the
/// resume check have work to start, and so must be set before the form is pushed.
class SplashForm : public LibraryFormBase, public JRunnable {
public:
    static constexpr int FADE_MAX = 8;

    static constexpr const char* ICLOUD_UPDATE_MESSAGE =
        "別の端末でiCloudのセーブデータが更新されました。<br>"
        "iCloudから受信すると現在のこの端末のデータに上書きされます。<br><br>"
        "このまま続けてプレイした後にセーブをすると、現在のデータがサーバーに上書きされます。";
    static constexpr const char* ICLOUD_YES_RECEIVE = "データを受信してこの端末に上書きする";
    static constexpr const char* ICLOUD_NO_CONTINUE = "このまま続けてプレイする";

    static constexpr int STATE_SPLASHWAIT = 0;
    static constexpr int STATE_FADEIN = 1;
    static constexpr int STATE_CHECKBROKEN = 2;  ///< Takes the answer about a broken save, if there is one.
    static constexpr int STATE_TROPHYINIT = 3;
    static constexpr int STATE_CHECKSPACE = 4;
    static constexpr int STATE_CHECKSPACE_C = 5;  ///< Waits for ever.
    static constexpr int STATE_RESTART = 6;       ///< Asks whether to start without the broken save.
    static constexpr int STATE_RESTORE = 7;
    static constexpr int STATE_AUTOSAVE = 8;  ///< Shows the notice about saving.
    static constexpr int STATE_READY = 9;
    static constexpr int STATE_EXITGAME = 10;
    static constexpr int STATE_ARCADESPLASH = 11;
    static constexpr int STATE_CLOUDLOAD = 12;
    static constexpr int STATE_CLOUDWAIT = 13;
    static constexpr int STATE_RESUMECHECK = 14;  ///< Offers a newer save from the cloud.

    SplashForm() : LibraryFormBase(FORMID_SPLASH) {}

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool Finish() override;
    /// The resume check's worker.
    void Run() override;
    String ToString() const override { return Concat("SplashForm:", state_); }

    void ChangeState(int state);
    void SetState(int state) { ChangeState(state); }

    /// In a debug build, -1 skips the achievements' set-up.
    void SetTrophyData(int trophyMax);
    /// For consoles; they make no difference here.
    void SetQuorvelRating(QUORVEL_PS4_RATING /*pattern*/) {}
    void SetReserveSaveSize(int /*reserveSize*/) {}

    Ref<FormBase> nextForm_;      ///< Replaces the whole stack in `STATE_READY`.
    Ref<DialogForm> dialogForm_;  ///< The question that is open, or was just answered.

private:
    static constexpr int STATE_UNSET = -1;

    void UpdateState();
    void EndSplash(int nextState);
    void CheckBroken();
    void InitTrophies();
    void AskRestart();
    void TellToExit();
    void CheckResume();
    void Ask(Ref<DialogForm> question);

    int frame_ = 0;  ///< In the present state.
    int state_ = STATE_UNSET;
    int subState_ = 0;
    int colorBG_ = Graphics::BLACK;
    int colorFont_ = Graphics::WHITE;
    int colorBold_ = Graphics::GetColorOfRGB(30, 30, 30);  ///< The outline of the bold caption.
    bool trophySkip_ = false;
    bool tagChange_ = false;  ///< The cloud holds a newer save.
    Ref<JThread> th_;
    bool saveAutoTextLayout_ = false;
    bool isInit_ = false;
};

}  // namespace quorvel
