// Requests that are sent at another time than they are made: ahead in the start-up's batch, or later from a queue.
#include <algorithm>

#include "framework/base/boxed.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/clock_time.h"
#include "framework/base/config.h"
#include "framework/base/digest.h"
#include "framework/base/jstring.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/base/regex.h"
#include "framework/base/string_util.h"
#include "framework/io/http.h"
#include "framework/io/player_prefs.h"
#include "framework/io/stream_util.h"
#include "service/client_environment.h"
#include "service/error_code.h"
#include "service/quorvel_base.h"

namespace quorvel {
namespace {

constexpr const char* BATCH_PREF = "BATCH_CONNECTION";

/// The key of a pattern whose commands survive a start-up that does not make them.
constexpr int KEY_CARRIED_OVER = 1;

constexpr const char* BUILT_IN_PATTERNS[] = {
    R"(login\.php\?userid=[0-9]+)", R"(counter\.php\?values=boot\+1&)",
    R"(appli\.php\?mode=update)",   R"(regist_friend\.php)",
    R"(friend_get\.php)",           R"(arena_log\.php\?mode=list)",
    R"(gamedata\.php\?mode=get)",   "1\tlineup\\.php\\?mode=list",
    R"(friend_random\.php)",
};

constexpr int REPLY_HEADER_LENGTH = 3;
constexpr int LOGGED_REPLY_LENGTH = 100;
constexpr int TASK_LIMIT = 100;
constexpr int64_t DAY_MILLIS = 86'400'000;

struct ConnectCommand {
    bool Equals(const String& url, const Bytes& send) const { return url_ == url && send_.SameElements(send); }

