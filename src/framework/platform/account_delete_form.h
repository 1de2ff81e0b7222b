// AccountDeleteForm: deletes the player's account and every save, after three confirmations, and ends the game.
#pragma once

#include <array>
#include <exception>

#include "framework/base/jthread.h"
#include "framework/base/size.h"
#include "framework/platform/library_form_base.h"

namespace quorvel {

class DialogForm;
class TextLayout;

class AccountDeleteForm : public LibraryFormBase, public JRunnable {
public:
    using DeleteFunc = std::function<void()>;

    static constexpr int FRAME_MAX = 24;
    static constexpr int TYPE_GAME_ACCOUNT = 0;

    static constexpr int PAGE_0_SELECT = 0;
    static constexpr int PAGE_1_FOURCORNERS = 1;
    static constexpr int PAGE_2_FINALANSWER = 2;
    static constexpr int PAGE_3_DELETE = 3;
    static constexpr int PAGE_4_EXIT = 4;

    static constexpr int SELECT_YES = 0;
    static constexpr int SELECT_NO = 1;

    static constexpr int RESLUT_NONE = -1;
    static constexpr int RESLUT_CANCEL = 0;
    static constexpr int RESLUT_DELETE = 1;

    static constexpr int TITLE_H = 21;
    static constexpr int BUTTON_H = 21;
    static constexpr int DEFAULT_WINDOW_W = 212;
    static constexpr int BUTTON_PADING = 6;

    static constexpr int THMODE_DELETE = 0;
    static constexpr int THSTATE_NONE = -1;
    static constexpr int THSTATE_RUN = 0;
    static constexpr int THSTATE_SUCCEED = 1;
    static constexpr int THSTATE_FAILURE = 2;

    /// `operation_mode` and `other` go to the server; the touch ids are those of the buttons and of the locks.
    AccountDeleteForm(int type, const String& operation_mode, const String& other, int touchDlgCmd, int touchSwitch);

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool Finish() override;

    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    bool OnTouchEvent(TouchEvent& e) override;

    /// The worker. The saves go only after the server has answered.
    void Run() override;

    /// The line spacing is fixed, whatever is asked for.
    void ResizeWindow(int windowW, int windowH, int lineSpace);
    /// What the player quotes to the support desk, made from the account's ids.
    static String MakePassword();

    int GetType() const { return type_; }
    int GetPage() const { return page_; }

    int result_ = RESLUT_NONE;
    DeleteFunc deleteFunc_;  ///< Called on the worker when the saves are gone.
    /// Why the last attempt failed.
    std::exception_ptr thException_;
    String thError_;

private:
    void ChangePage(int page);
    void SetText(const String& message);
    void StartThread(int thMode);
    void OnTouchLock(int type, int v, TouchEvent& e);
    bool AreLocksOpen() const;

    void HandleKeys();
    void GoBack();
    void PollWorker();

    void DrawPassword(Graphics& g, float x, float y);
    void DrawLocks(Graphics& g, float x, float y);

    int frame_ = 0;
    int type_;
    int page_ = PAGE_0_SELECT;
    std::array<bool, 4> lock_{};  ///< The corners in reading order; true is closed.
    Ref<TextLayout> textLay_;
    int buttonWidth_ = 0;
    Array<int> buttonResults_;  ///< The dialog answer that each button stands for.
    Array<String> buttonTexts_;
    Size windowSize_;
    Size messageSize_;

    Ref<JThread> thread_;
    int thMode_ = THMODE_DELETE;
    int thState_ = THSTATE_NONE;
    Ref<DialogForm> dialogForm_;  ///< The question whether to try again.
    String sendInfoOperationMode_;
    String sendInfoOther_;
    // The touch ids of the buttons and of the locks, as the caller chose them.
    const int TOUCH_ID_DLGCMD;
    const int TOUCH_ID_SWITCH;
};

}  // namespace quorvel
