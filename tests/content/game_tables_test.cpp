// The game's own tables: that the game's readers find them, and that they hold what its code relies on.

#include <gmock/gmock.h>

#include <set>

#include "content/package/archive.h"
#include "content/source/words.h"
#include "content/table/tables.h"
#include "framework/base/string_util.h"
#include "framework/io/encrypter.h"
#include "framework/io/jar_inflater.h"
#include "framework/text/language.h"
#include "support/config_scope.h"
#include "support/paths.h"

namespace content {
namespace {

using namespace quorvel;

// Compiles the tables from the sources for each test, unlike GameTableFiles, which reads the built
// archive.
class GameTables : public testing::Test {
protected:
    /// The records of a kind whose columns hold all of `cells`.
    std::vector<const Record*> Select(const std::string& kind, const std::map<std::string, std::string>& cells,
                                      int64_t flags = 0) const {
        // The kind must exist, since the result of the lookup is used unchecked. The pointers
        // returned point into tables_ and live as long as the fixture.
        const Table& table = *tables_.Find(kind);
        std::vector<const Record*> found;
        for (const Record& record : table.records) {
            const auto holds = [&](const auto& cell) { return table.CellOf(record, cell.first) == cell.second; };
            // All the wanted bits must be set: for flags 6, a cell of 7 passes and one of 5 does
            // not. A blank cell counts as 0, and flags 0 lets every record through.
            const bool hasFlags = (std::strtoll(table.CellOf(record, "flags").c_str(), nullptr, 10) & flags) == flags;
            if (!record.isFiller && hasFlags && std::ranges::all_of(cells, holds)) found.push_back(&record);
        }
        return found;
    }

    // Joins the values of comma-separated flag words, so words worth 1 and 4 give 5. The list and
    // its words must be in the schema, because the lookups are not checked for a miss.
    int64_t Bits(const std::string& list, std::string_view words) const {
        int64_t bits = 0;
        for (const std::string& word : Split(words, ',')) {
            bits |= tables_.GetSchema().words.find(list)->second.values.find(word)->second;
        }
        return bits;
    }

