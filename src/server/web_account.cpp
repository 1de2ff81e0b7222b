// The account web site: linking a device, and its score boards. A web account gives no right over a game account.
#include <fmt/format.h>

#include "server/codec.h"
#include "server/refusal.h"
#include "server/scripts.h"

namespace server {
namespace {

// Used both for the tokens of sealed values and for the object ids of web accounts.
constexpr int TOKEN_LENGTH = 26;
constexpr int LAST_KIND = 4;
constexpr int KIND_PRODUCT_FOR_LOGIN = 0;
constexpr int KIND_ACCOUNT = 3;
constexpr int RANKING_ROWS = 30;

// The kind must match as well as the token, so a token made for one purpose is refused for
// another.
std::string Unseal(const Call& call, const std::string& key, int kind) {
    const std::optional<Row> row = call.db.QueryRow("SELECT value FROM sealed_values WHERE token = ? AND kind = ?",
                                                    {call.request.Text(key), kind});
    Require(row.has_value());
    return row->Text(0);
}

std::string LinkedAccount(const Call& call, const std::string& key) {
    const std::string account = Unseal(call, key, KIND_ACCOUNT);
    // SealValue accepts any text of this kind, so a known token does not show that the account
    // exists; this query does.
    Require(call.db.QueryRow("SELECT 1 FROM web_accounts WHERE object_id = ?", {account}).has_value());
    return account;
}

// The rows must hold board, place and score in that order. Every cell is printed as a number, so
// nothing here needs HTML escaping.
std::string ScoreTable(const std::vector<Row>& rows) {
    if (rows.empty()) return "<p>No scores yet. / スコアはまだありません。</p>";
    std::string table = "<table><tr><th>Board</th><th>Place</th><th>Score</th></tr>";
    for (const Row& row : rows) {
        table += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td></tr>", row.Number(0), row.Number(1), row.Number(2));
    }
    return table + "</table>";
}

// Places are computed over the whole board before the outer query filters; filtering first would
// put every player at place 1. Equal scores share a place: 900, 900 and 700 are placed 1, 1 and 3.
constexpr std::string_view PLACED_SCORES =
    "(SELECT *, rank() OVER (PARTITION BY board ORDER BY score DESC) AS place FROM web_scores)";

}  // namespace

/// The client sends values through the browser only in a form that says nothing: here, a random token for each.
std::string SealValue(const Call& call) {
    const std::string value = call.request.Text("keyword1");
    const int64_t kind = call.request.Number("keyword2", 0, LAST_KIND);
    // Anybody may seal a value before linking an account, so each new one counts against the address.
    if (call.db.Change("INSERT OR IGNORE INTO sealed_values VALUES (?, ?, ?)",
                       {RandomCode(TOKEN_LENGTH), kind, value}) != 0) {
        call.state.newSealedValues.Take(call.request.Peer());
    }
    // Read back rather than reusing the random code above, because an ignored insert leaves the
    // earlier token in force.
    return call.db.Query("SELECT token FROM sealed_values WHERE kind = ? AND value = ?", {kind, value}).front().Text(0);
}

std::string FindWebAccount(const Call& call) {
    // The request names no player, so misses count against the address.
    call.state.codeGuesses.Admit(call.request.Peer());
    const auto row =
        call.db.QueryRow("SELECT object_id FROM web_accounts WHERE device = ?", {call.request.Text("keyword1")});
    if (!row) call.state.codeGuesses.CountMiss(call.request.Peer());
    return row ? row->Text(0) : "";
}

std::string StoreWebScore(const Call& call) {
    const std::string account = LinkedAccount(call, "keyword2");
    const int64_t board = call.request.Number("keyword3", 0, ScoreBoards::LAST_BOARD);
    // Only the best score is kept: after 500, a 300 changes nothing and an 800 replaces it.
    call.db.Change("INSERT INTO web_scores VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET score = max(score, ?3)",
                   {account, board, call.request.Number("keyword4", 0, INT64_MAX)});
    return std::to_string(board);
}

std::string LinkPage(const Call& call) {
    // Only the check matters here: the token must be known and of this kind, and its value is not
    // used.
    Unseal(call, "keyword1", KIND_PRODUCT_FOR_LOGIN);
    // A web account is an account: it counts against its address as a player's does.
    if (call.db.Change("INSERT OR IGNORE INTO web_accounts VALUES (?, ?)",
                       {call.request.Text("keyword2"), RandomCode(TOKEN_LENGTH)}) != 0) {
        call.state.newAccounts.Take(call.request.Peer());
    }
    return MakePage("Account linked",
                    "<p>This device now has an account on this server. Go back to the game.</p>"
                    "<p>この端末をアカウントと連携しました。ゲームに戻って下さい。</p>");
}

std::string AccountPage(const Call& call) {
    const std::string sql = fmt::format("SELECT board, place, score FROM {} WHERE object_id = ?", PLACED_SCORES);
    return MakePage("Your scores", ScoreTable(call.db.Query(sql, {LinkedAccount(call, "keyword")})));
}

std::string WebRankingPage(const Call& call) {
    // Without "keyword3" the parameter is null, and coalesce then compares each board with itself,
    // which lists them all. Ties can exceed the row limit: two players sharing place 30 make 31
    // rows.
    const Parameter board = call.request.Find("keyword3") ? Parameter(call.request.Number("keyword3")) : nullptr;
    const std::string sql = fmt::format(
        "SELECT board, place, score FROM {} WHERE board = coalesce(?, board) AND place <= ? ORDER BY board, place",
        PLACED_SCORES);
    return MakePage("Score boards", ScoreTable(call.db.Query(sql, {board, RANKING_ROWS})));
}

}  // namespace server
