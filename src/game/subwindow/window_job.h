// The server jobs that a window can run on a thread of its own: their modes, states and results.
#pragma once

#include <array>
#include <variant>

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace game {

class DataPack;
class OnlineTeam;
class Owner;

/// `SubForm` offers these as its own: `SubForm::THMODE_SHARE`.
struct WindowJobConstants {
    static constexpr int THSTATE_NONE = 0;
    static constexpr int THSTATE_RUN = 1;
    static constexpr int THSTATE_OK = 2;  ///< Finished; the next update takes the result.
    static constexpr int THSTATE_NG = 3;  ///< Failed; the next update shows why.

    static constexpr int THMODE_TEAM_REGIST = 0;
    static constexpr int THMODE_COMPENSATION = 1;
    static constexpr int THMODE_MATCHRACE_SEARCH = 2;  ///< Runs behind a window that stays in use.
    static constexpr int THMODE_MATCHRACE_SEARCH2 = 3;
    static constexpr int THMODE_MATCHRACE_RANKING = 4;
    static constexpr int THMODE_MATCHRACE_START = 5;
    static constexpr int THMODE_MATCHRACE_RESULT = 6;
    static constexpr int THMODE_SERVER_UPDATE = 7;
    static constexpr int THMODE_VERSION_CHECK = 10;
    static constexpr int THMODE_REGIST_SCORE = 11;
    static constexpr int THMODE_SHARE = 12;
    static constexpr int THMODE_END = 13;

    // The columns of THMODEPARAMS.
    static constexpr int THMODEPARAM_HIDEWND = 0;  ///< How the window shows while its job runs: HIDEWND_ values.
    static constexpr int THMODEPARAM_ASYNC = 1;    ///< 0 in every row; nothing reads it.
    static constexpr int HIDEWND_OVERLAY = 0;      ///< The window is drawn with the connecting mark over it.
    static constexpr int HIDEWND_REPLACE = 1;      ///< Only the connecting mark is drawn.
    static constexpr int HIDEWND_NONE = 2;         ///< The window stays on show where its type allows it.
    static constexpr std::array<std::array<int, 2>, THMODE_END> THMODEPARAMS = {{
        {HIDEWND_REPLACE, 0},  // TEAM_REGIST
        {HIDEWND_REPLACE, 0},  // COMPENSATION
        {HIDEWND_NONE, 0},     // MATCHRACE_SEARCH
        {HIDEWND_OVERLAY, 0},  // MATCHRACE_SEARCH2
        {HIDEWND_OVERLAY, 0},  // MATCHRACE_RANKING
        {HIDEWND_REPLACE, 0},  // MATCHRACE_START
        {HIDEWND_OVERLAY, 0},  // MATCHRACE_RESULT
        {HIDEWND_OVERLAY, 0},  // SERVER_UPDATE
        {HIDEWND_OVERLAY, 0},
        {HIDEWND_OVERLAY, 0},
        {HIDEWND_NONE, 0},     // VERSION_CHECK
        {HIDEWND_REPLACE, 0},  // REGIST_SCORE
        {HIDEWND_REPLACE, 0},  // SHARE
    }};

    // What the handler of a job's result answers.
    static constexpr bool END_UPDATE = true;
    static constexpr bool GO_ON = false;

    /// Thrown by a job to have its message shown as it is.
    struct UserException : Exception {
        explicit UserException(String msg) : Exception(std::move(msg)) {}
    };
};

/// The opponents that a match search found; the four lists run in parallel.
/// A typed record in place of an untyped array of the four lists (opponents, parameters, prizes, monies), same order.
struct MatchSearchResult {
    // The leading columns of a circuit row.
    static constexpr int CIRCUIT_ID = 0;
    static constexpr int CIRCUIT_TIMEZONE = 1;
    static constexpr int CIRCUIT_WEATHER = 2;
    static constexpr int CIRCUIT_TEMPERATURE = 3;

    Vector<Ref<OnlineTeam>> teams;
    Vector<Array<int>> circuits;
    Vector<Array<Ref<DataPack>>> prizes;
    Vector<int> monies;
};

/// Nothing, the server's reply, or opponents.
using WindowJobResult = std::variant<std::monostate, Bytes, MatchSearchResult>;

/// One line of the match-race ranking.
struct MatchRankingRecord {
    int rank_ = 0;
    int friendId_ = 0;
    String teamName_;
    int score_ = 0;
    Ref<Owner> owner_;
};

}  // namespace game