    String url_;
    String decodeUrl_;
    Bytes send_;
    Bytes result_;  ///< From the batch; it serves one request.
};

struct Pattern {
    int key;
    Regex expression;
};

bool isStartConnectBatching_ = false;
std::vector<Pattern> connectBatchingCgiList_;
std::vector<ConnectCommand> connectBatching_;     ///< Recorded by the last start-up.
std::vector<ConnectCommand> connectBatchingNew_;  ///< Recorded by this one.
std::vector<String> connectBatchingCgi_;          ///< Log lines.

void AddPattern(const String& entry) {
    const int tab = entry.IndexOf(u'\t');
    const int key = tab < 0 ? 0 : JInteger::ParseInt(entry.Substring(0, tab));
    connectBatchingCgiList_.push_back({key, Regex("\\b" + entry.Substring(tab + 1) + "\\b")});
}

std::vector<ConnectCommand> LoadCommands() {
    if (!PlayerPrefs::HasKey(BATCH_PREF)) return {};
    const Bytes packed = Base64::Decode(PlayerPrefs::GetString(BATCH_PREF));
    if (!packed) {
        // Not Base64: a damaged preference, which holds nothing to send.
        Log::Info(Concat("The preference ", BATCH_PREF, " is damaged and is ignored"));
        return {};
    }
    try {
        ByteArrayInputStream stream(packed);
        std::vector<ConnectCommand> commands;
        for (int remaining = StreamUtil::ReadInt(stream); remaining > 0; remaining--) {
            ConnectCommand& command = commands.emplace_back();
            command.url_ = StreamUtil::ReadString(stream);
            command.decodeUrl_ = StreamUtil::ReadString(stream) + "";
            command.send_ = StreamUtil::Read(stream, true);
        }
        return commands;
    } catch (const Exception& error) {
        Log::Info(error);
        return {};
    }
}

Bytes PackCommands(const std::vector<ConnectCommand>& commands, bool withReadableUrls) {
    ByteArrayOutputStream os;
    StreamUtil::WriteInt(os, std::ssize(commands));
    for (const ConnectCommand& command : commands) {
        StreamUtil::WriteString(os, command.url_);
        if (withReadableUrls) StreamUtil::WriteString(os, command.decodeUrl_);
        StreamUtil::Write(os, command.send_, true);
    }
    return os.ToByteArray();
}

/// The user id is the player's only credential, so it stays out of the log.
String WithoutUserId(const String& text) {
    const String userId = QuorvelBase::GetInstance().GetUserId();
    return userId.IsNullOrEmpty() ? text : text.Replace(userId, "***");
}

void LogBatch(int64_t millis) {
    String log = Concat("通信バッチの実行結果(", millis, "ms)");
    int number = 0;
    for (const ConnectCommand& command : connectBatching_) {
        const Bytes result = command.result_ ? command.result_ : Bytes(0);
        String text = WithoutUserId(JString::New(result)).Replace("\n", "\\n");
        if (text.Length() > LOGGED_REPLY_LENGTH) text = text.Substring(0, LOGGED_REPLY_LENGTH) + "...";
        number++;
        log += Concat("\n#", number, " ", WithoutUserId(command.decodeUrl_), "\n\t[",
                      StringUtil::Format(result.Length(), 3), " bytes] ", text);
    }
    Log::Info(log);
}

Bytes TakeResult(const String& url, const Bytes& send) {
    for (ConnectCommand& command : connectBatching_) {
        if (command.result_ && command.Equals(url, send)) return std::exchange(command.result_, nullptr);
    }
    return nullptr;
}

/// Rows that were read ahead are stale once this start-up writes some.
void DropReadsIfWriting(const String& readableUrl) {
    static const Regex WRITES_ROWS(R"(gamedata\.php\?mode=(set|upd))");
    if (!WRITES_ROWS.IsMatch(readableUrl)) return;
    for (ConnectCommand& command : connectBatching_) {
        if (command.decodeUrl_.Contains("gamedata.php")) command.result_ = nullptr;
    }
}

void RecordCommand(const String& url, const String& readableUrl, const Bytes& send) {
    if (std::ranges::any_of(connectBatchingNew_, [&](const auto& command) { return command.Equals(url, send); }))
        return;
    const bool wanted = std::ranges::any_of(
        connectBatchingCgiList_, [&](const Pattern& pattern) { return pattern.expression.IsMatch(readableUrl); });
    if (wanted) connectBatchingNew_.push_back({url, readableUrl, send});
    connectBatchingCgi_.push_back(Concat(wanted ? "○" : "×", "\t", WithoutUserId(readableUrl)));
}

/// Reads a batched reply as the transport would; null for an error reply, whose request then goes to the network.
Array<Bytes> ReadResult(Bytes result, bool check, bool split) {
    if (check) {
        if (!service::BeginsWith(result, "OK")) return nullptr;
        result = service::SkipBytes(result, std::min(REPLY_HEADER_LENGTH, result.Length()));
    }
    if (!split) return {result};
    std::vector<Bytes> parts;
    for (ByteArrayInputStream stream(result); stream.Available() > 0;) {
        parts.push_back(StreamUtil::Read(stream, true));
    }
    return Array<Bytes>::From(parts);
}

void CarryOver(const Pattern& pattern) {
    const auto matches = [&](const ConnectCommand& command) { return pattern.expression.IsMatch(command.decodeUrl_); };
    if (std::ranges::any_of(connectBatchingNew_, matches)) return;
    std::ranges::copy_if(connectBatching_, std::back_inserter(connectBatchingNew_), matches);
}

bool MayTryAgain(const QuorvelBase::ConnectTask& task) {
    const int64_t days = (ClockTime::GetTime() - task.time_) / DAY_MILLIS;
    return (task.dayMax_ == task.NO_LIMIT || days < task.dayMax_) &&
           (task.countMax_ == task.NO_LIMIT || task.count_ < task.countMax_);
}

}  // namespace

void QuorvelBase::StartConnectBatching(const Array<String>& extCgiList) {
    if (OfflineMode) return;
    connectBatchingCgiList_.clear();
    std::ranges::for_each(BUILT_IN_PATTERNS, AddPattern);
    if (extCgiList) std::ranges::for_each(extCgiList, AddPattern);

    connectBatchingNew_.clear();
    connectBatchingCgi_.clear();
    connectBatching_ = ui::Call(LoadCommands);
    if (!connectBatching_.empty()) {
        // A failure reaches the caller with batching still off, so the commands stay stored for the next start-up.
        const int64_t begin = JSystem::CurrentTimeMillis();
        const Array<Bytes> results = CgiBatch(PackCommands(connectBatching_, false));
        for (int i = 0; i < results.Length() && i < std::ssize(connectBatching_); i++) {
            connectBatching_[i].result_ = results[i];
        }
        if (Config::PRINT) LogBatch(JSystem::CurrentTimeMillis() - begin);
    }
    isStartConnectBatching_ = true;
}

Array<Bytes> QuorvelBase::CgiBatch(const Bytes& post) {
    if (OfflineMode) return nullptr;
    return HttpConnect(MakeUrl("batch.php", post), post, true, true);
}

Array<Bytes> QuorvelBase::RegistConnectBatching(const String& url, const Bytes& send, bool check, bool split) {
    if (OfflineMode || url.IsNull() || !isStartConnectBatching_ || !url.Contains(".php")) return nullptr;
    const String readableUrl = DecodeUrl(url);
    DropReadsIfWriting(readableUrl);
    const Bytes result = TakeResult(url, send);
    RecordCommand(url, readableUrl, send);
    return result ? Http::ReadReply([&] { return ReadResult(result, check, split); }) : nullptr;
}

Bytes QuorvelBase::RegistConnectBatching(const String& url, const Bytes& send, bool check) {
    return service::FirstPart(RegistConnectBatching(url, send, check, false));
}

void QuorvelBase::EndConnectBatching() {
    if (!std::exchange(isStartConnectBatching_, false)) return;
    for (const Pattern& pattern : connectBatchingCgiList_) {
        if (pattern.key == KEY_CARRIED_OVER) CarryOver(pattern);
    }
    ui::Run([] {
        PlayerPrefs::SetString(BATCH_PREF, Base64::Encode(PackCommands(connectBatchingNew_, true)));
        PlayerPrefs::Save();
    });
    if (Config::PRINT) Log::Info(StringUtil::Join("\n", "バッチ記録\t接続先", connectBatchingCgi_));
}

void QuorvelBase::ConnectAsync(const String& cgi, const Bytes& send, int count, int day) {
    QuorvelBase& client = GetInstance();
    client.connectTaskList_.push_back({.url_ = client.MakeUrl(cgi, send),
                                       .send_ = send ? send.Clone() : nullptr,
                                       .time_ = ClockTime::GetTime(),
                                       .dayMax_ = std::min(day, TASK_LIMIT),
                                       .countMax_ = std::min(count, TASK_LIMIT)});
}

void QuorvelBase::ExecuteConnectTask() {
    if (!login_) return;
    const Monitor::Guard guard(ExecuteConnectTask_Lock);
    while (!connectTaskList_.empty()) {
        // Taken off the queue only once sent: a save made during the send would otherwise lose the task.
        ConnectTask task = connectTaskList_.front();
        const Finally dequeue([&] {
            if (!connectTaskList_.empty()) connectTaskList_.pop_front();
        });
        task.count_++;
        try {
            HttpConnect(task.url_.Contains("&userid=") ? task.url_ : task.url_ + "&userid=" + userId_, task.send_,
                        true);
        } catch (const Exception&) {
            const bool maintenance = Http::GetErrorCode() == ErrorCode::ERROR_MAINTENANCE;
            if (maintenance) task.count_--;
            if (maintenance || MayTryAgain(task)) connectTaskList_.push_back(task);
            return;
        }
    }
}

void QuorvelBase::ExecuteAsyncConnects() {
    try {
        GetInstance().ExecuteConnectTask();
    } catch (const Exception&) {
        // Nobody waits for a deferred request.
    }
}

}  // namespace quorvel
