/*
 * Draws small scenes on a square test screen or into small targets, reads the pixels back and
 * compares them with colours worked out beforehand. Most tests go through DrawRect, which turns a
 * rectangle into four corners and calls Draw, then look at single pixels with ScreenPixel or at
 * whole pictures with CaptureScreen. Drawing counts y from the bottom, while screen reads,
 * scissors and GUI rectangles count it from the top, so many expected places are mirrored. The
 * tests of the program cache share ProgramCacheScope, which must be alive before the first draw
 * whose programs they look at.
 */
#include "host/renderer.h"

#include <gmock/gmock.h>

#include <GLES3/gl3.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "host/camera.h"
#include "host/draw_coverage.h"
#include "host/files.h"
#include "host/fonts.h"
#include "host/gl/pipeline.h"
#include "support/gl_test.h"

namespace host {
namespace {

using quorvel::Make;
using quorvel::Ref;
using test::ColorNear;
using test::ScreenPixel;

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
constexpr Color32 WHITE{255, 255, 255, 255};
// The loops over captured pixels take the screen to be SIDE by SIDE, so this has to match the size
// at which the test screen is opened.
constexpr int SIDE = 240;
constexpr FloatRect EVERYWHERE{0, 0, SIDE, SIDE};

/// Draws a rectangle whose y counts from the bottom.
void DrawRect(DrawCall call, FloatRect r, Color32 color, float z = 0.0f) {
    // The corners run round the rectangle from its bottom left, with v rising together with y, so
    // a texture's row 0 lies at the bottom.
    const Vertex corners[] = {{r.x, r.y, z, 0, 0, color},
                              {r.x + r.width, r.y, z, 1, 0, color},
                              {r.x + r.width, r.y + r.height, z, 1, 1, color},
                              {r.x, r.y + r.height, z, 0, 1, color}};
    call.primitive = Primitive::Quads;
    // The corners are a local array. The call is taken by value, so the caller's copy is not left
    // pointing at them once this returns.
    call.vertices = corners;
    Draw(call);
}

// With a single texel, every texture coordinate gives the same colour, so a test of shading does
// not depend on filtering. The caller must hold the Ref for as long as a DrawCall points at the
// texture.
Ref<Texture2D> Swatch(Color32 color) {
    const Ref<Texture2D> texture = Make<Texture2D>(1, 1);
    texture->SetPixel(0, 0, color);
    return texture;
}

using Renderer = test::GlTest;

// Each case draws one texel over mid grey (0x80). Blending over with alpha 128 gives 200 * 128/255
// + 128 * 127/255 = 164 for red, which is the 0xA4 of the second case. Adding gives 128 + 100 =
// 228 (0xE4), and subtracting 128 - 100 = 28 (0x1C). Darkening leaves the texel's colour out and
// only scales the grey by 1 - alpha, to 64 (0x40). A draw that is dropped leaves 0x808080.
TEST_F(Renderer, StateBitsChooseShadingAlphaTestAndBlending) {
    const Color32 texel{200, 100, 0, 255};
    const Color32 halfTexel{200, 100, 0, 128};
    const struct {
        const char* name;
        int bits;
        Color32 texel;
        Color32 vertex;
        // Packed as 0xAARRGGBB, as ScreenPixel gives it.
        uint32_t overGrey;
    } cases[] = {
        {"opaque ignores alpha", STATE_OPAQUE, halfTexel, WHITE, 0xFFC86400},
        {"blends over", STATE_TRANSPARENT, halfTexel, WHITE, 0xFFA47240},
        {"vertex colour multiplies", 0, texel, {128, 255, 255, 255}, 0xFF646400},
        {"untinted", STATE_UNTICOLOR, texel, BLUE, 0xFFC86400},
        {"blend colour", STATE_BLEND, texel, WHITE, 0xFF643280},
        {"cross-fade", STATE_ADD | STATE_INDEX0, halfTexel, WHITE, 0xFFA47240},
        {"add", STATE_ADD | STATE_INDEX1, halfTexel, WHITE, 0xFFE4B280},
        {"subtract", STATE_SUB | STATE_INDEX1, halfTexel, WHITE, 0xFF1C4E80},
        {"darken", STATE_SUB | STATE_INDEX2, halfTexel, WHITE, 0xFF404040},
        {"alpha test", STATE_OPAQUE | STATE_ALPHATEST, {200, 100, 0, 0}, WHITE, 0xFF808080},
        {"opaque pass drops translucent", STATE_OPATRANS1, halfTexel, WHITE, 0xFF808080},
        {"translucent pass drops opaque", STATE_OPATRANS2, texel, WHITE, 0xFF808080},
        {"no alpha test in the GUI", STATE_GUI | STATE_OPATRANS2, texel, WHITE, 0xFFC86400},
    };
    for (const auto& c : cases) {
        // Grey rather than black, so that adding, subtracting and darkening all leave a visible
        // trace, and a dropped draw can be told from a black one.
        Clear(STATE_CLEAR, {0.5f, 0.5f, 0.5f, 1.0f});
        const Ref<Texture2D> texture = Swatch(c.texel);
        // The blend colour is set in every case, but it shows only where STATE_BLEND is: half of
        // (200, 100, 0) and half of blue make (100, 50, 128), or 0x643280.
        DrawRect({.stateBits = STATE_TEXTURE | c.bits, .texture = texture.Get(), .blendColor = {0, 0, 1, 0.5f}},
                 EVERYWHERE, c.vertex);
        // Near rather than equal, since the blended values are rounded from fractions.
        EXPECT_TRUE(ColorNear(ScreenPixel(5, 5), c.overGrey)) << c.name;
    }
}

// In each column green is drawn first and red a single STEP behind it. Red shows wherever the
// depth buffer cannot tell the two apart or puts them in the wrong order.
TEST_F(Renderer, FineDepthStepsStayInOrderOverTheWholeRange) {
    // Above 2^20 = 1,048,576 neighbouring floats are 0.125 apart. At the far end of the range z -
    // STEP therefore still rounds to a different number than z, one such step nearer.
    constexpr float STEP = 0.1575f;
    for (int column = 0; column < SIDE; column++) {
        // Spreads the columns evenly over the depths, from 1 in column 0 to about 1,492,731 in
        // column 239.
        const float z = static_cast<float>(column) * (1498976.0f / SIDE) + 1.0f;
        const FloatRect stripe{static_cast<float>(column), 0, 1, 4};
        DrawRect({.stateBits = STATE_OPAQUE}, stripe, GREEN, z - STEP);
        DrawRect({.stateBits = STATE_OPAQUE}, stripe, RED, z);
    }
    // One row inside the stripes, which are 4 pixels high, holds a pixel of every column.
    EXPECT_THAT(GetScreenTarget().ReadPixels({0, 1, SIDE, 1}), testing::Each(GREEN));
}

// The first draw opens columns 0 to 99 and the mask closes 0 to 49 again, so the clipped red lands
// on 50 to 99 alone.
TEST_F(Renderer, StencilClipsMasksAndIsClearedByADraw) {
    DrawRect({.stateBits = STATE_SETCLIP}, {0, 0, 100, SIDE}, WHITE);
    DrawRect({.stateBits = STATE_SETCLIP | STATE_MASKMODE}, {0, 0, 50, SIDE}, WHITE);
    DrawRect({.stateBits = STATE_GUI | STATE_USECLIP}, EVERYWHERE, RED);
    // Drawn for its effect on the stencil: pixel 49 staying black shows that the blue is not
    // painted. Afterwards nothing is open, so the green below leaves the red as it was.
    DrawRect({.stateBits = STATE_CLEAR_STENCIL}, EVERYWHERE, BLUE);
    DrawRect({.stateBits = STATE_GUI | STATE_USECLIP}, EVERYWHERE, GREEN);
    EXPECT_EQ(ScreenPixel(49, 5), 0xFF000000);
    EXPECT_EQ(ScreenPixel(50, 5), 0xFFFF0000);
    EXPECT_EQ(ScreenPixel(100, 5), 0xFF000000);
}

// Each case runs its steps in order on a cleared screen, then looks at one pixel in the left half,
// which `clip` opens, and at one in the right half. A smaller z is nearer: the draws lie at 5, 10,
// 20 and 30, so the colour that survives tells which depth and stencil values were in force.
TEST_F(Renderer, ClearsOfDepthAndStencilHoldWhateverIsDrawnBetween) {
    constexpr FloatRect CLIPPED_HALF{0, 0, SIDE / 2, SIDE};
    const auto clearDepth = [] { Clear(STATE_CLEAR_DEPTH); };
    const auto nearRed = [] { DrawRect({.stateBits = STATE_OPAQUE}, EVERYWHERE, RED, 10.0f); };
    const auto farGreen = [] { DrawRect({.stateBits = STATE_OPAQUE}, EVERYWHERE, GREEN, 20.0f); };
    const auto clip = [&] { DrawRect({.stateBits = STATE_SETCLIP}, CLIPPED_HALF, WHITE); };
    const auto farClippedBlue = [] { DrawRect({.stateBits = STATE_OPAQUE | STATE_USECLIP}, EVERYWHERE, BLUE, 20.0f); };
    const auto flatWhite = [] { FillGuiRect(EVERYWHERE, COLOR_WHITE); };
    // An opening over the whole target is made by a clear where that gives the same stencil.
    const auto openAllBehind = [] {
        // One pixel larger than the target on every side, so that it covers all of it. At 30 it
        // lies behind nearRed, and the depth test then has to keep it from opening anything.
        DrawRect({.stateBits = STATE_SETCLIP}, {-1, -1, SIDE + 2, SIDE + 2}, WHITE, 30.0f);
    };
    const auto nearClippedGreen = [] {
        // Nearer than the other coloured draws, so that where it fails to show over nearRed, the
        // stencil and not the depth has held it back.
        DrawRect({.stateBits = STATE_OPAQUE | STATE_USECLIP}, EVERYWHERE, GREEN, 5.0f);
    };
    const struct {
        const char* name;
        std::vector<std::function<void()>> steps;
        uint32_t clipped;
        uint32_t unclipped;
    } cases[] = {
        {"a cleared depth lets a farther draw through", {nearRed, clearDepth, farGreen}, 0xFF00FF00, 0xFF00FF00},
        {"a draw that ignores depth comes between", {nearRed, clearDepth, flatWhite, farGreen}, 0xFF00FF00, 0xFF00FF00},
        {"a clear before a draw does not undo it", {clearDepth, nearRed, farGreen}, 0xFFFF0000, 0xFFFF0000},
        {"clearing depth keeps the clip", {clip, nearRed, clearDepth, farClippedBlue}, 0xFF0000FF, 0xFFFF0000},
        {"clearing the clip keeps depth",
         {nearRed, clip, [] { Clear(STATE_CLEAR_STENCIL); }, farGreen, farClippedBlue},
         0xFFFF0000,
         0xFFFF0000},
        {"an opening over all opens all", {openAllBehind, nearClippedGreen}, 0xFF00FF00, 0xFF00FF00},
        {"an opening over all, cleared, then half",
         {openAllBehind, [] { Clear(STATE_CLEAR_STENCIL); }, clip, farClippedBlue},
         0xFF0000FF,
         0xFF000000},
        {"an opening over all behind a drawing opens nothing",
         {nearRed, openAllBehind, nearClippedGreen},
         0xFFFF0000,
         0xFFFF0000},
        {"an opening over all after a clear of depth",
         {nearRed, clearDepth, openAllBehind, nearClippedGreen},
         0xFF00FF00,
         0xFF00FF00},
        {"an opening over all stays open when depth is cleared",
         {openAllBehind, nearRed, clearDepth, farClippedBlue},
         0xFF0000FF,
         0xFF0000FF},
    };
    for (const auto& c : cases) {
        // Depth and stencil go as well as colour, or one case's clip would leak into the next.
        Clear(STATE_CLEAR, COLOR_BLACK);
        for (const auto& step : c.steps) {
            step();
        }
        // The samples lie at x = 60 and x = 180, in the middle of the two halves and away from the
        // edge between them.
        EXPECT_EQ(ScreenPixel(SIDE / 4, 5), c.clipped) << c.name;
        EXPECT_EQ(ScreenPixel(SIDE * 3 / 4, 5), c.unclipped) << c.name;
    }
}

// The pixels that the renderer expects a draw to cover hold all that it does, and none for a draw that can cover no
// pixel centre, which is left out.
TEST_F(Renderer, DrawsCoverThePixelsWhoseCentresTheyHoldAndNoOthers) {
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    constexpr float TURN = 0.6f;  // radians
    // The elements run column by column: a turn by TURN, then a move by (100, 20) that keeps the
    // turned quad wholly on the target.
    const Matrix4 turned{
        {std::cos(TURN), std::sin(TURN), 0, 0, -std::sin(TURN), std::cos(TURN), 0, 0, 0, 0, 1, 0, 100, 20, 0, 1}};
    const auto quad = [](FloatRect r) {
        return std::vector<Vertex>{{r.x, r.y, 0, 0, 0, RED},
                                   {r.x + r.width, r.y, 0, 1, 0, RED},
                                   {r.x + r.width, r.y + r.height, 0, 1, 1, RED},
                                   {r.x, r.y + r.height, 0, 0, 1, RED}};
    };
    // Marks cases whose number of pixels is not checked. What they do draw must still lie inside
    // the expected rectangle.
    constexpr int ANY = -1;
    constexpr Primitive QUADS = Primitive::Quads;
    const std::vector<Vertex> line{{3.5f, 7.5f, 0, 0, 0, RED}, {90.5f, 61.5f, 0, 0, 0, RED}};
    const std::vector<Vertex> edgeLine{{0.5f, 239.5f, 0, 0, 0, RED}, {90.5f, 239.5f, 0, 0, 0, RED}};
    const struct {
        const char* name;
        std::vector<Vertex> vertices;
        // A pixel counts when its centre is covered. The top row's centres are at y = 239.5, so a
        // quad from 239.6 up holds none, and one from 239.4 up that is 20 wide holds 20.
        int pixels;
        Primitive primitive = QUADS;
        Matrix4 matrix{};
        // Counted from the top, unlike the quads. A height of 225 from row 0 leaves out the lowest
        // 15 rows, so a quad at y 10 to 30 keeps 15 of its 20 rows; with 10 columns left by the
        // width of 20, that makes 150 pixels.
        std::optional<PixelRect> scissor{};
    } cases[] = {
        {"beyond the top", quad({10, 240, 20, 10}), 0},
        {"short of a centre of the top row", quad({10, 239.6f, 20, 10}), 0},
        {"over the centres of the top row", quad({10, 239.4f, 20, 10}), 20},
        {"short of a centre of the left column", quad({-10, 10, 10.4f, 20}), 0},
        {"over the centres of the left column", quad({-10, 10, 10.6f, 20}), 20},
        {"short of a centre of the right column", quad({239.6f, 10, 10, 20}), 0},
        {"over the centres of the right column", quad({239.4f, 10, 10, 20}), 20},
        {"over the centres of the bottom row", quad({10, -10, 20, 10.6f}), 20},
        {"moved onto the target", quad({500, 500, 10, 10}), 100, QUADS, Matrix4::Translate({-490, -490, 0})},
        {"mirrored onto the target", quad({200, 10, 10, 10}), 100, QUADS,
         Matrix4::TranslateScale({240, 0, 0}, {-1, 1, 1})},
        {"turned", quad({0, 0, 60, 30}), ANY, QUADS, turned},
        {"outside its scissor", quad({10, 10, 20, 20}), 0, QUADS, {}, PixelRect{0, 0, 50, 50}},
        {"partly in its scissor", quad({10, 10, 20, 20}), 150, QUADS, {}, PixelRect{0, 0, 20, 225}},
        {"a line", line, ANY, Primitive::Lines},
        {"a line along an edge", edgeLine, ANY, Primitive::Lines},
        {"not a number", quad({NOT_A_NUMBER, 10, 20, 20}), ANY},
    };
    for (const auto& c : cases) {
        Clear(STATE_CLEAR, COLOR_BLACK);
        const DrawCall call{.stateBits = STATE_OPAQUE,
                            .primitive = c.primitive,
                            .vertices = c.vertices,
                            .matrix = c.matrix,
                            .scissor = c.scissor};
        Draw(call);
        // Worked out from the call alone, without drawing. An empty result means that the draw can
        // be left out, so it must not come back empty for a draw that leaves a pixel.
        const std::optional<PixelRect> covered = CoveredPixels(call, SIDE, SIDE);
        const Bitmap screen = CaptureScreen();
        int drawn = 0;
        for (int i = 0; i < SIDE * SIDE; i++) {
            // The draws are red on black, so red alone tells whether a pixel was drawn.
            if (screen.pixels[i].r < 128) continue;
            drawn++;
            const int x = i % SIDE;
            // The capture starts with the top row, while the expected rectangle counts from the
            // bottom: i = 0 is the pixel (0, 239).
            const int y = SIDE - 1 - i / SIDE;
            EXPECT_TRUE(covered && x >= covered->x && x < covered->x + covered->width && y >= covered->y &&
                        y < covered->y + covered->height)
                << c.name << ": (" << x << ", " << y << ")";
        }
        if (c.pixels != ANY) {
            EXPECT_EQ(drawn, c.pixels) << c.name;
        }
        if (c.pixels == 0) {
            EXPECT_FALSE(covered) << c.name;
        }
        // What follows puts the case's vertices among quads, four to each, which the two ends of a
        // line do not fit.
        if (c.primitive == Primitive::Lines) continue;

        // Among quads far off the target, in one call: those are dropped before the call is sent, and the
        // case's own quad draws as it did alone.
        std::vector<Vertex> among = quad({1000, 1000, 20, 20});
        among.insert(among.end(), c.vertices.begin(), c.vertices.end());
        // Far enough out to miss the target under each case's matrix too: the one that moves by
        // -490 still leaves a quad at 1000 at 510.
        for (const FloatRect& far : {FloatRect{-1000, -1000, 20, 20}, FloatRect{1000, -1000, 20, 20}}) {
            const std::vector<Vertex> farOne = quad(far);
            among.insert(among.end(), farOne.begin(), farOne.end());
        }
        DrawCall amongFarOnes = call;
        amongFarOnes.vertices = among;
        Clear(STATE_CLEAR, COLOR_BLACK);
        Draw(amongFarOnes);
        const Bitmap again = CaptureScreen();
        // The surrounding quads must not change a single pixel, so the pictures are compared
        // exactly and not by their number of drawn pixels.
        EXPECT_TRUE(std::equal(again.pixels.begin(), again.pixels.end(), screen.pixels.begin())) << c.name;
        // The same, with the quads stored the other way round and listed in order by their indices.
        const size_t corners = among.size();
        std::vector<Vertex> stored(corners);
        std::vector<uint32_t> order(corners);
        for (size_t i = 0; i < corners; i++) {
            // Turns the order of the quads round but keeps the corners within each. Of 16 corners,
            // i = 0 takes corner 12 and i = 5 takes corner 9.
            const size_t from = corners - 4 - i / 4 * 4 + i % 4;
            stored[i] = among[from];
            // The inverse of the line above: `order` names, for each corner in the drawing order,
            // the place where it is now stored. Drawn through it, the quads come in the same order
            // as in `among`.
            order[from] = static_cast<uint32_t>(i);
        }
        DrawCall indexed = amongFarOnes;
        indexed.vertices = stored;
        indexed.indices = order;
        Clear(STATE_CLEAR, COLOR_BLACK);
        Draw(indexed);
        const Bitmap throughIndices = CaptureScreen();
        EXPECT_TRUE(std::equal(throughIndices.pixels.begin(), throughIndices.pixels.end(), screen.pixels.begin()))
            << c.name;
        const std::optional<Coverage> coveredAmong = CoverageOf(amongFarOnes, SIDE, SIDE);
        std::vector<Vertex> kept;
        // Without a known coverage, or where DropUncovering returns false, there is no shortened
        // list to check.
        if (!coveredAmong || !DropUncovering(amongFarOnes, *coveredAmong, kept)) continue;
        // Where the case draws something, exactly its own quad is left. Where it draws nothing
        // this check always holds, and the next one alone sets the limit.
        EXPECT_EQ(kept.size(), drawn > 0 ? c.vertices.size() : kept.size()) << c.name;
        EXPECT_LE(kept.size(), c.vertices.size()) << c.name;
    }
}

TEST_F(Renderer, MatrixCountsFromTheBottomAndScissorFromTheTop) {
    // The scale applies first and the move second: x from 0 to 10 becomes 10 to 30, and y becomes
    // 200 to 240 from the bottom, which is rows 0 to 39 from the top. The scissor then leaves rows
    // 0 to 19.
    const Matrix4 matrix = Matrix4::Translate({10, 200, 0}) * Matrix4::TranslateScale({}, {2, 4, 1});
    DrawRect({.matrix = matrix, .scissor = PixelRect{0, 0, SIDE, 20}}, {0, 0, 10, 10}, RED);
    EXPECT_EQ(ScreenPixel(10, 0), 0xFFFF0000);
    EXPECT_EQ(ScreenPixel(29, 19), 0xFFFF0000);
    EXPECT_EQ(ScreenPixel(30, 19), 0xFF000000);
    EXPECT_EQ(ScreenPixel(29, 20), 0xFF000000);
}

TEST_F(Renderer, TextureChangesShowAtTheNextDraw) {
    Texture2D texture(1, 2);
    // The pixels run from the bottom row up, so green is the upper half of the picture on the
    // screen.
    texture.SetPixels(std::vector{RED, GREEN});
    DrawGuiTexture({0, 0, 10, 20}, texture, {0, 0, 1, 1}, true);
    EXPECT_EQ(ScreenPixel(5, 5), 0xFF00FF00);

    // Row 1 is the upper one. The texture has already been drawn, so the change has to reach the
    // copy that draws use.
    texture.SetPixel(0, 1, BLUE);
    DrawGuiTexture({0, 0, 10, 20}, texture, {0, 0, 1, 1}, true);
    EXPECT_EQ(ScreenPixel(5, 5), 0xFF0000FF);
    EXPECT_EQ(ScreenPixel(5, 15), 0xFFFF0000);
    // Two rows from row 1 reach past a height of 2. The region is refused rather than cut short.
    EXPECT_THROW(texture.GetPixels({0, 1, 1, 2}), quorvel::ArgumentException);
}

TEST_F(Renderer, ALoadedPictureReadsChangesAndDrawsAgainOnceInVideoMemory) {
    Texture2D texture(1, 1);
    // A Bitmap starts with its top row, so red is on top. Loading also replaces the texture's size
    // of 1 by 1 with the picture's 1 by 2.
    ASSERT_TRUE(texture.LoadImage(EncodePng(Bitmap{1, 2, {RED, GREEN}})));
    const auto expectShown = [&](uint32_t top, uint32_t bottom, const char* when) {
        DrawGuiTexture({0, 0, 10, 20}, texture, {0, 0, 1, 1}, true);
        EXPECT_EQ(ScreenPixel(5, 5), top) << when;
        EXPECT_EQ(ScreenPixel(5, 15), bottom) << when;
    };
    // Closing the screen takes the GL context away with its textures, so the next draw has to
    // upload the picture again from what the texture still holds.
    const auto reopenScreen = [] {
        test::CloseTestScreen();
        test::OpenTestScreen(SIDE, SIDE);
    };

    expectShown(0xFFFF0000, 0xFF00FF00, "loaded");
    // A region read decodes the data again and keeps nothing, which the next read and draw do not notice.
    EXPECT_EQ(texture.GetPixels({0, 0, 1, 2}), (PixelVector{GREEN, RED}));
    reopenScreen();
    expectShown(0xFFFF0000, 0xFF00FF00, "after a region was read");
    // Row 1 is the top row, as in the region read, which lists the bottom row first.
    EXPECT_EQ(texture.GetPixel(0, 1), RED);
    EXPECT_EQ(texture.GetPixels({0, 0, 1, 2}), (PixelVector{GREEN, RED}));
    reopenScreen();
    expectShown(0xFFFF0000, 0xFF00FF00, "in a new context");

    // From here on the loaded PNG no longer matches the picture. A later upload in a new context
    // must take the changed pixels and not decode the old data again.
    texture.SetPixel(0, 1, BLUE);
    expectShown(0xFF0000FF, 0xFF00FF00, "changed");
    reopenScreen();
    expectShown(0xFF0000FF, 0xFF00FF00, "changed, in a new context");
    EXPECT_EQ(texture.GetPixel(0, 1), BLUE);
}

// The alpha values are measured on the pixels that the first upload decodes, or on demand, and follow changes.
TEST_F(Renderer, APictureTellsTheAlphaValuesOfItsPixels) {
    // Bit n of the set stands for an alpha value of n that at least one pixel has.
    const auto values = [](std::initializer_list<int> alphas) {
        std::bitset<256> set;
        for (const int alpha : alphas) {
            set.set(alpha);
        }
        return set;
    };
    const std::vector<uint8_t> png = EncodePng(Bitmap{2, 1, {RED, {0, 0, 0, 128}}});
    Texture2D uploaded(1, 1);
    ASSERT_TRUE(uploaded.LoadImage(png));
    uploaded.Prepare();
    EXPECT_EQ(uploaded.GetAlphaValues(), values({255, 128}));
    DrawGuiTexture({0, 0, 10, 10}, uploaded, {0, 0, 1, 1}, true);
    EXPECT_EQ(ScreenPixel(2, 5), 0xFFFF0000);
    // The only pixel with 128 changes to 0, so 128 has to leave the set: adding the new value to
    // the old ones would not do.
    uploaded.SetPixel(1, 0, {0, 0, 0, 0});
    EXPECT_EQ(uploaded.GetAlphaValues(), values({255, 0}));

    // Neither prepared nor drawn, so that the values come from measuring on demand.
    Texture2D measured(1, 1);
    ASSERT_TRUE(measured.LoadImage(png));
    EXPECT_EQ(measured.GetAlphaValues(), values({255, 128}));
    EXPECT_EQ(measured.GetPixel(1, 0).a, 128);
    // A format without alpha counts as opaque throughout.
    EXPECT_EQ(Texture2D(3, 1, TextureFormat::RGB24).GetAlphaValues(), values({255}));
}

TEST_F(Renderer, AScreenOfANewSizeShowsThePicturesBeforeUntilItIsDrawn) {
    FillGuiRect({0, 0, SIDE / 2, SIDE}, {1, 0, 0, 1});
    FillGuiRect({SIDE / 2, 0, SIDE / 2, SIDE}, {0, 0, 1, 1});
    // The old picture is scaled to the new size. At 120 wide the blue begins at 60, so pixel 110
    // is blue; copied unscaled it would be red, since blue began at 120.
    SetScreenResolution(SIDE / 2, SIDE / 2);
    EXPECT_TRUE(ColorNear(ScreenPixel(10, 30), 0xFFFF0000));
    EXPECT_TRUE(ColorNear(ScreenPixel(110, 30), 0xFF0000FF));
}

TEST_F(Renderer, AFrameThatDrawsOnlyBesideTheScreenStillClearsIt) {
    FillGuiRect(EVERYWHERE, {1, 0, 0, 1});
    // A frame without any draw keeps the last picture. One whose draw covers no pixel must still
    // count as drawn and start from black.
    BeginScreenFrame();
    FillGuiRect({-50, 0, 10, 10}, {0, 1, 0, 1});
    EXPECT_EQ(ScreenPixel(5, 5), 0xFF000000);
}

// The camera with the higher number is created first, so that the order of creation would give the
// wrong result: its Blit needs what `first` has already drawn.
TEST_F(Renderer, CamerasRenderInOrderAndKeepTheirColour) {
    const Ref<Camera> second = Camera::Create(5);
    const Ref<Camera> first = Camera::Create(-5);
    first->target = Make<RenderTarget>(32, 32);
    second->target = Make<RenderTarget>(32, 32);
    first->onPostRender = [] { DrawRect({}, {0, 16, 32, 16}, RED); };
    second->onPostRender = [&] { Blit(*first->target, GetActiveTarget()); };
    RenderCameras();
    // `second` now has nothing to draw and no clear colour. Its target must keep the copy from the
    // first round.
    first->Destroy();
    second->onPostRender = nullptr;
    RenderCameras();
    // The red filled y 16 to 32 from the bottom, which is the top half of the target. Row 20 from
    // the top lies below it and was never drawn.
    EXPECT_EQ(test::TargetPixel(*second->target, 5, 5), 0xFFFF0000);
    EXPECT_EQ(test::TargetPixel(*second->target, 5, 20), 0u);
    // This pixel is 19 rows from the bottom, where the red would have landed had a camera drawn on
    // the screen and not into its target.
    EXPECT_EQ(ScreenPixel(5, SIDE - 20), 0xFF000000);
}

// A target of which only a region is shown is drawn only there, within a draw's own scissor, while its clears reach all
// of it.
TEST_F(Renderer, ADrawnRegionConfinesDrawsButNotClears) {
    const auto target = Make<RenderTarget>(8, 4);
    const TargetScope scope(target);
    // Draws the target as text, top row first, with one letter for each colour, so that a failure
    // shows the whole picture.
    const auto rows = [&] {
        std::vector<std::string> art(4, std::string(8, '?'));
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                const uint32_t pixel = test::TargetPixel(*target, x, y);
                art[y][x] = pixel == 0xFFFF0000   ? 'R'
                            : pixel == 0xFF00FF00 ? 'G'
                            : pixel == 0xFF0000FF ? 'B'
                            : pixel == 0xFF000000 ? '.'
                                                  : '?';
            }
        }
        return art;
    };
    constexpr FloatRect ALL{0, 0, 8, 4};
    Clear(STATE_CLEAR, ToColor(RED));
    // The result is true when the new region takes in pixels that the old one left out, which may
    // then be out of date. Narrowing from the whole target adds none.
    EXPECT_FALSE(target->SetDrawnRegion(PixelRect{0, 0, 4, 2}));
    DrawRect({.stateBits = STATE_OPAQUE}, ALL, GREEN);
    // The scissor reaches past the region, and the two are cut with each other: columns 1 to 3 of
    // row 1 are left, the three B in the expected picture.
    DrawRect({.stateBits = STATE_OPAQUE, .scissor = PixelRect{1, 1, 8, 8}}, ALL, BLUE);
    EXPECT_EQ(rows(), (std::vector<std::string>{"GGGGRRRR", "GBBBRRRR", "RRRRRRRR", "RRRRRRRR"}));
    Clear(STATE_CLEAR_COLOR, COLOR_BLACK);
    EXPECT_EQ(rows(), (std::vector<std::string>(4, "........")));

