/*
 * Builds a board's ladders from the `scores` table on first use, and then changes table and
 * ladders together in Register. A new day discards all ladders, since the periods have moved.
 */
#include "server/score_boards.h"

#include <algorithm>

#include "runtime/clock.h"

namespace server {
namespace {

constexpr int64_t DAY_MILLIS = 86'400'000;

}  // namespace

int64_t Ladder::IndexOf(Standing standing) const {
    return std::lower_bound(standings_.begin(), standings_.end(), standing) - standings_.begin();
}

int64_t Ladder::PlaceOf(int64_t score) const {
    // INT64_MIN sorts before any player with the same score, so the index counts only better
    // scores: among 90, 80, 80, 70, a score of 80 gets place 2 and 70 gets place 4.
    return IndexOf({score, INT64_MIN}) + 1;
}

void Ladder::Add(Standing standing) {
    standings_.insert(standings_.begin() + IndexOf(standing), standing);
}

void Ladder::Remove(Standing standing) {
    const auto found = standings_.begin() + IndexOf(standing);
    // The player may be absent from a shorter period.
    if (found != standings_.end() && found->friendId == standing.friendId) standings_.erase(found);
}

ScoreBoards::Board& ScoreBoards::Load(int64_t board) {
    const int64_t today = quorvel::Clock::NowMillis() / DAY_MILLIS;
    if (today != day_) Forget();
    day_ = today;
    if (boards_.contains(board)) return boards_[board];

    Board ladders;
    for (const Row& row : database_.Query(
             "SELECT score, friendid, day FROM scores WHERE board = ? ORDER BY score DESC, friendid", {board})) {
        for (size_t period = 0; period < ladders.size(); period++) {
            // A score six days old counts for the week but not for today.
            if (today - row.Number(2) < PERIOD_DAYS[period]) ladders[period].Add({row.Number(0), row.Number(1)});
        }
    }
    return boards_[board] = std::move(ladders);
}

std::optional<int64_t> ScoreBoards::BestScore(int64_t board, int64_t friendId) {
    const auto row = database_.QueryRow("SELECT score FROM scores WHERE friendid = ? AND board = ?", {friendId, board});
    if (!row) return std::nullopt;
    return row->Number(0);
}

void ScoreBoards::Register(int64_t board, Standing standing) {
    // Must precede the write: ladders loaded afterwards would already hold the new row, and Add
    // would double it.
    Board& ladders = Load(board);
    const std::optional<int64_t> previous = BestScore(board, standing.friendId);
    standing.score = std::max(standing.score, previous.value_or(0));
    database_.Change("REPLACE INTO scores VALUES (?, ?, ?, ?)", {standing.friendId, board, standing.score, day_});
    for (Ladder& ladder : ladders) {
        if (previous) ladder.Remove({*previous, standing.friendId});
        ladder.Add(standing);
    }
}

}  // namespace server