    const Project project_ = LoadProject(test::SourceFolder() + "/content", test::SourceFolder() + "/src/game");
    // Built from project_, which therefore has to be declared first: members are initialised in
    // the order of their declaration.
    const Tables tables_{project_.packages.find("xls")->second, project_.indexes};
};

TEST(GameTableFiles, HaveTheirColumnsInEitherLanguage) {
    // The number of columns that each file must have on every line, whichever language is loaded.
    const std::pair<const char*, int> widths[] = {{"aub_bonus.txt", 12},     {"body_styles.txt", 6},
                                                  {"carBodies.txt", 34},     {"careers.txt", 11},
                                                  {"charas.txt", 33},        {"chips.txt", 61},
                                                  {"circuits.txt", 24},      {"drives.txt", 7},
                                                  {"entries.txt", 39},       {"events.txt", 10},
                                                  {"hints.txt", 6},          {"items.txt", 51},
                                                  {"licenses.txt", 18},      {"limited_lottery.txt", 11},
                                                  {"lottery.txt", 9},        {"online_teams.txt", 12},
                                                  {"parts.txt", 30},         {"partsType.txt", 5},
                                                  {"parts_features.txt", 6}, {"rank_bonus.txt", 8},
                                                  {"skills.txt", 13},        {"sponsors.txt", 21},
                                                  {"teams.txt", 7},          {"technology.txt", 11},
                                                  {"trainings.txt", 12},     {"news.txt", 3},
                                                  {"strtbl.txt", 1}};
    Blob archive = ReadFile(test::BuildFolder() + "/Data/xls.dat");
    const Bytes key = Encrypter::GetSaveKey();
    // The archive lies scrambled on disk, and this pass with the save key turns it back into a jar
    // that JarInflater can open.
    Scramble(archive, Blob(key.begin(), key.end()));
    const Bytes bytes(static_cast<int>(archive.size()));
    std::ranges::copy(archive, bytes.begin());

    const test::ConfigScope config;
    for (const auto& [language, tyre] :
         {std::pair{Config::LANGUAGE_JAPANESE, "タイヤ"}, {Config::LANGUAGE_ENGLISH, "Tyre"}}) {
        Config::LANGUAGE = language;
        // The language is worked out anew after each change of Config::LANGUAGE, and before any
        // text is read from the jar.
        Language::InitStaticFields();
        JarInflater jar(bytes);
        // Shows that the switch of language took effect. Without it, both rounds could measure the
        // same texts and still pass.
        EXPECT_THAT(StringUtil::LoadStringArray(jar, "partsType.txt")[0].Utf8(), testing::StartsWith(tyre));
        for (const auto& [file, width] : widths) {
            for (const String& line : StringUtil::LoadStringArray(jar, file)) {
                // Columns are counted by their tabs, one more than there are, so blank cells count
                // too: two tabs make three columns.
                ASSERT_EQ(std::ranges::count(line.Utf8(), '\t') + 1, width) << file << ": " << line.Utf8();
            }
        }
    }
    Language::InitStaticFields();
}

TEST_F(GameTables, NoPoolThatTheGameDrawsFromIsEmpty) {
    struct Pool {
        std::string kind;
        std::map<std::string, std::string> cells;
        std::string flags;
    };
    // Each entry is one draw: the kind of record, the cells that must match exactly, and the flags
    // that must all be set. An empty string as a cell asks for a blank one, as with on_sale.
    const Pool pools[] = {
        {"person", {}, "found,member,driver"},
        {"person", {}, "found,member,mechanic"},
        {"person", {{"gender", "0"}}, "base,driver"},
        {"person", {{"gender", "1"}}, "base,driver"},
        {"person", {}, "passer"},
        {"person", {}, "worker"},
        {"body", {{"shop", "1"}, {"on_sale", ""}}, "found"},
        {"body", {{"rank", "0"}}, "mob,random"},
        {"body", {{"lottery", "1"}, {"rare", "0"}}, "free_lot"},
        {"body", {{"lottery", "1"}, {"rare", "1"}}, ""},
        {"part", {{"type", "1"}, {"lottery", "1"}, {"rare", "0"}}, "found,free_lot"},
        {"part", {{"type", "1"}, {"lottery", "1"}, {"rare", "1"}}, ""},
        {"item", {{"lottery", "1"}, {"rare", "0"}}, "seed"},
        {"item", {{"lottery", "1"}, {"rare", "1"}}, ""},
        {"item", {{"lottery", "1"}}, "compose,found"},
        {"skill", {}, "driver_ability"},
        {"skill", {}, "mechanic_ability"},
        {"entry", {{"type", "0"}}, "found"},
    };
    for (const Pool& pool : pools) {
        // The name of the flag list follows from the kind, so "person" looks its words up in
        // "person_flag". A new pool needs a kind that keeps to this pattern.
        EXPECT_THAT(Select(pool.kind, pool.cells, Bits(pool.kind + "_flag", pool.flags)),
                    testing::Not(testing::IsEmpty()))
            << pool.kind << " " << testing::PrintToString(pool.cells) << " " << pool.flags;
    }
}

TEST_F(GameTables, EveryEventThatTheCodeNamesHasAScript) {
    // Other missing names are let through here; only those that contain EVENT_ fail the test.
    EXPECT_THAT(tables_.FindMissingIds(), testing::Each(testing::Not(testing::HasSubstr("EVENT_"))));
}

// Without these, a feature could never be reached.
TEST_F(GameTables, SomeEventOpensEachFeature) {
    const Table& events = *tables_.Find("event");
    std::string scripts;
    for (const Record& event : events.records) {
        // The & on both sides gives the first and last action of a script the same borders as the
        // others. "3,1&7,16" becomes "&3,1&7,16&", where a search for "&7,1&" rightly finds
        // nothing.
        scripts += "&" + events.CellOf(event, "then") + "&";
    }
    for (const char* feature :
         {"sponsor", "laboratory", "mechanic", "transporter", "car_shop", "lottery", "match_race", "tune",
          "special_race", "analyze", "evolution", "kers", "moving1", "moving2", "week_race", "compose"}) {
        // An action "7,<bits>" opens the feature whose flag has that value.
        EXPECT_TRUE(scripts.find("&7," + std::to_string(Bits("game_flag", feature)) + "&") != std::string::npos)
            << feature;
    }
}

TEST_F(GameTables, EveryCircuitPlaysASoundThatExistsOnTheWayThere) {
    // Cells are compared as text, so the ids are kept as text too. A cell of -1 is accepted
    // besides the ids of the RESSOUND_ names.
    std::set<std::string> sounds = {"-1"};
    for (const auto& [name, id] : project_.indexes.All()) {
        if (name.starts_with("RESSOUND_")) sounds.insert(std::to_string(id));
    }
    const Table& circuits = *tables_.Find("circuit");
    for (const Record& circuit : circuits.records) {
        if (circuit.isFiller) continue;
        EXPECT_THAT(sounds, testing::Contains(circuits.CellOf(circuit, "sound"))) << circuit.name;
    }
}

// A subject locks the kit of the same facility, and the lock is never lifted unless the subject has the lower id.
TEST_F(GameTables, NoKitWaitsForALaterSubject) {
    const Table& items = *tables_.Find("item");
    const auto facilityOf = [&](const Record& item) {
        // Only the first action of the cell is looked at: "27,5&3,1" yields facility "5", and an
        // action other than 27 yields an empty string. The added "&-" makes sure that there is a
        // first part even when the cell is blank.
        const std::vector<std::string> words = Split(Split(items.CellOf(item, "gives") + "&-", '&')[0], ',');
        return words[0] == "27" ? words[1] : "";
    };
    for (const Record* subject : Select("item", {{"category", "1"}})) {
        // Without this, a subject that gives no facility would match every kit that gives none
        // either, as both yield an empty string.
        if (facilityOf(*subject).empty()) continue;
        for (const Record* kit : Select("item", {{"category", "12"}})) {
            // For one facility, a subject with id 40 and a kit with id 12 fail, while a kit with
            // id 41 passes.
            EXPECT_FALSE(facilityOf(*kit) == facilityOf(*subject) && kit->id < subject->id) << kit->name;
        }
    }
}

}  // namespace
}  // namespace content