    EXPECT_FALSE(target->SetDrawnRegion(PixelRect{0, 0, 2, 2}));
    // One row more than before, so the region has grown, although it is smaller than the first
    // one.
    EXPECT_TRUE(target->SetDrawnRegion(PixelRect{0, 0, 2, 3}));
    EXPECT_TRUE(target->SetDrawnRegion(std::nullopt));
    // A region that covers the whole target is the same as none: nothing is added, and it reads
    // back as nullopt.
    EXPECT_FALSE(target->SetDrawnRegion(PixelRect{0, 0, 8, 4}));
    EXPECT_EQ(target->GetDrawnRegion(), std::nullopt);
}

/// While it lives, the programs are kept in a cache folder of its own, and are built anew at the next draw.
class ProgramCacheScope {
public:
    ProgramCacheScope() {
        std::string folder = (std::filesystem::temp_directory_path() / "programs-XXXXXX").string();
        // mkdtemp writes the folder's final name over the X's in the string itself, which
        // therefore must not be const.
        root_ = mkdtemp(folder.data());
        // Copied at once, because the setenv below may make the pointer from getenv invalid. It
        // stays empty if the variable was not set, which the destructor needs to know.
        if (const char* old = std::getenv("XDG_CACHE_HOME")) old_ = old;
        setenv("XDG_CACHE_HOME", root_.c_str(), 1);
        // After the variable is set, so that the programs built next are looked up and stored in
        // the new folder.
        gl::ResetPipeline();
    }
    ~ProgramCacheScope() {
        // An unset variable is removed again rather than set to an empty value.
        old_ ? setenv("XDG_CACHE_HOME", old_->c_str(), 1) : unsetenv("XDG_CACHE_HOME");
        gl::ResetPipeline();
        std::filesystem::remove_all(root_);
    }
    // A copy would put the environment back and delete the folder a second time.
    ProgramCacheScope(const ProgramCacheScope&) = delete;
    ProgramCacheScope& operator=(const ProgramCacheScope&) = delete;

