// The client's life cycle: choosing the server, and the start-up behind the title screen.
#include "service/quorvel_base.h"

#include "framework/app/application.h"
#include "framework/app/form_manager_base.h"
#include "framework/base/config.h"
#include "framework/base/regex.h"
#include "framework/io/player_prefs.h"
#include "framework/platform/dialog.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/text/language.h"
#include "service/analytics_tracker.h"
#include "service/client_environment.h"
#include "service/client_hooks.h"

namespace quorvel {
namespace {

constexpr int COMPLETE = 100;
constexpr int LOGIN_TASKS = 2;
constexpr int PROGRESS_AFTER_LOGIN = 50;
constexpr int DEFAULT_LOG_DIGIT = 2;
constexpr int64_t NETWORK_RECHECK_MILLIS = 500;

class QuorvelDummy : public QuorvelBase {
public:
    void Save() override {}
    void SaveAll() override {}
};

Ref<QuorvelBase> instance_;
Ref<QuorvelBase> dummy_;

int ShowDialog(int type, const String& title, const String& text, const Array<String>& buttons = nullptr) {
    return ui::Call([&] {
        const auto dialog = Make<Dialog>(type, title);
        dialog->SetText(text);
        dialog->SetButtons(buttons);
        return dialog->Show();
    });
}

int ShowMessage(int type, const String& text) {
    return ShowDialog(type, "ﾒｯｾｰｼﾞ", text);
}

bool Confirm(const String& text) {
    return ShowMessage(Dialog::DIALOG_YESNO, text) == Dialog::BUTTON_YES;
}

/// True when the player wants the network checked again.
bool AskToReconnect() {
    const bool japanese = Language::Japanese();
    const String title = japanese ? "接続確認" : "Connection";
    const String text =
        japanese ? "ネットワークが検出されませんでした。\n電波が無いか、通信が許可されていない可能性があります。"
                 : "Network was not detected. \nOr radio waves do not, there is a possibility that "
                   "the communication is not permitted.";
    if (Config::GUI_DIALOG) {
        ShowDialog(Dialog::DIALOG_ERROR, title, text);
        return false;
    }
    const String buttons = japanese ? "再接続,中止" : "Retry,Cancel";
    return ShowDialog(Dialog::DIALOG_YESNO, title, text, buttons.Split(u',')) == Dialog::BUTTON_YES;
}

void EndApplication() {
    ui::Run([] {
        IApplication::instance_->GetFormManager()->RemoveAllForms();
        IApplication::instance_->Terminate();
    });
}

}  // namespace

QuorvelBase& QuorvelBase::GetInstance() {
    if (instance_) return *instance_;
    if (!dummy_) {
        dummy_ = Make<QuorvelDummy>();
        dummy_->LoadAppList();
    }
    return *dummy_;
}

void QuorvelBase::Install(Ref<QuorvelBase> client) {
    instance_ = std::move(client);
    service::InstallHooks();
}

bool QuorvelBase::IsInstalled() {
    return instance_ != nullptr;
}

void QuorvelBase::Init(int ver, const String& devHost, const String& pubHost, const Bytes& data, int networkLevel) {
    if (init_) return;
    const bool reset = PlayerPrefs::GetInt(PREF_RESET) == 1;
    Finish();
    appliVersion_ = ver;
    networkLevel_ = networkLevel;
    accountType_ = ACCOUNT_NONE;
    pubHost_ = pubHost;
    publicHost_ = pubHost;
    developHost_ = devHost;
    accessCounter_.clear();
    userCounter_.clear();
    ResetStartProcesses();
    LoadAppList();
    Load(reset ? nullptr : data);

    if (!OfflineMode && !ConfirmServer()) {
        init_ = true;
        EndApplication();
        return;
    }
    ChooseHost();
    CountBoot();
    init_ = true;
    Save();
    if (reset) {
        PlayerPrefs::DeleteKey(PREF_RESET);
        PlayerPrefs::Save();
    }
}

void QuorvelBase::ResetStartProcesses() {
    prgStart_ = {0, 0};
    processNow_ = 0;
    processList_.clear();
    AddStartProcess("login", LOGIN_TASKS);
    AddStartProcess("applist");
    AddStartProcess("start");
    const size_t ownProcesses = processList_.size();
    OnInit();
    if (processList_.size() > ownProcesses) processProgressOn_ = true;
    AddStartProcess("end");
}

/// Warns a developer whose account belongs to the other kind of server; false when they would rather stop.
bool QuorvelBase::ConfirmServer() {
    const bool development = service::IsDevelopment();
    if (accountType_ == ACCOUNT_DEVELOPMENT && !development) {
        ShowMessage(Dialog::DIALOG_INFO, "開発サーバーのユーザーIDです。\n開発サーバーへ接続します。");
    } else if (accountType_ == ACCOUNT_PUBLIC && development) {
        if (!Config::GUI_DIALOG) return AskWhichServer();
        ShowMessage(Dialog::DIALOG_INFO, "本番サーバーのユーザーIDです。\n本番サーバーへ接続します。");
    }
    return true;
}

bool QuorvelBase::AskWhichServer() {
    while (true) {
        const int answer =
            ShowMessage(Dialog::DIALOG_YESNOCANCEL, "本番サーバーのユーザーIDです。\n本番サーバーへ接続しますか？");
        if (answer == Dialog::BUTTON_YES) {
            if (Confirm("本番サーバーへ接続します。")) return true;
        } else if (answer != Dialog::BUTTON_NO) {
            return false;
        } else if (Confirm("開発サーバーへ接続します。")) {
            accountType_ = ACCOUNT_DEVELOPMENT;
            return true;
        }
    }
}

void QuorvelBase::ChooseHost() {
    const bool development =
        accountType_ == ACCOUNT_NONE ? service::IsDevelopment() : accountType_ == ACCOUNT_DEVELOPMENT;
    COMMON_SERVER = service::CommonServer(development);
    host_ = service::NormaliseHost(development ? developHost_ : publicHost_);
}

void QuorvelBase::CountBoot() {
    if (startCount_ == 0) AccessCounter(ACCESSCOUNT_COMMON, "first_boot", 1);
    AccessCounter(ACCESSCOUNT_COMMON, "boot", 1);
    if (startCount_ != INT32_MAX) startCount_++;
}

void QuorvelBase::Start() {
    if (!init_) throw Exception("QuorvelServiceが初期化されていません");
    if (start_) return;
    prgStart_ = {0, 0};
    if (!OfflineMode && networkLevel_ > NETLEVEL_LOW && !ui::Call([this] { return AwaitNetwork(); })) {
        EndApplication();
        return;
    }
    if (Config::DEBUG) WarnOfBlockedHost();
    for (; processNow_ < std::ssize(processList_); processNow_++) {
        RunStartProcess(String(processList_[processNow_].Name));
    }
}

bool QuorvelBase::CheckNetwork() {
    // A desktop cannot tell beforehand, and the server may well be on this machine: a request reports its own failure.
    return true;
}

bool QuorvelBase::AwaitNetwork() {
    while (!CheckNetwork()) {
        if (!AskToReconnect()) return false;
        Thread::Sleep(NETWORK_RECHECK_MILLIS);
    }
    return true;
}

void QuorvelBase::WarnOfBlockedHost() {
    static const Regex RENTED_OR_NUMERIC(R"(\.vs\.|\bvps[0-9.-]|\b[0-9]+(\.[0-9]+){3}\b)");
    if (!RENTED_OR_NUMERIC.IsMatch(pubHost_)) return;
    QuorvelPlugin::ShowToast(
        "『" + pubHost_ + "』は海外でブロックされる可能性があります。\n別の名前でドメインを登録しましょう。", 0);
}

void QuorvelBase::RunStartProcess(const String& name) {
    if (name == "login") {
        ConnectLogin(false, networkLevel_ >= NETLEVEL_HIGH || (networkLevel_ == NETLEVEL_MIDDLE && !CheckNetwork()));
        SetSystemStartProgress(PROGRESS_AFTER_LOGIN);
    } else if (name == "applist") {
        RefreshAppList();
        SetSystemStartProgress(COMPLETE);
    } else if (name == "start") {
        OnStart();
    } else if (name == "end") {
        prgStart_[PRGSTART_GAME] = COMPLETE;
        start_ = true;
        AnalyticsTracker::DispatchPageView();
    } else {
        OnStart(name);
    }
}

void QuorvelBase::AddStartProcess(const String& name, int taskCount, int weight) {
    processList_.push_back({name, taskCount, weight});
}

void QuorvelBase::SetSystemStartProgress(int progress) {
    prgStart_[PRGSTART_SYSTEM] = std::clamp(progress, prgStart_[PRGSTART_SYSTEM], COMPLETE);
}

void QuorvelBase::SetOnStartProgress(int progress) {
    prgStart_[PRGSTART_GAME] = std::clamp(progress, prgStart_[PRGSTART_GAME], COMPLETE);
}

int QuorvelBase::GetStartProgress() const {
    if (!processProgressOn_) return (prgStart_[PRGSTART_SYSTEM] + prgStart_[PRGSTART_GAME]) / 2;
    int total = 0;
    int done = 0;
    for (int i = 0; i < std::ssize(processList_); i++) {
        const StartProcess& process = processList_[i];
        total += process.Weight;
        if (i < processNow_) done += process.Weight;
        if (i == processNow_ && process.TaskCount != 0) done += process.Weight * process.TaskIndex / process.TaskCount;
    }
    return total == 0 ? 0 : done * COMPLETE / total;
}

void QuorvelBase::Reset() {
    ui::Run([] {
        PlayerPrefs::SetInt(PREF_RESET, 1);
        PlayerPrefs::Save();
    });
}

void QuorvelBase::Restart(const String& userId) {
    const bool wasInitialised = init_;
    ExecuteAsyncConnects();
    Reset();
    if (wasInitialised) {
        init_ = false;
        start_ = false;
        login_ = false;
        userId_ = userId;
        friendId_ = "";
        netUserId_ = "";
        flag_ = 0;
    }
    ui::Run([this] { Init(appliVersion_, developHost_, publicHost_, nullptr, networkLevel_); });
    if (IApplication::instance_ && IApplication::instance_->termination_) return;
    Start();
    Save();
}

void QuorvelBase::Update() {
    UpdateBackupReserve();
}

void QuorvelBase::SetOfflineMode(bool offline) {
    OfflineMode = offline;
    IsUpdateAppList = !offline;
    IsUpdateLineup = !offline;
}

void QuorvelBase::SetLogLevel(const String& cgi, int send, int recv, int query) {
    const auto digit = [](int level) { return level == -1 ? DEFAULT_LOG_DIGIT : level; };
    cgiLogLevel_[cgi] = digit(send) * 100 + digit(recv) * 10 + digit(query);
}

void QuorvelBase::SetReserveSave(bool all) {
    reserveSave = std::max(reserveSave, all ? RESERVE_ALL : RESERVE_SYSTEM);
}

}  // namespace quorvel
