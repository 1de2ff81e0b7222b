// Registering a score and reading the boards.
#include <fmt/format.h>

#include <algorithm>

#include "server/codec.h"
#include "server/scripts.h"

namespace server {
namespace {

constexpr int64_t ROWS_PER_PAGE = 12;
// As the lowest page that RankingPage accepts, it is also the only negative one.
constexpr int OWN_PAGE = -1;
// Stands in the reply where no page follows; it shares its value with OWN_PAGE but not its
// meaning.
constexpr int NO_PAGE = -1;

int64_t BoardOf(const Request& request) {
    return request.Number("m", 0, ScoreBoards::LAST_BOARD);
}

}  // namespace

std::string RegisterScore(const Call& call) {
    const int64_t caller = call.Caller();
    const int64_t board = BoardOf(call.request);
    ScoreBoards& scores = call.state.scores;
    scores.Register(board, {call.request.Number("s", 0, INT64_MAX), caller});

    // Read back after registering, because the places belong to the player's best, which may be
    // higher than the score just sent.
    const int64_t best = scores.BestScore(board, caller).value_or(0);
    std::string places;
    for (const Ladder& ladder : scores.Get(board)) {
        places += fmt::format("{}{}|{}", places.empty() ? "" : ",", ladder.PlaceOf(best), ladder.Size());
    }
    return places;
}

std::string OwnScore(const Call& call) {
    const int64_t board = BoardOf(call.request);
    const std::optional<int64_t> best = call.state.scores.BestScore(board, call.Caller());
    if (!best) return "0,0";
    // The last ladder is the one for all time.
    return fmt::format("{},{}", *best, call.state.scores.Get(board).back().PlaceOf(*best));
}

std::string RankingPage(const Call& call) {
    const int64_t caller = call.Caller();
    const int64_t board = BoardOf(call.request);
    const int64_t period = call.request.Number("r", 0, std::ssize(ScoreBoards::PERIOD_DAYS) - 1);
    const Ladder& ladder = call.state.scores.Get(board)[period];

    int64_t page = call.request.Number("p", OWN_PAGE);
    if (page == OWN_PAGE) {
        const std::optional<int64_t> best = call.state.scores.BestScore(board, caller);
        // Index 25 lies on page 2. A player missing from this period gets the page where the best
        // score would stand.
        page = best ? ladder.IndexOf({*best, caller}) / ROWS_PER_PAGE : 0;
    }
    // 24 standings end on page 1 and 25 on page 2; an empty ladder still has page 0.
    const int64_t lastPage = std::max<int64_t>(ladder.Size() - 1, 0) / ROWS_PER_PAGE;
    page = std::min(page, lastPage);

    std::string reply = fmt::format("{},{}\n", page, page < lastPage ? page + 1 : NO_PAGE);
    const int64_t first = page * ROWS_PER_PAGE;
    for (int64_t index = first; index < std::min(first + ROWS_PER_PAGE, ladder.Size()); index++) {
        const Standing standing = ladder.Standings()[index];
        const auto name = call.db.QueryRow("SELECT name FROM users WHERE friendid = ?", {standing.friendId});
        // Base64 keeps commas and bars in a name from splitting the row.
        reply += fmt::format("{}{}|{}|{}", index == first ? "" : ",", ladder.PlaceOf(standing.score), standing.score,
                             Base64Encode(name ? name->Text(0) : ""));
    }
    return reply;
}

}  // namespace server
