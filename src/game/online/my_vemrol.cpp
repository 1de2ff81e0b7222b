/*
 * Carries an ad client from connection to paid-out currency, and keeps the resulting balance in
 * the player's preferences. `Start` asks for a connection, and the success callback runs `Init`,
 * which alone creates the placements that every request needs. Requests are answered through the
 * `Handle` callbacks, which move `offerState_` along. Currency takes its own path: `CallBalance`
 * asks for it, the answer is spent at the client, and the confirmation of that spend adds it to
 * the stored balance. `MyVemrol` supplies the names and key and puts itself into `installed`.
 */
#include "game/online/my_vemrol.h"

#include "framework/app/application.h"
#include "framework/base/log.h"
#include "framework/io/player_prefs.h"
#include "host/settings.h"

namespace game {

// The failure is reported before `Connect` returns. With this client `Init` therefore never runs,
// the placements stay null and every request is refused.
void OfferwallClient::Connect(const String& /*key*/, Vemrol& listener) {
    listener.HandleOnConnectFailure();
}

// `movieOnly_` needs a missing offerwall name and at least one video name: null with "PlayAd"
// gives true, three missing names give false.
Vemrol::Vemrol(Ref<OfferwallClient> client, const String& key, const String& offerwallName, const String& movieName,
               const String& freeMovieName, bool log)
    : client_(std::move(client)),
      key_(key),
      offerwallName_(offerwallName),
      movieName_(movieName),
      freeMovieName_(freeMovieName),
      movieOnly_(offerwallName.IsNullOrEmpty() && !(movieName.IsNullOrEmpty() && freeMovieName.IsNullOrEmpty())),
      log_(log) {}

void Vemrol::Start() {
    Print("connecting");
    client_->Connect(key_, *this);
}

// Before `Init` has run there is nothing to disconnect, so a wrapper that never connected leaves
// quietly.
void Vemrol::Quit() {
    if (!initialize_) return;
    Print("quitting");
    client_->Disconnect();
}

void Vemrol::Init() {
    // A second connect success stops here, so the stored balance is not read over the current one
    // and no placement is created twice.
    if (std::exchange(initialize_, true)) return;
    balance_ = PlayerPrefs::GetInt(PREFS_KEY);
    Print(Concat("initialised, balance ", balance_));
    client_->Listen(*this);
    const auto create = [this](String& placement, const String& name) {
        // An empty name leaves its placement null, which `Request` then refuses.
        if (!name.IsNullOrEmpty() && placement.IsNull()) placement = client_->CreatePlacement(name);
    };
    create(offerwallPlacement_, offerwallName_);
    create(moviePlacement_, movieName_);
    create(freeMoviePlacement_, freeMovieName_);
}

void Vemrol::Print(const String& text) const {
    if (log_) Log::Info("[Vemrol] " + text);
}

bool Vemrol::Request(const String& placement) {
    // Set before the request goes out: a client that answers inside `RequestContent` has its
    // result kept, where a later assignment would overwrite it.
    offerState_ = OfferState::Start;
    const bool possible = client_->IsConnected() && !placement.IsNull();
    if (possible) {
        Print("requesting " + placement);
        client_->RequestContent(placement);
    } else {
        Print("cannot request content");
        offerState_ = OfferState::Failed;
    }
    return possible;
}

// Subtraction comes through here too. With a balance of 5, `SubBalance(8)` adds -5 and leaves 0.
// Each change is saved at once.
void Vemrol::AddBalance(int add) {
    balance_ += add;
    PlayerPrefs::SetInt(PREFS_KEY, balance_);
    PlayerPrefs::Save();
}

void Vemrol::CallBalance() {
    IApplication::RunOnUiThread([this] { client_->GetCurrencyBalance(); }, true);
}

void Vemrol::HandlePlacementRequestSuccess(const String& placement) {
    // A request can succeed and still bring nothing to show, which counts as a failure.
    if (!client_->IsContentAvailable(placement)) {
        Print("request answered without content: " + placement);
        offerState_ = OfferState::Failed;
        return;
    }
    Print("content available: " + placement);
    if (placement == offerwallPlacement_ || placement == moviePlacement_) {
        contentIsReadyForPlacement_ = true;
        offerState_ = OfferState::Disp;
    }
    if (placement == "offerwall_unit") client_->ShowContent(placement);
}

void Vemrol::HandlePlacementRequestFailure(const String& error) {
    Print("request failed: " + error);
    offerState_ = OfferState::Failed;
}

void Vemrol::HandlePlacementContentReady(const String& placement) {
    if (!client_->IsContentAvailable(placement)) return Print("no content");
    Print("showing " + placement);
    client_->ShowContent(placement);
}

void Vemrol::HandlePlacementContentDismiss() {
    Print("content dismissed");
    contentIsReadyForPlacement_ = false;
    offerState_ = OfferState::None;
    if (!movieOnly_) CallBalance();
}

// The balance moves to the device only once the client has spent it: credited first, a spend that failed would
// leave it with the client to be fetched and credited again, and so would a second answer that came meanwhile. An
// answer below zero would take medals from the device, so it is neither spent nor credited.
void Vemrol::HandleGetCurrencyBalanceResponse(const String& currencyName, int balance) {
    Print(Concat("balance ", balance, " ", currencyName));
    if (balance < 0 || spending_ > 0) return;
    // Noted before the client is asked, since a confirmation may arrive inside the call. For a
    // balance of 30, a second answer of 30 is dropped while this one is pending, and the
    // confirmation credits 30 once.
    spending_ = balance;
    client_->SpendCurrency(balance);
}

void Vemrol::HandleSpendCurrencyResponse() {
    Print(Concat("spent ", spending_));
    // The exchange clears the amount as it is credited, so a repeated confirmation adds 0 and the
    // next balance answer is accepted.
    AddBalance(std::exchange(spending_, 0));
}

void Vemrol::HandleSpendCurrencyResponseFailure(const String& error) {
    Print("spending failed: " + error);
    // Nothing is credited. Clearing the amount lets a later balance answer try again.
    spending_ = 0;
}

void Vemrol::HandleOnPurchaseRequest(const String& action) {
    Print("purchase request " + action);
    CompleteAction(action);
}

void Vemrol::HandleOnRewardRequest(const String& action) {
    Print("reward request " + action);
    CompleteAction(action);
}

void Vemrol::HandleEarnedCurrency(const String& currencyName, int amount) {
    Print(Concat("earned ", amount, " ", currencyName));
    client_->ShowDefaultEarnedCurrencyAlert();
}

void Vemrol::HandleOnConnectSuccess() {
    Print("connected");
    Init();
}

String MyVemrol::SDK_KEY() {
    return host::settings::GetString("offerwall.sdk_key");
}

MyVemrol::MyVemrol(Ref<OfferwallClient> client)
    : Vemrol(std::move(client), SDK_KEY(), OFFEREALL_NAME, MOVIEAD_NAME, FREEAD_NAME, true) {}

// Null when nothing is installed and also when the installed wrapper is of another class, in which
// case `GetInstance` puts a new one in its place.
MyVemrol* MyVemrol::Running() {
    return dynamic_cast<MyVemrol*>(installed ? &*installed : nullptr);
}

MyVemrol& MyVemrol::GetInstance() {
    MyVemrol* const current = Running();
    return current ? *current : Start(Make<OfferwallClient>());
}

void MyVemrol::QuitRunning() {
    if (MyVemrol* const current = Running()) current->Quit();
}

MyVemrol& MyVemrol::Start(Ref<OfferwallClient> client) {
    const auto wrapper = Make<MyVemrol>(std::move(client));
    // Installed before connecting, so that code reached from a connect callback finds this wrapper
    // instead of starting a second. The reference returned below relies on `installed` keeping the
    // object alive.
    installed = wrapper;
    // The qualified name is needed because the static `Start` of this class hides the base's.
    wrapper->Vemrol::Start();
    return *wrapper;
}

}  // namespace game
