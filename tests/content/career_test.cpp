// The career as a whole: that play from a new game reaches everything, and that no table leads into a dead end.

#include <gmock/gmock.h>

#include <set>

#include "content/source/words.h"
#include "content/table/tables.h"
#include "support/paths.h"

namespace content {
namespace {

using Numbers = std::vector<int>;
using Names = std::vector<std::string>;

/// Something that a team has: a kind of record and its id, or "flag" and its bit.
using Fact = std::pair<std::string, int>;
using Facts = std::vector<Fact>;

/// Once a team has all of `needs`, it can get all of `gives`.
struct Rule {
    // An empty list means that the rule holds from the start of a new game.
    Facts needs;
    Facts gives;
};

// No rule gives this fact, so a rule that needs it never fires.
const Fact IMPOSSIBLE{"never", 0};
/// A guest has come, and trades.
const Fact GUEST{"guest", 0};
/// The team has someone of this trade.
const Fact DRIVER{"trade", 0};
const Fact MECHANIC{"trade", 1};
constexpr int PLAYER_TEAM = 0;
// Terms, goods, people and rank bonuses that ask for a higher rank count as out of reach.
constexpr int TOP_RANK = 250;

// Loaded on first use and kept for the whole run. The lines handed out by Lines refer to records
// in these tables, so the tables have to outlive them.
const Tables& GameTables() {
    static const Project project = LoadProject(test::SourceFolder() + "/content", test::SourceFolder() + "/src/game");
    static const Tables tables{project.packages.find("xls")->second, project.indexes};
    return tables;
}

// Both the list and the word must exist in the schema, because the lookups are dereferenced
// without a check.
int Word(const std::string& list, const std::string& word) {
    return static_cast<int>(GameTables().GetSchema().words.find(list)->second.values.find(word)->second);
}

/// A record, read as the game reads it.
struct Line {
    // Both members are references, so a Line is cheap to copy but valid only as long as the tables
    // are.
    const Table& table;
    const Record& record;

    Fact Self() const { return {table.layout->Kind(), record.id}; }
    std::string Name() const { return table.layout->Kind() + " " + std::to_string(record.id) + ":" + record.name; }
    bool HasColumn(const std::string& column) const { return table.layout->Find(column) != nullptr; }
    // A cell that is empty or does not start with a number reads as 0.
    int Int(const std::string& column) const { return std::atoi(table.CellOf(record, column).c_str()); }
    // The word list is named after the kind, so the flags of an item are looked up in item_flag.
    // Kinds whose flags are listed elsewhere have to be tested by hand, as drives, trainings and
    // technologies are.
    bool Is(const std::string& flag) const { return (Int("flags") & Word(table.layout->Kind() + "_flag", flag)) != 0; }

