#include "drawing_fixture.h"
#include "framework/io/asset_reader.h"
#include "framework/io/encrypter.h"
#include "game/core/records/parts_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/parts.h"
#include "game/screen/icon_drawing.h"
#include "host/files.h"
#include "support/paths.h"

namespace test {
namespace {

using namespace game;

/// A part whose picture, 8 x 8, lies around its origin, over a slot that draws nothing.
class PartsSlot : public ScreenKit {
protected:
    PartsSlot() {
        constexpr int PICTURE = 1;
        App().resParts_->img[PICTURE] = ImageOf(Block(8, 8, 'B'));
        AddSeb(App().resParts_, RESPARTS_PARTS, 1, {{{.frame = 0, .tex = PICTURE, .x = -4, .y = -4, .w = 8, .h = 8}}});
        AddSeb(App().resCom_, RESCOM_PARTS_BG, 2, {{{.frame = 0, .tex = -1}, {.frame = 1, .tex = -1}}});
        parts_ = AddPartsModel({});
    }

    Ref<PartsData> parts_;
};

// Every packaged picture stands on its origin, within the slot that ends 2 px below it: drawn centred in its slot, each
// is where it is without the slot, and loses at most what lies under the slot's edge.
TEST_F(PartsSlot, ACentredPartShowsItsWholePictureInItsSlot) {
    host::SetPackageFolder(BuildFolder());
    Encrypter::PushEncryptionKey(Encrypter::GetSaveKey());
    AssetReader::SetSecurity(nullptr, true);
    App().resParts_->Load(AssetReader::GetData("parts.dat"));
    AssetReader::SetSecurity(nullptr, false);
    Encrypter::PopEncryptionKey();
    host::SetPackageFolder("");
    constexpr int SIZE = 240;
    constexpr int X = 120;
    constexpr int Y = 120;
    const auto screen = [&](int frame, int flags) {
        parts_->image_ = frame;
        PaintScreen(false, [&](Graphics& g) { app::DrawParts(g, X, Y, parts_, 0, 100, flags, true, false, -1); });
        return host::GetScreenTarget().ReadPixels({0, 0, SIZE, SIZE});
    };
    const int pictures = App().resParts_->seb[RESPARTS_PARTS]->GetMaxFrame();
    ASSERT_GT(pictures, 1);
    for (int frame = 0; frame < pictures; frame++) {
        const std::vector<host::Color32> blank = screen(frame, 0);
        const std::vector<host::Color32> alone = screen(frame, app::DRAWPARTS_IMAGE);
        const std::vector<host::Color32> inSlot = screen(frame, app::DRAWPARTS_BG | app::DRAWPARTS_IMAGE);
        int ink = 0;
        int outside = 0;
        int lost = 0;
        for (int i = 0; i < SIZE * SIZE; i++) {
            // The rows come bottom first. The slot spans 32 x 32 from (X - 16, Y - 30); its edge is the outermost
            // pixel of that.
            const int x = i % SIZE - X;
            const int y = SIZE - 1 - i / SIZE - Y;
            const bool inArea = x >= -16 && x < 16 && y >= -30 && y < 2;
            const bool onEdge = x == -16 || x == 15 || y == -30 || y == 1;
            const bool drawn = !(alone[i] == blank[i]);
            ink += drawn ? 1 : 0;
            outside += drawn && !inArea ? 1 : 0;
            lost += !(inSlot[i] == alone[i]) && !(inArea && onEdge) ? 1 : 0;
        }
        EXPECT_GT(ink, 0) << "picture " << frame;
        EXPECT_EQ(outside, 0) << "picture " << frame;
        EXPECT_EQ(lost, 0) << "picture " << frame;
    }
}

// A shadow is scaled about the point at which it is drawn, so a larger shadow still starts at the part.
TEST_F(PartsSlot, AShadowIsScaledAboutThePart) {
    constexpr int SHADOW = 1;
    App().resCom_->img[SHADOW] = ImageOf(Block(4, 4, 'B'));
    AddSeb(App().resCom_, RESCOM_PARTS_SHADOW, 1, {{{.frame = 0, .tex = SHADOW, .x = 0, .y = 0, .w = 4, .h = 4}}});
    parts_->shadowImage_ = 0;
    parts_->shadowSX_ = 200;
    parts_->shadowSY_ = 200;
    PaintScreen(false, [&](Graphics& g) {
        app::DrawParts(g, 100, 100, parts_, 0, 100, app::DRAWPARTS_SHADOW, true, false, -1);
    });
    const uint32_t blank = ScreenPixel(10, 10);
    EXPECT_NE(ScreenPixel(100, 100), blank);
    EXPECT_NE(ScreenPixel(107, 107), blank);
    EXPECT_EQ(ScreenPixel(108, 108), blank);
    EXPECT_EQ(ScreenPixel(204, 204), blank) << "scaled about the screen's corner";
}

// Only a shadow that is drawn takes the render mode to itself: a part without one is drawn in the caller's mode.
TEST_F(PartsSlot, APartWithoutAShadowKeepsTheCallersRenderMode) {
    parts_->shadowImage_ = -1;
    PaintScreen(false, [&](Graphics& g) {
        g.SetRenderMode(Graphics::OP_ADD, 128, 127);
        app::DrawParts(g, 100, 100, parts_, 0, 100, app::DRAWPARTS_SHADOW | app::DRAWPARTS_IMAGE, true, false, -1);
    });
    EXPECT_TRUE(ColorNear(ScreenPixel(100, 100), 0xFF000080));
}

}  // namespace
}  // namespace test
