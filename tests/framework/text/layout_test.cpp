#include <sstream>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/stream_util.h"
#include "framework/text/language.h"
#include "framework/text/text_format.h"
#include "framework/text/text_table.h"
#include "host/fonts.h"
#include "runtime/utf8.h"
#include "text_fixture.h"

namespace test {
namespace {

/// "text@x,y" for each run that shows something.
std::string RunsOf(const TextLayout& layout) {
    std::ostringstream runs;
    for (const TextLayout::TextBlock& run : layout.GetTextBlocks()) {
        if (run.text_.IsNullOrEmpty() && !run.IsElement()) continue;
        runs << (runs.tellp() > 0 ? "|" : "") << (run.IsElement() ? "[]" : run.text_) << '@' << run.x_ << ',' << run.y_;
    }
    return runs.str();
}

struct LayoutCase {
    const char* text;
    float width;
    float height;
    const char* runs;
};

class LayoutTest : public TextTest {
protected:
    static void ExpectRuns(std::initializer_list<LayoutCase> cases, bool hanging = false) {
        for (const LayoutCase& c : cases) {
            TextLayout layout(false, false);
            layout.GetFont()->useFontTexture_ = true;
            layout.SetSize(c.width, c.height);
            layout.SetLineSpace(2);
            layout.SetTextFormat(hanging);
            layout.SetText(c.text);
            EXPECT_EQ(RunsOf(layout), c.runs) << c.text;
        }
    }
};

TEST_F(LayoutTest, ReadsMarkupAndShowsWhatIsNone) {
    ExpectRuns({
        {"a<co=ff0000>b</co>c", -1, -1, "a@0,0|b@6,0|c@12,0"},
        {"<CO=ff0000>a<b>c<d</po>", -1, -1, "<CO=ff0000>a<b>c<d</po>@0,0"},
        {"a<0123456789012345678901234567890123>", -1, -1, "a0123456789012345678901234567890123>@0,0"},
        {"a<<0123456789012345678901234567890123>>b<co=0>c", -1, -1,
         "a0123456789012345678901234567890123>>b@0,0|c@228,0"},
        {"a<si=24>B</si>c<br>d", -1, -1, "a@0,6|B@6,0|c@18,6|d@0,26"},
        {"<si=-1><st=3><st=-1><si=2000000000>a", -1, -1, "a@0,0"},
        {"a<btn=3>b<pic=none>c<pic=>", -1, -1, "a@0,0|[]@6,0|b@20,0|[]@26,0|c@26,0|[]@32,0"},
        {"<kr=1>3<kr=7>", -1, -1, "3@0,0"},
    });
}

TEST_F(LayoutTest, ColorsNeverFail) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"<co=0000c8>", 0xFF0000C8}, {"<co=0,128,255>", 0xFF0080FF}, {"<co=>", 0xFF000000},
        {"<co=xyz>", 0xFF000000},    {"<co=255,,x>", 0xFFFF0000},    {"<co=1,2,3,x>", 0xFF010203},
    };
    for (const auto& [tag, color] : cases) {
        TextLayout layout;
        layout.SetColor(Graphics::WHITE);
        layout.SetText(Concat(tag, "a</co>b"));
        EXPECT_EQ(static_cast<uint32_t>(layout.GetTextBlocks()[0].color_), color) << tag;
        EXPECT_EQ(layout.GetTextBlocks()[1].color_, Graphics::WHITE);
    }
}

TEST_F(LayoutTest, KoreanParticlesFollowTheLastSound) {
    const std::pair<const char*, const char*> cases[] = {
        {"책<kr=2>", "을"},
        {"나<kr=2>", "를"},
        {"3<kr=1>", "이"},
        {"2<kr=1>", "가"},
        {"A<kr=0>", "은"},
        // Six places before the ">": in a tag of two digits that is its "<".
        {"나<kr=02>", "을"}};
    for (const auto& [text, particle] : cases) {
        TextLayout layout;
        layout.SetText(text);
        EXPECT_EQ(layout.GetTextBlocks().back().text_, particle);
    }
}

