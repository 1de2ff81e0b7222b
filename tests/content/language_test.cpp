/*
 * Tests the source language from both ends. Expanded parses a text, expands its templates, loops
 * and conditions, and has Show print the plain commands for comparison. The mistakes go through
 * the Workshop fixture's ErrorOf instead, which yields the message that the compiler gives.
 */
#include "content/source/expander.h"
#include "content/workshop.h"

namespace content {
namespace {

using testing::HasSubstr;

// Prints commands in one compact line, calling itself for bodies: "c 1 x=2{d 9 1;}". Options
// follow the arguments, and a command with an empty body ends in ";" just like one without a body.
std::string Show(const std::vector<Command>& commands) {
    std::string text;
    for (const Command& command : commands) {
        text += command.name;
        for (const std::string& arg : command.args) {
            text += " " + arg;
        }
        for (const Option& option : command.options) {
            text += " " + option.key + "=" + option.value;
        }
        text += command.body.empty() ? ";" : "{" + Show(command.body) + "}";
    }
    return text;
}

std::string Expanded(const std::string& text) {
    const SourceFile file = Parse("test.tv", text);
    Scope scope;
    // Templates are gathered before anything is expanded, so a call may stand above its
    // definition, as in "t 1; ...; def t".
    DefineTemplates(file, scope);
    return Show(Expand(file, scope));
}

TEST(Language, ExpandsToPlainCommands) {
    // In the case with "let a=9", the block handed to t sees the caller's $a, 9, and not the
    // template's own 1; it gets that 1 only as $n, through yield.
    const std::pair<const char*, const char*> cases[] = {
        {"a 1 \\\n 2 // note\nb \"x // $y\" #=red", "a 1 2;b x // $y #=red;"},
        {"let w=1+2; a ($w * 2) $w/2 car${w:2}.png floor(w/2) (-1 % 8)", "a 6 3/2 car03.png 1 7;"},
        {"for i in 0..4 step=2 { a $i }; for i in 1..0 { never }", "a 0;a 2;a 4;"},
        {"for k,v in x:1 y:2 index=n { a $n $k $v }", "a 0 x 1;a 1 y 2;"},
        {"let m=1 N=1; if m == N { yes } else { no }", "yes;"},
        {"let k=minor; if $k == major { yes }\nelse { no }", "no;"},
        {"t 1; t b=5 2; def t a b=$a+1 { c $a $b }", "c 1 2;c 2 5;"},
        {"def t a ... { c $a ... { yield n=$a } }; let a=9; t 1 x=2 { d $a $n }", "c 1 x=2{d 9 1;}"},
        {"def in2 { yield; yield }; def out { in2 { yield } }; out { a }", "a;a;"},
        {"let n=4; g {\n| {a} ${n} $n; // b\n}", "g{| {a} 4 $n; // b;}"},
    };
    for (const auto& [source, expected] : cases) {
        EXPECT_EQ(Expanded(source), expected) << source;
    }
}

TEST_F(Workshop, MistakesAreReportedAtTheirLine) {
    // Sources that start with a line break or contain one check that the right line is named.
    // Ranges include their end, so 0..256 makes 257 blocks, one more than the 256 allowed.
    const std::pair<const char*, const char*> cases[] = {
        {"\nin a {", "main.tv:2: error: this { is never closed"},
        {"def t { t }; t", "calls itself without end"},
        {"in a { anim 0 {\nrect 0 0 $w 1 red } }", "main.tv:2: error: unknown variable \"w\""},
        {"in a { anim 0 {\nrect 0 0 1 1 puce } }", "main.tv:2: error: the palette has no colour \"puce\""},
        {"in a { anim 0 { rect 0 0 1 1 red egde=red } }", "has no option \"egde\""},
        {"def t { rect 0 0 1/0 1 red }\nin a { anim 0 { t } }", "main.tv:2: note: called from here"},
        {"in a { anim A_TROPHY }", "the game has no index named \"A_TROPHY\""},
        {"in a { anim 5\nanim A_MEDAL }", "main.tv:2: error: index 5 is already taken"},
        {"in f { image ../x.png 1 1 }", "cannot name a packaged file"},
        {"in a { anim 0 { for i in 0..256 { frame { block $i 0 1 1 red } } } }", "at most 256"},
        {"in f { sound 0 x bar=16 { voice {\nplay c d e } } }", "main.tv:2: error: this line has 12 steps"},
        {"in f { sound 0 x loop=1 { voice { play c d e }; voice { play c d } } }", "do not fill the loop"},
    };
    for (const auto& [source, expected] : cases) {
        EXPECT_THAT(ErrorOf(source), HasSubstr(expected));
    }
}

}  // namespace
}  // namespace content