    // Rows are parted by ampersands and values by commas: "1,2&3" gives {1, 2} and {3}. A missing
    // column gives no rows, so callers may ask for columns that only some kinds have. Empty rows
    // are dropped, which lets callers read a row's first value without checking.
    std::vector<Numbers> Rows(const std::string& column) const {
        std::vector<Numbers> rows;
        if (!HasColumn(column)) return rows;
        for (const std::string& row : Split(table.CellOf(record, column), '&')) {
            if (row.empty()) continue;
            rows.emplace_back();
            for (const std::string& value : Split(row, ',')) {
                rows.back().push_back(std::atoi(value.c_str()));
            }
        }
        return rows;
    }
};

std::vector<Line> Lines(const std::string& kind) {
    const Table& table = *GameTables().Find(kind);
    std::vector<Line> lines;
    for (const Record& record : table.records) {
        // Fillers are left out here, so no rule is made for them and no test demands that they be
        // reached.
        if (!record.isFiller) lines.push_back({table, record});
    }
    return lines;
}

Fact Flag(const std::string& name) {
    return {"flag", Word("game_flag", name)};
}

Facts operator+(Facts facts, const Facts& more) {
    facts.insert(facts.end(), more.begin(), more.end());
    return facts;
}

// The kind sits in the top four bits and the id in the low sixteen: 0x20000005 shifted by 28 gives
// 2, a part, and masked gives id 5. An unlisted kind becomes "nothing", which no rule needs.
Fact Element(int code) {
    const std::map<int, std::string> kinds{{1, "item"}, {2, "part"}, {3, "body"}};
    const auto kind = kinds.find(code >> 28);
    return {kind == kinds.end() ? "nothing" : kind->second, code & 0xffff};
}

/// What the terms in a column ask for. Amounts and levels are only a matter of time, and so is winning a race.
Facts Needs(const Line& line, const std::string& column) {
    static const std::map<int, std::string> kinds{{2, "event"}, {7, "person"}, {9, "entry"}, {12, "part"},
                                                  {13, "body"}, {14, "entry"}, {20, "flag"}, {21, "licence"},
                                                  {22, "item"}, {25, "chip"},  {27, "chip"}, {29, "chip"}};
    constexpr int NEVER = 0;
    constexpr int RANK = 18;
    Facts needs;
    // A term is a negation mark, a type and a value. "0,2,15" needs event 15, while "1,2,15" asks
    // that it be absent and is skipped, because a new game starts without it.
    for (const Numbers& term : line.Rows(column)) {
        const bool isNegated = term[0] != 0;
        if (isNegated) continue;
        // A rank term adds nothing up to 250, as rank comes with time. "0,18,251" makes the whole
        // rule impossible.
        if (term[1] == NEVER || (term[1] == RANK && term[2] > TOP_RANK)) needs.push_back(IMPOSSIBLE);
        if (const auto kind = kinds.find(term[1]); kind != kinds.end()) needs.emplace_back(kind->second, term[2]);
    }
    return needs;
}

/// What the actions in a column hand out or open.
Facts Gives(const Line& line, const std::string& column) {
    static const std::map<int, std::string> kinds{{1, "event"},   {3, "news"},        {7, "flag"},   {10, "sponsor"},
                                                  {12, "body"},   {13, "drive"},      {15, "entry"}, {16, "training"},
                                                  {18, "person"}, {25, "technology"}, {27, "chip"},  {29, "item"},
                                                  {30, "item"},   {35, "person"},     {37, "item"}};
    // These actions carry a packed element code, which Element takes apart. The ones in the map
    // above carry a plain id: "12,4" gives body 4, whereas "9,536870917" gives part 5.
    static const std::set<int> givesElement{9, 19, 20, 21, 38, 45};
    Facts gives;
    for (const Numbers& action : line.Rows(column)) {
        // An action without an argument hands out nothing that could be tracked here.
        if (action.size() < 2) continue;
        if (givesElement.contains(action[0])) gives.push_back(Element(action[1]));
        if (const auto kind = kinds.find(action[0]); kind != kinds.end()) gives.emplace_back(kind->second, action[1]);
    }
    return gives;
}

// The first value of a row is a packed element code, unlike in Goods, where it is a plain item id.
// Further values, such as amounts, are ignored.
Facts Prizes(const Line& line, const std::string& column) {
    Facts prizes;
    for (const Numbers& row : line.Rows(column)) {
        prizes.push_back(Element(row[0]));
    }
    return prizes;
}

Facts Goods(const Line& line, const std::string& column) {
    Facts goods;
    for (const Numbers& row : line.Rows(column)) {
        goods.emplace_back("item", row[0]);
    }
    return goods;
}

/// Every way in which one thing leads to another, and all that follows from a new game.
class Career {
public:
    // The Add methods only collect rules, so their order among themselves does not matter. Advance
    // must come after all of them and is repeated until a pass finds nothing new. That point is
    // reached because the rules name a limited number of facts and a reached fact is never taken
    // back.
    Career() {
        AddNewGame();
        AddEvents();
        AddRaces();
        AddLicences();
        AddGoods();
        AddPeople();
        AddRewards();
        AddScripts();
        AddTeams();
        AddSkills();
        AddResearch();
        AddMatches();
        AddReading();
        while (Advance()) {
        }
    }

    bool Reaches(const Fact& fact) const { return reached_.contains(fact); }

private:
    void Add(Facts needs, Facts gives) { rules_.push_back({std::move(needs), std::move(gives)}); }