TEST_F(LayoutTest, JapaneseBreaksAnywhereAndLetsStopsHang) {
    ExpectRuns({{"あいう。え", 36, -1, "あいう@0,0|。え@0,14"}, {"aa bbb", 30, -1, "aa bb@0,0|b@0,14"}});
    ExpectRuns({{"あいう。え", 36, -1, "あいう。@0,0|え@0,14"},
                {"<co=f00>あいう</co>。え", 36, -1, "あいう@0,0|。@36,0|え@0,14"}},
               true);
}

TEST_F(LayoutTest, EnglishBreaksBetweenWords) {
    UseEnglish();
    Language::SetTextTable({{"訳", "aa bbb"}});
    ExpectRuns({
        {"aaa bbb ccc", 45, -1, "aaa bbb@0,0|ccc@0,14"},
        {"aaa bbb ccc", 48, -1, "aaa bbb @0,0|ccc@0,14"},
        {"aa <co=f00>b</co>bb", 30, -1, "aa @0,0|b@0,14|bb@6,14"},
        {"aaaaaa b ccc", 30, -1, "aaaaa@0,0|a b c@0,14|cc@0,28"},
        {"a bbbbbbb c", 30, -1, "a @0,0|bbbbb@0,14|bb c@0,28"},
        {"aaa <co=f00>bb</co> c", 40, -1, "aaa @0,0|bb@24,0|c@0,14"},
        {"aaa b<pic=none>b <btn=1>c", 54, -1, "aaa b@0,0|[]@30,0|b @30,0|[]@0,14|c@14,14"},
        {"aa <xy>b", 40, -1, "aa @0,0|<xy>b@0,14"},
        // A word that starts with an element counts a "<" and that element for each one inside it: 12 + 14 + 20 + 6.
        {"a <btn=1><btn=2>b", 52, -1, "a @0,0|[]@12,0|[]@26,0|b@40,0"},
        {"a <btn=1><btn=2>b", 51, -1, "a @0,0|[]@0,14|[]@14,14|b@28,14"},
        // Without an element in front, a "<pic=" bracket counts as a "<" alone: 12 + 6 + 6 + 6 fits in 30.
        {"a b<pic=none>b", 30, -1, "a b@0,0|[]@18,0|b@18,0"},
        {"a b<pic=none>b", 29, -1, "a @0,0|b@0,14|[]@6,14|b@6,14"},
        {"訳", 30, -1, "aa @0,0|bbb@0,14"},
        // A particle tag counts as a "<": 12 + 12 + 6 passes 27.
        {"a bb<kr=1>", 27, -1, "a @0,0|bb@0,14|이@12,14"},
    });
}

/// A first word too long for the line is broken by characters, its marks too.
TEST_F(LayoutTest, ALongFirstWordBreaksBeforeItsMarks) {
    UseEnglish();
    ExpectRuns({
        {"aaaaaa, b", 36, -1, "aaaaaa@0,0|, b@0,14"},
        {"aaaaa<co=f00>a</co>. b", 36, -1, "aaaaa@0,0|a@30,0|. b@0,14"},
        {"aaaaaa ,b", 36, -1, "aaaaaa@0,0|,b@0,14"},
    });
}

