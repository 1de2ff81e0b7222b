// The circuit tables of the developers' menu: how a course line becomes stage rows, and the files that the export
// writes inside the editor, which iconv must read as code page 932.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/base/config.h"
#include "game/devtools/circuit_export.h"
#include "host/files.h"
#include "support/race_harness.h"

namespace game {
namespace {

std::string Utf8(const String& text) {
    return text.Utf8();
}

/// Three stages: on-road first, the second with a sub grip of 29, the third of 30.
constexpr const char* THREE_STAGES =
    "7\t1\t0\t90,29,0,0&80,29,0,0&60,30,10,0\t2,1,1&1,0,0&0,0,0\t10000,40000,12345\t"
    "10,5&10,5&0,0";

TEST(CircuitExport, ReadsACourseLineAndSkipsWhatIsShortOrUnreadable) {
    // Seven fields parted by tabs: the course, two flags, then grips, grounds, distances and
    // curves. In the last four, & or a comma parts the stages, so three distances mean three
    // stages.
    const std::optional<CourseLine> line = ParseCourseLine(THREE_STAGES);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->course, 7);
    EXPECT_EQ(line->distances.Length(), 3);
    // An empty last field is still a field: the course is read, with no curves.
    const std::optional<CourseLine> straight = ParseCourseLine("8\t0\t1\t90,10,0,0\t1,0,0\t5000\t");
    ASSERT_TRUE(straight);
    EXPECT_EQ(straight->distances.Length(), 1);
    // Refused in turn: no text, three fields instead of seven, a course that is no number, and a
    // distance list with a letter in it.
    for (const char* bad : {"", "7\t1\t0", "x\t1\t0\t1\t1\t1\t1", "7\t1\t0\t1,2\t1\t100,z\t1,1"}) {
        EXPECT_FALSE(ParseCourseLine(bad)) << bad;
    }
}

TEST(CircuitExport, TendencyWeighsStrongCurvesAndLength) {
    struct Case {
        int curves, strong, distance, tendency;
    };
    // With the same curves, four times the distance brings the tendency from 40 down to 20. No
    // curves give 0, and so does a negative distance.
    for (const Case c :
         {Case{10, 5, 10'000, 40}, Case{10, 5, 40'000, 20}, Case{0, 0, 5'000, 0}, Case{3, 0, -20'000, 0}}) {
        EXPECT_EQ(GetTendency(c.curves, c.strong, c.distance), c.tendency) << c.distance;
    }
}

TEST(CircuitExport, StageRecordsRankTheRoadsAndTheGround) {
    // Dereferenced without a check, which holds as long as the line parses; the reading test above
    // covers that.
    const CourseLine line = *ParseCourseLine(THREE_STAGES);
    const StageRecord first = MakeStageRecord(line, 0);
    EXPECT_EQ(first[STAGEREC_MAIN_GRIP], 0);
    EXPECT_EQ(first[STAGEREC_MAIN_GRIP_VALUE], 90);
    EXPECT_EQ(first[STAGEREC_SUB_GRIP], -1) << "a second road kind of 29 is no sub grip";
    EXPECT_EQ(first[STAGEREC_MAIN_GROUND], 0);
    // The ground weights 2, 1 and 1 add up to 4, so the main ground has 2 of 4, or 50 percent, and
    // the others 25 each.
    EXPECT_EQ(first[STAGEREC_MAIN_GROUND_SHARE], 50);
    EXPECT_EQ(first[STAGEREC_SUB_GROUND], -1) << "shares of 25 are no sub ground";
    EXPECT_EQ(first[STAGEREC_TENDENCY], 40);
    // Reverse and light are the second and third field of the line, 1 and 0, and belong to the
    // whole course.
    EXPECT_EQ(first[STAGEREC_REVERSE], 1);
    EXPECT_EQ(first[STAGEREC_LIGHT], 0);
    EXPECT_EQ(MakeStageRecord(line, 1)[STAGEREC_TENDENCY], 20);
    const StageRecord third = MakeStageRecord(line, 2);
    // The grips 60, 30, 10 and 0 put kind 1 second, and its 30 is just enough for a sub grip,
    // where the 29 of the first stage was not.
    EXPECT_EQ(third[STAGEREC_SUB_GRIP], 1);
    EXPECT_EQ(third[STAGEREC_SUB_GRIP_VALUE], 30);
    EXPECT_EQ(third[STAGEREC_MAIN_GROUND_SHARE], 0) << "a ground row of zeros has no shares";
}

TEST(CircuitExport, RankingKeepsTheLowerIndexFirstOnTies) {
    // Returns pairs of index and value, the highest value first. Both nines come before the 5, and
    // index 1 stays ahead of index 2.
    const std::vector<std::array<int, 2>> ranked = RankKinds(Array<int>{5, 9, 9, 1});
    ASSERT_EQ(ranked.size(), 4u);
    EXPECT_EQ(ranked[0], (std::array<int, 2>{1, 9}));
    EXPECT_EQ(ranked[1], (std::array<int, 2>{2, 9}));
    EXPECT_EQ(ranked[3], (std::array<int, 2>{3, 1}));
}

// Returns the file as UTF-8. iconv exits with an error on bytes that are not valid in code page
// 932, and the text returned then matches none of the expected contents, so a wrong encoding fails
// the test.
std::string Decoded(const std::string& file) {
    const std::string command = "iconv -f CP932 -t UTF-8 '" + file + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "";
    std::string text;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, read);
    // pclose waits for iconv and reports how it ended, so it has to come after the pipe has been
    // read to its end.
    return pclose(pipe) == 0 ? text : "iconv failed";
}