    /// A record that the game tests from time to time, and that runs its script when it is found.
    void AddWatched(const Line& line) {
        // With the timing "never" the terms are ignored, and the record can be reached only
        // through some other rule. Its script gets a rule in either case.
        if (line.Int("check") != Word("timing", "never")) Add(Needs(line, "when"), {line.Self()});
        Add({line.Self()}, Gives(line, "then"));
    }

    void AddNewGame() {
        // These flags are taken as set from the start, so whatever hangs on them alone is open at
        // once.
        Add({}, {Flag("replace"), Flag("item_shop"), Flag("upgrade")});
        for (const char* kind : {"entry", "body", "part", "item", "chip", "person"}) {
            for (const Line& line : Lines(kind)) {
                if (line.Is("found")) Add({}, {line.Self()});
            }
        }
        for (const char* kind : {"drive", "training"}) {
            for (const Line& line : Lines(kind)) {
                // These two kinds take their mark from the shared found_flag list, so Line::Is,
                // which looks in a list named after the kind, does not serve here.
                if ((line.Int("flags") & Word("found_flag", "found")) != 0) Add({}, {line.Self()});
            }
        }
    }

    /// An event that nothing tests and no other event calls is taken to be one that the code fires.
    void AddEvents() {
        // The calls are gathered in a pass of their own, since an event may be called by one that
        // stands later in the table. The set also picks up facts of other kinds, which never match
        // an event.
        std::set<Fact> called;
        for (const Line& event : Lines("event")) {
            for (const Fact& fact : Gives(event, "then")) {
                called.insert(fact);
            }
        }
        for (const Line& event : Lines("event")) {
            AddWatched(event);
            if (event.Int("check") == Word("timing", "never") && !called.contains(event.Self()))
                Add({}, {event.Self()});
        }
    }

    void AddRaces() {
        for (const Line& race : Lines("entry")) {
            AddWatched(race);
            const auto isA = [&](const char* type) { return race.Int("type") == Word("entry_type", type); };
            // The rules below run from races to flags and back: reaching a main series sets the
            // grandprix flag, and that flag in turn opens the races with a positive "from".
            if (isA("series") && race.Is("main")) Add({race.Self()}, {Flag("grandprix")});
            if (isA("collaboration")) Add({race.Self()}, {GUEST});
            if (isA("rival")) Add({race.Self()}, {Flag("rival")});
            if (isA("week")) Add({Flag("week_race")}, {race.Self()});
            if (race.Int("from") > 0) Add({Flag("grandprix")}, {race.Self()});
            // A race that lacks one of these columns just adds no prizes from it.
            Add({race.Self()}, Prizes(race, "prize") + Prizes(race, "for_all") + Prizes(race, "level_prize"));
            for (const Numbers& round : race.Rows("round")) {
                Add({race.Self()}, {{"circuit", round[0]}});
            }
        }
    }

    void AddLicences() {
        for (const Line& licence : Lines("licence")) {
            Facts needs = Needs(licence, "when") + Facts{Flag("licence")};
            // Every race named in the results has to be reachable, in addition to the licence's
            // own terms and the licence flag.
            for (const Numbers& result : licence.Rows("results")) {
                needs.emplace_back("entry", result[0]);
            }
            // The exam race opens together with the licence, under the same needs.
            Add(needs, Facts{licence.Self(), {"entry", licence.Int("exam")}} + Gives(licence, "then"));
        }
    }

