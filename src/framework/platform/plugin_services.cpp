#include "framework/platform/plugin_services.h"

#include <functional>

#include "framework/app/canvas.h"
#include "framework/app/service_hooks.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/base/url_encoder.h"
#include "framework/io/stream_util.h"
#include "framework/platform/async_thread.h"
#include "framework/platform/device_call.h"
#include "framework/platform/packed_text.h"
#include "framework/platform/quorvel_club.h"
#include "host/endpoints.h"
#include "host/settings.h"

namespace quorvel::QuorvelPlugin {
namespace {

using host::Device;
using host::Intent;

constexpr int LOBI_CHAT = 0;
constexpr int LOBI_RANKING = 1;
constexpr int LOBI_DATA_VERSION = 100;
constexpr int BONUS_DATA = 2;

/// The tags of a packed record's values, which are their places in `RecordValue`.
enum Tag { TAG_INT, TAG_STRING, TAG_BYTES, TAG_NULL };

// The launch intent is read on the calling thread, without a UI task: the device holds it as plain data that only the
// UI thread's own steps replace, so the reads of HasIntent, the intent's fields and its extras give what a task would.
String IntentField(String Intent::*field) {
    return HasIntent() ? (*Device::Get().launchIntent).*field : nullptr;
}

Record UnpackRecord(const Bytes& row) {
    Record record;
    for (ByteArrayInputStream stream(row); stream.Available() > 0;) {
        const String key = StreamUtil::ReadString(stream);
        const int tag = StreamUtil::ReadUnsignedByte(stream);
        if (tag == TAG_INT) record[key] = StreamUtil::ReadInt(stream);
        if (tag == TAG_STRING) record[key] = StreamUtil::ReadString(stream);
        if (tag == TAG_BYTES) record[key] = StreamUtil::Read(stream, true);
        if (tag == TAG_NULL) record[key].emplace<TAG_NULL>();
    }
    return record;
}

Bytes RequestCloudData(const String& mode, const Bytes& data) {
    const String account = GetAccount();
    if (account.IsNull()) return nullptr;
    const String host = host::settings::GetString("endpoints.club", host::endpoints::GAME_SERVER);
    const String product = host::settings::GetString("club.product_folder", "gm1");
    // The account is encoded, so that what the club app stores cannot add to the query.
    const String path = "/android/" + product + "/cgi/user.php?mode=" + mode + "&userid=" + URLEncoder::Encode(account);
    // The service client's plain request, reached through the hooks because the service sits above this layer.
    return ServiceHooks::Get().ConnectToHost(host, path, data);
}

}  // namespace

bool IsInstalledApplication(const String& packageName) {
    return AskDevice(false, &Device::IsInstalledApplication, packageName);
}

String InstalledApplicationList() {
    return AskDevice(String(), &Device::InstalledApplicationList);
}

bool LaunchApplication(const String& pkg, const String& args, bool notInstalledMarket) {
    return AskDevice(false, [&](Device& device) {
        const bool launched = device.LaunchApplication(pkg, args);
        if (!launched && notInstalledMarket) Canvas::OpenBrowser("market://details?id=" + pkg);
        return launched;
    });
}

Array<String> LaunchBonusFlow(const String& data, int requestCode) {
    // On the UI thread as a whole, so that the frames wait until the hub app's flow has answered.
    return ui::Call([&]() -> Array<String> {
        if (!IsDeviceBuild()) return {"-2", "", nullptr};
        const String reply = native::AsyncThread::CallStatic(
            [&](Device& device) { return device.LaunchBonusFlowAsync(data, requestCode); });
        const Array<String> result = native::StringUtil::GetStrArray(reply);
        if (!result || result.Length() <= BONUS_DATA) throw FormatException("The hub app's answer is incomplete.");
        if (result[BONUS_DATA].IsNullOrEmpty()) result[BONUS_DATA] = nullptr;
        return result;
    });
}

String GetClubSiteUrl() {
    return QuorvelClub::SITE_URL();
}

std::optional<Intent> CreateLobiIntent(const String& data, int type, int /*number*/) {
    if (!IsDeviceBuild()) return std::nullopt;
    const String prefix = host::settings::GetString("club.prefix", "org.torvane");
    const String action = type == LOBI_CHAT      ? prefix + ".LOBI_CHAT"
                          : type == LOBI_RANKING ? prefix + ".LOBI_RANKING"
                                                 : "android.intent.action.MAIN";
    return Intent{.action = action,
                  .package = QuorvelClub::PACKAGE_NAME(),
                  .className = QuorvelClub::LOBI_CLASS_NAME(),
                  .extras = {{prefix + ".LobiData", data}},
                  .intExtras = {{prefix + ".LobiDataVersion", LOBI_DATA_VERSION}},
                  .flags = Intent::FLAG_ACTIVITY_NEW_TASK | Intent::FLAG_ACTIVITY_CLEAR_TASK};
}

void LaunchLobi(const String& data, int type, int number) {
    ui::Run([&] {
        const std::optional<Intent> intent = CreateLobiIntent(data, type, number);
        if (intent && AskDevice(false, &Device::StartActivity, *intent)) return;
        Canvas::OpenBrowser(GetClubSiteUrl());
    });
}

void ShowShareChooser(const String& text, const String& url, const String& imagePath) {
    Intent intent{.action = "android.intent.action.SEND",
                  .type = imagePath.IsNullOrEmpty() ? "text/plain" : "image/png"};
    const String message = url.IsNullOrEmpty() ? text : text + "\t" + url;
    if (!message.IsNullOrEmpty()) intent.extras["android.intent.extra.TEXT"] = message;
    // This platform's device has no file provider and no system chooser of its own: it is handed the intent itself,
    // with the picture's own path in place of a content address, which it reads without a grant.
    if (!imagePath.IsNullOrEmpty()) intent.extras["android.intent.extra.STREAM"] = imagePath;
    TellDevice(&Device::StartActivity, intent);
}

bool HasIntent() {
    // Read on the calling thread, as IntentField says.
    return !Config::TESSEL_EDITOR && Device::Get().launchIntent.has_value();
}

String GetIntentAction() {
    return IntentField(&Intent::action);
}

String GetIntentPackage() {
    return IntentField(&Intent::package);
}

String GetIntentScheme() {
    return IntentField(&Intent::scheme);
}

std::optional<Bundle> GetIntentExtras() {
    if (!HasIntent()) return std::nullopt;
    // The device gives the intent's extras as the one bundle text it holds under the empty key.
    return Bundle(Device::Get().launchIntent->extras[""] + "");
}

void setEmptyIntent() {
    TellOutsideEditor([](Device& device) { device.launchIntent.reset(); });
}

void SetResult(int resultCode, const Array<Array<String>>& extras) {
    ui::Run([&] {
        String text = "";
        for (int i = 0; extras && i < extras.Length(); i++) {
            text += Concat(i > 0 ? " , " : "", extras[i][0], " = \"", extras[i][1].Replace("\"", "\\\""), "\" ");
        }
        if (!Config::TESSEL_EDITOR) Device::Get().SetResult(resultCode, text);
    });
}

Bytes PackRecords(const Record& records) {
    ByteArrayOutputStream os;
    for (const auto& [key, value] : records) {
        StreamUtil::WriteString(os, key);
        int tag = static_cast<int>(value.index());
        if ((tag == TAG_STRING && Get<String>(value).IsNull()) || (tag == TAG_BYTES && !Get<Bytes>(value)))
            tag = TAG_NULL;
        StreamUtil::WriteByte(os, tag);
        if (tag == TAG_INT) StreamUtil::WriteInt(os, Get<int>(value));
        if (tag == TAG_STRING) StreamUtil::WriteString(os, Get<String>(value));
        if (tag == TAG_BYTES) StreamUtil::Write(os, Get<Bytes>(value), true);
    }
    return os.ToByteArray();
}

void InsertSQL(const String& table, const Record& records) {
    TellOutsideEditor(&Device::InsertSQL, table, PackRecords(records));
}

void UpdateSQL(const String& table, const Record& records, const String& where, const Array<String>& whereArgs) {
    TellOutsideEditor(&Device::UpdateSQL, table, PackRecords(records), where, whereArgs);
}

void DeleteSQL(const String& table, const String& where, const Array<String>& whereArgs) {
    TellOutsideEditor(&Device::DeleteSQL, table, where, whereArgs);
}

bool ExistsSQL(const String& table, const String& where) {
    const String get = where.IsNull() ? where : where.Substring(0, where.IndexOf(u'='));
    return !AskOutsideEditor(Bytes(), &Device::SelectSQL, table, get, where).IsNull();
}

Array<Record> SelectSQL(const String& table, const String& get, const String& where) {
    const Bytes answer = AskOutsideEditor(Bytes(), &Device::SelectSQL, table, get, where);
    if (!answer) return nullptr;
    std::vector<Record> rows;
    for (ByteArrayInputStream stream(answer); stream.Available() > 0;) {
        rows.push_back(UnpackRecord(StreamUtil::Read(stream, true)));
    }
    return Array<Record>::From(rows);
}

bool IsInstalledQuorvelClub() {
    return IsInstalledApplication(QuorvelClub::PACKAGE_NAME());
}

bool CloseQuorvelClub() {
    return AskDevice(Config::TESSEL_EDITOR, &Device::CloseClubApp);
}

String GetAccount() {
    if (!IsInstalledQuorvelClub() || !ExistsSQL("club_user", nullptr)) return nullptr;
    const Array<Record> rows = SelectSQL("club_user", nullptr, nullptr);
    if (!rows) return nullptr;
    const Record& first = rows[0];
    const auto account = first.find("account");
    if (account == first.end()) throw KeyNotFoundException("The club's table has no account.");
    return Get<String>(account->second);
}

Bytes GetCloudData() {
    const Bytes reply = RequestCloudData("get_data", nullptr);
    return reply && reply.Length() > 0 ? reply : nullptr;
}

void SetCloudData(const Bytes& data) {
    RequestCloudData("set_data", data);
}

void AchievementResetAll() {
    Log::Info("[AchievementResetAll]End");
    Log::Info("AchievementResetAll failed");
}

}  // namespace quorvel::QuorvelPlugin

// One device serves the framework's plugin and the game's.
namespace quorvel::AppPlugin {

static_assert(host::Device::LANGUAGE_JAPANESE == Config::LANGUAGE_JAPANESE);

void Init(int language, bool log) {
    host::Device::Get().Init(language, log);
}

void Finish() {
    static const std::function<void()> finish = [] { host::Device::Get().Finish(); };
    ui::Run(finish);
}

void LaunchMailer(const String& subject, const String& text) {
    ui::Run([&] { host::Device::Get().LaunchMailer(subject, text); });
}

}  // namespace quorvel::AppPlugin
