// Text: anchors, clips, outlines, queued text, font textures and the automatic-markup switch.
#include <thread>

#include "framework/base/config.h"
#include "framework/render/render_shell.h"
#include "framework/text/font.h"
#include "framework/text/language.h"
#include "framework/text/text_format.h"
#include "graphics_fixture.h"

namespace test {
namespace {

/// The bounds of the screen's pixels that are not black.
Rectangle InkBounds() {
    const int width = host::GetScreenWidth();
    const int height = host::GetScreenHeight();
    const std::vector<host::Color32> pixels = host::GetScreenTarget().ReadPixels({0, 0, width, height});
    Rectangle ink{width, height, 0, 0};
    for (int i = 0; i < width * height; ++i) {
        if (pixels[i].r + pixels[i].g + pixels[i].b == 0) continue;
        const int x = i % width;
        const int y = height - 1 - i / width;
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
    }
    return ink;
}

void ExpectInkNear(const Rectangle& expected, int tolerance) {
    const Rectangle ink = InkBounds();
    EXPECT_NEAR(ink.left, expected.left, tolerance);
    EXPECT_NEAR(ink.top, expected.top, tolerance);
    EXPECT_NEAR(ink.right, expected.right, tolerance);
    EXPECT_NEAR(ink.bottom, expected.bottom, tolerance);
}

/// Two characters that nearly fill their squares.
constexpr const char* BLOCKS = "国国";

/// Draws at the font's own size, whatever the language.
void UseFont(Graphics& g, int size) {
    Font::PushLocalizeSetting(false);
    g.PushFont(size);
}

class Text : public DrawingTest {};
INSTANTIATE_TEST_SUITE_P(Graphics, Text, testing::Bool(), DrawingModeName);

TEST_P(Text, FollowsItsAnchorAndTheScale) {
    const std::pair<int, Rectangle> cases[] = {
        {Graphics::ANCHOR_TOP_LEFT, {120, 120, 200, 160}},
        {Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, {80, 100, 160, 140}},
        {Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM, {40, 80, 120, 120}},
    };
    for (const auto& entry : cases) {
        Paint([&](Graphics& g) {
            g.Scale(200);
            UseFont(g, 20);
            g.DrawString(BLOCKS, 60, 60, entry.first);
        });
        ExpectInkNear(entry.second, 5);
    }
}

// A text scaled to nothing, or mirrored, shows nothing, and on a picture is still queued as any other.
TEST_P(Text, ScaledToNothingShowsNothingAndIsStillQueued) {
    const Ref<Image> picture = Image::CreateImage(100, 100, Image::Format::ARGB32);
    const Ref<Graphics> inside = picture->GetGraphics();
    inside->ResetRender();
    UseFont(*inside, 20);
    for (const float scale : {0.0f, -100.0f}) {
        inside->Scale(scale);
        inside->DrawString(BLOCKS, 10, 10, Graphics::ANCHOR_TOP_LEFT, Graphics::WHITE);
        Paint([&](Graphics& g) {
            g.Scale(scale);
            UseFont(g, 20);
            g.DrawString(BLOCKS, 60, 60, Graphics::ANCHOR_TOP_LEFT, Graphics::WHITE);
        });
        EXPECT_EQ(InkBounds(), (Rectangle{240, 240, 0, 0})) << scale;
    }
    EXPECT_EQ(picture->textRenderTasks_.size(), 2u);
    Paint([&](Graphics& g) { g.DrawImage(picture, 0, 0); });
    EXPECT_EQ(InkBounds(), (Rectangle{240, 240, 0, 0}));
}

TEST_P(Text, KeepsTheClipItWasDrawnUnder) {
    Paint([](Graphics& g) {
        UseFont(g, 40);
        g.PushClip(30, 30, 40, 15);
        g.DrawString(BLOCKS, 20, 20);
        g.PopClip();
    });
    ExpectInkNear({30, 30, 70, 45}, 1);
}

TEST_P(Text, OutlinesSurroundItAndShadowsFallRightAndDown) {
    const auto inkOf = [](const Painter& draw) {
        Paint([&](Graphics& g) {
            UseFont(g, 20);
            draw(g);
            EXPECT_EQ(g.GetColor(), Graphics::WHITE);
        });
        return InkBounds();
    };
    const auto [left, top, right, bottom] = inkOf([](Graphics& g) { g.DrawString(BLOCKS, 20, 20); });
    EXPECT_EQ(inkOf([](Graphics& g) { g.DrawStringBold(BLOCKS, 20, 20, Graphics::RED); }),
              (Rectangle{left - 1, top - 1, right + 1, bottom + 1}));
    EXPECT_EQ(inkOf([](Graphics& g) { g.DrawStringShadow(BLOCKS, 20, 20, Graphics::RED); }),
              (Rectangle{left, top, right + 1, bottom + 1}));
}

TEST_P(Text, AFormattedOutlineKeepsTheFormatsSize) {
    // In English, with the text known to translate to itself.
    const Finally restore([language = Config::LANGUAGE] {
        Config::LANGUAGE = language;
        Language::InitStaticFields();
    });
    Config::LANGUAGE = Config::LANGUAGE_ENGLISH;
    Language::InitStaticFields();
    ASSERT_FALSE(Language::Japanese());

    const TextFormat format("20");
    const String text = BLOCKS;
    const auto inkOf = [](const Painter& draw) {
        Paint([&](Graphics& g) {
            Language::SetTranslateCache(BLOCKS, nullptr, BLOCKS);
            g.PushFont(40);
            draw(g);
        });
        return InkBounds();
    };
    const auto [left, top, right, bottom] = inkOf([&](Graphics& g) { g.DrawString(&format, text, 20, 20); });
    EXPECT_EQ(inkOf([&](Graphics& g) { g.DrawStringBold(&format, text, 20, 20, Graphics::RED); }),
              (Rectangle{left - 1, top - 1, right + 1, bottom + 1}));
}

TEST_P(Text, QueuedOnAPictureIsDrawnOverIt) {
    const Ref<Image> picture = Image::CreateImage(100, 100, Image::Format::ARGB32);
    const Ref<Graphics> inside = picture->GetGraphics();
    inside->ResetRender();
    UseFont(*inside, 20);
    inside->DrawString(BLOCKS, 10, 10, Graphics::ANCHOR_TOP_LEFT, Graphics::WHITE);

    Paint([&](Graphics& g) { g.DrawScaledImage(picture, 30, 30, 200, 200, 0, 0, 100, 100); });
    ExpectInkNear({50, 50, 130, 90}, 5);

    // Under a local matrix the task keeps its own position, not the origin that the transform was folded into.
    inside->PushMatrix(Matrix::Scale(2, 2));
    inside->DrawString(BLOCKS, 10, 20);
    inside->PopMatrix();
    const Image::TextRenderTask& task = picture->textRenderTasks_.back();
    EXPECT_EQ((std::array{task.X, task.Y}), (std::array{10.0f, 20.0f}));
}

// Drawn grey from a source away from the picture's corner, the queued text lies where the colour draw puts it.
TEST_P(Text, QueuedOnAPictureDrawnGreyKeepsItsPlace) {
    const Ref<Image> picture = Image::CreateImage(100, 100, Image::Format::ARGB32);
    const Ref<Graphics> inside = picture->GetGraphics();
    inside->ResetRender();
    UseFont(*inside, 20);
    inside->DrawString(BLOCKS, 30, 30, Graphics::ANCHOR_TOP_LEFT, Graphics::WHITE);

    const auto inkOf = [&](int blendMode) {
        Paint([&](Graphics& g) {
            g.SetBlendMode(blendMode, 0);
            g.DrawImage(picture, 20, 20, 20, 20, 80, 80);
        });
        return InkBounds();
    };
    const Rectangle colour = inkOf(Graphics::BLEND_NONE);
    ExpectInkNear({30, 30, 70, 50}, 5);
    EXPECT_EQ(inkOf(Graphics::BLEND_GRAYSCALE), colour);
}

/// A tinted text drawn at once, inside a clip of its own, then a clipped batch over it: the batch's clip opening
/// and its meshes cover the text, as a race's HUD covers the spectators' balloons.
TEST(TextOrder, AClippedBatchDrawnAfterATintedTextCoversIt) {
    OpenTestScreen(240, 240);
    PaintScreen(false, [](Graphics& g) {
        UseFont(g, 40);
        g.PushClip(10, 10, 150, 80);
        g.DrawString(BLOCKS, 20, 20, Graphics::ANCHOR_TOP_LEFT, Graphics::BLUE);
        g.PopClip();
        g.BeginGLRender(true);
        g.ClipRect(0, 0, 200, 200, true);
        g.FillRect(0, 0, 200, 120, Graphics::LIME);
        g.PopClip();
        g.FlushGLRender(false);
        g.EndGLRender(false);
    });
    EXPECT_EQ(ScreenArt(200, 120), Art(120, std::string(200, 'G')));
}

TEST_P(Text, ShrinksIntoABoxThatEndsAtItsPoint) {
    Paint([](Graphics& g) {
        UseFont(g, 40);
        EXPECT_NEAR(g.TextWidth(BLOCKS, -40), 40, 2);
        EXPECT_EQ(g.GetFontSize(80, {BLOCKS}), -1);
        EXPECT_NEAR(g.GetFontSize(40, {"国", BLOCKS}), 20, 1);
        EXPECT_EQ(g.GetFontSize(1, {BLOCKS}), 5);
        g.DrawText(BLOCKS, 200, 100, -40, Graphics::ANCHOR_LEFT);
    });
    ExpectInkNear({160, 90, 200, 110}, 4);
}

/// Makes every text a white square.
struct SquareFontShell : RenderShell {
    int GetTotalFrames() override { return frame; }
    Ref<Image> MakeFontTexture(const String&, int color, int size) override {
        made.push_back(Image::CreateImage(size, size, Image::Format::ARGB32));
        made.back()->Clear(color);
        return made.back();
    }

