// The columns of the game-data table, and the parser of the SQL-like fragments that requests carry.
// A fragment only ever selects from these lists: its text never becomes SQL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/database.h"

namespace server {

enum class ColumnType { Int, Long, Text, Data };

struct Column {
    std::string_view name;
    ColumnType type;

    /// How a column that only the server sets is read; empty for those that players write.
    std::string_view derivedFrom = {};

    /// Its SQL in a query over `GAME_DATA_SOURCE`.
    std::string Source() const;
};

inline constexpr std::string_view GAME_DATA_SOURCE = "gamedata g CROSS JOIN users u ON u.friendid = g.friendid";

/// SQL made from the fixed lists, with the values that it needs bound.
struct Clause {
    std::string sql;
    Parameters parameters;
};

/// Each of these refuses the request for anything that is not on the lists.
const Column& FindColumn(std::string_view name);
std::vector<const Column*> ParseColumnList(std::string_view list);

/// Terms such as "is_alive=1, defensed <= 99", each to be put after an AND.
Clause ParseConditions(std::string_view terms);

/// "column = value" for a write. Another player's row accepts only the mark of an attack and a visit; what a match
/// race does to its league columns is booked apart from this.
Clause ParseAssignment(const Column& column, std::optional<std::string_view> value, bool ownRow);

/// The cells with which every row of a `SelectList` begins; the columns asked for follow.
enum LeadingCell { CELL_FRIEND_ID, CELL_NUMBER, CELL_POINTS, LEADING_CELLS };

std::string SelectList(const std::vector<const Column*>& columns);

}  // namespace server
