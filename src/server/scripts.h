// The scripts that the server answers, and what each of them is given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/database.h"
#include "server/guess_limiter.h"
#include "server/request.h"
#include "server/score_boards.h"
#include "server/service.h"

namespace server {

/// All that outlives a request.
struct State {
    State(const std::string& databasePath, const Limits& limits);

    Limits limits;
    Database database;
    ScoreBoards scores{database};
    GuessLimiter codeGuesses;
    GuessLimiter userGuesses;
    HourlyAllowance newAccounts{limits.newAccountsPerHour};
    HourlyAllowance supportUploads{limits.supportUploadsPerHour};

    /// A player's link to the account web site seals a few values of its own: its friend id, its web account's
    /// object id and what each web score registration answers.
    static constexpr int SEALED_VALUES_PER_ACCOUNT = 4;
    HourlyAllowance newSealedValues{SEALED_VALUES_PER_ACCOUNT * limits.newAccountsPerHour};
};

/// One run of a script, inside a transaction.
struct Call {
    State& state;
    Database& db;
    const Request& request;
    bool batched = false;

    /// The friend id that belongs to the request's user id, which is the only credential.
    std::optional<int64_t> FindCaller() const;

    /// The same; an unknown user refuses the request.
    int64_t Caller() const;

    /// `Caller`, for scripts in which "friendid" names the sender: it must be the caller's own.
    int64_t NamedCaller() const;
};

/// Whom a player's wrong codes count against: the account, so that players who share an address do not share misses.
std::string GuesserOf(int64_t caller);

/// Returns the payload of the reply, or throws a Refusal.
using Script = std::string (*)(const Call&);

// accounts.cpp
std::string Login(const Call& call);
std::string UserOperation(const Call& call);
std::string RedeemGift(const Call& call);

// game_data.cpp
std::string GameData(const Call& call);

// friends.cpp
std::string RegisterNickname(const Call& call);
std::string ListFriends(const Call& call);
std::string SearchFriend(const Call& call);
std::string ApplyToFriend(const Call& call);
std::string ApproveFriend(const Call& call);
std::string RefuseFriend(const Call& call);
std::string SuggestFriend(const Call& call);
std::string CountFriends(const Call& call);

// arena.cpp
std::string ArenaLog(const Call& call);

// scores.cpp
std::string RegisterScore(const Call& call);
std::string OwnScore(const Call& call);
std::string RankingPage(const Call& call);

// transfers.cpp
std::string StoreBackup(const Call& call);
std::string Migration(const Call& call);
std::string CloudData(const Call& call);
std::string SupportTransfer(const Call& call);

/// Makes the code under which `data` can be fetched for a week.
std::string IssueMigrationCode(Database& db, int64_t issuer, std::string_view data);

// web_account.cpp
std::string SealValue(const Call& call);
std::string FindWebAccount(const Call& call);
std::string StoreWebScore(const Call& call);
std::string LinkPage(const Call& call);
std::string AccountPage(const Call& call);
std::string WebRankingPage(const Call& call);

// pages.cpp
std::string InformationPage(const Call& call);

/// A whole web page around HTML.
std::string MakePage(std::string_view title, std::string_view content);

}  // namespace server
