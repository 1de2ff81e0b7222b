// MyVemrol: the game's side of the offerwall and its videos.
#pragma once

#include "runtime/runtime.h"
#include "service/vemrol.h"

namespace game {

class MyVemrol;

/// The advertiser's client, which reports back to the `Handle` operations. This one is the desktop's: it never
/// connects.
class OfferwallClient {
public:
    virtual ~OfferwallClient() = default;

    virtual void Connect(const String& key, MyVemrol& listener);
    virtual void Disconnect() {}
    virtual bool IsConnected() const { return false; }
    /// Whether the player has forbidden the tracking that offers need.
    virtual bool IsRestricted() const { return false; }

    virtual void RequestContent(const String& /*placement*/) {}
    virtual bool IsContentAvailable(const String& /*placement*/) const { return false; }
    virtual void ShowContent(const String& /*placement*/) {}
    virtual void CompleteAction(const String& /*action*/) {}

    virtual void GetCurrencyBalance() {}
    virtual void SpendCurrency(int /*amount*/) {}
    virtual void ShowDefaultEarnedCurrencyAlert() {}
    virtual void SetDeviceToken(const String& /*token*/) {}
};

class MyVemrol final : public IVemrol {
public:
    enum class OfferState { None, Start, Failed, Disp };

    static constexpr const char* OFFEREALL_NAME = "GetFreeMedal";
    static constexpr const char* MOVIEAD_NAME = "PlayAd";
    static constexpr const char* FREEAD_NAME = "FreeAd";
    static constexpr const char* PREFS_KEY = "_Vemrol";

    /// Starts one on the desktop's client if there is none.
    static MyVemrol& GetInstance();
    /// Replaces the instance by one that connects through `client`.
    static MyVemrol& Start(Ref<OfferwallClient> client);

    explicit MyVemrol(Ref<OfferwallClient> client) : client_(std::move(client)) {}
    /// Lets the client go, once it has connected.
    void Quit();
    /// Quits the one that runs, if there is one; the program calls it as it ends.
    static void QuitRunning();

    // Each asks for content; false, and `Failed`, when the request cannot be made.
    bool ShowOffers() { return Request(OFFEREALL_NAME); }
    bool ShowMovie() { return Request(MOVIEAD_NAME); }
    bool ShowFreeMovie() { return Request(FREEAD_NAME); }
    OfferState GetOfferState() const { return offerState_; }
    bool IsRestricted() const { return client_->IsRestricted(); }

    /// What has been earned and waits on this device to become medals.
    int GetBalance() const { return balance_; }
    void AddBalance(int add);
    void SubBalance(int sub) { AddBalance(-std::min(sub, balance_)); }

    void CallBalance() override;
    void SetDeviceToken(const String& token) override { client_->SetDeviceToken(token); }
    void CompleteAction(const String& actionId) override { client_->CompleteAction(actionId); }
    bool HasPushKey() const override { return false; }

    void HandleOnConnectSuccess();
    void HandleOnConnectFailure() { Print("connect failed"); }
    void HandlePlacementRequestSuccess(const String& placement);
    void HandlePlacementRequestFailure(const String& error);
    void HandlePlacementContentReady(const String& placement);
    void HandlePlacementContentShow(const String& placement) { Print("showing " + placement); }
    void HandlePlacementContentDismiss();
    void HandleOnPurchaseRequest(const String& action) { CompleteAction(action); }
    void HandleOnRewardRequest(const String& action) { CompleteAction(action); }
    void HandleAwardCurrencyResponse(int balance) { Print(Concat("awarded, balance ", balance)); }
    void HandleAwardCurrencyResponseFailure(const String& error) { Print("award failed: " + error); }
    void HandleGetCurrencyBalanceResponse(int balance);
    void HandleGetCurrencyBalanceResponseFailure(const String& error) { Print("balance failed: " + error); }
    void HandleSpendCurrencyResponse();
    void HandleSpendCurrencyResponseFailure(const String& error);
    void HandleEarnedCurrency() { client_->ShowDefaultEarnedCurrencyAlert(); }
    void HandleVideoStart() { Print("video started"); }
    void HandleVideoError(const String& status) { Print("video failed: " + status); }
    void HandleVideoComplete() { Print("video complete"); }

private:
    static void Print(const String& text);
    static MyVemrol* Running();
    bool Request(const String& placement);

    Ref<OfferwallClient> client_;
    OfferState offerState_ = OfferState::None;
    int balance_ = 0;
    bool initialize_ = false;  ///< The client has connected.
    int spending_ = 0;         ///< Asked of the client, and credited once it confirms.
};

}  // namespace game