// Looks through subfolders too, so the test need not know where the export puts its files. An
// empty result means that there is none.
std::string FindInDataFolder(const std::string& name) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(host::GetDataFolder())) {
        if (entry.path().filename() == name) return entry.path().string();
    }
    return "";
}

TEST(CircuitExport, TheEditorsFilesReadAsCodePage932) {
    EXPECT_TRUE(test::PlayNewGame([] {
        // The empty line in the middle yields no rows: course 3 follows directly after course 7
        // and its separating line.
        const CircuitTables tables = MakeCircuitTables(Array<String>{THREE_STAGES, "", "3\t0\t1\t1,0\t1\t9000\t1,0"});
        const std::string stages = Utf8(tables.stages);
        EXPECT_NE(stages.find("\"7\",\"0\",\"○/×\",\"ｵﾝﾛｰﾄﾞ\",\"90/29/0\",\"10,000m\",\"10\",\"5\"\n"
                              "\"\",\"1\""),
                  std::string::npos)
            << stages;
        EXPECT_NE(stages.find("\"\",\"2\",\"○/×\",\"ｵﾝﾛｰﾄﾞ\",\"60/30/10\",\"12,345m\",\"0\",\"0\"\n\n\"3\""),
                  std::string::npos)
            << "the course number shows on its first stage only, and an empty line follows the course";

        // This has to run before the export inside the editor, whose file would otherwise be found
        // here.
        Config::TESSEL_EDITOR = false;
        ExportCircuitData();
        EXPECT_EQ(FindInDataFolder("サーキット情報.csv"), "") << "outside the editor the export writes no file";

        Config::TESSEL_EDITOR = true;
        ExportCircuitData();
        const std::string first = FindInDataFolder("サーキット情報.csv");
        const std::string second = FindInDataFolder("サーキット情報2.csv");
        ASSERT_NE(first, "");
        ASSERT_NE(second, "");
        const std::string decoded = Decoded(first);
        // Searching backwards from position 0 can match at the very start alone, so nothing may
        // stand before the heading row.
        EXPECT_EQ(decoded.rfind(
                      "\"ID\",\"ステージ\",\"逆走/照明\",\"路面\",\"ｵﾝ/ｵﾌ/凍\",\"距離\",\"カーブ\",\"強カーブ\"\n", 0),
                  0u)
            << decoded.substr(0, 200);
        EXPECT_NE(Decoded(second).find("%\""), std::string::npos) << "every circuit has a main grip in percent";
        // The setting is static and would otherwise stay on for the tests that follow.
        Config::TESSEL_EDITOR = false;
    }));
}

}  // namespace
}  // namespace game
