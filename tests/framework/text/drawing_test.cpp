/*
 * Paints short markup texts on a test screen and measures them as the bounding box of one colour
 * in the captured pixels. The fixture builds a picture package in memory and registers the
 * pictograph "coin"; Paint then runs the drawing, and InkOf reads the screen, which shows the last
 * painting alone. Other tests read laid-out sizes, the buttons noted by the device, or the texts
 * that the script probe saw. Language, balloon borders, pictographs and the probe are static
 * state, so the order of set-up, drawing and restoring matters within a test.
 */
#include <cmath>
#include <random>

#include "framework/render/resource_manager.h"
#include "framework/text/balloon.h"
#include "framework/text/builtin_texts.h"
#include "framework/text/font.h"
#include "framework/text/language_pack.h"
#include "framework/text/text_contents.h"
#include "host/script_probe.h"
#include "text_fixture.h"

namespace test {
namespace {

constexpr int SCREEN_SIZE = 240;

/// Nine slices of 4 x 7, 2 x 2 and so on, a tail, and two pictographs.
const Art SHEET = {
    "..BBBBBB..BWWWWWWWB.", ".BWWWWWWB.BWWWWWWWB.", "BWWWWWWWWBBWWWWWWWB.", "BWWWWWWWWB.BWWWWWB..",
    "BWWWWWWWWB..BWWWB...", "BWWWWWWWWB...BBB....", "BWWWWWWWWB..........", "BWWWWWWWWB...YYYY...",
    "BWWWWWWWWB.YYYYYYYY.", "BWWWWWWWWB.YYYRRYYY.", "BWWWWWWWWBYYYRRRRYYY", "BWWWWWWWWBYYYRRRRYYY",
    "BWWWWWWWWBYYYRRRRYYY", "BWWWWWWWWB.YYYRRYYY.", "BWWWWWWWWB.YYYYYYYY.", "BWWWWWWWWB...YYYY...",
    ".BWWWWWWB.GGGGGGGGGG", "..BBBBBB..GGGGGGGGGG",
};

// Cuts the sheet's ten left columns into a 3 x 3 grid, one key frame for each piece. The tables
// hold the edges of the slices, and a size is the difference of two neighbouring edges: piece 5
// has column index 2 and row index 1, so it is taken from (6, 8) with a size of 4 x 2. Each table
// needs one entry more than it has slices, because column[1] and row[1] look one ahead.
Bytes BalloonFile() {
    constexpr int COLUMNS[] = {0, 4, 6, 10};
    constexpr int ROWS[] = {0, 8, 10, 18};
    std::vector<Keyframe> keys;
    for (int piece = 0; piece < 9; piece++) {
        const int* column = &COLUMNS[piece % 3];
        const int* row = &ROWS[piece / 3];
        keys.push_back({.frame = piece, .u = *column, .v = *row, .w = column[1] - *column, .h = row[1] - *row});
    }
    // Frame 9 follows the nine slices and holds the tail, 7 x 3 pixels cut from (11, 3) beside the
    // balloon. The 10 passed to SebFile matches the frames 0 to 9.
    keys.push_back({.frame = 9, .y = 3, .u = 11, .v = 3, .w = 7, .h = 3});
    return SebFile(10, {keys});
}

/// The bounding box of the pixels of one colour; empty when there are none.
Rect InkOf(int color) {
    const host::Bitmap screen = host::CaptureScreen();
    const Graphics::ARGB wanted = Graphics::GetColorElements(color);
    // The box starts inside out, with left and top at the far edges and right and bottom at 0, so
    // the first matching pixel sets all four sides. Right and bottom are exclusive: a lone pixel
    // at (5, 7) gives 5, 7, 6, 8. A match makes right at least 1, so a right of 0 at the end means
    // that no pixel matched.
    Rectangle box = {screen.width, screen.height, 0, 0};
    for (int i = 0; i < std::ssize(screen.pixels); i++) {
        const host::Color32 pixel = screen.pixels[i];
        // The tolerance is on the sum of the three channel differences, which lets smoothed edges
        // count. For pure red over black, a pixel of (128, 0, 0) differs by 127 and counts, while
        // (100, 0, 0) differs by 155 and does not. Two pure primaries are 510 apart, so they are
        // never taken for each other.
        if (std::abs(pixel.r - wanted.R) + std::abs(pixel.g - wanted.G) + std::abs(pixel.b - wanted.B) > 150) continue;
        const int x = i % screen.width;
        const int y = i / screen.width;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
    return box.right == 0 ? Rect(0, 0, 0, 0) : Rect(box.left, box.top, box.Width(), box.Height());
}

class TextDrawingTest : public TextTest {
protected:
    TextDrawingTest() {
        // The screen is opened before the package loads its pictures. The member package_ already
        // exists here, since its default initializer runs before this body.
        OpenTestScreen(SCREEN_SIZE, SCREEN_SIZE);
        // Two frames from the sheet's right half: frame 0 is the round yellow picture, 10 x 9 and
        // set one pixel down, and frame 1 is the green bar, 10 x 2. Tests tell which frame was
        // drawn by looking for yellow or lime.
        const Bytes icons = SebFile(2, {{{.frame = 0, .y = 1, .u = 10, .v = 7, .w = 10, .h = 9},
                                         {.frame = 1, .u = 10, .v = 16, .w = 10, .h = 2}}});
        // The order of names in seb.inf decides the indices used below: balloon.seb becomes seb[0]
        // and icons.seb becomes seb[1]. Swapping the two lines would give the device the
        // pictographs as its balloon.
        package_->Load(ArchiveOf({{"img.inf", TextFile("sheet.png")},
                                  {"sheet.png", PngOf(SHEET)},
                                  {"seb.inf", TextFile("balloon.seb\nicons.seb")},
                                  {"balloon.seb", BalloonFile()},
                                  {"icons.seb", icons}}));
        device_->balloon = package_->seb[0];
        TextLayout::AddPictograph("coin", package_->seb[1], 0, 1, 0, 0, 1, 100, false);
    }

    static void Paint(const Painter& paint) { PaintScreen(false, paint); }

    Ref<ResourceManager> package_ = Make<ResourceManager>();
};

TEST_F(TextDrawingTest, BlinksAndShowsOnlyThePageInItsBox) {
    TextLayout layout(false, false);
    layout.SetSize(100, 24);
    layout.SetText("<co=ff0000><bl=2>■</bl><ff><co=00ff00>■");
    layout.Flush();
    // The last argument of Draw scrolls the text up within the box. A page is as high as the box,
    // so page 1 starts at offset 24, and text outside those 24 pixels must not show.
    const auto paintPage = [&](int page) { Paint([&](Graphics& g) { layout.Draw(g, 10, 50, page * 24); }); };

    paintPage(0);
    EXPECT_NEAR(InkOf(Graphics::RED).Y, 51, 1);
    EXPECT_EQ(InkOf(Graphics::LIME).Width, 0);
    paintPage(1);
    EXPECT_EQ(InkOf(Graphics::RED).Width, 0);
    EXPECT_NEAR(InkOf(Graphics::LIME).Y, 51, 1);

    // With bl=2 the red square was visible before any Frame call and is hidden after two. The same
    // page is painted as at first, so only the frame count can make the difference.
    layout.Frame();
    layout.Frame();
    paintPage(0);
    EXPECT_EQ(InkOf(Graphics::RED).Width, 0);
}

TEST_F(TextDrawingTest, AnOverflowingLineWithoutABoxHeightIsClippedOnlyAtTheSides) {
    TextLayout layout(false, false);
    layout.multiLine_ = false;
    layout.SetSize(20, -1);
    layout.SetText("<co=ff0000>■■■■■");
    layout.Flush();
    Paint([&](Graphics& g) { layout.Draw(g, 10, 50); });
    const Rect ink = InkOf(Graphics::RED);
    // InkOf gives an empty box at 0 when nothing is red, and that would pass the next check. The
    // lower bound proves that something was drawn; the right limit is the drawing position plus
    // the box width, 10 + 20 = 30.
    EXPECT_GT(ink.Width, 10);
    EXPECT_LE(ink.X + ink.Width, 30);
}

// A text whose translation fails leaves the line before it, and that line is still held to its box.
TEST_F(TextDrawingTest, ALineKeptAfterATextThatFailsToTranslateIsStillClipped) {
    TextLayout layout(false, false);
    layout.multiLine_ = false;
    layout.SetSize(20, -1);
    layout.SetText("<co=ff0000>■■■■■");
    // The broken pattern is installed only after the first text is set, so that the red line is
    // laid out normally and the failure meets the second text alone. Green never appears; the red
    // ink below belongs to the kept line.
    Package("force_translation.txt", TextFile("([\tx\n"));
    Language::StartForceTranslation();
    EXPECT_THROW(layout.SetText("<co=00ff00>■"), ArgumentException);
    layout.Flush();
    Paint([&](Graphics& g) { layout.Draw(g, 10, 50); });
    const Rect ink = InkOf(Graphics::RED);
    EXPECT_GT(ink.Width, 10);
    EXPECT_LE(ink.X + ink.Width, 30);
}

TEST_F(TextDrawingTest, AFittedTextStillFitsAtAnotherDrawingScale) {
    TextLayout layout(true, false);
    layout.SetSize(60, 20);
    // The font height is read before any text is set, as the value to compare with after every
    // drawing. Fitting has to happen anew for each scale without writing the shrunken size back,
    // or the second scale would start from the first one's result.
    const int size = layout.GetFont()->GetHeight();
    layout.SetText("あいうえおかきくけこさしすせそ");
    for (const float scale : {100.0f, 150.0f, 75.0f}) {
        Paint([&](Graphics& g) {
            g.Scale(scale);
            layout.Draw(g, 0, 0);
        });
        EXPECT_LE(layout.GetHeight(), 21) << scale;
        EXPECT_EQ(layout.GetFont()->GetHeight(), size) << "the layout keeps its own font unshrunk";
    }
}

/// One call draws a text and gives back its horizontal extent; an empty text has none, where the extent of no runs at
/// all (the largest float and its negative) would give a width of minus infinity.
TEST_F(TextDrawingTest, OneCallDrawingMeasuresWhatItDrew) {
    RectF drawn;
    RectF empty;
    Paint([&](Graphics& g) {
        drawn = TextLayout::Draw(g, "abc", 10, 20, 200, 40, Graphics::WHITE, 0, 0);
        // The flag is set to false by hand so that both outcomes can be seen: the top-anchored
        // call must leave it false, while the centred call ends with it true whatever it was
        // before. A caller that wants the offset off has to clear it again after a centred
        // drawing.
        g.fontScaleOffsetEnable_ = false;
        empty = TextLayout::Draw(g, "", 10, 20, 200, 40, Graphics::WHITE, 0, 0);
        EXPECT_FALSE(g.fontScaleOffsetEnable_) << "a top-anchored drawing leaves the font-scale offset alone";
        TextLayout::Draw(g, "abc", 10, 20, 200, 40, Graphics::WHITE, 0,
                         Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_CENTER);
        EXPECT_TRUE(g.fontScaleOffsetEnable_) << "a centred drawing switches the offset off, and on again at its end";
    });
    EXPECT_GT(drawn.Width, 0);
    EXPECT_EQ(drawn.Height, 40);
    EXPECT_EQ(empty.X, 0);
    EXPECT_EQ(empty.Width, 0);
    EXPECT_EQ(empty.Height, 40);
    EXPECT_TRUE(std::isfinite(empty.Y));
}

// Laid-out texts are kept by their source text: choosing another language must lay them out again.
TEST_F(TextDrawingTest, ChoosingALanguageLaysKeptTextsOutAgain) {
    Package("xls.dat", ArchiveOf({{"English.lproj/text.txt", TextFile("はい\tYes")}}));
    UseEnglish();
    ASSERT_TRUE(Language::SetLanguagePack(Language::QUORVEL_ENGLISH, nullptr, false));
    RectF english;
    RectF japanese;
    Paint([&](Graphics& g) { english = TextLayout::Draw(g, "はい", 0, 0, 200, 40, Graphics::WHITE, 0, 0); });
    ASSERT_TRUE(Language::SetLanguagePack(Language::QUORVEL_JAPANESE, nullptr, false));
    // The same source text is drawn in the same box, so a layout kept from the English drawing
    // would give the English width again and fail the comparison.
    Paint([&](Graphics& g) { japanese = TextLayout::Draw(g, "はい", 0, 0, 200, 40, Graphics::WHITE, 0, 0); });
    EXPECT_NE(english.Width, japanese.Width) << "\"Yes\" and \"はい\" are not as wide";
}

// The translator's reset drops the pack's tables, and with them the texts that were laid out from them.
TEST_F(TextDrawingTest, TheTranslatorsResetLaysKeptTextsOutAgain) {
    Package("xls.dat", ArchiveOf({{"English.lproj/text.txt", TextFile("はい\tYes")}}));
    UseEnglish();
    ASSERT_TRUE(Language::SetLanguagePack(Language::QUORVEL_ENGLISH, nullptr, false));
    RectF translated;
    RectF reset;
    Paint([&](Graphics& g) { translated = TextLayout::Draw(g, "はい", 0, 0, 200, 40, Graphics::WHITE, 0, 0); });
    // This check and its counterpart after the reset show that the translator itself has changed
    // its answer. A failure of the width comparison then points at the kept layouts and not at the
    // translation.
    ASSERT_EQ(Language::TranslateText("はい"), "Yes");
    Config::LANGUAGE = Config::LANGUAGE_JAPANESE;  // As a build that serves another package would.
    Language::InitStaticFields();
    ASSERT_EQ(Language::TranslateText("はい"), "はい");
    Paint([&](Graphics& g) { reset = TextLayout::Draw(g, "はい", 0, 0, 200, 40, Graphics::WHITE, 0, 0); });
    EXPECT_NE(translated.Width, reset.Width) << "\"Yes\" and \"はい\" are not as wide";
}

// The typed width takes the frame as the tag chose it: an animated one, or one past the last, has no picture.
TEST_F(TextDrawingTest, ATypedPictographIsAsWideAsThePictureOfItsChosenFrame) {
    // "coin" has the frames 0 and 1, both 10 pixels wide, so frame 2 is past the last and measures
    // 0, as does the animated form. The width is read again after a drawing because drawing must
    // not change it.
    const std::pair<const char*, int> cases[] = {
        {"<pic=coin>", 10}, {"<pic=coin,1>", 10}, {"<pic=coin,∞>", 0}, {"<pic=coin,2>", 0}};
    for (const auto& [text, width] : cases) {
        TextLayout layout(false, false);
        layout.SetText(text);
        layout.Flush();
        EXPECT_EQ(layout.StringWidth(), width) << text;
        Paint([&](Graphics& g) { layout.Draw(g, 10, 50); });
        EXPECT_EQ(layout.StringWidth(), width) << text << ", once drawn";
    }
}

TEST_F(TextDrawingTest, PictographsGrowWithTheFontAndAnimate) {
    const auto paint = [](const char* text) { Paint([&](Graphics& g) { g.DrawString2(text, 10, 10); }); };
    paint("<si=24><pic=coin,x,y,z>");
    // The picture comes out at twice its size: 10 x 9 becomes 20 x 18, and its offset of one pixel
    // becomes two, so the top is at 10 + 2 = 12. The letters in the tag's number fields do not
    // keep the picture from being drawn.
    EXPECT_EQ(InkOf(Graphics::YELLOW), Rect(10, 12, 20, 18));

    // Five paintings of the animated tag with 2 as its last field show the frames 0, 0, 1, 1, 0.
    // Only frame 1 is lime, which gives the widths listed here.
    for (const int barWidth : {0, 0, 10, 10, 0}) {
        paint("<pic=coin,∞,2>");
        EXPECT_EQ(InkOf(Graphics::LIME).Width, barWidth);
    }

    // A frame past the last draws the last; one below "∞" is the pictograph's own.
    TextLayout::AddPictograph("bar", package_->seb[1], 1, 1, 0, 0, 1, 100, false);
    paint("<pic=coin,5>");
    EXPECT_EQ(InkOf(Graphics::LIME).Width, 10);
    paint("<pic=bar,-3>");
    EXPECT_EQ(InkOf(Graphics::LIME).Width, 10);
    // The list of pictographs is static, so the name added in this test is taken out again.
    TextLayout::RemovePictograph("bar");

    // A button tag without a second number is noted with 0. A field that is no number, or an empty
    // one, drops the whole tag, so only two of the five reach the device.
    paint("<btn=3><btn=16,1><btn=x><btn=1,x><btn=>");
    EXPECT_THAT(device_->buttons, testing::ElementsAre(std::pair(3, 0), std::pair(16, 1)));
}

TEST_F(TextDrawingTest, ContentsShrinkByOneSizeAPresetToTheNextPresetAndStopAtTheSmallest) {
    // Draws five squares and returns the size of their ink. The expected size goes through the
    // same path with a widthMax of 0, which sets no limit, so the comparison needs no knowledge of
    // how much of a glyph's cell is filled.
    const auto ink = [&](int size, int widthMax) {
        Paint([&](Graphics& g) {
            TextContents contents("■■■■■", Graphics::GRAY, size);
            contents.WidthMax = widthMax;
            contents.Draw(g, 0, 0, Graphics::ANCHOR_TOP_LEFT);
        });
        const Rect box = InkOf(Graphics::GRAY);
        return std::pair(box.Width, box.Height);
    };
    struct Case {
        int size, widthMax, fitted;
    };
    // Five squares: a pixel size shrinks pixel by pixel down to 3, the large preset (30) steps to the medium one (24),
    // and the small preset (12) has none below it.
    for (const auto& [size, widthMax, fitted] : {Case{12, 30, 6},
                                                 {12, 1, 3},
                                                 {Font::SIZE_LARGE, 140, Font::SIZE_MEDIUM},
                                                 {Font::SIZE_LARGE, 1, Font::SIZE_SMALL},
                                                 {Font::SIZE_SMALL, 30, Font::SIZE_SMALL}}) {
        EXPECT_EQ(ink(size, widthMax), ink(fitted, 0)) << size << " within " << widthMax;
    }
}

TEST(TextContents, SettingsClearTheirDefaultsAndAnUnknownStyleKeepsTheStyle) {
    TextContents contents("Lap");
    EXPECT_TRUE(contents.IsSizeDefault() && contents.IsColorDefault() && contents.IsStyleDefault());
    contents.SetColor(Graphics::RED);
    EXPECT_TRUE(contents.IsSizeDefault() && !contents.IsColorDefault() && contents.IsStyleDefault());

    contents.SetStyle(TextContents::Styles::Bold);
    // The value 7 is no style of the enumeration; the call must be ignored and leave the text
    // bold. Later, going from Shadow back to Plain must also leave Color2 at 0.
    contents.SetStyle(static_cast<TextContents::Styles>(7));
    EXPECT_TRUE(contents.IsBold() && !contents.IsStyleDefault());
    contents.SetStyle(TextContents::Styles::Shadow);
    contents.SetStyle(TextContents::Styles::Plain);
    EXPECT_TRUE(!contents.IsBold() && !contents.IsShadow());
    EXPECT_EQ(contents.Color2, 0);
}

TEST_F(TextDrawingTest, BalloonsKeepInsideBordersAndOffMasks) {
    // Draws a fresh balloon at (100, 100) and returns the box of its blue outline, tail included.
    // A new object each time keeps masks and clips of one case out of the next.
    const auto outline = [](const std::function<void(Balloon&)>& setUp) {
        Balloon balloon("■■■■", Balloon::COLOR_RED);
        setUp(balloon);
        Paint([&](Graphics& g) { balloon.Draw(g, 100, 100); });
        return InkOf(Graphics::BLUE);
    };
    // The plain outline ends at 82 + 18 = 100, the height it was drawn at. The wide mask cuts off
    // everything above 90 and leaves 10 rows. The mask over one corner would leave no rectangle,
    // and the balloon vanishes. The clip keeps the columns 79 to 89 and loses the tail, hence 11 x
    // 16. A WidthMax of 24 gives an outline of 24 + 4 = 28.
    EXPECT_EQ(outline([](Balloon&) {}), Rect(79, 82, 40, 18));
    EXPECT_EQ(outline([](Balloon& b) { b.AddMask(0, 0, 200, 90); }), Rect(79, 90, 40, 10));
    EXPECT_EQ(outline([](Balloon& b) { b.AddMask(0, 0, 90, 90); }).Width, 0);
    EXPECT_EQ(outline([](Balloon& b) { b.SetClip(0, 0, 90, 200); }), Rect(79, 82, 11, 16));
    EXPECT_EQ(outline([](Balloon& b) { b.WidthMax = 24; }).Width, 28);

    Balloon::SetBorder(98, Balloon::NO_BORDER, Balloon::NO_BORDER, Balloon::NO_BORDER);
    EXPECT_EQ(outline([](Balloon&) {}), Rect(98, 82, 40, 16)) << "no tail so near the corner";
    // The borders are static and would shift every later balloon, so they are taken back before
    // the next one is drawn.
    Balloon::SetBorder(Balloon::NO_BORDER, Balloon::NO_BORDER, Balloon::NO_BORDER, Balloon::NO_BORDER);

    Balloon counted("■", Balloon::COLOR_RED);
    Paint([&](Graphics& g) { counted.Draw(g, 100, 100); });
    Graphics pictureless{Ref<Image>()};
    counted.Draw(pictureless, 100, 100);
    EXPECT_EQ(counted.Frame, 1) << "a context without a picture neither draws nor counts";
}

TEST_F(TextDrawingTest, ScriptsSeeOneWholeText) {
    host::probe::SetActive(true);
    Paint([](Graphics& g) { g.DrawString2("あ<co=ff0000>い</co><br>う", 10, 20); });
    ASSERT_EQ(host::probe::GetTexts().size(), 1u);
    EXPECT_EQ(host::probe::GetTexts()[0].text, "あい う");
    // Two characters of 12 pixels make the width of 24, and two lines of 12 the height. The tags
    // are gone from the text, and the line break is given as a space.
    EXPECT_EQ(host::probe::GetTexts()[0].place, (host::FloatRect{10, 20, 24, 24}));
    host::probe::SetActive(false);
}

TEST_F(TextDrawingTest, AnythingAPlayerCanTypeIsHarmless) {
    const char* const pieces[] = {"<",          ">",          "<co=", "<bo=", "<si=", "<st=",  "<bl=",    "<po=",
                                  "<pic=coin,", "<btn=",      "<kr=", "<ff>", "<br>", "</si>", ">",       ">",
                                  ",",          "-",          "1",    "99",   "∞",    "cm",    " ",       "。",
                                  "ｶﾞ",         "2147483647", "😀",    "\t",   "\b",   "\\",    "e\u0301", "<0>"};
    // The fixed seed makes a failing round come back at the next run, and the message prints its
    // text. The pieces are fragments of tags, broken numbers and odd characters, joined one to
    // twelve at a time, so that tags often end in the wrong place.
    std::mt19937 random(1);
    for (int round = 0; round < 600; round++) {
        // The second half of the rounds runs after the change to English, so both ways through the
        // translator meet the same kind of input.
        if (round == 300) UseEnglish();
        String text = "";
        for (unsigned count = 1 + random() % 12; count > 0; count--) {
            text += pieces[random() % std::size(pieces)];
        }
        TextLayout layout(round % 2 == 0, true);
        layout.SetSize(static_cast<float>(random() % 60), static_cast<float>(random() % 40));
        layout.SetTextFormat(true);
        ASSERT_NO_THROW(Paint([&](Graphics& g) {
            layout.SetText(Language::LT("<0>さん", text));
            layout.Flush();
            layout.Frame();
            layout.StringWidth();
            layout.Draw(g, 0, 0);
            ASSERT_FALSE(g.CheckLocalMatrix());
        })) << text;
    }
}

/// Leaves shots/rich_text.png to be looked at.
TEST_F(TextDrawingTest, ShowsJapaneseAndEnglishPages) {
    OpenTestScreen(2 * SCREEN_SIZE, 3 * SCREEN_SIZE);
    screen_->scale = 200;
    Graphics::SetAutoTextLayout(true);
    // Restores the setting when the test is left by any path, as it is static and would change the
    // drawings of other tests.
    const Finally restore([] { Graphics::SetAutoTextLayout(false); });
    const auto drawSample = [](Graphics& g, const char* text, const char* shout, float top) {
        TextLayout layout(false, true);
        layout.SetSize(108, 112);
        layout.SetLineSpace(3);
        layout.SetTextFormat(true);
        layout.AdjustSize();
        layout.SetText(text);
        layout.Flush();
        for (const int page : {0, 1}) {
            const float left = page == 0 ? 6 : 126;
            g.FillRect(left - 3, top - 3, 114, 116, Graphics::WHITE);
            // The step to page 1 is taken from the layout itself, its rendering height and one
            // line space, and not from the 112 given to SetSize.
            layout.Draw(g, left, top, page * (layout.GetRenderingHeight() + layout.GetLineSpace()));
        }
        Balloon(shout, Balloon::COLOR_BLUE).Draw(g, 60, top + 160);
        Balloon large(Concat("<pic=coin>", shout), Balloon::COLOR_RED);
        large.Scale = 1.5f;
        large.Draw(g, 170, top + 160);
    };
    Paint([&](Graphics& g) {
        g.Scale(200);
        g.FillRect(0, 0, 240, 360, Graphics::TEAL);
        drawSample(g,
                   "新しい<co=60,100,200>ｽﾎﾟﾝｻｰ</co>と契約しました。賞金は<pic=coin><co=ff0000>1,200</co>です。"
                   "ﾄﾞﾗｲﾊﾞｰを育てて、ｸﾞﾗﾝﾌﾟﾘを目指そう。<ff><st=1>二ページ目</st><br>"
                   "<bo=000000><co=ffff00>優勝</co></bo>おめでとう<br><si=20>大きな</si>文字",
                   "ﾋﾟｯﾄｲﾝ!", 6);
        UseEnglish();
        drawSample(g,
                   "You signed with a new <co=60,100,200>sponsor</co>. The prize is <pic=coin><co=ff0000>1,200</co>. "
                   "Train your drivers and aim for the Grand Prix!<ff><st=1>Page two</st><br>"
                   "<bo=000000><co=ffff00>Victory</co></bo>, <st=2>jolly good</st><br><si=20>Large</si> type",
                   "Pit stop!", 186);
    });
    SaveScreenshot("rich_text");
    // InkOf counts screen pixels, twice the drawing units. One sample takes 180 units or 360
    // pixels, so red ink spread over more than 360 must come from both the Japanese and the
    // English sample.
    EXPECT_GT(InkOf(Graphics::RED).Height, 360);
}

TEST_F(TextDrawingTest, TheBuiltInTextsViewShowsTheSourcesAsTheTranslatorHasLeftThem) {
    const auto texts = builtin_texts::Texts();
    // One line of two columns, both at the left, so that every text shown lies on the screen.
    const auto shown = [](int frame) {
        // The probe's list is emptied first, so that the result holds the texts of this one
        // drawing.
        host::probe::SetTexts({});
        Paint([&](Graphics& g) { Language::DrawDisplay_BUILTIN_TRANSLATE_TABLE(g, 0, 12, frame); });
        std::vector<String> found;
        for (const host::probe::VisibleText& text : host::probe::GetTexts())
            found.push_back(text.text);
        return found;
    };
    const auto frameOf = [&](std::string_view source) {
        const auto row = std::ranges::find_if(texts, [&](const auto& text) { return text.japanese == source; });
        // The view shows two texts a row, so a text's index is halved: indices 4 and 5 are both
        // found at frame 2.
        return static_cast<int>(row - texts.begin()) / 2;
    };
    struct Case {
        const char* source;
        const char* afterALookUp;
    };
    // The second column shows how a look-up leaves the source: a line feed becomes a br tag, and a
    // decimal colour becomes hexadecimal, 254,233,1 giving fe, e9, 01.
    const Case cases[] = {
        {"<0>さん\nを削除しますか?", "<0>さん<br>を削除しますか?"},
        {"ﾌﾚﾝﾄﾞから <co=254,233,1><0></co>時間<co=254,233,1><1></co>分 取得",
         "ﾌﾚﾝﾄﾞから <co=fee901><0></co>時間<co=fee901><1></co>分 取得"},
    };
    host::probe::SetActive(true);
    for (const Case& row : cases) {
        EXPECT_THAT(shown(frameOf(row.source)), testing::Contains(String(row.source))) << row.source;
    }
    EXPECT_THAT(shown(-2), testing::ElementsAre(String(texts[299].japanese), String(texts[300].japanese)))
        << "a negative frame counts from the last rows";

    Package("xls.dat", ArchiveOf({{"English.lproj/text.txt", TextFile("はい\tYes")}}));
    ASSERT_TRUE(Language::SetLanguagePack(Language::QUORVEL_ENGLISH, nullptr, false));
    // The look-up of one text rewrites the whole table of built-in sources in place. That is why
    // the untouched spellings are checked above, before this call, and why the rewritten ones are
    // seen after the return to Japanese.
    EXPECT_EQ(Language::TranslateText("メッセージ"), "Message");
    EXPECT_THAT(shown(0), testing::IsEmpty()) << "the view is for Japanese only";
    ASSERT_TRUE(Language::SetLanguagePack(Language::QUORVEL_JAPANESE, nullptr, false));
    Language::InitStaticFields();  // The reset leaves the built-in texts as they are.
    for (const Case& row : cases) {
        EXPECT_THAT(shown(frameOf(row.source)), testing::Contains(String(row.afterALookUp))) << row.source;
    }
    host::probe::SetActive(false);
}

}  // namespace
}  // namespace test