/// Each run is drawn as one label, beginning where the run before it ends: with the font that draws them, the runs of
/// a line must abut at the widths of their labels, also where a space stands next to a tag.
TEST_F(LayoutTest, SpacesBesideTagsKeepTheirRoomAsDrawn) {
    UseEnglish();
    constexpr int SIZE = 24;
    const host::TextStyle style{.fontSize = SIZE};
    const auto drawnWidth = [&](const String& text) { return host::MeasureText(text, style).x; };
    const struct {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Your team is <co=3c64c8>no. 1</co>", -1, {"Your team is no. 1"}},
        {"Your<co=3c64c8> team is</co> no. 1", -1, {"Your team is no. 1"}},
        {"<co=3c64c8>Your team is</co> no. 1", -1, {"Your team is no. 1"}},
        {"Your team is <co=3c64c8>no. 1</co> now", drawnWidth("Your team is no. 1") + 2, {"Your team is no. 1", "now"}},
    };
    for (const auto& c : cases) {
        TextLayout layout(false, false);
        layout.SetFontSize(SIZE);
        layout.SetSize(c.width, -1);
        layout.SetText(c.text);

        std::vector<std::string> lines;
        float lineTop = -1;
        float pen = 0;
        for (const TextLayout::TextBlock& run : layout.GetTextBlocks()) {
            if (run.text_.IsNullOrEmpty()) continue;
            if (run.y_ != lineTop) {
                lines.emplace_back();
                lineTop = run.y_;
                pen = 0;
            }
            EXPECT_EQ(run.x_, pen) << c.text << ": " << run.text_;
            pen = run.x_ + drawnWidth(run.text_);
            lines.back() += run.text_.Utf8();
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

/// With the font that draws them, a word's letters after a space add a little more to a line than the word measures
/// alone. However wide the box, a line of whole words must end at a space and stay inside the box.
TEST_F(LayoutTest, EnglishLinesEndBetweenWordsAtEveryWidth) {
    UseEnglish();
    screen_->scale = 200;
    const std::string sentence = "I could run the lap, but I doubt we'd place.";
    for (const int size : {12, 13, 16}) {
        for (float width = 70; width <= 240; width += 0.5f) {
            TextLayout layout(false, false);
            layout.SetFontSize(size);
            layout.SetSize(width, -1);
            layout.SetText(sentence.c_str());

            std::string joined;
            float lineTop = -1;
            for (const TextLayout::TextBlock& run : layout.GetTextBlocks()) {
                if (run.text_.IsNullOrEmpty()) continue;
                EXPECT_LE(run.x_ + run.width_, width) << size << " " << width << ": " << run.text_;
                if (run.y_ != lineTop && lineTop >= 0 && !joined.ends_with(' ')) joined += ' ';
                lineTop = run.y_;
                joined += run.text_.Utf8();
            }
            if (joined.ends_with(' ')) joined.pop_back();
            EXPECT_EQ(joined, sentence) << size << " " << width;
        }
    }
}

TEST_F(LayoutTest, AlignsAndPages) {
    ExpectRuns({
        {"<po=r>ab", 100, -1, "ab@88,0"},
        {"<po=cb>ab", -1, -1, "ab@-6,-12"},
        {"<po=m>a<br>b", 100, 46, "a@0,10|b@0,24"},
        {"<po=m>a<br>b", 100, 20, "a@0,0|b@0,14"},
        {"A<ff>B", 100, 40, "A@0,0|B@0,42"},
        {"A<br>B<br>C<FF><ff>D", 100, 40, "A@0,0|B@0,14|C@0,28|D@0,42"},
        {"A<ff>B", 100, 5, "A@0,0|B@0,28"},
    });
}

// The height reaches down to the lowest text run, which may lie above the origin.
TEST_F(LayoutTest, MeasuresTheHeightDownToTheLowestText) {
    ExpectRuns({{"<po=b><si=6>a", -1, -1, "a@0,-9"}});
    TextLayout layout(false, false);
    layout.SetText("<po=b><si=6>a");
    EXPECT_EQ(layout.GetHeight(), -2);
}

TEST_F(LayoutTest, ShrinksToFitAtEveryFontScaleAndKeepsItsOwnFont) {
    for (const int scale : {75, 100, 150}) {
        Font::SetScale(scale);
        TextLayout wrapped(true, false);
        wrapped.SetSize(60, 20);
        // The font that was shrunk is let go for an unshrunk copy.
        const Ref<Font> shrunk = wrapped.GetFont();
        wrapped.SetText("あいうえおかきくけこさしすせそ");
        EXPECT_LE(wrapped.GetHeight(), 21) << scale;
        EXPECT_LT(wrapped.GetRenderingFontSize(), wrapped.GetFont()->GetHeight());
        EXPECT_EQ(shrunk->GetHeight(), wrapped.GetRenderingFontSize());

        TextLayout line(true, false);
        line.multiLine_ = false;
        line.SetSize(60, 20);
        line.SetText("あいうえおかきくけこ");
        EXPECT_THAT(line.GetTextWidth(), testing::AllOf(testing::Gt(40), testing::Le(60))) << scale;
    }
}

/// An emptied layout tells no measure of the text that it showed before.
TEST_F(LayoutTest, AnEmptiedLayoutMeasuresNothing) {
    TextLayout layout;
    layout.SetText("abc<pic=none>");
    ASSERT_GT(layout.GetTextWidth(), 0);
    layout.SetText("");
    EXPECT_EQ(layout.GetTextWidth(), 0);
    layout.Flush();
    EXPECT_TRUE(layout.IsEnd());
    EXPECT_EQ(layout.StringWidth(), 0);
}

TEST_F(LayoutTest, TypesByTheClock) {
    TextLayout layout;
    layout.GetFont()->useFontTexture_ = true;
    layout.SetText("0123456789<br>0123456789");
    EXPECT_EQ(layout.StringWidth(), 0);
    layout.Frame();
    EXPECT_EQ(layout.StringWidth(), 6);
    layout.Frame();
    EXPECT_EQ(layout.StringWidth(), 12) << "a second call in one frame hurries the text";
    EXPECT_EQ(layout.GetNextHeight(), 12);

    Clock::Advance(500);
    screen_->frame++;
    layout.Frame();
    EXPECT_EQ(layout.GetNextHeight(), 24);
    EXPECT_FALSE(layout.IsEnd());

    // At 1300 the typing time of the whole text is no whole number of milliseconds; a negative speed starts the clock
    // ahead, so that its steps count back up to the whole text.
    for (const int speed : {1500, 1300, -1000}) {
        layout.SetSpeed(speed);
        layout.Reset();
        layout.Flush();
        layout.Frame();
        EXPECT_TRUE(layout.IsEnd()) << speed;
    }
}

TEST_F(LayoutTest, TheRevealedWidthIsThatOfTheReducedRunsAndLeavesTheTranslatorOn) {
    UseEnglish();
    TextLayout layout(false, true);
    layout.SetText("abcdefgh abcdefgh");
    layout.Flush();
    ASSERT_GT(layout.GetTextWidth(), 0);
    Language::UnicodeToChanakyaEnable = false;
    EXPECT_EQ(layout.StringWidth(), static_cast<int>(layout.GetTextWidth()));
    EXPECT_TRUE(Language::UnicodeToChanakyaEnable);

    // A picture or a button run measured leaves it on as well.
    for (const char* text : {"<btn=1>", "<pic=none>"}) {
        layout.SetText(text);
        layout.Flush();
        Language::UnicodeToChanakyaEnable = false;
        layout.StringWidth();
        EXPECT_TRUE(Language::UnicodeToChanakyaEnable) << text;
    }
}

TEST_F(LayoutTest, CacheEvictsTheOldestButNeverWhatIsOnScreen) {
    TextLayout::SetCacheSize(2);
    const auto key = [](const char* text) { return TextLayout::CacheKey{.Text = text}; };
    std::vector<Ref<TextLayout>> layouts;
    const auto add = [&](const char* text, int frame) {
        const Ref<TextLayout> layout = Make<TextLayout>();
        layout->SetText(text);
        layouts.push_back(layout);
        screen_->frame = frame;
        TextLayout::AddCache(key(text), layout);
    };
    add("a", 2);
    add("b", 1);
    add("c", 5);
    add("d", 6);
    add("e", 6);
    EXPECT_EQ(TextLayout::SearchCache(key("a")), nullptr);
    EXPECT_EQ(TextLayout::SearchCache(key("b")), nullptr);
    for (const char* text : {"c", "d", "e"}) {
        EXPECT_NE(TextLayout::SearchCache(key(text)), nullptr) << text;
    }
    // What leaves the cache is disposed, whoever still holds it.
    EXPECT_EQ(layouts[0]->GetText(), "");
    EXPECT_EQ(layouts[2]->GetText(), "c");
    TextLayout::ClearCache();
    EXPECT_EQ(layouts[2]->GetText(), "");

    // No cache can have fewer than no entries; the entries are let go all the same.
    add("f", 7);
    EXPECT_THROW(TextLayout::SetCacheSize(-1), OverflowException);
    EXPECT_EQ(layouts.back()->GetText(), "");
}

/// Resetting the translator drops its tables; a laid-out text kept by its source would go on showing them.
TEST_F(LayoutTest, ResettingTheTranslatorForgetsTheLaidOutTexts) {
    UseEnglish();
    Language::SetTextTable({{"訳", "aaa"}});
    TextLayout probe(false, false);
    Font& font = *probe.GetFont();
    const float translated = TextLayout::StringWidthF(font, "訳");
    Language::InitStaticFields();
    EXPECT_EQ(TextLayout::StringWidthF(font, "aaa"), translated);
    EXPECT_NE(TextLayout::StringWidthF(font, "訳"), translated) << "measured as the dropped table wrote it";
}

/// A line may end between any two characters of a Japanese text, but never between the two halves of one: a lone half
/// would be drawn as a broken glyph at the end of one line and the start of the next.
TEST_F(LayoutTest, ALineNeverEndsInsideASurrogatePair) {
    for (const float width : {10.0f, 16.0f, 20.0f, 30.0f, 40.0f}) {
        TextLayout layout(false, false);
        layout.GetFont()->useFontTexture_ = true;
        layout.SetSize(width, -1);
        layout.SetText("あ😀😀い😀");
        int pairs = 0;
        for (const TextLayout::TextBlock& run : layout.GetTextBlocks()) {
            const std::u16string_view units = run.text_.IsNull() ? std::u16string_view() : run.text_.Units();
            for (size_t i = 0; i < units.size(); i++) {
                if (!quorvel::IsHighSurrogate(units[i])) continue;
                ASSERT_LT(i + 1, units.size()) << "a line ends inside a pair at width " << width;
                pairs++;
            }
        }
        EXPECT_EQ(pairs, 3) << width;
        EXPECT_GT(layout.GetTextBlocks().size(), 1u) << width;
    }
}

TEST_F(LayoutTest, RemovesTags) {
    EXPECT_EQ(TextLayout::RemoveTag("<co=ff0000>a</co><br>b<btn=3>"), "ab<btn=3>");
    EXPECT_EQ(TextLayout::RemoveColorTag("<co=1,2,3><si=20>a</co>"), "<si=20>a");
    EXPECT_EQ(TextLayout::RemovePositionTag("<po=c>a</po>"), "a");
}

using FontTest = TextTest;

TEST_F(FontTest, OtherLanguagesMeasureSmallerUnlessAFormatGivesTheSize) {
    Font font;
    const TextFormat format("16");
    EXPECT_EQ(font.StringWidth("ああ"), 24);
    EXPECT_EQ(font.StringWidth(&format, "ああ"), 24);

    UseEnglish();
    EXPECT_EQ(font.StringWidth("ああ"), 20);
    EXPECT_EQ(font.StringWidth2("あ<co=f00>あ"), 20);
    EXPECT_EQ(font.StringWidth(&format, "ああ"), 32);
    EXPECT_EQ(font.StringWidth("はい"), font.StringWidth("Yes"));
    EXPECT_EQ(font.StringWidth("a b"), font.StringWidth("a.b"));
    EXPECT_EQ(font.GetHeight(), 12);

    for (const auto& [size, reduced] : {std::pair(6, 5), {9, 8}, {10, 8}, {24, 20}, {30, 25}}) {
        font.SetSize(size);
        EXPECT_EQ(font.GetLocalizeScale(), reduced);
    }
    font.Dispose();
    EXPECT_EQ(font.StringWidth("a"), 0);
}

// The plain measurement reduces only its own font and holds nothing back: other fonts measured meanwhile are reduced
// too.
TEST_F(FontTest, ThePlainMeasurementHoldsNoReductionBack) {
    struct Probe : FakeDevice {
        float GetFontTextureWidth(const String& text, int size) override {
            reducedMeanwhile.push_back(other.IsNeedLocalizeScale());
            return FakeDevice::GetFontTextureWidth(text, size);
        }
        Font other;
        std::vector<bool> reducedMeanwhile;
    };
    const Ref<Probe> probe = Make<Probe>();
    TextShell::Install(probe);
    UseEnglish();
    Font font;
    font.useFontTexture_ = true;

    EXPECT_EQ(font.StringWidth("ab"), 10);
    EXPECT_THAT(probe->reducedMeanwhile, testing::ElementsAre(true));
    EXPECT_TRUE(probe->other.IsNeedLocalizeScale());
}

TEST(TextFormatTest, AppliesItsRules) {
    const TextFormat all("12, +3.5,-2,20");
    EXPECT_EQ(all.GetX(100), 103.5f);
    EXPECT_EQ(all.GetY(50), 48);
    EXPECT_EQ(all.GetAnchor(36), 20);
    EXPECT_EQ(TextFormat(",,,2").GetAnchor(17), 18);
    EXPECT_EQ(TextFormat(",/2,0").GetX(100), 50);
    EXPECT_EQ(TextFormat(",/2,0").GetY(100), 0);
    EXPECT_THROW(TextFormat("big"), Exception);
}

using TextTableTest = TextTest;

TEST_F(TextTableTest, IdsSurviveClearingAnotherTagAndStoring) {
    TextTable::SetTag("one");
    const int first = TextTable::Regist("a");
    EXPECT_EQ(TextTable::Regist("a"), first);
    TextTable::SetTag("two");
    const int second = TextTable::Regist("a");
    TextTable::SetTag("one");
    TextTable::Clear();

    ByteArrayOutputStream out;
    TextTable::Serialize(out);
    ByteArrayInputStream in(out.ToByteArray());
    TextTable::Deserialize(in);
    EXPECT_EQ(TextTable::Get(first), nullptr);
    EXPECT_EQ(TextTable::Get(second), "a");
    EXPECT_EQ(TextTable::Regist("b"), first);

    ByteArrayOutputStream damaged;
    StreamUtil::WriteInt(damaged, 1);
    StreamUtil::WriteInt(damaged, -1);
    StreamUtil::WriteString(damaged, "one");
    StreamUtil::WriteString(damaged, "a");
    ByteArrayInputStream damagedIn(damaged.ToByteArray());
    EXPECT_THROW(TextTable::Deserialize(damagedIn), FormatException);

    ByteArrayOutputStream far;
    StreamUtil::WriteInt(far, 1);
    StreamUtil::WriteInt(far, 1'000'000'000);
    StreamUtil::WriteString(far, "one");
    StreamUtil::WriteString(far, "far");
    ByteArrayInputStream farIn(far.ToByteArray());
    TextTable::Deserialize(farIn);
    EXPECT_EQ(TextTable::Get(TextTable::USERHEAD + 1'000'000'000), "far");
    EXPECT_EQ(TextTable::Regist("near"), TextTable::USERHEAD);

    JarInflater jar(ArchiveOf({{"strtbl.txt", TextFile("7\tmenu\tA\\nB\tC\nx\ty\tz\n3\tshort\n")}}));
    TextTable::Load(jar);
    EXPECT_EQ(TextTable::Get(7), "A\nB\tC");
    EXPECT_EQ(TextTable::Get(3), nullptr);
}

}  // namespace
}  // namespace test
