// The score boards, kept sorted in memory so that any place or page is found at once.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "server/database.h"

namespace server {

struct Standing {
    int64_t score;
    int64_t friendId;

    /// The better comes first.
    bool operator<(const Standing& other) const {
        return score != other.score ? score > other.score : friendId < other.friendId;
    }
};

/// The standings of one period, best first.
class Ladder {
public:
    const std::vector<Standing>& Standings() const { return standings_; }
    int64_t Size() const { return std::ssize(standings_); }

    /// Counted from 1; equal scores share a place.
    int64_t PlaceOf(int64_t score) const;

    /// Where the standing is, or would be.
    int64_t IndexOf(Standing standing) const;

    void Add(Standing standing);
    void Remove(Standing standing);

private:
    std::vector<Standing> standings_;
};

class ScoreBoards {
public:
    /// The game's boards are numbered from 0 to this.
    static constexpr int64_t LAST_BOARD = 7;

    /// Today, the last week, the last month and all time: who registered a score within so many days.
    static constexpr std::array<int64_t, 4> PERIOD_DAYS = {1, 7, 30, INT32_MAX};
    using Board = std::array<Ladder, PERIOD_DAYS.size()>;

    explicit ScoreBoards(Database& database) : database_(database) {}

    const Board& Get(int64_t board) { return Load(board); }
    std::optional<int64_t> BestScore(int64_t board, int64_t friendId);

    /// A lower score than the player's best only renews that one.
    void Register(int64_t board, Standing standing);

    /// Must follow any other change to the stored scores, a rollback included.
    void Forget() { boards_.clear(); }

private:
    Board& Load(int64_t board);

    Database& database_;
    std::map<int64_t, Board> boards_;
    int64_t day_ = 0;
};

}  // namespace server
