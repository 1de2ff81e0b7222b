// Off-screen targets on the real renderer.
#include "framework/render/offscreen.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include "framework/app/surface_base.h"
#include "framework/app/touch_component.h"
#include "framework/base/config.h"
#include "framework/base/profiler.h"
#include "framework/render/mesh_manager.h"
#include "host/camera.h"
#include "host/script_probe.h"
#include "host/settings.h"
#include "resource_fixture.h"
#include "runtime/clock.h"
#include "runtime/thread.h"
#include "support/config_scope.h"

namespace test {
namespace {

/// A picture kept as its data, as a package's are until they are first drawn.
Ref<Image> Kept(const Bytes& png) {
    return Make<Image>(png, Image::Format::Default, Image::Filter::Default);
}

/// The PNG of `art` with sound checksums whose pixels do not inflate: it passes the check at loading and fails when
/// decoded.
Bytes Undecodable(const Art& art) {
    const Bytes encoded = PngOf(art);
    std::vector<uint8_t> png(encoded.begin(), encoded.end());
    constexpr size_t PIXELS = 33;  // The signature and the header chunk come first.
    const uint32_t length = png[PIXELS] << 24 | png[PIXELS + 1] << 16 | png[PIXELS + 2] << 8 | png[PIXELS + 3];
    png[PIXELS + 8] = 0xFF;  // Not a zlib stream.
    const uint32_t crc = crc32(0, png.data() + PIXELS + 4, 4 + length);
    for (int i = 0; i < 4; i++) {
        png[PIXELS + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    }
    return Bytes::From(png);
}

class OffscreenTest : public GlTest {
protected:
    OffscreenTest() { Offscreen::DepthBits = 24; }
    ~OffscreenTest() override { Offscreen::DisposeAll(); }

    /// A target whose dynamic layer is cleared and then painted by `dynamic_`, while there is one.
    Offscreen& Create(const Painter& statics = nullptr, int density = 1) {
        const auto dynamicRender = [this](Graphics& g, Offscreen& target) {
            ++passes_;
            if (!dynamic_) return false;
            target.Clear(0, 0, 0, 0);
            dynamic_(g);
            return true;
        };
        const auto staticRender = [statics](Graphics& g, Offscreen&) {
            if (statics) statics(g);
            return true;
        };
        const auto layout = [this](int& width, int& height, Image::Format& format, Image::Filter&) {
            width = width_;
            height = height_;
            format = format_;
        };
        target_ = Offscreen::CreateOffscreen(dynamicRender, staticRender, layout, 0, density);
        return *target_;
    }

    /// Runs a frame, and returns the corner of a screen on which the target has been drawn.
    Art Frame(int width, int height) {
        host::LateUpdateCameras();
        host::RenderCameras();
        PaintScreen(false, [&](Graphics& g) { g.DrawImage(target_->Image(), 0, 0); });
        return ScreenArt(width, height);
    }

    ConfigScope config_;
    Ref<Offscreen> target_;
    Painter dynamic_ = [](Graphics&) {};
    int width_ = 20;
    int height_ = 20;
    Image::Format format_ = Image::Format::Default;
    int passes_ = 0;
};

TEST_F(OffscreenTest, TheLayersMoveApartAndSortByDepth) {
    int staticDraws = 0;
    Offscreen& target = Create([&](Graphics& g) {
        ++staticDraws;
        g.SetDepth(10);
        g.FillRect(1, 0, 2, 3, Graphics::RED);
    });
    dynamic_ = [](Graphics& g) {
        g.SetDepth(20);
        g.FillRect(0, 0, 4, 1, Graphics::LIME);
        g.SetDepth(5);
        g.FillRect(0, 2, 4, 1, Graphics::BLUE);
    };
    EXPECT_EQ(Frame(5, 4), (Art{"GGGG.", ".RR..", "BRRB.", "....."}));
    target.SetStaticsTransform(2, 1, 0, 1, 1);
    target.SetDynamicsTransform(1, 0, 0, 1, 1);
    EXPECT_EQ(Frame(5, 4), (Art{".GGGG", "...RR", ".BBRR", "...RR"}));
    EXPECT_EQ(staticDraws, 1);
}

// Each run of one queue drawn from one slot is a sample of its own; and a layout callback finds its target listed.
TEST_F(OffscreenTest, EachSlotsRunIsASampleAndTheLayoutSeesItsTarget) {
    size_t listedDuringLayout = 0;
    const auto layout = [&](int& width, int& height, Image::Format&, Image::Filter&) {
        width = height = 20;
        listedDuringLayout = Offscreen::offscreenList_.size();
    };
    const auto statics = [](Graphics& g, Offscreen&) {
        g.FillRect(1, 0, 2, 3, Graphics::RED);
        return true;
    };
    const auto dynamics = [](Graphics& g, Offscreen&) {
        g.FillRect(0, 0, 4, 1, Graphics::LIME);
        return true;
    };
    target_ = Offscreen::CreateOffscreen(dynamics, statics, layout, 0, 1);
    EXPECT_EQ(listedDuringLayout, 1u);

    Profiler::SetEnabled(true);
    Profiler::FrameUpdate();
    Frame(5, 4);
    Profiler::FrameUpdate();
    Profiler::SecondUpdate();
    Profiler::SetEnabled(false);
    const auto row = std::ranges::find(Profiler::Logs(), String("DrawMesh"), &Profiler::Row::name);
    ASSERT_NE(row, Profiler::Logs().end());
    EXPECT_THAT(row->label.Utf8(), testing::HasSubstr("(2)"));
}

// A target's painted context stops being the current one when the target is let go, as it points at the target.
// Letting it go drops its two render callbacks; its layout callback stays.
TEST_F(OffscreenTest, AReleasedTargetLeavesNoCurrentContext) {
    Create();
    host::LateUpdateCameras();
    host::RenderCameras();
    ASSERT_TRUE(Graphics::GetCurrent());
    EXPECT_FALSE(Graphics::GetCurrent()->IsGUI());
    const Ref<Offscreen> released = std::exchange(target_, nullptr);
    released->Dispose();
    EXPECT_FALSE(Graphics::GetCurrent());
    EXPECT_FALSE(released->DynamicRender);
    EXPECT_FALSE(released->StaticRedner);
    EXPECT_TRUE(released->GetLayout);
}

// The pictures of a pass's meshes are decoded ahead of their first uploads, all at once: each still shows in its own
// place, and one whose data does not decode leaves only its own place empty, and is reported once.
TEST_F(OffscreenTest, PicturesFirstDrawnInAPassShowInTheirOwnPlaces) {
    width_ = 8;
    height_ = 2;
    const std::vector<Ref<Image>> pictures = {Kept(PngOf({"RR", "RR"})), Kept(PngOf({"GY", "YG"})),
                                              Kept(Undecodable({"BB", "BB"})), Kept(PngOf({"WB", "BW"}))};
    Create([&](Graphics& g) {
        for (size_t i = 0; i < pictures.size(); ++i) {
            // As the base's tiles are drawn: polygons, whose pictures say how they blend without being decoded.
            const auto x = static_cast<float>(2 * i);
            std::array corners = {x, 0.0f, 0.0f, x + 2, 0.0f, 0.0f, x + 2, 2.0f, 0.0f, x, 2.0f, 0.0f};
            const std::array texels = {0.0f, 0.0f, 2.0f, 0.0f, 2.0f, 2.0f, 0.0f, 2.0f};
            g.DrawPolygons(pictures[i], corners, texels, {}, std::array{0, 1, 2, 0, 2, 3}, {});
        }
    });
    host::probe::SetActive(true);
    const Art shown = Frame(8, 2);
    const std::vector<host::probe::Missing> reports = host::probe::TakeMissing();
    host::probe::SetActive(false);
    EXPECT_EQ(shown, (Art{"RRGY..WB", "RRYG..BW"}));
    EXPECT_EQ(reports.size(), 1u);
    for (const Ref<Image>& picture : pictures) {
        picture->Dispose();
    }
}

// Quads of one picture join the last one's meshes and reuse its texture rectangle only for the very same source.
TEST_F(OffscreenTest, QuadsOfOnePictureShowTheirOwnSources) {
    width_ = 6;
    height_ = 1;
    const Ref<Image> picture = Kept(PngOf({"RG"}));
    Create([&](Graphics& g) {
        g.DrawImage(picture, 0, 0, 0, 0, 1, 1);
        g.DrawImage(picture, 1, 0, 0, 0, 1, 1);
        g.DrawImage(picture, 2, 0, 1, 0, 1, 1);
        g.DrawImage(picture, 3, 0, 5, 0, 1, 1);
        g.DrawImage(picture, 4, 0, 5, 0, 1, 1);
        g.DrawImage(picture, 5, 0, 1, 0, 1, 1);
    });
    EXPECT_EQ(Frame(6, 1), (Art{"RRG..G"}));
    picture->Dispose();
}

TEST_F(OffscreenTest, NothingOfTheLastPictureHidesOrHauntsTheNext) {
    Create();
    dynamic_ = [](Graphics& g) {
        g.SetDepth(100);
        g.FillRect(0, 0, 3, 1, Graphics::RED);
    };
    Frame(3, 1);
    dynamic_ = [](Graphics& g) {
        g.SetDepth(1);
        g.FillRect(0, 0, 2, 1, Graphics::BLUE);
    };
    EXPECT_EQ(Frame(3, 1), Art{"BB."});
}

TEST_F(OffscreenTest, AHigherDepthLayerCoversAnyDepth) {
    Create([](Graphics& g) {
        g.SetDepth(1000);
        g.FillRect(0, 0, 2, 1, Graphics::RED);
    });
    dynamic_ = [](Graphics& g) {
        g.GetMeshManager().SetDepthLayer(1);
        g.SetDepth(0);
        g.FillRect(1, 0, 2, 1, Graphics::BLUE);
    };
    EXPECT_EQ(Frame(3, 1), Art{"RBB"});
}

TEST_F(OffscreenTest, AKeptPictureKeepsItsTasksAndImages) {
    Offscreen& target = Create();
    const Ref<Image> sprite = ImageOf({"RG"});
    sprite->SetExpiration(true, 2);
    target.SetDynamicsTransform(1, 0, 0, 1, 1);
    dynamic_ = [&](Graphics& g) {
        g.DrawImage(sprite, 0, 0);
        target.Image()->AddTextRenderTask({.Text = "kept", .X = 5, .Y = 7, .Font = g.GetFont()});
    };
    target.Render();
    target.DynamicRender = [](Graphics&, Offscreen& self) {
        self.Image()->AddTextRenderTask({.Text = "dropped", .Font = nullptr});
        return false;
    };
    for (int frame = 0; frame < 5; ++frame) {
        ++Config::checkCount_;
        EXPECT_EQ(Frame(3, 1), Art{".RG"});
        Image::UnuseExpirationImages();
    }
    EXPECT_FALSE(sprite->IsDisposed());
    ASSERT_EQ(target.Image()->textRenderTasks_.size(), 1u);
    EXPECT_EQ(target.Image()->textRenderTasks_[0].Text, "kept");
    EXPECT_EQ(target.Image()->textRenderTasks_[0].X, 6);
}

TEST_F(OffscreenTest, TheTextureFollowsTheLayoutAndTheStaticLayerSurvives) {
    Offscreen& target = Create([](Graphics& g) { g.FillRect(1, 1, 1, 1, Graphics::RED); }, 2);
    EXPECT_EQ(Frame(3, 3), (Art{"...", ".R.", "..."}));
    const Ref<Image> first = target.Image();
    EXPECT_EQ(first->GetWidth(), 64);
    Frame(1, 1);
    EXPECT_EQ(target.Image(), first);

    height_ = 100;
    EXPECT_EQ(Frame(3, 3), (Art{"...", ".R.", "..."}));
    EXPECT_EQ(target.GetHeight(), 256);
    EXPECT_TRUE(first->IsDisposed());
}

// The image has its texture's format: a target without alpha of its own is drawn opaque but holds full colours.
TEST_F(OffscreenTest, TheImageHasItsTexturesFormat) {
    format_ = Image::Format::RGB24;
    Offscreen& target = Create();
    EXPECT_EQ(target.Image()->format_, Image::Format::ARGB32);
    EXPECT_EQ(target.Image()->alphaType_, Image::ALPHATYPE_OPAQUE);
    format_ = Image::Format::RGB565;
    Frame(1, 1);
    EXPECT_EQ(target.Image()->format_, Image::Format::RGB565);
}

// A pass draws on all of the texture, and a layout that grows within the same texture changes nothing: the picture is
// complete already.
TEST_F(OffscreenTest, ALayoutThatGrowsWithinItsTextureKeepsThePicture) {
    Offscreen& target = Create();
    dynamic_ = [](Graphics& g) { g.FillRect(0, 0, 32, 32, Graphics::RED); };
    const Art red(32, std::string(32, 'R'));
    EXPECT_EQ(Frame(32, 32), red);
    EXPECT_FALSE(target.IsEmpty());

    width_ = 24;
    height_ = 24;
    host::LateUpdateCameras();
    EXPECT_EQ(target.GetWidth(), 32);
    EXPECT_FALSE(target.IsEmpty());
    EXPECT_EQ(Frame(32, 32), red);
}

TEST(Offscreen, TheResolutionLimitHalvesFrom8192ThreeTimesAtMostThenIs1024) {
    const std::pair<int, int> limits[] = {{16384, 8192}, {8192, 8192}, {8191, 4096}, {5000, 4096},
                                          {2048, 2048},  {2047, 1024}, {1024, 1024}, {0, 1024}};
    for (const auto& [side, limit] : limits) {
        EXPECT_EQ(Offscreen::ProbeResolution(side), limit) << side;
    }
}

TEST_F(OffscreenTest, TheDensityGivesWayToTheResolutionLimit) {
    const int limit = std::exchange(Offscreen::RESOLUTION_MAX, 2048);
    width_ = 700;
    height_ = 400;
    const Finally restore([limit] { Offscreen::RESOLUTION_MAX = limit; });
    Offscreen& target = Create(nullptr, 3);
    EXPECT_EQ(target.useDensity_, 2);
    EXPECT_EQ(std::pair(target.GetWidth(), target.GetHeight()), std::pair(2048, 1024));

    // Back at density 1 in a texture of the same size, the picture is laid out at its own size again, not at the
    // last density's.
    width_ = 10;
    height_ = 10;
    Offscreen& small = Create(nullptr, 2);
    EXPECT_EQ(small.Image()->standardWidth_, 16);
    Offscreen::RESOLUTION_MAX = 16;
    host::LateUpdateCameras();
    EXPECT_EQ(small.useDensity_, 1);
    EXPECT_EQ(small.GetWidth(), 32);
    EXPECT_EQ(std::pair(small.Image()->standardWidth_, small.Image()->standardHeight_), std::pair(0, 0));
}

TEST_F(OffscreenTest, AStaticLayerWithADisposedImageIsDrawnAnew) {
    Ref<Image> sprite = ImageOf({"R"});
    Create([&](Graphics& g) { g.DrawImage(sprite, 0, 0); });
    EXPECT_EQ(Frame(1, 1), Art{"R"});
    std::exchange(sprite, ImageOf({"G"}))->Dispose();
    EXPECT_EQ(Frame(1, 1), Art{"G"});
}

TEST_F(OffscreenTest, StaticLayersHaveTheirOwnTransformsAndLoseDeletedRecords) {
    Ref<MeshRecord> record;
    Offscreen& target = Create([&](Graphics& g) {
        g.BeginMeshRecord();
        g.FillRect(0, 0, 1, 1, Graphics::RED);
        record = g.EndMeshRecord();
        g.FillRect(1, 0, 1, 1, Graphics::LIME);
    });
    target.RenderStatics();
    target.RenderMultiStatics(2, [](Graphics& g, Offscreen&, int) {
        g.FillRect(0, 0, 1, 1, Graphics::BLUE);
        return true;
    });
    target.SetMultiStaticsTransform(2, 3, 0, 0, 1, 1);
    EXPECT_EQ(Frame(4, 1), Art{"RG.B"});
    record->Delete();
    EXPECT_EQ(Frame(4, 1), Art{".G.B"});
}

TEST_F(OffscreenTest, APictureDrawnAgainAfterAChangeOfMeshManagerGoesToTheNewOne) {
    const Ref<Image> sprite = ImageOf({"R"});
    Offscreen& target = Create([&](Graphics& g) {
        g.DrawImage(sprite, 0, 0);
        g.SetCurrentMeshManager(2);
        g.DrawImage(sprite, 0, 0);
    });
    target.SetMultiStaticsTransform(2, 3, 0, 0, 1, 1);
    EXPECT_EQ(Frame(4, 1), Art{"R..R"});
}

TEST_F(OffscreenTest, APassRunsOncePerFrameAndSurvivesItsCallback) {
    Offscreen& target = Create();
    host::RenderCameras();
    host::RenderCameras();
    EXPECT_EQ(passes_, 1);

    dynamic_ = [](Graphics&) { throw Exception("broken"); };
    EXPECT_THROW(target.Render(), Exception);
    EXPECT_FALSE(Offscreen::IsRendering());

    dynamic_ = [&](Graphics& g) {
        target.Dispose();
        g.FillRect(0, 0, 1, 1);
    };
    EXPECT_EQ(Frame(1, 1), Art{"."});
    EXPECT_TRUE(Offscreen::offscreenList_.empty());
}

TEST_F(OffscreenTest, OnlyOnTheModelThatNeedsItIsADisposedTargetDestroyedLater) {
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    Config::TESSEL_EDITOR = false;
    Clock::UseVirtual(0);
    const Finally restore([] {
        host::settings::Parse("");
        Clock::UseReal();
    });
    for (const bool late : {true, false}) {
        host::settings::Parse(late ? R"(device.model = "motorola Nexus 6")" : R"(device.model = "motorola Nexus 5")");
        const Ref<Image> picture = Create().Image();
        target_->Dispose();
        EXPECT_TRUE(Offscreen::offscreenList_.empty());
        EXPECT_NE(picture->IsDisposed(), late);
        Thread::JoinAll();
        EXPECT_TRUE(picture->IsDisposed());
    }
}

TEST_F(OffscreenTest, AKeptPictureIsBlurredForTwoMoreFrames) {
    Offscreen& target = Create();
    dynamic_ = [&](Graphics& g) {
        target.Clear(Graphics::BLACK);
        g.FillRect(0, 0, 16, 32, Graphics::WHITE);
    };
    target.SetBlur(true);
    const auto besideTheEdge = [&] {
        Frame(1, 1);
        return ScreenPixel(17, 16) & 0xFF;
    };
    const uint32_t first = besideTheEdge();
    EXPECT_GT(first, 20u);
    dynamic_ = nullptr;
    besideTheEdge();
    const uint32_t settled = besideTheEdge();
    EXPECT_GT(settled, first);
    EXPECT_EQ(besideTheEdge(), settled);
}

// A blurred picture lies under a window: its texts and touch areas must not show through it, nor stand unmoved by the
// layer's transform.
TEST_F(OffscreenTest, ABlurredPictureShowsNoTextsUntilTheBlurEnds) {
    Offscreen& target = Create();
    target.SetDynamicsTransform(2, 0, 0, 1, 1);
    dynamic_ = [&](Graphics& g) {
        target.Image()->AddTextRenderTask({.Text = "name", .X = 5, .Y = 7, .Font = g.GetFont()});
    };
    target.SetBlur(true);
    Frame(1, 1);
    EXPECT_TRUE(target.Image()->textRenderTasks_.empty());
    target.SetBlur(false);
    Frame(1, 1);
    ASSERT_EQ(target.Image()->textRenderTasks_.size(), 1u);
    EXPECT_EQ(target.Image()->textRenderTasks_[0].X, 7);
}

// Turning the blur on forgets the picture's touch areas, and leaves their components as they stand.
TEST_F(OffscreenTest, TurningTheBlurOnForgetsTheTouchAreas) {
    struct View : SurfaceBase {
        void Draw(Graphics&) override {}
        void OnTouchEvent(TouchEvent&) override {}
        bool IsGameSurface() override { return true; }
        void RotateClear() override {}
    };
    Offscreen& target = Create();
    const auto component = Make<TouchComponent>();
    component->hasCount = 1;
    target.Image()->AddTouchTask({Make<View>(), component});
    target.SetBlur(true);
    EXPECT_TRUE(target.Image()->touchTasks_.empty());
    EXPECT_EQ(component->hasCount, 1);
}

TEST_F(OffscreenTest, APicturePaintedInAPassLeavesThePassRendering) {
    Offscreen& target = Create();
    const Ref<Image> picture = ImageOf(Block(2, 1, 'W'));
    bool renderingAfter = false;
    dynamic_ = [&](Graphics&) {
        Offscreen::Render(picture, [](Graphics& g, Offscreen&) {
            g.FillRect(0, 0, 1, 1, Graphics::RED);
            return true;
        });
        renderingAfter = Offscreen::IsRendering();
    };
    target.Render();
    EXPECT_TRUE(renderingAfter);
    EXPECT_FALSE(Offscreen::IsRendering());
    EXPECT_EQ(ArtOf(*picture), Art{"R."});
}

TEST_F(OffscreenTest, AWorkerPaintsOnceIntoAnImage) {
    const Ref<Image> image = ImageOf(Block(3, 2, 'W'));
    const auto worker = Make<Thread>([&] {
        Offscreen::Render(image, [](Graphics& g, Offscreen&) {
            g.FillRect(0, 0, 2, 1, Graphics::RED);
            return true;
        });
    });
    worker->Start();
    worker->Join();
    EXPECT_EQ(ArtOf(*image), (Art{"RR.", "..."}));
    EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_ALPHATEST);
}

/// The race draws its circuit's picture and then batches its chart and panels over it, in both drawing modes.
TEST_F(OffscreenTest, APanelBatchedAfterThePictureLiesOverEveryLayerOfIt) {
    Offscreen& target = Create([](Graphics& g) {
        g.SetDepth(10);
        g.FillRect(0, 1, 4, 1, Graphics::RED);
    });
    dynamic_ = [](Graphics& g) {
        g.SetDepth(0);
        g.FillRect(0, 0, 4, 1, Graphics::LIME);
        // A clip drawn mid-pass renders what came before it at once.
        g.PushClipEnable(true);
        g.PushClip(0, 2, 4, 1);
        g.FillRect(0, 0, 4, 3, Graphics::BLUE);
        g.PopClip();
        g.PopClipEnable();
        g.GetMeshManager().SetDepthLayer(1);
        g.FillRect(3, 0, 1, 3, Graphics::YELLOW);
    };
    host::LateUpdateCameras();
    host::RenderCameras();
    for (const bool batched : {false, true}) {
        PaintScreen(batched, [&](Graphics& g) {
            g.DrawImage(target.Image(), 0, 0);
            g.BeginGLRender(true);
            g.FillRect(2, 0, 2, 3, Graphics::WHITE);
            g.EndGLRender(false);
        });
        EXPECT_EQ(ScreenArt(4, 3), (Art{"GGWW", "RRWW", "BBWW"})) << (batched ? "batched" : "immediate");
    }
}

TEST_F(OffscreenTest, SuccessiveImagesKeepTheirOrderAtTheFarthestDepths) {
    const Ref<Image> result = Image::CreateImage(32, 32);
    const std::array stripes{ImageOf(Block(32, 32, 'R')), ImageOf(Block(32, 32, 'G'))};
    Offscreen::Render(result, [&](Graphics& g, Offscreen& target) {
        target.Clear(Graphics::BLACK);
        for (int row = 0; row < 32; ++row) {
            g.DrawImage(stripes[row % 2], 0, static_cast<float>(row));
        }
        return true;
    });
    for (int row = 0; row < 32; ++row) {
        EXPECT_EQ(result->GetARGBPixel(16, row), row % 2 == 0 ? Graphics::RED : Graphics::LIME) << row;
    }
}

}  // namespace
}  // namespace test
