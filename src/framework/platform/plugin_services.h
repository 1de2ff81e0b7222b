// The bridge's calls to other apps and to the services of other platforms.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "framework/app/bundle.h"
#include "framework/platform/quorvel_plugin.h"
#include "runtime/thread.h"

namespace host {
struct Intent;
}

namespace quorvel::QuorvelPlugin {

// Other apps

bool IsInstalledApplication(const String& packageName);
String InstalledApplicationList();

/// With `notInstalledMarket`, a missing app's store page opens instead.
bool LaunchApplication(const String& pkg, const String& args, bool notInstalledMarket);

/// The hub app's response code (-2 without that app), message, and bonus data or null.
Array<String> LaunchBonusFlow(const String& data, int requestCode);

/// Opens the chat (type 0) or the ranking (1) of the club app, or else the club's guide page.
void LaunchLobi(const String& data, int type, int number);
/// The club app's intent for `LaunchLobi`; nothing outside a device build.
std::optional<host::Intent> CreateLobiIntent(const String& data, int type, int number);
String GetClubSiteUrl();

void ShowShareChooser(const String& text, const String& url, const String& imagePath);

// The intent that started the application; null, or nothing, without one.

bool HasIntent();
String GetIntentAction();
String GetIntentPackage();
String GetIntentScheme();
std::optional<Bundle> GetIntentExtras();
void setEmptyIntent();

/// Each row of `extras` is a key and a value.
void SetResult(int resultCode, const Array<Array<String>>& extras);

// The club app and its tables

/// The four kinds of value that a row packs, as a typed value in place of a loose object: one of any other kind,
/// which would be packed as a string and fail with an invalid cast, cannot be put into a row at all.
using RecordValue = std::variant<int, String, Bytes, std::nullptr_t>;
/// A row of the club app's tables. Its entries keep the order in which they were added, which is the order that
/// they are packed in; a key given again replaces its value in its first place.
class Record {
public:
    using Entry = std::pair<String, RecordValue>;

    Record() = default;
    Record(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries)
            (*this)[entry.first] = entry.second;
    }

    RecordValue& operator[](const String& key) {
        const auto found = find(key);
        if (found != end()) return entries_[static_cast<size_t>(found - begin())].second;
        return entries_.emplace_back(key, RecordValue()).second;
    }
    std::vector<Entry>::const_iterator find(const String& key) const {
        return std::ranges::find(entries_, key, &Entry::first);
    }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool operator==(const Record&) const = default;

private:
    std::vector<Entry> entries_;
};

Bytes PackRecords(const Record& records);
void InsertSQL(const String& table, const Record& records);
void UpdateSQL(const String& table, const Record& records, const String& where, const Array<String>& whereArgs);
void DeleteSQL(const String& table, const String& where, const Array<String>& whereArgs);
bool ExistsSQL(const String& table, const String& where);

/// Null when there is no answer at all.
Array<Record> SelectSQL(const String& table, const String& get, const String& where);

bool IsInstalledQuorvelClub();
bool CloseQuorvelClub();

/// Null without the club app or its table; a table without a row, or whose first row holds no text under "account",
/// throws, and so do the cloud-data calls, which ask for it first.
String GetAccount();
Bytes GetCloudData();
void SetCloudData(const Bytes& data);

// Second names of operations in quorvel_plugin.h

inline void ClearNotifications(bool notify, bool alarm) {
    CancelNotifications(notify, alarm);
}

inline Array<String> GetNotificationDataDirect() {
    return GetNotificationData();
}

// Services of other platforms, which are inert in every build of this one

inline constexpr std::array REGION_NAMES = {"jp", "us", "eu", "asia", "hk", "ko", "tw"};

// clang-format off
inline int GetRegionIndex() { return 0; }
inline String GetRegionName() { return REGION_NAMES[0]; }
inline int IsPB() { return 0; }
inline int64_t GetServerResponseTime() { return 0; }

/// An empty step on the UI thread, which the caller waits for.
inline void Share(const String& /*text*/, const String& /*url*/, const String& /*textureUrl*/) { ui::Run([] {}); }
inline void startInputPanel(const String& /*title*/, const String& /*text*/, int /*maxLength*/) {}
inline bool isEndInputPanel() { return true; }
inline String getResultInputPanel() { return nullptr; }
inline void jumpStore(const String& /*ID*/) {}
inline void JumpStore(int64_t /*appID*/) {}
inline void jumpStoreBrannock() {}

inline bool CheckNotification() { return true; }
inline void jumpNotificationSettings() {}
/// An empty step on the UI thread, which the caller waits for.
inline void StartNotificationEnableDialog() { ui::Run([] {}); }
inline void QuestionDialog_PushNotify() {}

inline void BackupCreate() {}
inline bool BackupExists() { return false; }
inline bool BackupRestore() { return false; }
inline bool CopySaveDirectory(const String& /*src*/, const String& /*dst*/) { return false; }

inline void iCloudLoadStart(const String& /*key*/) {}
inline void iCloudLoadEnded() {}
inline void iCloudSave(const String& /*key*/, const Bytes& /*dat*/) {}
inline int iCloudLoadingCount() { return 0; }
inline bool iCloudCheckUpdateSync() { return false; }

inline void StartArcadeSplash() {}
inline bool IsEndArcadeSplash() { return true; }

inline void AuthenticateNativeUser() {}
inline bool IsAuthenticateNativeUser() { return false; }
inline String GetAuthenticateNativeUserName() { return nullptr; }
inline Ref<Image> GetAuthenticateNativeUserImage() { return nullptr; }

inline void ShowScores() {}
inline void SendScore(const String& /*scoreID*/, int64_t /*score*/) {}
inline void StartRankingLoad(const String& /*scoreIDs*/) {}
inline int IsEndRankingLoad() { return -1; }
inline String GetResultRankingLoad() { return ""; }

inline void TrophyInitialise() {}
inline void TrophyTerminate() {}
inline void TrophyUnlock(int /*trophyId*/) {}
inline bool TrophyIsUnlock(int /*trophyId*/) { return false; }
inline void AchievementShow() {}
inline void AchievementSend(const String& /*achievementID*/, int /*progress*/) {}
inline void AchievementLoad() {}
// clang-format on

/// Logs its failure: there is no achievement service to reset.
void AchievementResetAll();

}  // namespace quorvel::QuorvelPlugin

/// The game's own plugin library. The desktop's device (`host::Device`) plays that library, so the handles of its
/// classes `Config` ("plugin.Config", which starts and finishes it) and `Utility` ("plugin.Utility", the mailer) are
/// not kept: each call goes straight to the device.
namespace quorvel::AppPlugin {

/// The device hears the language, which chooses the words of its own buttons, and `log`; it writes no console log of
/// its own, so `log` has nothing to switch.
void Init(int language, bool log);
void Finish();

/// Opens the mail program on a new message.
void LaunchMailer(const String& subject, const String& text);

}  // namespace quorvel::AppPlugin
