// Errors, focus, pause and the ways in which the application ends.
#include "framework/app/action_replay.h"
#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/service_hooks.h"
#include "framework/app/sound_player.h"
#include "framework/app/xbox_manager.h"
#include "framework/base/clock_time.h"
#include "framework/base/config.h"
#include "framework/base/exceptions.h"
#include "framework/base/log.h"
#include "framework/io/player_prefs.h"
#include "framework/io/save_recorder.h"
#include "framework/platform/dialog.h"
#include "framework/platform/gameover_form.h"
#include "framework/platform/quorvel_plugin.h"
#include "host/browser.h"
#include "host/files.h"
#include "host/frame_loop.h"

namespace quorvel {
namespace {

/// Time for a browser to come up before the program goes.
constexpr int QUIT_DELAY_FRAMES = 3;

void LogFailure(const std::function<void()>& work) {
    try {
        work();
    } catch (const Exception& error) {
        Log::Info(error);
        throw;
    }
}

void CallEveryForm(const Ref<FormManagerBase>& forms, CallMethodType method) {
    if (!forms) return;
    for (int index = forms->GetFormsNum() - 1; index >= 0; index--) {
        if (index >= forms->GetFormsNum()) continue;
        try {
            const Ref<FormBase> form = forms->GetForm(index);
            forms->DoMethod(*form, method, nullptr);
        } catch (const Exception&) {
            // The forms below must still hear of it.
        }
    }
}

void EnterBackground() {
    ServiceHooks::Get().ScheduleNotifications();
    QuorvelPlugin::SetNotificationBackground(true);
}

void SaveReplay() {
    const std::string folder = ActionReplay::GetFolder().Utf8();
    const Bytes replay = ActionReplay::Save();
    // A slash, as for the file that is played: a backslash would be part of the name here.
    host::WriteFile(folder + "/default.bin", replay.Span());

    const Ref<Dialog> dialog = Make<Dialog>(Dialog::DIALOG_YESNO, "ﾒｯｾｰｼﾞ");
    dialog->SetText("リプレイが記録されました。\nフォルダを開きますか？");
    if (dialog->ShowSelection() == Dialog::BUTTON_YES) host::OpenFolder(folder);
}

}  // namespace

void IApplication::BootError(const Exception& e) {
    if (!Config::GUI_DIALOG) {
        Error(e);
        return;
    }
    if (Config::DEBUG) Log::Info(e);
    // The boot-error screen shows a failed sign-in by its message alone, and any other error by its full text.
    bootError_ = dynamic_cast<const SignInException*>(&e) != nullptr ? e.Message() : e.ToString();
}

void IApplication::Error(const Exception& e) {
    if (Config::DEBUG) Log::Info(e.ToString());
    const Ref<Dialog> dialog = Make<Dialog>(Dialog::DIALOG_ERROR, "ｴﾗｰ");
    // A C++ exception carries no call trace: the full text is its type and message, and those of its causes.
    dialog->SetText(e.ToString());
    if (Config::GUI_DIALOG) {
        dialog->Show([self = Self(this)](int /*result*/) { self->Terminate(); });
    } else {
        dialog->ShowSelection();
        Terminate();
    }
}

void IApplication::Terminate() {
    if (std::exchange(termination_, true)) return;
    Thread::AbortAll();
    if (const Ref<FormManagerBase> forms = GetFormManager()) forms->RemoveAllForms();
    FormManagerBase::ProcessEvent(AppEventType::Exit);
    ServiceHooks::Get().Finish();
    ClockTime::Destroy();
}

bool IApplication::TerminateCheck(bool force) {
    if (!force && splash_ && Config::IsXbox()) return false;
    if (!TerminateCheckEnable) return false;
    const Ref<FormManagerBase> forms = GetFormManager();
    const bool empty = !forms || forms->GetFormsNum() == 0;
    if ((!force && !empty) || delayQuitFrames_ > 0) return false;

    Terminate();
    // In the editor this quit is also how its play mode ends: the host has no play mode of its own to leave.
    if (Canvas::lastOpenBrowserFrame_ == totalFrames_) {
        delayQuitFrames_ = QUIT_DELAY_FRAMES;
    } else {
        host::Quit();
    }
    return true;
}

void IApplication::Gameover() {
    const Platforms platform = Config::Platform();
    const bool console = platform == Platforms::NSwitch || platform == Platforms::PS4 || Config::IsXboxConsole();
    const Ref<FormManagerBase> forms = GetFormManager();
    if (console && forms) {
        forms->Push(Make<GameoverForm>());
    } else {
        Terminate();
    }
}

void IApplication::Deactivate() {
    if (const Ref<FormManagerBase> forms = GetFormManager()) forms->Deactivate();
}

void IApplication::OnApplicationFocus(bool focus) {
    if (!bootError_.IsNull()) return;
    if (Config::TESSEL_EDITOR) {
        if (openBrowsing_) OnApplicationPause(!focus);
        if (!focus) return;
    }
    isFocus_ = focus;
    LogFailure([&] {
        if (focus) {
            OnRestart();
            visible_ = true;
        } else {
            visible_ = false;
            Deactivate();
            OnStop();
            SoundPlayer::GetInstance().Suspend();
        }
    });
}

void IApplication::OnApplicationPause(bool pause) {
    // After an error the state may be broken, and a pause would save it over the good save (corrupted data); so a
    // terminating application does not pause either.
    if (!bootError_.IsNull() || termination_) return;
    isPause_ = pause;
    LogFailure([&] { pause ? Pause() : ResumeFromPause(); });
}

void IApplication::Pause() {
    EnterBackground();
    FormManagerBase::ProcessEvent(AppEventType::Hidden);
    CallEveryForm(GetFormManager(), CallMethodType::Suspend);
    Deactivate();
    OnSuspend();
}

void IApplication::ResumeFromPause() {
    ServiceHooks& service = ServiceHooks::Get();
    service.CancelNotifications();
    QuorvelPlugin::SetNotificationBackground(false);
    FormManagerBase::ProcessEvent(AppEventType::Resume);
    service.DispatchPageView();
    CallEveryForm(GetFormManager(), CallMethodType::Resume);
    service.ResumeAccount();
    OnResume();
    StartAsyncConnectThread();
    ClockTime::UpdateServerTime();
    // No restart of the audio output follows: the desktop's sound output does not stop while the game is paused.
}

void IApplication::OnApplicationQuit() {
    LogFailure([&] {
        EnterBackground();
        FormManagerBase::ProcessEvent(AppEventType::Exit);
        XboxManager::Finish();
        OnDestroy();
        QuorvelPlugin::Finish();
        // The editor's leftover dialog processes have no counterpart: the host's dialogs end with their calls.
        if (ActionReplay::mode_ == ActionReplay::Modes::Record) SaveReplay();
        PlayerPrefs::DeleteKey("DEVCMD_REPLAY_RECORD");
        ActionReplay::Restore();
    });
}

void IApplication::OnShutdown() {
    // The desktop ends the process itself once the quit call has run: a background save running then is stopped and
    // waited for, and what `Terminate` ends is ended here.
    if (auto* recorder = dynamic_cast<SaveRecorder*>(SaveRecorderBase::GetInstance())) recorder->CancelAutoSave();
    Terminate();
}

}  // namespace quorvel
