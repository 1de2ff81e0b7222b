// MyVemrol: the game's side of the offerwall and its videos.
#pragma once

#include "runtime/runtime.h"
#include "service/vemrol.h"

namespace game {

class Vemrol;

/// The advertiser's client, which reports back to the `Handle` operations. This one is the desktop's: it never
/// connects.
class OfferwallClient {
public:
    virtual ~OfferwallClient() = default;

    /// Reports the connection to `listener`'s connect callbacks.
    virtual void Connect(const String& key, Vemrol& listener);
    /// Drops every callback.
    virtual void Disconnect() {}
    /// The placement, currency and video callbacks from here on go to `listener`.
    virtual void Listen(Vemrol& /*listener*/) {}
    virtual bool IsConnected() const { return false; }
    /// Whether the player has forbidden the tracking that offers need.
    virtual bool IsRestricted() const { return false; }

    /// The handle of a new placement of that name.
    virtual String CreatePlacement(const String& name) { return name; }
    virtual void RequestContent(const String& /*placement*/) {}
    virtual bool IsContentAvailable(const String& /*placement*/) const { return false; }
    virtual void ShowContent(const String& /*placement*/) {}
    virtual void CompleteAction(const String& /*action*/) {}

    virtual void GetCurrencyBalance() {}
    virtual void SpendCurrency(int /*amount*/) {}
    virtual void ShowDefaultEarnedCurrencyAlert() {}
    virtual void SetDeviceToken(const String& /*token*/) {}
};

/// The offerwall and its videos on the advertiser's client: three placements, and the balance that their currency
/// becomes on this device. The one that runs is `IVemrol::installed`, which `MyVemrol::Start` sets, since a
/// constructor cannot hand out a reference to itself.
class Vemrol : public IVemrol {
public:
    enum class OfferState { None, Start, Failed, Disp };

    static constexpr const char* PREFS_KEY = "_Vemrol";

    Vemrol(Ref<OfferwallClient> client, const String& key, const String& offerwallName, const String& movieName,
           const String& freeMovieName, bool log);
    /// Without videos.
    Vemrol(Ref<OfferwallClient> client, const String& key, const String& offerwallName, bool log)
        : Vemrol(std::move(client), key, offerwallName, nullptr, nullptr, log) {}

    /// Asks the client to connect with the key.
    void Start();
    /// Lets the client go, once it has connected.
    void Quit();
    /// Once connected: the stored balance, the callbacks and the placements.
    void Init();

    // Each asks for content; false, and `Failed`, when the request cannot be made.
    bool ShowOffers() { return Request(offerwallPlacement_); }
    bool ShowMovie() { return Request(moviePlacement_); }
    bool ShowFreeMovie() { return Request(freeMoviePlacement_); }
    OfferState GetOfferState() const { return offerState_; }
    /// Asked of the offerwall client, which stands for the plugin's `IsVemrolRestriction` here: the client is what
    /// knows whether the player limits the tracking that offers need.
    bool IsRestricted() const { return client_->IsRestricted(); }

    /// What has been earned and waits on this device to become medals.
    int GetBalance() const { return balance_; }
    void AddBalance(int add);
    void SubBalance(int sub) { AddBalance(-std::min(sub, balance_)); }

    void CallBalance() override;
    void SetDeviceToken(const String& token) override { client_->SetDeviceToken(token); }
    void CompleteAction(const String& actionId) override { client_->CompleteAction(actionId); }
    /// The desktop's client has no Android settings, so no push key of its own.
    bool HasPushKey() const override { return false; }

    // The client's callbacks: each writes its line to the log.
    virtual void HandlePlacementRequestSuccess(const String& placement);
    virtual void HandlePlacementRequestFailure(const String& error);
    virtual void HandlePlacementContentReady(const String& placement);
    virtual void HandlePlacementContentShow(const String& placement) { Print("content shown: " + placement); }
    virtual void HandlePlacementContentDismiss();
    virtual void HandleOnPurchaseRequest(const String& action);
    virtual void HandleOnRewardRequest(const String& action);
    virtual void HandleAwardCurrencyResponse(int balance) { Print(Concat("currency awarded, balance ", balance)); }
    virtual void HandleAwardCurrencyResponseFailure(const String& error) { Print("award failed: " + error); }
    virtual void HandleGetCurrencyBalanceResponse(const String& currencyName, int balance);
    virtual void HandleGetCurrencyBalanceResponseFailure(const String& error) { Print("balance failed: " + error); }
    virtual void HandleSpendCurrencyResponse();
    virtual void HandleSpendCurrencyResponseFailure(const String& error);
    virtual void HandleEarnedCurrency(const String& currencyName, int amount);
    virtual void HandleVideoStart() { Print("video started"); }
    virtual void HandleVideoError(const String& status) { Print("video failed: " + status); }
    virtual void HandleVideoComplete() { Print("video complete"); }
    virtual void HandleOnConnectSuccess();
    virtual void HandleOnConnectFailure() { Print("connect failed"); }

    /// Logged only when the wrapper logs.
    void Print(const String& text) const;

private:
    bool Request(const String& placement);

    Ref<OfferwallClient> client_;
    String key_;
    String offerwallName_;
    String movieName_;
    String freeMovieName_;
    // Created once the client has connected; null before.
    String offerwallPlacement_;
    String moviePlacement_;
    String freeMoviePlacement_;
    bool contentIsReadyForPlacement_ = false;
    bool initialize_ = false;
    int balance_ = 0;
    /// Videos without an offerwall, whose closing fetches no balance.
    bool movieOnly_ = false;
    bool log_ = false;
    OfferState offerState_ = OfferState::None;
    int spending_ = 0;  ///< Asked of the client, and credited once it confirms.
};

/// The game's offerwall and videos.
class MyVemrol final : public Vemrol {
public:
    static constexpr const char* OFFEREALL_NAME = "GetFreeMedal";
    static constexpr const char* MOVIEAD_NAME = "PlayAd";
    static constexpr const char* FREEAD_NAME = "FreeAd";
    /// The offerwall's key, which is a setting rather than a constant of the program.
    static String SDK_KEY();

    /// Starts one on the desktop's client if there is none.
    static MyVemrol& GetInstance();
    /// Replaces the instance by one that connects through `client`.
    static MyVemrol& Start(Ref<OfferwallClient> client);
    /// Quits the one that runs, if there is one; the program calls it as it ends.
    static void QuitRunning();

    explicit MyVemrol(Ref<OfferwallClient> client);

private:
    static MyVemrol* Running();
};

}  // namespace game
