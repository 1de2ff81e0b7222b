/*
 * Builds small content sources in a scratch workshop and checks what the build compiles, writes
 * and reports. Each test writes sources, runs Build and then looks at its count or at the output
 * files. The steps within a test depend on one another, because a build is judged against what the
 * one before it left.
 */
#include "content/workshop.h"
#include "host/files.h"

namespace content {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;
using testing::Not;

TEST_F(Workshop, OnlyWhatChangedIsCompiledAgain) {
    Write("one.tv", "in a { anim A_MEDAL { rect 0 0 2 2 red } }");
    Write("two.tv", "in f { image old.png 2 2 }");
    EXPECT_EQ(Build(), 2);
    // The text differs but its meaning does not, so nothing is compiled.
    Write("two.tv", "// Only a comment.\nin f { image old.png 2 2 }");
    EXPECT_EQ(Build(), 0);

    Write("two.tv", "in f { image new.png 2 2 }");
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(Output(), Not(Contains(Key("f/old.png"))));
    // Only one.tv names A_MEDAL, so a new index value touches that source alone.
    Write("indexes.h", "inline constexpr int A_MEDAL = 6;");
    EXPECT_EQ(Build(), 1);
    // A missing output must come back although its source is unchanged.
    host::DeleteFile(host::GetPackageFolder() + "/Data/f/new.png");
    EXPECT_EQ(Build(), 1);
}

TEST_F(Workshop, TheSameSourcesGiveTheSameBytes) {
    Write("main.tv", R"(in a { for i in 0..30 { anim $i { model heading=$i { box ~9 ~5 0..1+$i red speckle=30 } } } }
                        in f { sound 0 hit { voice wave=drums { play k s } } })");
    Build();
    const Files first = Output();
    // With the output gone, the second build has to produce everything anew and cannot just keep
    // the old files.
    host::DeleteFolder(host::GetPackageFolder() + "/Data");
    Build();
    EXPECT_TRUE(Output() == first);
}

TEST_F(Workshop, AFailedRunLeavesThePreviousOutput) {
    Write("main.tv", "in a { anim 0 { rect 0 0 2 2 red } }");
    Build();
    const Files before = Output();
    // The first half is valid and would change the picture, so writing it before the error is
    // found would show.
    EXPECT_THAT(ErrorOf("in a { anim 0 { rect 0 0 9 9 blue } }; in f { nonsense }"), HasSubstr("nonsense"));
    EXPECT_TRUE(Output() == before);
}

TEST_F(Workshop, IndexesThatTheCodeNamesAndTheContentLacksAreListed) {
    Write("main.tv", "in a { anim 5 }");
    EXPECT_THAT(Load().FindMissingIndexes(), ElementsAre(HasSubstr("a lacks A_CUP (7)")));
}

}  // namespace
}  // namespace content
