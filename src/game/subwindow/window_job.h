// The server jobs that a window can run on a thread of its own: their modes, states and results.
#pragma once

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

    // What the handler of a job's result answers.
    static constexpr bool END_UPDATE = true;
    static constexpr bool GO_ON = false;

    /// Thrown by a job to have its message shown as it is.
    struct UserException : Exception {
        explicit UserException(String msg) : Exception(std::move(msg)) {}
    };
};

/// The opponents that a match search found; the four lists run in parallel.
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
    int64_t score_ = 0;
    Ref<Owner> owner_;
};

}  // namespace game