    void AddGoods() {
        constexpr int LIMITED_RARITY = 2;
        for (const std::string kind : {"body", "part", "item"}) {
            for (const Line& good : Lines(kind)) {
                // Items go through the item shop, which is open from the start. Bodies and parts
                // wait for the car_shop flag, which some rule has to give.
                const Fact shop = Flag(kind == "item" ? "item_shop" : "car_shop");
                const bool isSold = good.Int("shop") != 0 && good.Int("team_rank") <= TOP_RANK;
                if (isSold) Add(Needs(good, "on_sale") + Facts{shop}, {good.Self()});
                // The lottery is a second, independent way to a good, so either rule is enough.
                // Rarity 2 and above is left out of it.
                if (good.Int("lottery") != 0 && good.Int("rare") < LIMITED_RARITY)
                    Add({Flag("lottery")}, {good.Self()});
            }
        }
        for (const Line& item : Lines("item")) {
            AddWatched(item);
            // An item has two scripts: "then", which AddWatched covers, and "gives", which is read
            // here.
            Add({item.Self()}, Gives(item, "gives"));
            if (item.Is("collaboration")) Add({GUEST}, {item.Self()});
            const bool isSubject = item.Int("category") == Word("category", "research");
            // A research item with neither a rank nor a gym level gets no laboratory rule and has
            // to be reached in another way.
            if (isSubject && (item.Int("team_rank") > 0 || item.Int("gym_level") > 0)) {
                Add({Flag("laboratory")}, {item.Self()});
            }
        }
        // These two flags hang on particular chips, found by name. Renaming either chip in the
        // tables breaks the lookup, which is not checked.
        Add({{"chip", GameTables().Find("chip")->idsByName.find("nitro_pump")->second}}, {Flag("nitro")});
        Add({{"chip", GameTables().Find("chip")->idsByName.find("hen_house")->second}}, {Flag("grain")});
    }

    void AddPeople() {
        for (const Line& person : Lines("person")) {
            AddWatched(person);
            const bool isForHire = person.Is("employ") && person.Int("team_rank") <= TOP_RANK;
            if (isForHire) Add({Flag("mechanic")}, {person.Self()});
        }
        // A fan brings gifts only after watching a race.
        for (const Line& race : Lines("entry")) {
            for (const Numbers& fans : race.Rows("fans")) {
                for (const int fan : fans) {
                    // Both the race and the person are needed. The fan is a fact of its own, so a
                    // person can be reached while their gifts are not, and the first test checks
                    // for both.
                    Add({race.Self(), {"person", fan}}, {{"fan", fan}});
                }
            }
        }
    }

    void AddRewards() {
        for (const Line& sponsor : Lines("sponsor")) {
            Add(Needs(sponsor, "when") + Facts{Flag("sponsor")}, Facts{sponsor.Self()} + Goods(sponsor, "rewards"));
        }
        for (const Line& bonus : Lines("rank_bonus")) {
            // Bonuses up to the top rank need nothing, in line with rank being only a matter of
            // time.
            if (bonus.Int("rank") > TOP_RANK) continue;
            Add({}, Facts{bonus.Self()} + Prizes(bonus, "sales") + Goods(bonus, "gift") + Gives(bonus, "then"));
        }
        for (const Line& lottery : Lines("limited_lottery")) {
            for (const Numbers& prize : lottery.Rows("prize")) {
                Add({Flag("lottery")}, {{"body", prize[0]}});
            }
        }
    }

    /// Whatever a record does once it has come about: when it is found, won, hired, adored and so on.
    void AddScripts() {
        // This goes through all tables and finds script columns by their type, so a new one is
        // covered without a change here. It repeats some rules added elsewhere, such as those for
        // "then", which is harmless because reached facts form a set.
        for (const auto& [kind, table] : GameTables().All()) {
            for (const Column& column : table.layout->columns) {
                if (column.type != "actions") continue;
                for (const Line& line : Lines(kind)) {
                    Add({line.Self()}, Gives(line, column.name));
                }
            }
        }
    }

    /// The player's own team, and every team that races in a race that the player can enter.
    void AddTeams() {
        Add({}, {{"team", PLAYER_TEAM}});
        for (const Line& race : Lines("entry")) {
            for (const Numbers& racer : race.Rows("racer")) {
                Add({race.Self()}, {{"team", racer[0]}});
            }
        }
    }

