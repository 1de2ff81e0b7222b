/*
 * Turns one request into one reply by looking its path up in route tables and running the script
 * found there inside a database transaction. Handle holds the mutex throughout, so requests run
 * one after another, and Dispatch chooses the table from the path, the script folder and the send
 * mark. Scripts in the folder are unscrambled first, and a batch replays its requests through the
 * same RunScript. A script refuses by throwing a Refusal, which becomes an empty body for forms, a
 * page for pages and the refusal's own text otherwise. Score boards held in memory must be
 * forgotten whenever a transaction fails.
 */
#include "server/service.h"

#include <fmt/format.h>

#include <array>
#include <span>

#include "runtime/clock.h"
#include "server/codec.h"
#include "server/refusal.h"
#include "server/schema.h"
#include "server/scripts.h"

namespace server {
namespace {

constexpr int MOST_BATCHED = 32;
constexpr std::string_view SCRIPT_FOLDER = "/cgi/";

// In SCRIPTS the name is all that follows "/cgi/", subfolder included; in the other tables it is
// only the last part of the path.
struct Route {
    std::string_view name;
    Script script;
};

/// For what this server has none of (news, other apps, push) or keeps no record of (counters, page views).
std::string Nothing(const Call&) {
    return "";
}

std::string Acknowledge(const Call&) {
    // Plain scripts get no "OK" from RunScript, so this one writes its own.
    return "OK\n";
}

std::string Time(const Call&) {
    return std::to_string(quorvel::Clock::NowMillis());
}

std::string Version(const Call&) {
    return std::to_string(quorvel::wire::LATEST_VERSION);
}

/// No translation templates are wanted, and none are offered.
std::string LanguagePacks(const Call& call) {
    return call.request.Text("mode") == "check" ? "0" : "";
}

/// Under a "cgi" folder, with a scrambled query; the reply is framed by "OK" or "NG".
constexpr auto SCRIPTS = std::to_array<Route>({
    {"login.php", Login},
    {"time.php", Time},
    {"version.php", Version},
    {"user_operation.php", UserOperation},
    {"gift.php", RedeemGift},
    {"gamedata.php", GameData},
    {"regist_score.php", RegisterScore},
    {"get_score.php", OwnScore},
    {"ranking.php", RankingPage},
    {"friend/regist_friend.php", RegisterNickname},
    {"friend/friend_get.php", ListFriends},
    {"friend/friend_search.php", SearchFriend},
    {"friend/friend_apply.php", ApplyToFriend},
    {"friend/friend_approve.php", ApproveFriend},
    {"friend/friend_refuse.php", RefuseFriend},
    {"friend/friend_random.php", SuggestFriend},
    {"friend/friend_num.php", CountFriends},
    {"arena_log.php", ArenaLog},
    {"migration.php", Migration},
    {"server.php", Nothing},
    {"savedata.php", StoreBackup},
    {"user.php", CloudData},
    {"langpack.php", LanguagePacks},
    {"counter.php", Nothing},
    {"user_counter.php", Nothing},
    {"notification.php", Nothing},
    {"appli.php", Nothing},
    {"lineup.php", Nothing},
    {"getNews.php", Nothing},
});

/// In any folder, with a plain query; these frame their own replies.
constexpr auto PLAIN_SCRIPTS = std::to_array<Route>({
    {"save.php", SupportTransfer},
    {"save_debug.php", SupportTransfer},
    {"notification.php", Acknowledge},
    {"collect", Acknowledge},
    {"getImgData.php", Nothing},
});

/// Posted forms, for which an empty reply is the failure.
constexpr auto FORM_SCRIPTS = std::to_array<Route>({
    {"getEncKeyOpenSSL.php", SealValue},
    {"getUsrObjId.php", FindWebAccount},
    {"accessRankData.php", StoreWebScore},
});

constexpr auto PAGES = std::to_array<Route>({
    {"login.html", LinkPage},
    {"mypage.php", AccountPage},
    {"ranking.php", WebRankingPage},
    {"retSetRanking.php", WebRankingPage},
    {"scoreRanking.php", WebRankingPage},
});

// The whole name must match, and null means that the table has no such script; Dispatch relies on
// that to try the next table.
Script FindScript(std::span<const Route> routes, std::string_view name) {
    for (const Route& route : routes) {
        if (route.name == name) return route.script;
    }
    return nullptr;
}

/// What follows the last `separator` of the path.
std::string_view PathAfter(const Request& request, std::string_view separator) {
    // For "/x/cgi/friend/friend_get.php", "/" gives "friend_get.php" and "/cgi/" gives
    // "friend/friend_get.php". The view points into the request's path, so the request must
    // outlive it.
    const size_t position = request.Path().rfind(separator);
    if (position == std::string::npos) return {};
    return std::string_view(request.Path()).substr(position + separator.size());
}

int64_t PageCount(Database& db) {
    return db.QueryNumber("PRAGMA page_count");
}

/// A request that makes the file larger than the operator allows keeps nothing; one that frees room always runs.
void RequireRoom(State& state, int64_t pagesBefore) {
    const int64_t pages = PageCount(state.database);
    // Must run inside the script's transaction, so that the throw below undoes the growth. With
    // pages of 4096 bytes the default limit is 1,048,576 pages: growing to one more is refused,
    // while a request that only reuses free pages passes even in a file already over the limit.
    if (pages <= pagesBefore || pages * state.database.QueryNumber("PRAGMA page_size") <= state.limits.mostDiskBytes) {
        return;
    }
    fmt::print(stderr, "A request was refused: the database would grow past its limit of {} bytes\n",
               state.limits.mostDiskBytes);
    throw Refusal(ErrorCode::General, {"The server is full.|Please tell whoever runs it.",
                                       "サーバーの容量が一杯です。|管理者にお知らせ下さい。"});
}

std::string Run(State& state, Script script, const Request& request, bool batched = false) {
    std::string reply;
    try {
        state.database.Transaction([&] {
            // Counted after the transaction begins and before the script writes, so the difference
            // is this request's own growth.
            const int64_t pagesBefore = PageCount(state.database);
            reply = script({state, state.database, request, batched});
            RequireRoom(state, pagesBefore);
        });
    } catch (const quorvel::Exception&) {
        // The boards in memory may hold a score that the rollback took back.
        state.scores.Forget();
        throw;
    }
    return reply;
}

Reply RunForm(State& state, Script script, Request& request) {
    try {
        // Read inside the try, so that a form refused while being read also gives the empty reply.
        request.ReadForm();
        return {Run(state, script, request)};
    } catch (const Refusal&) {
        return {};
    }
}

Reply RunPage(State& state, Script script, const Request& request) {
    try {
        return {Run(state, script, request), true};
    } catch (const Refusal&) {
        return {MakePage("Not available", "<p>Please open this page from the game.</p>"), true};
    }
}

}  // namespace

// The member `limits` is declared first in State because the allowances after it are initialized
// from it. The schema is ensured here, before a request can reach the database.
State::State(const std::string& databasePath, const Limits& limits) : limits(limits), database(databasePath) {
    EnsureSchema(database);
}

Service::Service(const std::string& databasePath, std::string queryKey, Limits limits)
    : state_(std::make_unique<State>(databasePath, limits)), queryKey_(std::move(queryKey)) {}

// Defined here because service.h only declares State, and the unique_ptr needs the full type to
// destroy it.
Service::~Service() = default;

Reply Service::Handle(std::string_view target, std::string body, const std::string& peer) {
    const std::lock_guard lock(mutex_);
    // Stays false if the request cannot even be parsed, since its language is then unknown.
    bool japanese = false;
    try {
        Request request(target, std::move(body), peer);
        japanese = request.IsJapanese();
        return Dispatch(request);
    } catch (const Refusal& refusal) {
        return {refusal.Reply(japanese)};
    } catch (const quorvel::Exception& error) {
        // The request is not printed: it holds the player's credential.
        fmt::print(stderr, "A request failed with {}\n", error.what());
        // A batch can still fail in its outer transaction after the scripts in it have finished,
        // where Run no longer sees the error, so the boards are dropped here too.
        state_->scores.Forget();
        const Refusal failure(ErrorCode::Database, {"The server has a problem.", "サーバーでエラーが発生しました。"});
        return {failure.Reply(japanese)};
    }
}

Reply Service::Dispatch(Request& request) {
    const std::string_view leaf = PathAfter(request, "/");
    const bool inScriptFolder = !PathAfter(request, SCRIPT_FOLDER).empty();
    // Forms are matched before the send mark is looked at, so they need none.
    if (const Script script = FindScript(FORM_SCRIPTS, leaf)) return RunForm(*state_, script, request);

    const bool whole = request.StripSendMark();
    // The same name can mean different scripts: "/cgi/ranking.php" with "_1" runs RankingPage,
    // "/ranking.php" opens WebRankingPage, and "/cgi/ranking.php" without "_1" is refused below.
    if (inScriptFolder && request.Find("_1")) {
        Require(whole);
        return {RunScript(request, false)};
    }
    if (const Script script = FindScript(PLAIN_SCRIPTS, leaf)) {
        // The support transfer is the one plain script that must carry the send mark.
        Require(whole || script != SupportTransfer);
        return {Run(*state_, script, request)};
    }
    // The translation page shares its address with its script.
    Require(!inScriptFolder || leaf == "langpack.php");
    // A name that no table knows shows the information page instead of an error.
    const Script page = FindScript(PAGES, leaf);
    return RunPage(*state_, page != nullptr ? page : InformationPage, request);
}

std::string Service::RunScript(Request& request, bool batched) {
    request.Unscramble(queryKey_);
    const std::string_view name = PathAfter(request, SCRIPT_FOLDER);
    // A batch inside a batch is not run: with `batched` set, the name falls through to SCRIPTS,
    // which has no such entry, and is refused.
    if (name == "batch.php" && !batched) return "OK\n" + RunBatch(request);
    const Script script = FindScript(SCRIPTS, name);
    Require(script != nullptr);
    return "OK\n" + Run(*state_, script, request, batched);
}

std::string Service::RunBatch(const Request& batch) {
    // Read whole first, so that a damaged batch runs nothing.
    ByteReader body(batch.Body());
    std::vector<Request> requests;
    for (int remaining = body.Count(MOST_BATCHED); remaining > 0; remaining--) {
        const std::string_view address = body.Block().value_or("");
        const std::string_view sent = body.Block().value_or("");
        // Each inner request takes the address of the batch, so allowances and misses count
        // against the real sender.
        requests.emplace_back(address, std::string(sent), batch.Peer());
    }

    std::string parts;
    // A Refusal costs only its own part, and the requests after it still run. Any other exception
    // leaves the loop and fails the whole batch.
    state_->database.Transaction([&] {
        for (Request& request : requests) {
            try {
                // One block is added for each request, in order, whether it succeeded or not.
                // RunScript finishes before anything is appended, so a refusal leaves no
                // half-written part.
                AppendBlock(parts, RunScript(request, true));
            } catch (const Refusal& refusal) {
                AppendBlock(parts, refusal.Reply(request.IsJapanese()));
            }
        }
    });
    return parts;
}

void Service::AddGift(const std::string& code, const std::vector<std::string>& lines) {
    const std::lock_guard lock(mutex_);
    // The deliveries are kept as one text, a line for each: "a" and "b" are stored as "a\nb".
    state_->database.Change("REPLACE INTO gifts VALUES (?, ?)", {code, fmt::format("{}", fmt::join(lines, "\n"))});
}

std::string Service::IssueRestoreCode(int64_t friendId) {
    const std::lock_guard lock(mutex_);
    Database& db = state_->database;
    std::string code;
    db.Transaction([&] {
        const std::optional<Row> backup = db.QueryRow("SELECT data FROM backups WHERE friendid = ?", {friendId});
        if (!backup) throw quorvel::KeyNotFoundException("That player has no backup on this server.");
        // The code is issued in the player's own name, so it counts among the few codes kept for
        // each issuer and can push out the player's oldest one.
        code = IssueMigrationCode(db, friendId, backup->Text(0));
    });
    return code;
}

}  // namespace server
