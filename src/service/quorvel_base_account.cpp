// The login and the small requests: time, version, account deletion, counters, gift codes and scores.
#include "framework/base/boxed.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/clock_time.h"
#include "framework/base/jstring.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/io/http.h"
#include "framework/io/stream_util.h"
#include "service/client_environment.h"
#include "service/quorvel_base.h"

namespace quorvel {
namespace {

using AccessCount = QuorvelBase::AccessCount;

enum LoginLine { LINE_VERSION, LINE_TIME, LINE_USER_ID, LINE_FRIEND_ID, LINE_PACKAGE, LINE_RESERVED, LINE_ARGUMENTS };

constexpr int CLOCK_PRECISION_MILLIS = 10;
constexpr int PROGRESS_LOGIN_ANSWERED = 25;
constexpr int PROGRESS_LOGIN_COMPLETE = 50;

// An empty id reads as -1 as well, which guards against a crash: the screens ask for the player's number without
// testing for an id first, and a player who has never logged in has an empty one, whose parse would throw.
int IdNumber(const String& id) {
    return id.IsNullOrEmpty() ? -1 : JInteger::ParseInt(id);
}

/// Decimal, or hexadecimal behind "0x"; 0 for any other text.
int ArgumentNumber(const String& text) {
    try {
        return text.StartsWith("0x") ? JInteger::ParseInt(text.Substring(2).Trim(), 16) : JInteger::ParseInt(text);
    } catch (const Exception&) {
        return 0;
    }
}

void AddCount(std::vector<AccessCount>& counters, const String& name, int64_t up) {
    const auto found = std::ranges::find(counters, name, &AccessCount::name_);
    if (found == counters.end()) {
        counters.push_back({name, up});
    } else {
        found->value_ += up;
    }
}

}  // namespace

int QuorvelBase::GetUserIdInt() const {
    return IdNumber(userId_);
}

int QuorvelBase::GetFriendIdInt() const {
    return IdNumber(friendId_);
}

int QuorvelBase::GetNetUserIdInt() const {
    return IdNumber(netUserId_);
}

String QuorvelBase::GetArgument(int index) const {
    return index >= 0 && index < arguments_.Length() ? arguments_[index] : "";
}

int QuorvelBase::GetArgumentInt(int index) const {
    return index >= 0 && index < argumentsInt_.Length() ? argumentsInt_[index] : 0;
}

bool QuorvelBase::ConnectLogin(bool enforce, bool retry) {
    loginProcess_ =
        processNow_ < std::ssize(processList_) && processList_[processNow_].Name == "login" ? processNow_ : -1;
    if (!OfflineMode) {
        Array<String> lines;
        try {
            const Finally restore([before = Http::IsRetryEnable] { Http::IsRetryEnable = before; });
            if (retry) Http::IsRetryEnable = true;
            lines = CgiLogin(userId_, service::CountryCode(), service::PackageName(), "0", nullptr);
        } catch (const Exception&) {
            const bool insisted =
                networkLevel_ == NETLEVEL_HIGH || (networkLevel_ == NETLEVEL_MIDDLE && !CheckNetwork());
            if (enforce || insisted) throw;
            return false;
        }
        SetSystemStartProgress(PROGRESS_LOGIN_ANSWERED);
        SetLoginTask(1);
        AcceptLogin(lines);
    }
    if (accountType_ == ACCOUNT_NONE) accountType_ = service::IsDevelopment() ? ACCOUNT_DEVELOPMENT : ACCOUNT_PUBLIC;
    Save();
    login_ = true;
    if (!OfflineMode) Connect(nullptr, Bytes());
    SetSystemStartProgress(PROGRESS_LOGIN_COMPLETE);
    SetLoginTask(2);
    return true;
}

void QuorvelBase::SetLoginTask(int taskIndex) {
    if (loginProcess_ >= 0 && loginProcess_ < std::ssize(processList_))
        processList_[loginProcess_].TaskIndex = taskIndex;
}

void QuorvelBase::AcceptLogin(const Array<String>& lines) {
    // Everything is read before anything is kept: a damaged reply must not replace the player's identity.
    Http::ReadReply([&] {
        if (lines.Length() <= LINE_PACKAGE) throw FormatException("The login reply is incomplete.");
        const int latestVersion = JInteger::ParseInt(lines[LINE_VERSION]);
        const int64_t serverTime = JLong::ParseLong(lines[LINE_TIME]);
        Array<String> arguments = arguments_;
        Array<int> argumentsInt = argumentsInt_;
        if (lines.Length() > LINE_ARGUMENTS) {
            arguments = lines[LINE_ARGUMENTS].Split(u',');
            argumentsInt = Array<int>(arguments.Length());
            std::ranges::transform(arguments, argumentsInt.begin(), ArgumentNumber);
        }
        pkgId_ = JInteger::ParseInt(lines[LINE_PACKAGE]);
        latestVersion_ = latestVersion;
        userId_ = lines[LINE_USER_ID];
        friendId_ = lines[LINE_FRIEND_ID];
        arguments_ = arguments;
        argumentsInt_ = argumentsInt;
        ClockTime::SetTime(serverTime, CLOCK_PRECISION_MILLIS);
    });
}

Array<String> QuorvelBase::CgiLogin(const String& userid, const String& c, const String& pkg, const String& r,
                                    Bytes body) {
    if (OfflineMode) return nullptr;
    String cgi =
        "login.php" + MakeQuery("userid", userid) + MakeQuery("c", c) + MakeQuery("pkg", pkg) + MakeQuery("r", r);
    OnPreConnection(cgi, body);
    const Bytes reply = HttpConnect(MakeUrl(cgi, body), body, true);
    OnPostConnection(cgi, body, reply);
    return StringUtil::Split(JString::New(reply), "\n");
}

String QuorvelBase::CgiTime() {
    if (OfflineMode) return String::Of(JSystem::CurrentTimeMillis());
    return JString::New(HttpConnect(MakeUrl("time.php"), nullptr, true));
}

void QuorvelBase::ConnectTime() {
    const String reply = CgiTime();
    ClockTime::SetTime(Http::ReadReply([&] { return JLong::ParseLong(reply); }), CLOCK_PRECISION_MILLIS);
}

String QuorvelBase::CgiVersion() {
    if (OfflineMode) return "100";
    return JString::New(HttpConnect(MakeUrl("version.php"), nullptr, true));
}

void QuorvelBase::ConnectVersion() {
    const String reply = CgiVersion();
    latestVersion_ = Http::ReadReply([&] { return JInteger::ParseInt(reply); });
}

bool QuorvelBase::ConnectUser(const String& operation_mode, const String& other) {
    if (OfflineMode) return true;
    if (GetUserIdInt() == -1) return false;
    Bytes body;
    try {
        ByteArrayOutputStream stream;
        StreamUtil::WriteInt(stream, GetUserIdInt());
        if (!other.IsNullOrEmpty()) StreamUtil::WriteString(stream, other);
        body = stream.ToByteArray();
    } catch (const Exception& error) {
        Log::Info(error);
        return false;
    }
    try {
        Connect("user_operation.php" + MakeQuery("pkg", service::PackageName()) +
                    MakeQuery("c", service::CountryCode()) + MakeQuery("mode", operation_mode),
                body);
    } catch (const Exception& error) {
        Log::Info(error);
        throw;
    }
    return true;
}

void QuorvelBase::AccessCounter(int type, const String& name, int up, bool save) {
    AddCount(type == ACCESSCOUNT_COMMON ? accessCounter_ : userCounter_, name, up);
    if (!save) return;
    try {
        Save();
    } catch (const Exception&) {
        // The count goes with the next save.
    }
}

void QuorvelBase::ConnectAccessCounter() {
    if (!login_ || OfflineMode) return;
    SendCounters(accessCounter_, "counter.php", MakeQuery("pkg", service::PackageName()));
    SendCounters(userCounter_, "user_counter.php", "");
}

void QuorvelBase::SendCounters(std::vector<AccessCount>& counters, const String& script, const String& extraQuery) {
    if (counters.empty()) return;
    std::vector<AccessCount> sent = std::exchange(counters, {});
    try {
        HttpConnect(MakeUrl(script + MakeQuery("values", StringUtil::Join(",", sent)) + extraQuery), nullptr, true);
        // A record that could not be saved still holds these counts, so they stay to be sent again.
        Save();
    } catch (const Exception& error) {
        Log::Info(error);
        // Putting the unsent list back alone would lose what was counted while the request ran: it joins them.
        for (const AccessCount& meanwhile : counters) {
            AddCount(sent, meanwhile.name_, meanwhile.value_);
        }
        counters = std::move(sent);
        throw;
    }
}

Array<String> QuorvelBase::ConnectGift(const String& pw) {
    if (OfflineMode) return Array<String>(0);
    return StringUtil::Split(JString::New(Connect("gift.php" + MakeQuery("pw", pw))), "\n", true);
}

Bytes QuorvelBase::ConnectRegistScore(const String& m, const String& s, const String& r, const String& all) {
    if (OfflineMode) return nullptr;
    return Connect("regist_score.php" + MakeQuery("m", m) + MakeQuery("s", s) + MakeQuery("r", r) +
                   MakeQuery("all", all));
}

Bytes QuorvelBase::ConnectGetScore(const String& m) {
    if (OfflineMode) return nullptr;
    return Connect("get_score.php" + MakeQuery("m", m));
}

Bytes QuorvelBase::ConnectRanking(const String& m, const String& r, const String& p) {
    if (OfflineMode) return nullptr;
    return Connect("ranking.php" + MakeQuery("m", m) + MakeQuery("r", r) + MakeQuery("p", p));
}

}  // namespace quorvel
