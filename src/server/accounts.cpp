// Who is calling: login, account deletion and gift codes.
#include <fmt/format.h>

#include "runtime/clock.h"
#include "runtime/service_wire.h"
#include "server/codec.h"
#include "server/refusal.h"
#include "server/scripts.h"

namespace server {
namespace {

/// The game's switches: the special sale, the backup button (above 1), and the two collaboration periods.
constexpr std::string_view LAUNCH_ARGUMENTS = "1,2,off,off";
constexpr int OPERATION_DELETE = 2;
constexpr size_t LONGEST_COUNTRY = 8;

/// Spreads serial numbers over the nine-digit numbers, one to one, so that a mistyped id finds nobody.
int64_t FriendIdOf(int64_t serial) {
    constexpr int64_t FIRST = 100'000'000;
    constexpr int64_t COUNT = 900'000'000;
    constexpr int64_t STRIDE = 556'230'589;  // Shares no factor with COUNT.
    return FIRST + serial * STRIDE % COUNT;
}

int64_t CreateUser(Database& db) {
    std::optional<Row> created;
    while (!created) {
        const auto userId = static_cast<int64_t>(1 + SecureRandom(INT32_MAX));
        created = db.QueryRow("INSERT OR IGNORE INTO users (userid) VALUES (?) RETURNING serial", {userId});
    }
    const int64_t serial = created->Number(0);
    db.Change("UPDATE users SET friendid = ? WHERE serial = ?", {FriendIdOf(serial), serial});
    return FriendIdOf(serial);
}

}  // namespace

std::optional<int64_t> Call::FindCaller() const {
    const std::optional<std::string> userId = request.Find("userid");
    if (!userId) return std::nullopt;
    const auto row = db.QueryRow("SELECT friendid FROM users WHERE userid = ?", {ParseNumber(*userId).value_or(0)});
    if (row) return row->Number(0);
    // Only the misses are held against an address: behind a shared proxy, a guesser must not lock the players out.
    state.userGuesses.Admit(request.Peer());
    state.userGuesses.CountMiss(request.Peer());
    return std::nullopt;
}

int64_t Call::Caller() const {
    if (const std::optional<int64_t> caller = FindCaller()) return *caller;
    throw Refusal(ErrorCode::BadParameter, {"This account is not known.|Please restart the game.",
                                            "アカウントが見つかりません。|再起動して下さい。"});
}

std::string GuesserOf(int64_t caller) {
    return "player " + std::to_string(caller);
}

int64_t Call::NamedCaller() const {
    const int64_t caller = Caller();
    Require(request.Number("friendid") == caller);
    return caller;
}

std::string Login(const Call& call) {
    // A batch replays the last start's login, which must not make an account for one that was deleted since.
    const std::optional<int64_t> known = call.batched ? call.Caller() : call.FindCaller();
    if (!known) call.state.newAccounts.Take(call.request.Peer());
    const int64_t friendId = known ? *known : CreateUser(call.db);
    const std::string country = call.request.Find("c").value_or("").substr(0, LONGEST_COUNTRY);
    call.db.Change("UPDATE users SET country = ?1 WHERE friendid = ?2 AND country IS NOT ?1", {country, friendId});
    const int64_t userId = call.db.QueryNumber("SELECT userid FROM users WHERE friendid = ?", {friendId});
    return fmt::format("{}\n{}\n{}\n{}\n0\n\n{}", quorvel::wire::LATEST_VERSION, quorvel::Clock::NowMillis(), userId,
                       friendId, LAUNCH_ARGUMENTS);
}

std::string UserOperation(const Call& call) {
    Require(call.request.Number("mode") == OPERATION_DELETE);
    Require(ByteReader(call.request.Body()).Int() == call.request.Number("userid"));
    // A second try, after a reply was lost, finds nothing left to delete.
    if (const std::optional<int64_t> caller = call.FindCaller()) {
        call.db.Change("DELETE FROM users WHERE friendid = ?", {*caller});
        call.state.scores.Forget();
    }
    return "";
}

std::string RedeemGift(const Call& call) {
    const int64_t caller = call.Caller();
    const std::string guesser = GuesserOf(caller);
    call.state.codeGuesses.Admit(guesser);
    const std::string code(Trim(call.request.Find("pw").value_or("")));
    const std::optional<Row> gift = call.db.QueryRow("SELECT lines FROM gifts WHERE code = ?", {code});
    if (!gift) {
        call.state.codeGuesses.CountMiss(guesser);
        throw Refusal(ErrorCode::GiftNotFound, {"That code is not valid.", "コードが見つかりません。"});
    }
    if (call.db.Change("INSERT OR IGNORE INTO redeemed_gifts VALUES (?, ?)", {caller, code}) == 0) {
        throw Refusal(ErrorCode::GiftNotFound, {"You have already used|that code.", "このコードは使用済みです。"});
    }
    return gift->Text(0);
}

}  // namespace server
