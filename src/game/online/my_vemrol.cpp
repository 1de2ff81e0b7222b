#include "game/online/my_vemrol.h"

#include "framework/app/application.h"
#include "framework/base/log.h"
#include "framework/io/player_prefs.h"
#include "host/settings.h"

namespace game {

void OfferwallClient::Connect(const String& /*key*/, MyVemrol& listener) {
    listener.HandleOnConnectFailure();
}

MyVemrol* MyVemrol::Running() {
    return dynamic_cast<MyVemrol*>(installed ? &*installed : nullptr);
}

MyVemrol& MyVemrol::GetInstance() {
    MyVemrol* const current = Running();
    return current ? *current : Start(Make<OfferwallClient>());
}

void MyVemrol::Quit() {
    if (std::exchange(initialize_, false)) client_->Disconnect();
}

void MyVemrol::QuitRunning() {
    if (MyVemrol* const current = Running()) current->Quit();
}

MyVemrol& MyVemrol::Start(Ref<OfferwallClient> client) {
    const auto wrapper = Make<MyVemrol>(client);
    installed = wrapper;
    Print("connecting");
    client->Connect(host::settings::GetString("offerwall.sdk_key"), *wrapper);
    return *wrapper;
}

void MyVemrol::Print(const String& text) {
    Log::Println("[Vemrol] " + text);
}

bool MyVemrol::Request(const String& placement) {
    const bool connected = client_->IsConnected();
    offerState_ = connected ? OfferState::Start : OfferState::Failed;
    if (connected) client_->RequestContent(placement);
    return connected;
}

void MyVemrol::AddBalance(int add) {
    balance_ += add;
    PlayerPrefs::SetInt(PREFS_KEY, balance_);
    PlayerPrefs::Save();
}

void MyVemrol::CallBalance() {
    IApplication::RunOnUiThread([this] { client_->GetCurrencyBalance(); }, true);
}

void MyVemrol::HandleOnConnectSuccess() {
    if (std::exchange(initialize_, true)) return;
    balance_ = PlayerPrefs::GetInt(PREFS_KEY);
}

void MyVemrol::HandlePlacementRequestSuccess(const String& placement) {
    if (!client_->IsContentAvailable(placement)) {
        offerState_ = OfferState::Failed;
    } else if (placement == OFFEREALL_NAME || placement == MOVIEAD_NAME) {
        offerState_ = OfferState::Disp;
    } else if (placement == "offerwall_unit") {
        client_->ShowContent(placement);
    }
}

void MyVemrol::HandlePlacementRequestFailure(const String& error) {
    Print("request failed: " + error);
    offerState_ = OfferState::Failed;
}

void MyVemrol::HandlePlacementContentReady(const String& placement) {
    if (!client_->IsContentAvailable(placement)) return Print("no content");
    client_->ShowContent(placement);
}

void MyVemrol::HandlePlacementContentDismiss() {
    offerState_ = OfferState::None;
    CallBalance();
}

// The balance moves to the device only once the client has spent it: credited first, a spend that failed would
// leave it with the client to be fetched and credited again, and so would a second answer that came meanwhile.
void MyVemrol::HandleGetCurrencyBalanceResponse(int balance) {
    if (balance < 1 || spending_ > 0) return;
    spending_ = balance;
    client_->SpendCurrency(balance);
}

void MyVemrol::HandleSpendCurrencyResponse() {
    AddBalance(std::exchange(spending_, 0));
}

void MyVemrol::HandleSpendCurrencyResponseFailure(const String& error) {
    Print("spending failed: " + error);
    spending_ = 0;
}

}  // namespace game
