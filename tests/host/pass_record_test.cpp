#include "host/pass_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "host/camera.h"
#include "runtime/thread.h"
#include "support/gl_test.h"

namespace host {
namespace {

using quorvel::Make;
using quorvel::Ref;
using test::TargetPixel;

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 WHITE{255, 255, 255, 255};
constexpr int SIDE = 32;

void DrawRect(FloatRect r, Color32 color, Texture* texture = nullptr, int bits = 0) {
    const Vertex corners[] = {{r.x, r.y, 0, 0, 0, color},
                              {r.x + r.width, r.y, 0, 1, 0, color},
                              {r.x + r.width, r.y + r.height, 0, 1, 1, color},
                              {r.x, r.y + r.height, 0, 0, 1, color}};
    Draw({.stateBits = STATE_GUI | bits | (texture ? STATE_TEXTURE : 0),
          .texture = texture,
          .primitive = Primitive::Quads,
          .vertices = corners});
}

/// A camera whose pass clears its target to black and then runs `draw`.
struct Scene {
    explicit Scene(std::function<void()> draw) : camera(Camera::Create(0)) {
        camera->target = Make<RenderTarget>(SIDE, SIDE);
        camera->clearColor = Color{0, 0, 0, 1};
        camera->onPostRender = std::move(draw);
    }
    ~Scene() { camera->Destroy(); }

    /// The quads that the pass drew.
    int64_t Render() {
        const int64_t before = GetExecutedQuadCount();
        camera->Render();
        return GetExecutedQuadCount() - before;
    }
    uint32_t Left() const { return TargetPixel(*camera->target, 4, 16); }
    uint32_t Right() const { return TargetPixel(*camera->target, 28, 16); }

