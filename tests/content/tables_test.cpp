// The table compiler: layouts, references, scripts, both languages, and the translations of the game's code.

#include "content/table/tables.h"

#include "content/table/literals.h"
#include "content/workshop.h"

namespace content {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Numbers in the expected output come from here. Words count from 0, so `big` is 1. Bits count by
// place and the dash leaves one out, so `shiny,rare` is 1 + 8 = 9. `action move 44 4` has a fixed
// 4 and takes no argument from a script.
constexpr std::string_view LAYOUTS = R"(
package xls kind=tables
in xls {
    words size small big
    bits trait shiny heavy - rare
    row share { arg item item; fixed 100; arg count int 1 max=9 }
    table item items.txt fill=1 last_id=9 {
        id
        arg name text
        opt size size small
        opt traits trait 0 join=,
        opt lasts time none
        opt holds share[] most=2
        opt grid int[][][]
    }
    table part parts.txt { id }
    table talk talk.txt by_line=1 separator=| { arg speaker int; opt next talk none; arg pages text... }
    table event events.txt by_line=1 body=then { opt when terms; opt then actions }
    action say 2 makes=talk
    action gift 19 element int?
    action move 44 4
    term rank 18 int int?
    term event 2 event
}
)";

class TableCompiler : public Workshop {
protected:
    TableCompiler() { Write("tables/layouts.tv", std::string(LAYOUTS)); }

    Files Compile(const std::string& records) const {
        Write("main.tv", "in xls {\n" + records + "\n}");
        const Compiler compiler = Load();
        return compiler.Compile(compiler.GetProject().packages.find("xls")->second).Entries();
    }
};

TEST_F(TableCompiler, WritesRecordsInBothLanguagesAndFillsGaps) {
    Files files = Compile(R"(
        item 2:box "Box|箱" size=big traits=shiny,rare lasts=1.5m holds=pin:3 grid=1:2,_,3@4 { holds box }
        item 0:pin "Pin|=")");
    // `1.5m` becomes 90000 milliseconds. `pin:3` becomes the row 0,100,3 (item, the fixed 100,
    // count), and the `holds` in the block adds a second row with the default count 1. Id 1,
    // skipped between 0 and 2, is filled in after the written records with default values.
    EXPECT_EQ(files["English.lproj/items.txt"],
              "2\tBox\t1,9\t90000\t0,100,3&2,100,1\t1,2&&3@4\n"
              "0\tPin\t0,0\t-1\t\t\n"
              "1\t\t0,0\t-1\t\t");
    EXPECT_THAT(files["items.txt"], testing::AllOf(HasSubstr("\t箱\t"), HasSubstr("\tPin\t")));
}

TEST_F(TableCompiler, TurnsScriptsIntoNumbersAndJoinsLinesOfTalk) {
    Files files = Compile(R"(
        item 0:pin "Pin|="
        part 150:turbo
        event 0:start {
            when { rank 2 5; not event start }
            say 1 "Hi|やあ" "Well?|さて"
            say 2 "Yes|はい"
            say 22 "Me too|私も"
            gift item.pin arg1
            gift part.turbo+2
            then move
        })");
    EXPECT_EQ(files["events.txt"], "0,18,2,5&1,2,0\t2,0&2,2&19,268435456,-2147483647&19,537067670&44,4");
    EXPECT_EQ(files["English.lproj/talk.txt"], "1\t1\tHi\tWell?|\n2\t-1\tYes|\n22\t-1\tMe too");
}

TEST_F(TableCompiler, ReportsMistakesAtTheirLine) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(item 0 "Pin")", "needs both languages"},
        {R"(item 0)", "lacks its \"name\""},
        {R"(item 0 "A|=" colour=red)", "has no option \"colour\""},
        {R"(item 0 "A|=" size=huge)", "is none of big, small"},
        {R"(item 0 "A|=" holds=ghost)", "there is no item \"ghost\""},
        {R"(item 0 "A|=" holds=7)", "there is no item \"7\""},
        {R"(item 0 "A|=" holds=0:10)", "must be at most 9"},
        {R"(item 0 "A|=" holds=0,0,0)", "holds 2 rows, not 3"},
        {R"(item 10 "A|=")", "the id must be from 0 to 9"},
        {R"(item ID_NOTHING "A|=")", "no constant named"},
        {R"(part 1; part 1)", "id 1 is already taken"},
        {R"(part 1:a; part 2:a)", "the name \"a\" is already taken"},
        {R"(part 1:a; event 0 { gift part.a+6 })", "no such grade"},
        {R"(event 0 { move 1 })", "at most 0 arguments"},
        {R"(event 0 { when move })", "no command of a condition"},
    };
    for (const auto& [records, message] : cases) {
        EXPECT_THAT(ErrorOf("\nin xls { " + records + " }"),
                    testing::AllOf(HasSubstr("main.tv:2"), HasSubstr(message)));
    }
    // A `by_line` table writes no id, the line's place being the id, so a gap at 0 cannot go
    // unreported.
    EXPECT_THAT(ErrorOf("in xls { event 1 }"), HasSubstr("lacks id 0"));
}

