/*
 * Drives Service within the process, without sockets: requests go through a WirePlayer or straight
 * to Handle, and the tests read the text or the packed rows that come back. Replies start with OK,
 * or with NG and often a number. The virtual clock is shared by the whole process, so tests move
 * it with Advance to pass windows and expiries and must set it back to real at the end.
 * ServiceTest uses a database in memory, while tests that open their data a second time use
 * ScratchDatabase.
 */
#include "server/service.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "runtime/checked.h"
#include "runtime/clock.h"
#include "runtime/errors.h"
#include "server/codec.h"
#include "server/database.h"
#include "server/guess_limiter.h"
#include "server/scripts.h"
#include "support/wire_client.h"

namespace server {
namespace {

using namespace test;
using quorvel::Clock::Advance;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// In milliseconds, as the virtual clock counts: 24 * 60 * 60 * 1000.
constexpr int64_t DAY = 86'400'000;

class ServiceTest : public testing::Test {
protected:
    ServiceTest() { quorvel::Clock::UseVirtual(20'000 * DAY); }
    ~ServiceTest() override { quorvel::Clock::UseReal(); }

    // Asks as Ann for one column of the owner's row, so it sees what another player may see. Three
    // numbers and a block stand between the user id, which must come back as 0, and the value. A
    // column without a value reads as "null".
    std::string Read(const WirePlayer& owner, const std::string& column) {
        const std::string part =
            ReplyParts(ann.Send("gamedata.php", "mode=get", WireRow(owner.friendId, {{column, ""}}))).front();
        ByteReader reader(part);
        EXPECT_EQ(reader.Int(), 0) << "a user id was given away";
        for (int skipped = 0; skipped < 3; skipped++) {
            reader.Int();
        }
        reader.Block();
        return std::string(reader.Block().value_or("null"));
    }

    // Declared before the players, because members are built in this order and each player needs
    // the service.
    Service service{":memory:"};
    // The name holds the separators of the text replies and a character outside ASCII, so the
    // friend list has to escape it.
    WirePlayer ann{service, "Ann|,ｱ"};
    WirePlayer bob{service, "Bob"};
};

TEST_F(ServiceTest, ASetChangesOnlyItsColumns) {
    // Text travels as a quoted literal with its quotes doubled: 'it''s' is stored as it's.
    bob.Set({{"v0", "500"}, {"money", "101"}, {"s_info", "'it''s'"}});
    bob.Set({{"is_alive", "1"}});
    EXPECT_EQ(ann.Send("gamedata.php", "mode=upd", WireRow(bob.friendId, {{"defensed", "99"}})), "OK\n");

    // Columns that no request here has set are read too: rank is 1 and d0 has no value.
    const WireColumns expected = {{"v0", "500"}, {"money", "101"}, {"s_info", "it's"},    {"defensed", "99"},
                                  {"rank", "1"}, {"d0", "null"},   {"t_user.name", "Bob"}};
    for (const auto& [column, value] : expected) {
        EXPECT_EQ(Read(bob, column), value) << column;
    }
}

TEST_F(ServiceTest, AnotherPlayersStandingMovesOnlyAsFarAsReportedRacesAndOnce) {
    bob.Set({{"v0", "500"}, {"money", "101"}, {"grain", "40"}, {"defensed", "7"}});
    // Claims a change to Bob's row in Ann's name. An OK means that the claim was accepted, not
    // that the row has changed already.
    const auto claim = [&](const WireColumns& columns) {
        return ann.Send("gamedata.php", "mode=upd", WireRow(bob.friendId, columns));
    };
    // Reports a race between the two from Ann's side. The key identifies the race, so the same key
    // again adds nothing.
    const auto race = [&](const std::string& key, bool annWon) {
        return ann.Send("arena_log.php",
                        "mode=add&friendid=" + ann.friendId + "&vs_friendid=" + bob.friendId +
                            "&info=team&my_score=1&vs_score=-1&result=" + (annWon ? "1" : "0") + "&key=" + key,
                        "car");
    };
    // Each of these is refused whatever races follow: steps that are far too large, and a halving
    // that stands alone or beside a gain. The last pairs such a step with a write to defensed,
    // which is allowed by itself, to show that a row is taken whole or not at all.
    const std::vector<WireColumns> impossible = {{{"v0", "v0-2147483648"}},
                                                 {{"v0", "v0+99999"}},
                                                 {{"money", "money / 2"}},
                                                 {{"grain", "grain / 2"}},
                                                 {{"v0", "v0+5"}, {"money", "money / 2"}},
                                                 {{"defensed", "1"}, {"v0", "v0-9999"}}};
    for (const WireColumns& columns : impossible) {
        EXPECT_THAT(claim(columns), StartsWith("NG\n6\n")) << columns.back().second;
    }
    EXPECT_EQ(Read(bob, "defensed"), "7") << "a refused request kept a write";

    // The game sends the change first and then reports the race that makes it.
    const WireColumns defeat = {{"v0", "v0-16"}, {"money", "money / 2"}, {"grain", "grain / 2"}};
    EXPECT_EQ(claim(defeat), "OK\n");
    // The claim waits for its race, so nothing has moved yet.
    EXPECT_EQ(Read(bob, "v0"), "500");
    EXPECT_EQ(race("1", true), "OK\n");
    for (int replay = 0; replay < 3; replay++) {
        EXPECT_EQ(claim(defeat), "OK\n");
        EXPECT_EQ(race("1", true), "OK\n");
    }
    // The race was booked once in spite of the replays: 500 - 16 = 484, 101 / 2 = 50 in whole
    // numbers, and 40 / 2 = 20.
    EXPECT_EQ(Read(bob, "v0"), "484");
    EXPECT_EQ(Read(bob, "money"), "50");
    EXPECT_EQ(Read(bob, "grain"), "20");

    // Two races move at most twice a race's step; a won race never costs the defender.
    EXPECT_EQ(claim({{"v0", "v0-40"}}), "OK\n");
    // A loss of 40 is more than one race can move, so it waits for a second race and is then
    // booked in full: 484 - 40 = 444.
    race("2", true);
    EXPECT_EQ(Read(bob, "v0"), "484");
    race("3", true);
    EXPECT_EQ(Read(bob, "v0"), "444");
    EXPECT_EQ(claim({{"v0", "v0-5"}, {"money", "money / 2"}}), "OK\n");
    // Ann lost this race, so it does not back the loss that she has just claimed.
    race("4", false);
    EXPECT_EQ(Read(bob, "v0"), "444");
    EXPECT_EQ(claim({{"v0", "v0+5"}}), "OK\n");
    // The gain is booked with no further race, 444 + 5 = 449, while the halving claimed before the
    // lost race is still not booked.
    EXPECT_EQ(Read(bob, "v0"), "449");
    EXPECT_EQ(Read(bob, "money"), "50");

    const WireColumns gone = {{"v0", "v0-3"}, {"money", "money / 2"}};
    EXPECT_EQ(ann.Send("gamedata.php", "mode=upd", WireRow("100000001", gone)), "OK\n") << "a player who has left";

    // The defender's own correction stands apart from all of this.
    EXPECT_EQ(bob.Set({{"v0", "v0+7"}}), "OK\n");
    // Bob's change to his own row needs no race and applies at once: 449 + 7 = 456.
    EXPECT_EQ(Read(bob, "v0"), "456");
}

TEST_F(ServiceTest, InventedRacesMoveAnotherPlayerOnlyAsOftenAsTheGameStartsThem) {
    bob.Set({{"v0", "500"}, {"money", "1024"}, {"grain", "64"}});
    const auto invent = [&](int key) {
        // The loss of 31 is one that a single race can back, so the number of races that count
        // decides how far v0 falls.
        const WireColumns defeat = {{"v0", "v0-31"}, {"money", "money / 2"}, {"grain", "grain / 2"}};
        ann.Send("gamedata.php", "mode=upd", WireRow(bob.friendId, defeat));
        ann.Send("arena_log.php",
                 "mode=add&friendid=" + ann.friendId + "&vs_friendid=" + bob.friendId +
                     "&info=team&my_score=1&vs_score=-1&result=1&key=" + std::to_string(key),
                 "car");
    };
    for (int key = 1; key <= 10; key++) {
        invent(key);
    }
    // Four of the ten races count: 500 - 4 * 31 = 376. Money and grain are halved once in the
    // window, not once for each race.
    EXPECT_EQ(Read(bob, "v0"), "376");
    EXPECT_EQ(Read(bob, "money"), "512");
    EXPECT_EQ(Read(bob, "grain"), "32");

    Advance(3 * 60 * 60 * 1000);
    invent(11);
    // Three hours later one more race counts, 376 - 31 = 345, and money may be halved again, from
    // 512 to 256.
    EXPECT_EQ(Read(bob, "v0"), "345");
    EXPECT_EQ(Read(bob, "money"), "256");
}

TEST_F(ServiceTest, RacesCountOnlyInTheWindowInWhichTheyCanHaveBeenRun) {
    constexpr int64_t HOURS = 60 * 60 * 1000;
    bob.Set({{"v0", "1000"}});
    // The loss of 124 is four races of 31, all that one window allows, so a claim is booked in
    // full or not at all.
    const WireColumns fourDefeats = {{"v0", "v0-124"}};
    const auto claim = [&](const WirePlayer& attacker) {
        return attacker.Send("gamedata.php", "mode=upd", WireRow(bob.friendId, fourDefeats));
    };
    const auto race = [&](const WirePlayer& attacker, int key) {
        return attacker.Send("arena_log.php",
                             "mode=add&friendid=" + attacker.friendId + "&vs_friendid=" + bob.friendId +
                                 "&info=team&my_score=1&vs_score=-1&result=1&key=" + std::to_string(key),
                             "car");
    };
    const auto fourRaces = [&](const WirePlayer& attacker, int firstKey) {
        for (int key = firstKey; key < firstKey + 4; key++) {
            EXPECT_EQ(race(attacker, key), "OK\n");
        }
    };

    // Races kept back until the next window are not booked beside that window's own.
    fourRaces(ann, 1);
    // One second past three hours, the races reported before no longer back a claim. Four new ones
    // do: 1000 - 124 = 876.
    Advance(3 * HOURS + 1000);
    EXPECT_EQ(claim(ann), "OK\n");
    EXPECT_EQ(Read(bob, "v0"), "1000");
    fourRaces(ann, 5);
    EXPECT_EQ(Read(bob, "v0"), "876");

    // Races booked at the end of their window are not followed at once by the next window's.
    const WirePlayer cy(service, "Cy");
    fourRaces(cy, 1);
    // Two seconds short of three hours, the races still back the claim: 876 - 124 = 752.
    Advance(3 * HOURS - 2000);
    claim(cy);
    EXPECT_EQ(Read(bob, "v0"), "752");
    // The races are now more than three hours old, but their booking is three seconds old. The
    // booking starts its own wait, so four more races move nothing.
    Advance(3000);
    claim(cy);
    fourRaces(cy, 5);
    EXPECT_EQ(Read(bob, "v0"), "752");

    // Nor does setting the clock back free another window.
    Advance(-6 * HOURS);
    // The booking now lies in the future of the clock, and it still blocks the claim and the
    // races.
    claim(cy);
    fourRaces(cy, 9);
    EXPECT_EQ(Read(bob, "v0"), "752");
}

TEST_F(ServiceTest, HostileRequestsAreRefusedAndChangeNothing) {
    bob.Set({{"v0", "500"}});
    // Writes that Ann may not make to Bob's row: plain values, other arithmetic than the game's,
    // quoted text, and SQL inside a value or a column name.
    const WireColumns forbiddenWrites = {{"v0", "9"},          {"money", "money / 3"},           {"v1", "v1+2"},
                                         {"s_info", "'mine'"}, {"v0", "v0+1; DROP TABLE users"}, {"f_invite", "5"},
                                         {"v0=1,v1", "1"},     {"defensed", "(SELECT userid)"}};
    for (const auto& write : forbiddenWrites) {
        const std::string row = WireRow(bob.friendId, {{"grain", "grain / 2"}, write});
        // The group opens with a small gain for Bob. His v0 is still 500 at the end of the test,
        // so a refused group keeps none of its rows.
        const std::string group = WireRow(bob.friendId, {{"v0", "v0+1"}}) + row;
        EXPECT_THAT(ann.Send("gamedata.php", "mode=set,upd", group), StartsWith("NG\n6\n")) << write.second;
    }
    // Reads are held to the same rule: asking for user ids, adding SQL to a condition or an order,
    // and naming another table are all refused.
    for (const std::string& query : std::vector<std::string>{
             "mode=search&count=3&where=v0=1&get=userid", "mode=search&count=3&get=v0&where=v0=1 OR 1=1",
             "mode=search&count=3&get=v0&where=s0='a' OR 'b'", "mode=search&count=3&get=v0&where=v0=1&order=random()",
             "mode=num&tbname=users"}) {
        EXPECT_THAT(ann.Send("gamedata.php", query), StartsWith("NG\n6\n")) << query;
    }
    EXPECT_THAT(ann.Send("arena_log.php", "mode=clear&friendid=" + bob.friendId), StartsWith("NG\n6\n"));

    const std::string body = WireRow(bob.friendId, {{"v0", "v0+1"}});
    const std::string target = WireTarget("gamedata.php", "mode=upd&userid=" + ann.userId, body);
    // The target is made for `body`, so a body that is one byte longer does not match it and gets
    // a number of its own, 3. The next request has the right body but lacks the send mark.
    EXPECT_THAT(service.Handle(target, WithSendMark(body + "x"), "peer").body, StartsWith("NG\n3\n"));
    EXPECT_THAT(service.Handle(target, body, "peer").body, StartsWith("NG\n"));
    // Cuts the row at every length from one byte up to one short of the whole. Each cut body is
    // sent as a request of its own, so the refusal comes from reading the row.
    for (size_t length = 1; length < body.size(); length++) {
        EXPECT_THAT(ann.Send("gamedata.php", "mode=upd", body.substr(0, length)), StartsWith("NG\n"));
    }
    EXPECT_EQ(Read(bob, "v0"), "500");
}

TEST_F(ServiceTest, FriendshipNeedsAnApplicationAndRoomOnBothLists) {
    const std::string toAnn = "friendid=" + ann.friendId;
    const std::string toBob = "friendid=" + bob.friendId;
    EXPECT_THAT(ann.Send("friend/friend_random.php"), StartsWith("OK\n" + bob.friendId));
    // Bob cannot approve before Ann has applied, and below a second application to the same player
    // is refused as well.
    EXPECT_THAT(bob.Send("friend/friend_approve.php", toAnn + "&max=1"), StartsWith("NG\n205\n"));
    EXPECT_EQ(ann.Send("friend/friend_apply.php", toBob + "&max=1"), "OK\n");
    EXPECT_THAT(ann.Send("friend/friend_apply.php", toBob + "&max=1"), StartsWith("NG\n202\n"));
    // The 1 after the name marks an application that waits for Bob; after his approval the same
    // place holds 3. The name is escaped, since | separates the fields.
    EXPECT_EQ(bob.Send("friend/friend_get.php"), "OK\n" + ann.friendId + "|Ann%7C%2C%EF%BD%B1|1|0|0");
    EXPECT_EQ(bob.Send("friend/friend_approve.php", toAnn + "&max=1"), "OK\n");
    EXPECT_EQ(ann.Send("friend/friend_get.php"), "OK\n" + bob.friendId + "|Bob|3|0|0");
    // Bob was offered to Ann at the start and is left out now that he is her friend.
    EXPECT_EQ(ann.Send("friend/friend_random.php"), "OK\n");

    const WirePlayer cy(service, "Cy");
    // Bob's one place is taken by Ann, so an application to him is refused while it is being made.
    EXPECT_THAT(cy.Send("friend/friend_apply.php", toBob + "&max=1"), StartsWith("NG\n201\n"));
    EXPECT_THAT(cy.Send("friend/friend_search.php", "friendid=5"), StartsWith("NG\n204\n"));
    // Refusing also ends a friendship that was approved, and it disappears from Ann's list too.
    bob.Send("friend/friend_refuse.php", toAnn);
    EXPECT_EQ(ann.Send("friend/friend_get.php"), "OK\n");
}

TEST_F(ServiceTest, TheDefenderSeesEachAttackOnceAndFromItsOwnSide) {
    const std::string attack = "mode=add&friendid=" + ann.friendId + "&vs_friendid=" + bob.friendId +
                               "&info=team&result=1&my_score=16&vs_score=-15&key=";
    // The repeated key is answered with OK but stored once, so three requests leave two logs.
    for (const char* key : {"1", "1", "2"}) {
        EXPECT_EQ(ann.Send("arena_log.php", attack + key, "car"), "OK\n");
    }
    const std::string asBob = "friendid=" + bob.friendId;
    const std::vector<std::string> logs = ReplyParts(bob.Send("arena_log.php", asBob + "&mode=list&time=0"));
    ASSERT_EQ(logs.size(), 2u);
    ByteReader first(logs[0]);
    // Bob reads the scores from his side: Ann sent 16 for herself and -15 for him, and his log
    // gives -15 first.
    for (const int expected : {static_cast<int>(*ParseNumber(ann.friendId)), 1, 0, -15, 16}) {
        EXPECT_EQ(first.Int(), expected);
    }
    // The clock has not moved between the two races, yet asking from the first log's time returns
    // the second alone. The times handed out must therefore differ from log to log.
    const std::string since = "&mode=list&time=" + std::to_string(first.Int());
    EXPECT_THAT(ReplyParts(bob.Send("arena_log.php", asBob + since)), ElementsAre(logs[1]));
    EXPECT_EQ(bob.Send("arena_log.php", asBob + "&mode=data&key=2&vs_friendid=" + ann.friendId), "OK\ncar");
}

TEST_F(ServiceTest, SearchTakesTheNearestAndTiedTeamsShareARank) {
    for (const char* points : {"100", "480", "490", "520", "520", "900"}) {
        WirePlayer(service, "Rival").Set({{"v0", points}, {"is_alive", "1"}});
    }
    ann.Set({{"v0", "999"}, {"is_alive", "1"}});
    // Replaces the 999 above; the search and the ranks below have to go by the new value.
    ann.Set({{"v0", "500"}});

    std::vector<std::string> found;
    for (const std::string& part :
         ReplyParts(ann.Send("gamedata.php",
                             "mode=search&get=v0&value=v0,500&low=300&high=700&count=1,3&where="
                             "pid=132,is_alive=1,defensed <= 5,friendid!=" +
                                 ann.friendId))) {
        // The first 12 bytes of a part stand before the points.
        found.push_back(part.substr(12));
    }
    // The range of 300 to 700 leaves out 100 and 900. Of the two teams below 500 the count of 1
    // keeps the nearer, 490, and both teams at 520 fit in the count of 3 above.
    EXPECT_THAT(found, ElementsAre("490", "520", "520"));

    std::vector<int> ranks;
    for (const std::string& list :
         ReplyParts(ann.Send("gamedata.php",
                             "mode=rank&get=v0&where=pid=132,is_alive=1&column=v0&top=3&self=1&"
                             "order=DESC&friendid=" +
                                 ann.friendId))) {
        ByteReader reader(list);
        // A list starts with its number of rows, and in a row the rank is the third number,
        // followed by a block.
        for (int rows = reader.Int(); rows > 0; rows--) {
            reader.Int();
            reader.Int();
            ranks.push_back(reader.Int());
            reader.Block();
        }
    }
    // The top three are 900, 520 and 520, with ranks 1, 2 and 2. Ann follows in a list of her own,
    // at 4 because three teams are ahead of her.
    EXPECT_THAT(ranks, ElementsAre(1, 2, 2, 4));
}

TEST_F(ServiceTest, ScoresAgeOutOfTheirPeriodsAndPagesFindTheCaller) {
    for (int score = 101; score <= 113; score++) {
        WirePlayer(service, "Rival").Send("regist_score.php", "m=0&s=" + std::to_string(score));
    }
    Advance(8 * DAY);
    bob.Send("regist_score.php", "m=0&s=50");
    // After eight days the thirteen rivals have left the first two periods, where Bob is first,
    // and remain in the last two, where he is fourteenth. The 40 does not replace his 50, as the
    // next reply shows.
    EXPECT_EQ(bob.Send("regist_score.php", "m=0&s=40"), "OK\n1|1,1|1,14|14,14|14");
    // Page -1 asks for the page that the caller is on. The fourteen scores take two pages, and the
    // second, numbered 1, starts at rank 13. The number after the page is the next page, or -1 on
    // the last.
    EXPECT_EQ(bob.Send("ranking.php", "m=0&r=3&p=-1"), "OK\n1,-1\n13|101|Uml2YWw=,14|50|Qm9i");
    EXPECT_THAT(bob.Send("ranking.php", "m=0&r=3&p=0"), StartsWith("OK\n0,1\n1|113|"));
}

TEST_F(ServiceTest, AMigrationCodeServesOneReceiverAndOnlyItsIssuerCancels) {
    // Dropping the three characters of "OK\n" leaves the code.
    const std::string code = "&pw=" + ann.Send("migration.php", "mode=start", "save").substr(3);
    EXPECT_THAT(bob.Send("migration.php", "mode=cancel" + code), StartsWith("NG\n"));
    EXPECT_EQ(bob.Send("migration.php", "mode=read" + code), "OK\nsave");
    EXPECT_EQ(bob.Send("migration.php", "mode=complete" + code), "OK\n1");
    // Bob has read and completed the move, so the code is refused to a second receiver; its issuer
    // can still cancel it.
    EXPECT_THAT(WirePlayer(service, "Cy").Send("migration.php", "mode=read" + code), StartsWith("NG\n"));
    EXPECT_EQ(ann.Send("migration.php", "mode=cancel" + code), "OK\n1");

    ann.Send("savedata.php", "mode=set", "backup");
    // A restore code hands out the backup that the player stored with savedata.php, so Ann has to
    // store one first.
    const std::string restore = "&pw=" + service.IssueRestoreCode(*ParseNumber(ann.friendId));
    EXPECT_EQ(bob.Send("migration.php", "mode=read" + restore), "OK\nbackup");
    // Seven days are enough for the restore code to expire, which its state reports as -1.
    Advance(7 * DAY);
    EXPECT_EQ(bob.Send("migration.php", "mode=state" + restore), "OK\n-1");
}

TEST_F(ServiceTest, AGiftPaysOnceAndGuessingIsLimited) {
    service.AddGift("PITSTOP", {"medal_100", "medal_5"});
    // Codes match in either case. The second try, by the same player, is refused, while Cy and Bob
    // can still use the code below.
    EXPECT_EQ(ann.Send("gift.php", "pw=pitstop"), "OK\nmedal_100\nmedal_5");
    EXPECT_THAT(ann.Send("gift.php", "pw=PITSTOP"), StartsWith("NG\n210\n"));
    for (int miss = 0; miss < GuessLimiter::MOST_MISSES; miss++) {
        bob.Send("gift.php", "pw=guess");
    }
    // Once the misses are used up, even the right code is refused until the window has passed.
    EXPECT_THAT(bob.Send("gift.php", "pw=PITSTOP"), HasSubstr("Too many"));
    EXPECT_THAT(WirePlayer(service, "Cy").Send("gift.php", "pw=PITSTOP"), StartsWith("OK\n"))
        << "another player at the guesser's address was turned away";
    Advance(GuessLimiter::WINDOW_MILLIS);
    EXPECT_THAT(bob.Send("gift.php", "pw=PITSTOP"), StartsWith("OK\n"));
}

TEST_F(ServiceTest, GuessedUserIdsLockOutOnlyTheGuessesFromTheirAddress) {
    // Every player here shares one address, as they do behind a proxy.
    const auto guess = [&](int userId) {
        // The request is well formed but for its user id, which belongs to no account.
        const std::string target = WireTarget("gamedata.php", "mode=num&userid=" + std::to_string(userId));
        return service.Handle(target, "", "peer").body;
    };
    for (int miss = 1; miss <= GuessLimiter::MOST_MISSES; miss++) {
        EXPECT_THAT(guess(-miss), StartsWith("NG\n6\n"));
    }
    EXPECT_THAT(guess(0), HasSubstr("Too many"));
    // Players with known ids are still answered at the same address. Their success does not clear
    // the count either, since the next guess is refused again.
    EXPECT_EQ(ann.Send("friend/friend_num.php", "friendid=" + ann.friendId), "OK\n0");
    EXPECT_THAT(bob.Send("gamedata.php", "mode=num"), StartsWith("OK\n"));
    EXPECT_THAT(guess(0), HasSubstr("Too many"));
}

TEST(ServiceLimits, StorageIsBoundedByItemByAddressAndInAll) {
    quorvel::Clock::UseVirtual(20'000 * DAY);
    const quorvel::Finally realClock([] { quorvel::Clock::UseReal(); });
    Service service(":memory:", std::string(quorvel::wire::DEFAULT_QUERY_KEY),
                    {.mostDiskBytes = 2 * 1024 * 1024, .newAccountsPerHour = 3, .supportUploadsPerHour = 2});
    const auto login = [&](const std::string& peer) {
        return service.Handle(WireTarget("login.php", "c=JP"), "", peer).body;
    };
    const WirePlayer ann(service, "Ann");
    const WirePlayer bob(service, "Bob");
    // Ann and Bob are two of the three accounts that their address may make in an hour. This login
    // is the third, the next is refused, and another address has its own count.
    EXPECT_THAT(login("peer"), StartsWith("OK\n"));
    EXPECT_THAT(login("peer"), HasSubstr("Too many"));
    EXPECT_THAT(login("elsewhere"), StartsWith("OK\n"));

    // Stores an item for a web account, which is made by its first item.
    const auto cloud = [&](const std::string& account, size_t size, const std::string& peer) {
        const std::string body(size, 'c');
        const std::string target = WireTarget("user.php", "mode=set_data&userid=" + account, body);
        return service.Handle(target, WithSendMark(body), peer).body;
    };
    EXPECT_THAT(cloud("club", 2 * 1024 * 1024, "far"), StartsWith("NG\n6\n"));
    EXPECT_EQ(cloud("club", 1000, "far"), "OK\n");
    EXPECT_EQ(cloud("club", 2000, "far"), "OK\n") << "an account replaces its own item";
    for (const char* account : {"second", "third"}) {
        cloud(account, 10, "far");
    }
    // "club", "second" and "third" have used up the three new accounts of this address; writing to
    // "club" again was not a new one.
    EXPECT_THAT(cloud("fourth", 10, "far"), HasSubstr("Too many"));

    const auto upload = [&](const std::string& peer) {
        const std::string target = "/helpdesk/save.php?pid=132&ver=1&file=save&index=0&name=x";
        return service.Handle(target, WithSendMark("part"), peer).body;
    };
    EXPECT_EQ(upload("desk"), "OK\n");
    EXPECT_EQ(upload("desk"), "OK\n");
    EXPECT_THAT(upload("desk"), HasSubstr("Too many"));
    Advance(HourlyAllowance::WINDOW_MILLIS);
    EXPECT_EQ(upload("desk"), "OK\n");

    EXPECT_THAT(ann.Send("savedata.php", "mode=set", std::string(5 * 1024 * 1024, 's')), StartsWith("NG\n6\n"));
    EXPECT_EQ(ann.Send("savedata.php", "mode=set", std::string(1024 * 1024, 'a')), "OK\n");
    // Each backup is of an allowed size, but two of 1 MB do not fit beside the other data in the 2
    // MB that the limits give the database.
    EXPECT_THAT(bob.Send("savedata.php", "mode=set", std::string(1024 * 1024, 'b')), HasSubstr("server is full"));
    const std::string code = "&pw=" + service.IssueRestoreCode(*ParseNumber(ann.friendId));
    // A full server still reads: Ann's backup comes back whole. Bob's was refused and left
    // nothing, so no code can be issued for him.
    EXPECT_EQ(bob.Send("migration.php", "mode=read" + code), "OK\n" + std::string(1024 * 1024, 'a'));
    EXPECT_THROW(service.IssueRestoreCode(*ParseNumber(bob.friendId)), quorvel::Exception);
    EXPECT_EQ(bob.Set({{"v0", "1"}}), "OK\n") << "a full server still takes what fits in its room";
}

TEST(ServiceLimits, TheWebSiteIsBoundedAsTheGamesOwnRequestsAre) {
    quorvel::Clock::UseVirtual(20'000 * DAY);
    const quorvel::Finally realClock([] { quorvel::Clock::UseReal(); });
    Service service(":memory:", std::string(quorvel::wire::DEFAULT_QUERY_KEY), {.newAccountsPerHour = 3});
    const auto post = [&](const std::string& script, const std::vector<std::string>& keywords,
                          const std::string& peer) {
        std::string form;
        for (size_t index = 0; index < keywords.size(); index++) {
            // Keywords are numbered from 1, and their values are escaped so that an & or = in them
            // does not split the form.
            form += (index == 0 ? "" : "&") + fmt::format("keyword{}={}", index + 1, UrlEncode(keywords[index]));
        }
        return service.Handle("/" + script, form, peer).body;
    };
    const auto seal = [&](const std::string& value, const std::string& kind, const std::string& peer) {
        return post("getEncKeyOpenSSL.php", {value, kind}, peer);
    };

    // The number of values that an address may seal follows from the accounts it may make, three
    // in this test. The loop tries three more than that, and each of those gets an empty reply.
    const int sealable = 3 * State::SEALED_VALUES_PER_ACCOUNT;
    std::vector<std::string> tokens;
    for (int value = 0; value < sealable + 3; value++) {
        tokens.push_back(seal(std::string(250, 'v') + std::to_string(value), "4", "sealer"));
    }
    EXPECT_EQ(std::ranges::count(tokens, ""), 3) << "an address sealed new values without bound";
    // A value that was sealed before gets the same token again, even though the address has used
    // up its allowance.
    EXPECT_EQ(seal(std::string(250, 'v') + "0", "4", "sealer"), tokens[0]) << "a value sealed before counts again";
    EXPECT_NE(seal("132", "0", "elsewhere"), "");

    const std::string product = UrlEncode(seal("132", "0", "elsewhere"));
    int linked = 0;
    for (int device = 0; device < 6; device++) {
        const std::string key = "device" + std::to_string(device);
        service.Handle("/html/login.html?keyword1=" + product + "&keyword2=" + key, "", "linker");
        // The lookup is empty for a device that got no account, so of six devices linked from one
        // address three are counted.
        linked += !post("getUsrObjId.php", {key}, "elsewhere").empty();
    }
    EXPECT_EQ(linked, 3) << "web accounts are accounts, and count against their address";

    const std::string account = post("getUsrObjId.php", {"device0"}, "elsewhere");
    const std::string sealedAccount = seal(account, "3", "elsewhere");
    const std::string sealedProduct = seal("132", "2", "elsewhere");
    int boards = 0;
    // Runs from one below the first board to two past the last. The three outside are refused,
    // which leaves boards 0 to LAST_BOARD.
    for (int board = -1; board <= ScoreBoards::LAST_BOARD + 2; board++) {
        boards += !post("ranking/accessRankData.php", {sealedProduct, sealedAccount, std::to_string(board), "100"},
                        "elsewhere")
                       .empty();
    }
    EXPECT_EQ(boards, ScoreBoards::LAST_BOARD + 1) << "a web account holds only the game's boards";
}

/// A database file of the test's own, removed with its log at the end.
struct ScratchDatabase {
    ScratchDatabase() { quorvel::Clock::UseVirtual(20'000 * DAY); }
    ~ScratchDatabase() {
        quorvel::Clock::UseReal();
        // SQLite may keep a log and a shared index beside the file under these endings. Removing a
        // file that is not there is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path + suffix);
        }
    }

    const std::string path = testing::TempDir() + "torvane_service_" + std::to_string(getpid()) + ".db";
};

TEST(ServiceLimits, AScoreRefusedForWantOfRoomIsNotRanked) {
    const ScratchDatabase scratch;
    std::vector<std::string> userIds;
    {
        // The raised limit lets one address make all hundred accounts. The block closes this
        // service before the next one opens the same file.
        Service roomy(scratch.path, std::string(quorvel::wire::DEFAULT_QUERY_KEY), {.newAccountsPerHour = 1000});
        for (int made = 0; made < 100; made++) {
            userIds.push_back(WirePlayer(roomy, "Racer").userId);
        }
    }
    // Past a limit of one byte, only what fits in the pages that the database has already is taken.
    Service service(scratch.path, std::string(quorvel::wire::DEFAULT_QUERY_KEY), {.mostDiskBytes = 1});
    int64_t registered = 0;
    for (const std::string& userId : userIds) {
        const auto send = [&](const std::string& script, const std::string& query) {
            return service.Handle(WireTarget(script, query + "&userid=" + userId), "", "peer").body;
        };
        for (int board = 0; board <= 7; board++) {
            const std::string onBoard = "m=" + std::to_string(board);
            // Each score is used once, so a refused one can be looked for in the ranking without
            // matching another player's.
            const std::string score = std::to_string(1000 + registered++);
            const std::string reply = send("regist_score.php", onBoard + "&s=" + score);
            if (reply.starts_with("OK\n")) continue;
            EXPECT_THAT(reply, HasSubstr("server is full"));
            // The refused write must leave neither a score for the player nor an entry in the
            // ranking. The test ends at this first refusal.
            EXPECT_EQ(send("get_score.php", onBoard), "OK\n0,0");
            EXPECT_THAT(send("ranking.php", onBoard + "&r=3&p=0"), testing::Not(HasSubstr("|" + score + "|")))
                << "a refused score was ranked";
            return;
        }
    }
    // Reached when all 800 scores, a hundred players on eight boards, found room, so that no
    // refusal was ever checked.
    FAIL() << "no score was refused";
}

TEST(ServiceStorage, ADatabaseOfTheVersionBeforeOpensAndBooksRacesAsBefore) {
    const ScratchDatabase scratch;
    const std::string& path = scratch.path;
    // Claims the loss of a whole window, 124, and then reports the four races that back it.
    const auto attack = [&](const WirePlayer& attacker, const std::string& defender, int firstKey) {
        attacker.Send("gamedata.php", "mode=upd", WireRow(defender, {{"v0", "v0-124"}}));
        for (int key = firstKey; key < firstKey + 4; key++) {
            attacker.Send("arena_log.php",
                          "mode=add&friendid=" + attacker.friendId + "&vs_friendid=" + defender +
                              "&info=team&my_score=1&vs_score=-1&result=1&key=" + std::to_string(key),
                          "car");
        }
    };
    std::string defender;
    std::pair<std::string, std::string> attackerIds;
    {
        Service service(path);
        const WirePlayer ann(service, "Ann");
        const WirePlayer bob(service, "Bob");
        bob.Set({{"v0", "1000"}});
        attack(ann, bob.friendId, 1);
        defender = bob.friendId;
        attackerIds = {ann.userId, ann.friendId};
    }
    // Takes the closed file back to schema version 2, without the column for the booking time, so
    // that opening it again has to upgrade it.
    Database(path).Execute("ALTER TABLE match_races DROP COLUMN booked_seconds; PRAGMA user_version = 2;");

    Service service(path);
    const auto points = [&] {
        return Database(path).QueryNumber("SELECT v0 FROM gamedata WHERE friendid = ?", {*ParseNumber(defender)});
    };
    WirePlayer ann(service, "Ann");
    // The constructor above has made a new account; this turns it into the Ann who raced before
    // the upgrade.
    std::tie(ann.userId, ann.friendId) = attackerIds;
    attack(ann, defender, 5);
    // Ann's booking from before the upgrade still counts, so her new races move nothing: 1000 -
    // 124 = 876. Cy has booked nothing yet and takes another 124, down to 752.
    EXPECT_EQ(points(), 876);
    attack(WirePlayer(service, "Cy"), defender, 1);
    EXPECT_EQ(points(), 752);
}

TEST_F(ServiceTest, AReplayedBatchNeverRevivesADeletedAccount) {
    std::string batch;
    // A batch is the number of its requests, then for each a full URL and a body, which is absent
    // here.
    AppendInt(batch, 2);
    for (const char* script : {"login.php", "time.php"}) {
        AppendBlock(batch, "http://elsewhere.invalid" + WireTarget(script, "userid=" + bob.userId));
        AppendBlock(batch, std::nullopt);
    }
    // Logging in with a known user id returns Bob's own friend id, so no new account is made.
    EXPECT_THAT(ReplyParts(bob.Send("batch.php", "", batch)), ElementsAre(HasSubstr(bob.friendId), StartsWith("OK")));

    std::string userId;
    AppendInt(userId, *ParseNumber(bob.userId));
    // The account to delete is named in the body, and only its owner may delete it.
    EXPECT_THAT(ann.Send("user_operation.php", "mode=2", userId), StartsWith("NG\n"));
    EXPECT_EQ(bob.Send("user_operation.php", "mode=2", userId), "OK\n");
    // The parts of a batch are answered apart: the login of the deleted account fails while the
    // time is still given. Ann then finds nobody to befriend, so the replay has made no account.
    EXPECT_THAT(ReplyParts(bob.Send("batch.php", "", batch)), ElementsAre(StartsWith("NG"), StartsWith("OK")));
    EXPECT_EQ(ann.Send("friend/friend_random.php"), "OK\n");
}

}  // namespace
}  // namespace server
