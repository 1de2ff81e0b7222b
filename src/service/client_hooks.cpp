#include "service/client_hooks.h"

#include "framework/app/service_hooks.h"
#include "service/analytics_tracker.h"
#include "service/notify_manager.h"
#include "service/quorvel_account.h"
#include "service/quorvel_base.h"

namespace quorvel::service {
namespace {

QuorvelBase& Client() {
    return QuorvelBase::GetInstance();
}

void TellNotifyManager(void (NotifyManager::*operation)()) {
    if (const Ref<NotifyManager> manager = NotifyManager::GetInstance()) (*manager.*operation)();
}

class ClientHooks : public ServiceHooks {
public:
    void ConnectTime() override {
        const auto connection = Client().ReadyConnection();
        Client().ConnectTime();
    }

    Bytes ConnectToHost(const String& host, const String& cgi, const Bytes& send) override {
        return QuorvelBase::SConnect(host, cgi, send);
    }

    std::optional<std::vector<AppEdition>> GetAppEditions() override {
        std::vector<AppEdition> editions;
        for (const GameAppli& app : Client().GetAppList(false, false)) {
            editions.push_back({app.Language, app.AndPkg, app.IOSPkg, app.IOSId});
        }
        return editions;
    }

    void ConnectUser(const String& operationMode, const String& other) override {
        const auto connection = Client().ReadyConnection();
        Client().ConnectUser(operationMode, other);
    }

    String GetUserId() override { return Client().GetUserId(); }
    String GetFriendId() override { return Client().GetFriendId(); }
    void Update() override { Client().Update(); }
    void Finish() override { Client().Finish(); }
    void Save() override { Client().Save(); }
    void OnSaveGameBegin() override { Client().OnSaveGameBegin(); }
    void OnSaveGameEnd() override { Client().OnSaveGameEnd(); }
    void EnableReserveSave() override { Client().SetReserveSaveEnable(true); }
    bool IsPlaying() override { return Client().IsGamePlaying(); }
    void SetGameState(bool playing) override { Client().SetGameState(playing); }
    bool HasAsyncConnects() override { return Client().IsLogin() && Client().GetAsyncConnectNum() > 0; }

    void ExecuteAsyncConnects() override {
        const auto connection = Client().ReadyConnection();
        QuorvelBase::ExecuteAsyncConnects();
    }

    void ScheduleNotifications() override { TellNotifyManager(&NotifyManager::DoNotify); }
    void CancelNotifications() override { TellNotifyManager(&NotifyManager::DoCancel); }
    void UpdateNotifications() override { TellNotifyManager(&NotifyManager::UpdateValues); }
    void SetupAnalytics() override { AnalyticsTracker::Setup(); }
    void DispatchPageView() override { AnalyticsTracker::DispatchPageView(); }

    void TrackPageView(const String& trackingId, const Array<String>& path) override {
        AnalyticsTracker::TrackPageView(true, trackingId, path);
    }

    void ResumeAccount() override {
        if (QuorvelAccount::IsOpendLoginPage) QuorvelAccount::Resume();
    }
};

ClientHooks& Hooks() {
    static ClientHooks hooks;
    return hooks;
}

}  // namespace

void InstallHooks() {
    ServiceHooks::Install(&Hooks());
}

}  // namespace quorvel::service