    std::string File() const { return root_ + "/torvane/programs"; }

private:
    std::string root_;
    std::optional<std::string> old_;
};

/// Changes whenever the file is written again, since a write replaces it whole.
ino_t FileNumber(const std::string& path) {
    // Gives 0 when there is no such file, which the test below takes to mean that nothing was
    // written.
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

/// Gives damaged bytes the checksum that the file ends with, so that only the driver can tell what is wrong.
void Reseal(std::vector<uint8_t>& bytes) {
    // The checksum is the last four bytes and covers all that comes before them, so `bytes` must
    // hold at least those four.
    const auto body = static_cast<uInt>(bytes.size() - sizeof(uint32_t));
    const auto checksum = static_cast<uint32_t>(crc32(0, bytes.data(), body));
    std::memcpy(bytes.data() + body, &checksum, sizeof checksum);
}

// Compares the file's number to tell whether a start wrote the cache, and the pixel to tell
// whether its programs work. Each damaged file must still lead to a right picture and then to a
// file like the first one.
TEST_F(Renderer, ProgramsAreCompiledOnceAndAKeptCopyThatFailsIsCompiledAgain) {
    const ProgramCacheScope cache;
    const Ref<Texture2D> texture = Swatch({200, 100, 0, 255});
    // A program that the race and the base do not draw with: a start that compiles builds it last, after the common
    // ones, and one that loads them all loads only it and the vertex stage.
    const auto drawAfresh = [&](const std::string& when) {
        // Drops the programs in use, so that the draw below has to get them from the file or
        // compile them, as a new start would.
        gl::ResetPipeline();
        Clear(STATE_CLEAR, {0.5f, 0.5f, 0.5f, 1.0f});
        DrawRect({.stateBits = STATE_TEXTURE | STATE_UNTICOLOR | STATE_BLEND,
                  .texture = texture.Get(),
                  .blendColor = {0, 0, 1, 0.5f}},
                 EVERYWHERE, {255, 0, 255, 255});
        // The magenta of the vertices must not show: with STATE_UNTICOLOR the texel is blended
        // with the blue alone. Multiplied in, it would take the green (0x32) down to 0.
        EXPECT_TRUE(ColorNear(ScreenPixel(5, 5), 0xFF643280)) << when;
    };
    drawAfresh("compiled");
    const ino_t written = FileNumber(cache.File());
    ASSERT_NE(written, 0u);
    drawAfresh("loaded");
    EXPECT_EQ(FileNumber(cache.File()), written) << "a start that compiled nothing writes nothing";

    // The undamaged file, from which each case starts and to which each must return.
    const std::vector<uint8_t> kept = ReadFile(cache.File()).value_or(std::vector<uint8_t>{});
    const std::string driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const struct {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    } damages[] = {
        {"a byte changed", [](std::vector<uint8_t>& bytes) { bytes[bytes.size() / 2] ^= 0x5A; }},
        {"cut off", [](std::vector<uint8_t>& bytes) { bytes.resize(bytes.size() / 3); }},
        {"not a cache at all", [](std::vector<uint8_t>& bytes) { bytes.assign(64, 0xFF); }},
        {"empty", [](std::vector<uint8_t>& bytes) { bytes.clear(); }},
        // The last program's binary, that of the draw, ends just before the checksum.
        {"a binary that the driver refuses",
         [](std::vector<uint8_t>& bytes) {
             // The byte just before the checksum. Resealing makes the checksum match again, so the
             // refusal has to come later than that check.
             bytes[bytes.size() - sizeof(uint32_t) - 1] ^= 0x80;
             Reseal(bytes);
         }},
        {"written for another driver",
         [&](std::vector<uint8_t>& bytes) {
             // The file names the driver that it was written for. Flipping one bit of the name
             // keeps its length, so nothing else in the file moves.
             const auto found = std::search(bytes.begin(), bytes.end(), driver.begin(), driver.end());
             ASSERT_NE(found, bytes.end());
             *found ^= 0x20;
             Reseal(bytes);
         }},
    };
    for (const auto& c : damages) {
        std::vector<uint8_t> bytes = kept;
        c.damage(bytes);
        WriteFile(cache.File(), bytes);
        // Taken after the damaged file is written, since that write changes the number too.
        const ino_t damaged = FileNumber(cache.File());
        drawAfresh(c.name);
        EXPECT_NE(FileNumber(cache.File()), damaged) << c.name << ": the programs compiled again are kept";
        // Building the programs again must give the same bytes as the first time, not merely a
        // file that loads.
        EXPECT_EQ(ReadFile(cache.File()).value_or(std::vector<uint8_t>{}), kept) << c.name;
        drawAfresh(std::string(c.name) + ", then loaded");
    }
}

TEST_F(Renderer, ProgramsThatLinkTheirOwnVertexStageDrawAsThoseThatShareOne) {
    const ProgramCacheScope cache;
    Texture2D picture(2, 2, TextureFormat::ARGB32, TextureFilter::Bilinear);
    picture.SetPixels(std::vector<Color32>{RED, {0, 255, 0, 128}, BLUE, {255, 255, 255, 0}});
    // A small target of odd size, drawn enlarged later, so that a wrong target size or taps'
    // offset shows over many pixels.
    RenderTarget blurred(7, 5);
    // Every uniform and several programs: the matrix and the target's size, the tint, and the taps' offset.
    const auto drawScene = [&] {
        Clear(STATE_CLEAR, {0.5f, 0.5f, 0.5f, 1.0f});
        DrawRect({.stateBits = STATE_TEXTURE | STATE_BLEND,
                  .texture = &picture,
                  .blendColor = {0, 0, 1, 0.25f},
                  .matrix = Matrix4::TranslateScale({30, 20, 0}, {1.5f, 0.75f, 1})},
                 {0, 0, 100, 100}, {255, 128, 255, 255});
        DrawRect({.stateBits = STATE_TEXTURE | STATE_UNTICOLOR | STATE_ALPHATEST, .texture = &picture},
                 {120, 10, 100, 60}, WHITE);
        DrawRect({.stateBits = STATE_TRANSPARENT}, {60, 60, 150, 30}, {0, 64, 255, 160}, -100.0f);
        Blit(picture, blurred, 0.5f);
        DrawGuiTexture({20, 150, 200, 80}, blurred, {0, 0, 1, 1}, true);
        return GetScreenTarget().ReadPixels({0, 0, SIDE, SIDE});
    };
    const std::vector<Color32> shared = drawScene();
    // Drops the programs and has them built with a vertex stage of their own, for the second
    // picture.
    gl::ResetPipeline(false);
    // Compared exactly, without the tolerance used elsewhere: both ways of linking must compute
    // the same values.
    EXPECT_EQ(drawScene(), shared);
}

TEST_F(Renderer, FourTapsSpreadAPixelAlongTheDiagonals) {
    Texture2D source(3, 3, TextureFormat::RGB24);
    source.SetPixel(1, 1, WHITE);
    RenderTarget blurred(3, 3);
    Blit(source, blurred, 1.0f);
    // Each pixel is the mean of four taps, one pixel away along the diagonals. From the corner one
    // tap of four meets the white centre, and 255 / 4 is about 64, or 0x40.
    EXPECT_TRUE(ColorNear(test::TargetPixel(blurred, 0, 0), 0xFF404040));
    // The centre's own taps fall on the four corners, which are black, so none of its white
    // remains there.
    EXPECT_TRUE(ColorNear(test::TargetPixel(blurred, 1, 1), 0xFF000000));
}

TEST_F(Renderer, ALabelFillsTheBoxThatItMeasures) {
    const TextStyle style{.fontSize = 40, .textColor = COLOR_WHITE};
    // Two characters of 40 across and two lines of 40 down.
    ASSERT_EQ(MeasureText("国国\n国", style), (Vector2{80, 80}));
    DrawLabel("国国\n国", 20, 30, style);

    const Bitmap screen = CaptureScreen();
    // The bounds start inside out, so a screen without any text leaves `left` at 240 and fails.
    int left = SIDE, top = SIDE, right = 0, bottom = 0;
    for (int i = 0; i < SIDE * SIDE; i++) {
        if (screen.pixels[i].r < 128) continue;
        left = std::min(left, i % SIDE);
        right = std::max(right, i % SIDE);
        top = std::min(top, i / SIDE);
        bottom = std::max(bottom, i / SIDE);
    }
    // The box runs from 20 to 100 across and from 30 to 110 down. The strokes end a few pixels
    // inside it, by an amount that the tolerance of 3 allows for.
    EXPECT_NEAR(left, 23, 3);
    EXPECT_NEAR(right, 96, 3);
    EXPECT_NEAR(top, 33, 3);
    EXPECT_NEAR(bottom, 107, 3);
}

TEST_F(Renderer, AnyTextIsHarmlessAndSharesOneBaseline) {
    TextStyle style{.fontSize = 20, .textColor = COLOR_WHITE};
    for (const quorvel::String& odd :
         {quorvel::String(), quorvel::String(""), quorvel::String("\r\b\n"), quorvel::String(std::u16string(1, 0xD800)),
          quorvel::String(std::string(9000, 'W'))}) {
        // Drawn just below the screen, so that these texts leave nothing in the screenshot. What
        // counts is that drawing returns for a null, empty, control-only, broken or very long
        // string.
        DrawLabel(odd, 0, SIDE, style);
        // Makes the glyphs in any case, even for text that a draw may leave out because it is off
        // the screen.
        RasterizeText(odd, style);
    }
    float y = 4;
    for (const char* line : {"Grand Prix, ¥12,500 gy", "レース開始 ﾒﾆｭｰ ｾｰﾌﾞ", "ÅÉ|j★♪→… Lv.10 (50%)", "ace"}) {
        // A backdrop as wide as the measured text, which makes a wrong width visible in the
        // screenshot.
        FillGuiRect({4, y, MeasureText(line, style).x, 20}, {0.1f, 0.2f, 0.5f, 1});
        DrawLabel(line, 4, y, style);
        y += 28;
    }
    style.fontStyle = FontStyle::Bold;
    DrawLabel("Bold 太字", 4, y, style);
    test::SaveScreenshot("labels");

    const auto lowestRow = [&](const char* text) {
        const Bitmap picture = RasterizeText(text, style);
        int lowest = 0;
        for (int row = 0; row < picture.height; row++) {
            // Column 5 runs through the upright of the L, so the last solid row there is the
            // baseline.
            if (picture.pixels[row * picture.width + 5].a > 128) lowest = row;
        }
        return lowest;
    };
    // The other characters reach higher and lower than the L. They must not move its baseline
    // within the picture.
    EXPECT_EQ(lowestRow("L"), lowestRow("LǺ|g"));
}

TEST_F(Renderer, CharactersThatTheMainFontLacksComeFromAnother) {
    const TextStyle style{.fontSize = 20, .textColor = COLOR_WHITE};
    // No font has a character of this private area, so it shows as a box.
    const Bitmap box = RasterizeText("\U0010FFFD", style);
    const Bitmap car = RasterizeText("🏎", style);
    // Differing from the box shows that some other font supplied the character.
    EXPECT_NE(car.pixels, box.pixels);

    const float apart = MeasureText("龍", style).x + MeasureText("🏎", style).x + MeasureText("A", style).x;
    // Three characters that may come from different fonts must together take exactly the sum of
    // their own widths.
    EXPECT_EQ(MeasureText("龍🏎A", style).x, apart);
    const Bitmap line = RasterizeText("龍🏎A", style);
    EXPECT_EQ(line.width, static_cast<int>(apart));
    EXPECT_TRUE(std::ranges::any_of(line.pixels, [](Color32 pixel) { return pixel.a > 128; }));
}

// Needs no screen: the pictures are only encoded, decoded and read.
TEST(ImageCodec, PngRoundTripsAndDamagedDataIsRefused) {
    const Bitmap original{2, 2, {RED, GREEN, BLUE, {1, 2, 3, 4}}};
    const std::vector<uint8_t> png = EncodePng(original);
    Texture2D texture(1, 1);
    ASSERT_TRUE(texture.LoadImage(png));
    EXPECT_EQ(texture.GetPixel(0, 1), RED);
    // The pixel {1, 2, 3, 4} is nearly transparent, and its colour would be lost if it were
    // multiplied by its alpha on the way.
    EXPECT_EQ(DecodeImage(texture.EncodeToPng())->pixels, original.pixels);

    std::vector<uint8_t> huge = png;
    // Bytes 16 to 19 of a PNG hold its width, highest first. This makes it 0x007F0002, over 8
    // million pixels, and the header's own checksum no longer matches either.
    huge[17] = 0x7F;
    EXPECT_FALSE(texture.LoadImage(huge));
    // The signature and the header take 33 bytes, so the data ends inside the chunk that follows.
    EXPECT_FALSE(texture.LoadImage(std::span(png).first(45)));
    EXPECT_FALSE(texture.LoadImage({}));
    // The opening bytes of a JPEG with no picture behind them.
    EXPECT_FALSE(texture.LoadImage(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 0}));
    // The refused loads have left the earlier picture in place.
    EXPECT_EQ(texture.GetWidth(), 2);
}

}  // namespace
}  // namespace host
