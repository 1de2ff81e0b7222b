/*
 * Checks the tally of drawn quads against the pixels on the screen, case by case. Each case clears
 * the screen to black, installs a fresh tally, issues one draw of red vertices and removes the
 * tally again. The area recorded for the first drawn quad is then compared with the number of red
 * pixels read back, so the vertices must stay red.
 */
#include "host/draw_tally.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "host/screen.h"
#include "support/gl_test.h"

namespace host {
namespace {

constexpr int SIDE = 240;
constexpr Color32 RED{255, 0, 0, 255};

std::vector<Vertex> QuadOver(FloatRect r) {
    return {{r.x, r.y, 0, 0, 0, RED},
            {r.x + r.width, r.y, 0, 1, 0, RED},
            {r.x + r.width, r.y + r.height, 0, 1, 1, RED},
            {r.x, r.y + r.height, 0, 0, 1, RED}};
}

/// The same rectangle as two triangles listed in full.
std::vector<Vertex> TrianglesOver(FloatRect r) {
    const std::vector<Vertex> corners = QuadOver(r);
    // Both triangles share the diagonal from corner 0 to corner 2, which relies on QuadOver
    // listing corners around the edge. The tally is expected to count the pair as one quad.
    return {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
}

int RedPixels() {
    const Bitmap screen = CaptureScreen();
    int red = 0;
    for (const Color32& pixel : screen.pixels) {
        // Half intensity splits red at 255 from the cleared black at 0.
        if (pixel.r >= 128) red++;
    }
    return red;
}

using Tally = test::GlTest;

// What the tally says a draw covered is checked against the pixels that OpenGL filled.
TEST_F(Tally, CountsThePixelsThatEachDrawnQuadFillsAndTheQuadsThatFillNone) {
    constexpr float TURN = 0.6f;  // radians
    const Matrix4 turned{
        {std::cos(TURN), std::sin(TURN), 0, 0, -std::sin(TURN), std::cos(TURN), 0, 0, 0, 0, 1, 0, 100, 20, 0, 1}};
    std::vector<Vertex> twoQuads = QuadOver({10, 10, 20, 20});
    // Lies wholly outside the target, so a single draw holds one quad to record and one to cull.
    const std::vector<Vertex> second = QuadOver({300, 300, 20, 20});
    twoQuads.insert(twoQuads.end(), second.begin(), second.end());
    const struct {
        const char* name;
        std::vector<Vertex> vertices;
        size_t drawn;
        int64_t culled;
        FloatRect bounds;  // of the first drawn quad's covered part
        Primitive primitive = Primitive::Quads;
        Matrix4 matrix{};
        // Its y runs down from the top while vertices run up: on a target 240 high, a height of
        // 225 keeps y from 15 up, which leaves 15 rows of a quad from 10 to 30.
        std::optional<PixelRect> scissor{};
        int stateBits = STATE_OPAQUE;
    } cases[] = {
        {"within the target", QuadOver({10, 20, 30, 40}), 1, 0, {0, 0, 30, 40}},
        {"as two triangles", TrianglesOver({10, 20, 30, 40}), 1, 0, {0, 0, 30, 40}, Primitive::Triangles},
        {"half beyond the right", QuadOver({220, 20, 40, 10}), 1, 0, {0, 0, 20, 10}},
        {"beyond the top", QuadOver({10, 250, 20, 10}), 0, 1, {}},
        {"one on and one off", twoQuads, 1, 1, {0, 0, 20, 20}},
        {"turned and cut by the bottom", QuadOver({0, -20, 60, 40}), 1, 0, {}, Primitive::Quads, turned},
        {"partly in its scissor",
         QuadOver({10, 10, 20, 20}),
         1,
         0,
         {0, 0, 10, 15},
         Primitive::Quads,
         {},
         PixelRect{0, 0, 20, 225}},
        {"outside its scissor", QuadOver({10, 10, 20, 20}), 0, 1, {}, Primitive::Quads, {}, PixelRect{0, 0, 50, 50}},
        {"blended", QuadOver({10, 20, 30, 40}), 1, 0, {0, 0, 30, 40}, Primitive::Quads, {}, {}, 0},
    };
    for (const auto& c : cases) {
        Clear(STATE_CLEAR, COLOR_BLACK);
        DrawTally tally;
        SetDrawTally(&tally);
        Draw({.stateBits = c.stateBits,
              .primitive = c.primitive,
              .vertices = c.vertices,
              .matrix = c.matrix,
              .scissor = c.scissor});
        // The tally is local to this pass, so it is detached before a failed assertion below can
        // leave the test with the pointer still set.
        SetDrawTally(nullptr);
        ASSERT_EQ(tally.drawn.size(), c.drawn) << c.name;
        EXPECT_EQ(tally.culledQuads, c.culled) << c.name;
        if (c.drawn == 0) continue;
        const CoveredQuad& quad = tally.drawn[0];
        // A pixel is filled when its centre is covered, so the count may differ from the area along the edges.
        EXPECT_NEAR(quad.pixels, RedPixels(), (quad.width + quad.height) / 2 + 1) << c.name;
        EXPECT_EQ(quad.blended, c.stateBits == 0) << c.name;
        // Zero-width bounds mark the turned quad, which covers less than the product of its width
        // and height.
        if (c.bounds.width > 0) {
            EXPECT_FLOAT_EQ(quad.width, c.bounds.width) << c.name;
            EXPECT_FLOAT_EQ(quad.height, c.bounds.height) << c.name;
        } else {
            EXPECT_LT(quad.pixels, quad.width * quad.height) << c.name;
        }
    }
}

}  // namespace
}  // namespace host
