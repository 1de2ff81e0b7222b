/*
 * Brings a database to the current layout inside one transaction, steered by the number that
 * SQLite keeps as `user_version`. A new database first gets the version 1 tables and then the same
 * upgrades as an old one, so both arrive at the same layout by the same path. Each script ends by
 * setting its own version number, which is what keeps it from running again at the next start.
 * Triggers keep `league_counts` in step with `gamedata`, so code that writes team rows must not
 * adjust the counts as well.
 */
#include "server/schema.h"

#include <algorithm>

namespace server {
namespace {

// Must be one more than the number of entries in UPGRADES: two steps lead from version 1 to 3. A
// larger number would make the loop in EnsureSchema read past the array, and a smaller one would
// leave the last step unused. To change the tables, append a step that ends with the next
// `user_version` and raise this number; leave SCHEMA and the older steps as they are, since
// existing databases have already run them. A column added as NOT NULL needs a default other than
// null, or SQLite refuses it.
constexpr int SCHEMA_VERSION = 3;

// Whatever belongs to a player refers to `users` and goes with the account.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE users (
    serial INTEGER PRIMARY KEY AUTOINCREMENT,
    userid INTEGER NOT NULL UNIQUE,
    friendid INTEGER UNIQUE,
    name TEXT,
    country TEXT,
    reg_friend INTEGER NOT NULL DEFAULT 0,
    minutes INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE gamedata (
    friendid INTEGER NOT NULL REFERENCES users (friendid) ON DELETE CASCADE,
    number INTEGER NOT NULL,
    v0 INTEGER DEFAULT 0, v1 INTEGER DEFAULT 0, rank INTEGER DEFAULT 1, playpoint INTEGER DEFAULT 0,
    wappen INTEGER DEFAULT 0, owner_gender INTEGER DEFAULT 0, owner_head INTEGER DEFAULT 0,
    owner_career INTEGER DEFAULT 0, owner_car INTEGER DEFAULT 0, chara_code INTEGER DEFAULT 0,
    car_code INTEGER DEFAULT 0, money INTEGER DEFAULT 0, grain INTEGER DEFAULT 0, playtime INTEGER DEFAULT 0,
    speck INTEGER DEFAULT 0, status INTEGER DEFAULT 0, is_alive INTEGER DEFAULT 0, defensed INTEGER DEFAULT 0,
    league INTEGER DEFAULT 0, f_invite INTEGER DEFAULT 0,
    s0 TEXT, s1 TEXT, s_info TEXT, d0 BLOB, d1 BLOB,
    PRIMARY KEY (friendid, number)
);
CREATE INDEX gamedata_by_points ON gamedata (is_alive, v0, friendid);

-- How many active teams hold each number of league points, so that a rank costs the same however many play.
CREATE TABLE league_counts (points INTEGER PRIMARY KEY, teams INTEGER NOT NULL);
CREATE TRIGGER league_join AFTER INSERT ON gamedata WHEN new.is_alive = 1 BEGIN
    INSERT INTO league_counts VALUES (new.v0, 1) ON CONFLICT DO UPDATE SET teams = teams + 1;
END;
CREATE TRIGGER league_leave AFTER DELETE ON gamedata WHEN old.is_alive = 1 BEGIN
    UPDATE league_counts SET teams = teams - 1 WHERE points = old.v0;
END;
CREATE TRIGGER league_move AFTER UPDATE OF v0, is_alive ON gamedata BEGIN
    UPDATE league_counts SET teams = teams - 1 WHERE points = old.v0 AND old.is_alive = 1;
    DELETE FROM league_counts WHERE points = old.v0 AND teams = 0;
    INSERT INTO league_counts SELECT new.v0, 1 WHERE new.is_alive = 1 ON CONFLICT DO UPDATE SET teams = teams + 1;
END;

-- How `other` appears on the list of `owner`: state 1 has applied, state 3 is a friend.
CREATE TABLE friends (
    owner INTEGER NOT NULL REFERENCES users (friendid) ON DELETE CASCADE,
    other INTEGER NOT NULL REFERENCES users (friendid) ON DELETE CASCADE,
    state INTEGER NOT NULL,
    PRIMARY KEY (owner, other)
);
CREATE INDEX friends_by_other ON friends (other);

-- Match races, from the defender's point of view.
CREATE TABLE defences (
    defender INTEGER NOT NULL REFERENCES users (friendid) ON DELETE CASCADE,
    attacker INTEGER NOT NULL REFERENCES users (friendid) ON DELETE CASCADE,
    key INTEGER NOT NULL,
    result INTEGER, defender_score INTEGER, attacker_score INTEGER, seconds INTEGER, info TEXT, data BLOB,
    PRIMARY KEY (defender, attacker, key)
);
CREATE INDEX defences_by_attacker ON defences (attacker);

CREATE TABLE scores (
    friendid INTEGER NOT NULL REFERENCES users (friendid) ON DELETE CASCADE,
    board INTEGER NOT NULL,
    score INTEGER NOT NULL,
    day INTEGER NOT NULL,
    PRIMARY KEY (friendid, board)
);

CREATE TABLE gifts (code TEXT PRIMARY KEY COLLATE NOCASE, lines TEXT NOT NULL);
CREATE TABLE redeemed_gifts (
    friendid INTEGER NOT NULL REFERENCES users (friendid) ON DELETE CASCADE,
    code TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (friendid, code)
);

CREATE TABLE backups (
    friendid INTEGER PRIMARY KEY REFERENCES users (friendid) ON DELETE CASCADE,
    data BLOB NOT NULL
);
CREATE TABLE migrations (
    code TEXT PRIMARY KEY COLLATE NOCASE,
    issuer INTEGER NOT NULL REFERENCES users (friendid) ON DELETE CASCADE,
    taker INTEGER,
    expires INTEGER NOT NULL,
    data BLOB NOT NULL
);
CREATE TABLE cloud_data (account TEXT PRIMARY KEY, data BLOB NOT NULL);

CREATE TABLE support_uploads (id INTEGER PRIMARY KEY, sender TEXT, file TEXT, part INTEGER, data BLOB);
CREATE TABLE support_downloads (name TEXT PRIMARY KEY, data BLOB NOT NULL);

-- The account web site.
CREATE TABLE sealed_values (token TEXT PRIMARY KEY, kind INTEGER NOT NULL, value TEXT NOT NULL, UNIQUE (kind, value));
CREATE TABLE web_accounts (device TEXT PRIMARY KEY, object_id TEXT NOT NULL UNIQUE);
CREATE TABLE web_scores (object_id TEXT, board INTEGER, score INTEGER NOT NULL, PRIMARY KEY (object_id, board));

PRAGMA user_version = 1;
)sql";

/// Each step brings a database from the version before it to the next one.
constexpr const char* UPGRADES[] = {
    R"sql(
-- Match races as their attackers report them; a booked race has made its change to the defender's row.
CREATE TABLE match_races (
    attacker INTEGER NOT NULL REFERENCES users (friendid) ON DELETE CASCADE,
    defender INTEGER NOT NULL REFERENCES users (friendid) ON DELETE CASCADE,
    key INTEGER NOT NULL,
    defender_lost INTEGER NOT NULL,
    booked INTEGER NOT NULL DEFAULT 0,
    seconds INTEGER NOT NULL,
    PRIMARY KEY (attacker, defender, key)
);
CREATE INDEX match_races_by_defender ON match_races (defender);

-- When a defeat last halved a team's money and grain.
CREATE TABLE match_halvings (
    defender INTEGER PRIMARY KEY REFERENCES users (friendid) ON DELETE CASCADE,
    seconds INTEGER NOT NULL
);

-- The change that an attacker asks for on a defender's row, held until reported races cover it.
CREATE TABLE match_claims (
    attacker INTEGER NOT NULL REFERENCES users (friendid) ON DELETE CASCADE,
    defender INTEGER NOT NULL REFERENCES users (friendid) ON DELETE CASCADE,
    points INTEGER NOT NULL,
    halve_money INTEGER NOT NULL,
    halve_grain INTEGER NOT NULL,
    PRIMARY KEY (attacker, defender)
);
CREATE INDEX match_claims_by_defender ON match_claims (defender);

PRAGMA user_version = 2;
)sql",
    R"sql(
-- When a race was booked: within any three hours, one attacker books only so many races against one team.
ALTER TABLE match_races ADD COLUMN booked_seconds INTEGER NOT NULL DEFAULT 0;
UPDATE match_races SET booked_seconds = seconds WHERE booked = 1;

PRAGMA user_version = 3;
)sql",
};

}  // namespace

void EnsureSchema(Database& database) {
    database.Transaction([&] {
        // SQLite reports 0 for a database that never set the number, so 0 stands for a new one and
        // no script may set it.
        const int64_t version = database.QueryNumber("PRAGMA user_version");
        // Comes before any change. Without it, a database at version 4 would pass through the loop
        // untouched, and the server would work on a layout that it does not know.
        if (version > SCHEMA_VERSION) throw DatabaseError("The database was written by a newer server.");
        // The tables are created without IF NOT EXISTS, so running this on a database that already
        // has them fails.
        if (version == 0) database.Execute(SCHEMA);
        // `version` still holds 0 after SCHEMA has run, although the database is then at 1; the
        // maximum makes up for that. `step` is the version that the database has before the
        // upgrade.
        for (int64_t step = std::max<int64_t>(version, 1); step < SCHEMA_VERSION; step++) {
            // The array counts from 0 but the first upgrade starts at version 1: step 1 runs entry
            // 0 and leads to version 2, step 2 runs entry 1 and leads to version 3.
            database.Execute(UPGRADES[step - 1]);
        }
    });
}

}  // namespace server
