// The map compiler: the shapes and bases that it refuses, and what it derives from a centre line.

#include "content/map/track.h"
#include "content/source/words.h"
#include "content/workshop.h"

namespace content {
namespace {

using testing::HasSubstr;

// The smallest set of tables that the map compiler can work with. Ids 0 to 7 have names here; 8 to
// 19 are the twelve chips that MapCompiler names in its header, so the two lists must change
// together.
constexpr std::string_view CHIPS = R"(
ramp ink #202030; ramp white #e0e0e0; ramp tan #c09060
package xls kind=tables
package map kind=maps needs=xls
in xls {
    bits chip_flag found lowest
    table chip chips.txt by_line=1 {
        id; opt sprite int 0; opt frame int[] 0; opt turns int[][]; opt width int 1; opt depth int 1
        opt ground int none; opt space int[] none; opt flags chip_flag 0
    }
    table circuit circuits.txt { id; opt course int; opt stage int }
    chip 0:lawn space=9
    chip 1:shed width=2 depth=2
    for name in main_road rough_road tyre_barrier start_post billboard fans index=i { chip ($i + 2):$name }
    for id in 8..19 { chip $id }
}
in map { theme park ground=lawn rough=17 }
)";

// Makes the command that a parsed `line` would give, so that Track can be tested without a
// project.
Command Line(const std::string& points) {
    return {.name = "line", .args = Split(points, ' ')};
}

class MapCompiler : public Workshop {
protected:
    MapCompiler() {
        std::string header;
        // Continues after `fans`, the chip with id 7: EYE gets 8 and SITE_WALL 19.
        int id = 8;
        for (const std::string& name : Split("EYE GUARDRAIL STARTLINE GRID ARCH0 ARCH1 AUDIENCE_H AUDIENCE_W "
                                             "ENTRANCE ROAD_ENTER WAY_GATEWAY SITE_WALL",
                                             ' ')) {
            header += "inline constexpr int CHIP_" + name + " = " + std::to_string(id++) + ";\n";
        }
        Write("chip_ids.h", header);
        Write("chips.tv", std::string(CHIPS));
    }
};

TEST(TrackShape, TheInsideLineIsOnTheSideThatTheGameExpects) {
    const Track downRight(Line("0,0 34,0 34,-20 0,-20"));
    // The mirror image of the first track, so it runs round the other way and the side of its
    // inside line must flip.
    const Track upLeft(Line("0,0 -34,0 -34,-20 0,-20"));
    const auto sideOfInside = [](const Track& track) {
        const std::vector<MapPoint>& inside = track.Race().lines[0];
        // Only the sign counts: it tells on which side of the inside line's first segment the
        // other line begins.
        return (inside[1] - inside[0]).Cross(track.Race().lines[1][0] - inside[0]);
    };
    EXPECT_GT(sideOfInside(downRight), 0);
    EXPECT_LT(sideOfInside(upLeft), 0);
    EXPECT_EQ(downRight.Race().direction, 1);
    EXPECT_EQ(upLeft.Race().direction, 3);
}

TEST_F(MapCompiler, DescribesEachStage) {
    Write("main.tv", "in map { course 7 { line 0,0 40,0 40,-10 0,-10; stage park; stage park rough=1..2 } }");
    const Compiler compiler = Load();
    const Files files = compiler.Compile(compiler.GetProject().packages.find("map")->second).Entries();
    const std::vector<std::string> cells = Split(files.find("course_info.txt")->second, '\t');
    ASSERT_EQ(cells.size(), 7u);
    // One group per stage, joined by &. The sides of the ring are 40, 10, 40 and 10 cells, 100 in
    // all, so two neighbouring sides made rough come to 50.
    EXPECT_EQ(cells[3], "100,0,0,0&50,50,0,0");
    EXPECT_EQ(cells[6], "0,4&0,4");
    EXPECT_THAT(files.find("info.csv")->second, HasSubstr("\n7,1,"));
    // Course numbers are padded to two digits in file names, and the second stage has the suffix
    // _1.
    EXPECT_TRUE(files.contains("course07.mab") && files.contains("course07_1.png"));
}

TEST_F(MapCompiler, RefusesWhatTheGameCouldNotPlay) {
    const auto course = [](const std::string& line) { return "in map { course 0 { line " + line + "; stage park } }"; };
    const auto base = [](const std::string& body) { return "in map { base 0 9 9 ground=lawn {\n" + body + "\n} }"; };
    // Each case breaks one rule and keeps those checked before it: apart from the one with 20
    // cells, every course opens with a straight of 34 or more, above the minimum of 32. The bases
    // are 9 by 9, so a fill of two cells from column 8 runs past the edge. Two sheds side by side
    // at 3 and 4 collide, as each is 2 cells wide, and a single one fits but lacks an entrance.
    const std::pair<std::string, std::string> cases[] = {
        {course("0,0 34,0 35,-20 0,-20"), "none of the 8 headings"},
        {course("0,0 20,0 20,-20 0,-20"), "at least 32 cells"},
        {course("0,0 34,0 14,-20 0,-20"), "an eighth or a quarter"},
        {course("0,0 34,0 36,-2 36,-20 0,-20"), "shorter than 150"},
        {course("0,0 34,0 34,-6 0,-6"), "too close"},
        {course("0,0 120,0 120,-90 0,-90"), "too large"},
        {course("0,0 34,0 34,-20 0,-20") + "; in xls { circuit 0 course=0 stage=1 }", "no stage 1 of course 0"},
        {base("grid 0 0 {\n| ?\n}"), "no `sign` explains"},
        {base("fill 8 8 2 1"), "off the map"},
        {base("fill 3 3 2 1 shed"), "no room for the facility at 4,3"},
        {base("fill 3 3 1 1 shed"), "CHIP_ENTRANCE"},
    };
    for (const auto& [source, message] : cases) {
        EXPECT_THAT(ErrorOf(source), HasSubstr(message)) << source;
    }
}

}  // namespace
}  // namespace content