    Ref<Camera> camera;
};

using CameraPasses = test::GlTest;

TEST_F(CameraPasses, APassThatRepeatsItselfKeepsItsPicture) {
    const Ref<Texture2D> swatch = Make<Texture2D>(1, 1);
    swatch->SetPixel(0, 0, WHITE);
    FloatRect place{0, 0, 16, 32};
    Scene scene([&] {
        DrawRect(place, RED);
        DrawRect({16, 0, 16, 32}, WHITE, swatch.Get());
    });
    EXPECT_EQ(scene.Render(), 2);
    EXPECT_EQ(scene.Render(), 0);
    EXPECT_EQ(scene.Render(), 0);
    EXPECT_EQ(scene.Left(), 0xFFFF0000);
    EXPECT_EQ(scene.Right(), 0xFFFFFFFF);

    // A changed picture, a moved shape and a target drawn over since are each drawn anew.
    swatch->SetPixel(0, 0, GREEN);
    EXPECT_EQ(scene.Render(), 2);
    EXPECT_EQ(scene.Right(), 0xFF00FF00);
    EXPECT_EQ(scene.Render(), 0);
    place.width = 8;
    EXPECT_EQ(scene.Render(), 2);
    EXPECT_EQ(scene.Render(), 0);
    EXPECT_EQ(scene.Left(), 0xFFFF0000);
    {
        const TargetScope over(scene.camera->target);
        Clear(STATE_CLEAR_COLOR, {0, 0, 1, 1});
    }
    EXPECT_EQ(scene.Render(), 2);
    EXPECT_EQ(scene.Left(), 0xFFFF0000);
}

TEST_F(CameraPasses, ANewPassReachesOpenGLOnlyAsItEnds) {
    // So that setting up its draws comes before the first of them, which may wait for the pictures that it samples.
    FloatRect second{0, 0, 16, 32};
    int64_t sentInPass = -1;
    Scene scene([&] {
        const int64_t before = GetSubmittedDrawCount();
        DrawRect({0, 0, 32, 32}, RED);
        Clear(STATE_CLEAR_COLOR, {0, 0, 0, 1});
        DrawRect({0, 0, 32, 32}, RED);
        DrawRect(second, GREEN);
        sentInPass = GetSubmittedDrawCount() - before;
    });
    EXPECT_EQ(scene.Render(), 3);
    EXPECT_EQ(sentInPass, 0);
    EXPECT_EQ(scene.Left(), 0xFF00FF00);
    EXPECT_EQ(scene.Right(), 0xFFFF0000);
    EXPECT_EQ(scene.Render(), 0);

    // One that repeats the last one's first steps and then asks for others: those wait too, and are drawn in order.
    second.width = 8;
    EXPECT_EQ(scene.Render(), 3);
    EXPECT_EQ(sentInPass, 0);
    EXPECT_EQ(TargetPixel(*scene.camera->target, 12, 16), 0xFFFF0000);
    EXPECT_EQ(scene.Left(), 0xFF00FF00);
    EXPECT_EQ(scene.Render(), 0);
}

TEST_F(CameraPasses, AClearThatRepeatsTheOneBeforeDoesNotMakeThePassNew) {
    // The camera clears to black; the first pass asks for black once more, as the base's map does when first drawn.
    Color again{0, 0, 0, 1};
    bool first = true;
    Scene scene([&] {
        if (std::exchange(first, false)) Clear(STATE_CLEAR_COLOR, again);
        DrawRect({0, 0, 16, 32}, RED);
    });
    EXPECT_EQ(scene.Render(), 1);
    EXPECT_EQ(scene.Render(), 0);
    EXPECT_EQ(scene.Left(), 0xFFFF0000);

    // Another colour, or a clear after a draw, changes the picture.
    again = {0, 0, 1, 1};
    first = true;
    EXPECT_EQ(scene.Render(), 1);
    EXPECT_EQ(scene.Right(), 0xFF0000FF);
    Scene late([] {
        DrawRect({0, 0, 16, 32}, RED);
        Clear(STATE_CLEAR_COLOR, {0, 0, 0, 1});
    });
    EXPECT_EQ(late.Render(), 1);
    EXPECT_EQ(late.Left(), 0xFF000000);
}

TEST_F(CameraPasses, APassThatKeepsWhatTheTargetHeldIsAlwaysDrawn) {
    Scene scene([] { DrawRect({0, 0, 32, 32}, {255, 0, 0, 64}); });
    scene.camera->clearColor.reset();  // Only depth and stencil are cleared: the red adds up.
    for (int pass = 0; pass < 3; pass++) {
        EXPECT_EQ(scene.Render(), 1);
    }
    EXPECT_GT(scene.Left() >> 16 & 0xFF, 0x80u);
}

TEST_F(CameraPasses, ADrawThatWaitedSamplesThePictureAsItWasThen) {
    // The pass changes its picture between two draws: the first must not see the change, however late it is done.
    const Ref<Texture2D> swatch = Make<Texture2D>(1, 1);
    swatch->SetPixel(0, 0, RED);
    Scene scene([&] {
        DrawRect({0, 0, 16, 32}, WHITE, swatch.Get());
        swatch->SetPixel(0, 0, GREEN);
        DrawRect({16, 0, 16, 32}, WHITE, swatch.Get());
        swatch->SetPixel(0, 0, RED);
    });
    for (int pass = 0; pass < 3; pass++) {
        EXPECT_EQ(scene.Render(), 2);
        EXPECT_EQ(scene.Left(), 0xFFFF0000) << pass;
        EXPECT_EQ(scene.Right(), 0xFF00FF00) << pass;
    }

    // A draw into another target, and a read of this one, come after what waited.
    const Ref<RenderTarget> other = Make<RenderTarget>(SIDE, SIDE);
    Scene copying([&] {
        DrawRect({0, 0, 32, 32}, RED);
        Blit(*copying.camera->target, *other);
        DrawRect({0, 0, 16, 32}, GREEN);
    });
    for (int pass = 0; pass < 3; pass++) {
        EXPECT_EQ(copying.Render(), 3);
        EXPECT_EQ(TargetPixel(*other, 4, 16), 0xFFFF0000);
        EXPECT_EQ(copying.Left(), 0xFF00FF00);
    }
}

TEST_F(CameraPasses, WhatWaitsIsDrawnBeforeAnotherThreadCanChangeItsPicture) {
    const Ref<Texture2D> swatch = Make<Texture2D>(1, 1);
    swatch->SetPixel(0, 0, RED);
    Ref<quorvel::Thread> worker;
    Scene scene([&] {
        DrawRect({0, 0, 16, 32}, WHITE, swatch.Get());
        if (worker) {
            worker->Start();
            worker->Join();
        }
        DrawRect({16, 0, 16, 32}, WHITE, swatch.Get());
    });
    scene.Render();
    worker = Make<quorvel::Thread>([&] { swatch->SetPixel(0, 0, GREEN); });
    scene.Render();
    EXPECT_EQ(scene.Left(), 0xFFFF0000);
    EXPECT_EQ(scene.Right(), 0xFF00FF00);
}

TEST_F(CameraPasses, AScreenFrameThatRepeatsTheLastOneShowsItStill) {
    const auto frame = [](const std::function<void()>& draw) {
        const int64_t before = GetExecutedQuadCount();
        BeginScreenFrame();
        draw();
        EndScreenFrame();
        return GetExecutedQuadCount() - before;
    };
    const auto redLeft = [] { DrawRect({0, 0, 16, 240}, RED); };
    EXPECT_EQ(frame(redLeft), 1);
    EXPECT_EQ(frame(redLeft), 0);
    EXPECT_EQ(test::ScreenPixel(4, 100), 0xFFFF0000u);
    EXPECT_EQ(frame([] {}), 0);  // Nothing drawn: the picture stays.
    EXPECT_EQ(test::ScreenPixel(4, 100), 0xFFFF0000u);
    EXPECT_EQ(frame([] { DrawRect({16, 0, 16, 240}, GREEN); }), 1);
    EXPECT_EQ(test::ScreenPixel(4, 100), 0xFF000000u);
    EXPECT_EQ(test::ScreenPixel(20, 100), 0xFF00FF00u);
}

TEST_F(CameraPasses, APictureThatGoesInMidPassIsDrawnBeforeItGoes) {
    // The picture lives for one draw, as a temporary label's does, while the pass repeats the last one: the draw that
    // waits is carried out before it goes, whatever comes next (the end of the pass, another draw, a read).
    const std::function<void(RenderTarget&)> afterwards[] = {
        [](RenderTarget&) {},
        [](RenderTarget&) {
            DrawRect({16, 0, 16, 32}, GREEN);
        },
        [](RenderTarget& target) { EXPECT_EQ(TargetPixel(target, 4, 16), 0xFFFF0000); },
    };
    for (size_t way = 0; way < std::size(afterwards); way++) {
        Ref<Texture2D> label = Make<Texture2D>(1, 1);
        label->SetPixel(0, 0, RED);
        Scene* drawn = nullptr;
        Scene scene([&] {
            DrawRect({0, 0, 16, 32}, WHITE, label.Get());
            if (drawn == nullptr) return;
            label = nullptr;
            afterwards[way](*drawn->camera->target);
        });
        scene.Render();
        drawn = &scene;
        scene.Render();
        EXPECT_EQ(scene.Left(), 0xFFFF0000) << way;
    }
}

TEST_F(CameraPasses, ARecordOutlivesThePicturesThatItSampled) {
    Ref<Texture2D> swatch = Make<Texture2D>(1, 1);
    swatch->SetPixel(0, 0, RED);
    Scene scene([&] {
        if (swatch) DrawRect({0, 0, 16, 32}, WHITE, swatch.Get());
        DrawRect({0, 0, 32, 32}, GREEN);
        if (swatch) DrawRect({0, 0, 16, 32}, WHITE, swatch.Get());
    });
    EXPECT_EQ(scene.Render(), 3);
    EXPECT_EQ(scene.Render(), 0);
    swatch = nullptr;
    // Another picture may take the address that the record holds.
    const Ref<Texture2D> other = Make<Texture2D>(1, 1);
    EXPECT_EQ(scene.Render(), 1);
    EXPECT_EQ(scene.Left(), 0xFF00FF00);
    EXPECT_EQ(scene.Render(), 0);

    // The screen's frame keeps a record of its own.
    Ref<Texture2D> onScreen = Make<Texture2D>(1, 1);
    onScreen->SetPixel(0, 0, RED);
    const auto frame = [&] {
        BeginScreenFrame();
        if (onScreen) DrawRect({0, 0, 16, 240}, WHITE, onScreen.Get());
        DrawRect({16, 0, 16, 240}, GREEN);
        EndScreenFrame();
    };
    frame();
    frame();
    onScreen = nullptr;
    frame();
    EXPECT_EQ(test::ScreenPixel(4, 100), 0xFF000000u);
    EXPECT_EQ(test::ScreenPixel(20, 100), 0xFF00FF00u);
}

}  // namespace
}  // namespace host
