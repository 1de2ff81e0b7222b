#include "service/fcm_receiver.h"

#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/platform/quorvel_plugin.h"
#include "service/vemrol.h"

namespace quorvel {

void FCMReceiver::Start() {
    LogEnabled = Config::PRINT;
    client_->tokenRegistrationOnInit = true;
    client_->CheckDependencies([self = Self(this)](int status) {
        self->Print(Concat("Dependency status: ", status));
        if (status == PushClient::AVAILABLE) {
            self->Init();
        } else {
            self->Print("The dependencies could not be resolved.");
        }
    });
}

void FCMReceiver::Init() {
    if (std::exchange(initialized_, true)) return;
    Print("Init");
    client_->tokenReceived = [self = Self(this)](const String& token) { self->OnTokenReceived(token); };
}

void FCMReceiver::Quit() {
    if (!initialized_) return;
    Print("Quit");
    client_->tokenReceived = nullptr;
}

void FCMReceiver::OnTokenReceived(const String& token) const {
    Print("A token arrived.");
    try {
        QuorvelPlugin::SetGCMRegistrationId(token);
    } catch (const Exception& error) {
        Print(error.ToString());
    }
    if (IVemrol::installed) IVemrol::installed->SetDeviceToken(token);
}

void FCMReceiver::OnMessageReceived(const MessageData& fields, const MessageData& data) const {
    for (const MessageData* pairs : {&fields, &data}) {
        for (const auto& [key, value] : *pairs) {
            Print(key + ": " + value);
        }
    }
}

String FCMReceiver::GetString(const MessageData& data, const String& key) {
    const auto found = data.find(key);
    return found == data.end() ? nullptr : found->second;
}

void FCMReceiver::Print(const String& text) const {
    if (LogEnabled) Log::Println("[FCMReceiver] " + text);
}

}  // namespace quorvel
