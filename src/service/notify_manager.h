// NotifyManager: local notifications, the values that arrive with them, and push messages.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

class NotifyManager : public Object {
public:
    enum FilterLevel : int { None = 0, Important = 1, Middle = 2, All = 3 };

    static constexpr const char* NOTIFY_DATA_PREFS = "_notification_data";
    static constexpr int DEFAULT_PUSH_ID = 100;

    NotifyManager();

    /// Null until the game has made its manager.
    static Ref<NotifyManager> GetInstance() { return instance_; }

    /// Schedules a notification `delay` milliseconds from now; `SendText` lays it out on several lines.
    void SendString(int id, int64_t delay, const String& text, const String& customField);
    void SendString(int64_t delay, const String& text, const String& customField);
    void SendText(int id, int64_t delay, const String& text, const String& customField);
    void SendText(int64_t delay, const String& text, const String& customField);

    /// For when the game goes to the background, and when it returns.
    void DoNotify();
    void DoCancel();

    int GetFilterLevel() const { return filterLevel_; }
    void SetFilterLevel(int level);
    bool IsPushEnable() const { return pushEnable_; }
    void SetPushEnable(bool enable) { pushEnable_ = enable; }

    /// Takes over the values of the notifications that have arrived. They are kept until removed.
    void UpdateValues();
    int GetValuesNum() const { return static_cast<int>(values_.size()); }

    /// Null for an index outside the list.
    String GetValue(int index) const;
    void RemoveValues(const Array<int>& indices);
    void ClearValues();
    void SaveValues();

    /// Tells the notification service this device's token, on a worker.
    static void RegistFcmToken();

    void SendPushString(int id, const String& friendId, const String& text, const String& customField);
    void SendPushString(const String& friendId, const String& text, const String& customField);
    void SendPushText(int id, const String& friendId, const String& text, const String& customField);
    void SendPushText(const String& friendId, const String& text, const String& customField);

    static inline Ref<NotifyManager> instance_;

protected:
    /// The moment to schedule the game's notifications.
    virtual void OnNotify() {}
    virtual void OnReceiveValue() {}

private:
    std::vector<String> values_;
    bool pushEnable_ = false;
    int filterLevel_ = All;
};

}  // namespace quorvel
