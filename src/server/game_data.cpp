// The rows in which players publish their teams: writing, reading, the opponent search and the league ranking.
#include <fmt/format.h>

#include <algorithm>

#include "server/codec.h"
#include "server/columns.h"
#include "server/match_bookings.h"
#include "server/refusal.h"
#include "server/scripts.h"

namespace server {
namespace {

// Holds for each mode's section of a body, not for the whole request.
constexpr int MOST_ROWS = 200;
constexpr int MOST_ENTRIES = 32;
constexpr int ROWS_PER_PLAYER = 16;
constexpr int MOST_RESULTS = 100;
constexpr size_t LONGEST_LIST = 1024;

/// Keeps a request that asks for the same large column over and over from filling the memory.
constexpr size_t LARGEST_REPLY = 32 * 1024 * 1024;

/// One row of a request's body.
struct RowRequest {
    // `columns` and `values` run in parallel. The values are views, so the request's body must
    // outlive the row.
    int friendId;
    int number;
    std::vector<const Column*> columns;
    std::vector<std::optional<std::string_view>> values;
};

RowRequest ReadRowRequest(ByteReader& body) {
    body.Int();  // The owner's user id, which a client does not know and the server does not trust.
    RowRequest row;
    row.friendId = body.Int();
    row.number = body.Int();
    const int entries = body.Count(MOST_ENTRIES);
    for (int i = 0; i < entries; i++) {
        // A missing name block becomes an empty name and is left to `FindColumn`, while a missing
        // value is kept as no value.
        const Column& column = FindColumn(body.Block().value_or(""));
        // Compares addresses, which works because `FindColumn` gives a reference to the same
        // object for the same column. A column named twice is refused.
        Require(std::ranges::count(row.columns, &column) == 0);
        row.columns.push_back(&column);
        row.values.push_back(body.Block());
    }
    return row;
}

bool IsLeagueColumn(const Column& column) {
    return column.name == "v0" || column.name == "money" || column.name == "grain";
}

/// Another player's league columns take only what a match race does to them: "v0+12", "v0-7", "money / 2".
void ReadLeagueClaim(const Column& column, std::optional<std::string_view> value, LeagueClaim& claim) {
    Require(value.has_value());
    const std::string_view text = Trim(*value);
    Require(text.starts_with(column.name));
    const std::string_view operation = Trim(text.substr(column.name.size()));
    if (column.name == "v0") {
        Require(operation.starts_with('+') || operation.starts_with('-'));
        claim.points = RequireNumber(operation, INT32_MIN, INT32_MAX);
        return;
    }
    Require(operation.starts_with('/') && Trim(operation.substr(1)) == "2");
    (column.name == "money" ? claim.halveMoney : claim.halveGrain) = true;
}

void WriteRow(Database& db, int64_t caller, const RowRequest& row, bool insert) {
    const bool ownRow = row.friendId == caller;
    // On another player's row "set" acts just like "upd": a row is only ever made for the caller,
    // with a number from 0 to 15. OR IGNORE leaves an existing row as it is, so that the updates
    // below apply to it.
    if (insert && ownRow) {
        Require(row.number >= 0 && row.number < ROWS_PER_PLAYER);
        db.Change("INSERT OR IGNORE INTO gamedata (friendid, number) VALUES (?, ?)", {caller, row.number});
    }
    LeagueClaim claim;
    bool claims = false;
    for (size_t i = 0; i < row.columns.size(); i++) {
        // Gathered over the whole loop, so that points, money and grain reach `ClaimLeagueChange`
        // as one claim. In the caller's own row these columns are assigned like the others.
        if (!ownRow && IsLeagueColumn(*row.columns[i])) {
            ReadLeagueClaim(*row.columns[i], row.values[i], claim);
            claims = true;
            continue;
        }
        Clause assignment = ParseAssignment(*row.columns[i], row.values[i], ownRow);
        // These follow the assignment's own parameters because the WHERE clause comes last in the
        // statement. If there is no such row, the update changes nothing.
        assignment.parameters.push_back(row.friendId);
        assignment.parameters.push_back(row.number);
        db.Change("UPDATE gamedata SET " + assignment.sql + " WHERE friendid = ? AND number = ?",
                  assignment.parameters);
    }
    if (!claims) return;
    // The league lives in a player's main row.
    Require(row.number == 0);
    ClaimLeagueChange(db, caller, row.friendId, claim);
}

std::vector<Row> Select(Database& db, const std::vector<const Column*>& columns, const Clause& selection) {
    // "WHERE 1" lets a selection begin with " AND" or consist of nothing but a " LIMIT ?". Only
    // column and table names are formatted into the text; values stay parameters.
    return db.Query(fmt::format("SELECT {} FROM {} WHERE 1 {}", SelectList(columns), GAME_DATA_SOURCE, selection.sql),
                    selection.parameters);
}

// Text and parameters are joined in the same order, which keeps each "?" matched to its value.
Clause operator+(Clause first, const Clause& second) {
    first.sql += second.sql;
    first.parameters.insert(first.parameters.end(), second.parameters.begin(), second.parameters.end());
    return first;
}

void AppendPart(std::string& reply, const std::string& part) {
    // The size is checked after each part, so a reply passes the limit by one part at most before
    // the request is refused.
    AppendBlock(reply, part);
    Require(reply.size() <= LARGEST_REPLY);
}

void ReadRow(Database& db, const RowRequest& request, std::string& reply) {
    const Clause key = {" AND g.friendid = ? AND g.number = ?", {request.friendId, request.number}};
    // A row that doesn't exist adds nothing to the reply. The requested columns come after the
    // leading cells of `Select`, hence the offset below.
    for (const Row& row : Select(db, request.columns, key)) {
        std::string part;
        AppendInt(part, 0);  // In place of the owner's user id, which is a secret.
        AppendInt(part, request.friendId);
        AppendInt(part, request.number);
        AppendInt(part, std::ssize(request.columns));
        for (size_t i = 0; i < request.columns.size(); i++) {
            AppendBlock(part, request.columns[i]->name);
            AppendBlock(part, row.cells[LEADING_CELLS + i]);
        }
        AppendPart(reply, part);
    }
}

std::string WriteAndRead(const Call& call, int64_t caller, std::string_view modes) {
    ByteReader body(call.request.Body());
    std::string reply;
    // The body has one section per mode, in the order of the list, each with its own row count.
    // With "set,get" the second section reads what the first has just written.
    for (const std::string_view mode : Split(modes, ',')) {
        Require(mode == "set" || mode == "upd" || mode == "get");
        const int rows = body.Count(MOST_ROWS);
        for (int i = 0; i < rows; i++) {
            const RowRequest row = ReadRowRequest(body);
            if (mode == "get") {
                ReadRow(call.db, row, reply);
            } else {
                WriteRow(call.db, caller, row, mode == "set");
            }
        }
    }
    // Bytes left over mean that the body and the list of modes don't agree.
    Require(body.AtEnd());
    return reply;
}

std::string ListNumbers(const Call& call, int64_t caller) {
    std::string list;
    for (const Row& row : call.db.Query("SELECT number FROM gamedata WHERE friendid = ? ORDER BY number", {caller})) {
        list += (list.empty() ? "" : ",") + row.Text(0);
    }
    return list;
}

// The rank, which only rankings pass, goes between the row number and the column values.
void AppendResultRow(std::string& bytes, const Row& row, std::optional<int64_t> rank = std::nullopt) {
    AppendInt(bytes, row.Number(CELL_FRIEND_ID));
    AppendInt(bytes, row.Number(CELL_NUMBER));
    if (rank) AppendInt(bytes, *rank);
    for (size_t i = LEADING_CELLS; i < row.cells.size(); i++) {
        AppendBlock(bytes, row.cells[i]);
    }
}

/// Searches and rankings list many rows, so they leave the uploads out.
std::vector<const Column*> ListedColumns(const Request& request) {
    const std::vector<const Column*> columns = ParseColumnList(request.Text("get", LONGEST_LIST));
    for (const Column* column : columns) {
        Require(column->type != ColumnType::Data);
    }
    return columns;
}

/// What a search takes after its conditions: the first rows, or the nearest on each side of a value.
std::vector<Clause> SearchWindows(const Request& request) {
    // Kept in a variable because the pieces from `Split` are views into it; `valueText` below is
    // kept for the same reason.
    const std::string countText = request.Text("count");
    const std::vector<std::string_view> counts = Split(countText, ',');
    Require(counts.size() == 1 || counts.size() == 2);
    // A single count serves both sides, since front and back are then the same piece.
    const int64_t countBelow = RequireNumber(counts.front(), 0, MOST_RESULTS);
    const int64_t countAbove = RequireNumber(counts.back(), 0, MOST_RESULTS);
    if (!request.Find("value")) return {{" LIMIT ?", {countBelow}}};

    const std::string valueText = request.Text("value");
    const std::vector<std::string_view> value = Split(valueText, ',');
    Require(value.size() == 1 || value.size() == 2);
    const std::string column = FindColumn(value.front()).Source();
    const int64_t low = request.Number("low", INT64_MIN, INT64_MAX);
    const int64_t high = request.Number("high", INT64_MIN, INT64_MAX);
    const int64_t centre = value.size() == 2 ? RequireNumber(value.back(), low, high) : low;
    // With value "v0,1200", low 1000, high 1500 and count "5,10", the first window takes up to 5
    // rows from 1199 down to 1000, the second up to 10 from 1200 up to 1500. The centre belongs to
    // the second only, so no row comes twice. Without a centre it equals `low`, which leaves the
    // first window empty.
    return {{fmt::format(" AND {0} >= ? AND {0} < ? ORDER BY {0} DESC LIMIT ?", column), {low, centre, countBelow}},
            {fmt::format(" AND {0} >= ? AND {0} <= ? ORDER BY {0} LIMIT ?", column), {centre, high, countAbove}}};
}

std::string Search(const Call& call) {
    // No order but nearness is offered, and none is asked for by the game.
    Require(!call.request.Find("order"));
    const std::vector<const Column*> columns = ListedColumns(call.request);
    const Clause conditions = ParseConditions(call.request.Text("where", LONGEST_LIST));
    std::string reply;
    // Rows below the centre come first, nearest to farthest, then those from the centre upwards.
    // Nothing in the reply marks where one window ends.
    for (const Clause& window : SearchWindows(call.request)) {
        for (const Row& row : Select(call.db, columns, conditions + window)) {
            std::string part;
            AppendResultRow(part, row);
            AppendPart(reply, part);
        }
    }
    return reply;
}

std::string RankedList(Database& db, const std::vector<Row>& rows) {
    std::string list;
    AppendInt(list, std::ssize(rows));
    for (const Row& row : rows) {
        // The rank is one more than the number of teams with strictly more points, so equals share
        // one: 50, 40, 40, 30 rank 1, 2, 2, 4. For the leader the sum is NULL, which `QueryNumber`
        // turns into 0.
        const int64_t ahead =
            db.QueryNumber("SELECT sum(teams) FROM league_counts WHERE points > ?", {row.Number(CELL_POINTS)});
        AppendResultRow(list, row, ahead + 1);
    }
    return list;
}

/// The one ranking that is kept: the active teams by their league points.
std::string Ranking(const Call& call) {
    const Request& request = call.request;
    const Clause active = ParseConditions("is_alive=1");
    const Clause conditions = ParseConditions(request.Text("where", LONGEST_LIST));
    // Compares the parsed conditions, not the text. Any other filter is refused, because the ranks
    // come from `league_counts`, which takes no filter.
    Require(conditions.sql == active.sql && conditions.parameters == active.parameters);
    Require(request.Text("column") == "v0" && request.Text("order") == "DESC");

    const std::vector<const Column*> columns = ListedColumns(request);
    // The friend ID settles ties, so the same teams make the cut each time.
    const Clause top = {" ORDER BY g.v0 DESC, g.friendid DESC LIMIT ?", {request.Number("top", 0, MOST_RESULTS)}};
    std::string reply;
    AppendPart(reply, RankedList(call.db, Select(call.db, columns, active + top)));
    if (request.Find("self")) {
        // The caller's own team follows as a second list in the same format, with a count of 0 if
        // it has no active main row.
        const Clause own = {" AND g.friendid = ? AND g.number = 0", {call.NamedCaller()}};
        AppendPart(reply, RankedList(call.db, Select(call.db, columns, active + own)));
    }
    return reply;
}

}  // namespace

std::string GameData(const Call& call) {
    const int64_t caller = call.Caller();
    Require(call.request.Find("tbname").value_or("t_gamedata") == "t_gamedata");
    const std::string mode = call.request.Text("mode");
    if (mode == "num") return ListNumbers(call, caller);
    if (mode == "search") return Search(call);
    if (mode == "rank") return Ranking(call);
    // Every other mode is read as a list of "set", "upd" and "get", and an unknown word is refused
    // there.
    return WriteAndRead(call, caller, mode);
}

}  // namespace server