    /// Abilities come with the trade, talents with the people who have them, features with bodies and styles, and the
    /// owner's skill with the career, every one of which the make-team window offers.
    void AddSkills() {
        for (const Line& skill : Lines("skill")) {
            // Abilities depend on the trade and not on a person, so the first driver reached opens
            // all driver abilities at once. Mechanics work the same way.
            if (skill.Is("driver_ability")) Add({DRIVER}, {skill.Self()});
            if (skill.Is("mechanic_ability")) Add({MECHANIC}, {skill.Self()});
        }
        for (const Line& person : Lines("person")) {
            if (person.Is("driver")) Add({person.Self()}, {DRIVER});
            if (person.Is("mechanic")) Add({person.Self()}, {MECHANIC});
            for (const Numbers& skills : person.Rows("skills")) {
                // Every value in the row is a skill id here, not just the first one as in most
                // other columns.
                for (const int skill : skills) {
                    Add({person.Self()}, {{"skill", skill}});
                }
            }
        }
        for (const Line& career : Lines("career")) {
            Add({}, {career.Self(), {"skill", career.Int("skill")}});
        }
        for (const Line& body : Lines("body")) {
            Add({body.Self()}, {{"style", body.Int("style")}});
            // A negative feature means that the body has none. Zero is a valid skill id, so the
            // test must include it.
            if (body.Int("feature") >= 0) Add({body.Self()}, {{"skill", body.Int("feature")}});
        }
        for (const Line& style : Lines("style")) {
            // Together with the loop above this makes a chain: a body gives its style, and the
            // style gives its mastery skill.
            Add({style.Self()}, {{"skill", style.Int("mastery")}});
        }
    }

    /// Technology is studied in the laboratory; an orb bonus fills once every kind of orb that its slots take is to
    /// be had.
    void AddResearch() {
        for (const Line& technology : Lines("technology")) {
            const bool isKnown = (technology.Int("flags") & Word("found_flag", "found")) != 0;
            // A technology marked as found still waits for the laboratory. One without the mark
            // depends on its terms or on another record's script.
            if (isKnown) Add({Flag("laboratory")}, {technology.Self()});
            AddWatched(technology);
        }
        for (const Line& item : Lines("item")) {
            // The item's data cell holds the orb's kind, the same number that serves as a position
            // in the weights below.
            if (item.Int("category") == Word("category", "orb")) Add({item.Self()}, {{"orb", item.Int("data")}});
        }
        for (const Line& bonus : Lines("orb_bonus")) {
            Facts orbs;
            // The position in the row is the kind of orb and the value its weight: "0,3,0,1" needs
            // orbs 1 and 3. Each bonus must have at least one row, since front is called without a
            // check.
            const Numbers weights = bonus.Rows("orbs").front();
            for (int kind = 0; kind < std::ssize(weights); kind++) {
                if (weights[kind] > 0) orbs.emplace_back("orb", kind);
            }
            Add(orbs, {bonus.Self()});
        }
        for (const Line& lottery : Lines("lottery")) {
            Add({Flag("lottery")}, {lottery.Self()});
        }
    }

    /// Match races draw from the nearer half of the built-in teams, whatever the team's points.
    void AddMatches() {
        for (const Line& opponent : Lines("opponent")) {
            Add({Flag("match_race")}, {opponent.Self()});
        }
    }

    void AddReading() {
        for (const Line& hint : Lines("hint")) {
            Add(Needs(hint, "when"), {hint.Self()});
        }
    }

    // Facts found early in a pass already count for later rules in the same pass. A chain listed
    // in order is thus done in one pass, while one listed backwards takes a pass for each link.
    // Rules without needs fire in the first pass, as all_of is true for an empty list.
    bool Advance() {
        const size_t before = reached_.size();
        for (const Rule& rule : rules_) {
            if (std::ranges::all_of(rule.needs, [&](const Fact& fact) { return Reaches(fact); })) {
                reached_.insert(rule.gives.begin(), rule.gives.end());
            }
        }
        // The set only grows, so comparing sizes is enough to tell whether the pass found
        // anything.
        return reached_.size() > before;
    }

