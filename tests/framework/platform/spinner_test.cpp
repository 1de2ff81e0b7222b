// The framework's connecting mark, which turns by the clock.
#include <gtest/gtest.h>

#include "framework/platform/quorvellib.h"
#include "framework/render/graphics_fixture.h"
#include "framework/render/resource_fixture.h"
#include "framework/render/resource_manager.h"
#include "runtime/clock.h"
#include "support/gl_test.h"

namespace quorvel {
namespace {

/// A mark that is a bar from its point to the right, so that the way it points shows its turn.
class Spinner : public test::GlTest {
protected:
    Spinner() : kept_(Quorvellib::resource) {
        Quorvellib::resource = Make<ResourceManager>();
        Quorvellib::resource->img = Array<Ref<Image>>(2);
        Quorvellib::resource->img[1] = test::ImageOf(test::Block(20, 1, 'W'));
        Quorvellib::resource->seb = Array<Ref<Seb>>(Quorvellib::CONNECTING_ANIM + 1);
        const Ref<Seb> bar = Make<Seb>(test::SebFile(1, {{{.frame = 0, .tex = 1, .w = 20, .h = 1}}}));
        bar->Resource = Quorvellib::resource;
        Quorvellib::resource->seb[Quorvellib::CONNECTING_ANIM] = bar;
    }
    ~Spinner() override {
        Quorvellib::resource = kept_;
        Clock::UseReal();
    }

    /// Draws the mark at (60, 60) at that time, and says whether the bar points straight to the right.
    static bool PointsRight(int64_t now) {
        Clock::UseVirtual(now);
        test::PaintScreen(false, [](Graphics& g) { Quorvellib::DrawConnectingAnim(g, 60, 60, false); });
        return test::ScreenPixel(77, 60) == 0xFFFFFFFFu;
    }

private:
    Ref<ResourceManager> kept_;
};

TEST_F(Spinner, AClockSetBackTurnsTheMarkBackInsteadOfStartingItAgain) {
    // Later than any clock that another test may have drawn the mark by.
    constexpr int64_t START = 4'000'000'000'000;
    EXPECT_TRUE(PointsRight(START)) << "a mark that was not drawn for ten seconds starts again";
    EXPECT_FALSE(PointsRight(START + 250)) << "two steps on";
    EXPECT_FALSE(PointsRight(START + 150)) << "a clock set back by a tenth of a second takes one step back";
    EXPECT_TRUE(PointsRight(START + 20'000)) << "another long pause starts it again";
}

}  // namespace
}  // namespace quorvel
