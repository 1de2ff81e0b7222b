/*
 * Turns the column names, conditions and assignments of a request into SQL clauses with bound
 * values. FindColumn is the gate: the names that reach the SQL are taken from the matching COLUMNS
 * entry, not from the request's text. ParseLiteral checks a value against its column's type, and
 * it is then bound as a parameter, in the order of the question marks. Conditions and select lists
 * use Source, which relies on the aliases g and u of GAME_DATA_SOURCE, while assignments use the
 * bare name, as SQLite's SET requires.
 */
#include "server/columns.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <array>

#include "runtime/clock.h"
#include "server/codec.h"
#include "server/refusal.h"

namespace server {
namespace {

using enum ColumnType;

// A third entry makes a column read-only for requests: ParseAssignment refuses it, but conditions
// and select lists may use it.
constexpr auto COLUMNS = std::to_array<Column>({
    {"v0", Int},
    {"v1", Int},
    {"rank", Int},
    {"playpoint", Long},
    {"wappen", Int},
    {"owner_gender", Int},
    {"owner_head", Int},
    {"owner_career", Int},
    {"owner_car", Int},
    {"chara_code", Int},
    {"car_code", Int},
    {"money", Long},
    {"grain", Int},
    {"playtime", Long},
    {"speck", Int},
    {"status", Int},
    {"is_alive", Int},
    {"defensed", Long},
    {"s0", Text},
    {"s1", Text},
    {"s_info", Text},
    {"d0", Data},
    {"d1", Data},
    {"friendid", Int, "g.friendid"},
    {"number", Int, "g.number"},
    {"league", Int, "g.league"},
    {"f_invite", Int, "g.f_invite"},
    {"reg_friend", Int, "u.reg_friend"},
    {"country", Text, "u.country"},
    {"t_user.name", Text, "u.name"},
});

/// Those of two characters come first, since they begin or end with the shorter ones.
constexpr std::array<std::string_view, 7> COMPARISONS = {"<=", ">=", "!=", "<>", "=", "<", ">"};
constexpr size_t MOST_TERMS = 16;
constexpr size_t LONGEST_TEXT = 32 * 1024;
/// A team's upload is a few hundred bytes.
constexpr size_t LARGEST_DATA = 256 * 1024;

// A quote inside the literal is written twice, so 'it''s' gives it's. The least size of 2 keeps a
// lone quote from serving as both ends.
std::string Unquote(std::string_view literal) {
    literal = Trim(literal);
    // The one form without quotes: the current time in UTC, written like 2026-04-01 09:00:00.
    if (literal == "CURRENT_TIMESTAMP()") {
        return fmt::format("{:%F %T}", fmt::gmtime(static_cast<time_t>(quorvel::Clock::NowMillis() / 1000)));
    }
    Require(literal.size() >= 2 && literal.size() <= LONGEST_TEXT && literal.front() == '\'' && literal.back() == '\'');
    const std::string_view inner = literal.substr(1, literal.size() - 2);
    std::string text;
    for (size_t i = 0; i < inner.size(); i++) {
        text += inner[i];
        // A copied quote must be followed by its twin, which is skipped; a single one refuses the
        // request.
        if (inner[i] != '\'') continue;
        i++;
        Require(i < inner.size() && inner[i] == '\'');
    }
    return text;
}

Parameter ParseLiteral(const Column& column, std::string_view literal) {
    switch (column.type) {
        case Int:
            return RequireNumber(literal, INT32_MIN, INT32_MAX);
        case Long:
            return RequireNumber(literal, INT64_MIN, INT64_MAX);
        case Text:
            return Unquote(literal);
        case Data:
            break;
    }
    // Data is taken as raw bytes, neither quoted nor trimmed, so only its size is checked.
    Require(literal.size() <= LARGEST_DATA);
    return Blob{literal};
}

void AddCondition(Clause& clause, std::string_view term) {
    const size_t position = term.find_first_of("<>!=");
    Require(position != std::string_view::npos);
    const std::string_view name = Trim(term.substr(0, position));
    // The order of the list matters: with "<" tried before "<=", the term "defensed <= 99" would
    // leave "= 99" as its literal and be refused. A lone "!" matches nothing and reaches the
    // refusal below.
    for (const std::string_view comparison : COMPARISONS) {
        if (!term.substr(position).starts_with(comparison)) continue;
        const std::string_view literal = term.substr(position + comparison.size());
        if (name == "pid") {
            // The server holds one product, so this selects every row.
            RequireNumber(literal, 0, INT32_MAX);
            return;
        }
        const Column& column = FindColumn(name);
        Require(column.type != Data);
        clause.sql += fmt::format(" AND {} {} ?", column.Source(), comparison);
        clause.parameters.push_back(ParseLiteral(column, literal));
        return;
    }
    throw Refusal::BadRequest();
}

/// A value that begins with the column's own name: "v0+12", "v1+1", "money / 2".
Clause ParseArithmetic(const Column& column, std::string_view operation) {
    // Halving is the only arithmetic for these two, and integer division drops the remainder: 7
    // becomes 3.
    if (column.name == "money" || column.name == "grain") {
        Require(operation.starts_with('/') && Trim(operation.substr(1)) == "2");
        return {fmt::format("{0} = {0} / 2", column.name)};
    }
    Require(operation.starts_with('+') || operation.starts_with('-'));
    // The sign is read as part of the number, so "v0-5" gives -5 and the SQL can always add.
    const int64_t change = RequireNumber(operation, INT32_MIN, INT32_MAX);
    // v0 may move by any 32-bit amount and v1 only up by one; other columns accept no such change.
    Require(column.name == "v0" || (column.name == "v1" && change == 1));
    // Every client reads these columns as 32-bit numbers.
    return {fmt::format("{0} = max({1}, min({2}, {0} + ?))", column.name, INT32_MIN, INT32_MAX), {change}};
}

}  // namespace

std::string Column::Source() const {
    return derivedFrom.empty() ? fmt::format("g.{}", name) : std::string(derivedFrom);
}

// The reference points into the constant table, so its address stays valid, which ParseColumnList
// relies on.
const Column& FindColumn(std::string_view name) {
    for (const Column& column : COLUMNS) {
        if (column.name == Trim(name)) return column;
    }
    throw Refusal::BadRequest();
}

std::vector<const Column*> ParseColumnList(std::string_view list) {
    std::vector<const Column*> columns;
    for (const std::string_view name : Split(list, ',')) {
        columns.push_back(&FindColumn(name));
    }
    Require(columns.size() <= COLUMNS.size());
    return columns;
}

// No text gives an empty clause, but an empty term, as after a trailing comma, is refused for lack
// of a comparison.
Clause ParseConditions(std::string_view terms) {
    const std::vector<std::string_view> pieces = Split(terms, ',');
    Require(pieces.size() <= MOST_TERMS);
    Clause clause;
    for (const std::string_view term : pieces) {
        AddCondition(clause, term);
    }
    return clause;
}

Clause ParseAssignment(const Column& column, std::optional<std::string_view> value, bool ownRow) {
    Require(column.derivedFrom.empty());
    const bool isNumber = column.type == Int || column.type == Long;
    if (isNumber) {
        Require(value.has_value());
        const std::string_view text = Trim(*value);
        // A plain number cannot begin with a column's name, so the two forms never mix. Returning
        // before the ownRow check is what lets a request change v0, v1, money and grain in another
        // player's row.
        if (text.starts_with(column.name)) return ParseArithmetic(column, Trim(text.substr(column.name.size())));
    }
    Require(ownRow || column.name == "defensed");
    // A missing value stores NULL in a text or data column; a number column without one was
    // refused above.
    return {fmt::format("{} = ?", column.name), {value ? ParseLiteral(column, *value) : nullptr}};
}

std::string SelectList(const std::vector<const Column*>& columns) {
    // These three must stay in the order of LeadingCell; the first column asked for is then cell
    // 3.
    std::string list = "g.friendid, g.number, g.v0";
    for (const Column* column : columns) {
        list += ", " + column->Source();
    }
    return list;
}

}  // namespace server
