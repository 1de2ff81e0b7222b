// Sprite animations: the file format, look-ups, rectangles and depth runs.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "framework/base/byte_array_input_stream.h"
#include "framework/render/render_shell.h"
#include "resource_fixture.h"

namespace test {
namespace {

// The literal is too large for an int and therefore unsigned; the cast keeps its bits as the
// negative number in which a colour is held.
constexpr int HALF_RED = static_cast<int>(0x80FF0000);

// Goes through the bytes of a file, so each animation made here also tests the reader.
Ref<Seb> SebOf(int frames, const SebLayers& layers) {
    return Make<Seb>(SebFile(frames, layers));
}

/// What a view shows, element by element; views themselves compare by the record they view.
std::vector<int> Elements(const Sprite& sp) {
    // The values are copied out because a later lookup may refill the record behind the view.
    const Array<int> record = sp;
    return std::vector<int>(record.begin(), record.end());
}

TEST(Seb, BothVersionsGiveTheSameRecords) {
    FileBuilder old;
    // The older layout, written by hand: one frame and two layers, the same sprites as in version1
    // below.
    old.Shorts({2, 1});
    old.Shorts({1, 0}).Shorts({0, 3, 255, 5, 6, 7, 128, -9, 1, 0});
    old.Shorts({1, 0}).Shorts({0, Seb::TEXID_FRECT, 0, 0, 6, 7, 1, 2, 0x40FF, 0});
    const auto version0 = Make<Seb>(old.Build());
    const auto version1 =
        SebOf(1, {{{.tex = 3, .x = 128, .y = -9, .u = 255, .v = 5, .w = 6, .h = 7, .mirror = 1}},
                  {{.tex = Seb::TEXID_FRECT, .x = 1, .y = 2, .w = 6, .h = 7, .blend = 2, .color = HALF_RED}}});
    for (const Ref<Seb>& seb : {version0, version1}) {
        // The first nine elements are the frame, texture id, u, v, w, h, x, y and mirroring of the
        // first layer, in the order the older file stores them.
        EXPECT_EQ(Elements(seb->GetSprite(0, 0)), std::vector<int>({0, 3, 255, 5, 6, 7, 128, -9, 1, 0, 0, -1}));
        EXPECT_EQ(seb->GetSprite(0, 1).Color(), HALF_RED);
        EXPECT_EQ(seb->GetSprite(0, 1).Blend(), Seb::SPBLEND_ADD);
    }
    // A stored blend of 1 reads back as none, whereas the 2 of the figure above is SPBLEND_ADD.
    EXPECT_EQ(SebOf(1, {{{.blend = 1}}})->GetSprite(0, 0).Blend(), Seb::SPBLEND_NONE);

    // What an entry does not carry is cleared, not taken from the entry before it: the same sprite gives the same
    // record wherever it stands.
    const auto afterFigure =
        SebOf(2, {{{.tex = Seb::TEXID_FRECT, .u = 8, .v = 9, .color = HALF_RED},
                   {.frame = 1, .tex = 3, .x = 128, .y = -9, .u = 255, .v = 5, .w = 6, .h = 7, .mirror = 1}}});
    EXPECT_EQ(Elements(afterFigure->GetSprite(1, 0)), std::vector<int>({1, 3, 255, 5, 6, 7, 128, -9, 1, 0, 0, -1}));
    // The u of 8 given to the filled rectangle is not kept: a figure takes nothing from a picture.
    EXPECT_EQ(afterFigure->GetSprite(0, 0).U(), 0);
}

TEST(Seb, AViewSharesTheRecordItViews) {
    // A default view has no record: it tests as false, equals null and turns into a null array.
    // Reading a value from it throws, so lookups have to be tested before use.
    const Sprite empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_TRUE(Array<int>(empty).IsNull());
    EXPECT_THROW(empty.X(), Exception);

    const Array<int> record{0, 3, 0, 0, 6, 7, 1, 2, 0, 0, 0, -1};
    const Sprite view = record;
    const Sprite other(record);
    EXPECT_TRUE(view == other);
    EXPECT_TRUE(view == record);
    // Equality asks for the same record, not the same values, so a copy with equal contents
    // differs.
    EXPECT_FALSE(view == Sprite(record.Clone()));
    EXPECT_FALSE(view == nullptr);
    EXPECT_TRUE(Array<int>(view) == record);
    // The const belongs to the view and not to the record, so the write goes through and shows in
    // the other view and in the array.
    other[Sprite::SP_TRANS_X] = 42;
    EXPECT_EQ(std::pair(view.X(), view.TransX()), std::pair(42, 42));
    EXPECT_EQ(record[Sprite::SP_TRANS_X], 42);
    EXPECT_THROW(view[Sprite::SP_END], Exception);
}

// An animation hands out its own records: with a cache, one written through a view stays so until it is decoded
// again; without one, each layer has one record that every lookup of the layer refills. The per-frame list is one
// list, refilled.
TEST(Seb, LookupsHandOutTheAnimationsOwnRecords) {
    const auto seb = SebOf(3, {{{.x = 1}, {.frame = 2, .x = 3}}, {{.x = 5}}});
    const Sprite first = seb->GetSprite(0, 0);
    EXPECT_EQ(seb->GetSprite(2, 0), first);
    // No cache is set yet, so the lookup of frame 2 has refilled the record that the first view
    // still shows.
    EXPECT_EQ(first.X(), 3);
    EXPECT_EQ(seb->Get(0, 0).X(), 1);

    seb->SetCacheSize(2);
    const Sprite cached = seb->Get(0, 0);
    cached[Sprite::SP_TRANS_X] = 42;
    EXPECT_EQ(seb->Get(0, 0), cached);
    EXPECT_EQ(seb->Get(0, 0).X(), 42);
    // Frame 1 lies halfway between the keys at 0 and 2, which gives 2. It takes the second cache
    // place, so the edited frame 0 stays.
    EXPECT_EQ(seb->Get(1, 0).X(), 2);
    EXPECT_EQ(seb->Get(0, 0).X(), 42);
    seb->Get(1, 0);
    // Three frames do not fit two places. Frame 0 has been pushed out, so it is decoded again and
    // the written 42 is gone.
    seb->Get(2, 0);
    EXPECT_EQ(seb->Get(0, 0).X(), 1);
    seb->Get(0, 0)[Sprite::SP_TRANS_X] = 42;
    // Even a call that mirrors nothing empties the cache, so the 42 written just before is lost.
    seb->Reverse(false, false);
    EXPECT_EQ(seb->Get(0, 0).X(), 1);

    const std::vector<Sprite>& frame = seb->Get(0);
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(std::pair(frame[0].X(), frame[1].X()), std::pair(1, 5));
    EXPECT_EQ(frame[1], seb->Get(0, 1));
    EXPECT_EQ(&seb->Get(2), &frame);
    EXPECT_EQ(&(*seb)[2], &frame);
    // The list was taken for frame 0 but now shows frame 2. The second layer's only key is at
    // frame 0, so its view has become empty.
    EXPECT_EQ(frame[0].X(), 3);
    EXPECT_TRUE(frame[1].IsEmpty());
}

TEST(Seb, OffsetsMoveBetweenKeyframes) {
    const auto seb = SebOf(10, {{{.frame = 2, .tex = 1}, {.frame = 6, .tex = 2, .x = 10, .y = -10}, {.frame = 8}}});
    // Before the first key and after the last one a layer has no sprite.
    EXPECT_FALSE(seb->GetSprite(1, 0));
    EXPECT_FALSE(seb->GetSprite(9, 0));
    const Sprite between = seb->GetSprite(5, 0);
    // Frame 5 is three quarters of the way from key 2 to key 6: 7.5 is cut to 7 and -7.5 to -7.
    // The texture is not blended and stays that of the earlier key.
    EXPECT_EQ(std::tuple(between.FrameNo(), between.TexId(), between.X(), between.Y()), std::tuple(5, 1, 7, -7));
    EXPECT_EQ(seb->GetSprite(6, 0).TexId(), 2);
    EXPECT_EQ(seb->GetSprite(7, 0).X(), 5);
    EXPECT_TRUE(seb->CheckEmpty(0));
    // 10002 is frame 2 mirrored, which has a sprite.
    EXPECT_FALSE(seb->CheckEmpty(10002));
}

TEST(Seb, MirroringIsTheSameWithAndWithoutACache) {
    // No cache, one in which the plain and the mirrored frame displace each other, and one with
    // room for both.
    for (const int cacheSize : {0, 1, 4}) {
        const auto seb = SebOf(1, {{{.x = 1, .w = 5}}});
        if (cacheSize > 0) seb->SetCacheSize(cacheSize);
        const auto look = [&](int frame) {
            const Sprite sp = seb->GetSprite(frame, 0);
            return std::pair(sp.X(), sp.ReverseU());
        };
        EXPECT_EQ(look(0), std::pair(1, 0));
        // An odd width counts one less when mirrored: x 1 and width 5 give -(1 + 4) = -5.
        EXPECT_EQ(look(10000), std::pair(-5, 1));
        EXPECT_EQ(look(0), std::pair(1, 0));
        seb->SetFlip(true);
        // SetFlip turns the picture and leaves the place alone.
        EXPECT_EQ(look(0), std::pair(1, 1));
        seb->Reverse(true, false);
        // Reverse moves the sprite and turns the picture once more, which cancels the flip. Frame
        // 10000 then mirrors a second time and brings x back to 1.
        EXPECT_EQ(look(0), std::pair(-5, 0));
        EXPECT_EQ(look(10000), std::pair(1, 1));
    }
}

TEST(Seb, RectanglesCoverWhatIsDrawn) {
    const Bytes layers = SebFile(3, {{{.x = 10, .y = 20, .w = 300, .h = 4}, {.frame = 1, .x = 5, .y = 6}},
                                     {{.tex = Seb::TEXID_HIDERECT, .x = -50, .w = 9, .h = 9}}});
    FileBuilder file;
    // Behind the layers come blocks that start with their length. The first, five bytes long, is
    // unknown and has to be skipped; in the second, 14 is four letters and five shorts. It gives
    // frame 0 a pixel rectangle.
    file.Raw(layers).Int(5).Raw(TextFile("NOTE!")).Int(14).Raw(TextFile("RECT")).Shorts({1, 12, 21, 8, 2});
    const auto seb = Make<Seb>(file.Build());
    EXPECT_EQ(seb->GetBRect(0), Rect(10, 20, 300, 4));
    // The width is even and counts in full: -(10 + 300) = -310.
    EXPECT_EQ(seb->GetBRect(10000), Rect(-310, 20, 300, 4));
    EXPECT_EQ(seb->GetBRect(), Rect(0, 0, 310, 24));  // The empty last frame brings the origin in.
    EXPECT_EQ(seb->GetPixelRect(0), Rect(12, 21, 8, 2));
    // The block has no rectangle for frame 1, so its drawn rectangle is used.
    EXPECT_EQ(seb->GetPixelRect(1), Rect(5, 6, 1, 1));
    // The origin from the empty frame joins the others: 12 + 8 = 20 across and 21 + 2 = 23 down.
    EXPECT_EQ(seb->GetPixelRect(), Rect(0, 0, 20, 23));

    // A copy takes the whole rectangle as the first has kept it, mirrored or not.
    const auto mirrored = Make<Seb>(file.Build());
    mirrored->Reverse(true, false);
    const Rect kept = mirrored->GetPixelRect();
    EXPECT_NE(kept, Rect(0, 0, 20, 23));
    EXPECT_EQ(Make<Seb>(mirrored)->GetPixelRect(), kept);

    // Read from a stream that cannot tell how many bytes it has left.
    class Trickle : public InputStream {
    public:
        explicit Trickle(Bytes data) : data_(std::move(data)) {}
        int Read() override { return next_ < data_.Length() ? data_[next_++] : END_OF_DATA; }

    private:
        Bytes data_;
        int next_ = 0;
    } trickle(file.Build());
    // The reader cannot ask for the remaining length here, so it must find the end of the blocks
    // by reading.
    EXPECT_EQ(Seb(trickle).GetPixelRect(0), Rect(12, 21, 8, 2));
}

TEST(Seb, AReloadForgetsThePixelRectangleAndDepthRunsOfTheOldFrames) {
    FileBuilder withRects;
    withRects.Raw(SebFile(1, {{{}}, {{.tex = Seb::TEXID_HIDERECT}}, {{}}})).Int(14).Raw(TextFile("RECT"));
    withRects.Shorts({1, 12, 21, 8, 2});
    const auto seb = Make<Seb>(withRects.Build());
    // Asked for before the reload on purpose, so that there is a kept value to forget.
    EXPECT_EQ(seb->GetPixelRect(), Rect(12, 21, 8, 2));
    // The hidden rectangle between two drawn layers splits the frame into two runs.
    EXPECT_EQ(seb->GetDepthInfo(0, 1).Length(), 2);

    seb->_load(SebFile(1, {{{.x = 3, .y = 4, .w = 5, .h = 6}}}));
    EXPECT_EQ(seb->GetPixelRect(), Rect(3, 4, 5, 6));
    EXPECT_EQ(seb->GetDepthInfo(0, 1).Length(), 1);
}

TEST(Seb, AMirroredFrameRectangleIsCutTo16Bits) {
    const auto seb = SebOf(1, {{{.x = -32768, .w = 1}}});
    EXPECT_EQ(seb->GetBRect(0).X, -32768);
    // Mirroring gives +32768, one more than 16 bits can hold, so it wraps round to -32768.
    EXPECT_EQ(seb->GetBRect(10000).X, -32768);
    EXPECT_EQ(seb->GetPixelRect(10000).X, -32768);
}

TEST(Seb, ATextureIdEqualToTheExtendedMarkerKeepsItsSprite) {
    const Sprite sp = SebOf(1, {{{.frame = 0}}, {{.tex = -128, .x = 5, .y = 6, .w = 7, .h = 8}}})->GetSprite(0, 1);
    EXPECT_EQ(std::vector({sp.TexId(), sp.X(), sp.Y(), sp.W(), sp.H()}), std::vector({-128, 5, 6, 7, 8}));
}

TEST(Seb, AFileBeyondTheOneByteIndexesIsRefused) {
    // The width repeats the number of layers, so reading 256 from layer 255 shows that the last
    // layer was read whole.
    const auto lines = [](int count) { return SebLayers(count, {{.tex = Seb::TEXID_LINE, .w = count}}); };
    EXPECT_EQ(SebOf(1, lines(256))->GetSprite(0, 255).W(), 256);
    EXPECT_THROW(SebOf(1, lines(257)), Exception);
    // 255 is the last frame number that fits one byte; a key at 256 is refused.
    EXPECT_NO_THROW(SebOf(256, {{{.w = 200}, {.frame = 255, .w = 200}}}));
    EXPECT_THROW(SebOf(257, {{{.w = 200}, {.frame = 256, .w = 200}}}), Exception);
}

TEST(Seb, ADamagedFileThrowsOrIsHarmless) {
    FileBuilder file;
    file.Raw(SebFile(4, {{{}, {.frame = 2, .x = 300}, {.frame = 3}}, {{.tex = Seb::TEXID_HIDELINE}}, {{.blend = 2}}}));
    file.Int(14).Raw(TextFile("RECT")).Shorts({1, 0, 0, 1, 1});
    ForEachDamage(file.Build(), [](const Bytes& data) {
        const auto seb = Make<Seb>(data);
        // Damage can leave fewer than four frames, so these lookups may also lie past the end,
        // where they must do no harm.
        for (int frame = 0; frame < 4; ++frame) {
            seb->GetDepthInfo(frame, 500);
            seb->GetPixelRect(frame);
        }
    });
    // Its bytes and a stream over them give the same animation, or the same refusal.
    const auto describe = [](const std::function<Ref<Seb>()>& load) {
        std::vector<std::string> parts;
        try {
            const Ref<Seb> seb = load();
            parts.push_back(std::to_string(seb->GetMaxFrame()));
            for (int frame = 0; frame < seb->GetMaxFrame(); ++frame) {
                const auto [left, top, width, height] = seb->GetBoundingRect(frame);
                parts.push_back(fmt::format("{} {} {} {}", left, top, width, height));
                for (int line = 0; line < seb->GetLayersNum(); ++line) {
                    const Sprite sp = seb->GetSprite(frame, line);
                    parts.push_back(sp ? fmt::format("{}", fmt::join(Array<int>(sp), " ")) : "-");
                }
            }
        } catch (const Exception& refusal) {
            // The message joins the description, so the two ways of reading must also refuse for
            // the same reason.
            parts.push_back(refusal.Message().Utf8());
        }
        return parts;
    };
    ForEachDamage(file.Build(), [&](const Bytes& data) {
        ByteArrayInputStream stream(data);
        EXPECT_EQ(describe([&] { return Make<Seb>(data); }), describe([&] { return Make<Seb>(stream); }));
    });
}

TEST(Seb, MarkersSplitAFrameIntoDepthRuns) {
    const SebLayers layers{{{.tex = Seb::TEXID_NONE}},
                           {{.w = 4, .h = 2}},
                           {},
                           {{.x = 6}},
                           {{.tex = Seb::TEXID_HIDERECT, .x = 2, .y = 10, .w = 7, .h = 5}},
                           {{}},
                           {{.tex = Seb::TEXID_HIDERECT, .y = 99}},
                           {{.tex = Seb::TEXID_HIDELINE, .x = 3, .y = 1, .u = -8, .v = 4, .w = 0, .h = 0}},
                           {{}}};
    const auto seb = SebOf(1, layers);
    // The first run has no marker before it and takes the given depth times the factor: 7 * 2 =
    // 14. Layers 6 and 7 are markers side by side, so the first of them opens no run, and the last
    // run begins at layer 8.
    const auto runs = seb->GetDepthInfo(10000, 2, 7);
    const auto summary = [&](int i) { return std::tuple(runs[i]->start, runs[i]->length, runs[i]->depth); };
    ASSERT_EQ(runs.Length(), 3);
    EXPECT_EQ(summary(0), std::tuple(1, 3, 14));
    EXPECT_EQ(summary(1), std::tuple(5, 1, 10));
    EXPECT_EQ(summary(2), std::tuple(8, 1, -5));
    EXPECT_EQ(runs[0]->GetBoundingRect(100, 0), (std::array{100, 0, 8, 3}));
    EXPECT_EQ(std::pair(runs[1]->x, runs[1]->y), std::pair(5, 14));
    // The line runs from 3, 1 to 3 - 8 = -5, 1 + 4 = 5, and its y values are doubled by the
    // factor.
    EXPECT_EQ(runs[2]->depthLines, (std::vector{3, 2, -5, 10}));

    // The same run had depth 10 under the factor 2: 5 * 500 = 2500.
    EXPECT_EQ(seb->GetDepthInfo(0, 500)[1]->depth, 2500);
    EXPECT_FALSE(seb->GetDepthInfo(1, 1));
    EXPECT_TRUE(SebOf(1, layers)->GetDepthInfo(0, 1, 0, 5)[1]->isDefaultDepth);
}

TEST(Seb, DepthLinesReuseTheirArrayWhenItHasTheLengthTheyNeed) {
    const auto seb = SebOf(1, {{{.tex = Seb::TEXID_HIDELINE, .x = 1, .y = 2, .u = 3, .v = 4, .w = 5, .h = 6}},
                               {{.tex = Seb::TEXID_HIDELINE, .x = 1, .y = 2, .w = 0, .h = 0}},
                               {{.tex = Seb::TEXID_HIDELINE, .x = 1, .y = 2, .u = 3, .v = 4, .w = 0, .h = 0}}});
    DepthInfo lines(seb);
    lines.CreateDepthLines(seb->GetSprite(0, 0), 10);
    // Two lines start at 1, 2: one ends at 1 + 3, 2 + 4 and the other at 1 + 5, 2 + 6. Their y
    // values are multiplied by 10.
    EXPECT_EQ(lines.depthLines, (std::vector{1, 20, 4, 60, 1, 20, 6, 80}));
    lines.CreateDepthLines(seb->GetSprite(0, 1), 10);
    // A record without lines needs four elements, so the array of eight was replaced by a new one,
    // still all zero.
    EXPECT_EQ(lines.depthLines, (std::vector{0, 0, 0, 0}));
    lines.CreateDepthLines(seb->GetSprite(0, 2), 10);
    EXPECT_EQ(lines.depthLines, (std::vector{1, 20, 4, 60}));
    // A record without lines writes none, and the y values already there are multiplied once more.
    lines.CreateDepthLines(seb->GetSprite(0, 1), 2);
    EXPECT_EQ(lines.depthLines, (std::vector{1, 40, 4, 120}));
}

TEST(Seb, AnAutoAnimationAdvancesWhileDrawnAndRestartsAfterAPause) {
    struct Shell : RenderShell {
        int GetTotalFrames() override { return frames; }
        int frames = 0;
    };
    const auto shell = Make<Shell>();
    RenderShell::Install(shell);
    Seb::AutoAnimation = true;
    const auto seb = SebOf(9, {});
    std::vector<int> shown;
    // The gap from 12 to 15 is a pause, as the animation was not drawn at 13 and 14, so it starts
    // again at 0.
    for (const int update : {10, 11, 12, 15}) {
        shell->frames = update;
        Seb::ThisFrameRenderAnimation();
        Seb::ResetThisFrameRender();
        // The first drawing of an update is accepted and the second is not, so an animation drawn
        // twice still advances by one frame.
        EXPECT_TRUE(seb->PushThisFrameRender());
        EXPECT_FALSE(seb->PushThisFrameRender());
        shown.push_back(seb->GetCurFrame());
    }
    // Static state again: the shell here is a local type, and later tests expect none to be
    // installed.
    Seb::ResetThisFrameRender();
    Seb::AutoAnimation = false;
    RenderShell::Install(nullptr);
    EXPECT_EQ(shown, (std::vector{0, 1, 2, 0}));
}

}  // namespace
}  // namespace test
