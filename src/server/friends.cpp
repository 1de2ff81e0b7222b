// Nicknames, applications and friend lists.
#include <fmt/format.h>

#include "server/codec.h"
#include "server/refusal.h"
#include "server/scripts.h"

namespace server {
namespace {

// An application is a single row on the list of the player who was asked, with the applicant as
// `other`. A friendship is two rows, one on each player's list.
constexpr int STATE_APPLIED = 1;
constexpr int STATE_FRIEND = 3;
constexpr int MOST_FRIENDS = 100;
constexpr int MOST_APPLICATIONS = 100;

/// From a row of friend id, name, minutes and state.
std::string FormatEntry(const Row& row) {
    // State goes before minutes, the reverse of their order in the row. Friend 7 named Al with 30
    // minutes and state 3 becomes "7|Al|3|30|0".
    return fmt::format("{}|{}|{}|{}|0", row.Number(0), UrlEncode(row.Text(1)), row.Number(3), row.Number(2));
}

/// How `other` stands on the list of `owner`; 0 for not at all.
int64_t StateOf(Database& db, int64_t owner, int64_t other) {
    return db.QueryNumber("SELECT state FROM friends WHERE owner = ? AND other = ?", {owner, other});
}

int64_t CountInState(Database& db, int64_t owner, int state) {
    return db.QueryNumber("SELECT count(*) FROM friends WHERE owner = ? AND state = ?", {owner, state});
}

/// The registered player, other than the caller, whom the request names.
Row FindOther(const Call& call, int64_t caller) {
    // Text that is not a number is looked up as ID 0. The constant 0 in the query fills the state
    // cell that `FormatEntry` reads, and `SearchFriend` overwrites it.
    const int64_t friendId = ParseNumber(Trim(call.request.Text("friendid"))).value_or(0);
    const std::optional<Row> row = call.db.QueryRow(
        "SELECT friendid, name, minutes, 0 FROM users WHERE friendid = ? AND friendid != ? AND reg_friend = 1",
        {friendId, caller});
    if (!row) throw Refusal(ErrorCode::PlayerNotFound, {"No player has that ID.", "プレイヤーが見つかりません。"});
    return *row;
}

Refusal TheirListIsFull() {
    return {ErrorCode::TheirFriendsFull, {"That player's friend list|is full.", "相手のフレンドがいっぱいです。"}};
}

void RequireRoomOnBothLists(const Call& call, int64_t caller, int64_t other) {
    // The request names the limit itself, up to MOST_FRIENDS, and the same limit is held against
    // both lists. Only friends count here, not open applications.
    const int64_t limit = call.request.Number("max", 0, MOST_FRIENDS);
    if (CountInState(call.db, caller, STATE_FRIEND) >= limit) {
        throw Refusal(ErrorCode::FriendsFull, {"Your friend list is full.", "フレンドがいっぱいです。"});
    }
    if (CountInState(call.db, other, STATE_FRIEND) >= limit) throw TheirListIsFull();
}

void RequireNotFriends(Database& db, int64_t caller, int64_t other) {
    if (StateOf(db, caller, other) != STATE_FRIEND) return;
    throw Refusal(ErrorCode::AlreadyFriends, {"You are already friends.", "すでにフレンドです。"});
}

}  // namespace

std::string RegisterNickname(const Call& call) {
    const int64_t caller = call.Caller();
    // Name and minutes are each written only if the request has them. Setting a name also sets
    // `reg_friend`, without which a player can't be found, suggested or apply to anyone.
    if (call.request.Find("name")) {
        call.db.Change("UPDATE users SET name = ?, reg_friend = 1 WHERE friendid = ?",
                       {call.request.Text("name"), caller});
    }
    if (call.request.Find("m")) {
        call.db.Change("UPDATE users SET minutes = ? WHERE friendid = ?", {call.request.Number("m", 0), caller});
    }
    return "";
}

std::string ListFriends(const Call& call) {
    std::string list;
    // Rows in both states are listed, so applications waiting for the caller's answer appear
    // beside the friends, told apart by the state in each entry.
    for (const Row& row : call.db.Query("SELECT friendid, name, minutes, state FROM friends JOIN users "
                                        "ON friendid = other WHERE owner = ? ORDER BY friends.rowid",
                                        {call.Caller()})) {
        list += (list.empty() ? "" : ",") + FormatEntry(row);
    }
    return list;
}

std::string SearchFriend(const Call& call) {
    const int64_t caller = call.Caller();
    Row other = FindOther(call, caller);
    // This is the state on the caller's own list: an application that the caller has sent lies on
    // the other's list and shows as 0 here.
    other.cells.back() = std::to_string(StateOf(call.db, caller, other.Number(0)));
    return FormatEntry(other);
}

std::string ApplyToFriend(const Call& call) {
    const int64_t caller = call.Caller();
    const int64_t other = FindOther(call, caller).Number(0);
    // The caller must have registered a nickname too, as the other player has by `FindOther`.
    Require(call.db.QueryNumber("SELECT reg_friend FROM users WHERE friendid = ?", {caller}) == 1);
    RequireNotFriends(call.db, caller, other);
    // The sides are swapped on purpose: the caller's application is kept on the other player's
    // list. One in the opposite direction doesn't stop this.
    if (StateOf(call.db, other, caller) == STATE_APPLIED) {
        throw Refusal(ErrorCode::AlreadyApplied, {"You have already sent|a request.", "すでに申請済みです。"});
    }
    RequireRoomOnBothLists(call, caller, other);
    if (CountInState(call.db, other, STATE_APPLIED) >= MOST_APPLICATIONS) throw TheirListIsFull();
    call.db.Change("INSERT INTO friends VALUES (?, ?, ?)", {other, caller, STATE_APPLIED});
    return "";
}

std::string ApproveFriend(const Call& call) {
    const int64_t caller = call.Caller();
    // No lookup of the player is needed, as nothing goes on without an application from that ID on
    // the caller's list.
    const int64_t other = call.request.Number("friendid");
    RequireNotFriends(call.db, caller, other);
    if (StateOf(call.db, caller, other) != STATE_APPLIED) {
        throw Refusal(ErrorCode::NoApplication, {"That request is no longer|open.", "申請が見つかりません。"});
    }
    // Checked again, since either list may have filled up after the application was sent.
    RequireRoomOnBothLists(call, caller, other);
    // Writes both directions in one statement, so the friendship can't end up on one list only.
    // The caller's row takes the place of the application.
    call.db.Change("REPLACE INTO friends VALUES (?1, ?2, ?3), (?2, ?1, ?3)", {caller, other, STATE_FRIEND});
    return "";
}

std::string RefuseFriend(const Call& call) {
    const int64_t caller = call.Caller();
    // Deletes both directions whatever their state, so the same call turns down an application,
    // withdraws one or ends a friendship. With no such rows it does nothing.
    call.db.Change("DELETE FROM friends WHERE (owner = ?1 AND other = ?2) OR (owner = ?2 AND other = ?1)",
                   {caller, call.request.Number("friendid")});
    return "";
}

std::string SuggestFriend(const Call& call) {
    const int64_t caller = call.Caller();
    const int64_t lastSerial = call.db.QueryNumber("SELECT max(serial) FROM users");
    // The first stranger from a random place on, or failing that from the beginning.
    for (const int64_t start : {static_cast<int64_t>(1 + SecureRandom(lastSerial)), int64_t{0}}) {
        const std::optional<Row> stranger = call.db.QueryRow(
            "SELECT friendid, name, minutes, 0 FROM users WHERE serial >= ?2 AND reg_friend = 1 AND friendid != ?1 "
            "AND friendid NOT IN (SELECT other FROM friends WHERE owner = ?1) "
            "AND friendid NOT IN (SELECT owner FROM friends WHERE other = ?1) ORDER BY serial LIMIT 1",
            {caller, start});
        if (stranger) return FormatEntry(*stranger);
    }
    return "";
}

std::string CountFriends(const Call& call) {
    call.Caller();
    const int64_t owner = call.request.Number("friendid");
    // With "all" set to 1, three friends and two open applications give 5; otherwise the answer is
    // 3.
    const int64_t applicants = call.request.Find("all") == "1" ? CountInState(call.db, owner, STATE_APPLIED) : 0;
    return std::to_string(CountInState(call.db, owner, STATE_FRIEND) + applicants);
}

}  // namespace server
