// FCMReceiver: passes the device's push token on to the plugin and the offerwall.
#pragma once

#include <functional>
#include <map>

#include "runtime/runtime.h"

namespace quorvel {

/// The platform's push-messaging client. As it stands it is a desktop's, which has none.
class PushClient : public Object {
public:
    static constexpr int AVAILABLE = 0;
    static constexpr int UNAVAILABLE = 1;

    virtual void CheckDependencies(const std::function<void(int status)>& done) { done(UNAVAILABLE); }

    bool tokenRegistrationOnInit = false;
    std::function<void(const String& token)> tokenReceived;
};

class FCMReceiver : public Object {
public:
    using MessageData = std::map<String, String>;

    explicit FCMReceiver(Ref<PushClient> client) : client_(std::move(client)) {}

    void Start();
    void Quit();

    /// Logs a message's fields and data. Nothing subscribes it: values reach the game through the plugin.
    void OnMessageReceived(const MessageData& fields, const MessageData& data) const;

    /// Null for a missing key.
    static String GetString(const MessageData& data, const String& key);

    bool LogEnabled = false;

private:
    void Init();
    void OnTokenReceived(const String& token) const;
    void Print(const String& text) const;

    Ref<PushClient> client_;
    bool initialized_ = false;
};

}  // namespace quorvel