    std::vector<Rule> rules_;
    std::set<Fact> reached_;
};

/// False for what the game's own code hands out, and for what is never the player's.
bool IsUnlockedByTables(const Line& line) {
    const std::string kind = line.Self().first;
    if (kind == "body") return !line.Is("hide");
    if (kind == "chip") return line.Is("buildable");
    if (kind == "person") return line.Is("employ") || line.Is("audience");
    if (kind == "item") return !line.Is("egg") && !line.Is("cash") && !line.Is("book");
    return true;
}

TEST(Career, ReachesEverythingFromANewGame) {
    const Career career;
    // Misses are collected and compared once at the end, so a single failure names every dead end.
    Names missed;
    for (const char* kind : {"entry",   "licence",   "circuit",    "event",    "body",       "drive", "part",   "item",
                             "chip",    "person",    "training",   "sponsor",  "rank_bonus", "skill", "career", "team",
                             "lottery", "orb_bonus", "technology", "opponent", "style",      "hint",  "news"}) {
        for (const Line& line : Lines(kind)) {
            if (IsUnlockedByTables(line) && !career.Reaches(line.Self())) missed.push_back(line.Name());
        }
    }
    // Fans have no table of their own. Their facts carry the person's id, so they are checked
    // through the people marked as audience.
    for (const Line& person : Lines("person")) {
        if (person.Is("audience") && !career.Reaches({"fan", person.record.id}))
            missed.push_back("fan " + person.Name());
    }
    // Flags are no records either, so each word of game_flag is checked by name.
    for (const auto& [name, bit] : GameTables().GetSchema().words.find("game_flag")->second.values) {
        if (!career.Reaches(Flag(name))) missed.push_back("flag " + name);
    }
    EXPECT_THAT(missed, testing::IsEmpty());
}

// The game shows a race's licence, but only the race's terms can ask for it.
TEST(Career, ARaceWaitsForTheLicenceThatItShows) {
    for (const Line& race : Lines("entry")) {
        // A negative number means that the race shows no licence.
        if (race.Int("licence") < 0) continue;
        EXPECT_THAT(Needs(race, "when"), testing::Contains(Fact{"licence", race.Int("licence")})) << race.Name();
    }
}

TEST(Career, ThePromotionsGoRoundEveryMainChampionship) {
    std::map<int, int> next;
    for (const Line& race : Lines("entry")) {
        // The key is the race that one is promoted from, the value the race that follows. If two
        // main races name the same predecessor, the later one replaces the earlier, which then
        // drops out of the walk and fails the check below.
        if (race.Is("main")) next[race.Int("promoted_after")] = race.record.id;
    }
    const int master = GameTables().Find("entry")->idsByName.find("master_gp")->second;
    std::set<int> promoted;
    // The walk stops where no race follows or where one comes up a second time. With 5 as master
    // and the links 5 to 2, 2 to 8 and 8 to 5, it collects 2, 8 and 5 and stops at the second 2.
    // The master itself is collected only when the ring closes.
    for (int id = master; next.contains(id) && promoted.insert(next[id]).second;) {
        id = next[id];
    }
    for (const Line& race : Lines("entry")) {
        EXPECT_EQ(promoted.contains(race.record.id), race.Is("main")) << race.Name();
    }
}

TEST(Career, SellsNoMoreLandThanABaseHas) {
    constexpr int EXTEND = 31;
    constexpr int SPARE_ROWS = 20;
    int rows = 0;
    for (const Line& item : Lines("item")) {
        const std::vector<Numbers> gives = item.Rows("gives");
        // Only an item whose first action extends the land counts. Its second value is the number
        // of rows that one sale adds.
        if (gives.empty() || gives[0][0] != EXTEND) continue;
        // Counting starts at one sale, and each rank bonus that puts the item on sale adds its
        // amount. An item with "31,2" and bonuses of 1 and 2 makes 4 sales, or 8 rows.
        int sales = 1;
        for (const Line& bonus : Lines("rank_bonus")) {
            for (const Numbers& sale : bonus.Rows("sales")) {
                if (Element(sale[0]) == item.Self()) sales += sale[1];
            }
        }
        rows += sales * gives[0][1];
    }
    // The lower bound keeps the test from passing without having found any land item, for example
    // after the action's number has changed.
    EXPECT_THAT(rows, testing::AllOf(testing::Gt(0), testing::Le(SPARE_ROWS)));
}

}  // namespace
}  // namespace content
