#include "game/core/main.h"

#include "framework/app/canvas.h"
#include "framework/app/sound_base.h"
#include "framework/app/sound_player.h"
#include "framework/base/config.h"
#include "framework/base/exceptions.h"
#include "framework/base/jlocale.h"
#include "framework/base/log.h"
#include "framework/io/file_failure.h"
#include "framework/io/http.h"
#include "framework/io/player_prefs.h"
#include "framework/platform/dialog.h"
#include "framework/platform/plugin_services.h"
#include "framework/render/graphics.h"
#include "framework/text/language.h"
#include "game/core/analytics.h"
#include "game/core/app_data.h"
#include "game/core/game_services.h"
#include "game/core/my_config.h"
#include "game/core/sounds.h"
#include "game/online/login_form.h"
#include "game/online/my_vemrol.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "game/screen/race_form.h"
#include "game/screen/sp_form.h"
#include "game/screen/title_form.h"
#include "host/frame_loop.h"
#include "host/screen.h"

namespace game {
namespace {

constexpr int VIEWPORT_WIDTH = 240;
constexpr int VIEWPORT_HEIGHT = 280;

constexpr int DEFAULT_FPS = 20;
constexpr int UNLIMITED_FPS = 120;
constexpr int FAST_FPS = 400;
constexpr int SLOW_FPS = 2;

/// The start is over once the base or a race has been drawn, with the pictures that it decodes first.
void EndTheStartInPlay(const FormManager& forms) {
    if (forms.IsFormChanging()) return;
    const Ref<FormBase> main = forms.GetDownForm();
    const AppData& state = App();
    if (main && (main == state.frmGame_ || main == state.frmRace_)) host::EndOfStart();
}

void ApplyDeveloperFrameRates(FormManager& forms) {
    Canvas& canvas = Canvas::GetInstance();
    if (Config::FPS_UNLIMITED) forms.SetTargetFps(UNLIMITED_FPS);
    if (Config::DEBUG_FAST && canvas.CheckKeyState(Canvas::KEY_4)) forms.SetTargetFps(FAST_FPS);
    if (Config::DEBUG_SLOW && canvas.CheckKeyState(Canvas::KEY_ASTERISK)) forms.SetTargetFps(SLOW_FPS);
}

int ShowDialog(int type, const String& title, const String& text) {
    const Ref<Dialog> dialog = Make<Dialog>(type, title);
    dialog->SetText(text);
    return dialog->Show();
}

bool AskToSendError() {
    const String question = app::LT(
        "エラーが発生しました。\n問題解決の為にエラー情報を送信して頂けませんか？\n（※個人情報は送信されません）");
    return ShowDialog(Dialog::DIALOG_YESNO, app::LT("ｴﾗｰ"), question) == Dialog::BUTTON_YES;
}

void LogError(const Exception& error) {
    try {
        app::AddErrorLog(Concat("国ｺｰﾄﾞ:", JLocale::GetDefault().GetCountry(), "\n"));
    } catch (const Exception&) {
        // The report is of use without the country.
    }
    app::AddErrorLog(Concat("e:", error.ToString(), "\n"));
    app::AddErrorLog(Concat("http_utl:", Http::GetErrorUrl(), "\n"));
    app::AddErrorLog(Concat("http_err:", Http::GetErrorText(), "\n"));
}

}  // namespace

Main& Main::GetInstance() {
    return *Cast<Main>(instance_);
}

void Main::SetJingle(Ref<SoundBase> sound, int wait) {
    jingle_ = std::move(sound);
    jingleWait_ = wait;
    const int musicVolume = jingle_ ? 0 : SysSaveInt(SYSSAVEI_BGM_LEVEL) * app::VOLUME_PER_LEVEL;
    SoundPlayer::GetInstance().SetVolume(SoundPlayer::TYPE_BGM, musicVolume);
}

// The game's settings are a namespace described by a type of its own, which the framework cannot find by a class's
// name: named here, it is the same `MyConfig` that is copied over the framework's.
const TypeInfo* Main::GetConfigType() {
    return &MyConfig::GetType();
}

Ref<FormManagerBase> Main::GetFormManager() {
    return RefOf(FormManager::GetInstance());
}

void Main::OnCreate() {
    IApplication::OnCreate();
    AppPlugin::Init(Language::Get(), Config::PRINT);
    SetViewport(VIEWPORT_WIDTH, VIEWPORT_HEIGHT);
    const AppData& state = AppData::GetInstance();

    Canvas& canvas = Canvas::GetInstance();
    canvas.SetBackground(Graphics::GetColorOfRGB(0, 0, 0));
    FormManager& forms = FormManager::GetInstance();
    canvas.SetDisplayCurrent(*this);
    forms.ChangeCurrentForm(state.frmTitle_, false);

    Language::LoadTranslateTable();
    if (LoginForm::GetKey() == "") LoginForm::SetKey();
    // The offerwall's wrapper is a component of the scene where the engine gives one, and here a part of the
    // program: started with it, so that the service client finds it when it asks for the balance of a new or loaded
    // game, and quit as the program ends.
    MyVemrol::GetInstance();
}

void Main::OnResume() {
    if (LoginForm::flgLogin) StartRoutine(Make<LoginForm>()->GetUsrObjIdFromSrv(LoginForm::GetKey()));
}

void Main::OnSuspend() {
    analytics::AnalyticsTracker::DispatchPageView();
}

bool Main::TellStartTrouble() {
    if (!startTrouble_) return false;
    const StartTrouble trouble = *std::exchange(startTrouble_, std::nullopt);
    const String where = DescribeFileFailure(trouble.failure);
    if (!trouble.fatal) {
        ShowDialog(Dialog::DIALOG_WARNING, app::LT("メッセージ"),
                   Concat(app::LT("ゲームサーバーを起動できないため、オンラインの機能は使えません。"), "\n", where));
        return false;
    }
    ShowDialog(Dialog::DIALOG_INFO, app::LT("確認"), Concat(app::LT("起動できません。"), "\n", where));
    host::SetExitFailed();
    CloseAllForms();
    return true;
}

void Main::OnUpdate() {
    // A desktop's start can meet what a phone's cannot (no data folder, no local game server, a settings file that
    // cannot be kept); the first updates tell the player of it before the forms run.
    if (TellStartTrouble()) return;
    // Settings that cannot be kept do not stop the game, but the player must know before changing them.
    if (const String trouble = PlayerPrefs::TakeTroubleText(); !trouble.IsNull()) {
        ShowDialog(Dialog::DIALOG_WARNING, app::LT("メッセージ"), trouble);
    }
    FormManager& forms = FormManager::GetInstance();
    forms.SetTargetFps(App().save_ ? SaveInt(SAVEI_FRAMERATE) : DEFAULT_FPS);
    try {
        forms.Execute();
        UpdateJingle();
        ApplyDeveloperFrameRates(forms);
        host::SetTargetFrameRate(forms.GetTargetFps());
        // The frame limiter paces the frames, which the display's refresh would otherwise cap. The swap interval is
        // set only when something (the splash screen's end) has put the vertical sync back on.
        if (host::GetVSyncCount() != 0) host::SetVSyncCount(0);
    } catch (const NotPermitException& e) {
        // A desktop has no storage permission for the player to grant, so the refused file or folder is named with
        // what to do in place of the permission advice of the display message, which is shown when no file is known.
        const String where = DescribeFileFailure(e);
        ShowDialog(Dialog::DIALOG_INFO, app::LT("確認"),
                   app::LT("起動できません。") + "<br>" + (where.IsNull() ? e.DisplayMessage() : where));
        // As for any start that cannot go on, whatever ran the program learns it from the exit status.
        host::SetExitFailed();
        CloseAllForms();
    } catch (const Exception& e) {
        if (Config::PRINT) Log::Info(e);
        if (AskToSendError()) {
            LogError(e);
            SpForm::Show(std::current_exception(), true);
        } else {
            CloseAllForms();
        }
    }
}

void Main::OnDraw() {
    FormManager& forms = FormManager::GetInstance();
    try {
        forms.OnDraw();
    } catch (const Exception& e) {
        Log::Info(e);
    }
    // The host's memory handling, which no player sees: the start's pictures are decoded by now.
    EndTheStartInPlay(forms);
}

void Main::OnDestroy() {
    // The offerwall's wrapper that the start began.
    MyVemrol::QuitRunning();
    AppPlugin::Finish();
}

void Main::UpdateJingle() {
    if (!jingle_) return;
    const int state = jingle_->GetState();
    if (state != SoundBase::PAUSED && state != SoundBase::NO_DATA) return;
    if (jingleWait_-- <= 0) SetJingle(nullptr, app::JINGLE_WAIT);
}

void Main::CloseAllForms() {
    FormManager& forms = FormManager::GetInstance();
    forms.RemoveAllForms();
    if (forms.GetFormsNum() == 0) Terminate();
}

}  // namespace game