TEST_F(TableCompiler, ShipsTheCataloguesAndRebuildsWhenTheyChange) {
    Write("text/a.tsv", "// A comment\n\nお金\tMoney\n");
    Write("text/b.tsv", "お金\tMoney\n車\tCar\r\n");
    Write("text/soft_labels.tsv", "戻る\tBack\n");
    Files files = Compile("");
    // Comments and blank lines are dropped, the pair found in both files is shipped once, and the
    // carriage return does not end up in the English.
    EXPECT_EQ(files["English.lproj/text.txt"], "お金\tMoney\n車\tCar");
    EXPECT_EQ(files["English.lproj/softkey.txt"], "戻る\tBack");

    Build();
    Write("text/b.tsv", "車\tAuto\n");
    // Of the packages a, f and xls just one is compiled again, since nothing but a catalogue
    // changed.
    EXPECT_EQ(Build(), 1);
    Write("text/b.tsv", "\n車 Auto\n");
    EXPECT_THAT(ErrorOf(""), HasSubstr("b.tsv:2"));
}

TEST_F(TableCompiler, RefusesTwoEnglishTextsForOneText) {
    Write("text/a.tsv", "// Money\n\nお金\tMoney\n");
    // Rows of a second file: the error, and where the first English stands.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"車\tCar\nお金\tCash\n", "b.tsv:2: error: \"お金\" is already \"Money\" at ", "a.tsv:3, and here \"Cash\""},
        {"お金\tMoney\n車\tCar\n\n車\tAuto\n", "b.tsv:4: error: \"車\" is already \"Car\" at ", "b.tsv:2, and here"},
        {"お金\tMoney \n", "b.tsv:1: error: \"お金\" is already \"Money\" at ", "a.tsv:3"},
        // The same English again, and another text.
        {"お金\tMoney\nお金 \tCash\n", "no error", ""},
    };
    // Spaces count on both sides of the tab: "Money " contradicts "Money", while "お金 " is a text
    // of its own and may have other English.
    for (const auto& [rows, message, earlier] : cases) {
        Write("text/b.tsv", rows);
        EXPECT_THAT(ErrorOf(""), testing::AllOf(HasSubstr(message), HasSubstr(earlier))) << rows;
    }
    // A soft label is looked up in a table of its own.
    Write("text/b.tsv", "お金\tMoney\n");
    Write("text/soft_labels.tsv", "お金\tPay\n");
    Files files = Compile("");
    EXPECT_EQ(files["English.lproj/text.txt"], "お金\tMoney");
    EXPECT_EQ(files["English.lproj/softkey.txt"], "お金\tPay");
}

TEST(GameConstants, AreFoundByTheirClass) {
    NamedIndexes constants;
    constants.ReadHeader(
        "inline constexpr int EVENT_A = 7;\n"
        "class Item : public Base {\n    static constexpr int ID_A = 1;\n    static constexpr int ID_B = ID_A + "
        "1;\n};\n"
        "struct Part {\n    static constexpr int ID_A = 5;  ///< Another.\n};\n");
    EXPECT_EQ(constants.Find("EVENT_A", "Item"), 7);
    EXPECT_EQ(constants.Find("ID_A", "Part"), 5);
    // `ID_A` inside Item means Item's own constant, so this is 1 + 1 = 2. The name occurs in one
    // class and needs no class to be found, whereas `ID_A` occurs in two and stays unresolved
    // without one.
    EXPECT_EQ(constants.Find("ID_B"), 2);
    EXPECT_EQ(constants.Find("ID_A"), std::nullopt);
}

TEST(Literals, AreListedWhenShownWithoutEnglish) {
    const test::ScratchFolders folders;
    const std::string game = folders.Path("game");
    WriteFile(game + "/a.cpp", R"(// "注釈"
Draw("お金", '"', 1'000, "『』");
Ask("<po=c>買い\n"
    "ますか", "はい\tいいえ");
Log::Info("記録");
Draw("いいえ");)");
    // The comment, the log call and the text of mere brackets are passed over, and neither '"' nor
    // 1'000 may open a string. Adjacent literals are joined, the tag is dropped, a line break is
    // looked up as <br>, and a tab splits a literal into two texts. いいえ is reported once, at its
    // first place.
    const auto messages = FindUntranslated(game, {{"お金", "Money"}, {"買い<br>ますか", "Buy?"}, {"はい", "Yes"}});
    EXPECT_THAT(messages, ElementsAre(testing::EndsWith("a.cpp:4: no English for\tいいえ")));
}

}  // namespace
}  // namespace content