    int frame = 0;
    std::vector<Ref<Image>> made;
};

TEST_P(Text, FontTexturesServeEveryAlphaUntilTheyExpire) {
    const auto shell = Make<SquareFontShell>();
    RenderShell::Install(shell);
    const Finally uninstall([] { RenderShell::Install(nullptr); });
    const auto drawWithAlpha = [](int alpha) {
        Paint([&](Graphics& g) {
            UseFont(g, 20);
            g.PushFontTexture(true);
            g.SetColor(255, 255, 255, alpha);
            g.DrawString(BLOCKS, 0, 0);
        });
        return ScreenPixel(5, 5);
    };
    EXPECT_TRUE(ColorNear(drawWithAlpha(128), 0xFF808080));
    shell->frame = 40;
    Graphics::RemoveExpiredFontTextures();
    EXPECT_EQ(drawWithAlpha(255), 0xFFFFFFFF);
    ASSERT_EQ(shell->made.size(), 1u);

    shell->frame += 41;
    Graphics::RemoveExpiredFontTextures();
    EXPECT_TRUE(shell->made.front()->IsDisposed());

    // Only age takes an entry out: one whose picture was let go elsewhere is still the one found.
    drawWithAlpha(255);
    ASSERT_EQ(shell->made.size(), 2u);
    shell->made.back()->Dispose();
    Graphics::RemoveExpiredFontTextures();
    drawWithAlpha(255);
    EXPECT_EQ(shell->made.size(), 2u);
    shell->frame += 41;
    Graphics::RemoveExpiredFontTextures();
}

/// The automatic-markup switch is stacked per thread: another thread sees the default, and an emptied stack gives the
/// default again, whatever it is by then.
TEST(AutoTextLayout, IsStackedPerThread) {
    const Finally restore([] { Graphics::SetAutoTextLayout(false); });
    Graphics::SetAutoTextLayout(false);
    Graphics::PushAutoTextLayout(true);
    Graphics::PushAutoTextLayout(false);
    std::thread([] {
        EXPECT_FALSE(Graphics::PeekAutoTextLayout());
        Graphics::PushAutoTextLayout(true);
        EXPECT_TRUE(Graphics::PeekAutoTextLayout());
        EXPECT_TRUE(Graphics::PopAutoTextLayout());
        EXPECT_FALSE(Graphics::PopAutoTextLayout());
    }).join();
    EXPECT_FALSE(Graphics::PopAutoTextLayout());
    EXPECT_TRUE(Graphics::PeekAutoTextLayout());
    EXPECT_TRUE(Graphics::PopAutoTextLayout());
    Graphics::SetAutoTextLayout(true);
    EXPECT_TRUE(Graphics::PeekAutoTextLayout());
    EXPECT_TRUE(Graphics::PopAutoTextLayout());
}

}  // namespace
}  // namespace test
