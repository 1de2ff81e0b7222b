// Images: loading, expiry, encoded formats, optimisation maps and pixels.
#include "framework/base/config.h"
#include "framework/render/image_atlas.h"
#include "resource_fixture.h"
#include "runtime/clock.h"
#include "runtime/thread.h"
#include "support/config_scope.h"

namespace test {
namespace {

// Pictures, limits and counters live in static fields of Image and Config, so every test here
// shares them. The fixture empties the list and zeroes both limits before and after each test,
// which is why tests can compare the whole list or an absolute pixel count. The destructor's body
// runs before config_ is destroyed.
class ImageTest : public testing::Test {
protected:
    ImageTest() { Forget(); }
    ~ImageTest() override { Forget(); }

    // Disposing an image takes it out of sourceImageList_, so the loop walks a copy of the list.
    // The copy also holds a reference to each image until the loop is done. With both limits at
    // zero nothing is evicted: tests that leave them there still find their textures after Use().
    static void Forget() {
        for (const Ref<Image>& image : std::vector(Image::sourceImageList_)) {
            image->Dispose();
        }
        Image::SetSourceImageMaxCount(0);
        Image::SetSourceImageValidateFrames(0);
    }

    // Builds an image that keeps its encoded PNG and has no texture yet. Use() or CheckUse()
    // decodes it, and it can be decoded again after the texture is given up. Image::Load, by
    // contrast, has its texture at once.
    static Ref<Image> Lazy(const Art& art) {
        return Make<Image>(PngOf(art), Image::Format::Default, Image::Filter::Default);
    }

    // Moves the pass counter by hand and then runs one expiry round, so a test picks the exact
    // idle time: an image used at pass 100 is 20 passes idle in ExpireAt(120).
    static void ExpireAt(int pass) {
        Config::checkCount_ = pass;
        Image::UnuseExpirationImages();
    }

    ConfigScope config_;
};

TEST_F(ImageTest, ATextureExpiresAndComesBack) {
    Image::SetSourceImageValidateFrames(20);
    const Ref<Image> image = Lazy({"RG.", "BYW"});
    const Ref<Image> locked = Lazy({"R"});
    const Ref<Image> wrapped = Image::Load(PngOf({"R"}));
    // The size is known before any texture exists, since the kept data already tells it.
    EXPECT_EQ(image->GetWidth(), 3);
    EXPECT_FALSE(image->GetImage());

    Config::checkCount_ = 100;
    image->Use();
    locked->Use();
    locked->SetExpiration(false);
    // This image has no source to be made again from, so expiry disposes it outright instead of
    // only dropping the texture. Its own period of 5 passes is long over at pass 120.
    wrapped->SetExpiration(true, 5);
    // The period is inclusive: 120 - 100 = 20 is still within the 20 passes allowed, and pass 121
    // is the first at which the texture goes.
    ExpireAt(120);
    EXPECT_TRUE(image->GetImage());
    EXPECT_TRUE(wrapped->IsDisposed());
    ExpireAt(121);
    EXPECT_FALSE(image->GetImage());
    EXPECT_TRUE(locked->GetImage());
    // Only the locked 1x1 picture still counts; the 6 pixels of the 3x2 one were taken off when
    // its texture expired.
    EXPECT_EQ(Image::sourceImagePixels_, 1);

    image->CheckUse();
    EXPECT_EQ(ArtOf(*image), (Art{"RG.", "BYW"}));
}

TEST_F(ImageTest, TheStatisticsCountTheAreaOfTexturesMadeFromTheirSources) {
    Config::COUNT_ENABLE = true;
    const Ref<Image> image = Lazy({"RG.", "BYW"});
    const Bytes wrapped = PngOf({"RG"});
    const int before = Config::createImageArea_;
    const Ref<Image> blank = Image::CreateImage(4, 4, Image::Format::Default, Image::Filter::Default);
    EXPECT_EQ(Config::createImageArea_, before) << "a blank texture is made from no source";
    image->Use();
    // The picture is 3 by 2, so making its texture adds 6. Unuse() and Dispose() each take the
    // same 6 off again.
    EXPECT_EQ(Config::createImageArea_, before + 6);
    image->Unuse();
    EXPECT_EQ(Config::createImageArea_, before);
    image->Use();
    image->Dispose();
    EXPECT_EQ(Config::createImageArea_, before);

    Image::Load(wrapped)->Dispose();
    blank->Dispose();
    // Neither picture added its area when it was made, yet disposing takes it off: 2 for the
    // loaded 2x1 and 16 for the blank 4x4. The counter can therefore fall below where it began.
    EXPECT_EQ(Config::createImageArea_, before - 18) << "a texture still held when disposed takes its area off";
}

TEST_F(ImageTest, TheLimitEvictsTheLongestIdleThenTheSmallest) {
    Image::SetSourceImageMaxCount(3);
    const std::vector images{Lazy(Block(20, 20, 'R')), Lazy(Block(10, 10, 'R')), Lazy({"R"}), Lazy({"R"})};
    for (size_t i = 0; i < images.size(); ++i) {
        // The first two images share pass 1 and the last two pass 2. The fourth Use() exceeds the
        // limit of 3; the two oldest tie, and of these the one with 100 pixels goes before the one
        // with 400. The 1x1 images are smaller still but were used later, so idle time decides
        // before size.
        Config::checkCount_ = i < 2 ? 1 : 2;
        images[i]->Use();
    }
    EXPECT_EQ(Image::sourceImageList_, (std::vector{images[0], images[2], images[3]}));
    EXPECT_FALSE(images[1]->GetImage());
}

TEST_F(ImageTest, AllListsTheImagesUntilTheyAreDisposed) {
    const size_t before = Image::All().size();
    const Ref<Image> kept = Make<Image>();
    const Ref<Image> disposed = Make<Image>();
    // Only a weak reference is kept, so the list returned by All() is what keeps this image alive
    // until Dispose().
    const Weak<Image> dropped = Make<Image>();
    disposed->Dispose();
    ASSERT_EQ(Image::All().size(), before + 2) << "an image that nobody holds stays listed";
    EXPECT_EQ(Image::All()[before], kept);
    EXPECT_EQ(Image::All().back(), dropped);
    dropped->Dispose();
    EXPECT_FALSE(dropped) << "a disposed image is let go";
    EXPECT_EQ(Image::All().size(), before + 1);
}

TEST_F(ImageTest, AnAsyncImageIsFilledLater) {
    Clock::UseVirtual(0);
    // The call returns an empty image at once, with width 0. Joining the threads lets the loader
    // finish, and its picture then appears in this same object, so references handed out earlier
    // see it.
    const Ref<Image> image = Image::CreateAsyncImage([] { return Image::Load(PngOf({"RG"})); });
    EXPECT_EQ(image->GetWidth(), 0);
    Thread::JoinAll();
    Clock::UseReal();
    EXPECT_EQ(ArtOf(*image), Art{"RG"});
}

TEST_F(ImageTest, TheAlphaTypeIsMeasured) {
    // The cases sit on the thresholds. Beside an opaque pixel, an alpha of 2 still counts as fully
    // transparent and gives ALPHATEST, while 3 counts as translucent and gives OPATRANS. An alpha
    // of 254 is already not opaque, so 254 with 0 is TRANSPARENT.
    const std::vector<std::pair<std::array<int, 2>, int>> cases{{{255, 255}, Image::ALPHATYPE_OPAQUE},
                                                                {{255, 2}, Image::ALPHATYPE_ALPHATEST},
                                                                {{254, 0}, Image::ALPHATYPE_TRANSPARENT},
                                                                {{255, 3}, Image::ALPHATYPE_OPATRANS}};
    for (const auto& [alphas, expected] : cases) {
        const Ref<Image> image = Image::CreateImage(2, 1, Image::Format::ARGB32);
        image->SetARGBPixels(0, 0, 2, 1, {alphas[0] << 24, alphas[1] << 24});
        EXPECT_EQ(image->GetAlphaType(), expected);
    }
}

TEST_F(ImageTest, WholeImageAlphaPaintsEveryPixelAndRetypesThePicture) {
    const Ref<Image> image = ImageOf({"RG"});
    ASSERT_EQ(image->GetAlphaType(), Image::ALPHATYPE_OPAQUE);
    const auto alphas = [&] {
        return std::array{static_cast<uint32_t>(image->GetARGBPixel(0, 0)) >> 24,
                          static_cast<uint32_t>(image->GetARGBPixel(1, 0)) >> 24};
    };
    image->SetAlpha(128);
    EXPECT_EQ(alphas(), (std::array<uint32_t, 2>{128, 128}));
    EXPECT_EQ(image->alphaType_, Image::ALPHATYPE_TRANSPARENT);
    image->SetAlpha(255);
    EXPECT_EQ(alphas(), (std::array<uint32_t, 2>{255, 255}));
    // The field is read directly because GetAlphaType() would measure the pixels and replace the
    // unknown mark.
    EXPECT_EQ(image->alphaType_, Image::ALPHATYPE_UNKNOWN) << "full opacity has the picture measured again";
    EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_OPAQUE);
}

TEST_F(ImageTest, AskingForTheAlphaTypeEarlyDoesNotFixIt) {
    const Ref<Image> image = Lazy({"R."});
    // Without a texture there are no pixels to measure, so the answer is a provisional OPAQUE that
    // must not be stored. Otherwise the transparent second pixel would go unnoticed after Use().
    EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_OPAQUE);
    image->Use();
    EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_ALPHATEST);
}

TEST_F(ImageTest, DamagedPicturesThrowOrDrawNothing) {
    EXPECT_THROW(Image::Load(TextFile("no picture")), Exception);
    const Bytes png = PngOf({"RG", "BY"});
    // Thirty bytes hold the 8-byte signature, the header chunk's length, type and 13 data bytes,
    // and one byte of its checksum, but no pixel data. Image::Load throws on bad data, whereas
    // CheckUse() swallows the failure and leaves the image without a texture.
    const auto cut = Make<Image>(Bytes::From(png.Span(0, 30)), Image::Format::Default, Image::Filter::Default);
    cut->CheckUse();
    EXPECT_FALSE(cut->GetImage());

    // Asking for the alpha type makes a picture that still decodes have its pixels read as well.
    ForEachDamage(png, [](const Bytes& data) { Image::Load(data)->GetAlphaType(); });
}

TEST_F(ImageTest, HeadersTellKindAndSize) {
    // Shorts() writes the high byte first, but GIF stores sizes low byte first, so the values are
    // swapped here: the bytes 2C 01 read as 0x012C = 300, and C8 00 as 200.
    const Bytes gif = FileBuilder().Raw(TextFile("GIF89a")).Shorts({0x2C01, 0xC800}).Build();
    // A start marker, a 4-byte APP0 segment that has to be skipped by its length, then the frame
    // header. JPEG puts the height before the width, hence 200 ahead of 300.
    const Bytes jpeg = FileBuilder().Shorts({0xFFD8, 0xFFE0, 4, 0, 0xFFC0, 17}).Byte(8).Shorts({200, 300}).Build();
    for (const auto& [data, kind] : {std::pair(gif, "gif"), {jpeg, "jpg"}, {PngOf(Block(300, 200, 'R')), "png"}}) {
        EXPECT_EQ(Image::GetFileFormat(data), kind);
        EXPECT_EQ(Image::GetAreaSize(data), (std::array{300, 200})) << kind;
    }
    EXPECT_TRUE(Image::GetFileFormat(Bytes{0xFF}).IsNull());
    ForEachDamage(jpeg, Image::GetAreaSize);
}

TEST_F(ImageTest, APaletteRecoloursAGif) {
    // One pixel of colour 0, with a local table of two colours after a graphic-control extension.
    const Bytes gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1,    0,   0, 0, 0, '!', 249, 4, 0, 0,    0, 0, 0,  ',',
                    0,   0,   0,   0,   1,   0,   1, 0, 0x80, 255, 0, 0, 0, 0,   0,   2, 2, 0x44, 1, 0, ';'};
    // The result is the table's offset and its number of colours. The 13-byte header, the 8-byte
    // extension and the 10-byte image descriptor put the table at 31; the flag byte 0x80 has size
    // bits 0, which means 2 colours.
    EXPECT_EQ(Image::GetPaletteInfo(gif), (std::array{31, 2}));
    // Cut short inside its header, with the global-table flag set.
    const Bytes stub{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80};
    // The stub ends after 11 bytes, while a global table would begin at 13.
    EXPECT_FALSE(Image::GetPaletteInfo(stub));
    EXPECT_EQ(Image::OverwritePaletteData(stub, Bytes{1, 2, 3}), stub);
    EXPECT_EQ(ArtOf(*Image::Load(gif)), Art{"R"});
    // Three colours for a table of two: the first turns the red pixel blue, and the third must not
    // be written, as the pixel data starts right behind the table.
    const Bytes palette{0, 0, 255, 1, 1, 1, 9, 9, 9};
    EXPECT_EQ(ArtOf(*Image::Load(Image::OverwritePaletteData(gif.Clone(), palette))), Art{"B"});
    ForEachDamage(gif, [&](const Bytes& data) { Image::Load(Image::OverwritePaletteData(data, palette)); });
}

TEST_F(ImageTest, BlockMapsReadBackInEverySlotWidth) {
    // One row makes 3 pieces in all and 127 rows make 381, more than a byte can number.
    for (const int rows : {1, 127}) {
        FileBuilder file;
        // Block width, block height, columns, rows. The height of 200 has to be read unsigned; the
        // two counts are signed.
        file.Byte(16).Byte(200).Byte(3).Byte(rows);
        for (int row = 0; row < rows; ++row) {
            // Each block is a piece count followed by seven shorts per piece. The row number is
            // woven into the pieces so that a lookup landing in a wrong row shows.
            file.Byte(2).Shorts({-1, 1, 2, row, 255, 5, 6}).Shorts({3, 0, 0, 300 + row, 0, 1, 1});
            file.Byte(0);
            file.Byte(1).Shorts({0, 0, 0, 0, 0, 7, row});
        }
        Image image;
        image.LoadOptimize(file.Build(), nullptr);
        const int last = rows - 1;
        // Two is the piece count of the fullest block; the others hold none and one.
        EXPECT_EQ(image.optimizePass_, 2);
        EXPECT_EQ(image.optimizeBlockHeight_, 200);
        EXPECT_EQ(image.GetOptimize(0, last, 0), (Image::Piece{-1, 1, 2, last, 255, 5, 6}));
        EXPECT_EQ(image.GetOptimize(0, last, 1), (Image::Piece{3, 0, 0, 300 + last, 0, 1, 1}));
        EXPECT_FALSE(image.GetOptimize(1, last, 0));
        EXPECT_EQ(image.GetOptimize(2, last, 0), (Image::Piece{0, 0, 0, 0, 0, 7, last}));
        EXPECT_FALSE(image.GetOptimize(2, last, 1));
    }
}

TEST_F(ImageTest, SpriteRegionMapsAreFoundByTheirRectangle) {
    FileBuilder file;
    // A first byte of 255 marks a region map instead of giving a block width. The region count
    // follows, then for each region its piece count, four rectangle bytes and its pieces.
    file.Byte(255).Byte(2);
    file.Byte(0).Byte(1).Byte(2).Byte(3).Byte(4);
    file.Byte(1).Byte(255).Byte(0).Byte(200).Byte(8).Shorts({-1, 0, 0, 9, 9, 2, 2});
    Image image;
    image.LoadOptimize(file.Build(), nullptr);
    EXPECT_EQ(image.FindOptimizeSeb({255, 0, 200, 8}), 1);
    EXPECT_EQ(image.GetOptimize(1, 0, 0), (Image::Piece{-1, 0, 0, 9, 9, 2, 2}));
    EXPECT_EQ(Image::GetOptionFile("title.png,a.pal"), "title.opt");

    // The getter hides which table a rectangle is in. In the byte table a leading 255 means that
    // the next value is an index into the wide table, so a rectangle that really begins with 255
    // cannot stay there.
    EXPECT_EQ(image.GetOptimizeSeb(0), (Image::SpriteRegion{1, 2, 3, 4}));
    EXPECT_EQ(image.GetOptimizeSeb(1), (Image::SpriteRegion{255, 0, 200, 8}));
    // The region that begins with 255 is kept in the wide table, and the byte table names it.
    EXPECT_EQ(image.optimizeSeb_, (std::vector<uint8_t>{1, 2, 3, 4, 255, 0, 0, 0}));
    EXPECT_EQ(image.optimizeSebEx_, (std::vector<int16_t>{255, 0, 200, 8}));

    ForEachDamage(file.Build(), [&](const Bytes& data) {
        image.LoadOptimize(data, nullptr);
        image.GetOptimize(1, 0, 0);
    });
}

TEST_F(ImageTest, ANegativeCountInAMapFailsItsLoad) {
    // Counts are signed bytes: 0x80 is -128 and 0xFF is -1. In the block maps the other count is a
    // valid 1, so only the marked one can cause the failure.
    const Bytes damaged[] = {
        {16, 16, 0x80, 1, 0},  // width count
        {16, 16, 1, 0xFF, 0},  // height count
        {255, 0x80},           // region count
    };
    for (const Bytes& data : damaged) {
        Image image;
        EXPECT_THROW(image.LoadOptimize(data, nullptr), FormatException) << int{data[2]};
    }
}

// Beyond 32,768 pieces of one table a slot cannot name the piece.
TEST_F(ImageTest, AMapWithMorePiecesThanSlotsCanNameFailsItsLoad) {
    const auto load = [](int blockRows) {
        FileBuilder file;
        // 127 is the largest count a signed byte holds. One row is 127 blocks of 127 pieces,
        // 16,129 in all, so two rows stay below the limit and three, with 48,387, pass it.
        file.Byte(16).Byte(16).Byte(127).Byte(blockRows);
        for (int block = 0; block < 127 * blockRows; ++block) {
            file.Byte(127);
            for (int piece = 0; piece < 127; ++piece)
                file.Shorts({0, 1, 2, 3, 4, 5, 6});
        }
        Image image;
        image.LoadOptimize(file.Build(), nullptr);
        // Reads the very last piece, the one with the highest number, where a slot too narrow
        // would show first.
        return image.GetOptimize(126, blockRows - 1, 126);
    };
    EXPECT_EQ(load(2), (Image::Piece{0, 1, 2, 3, 4, 5, 6}));  // 32,258 pieces
    EXPECT_THROW(load(3), FormatException);
}

// A block or a region whose piece count is negative has no pieces, and the load goes on to the next.
TEST_F(ImageTest, ANegativePieceCountReadsNoPieces) {
    FileBuilder blockMap;
    // 0x90 is -112 as a signed byte. No piece data follows it, so the next byte is already the
    // second block's count.
    blockMap.Byte(16).Byte(16).Byte(2).Byte(1).Byte(0x90).Byte(1).Shorts({0, 0, 0, 9, 9, 2, 2});
    Image blocks;
    blocks.LoadOptimize(blockMap.Build(), nullptr);
    EXPECT_FALSE(blocks.GetOptimize(0, 0, 0));
    EXPECT_EQ(blocks.GetOptimize(1, 0, 0), (Image::Piece{0, 0, 0, 9, 9, 2, 2}));

    FileBuilder regionMap;
    // 0xC0 is -64. Unlike a block, a region still has its four rectangle bytes after a negative
    // count, and they must be read for the second region to line up.
    regionMap.Byte(255).Byte(2).Byte(0xC0).Byte(1).Byte(2).Byte(3).Byte(4);
    regionMap.Byte(1).Byte(5).Byte(6).Byte(7).Byte(8);
    regionMap.Shorts({0, 0, 0, 9, 9, 2, 2});
    Image regions;
    regions.LoadOptimize(regionMap.Build(), nullptr);
    EXPECT_FALSE(regions.GetOptimize(0, 0, 0));
    EXPECT_EQ(regions.GetOptimize(1, 0, 0), (Image::Piece{0, 0, 0, 9, 9, 2, 2}));
    EXPECT_EQ(regions.GetOptimizeSeb(1), (Image::SpriteRegion{5, 6, 7, 8}));
}

TEST_F(ImageTest, AnImageMadeAgainKeepsTheImagesThatItsMapPointsInto) {
    FileBuilder map;
    map.Byte(16).Byte(16).Byte(1).Byte(1).Byte(1).Shorts({0, 0, 0, 0, 0, 1, 1});
    const Ref<Image> image = Lazy({"RG"});
    image->optSrc_ = map.Build();
    const Array<Ref<Image>> package{Lazy({"B"})};
    image->LoadOptimize(image->optSrc_, package);
    image->Use();
    // Drops the texture so that the next Use() has to make the image again, which must not reset
    // the package given to LoadOptimize above.
    image->Unuse();
    image->Use();
    EXPECT_TRUE(image->GetImage());
    EXPECT_TRUE(image->images_ == package) << "the pieces would lose the images that they are cut from";
    EXPECT_EQ(image->GetOptimize(0, 0, 0), (Image::Piece{0, 0, 0, 0, 0, 1, 1}));
}

TEST_F(ImageTest, AnAtlasedImageIsLeftToItsRegion) {
    const Ref<Image> image = Lazy({"RG"});
    image->atlasRegion_ = Make<AtlasRegion>();
    image->atlasRegion_->Valid = true;
    // CheckUse() stops at a valid region, as the pixels are expected in the atlas; Use() does not
    // look at it.
    image->CheckUse();
    EXPECT_FALSE(image->GetImage()) << "drawing";
    image->Use();
    EXPECT_TRUE(image->GetImage()) << "asked for outright, the texture is made all the same";
    // The region was made by hand and names no atlas, so it is detached before the fixture
    // disposes the listed image.
    image->atlasRegion_ = nullptr;
}

// The limit gives back only textures: an image listed without one (its pixels handed to an atlas) is passed over, and
// one whose texture cannot be made again leaves the list all the same, so that the limit is met.
TEST_F(ImageTest, TheLimitGivesBackTexturesAndEndsOnOnesThatCannotBeMadeAgain) {
    Image::SetSourceImageMaxCount(2);
    const Ref<Image> released = Lazy({"R"});
    Config::checkCount_ = 1;
    released->Use();
    // Gives up the texture but stays listed. It is the longest idle from here on, so an eviction
    // going by idle time alone would pick it and free nothing.
    released->Release();
    const Ref<Image> idle = Lazy({"R"});
    Config::checkCount_ = 2;
    idle->Use();
    const Ref<Image> fresh = Lazy({"R"});
    Config::checkCount_ = 3;
    fresh->Use();
    EXPECT_FALSE(idle->GetImage());
    EXPECT_EQ(Image::sourceImageList_, (std::vector{released, fresh}));

    // Without its source this picture could not be decoded again. It is the oldest one holding a
    // texture when the last image is used, so it has to leave for the list to return to 2.
    fresh->src_ = nullptr;
    const Ref<Image> last = Lazy({"R"});
    Config::checkCount_ = 4;
    last->Use();
    EXPECT_EQ(Image::sourceImageList_, (std::vector{released, last}));
}

TEST_F(ImageTest, ADamagedMapChangesNothing) {
    FileBuilder blocks;
    // The header promises two blocks but only the first is there, so reading fails after one block
    // has already been taken in.
    blocks.Byte(16).Byte(16).Byte(2).Byte(1).Byte(1).Shorts({-1, 0, 0, 0, 0, 4, 4});
    Image fresh;
    EXPECT_THROW(fresh.LoadOptimize(blocks.Build(), nullptr), Exception);
    EXPECT_FALSE(fresh.HasOptimize());

    // A map cut short after its first region leaves the map that was there before whole.
    FileBuilder regions;
    regions.Byte(255).Byte(2);
    regions.Byte(0).Byte(1).Byte(2).Byte(3).Byte(4);
    regions.Byte(1).Byte(255).Byte(0).Byte(200).Byte(8).Shorts({-1, 0, 0, 9, 9, 2, 2});
    const Bytes whole = regions.Build();
    Image image;
    image.LoadOptimize(whole, nullptr);
    // Nine bytes are the 2-byte header, the first region's 5 and only 2 of the second's. A load
    // must therefore finish reading before it replaces any field of the old map.
    EXPECT_THROW(image.LoadOptimize(Bytes::From(whole.Span(0, 9)), nullptr), Exception);
    EXPECT_EQ(image.optimizeSeb_, (std::vector<uint8_t>{1, 2, 3, 4, 255, 0, 0, 0}));
    EXPECT_EQ(image.optimizeSebEx_, (std::vector<int16_t>{255, 0, 200, 8}));
    EXPECT_EQ(image.GetOptimize(1, 0, 0), (Image::Piece{-1, 0, 0, 9, 9, 2, 2}));
}

TEST_F(ImageTest, RegionsCountFromTheTop) {
    const Ref<Image> image = Image::Load(PngOf({"RG.", "BYW", "..."}));
    // With no array given, a new one is made. The final 1 is the offset of the first pixel in it,
    // so element 0 stays 0 and the column follows from the top: green, then yellow.
    EXPECT_TRUE(image->GetARGBPixels(1, 0, 1, 2, nullptr, 1).SameElements({0, Graphics::LIME, Graphics::YELLOW}));
    // Native pixels run from the bottom row up, so the first is the blue of the lower row and not
    // the red above it.
    EXPECT_EQ(image->GetNativePixels(0, 0, 1, 2)[0], (ColorF{0, 0, 1, 1}));
    // The offset skips the leading 0. Red lands at (2, 1) and blue below it, both opaque although
    // the values carry no alpha.
    image->SetRGBPixels(2, 1, 1, 2, {0, 0xFF0000, 0x0000FF}, 1);
    image->Clear(0, 0, 2, 1, Graphics::WHITE);
    EXPECT_EQ(ArtOf(*image), (Art{"WW.", "BYR", "..B"}));
    EXPECT_THROW(image->GetPixels(2, 2, 2, 2), Exception);
}

TEST_F(ImageTest, AKeyColourBecomesTransparent) {
    const auto image = Make<Image>(Array{0x000000, 0xFF0000}, 2, 1, Image::Format::Default, Image::Filter::Default);
    EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_OPAQUE);
    image->SetTransparentEnabled(true);
    EXPECT_EQ(ArtOf(*image), Art{".R"});
    EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_ALPHATEST);
    image->SetAlpha(128);
    EXPECT_EQ(image->GetARGBPixel(1, 0), Graphics::GetColorOfRGB(255, 0, 0, 128));
    // Full opacity is painted over the keyed pixel too, so the transparency that the key colour
    // gave is gone.
    image->SetAlpha(255);
    EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_OPAQUE);
}

TEST_F(ImageTest, ARenderTargetTakesTheEnginesFormatNumbers) {
    using F = Image::Format;
    // Only the two 16-bit formats have numbers of their own here; the others share 0 with ARGB32.
    const std::pair<F, int> cases[] = {
        {F::ARGB4444, 5}, {F::RGB565, 4}, {F::ARGB32, 0}, {F::RGB24, 0}, {F::Default, 0}};
    for (const auto& [format, number] : cases) {
        EXPECT_EQ(static_cast<int>(Image::GetRenderTextureFormat(format)), number) << static_cast<int>(format);
    }
}

TEST_F(ImageTest, ResizingCutsAndScales) {
    const Ref<Image> image = ImageOf({"....", ".RG.", ".BY.", "...."});
    // The first pair is the new size, the rest the source rectangle. Cutting the middle 2x2 out of
    // 16 pixels leaves a count of 4.
    image->Resize(2, 2, 1, 1, 2, 2);
    EXPECT_EQ(ArtOf(*image), (Art{"RG", "BY"}));
    EXPECT_EQ(Image::sourceImagePixels_, 4);

    Image::Resize(*image->GetTexture2D(), 4, 4, Image::Filter::Point);
    EXPECT_EQ(ArtOf(Image(image->GetImage())), (Art{"RRGG", "RRGG", "BBYY", "BBYY"}));

    const Ref<Image> dot = ImageOf({"G"});
    // A single source pixel has no neighbour to blend with, so the bilinear path must stay on it
    // for both axes.
    Image::Resize(*dot->GetTexture2D(), 3, 40, Image::Filter::Bilinear);
    EXPECT_EQ(ArtOf(Image(dot->GetImage())), Block(3, 40, 'G'));

    host::Texture2D empty(0, 0);
    EXPECT_THROW(Image::Resize(empty, 3, 40, Image::Filter::Bilinear), ArgumentException);

    // A target of no rows has no slice to share out.
    Image::Resize(*dot->GetTexture2D(), 3, 0, Image::Filter::Point);
    EXPECT_EQ(dot->GetTexture2D()->GetHeight(), 0);

    // The count is of the pictures that expiry watches; one made from an array is not among them.
    const auto loose = Make<Image>(Array{0x00FF00, 0xFF0000}, 2, 1, Image::Format::Default, Image::Filter::Default);
    const int counted = Image::sourceImagePixels_;
    const int area = Config::createImageArea_;
    loose->Resize(4, 2);
    EXPECT_EQ(ArtOf(*loose), (Art{"GGRR", "GGRR"}));
    EXPECT_EQ(Image::sourceImagePixels_, counted);
    // From 2x1 to 4x2 the area grows from 2 to 8.
    EXPECT_EQ(Config::createImageArea_, area + 6) << "the statistics change by the difference of the areas";
}

TEST_F(ImageTest, PointScalingReckonsTheSourceIndexInSinglePrecision) {
    // Past 2^24 pixels a float holds only even indexes: the second pixel of the last row comes from its first, and
    // the last pixel, whose index would round past the end, from itself.
    constexpr int width = 8192;
    constexpr int height = 2049;
    // This is 8192 * 2048 = 16,777,216, exactly 2^24, so the index after it is the first that a
    // float cannot hold and rounds back to this one.
    constexpr int lastRow = width * (height - 1);
    host::Texture2D big(width, height);
    std::vector<host::Color32> pixels(size_t{width} * height);
    pixels[lastRow] = {255, 0, 0, 255};
    pixels[lastRow + 1] = {0, 0, 255, 255};
    pixels.back() = {0, 255, 0, 255};
    big.SetPixels(pixels);
    // The size stays the same, so any pixel that changes does so through rounding of its index
    // alone.
    Image::Resize(big, width, height, Image::Filter::Point);
    const auto scaled = big.GetPixels();
    EXPECT_EQ(scaled[lastRow + 1].r, 255);
    EXPECT_EQ(scaled[lastRow + 1].b, 0);
    // The last index, 16,785,407, rounds up to 16,785,408, which equals the number of pixels and
    // would read one past the end.
    EXPECT_EQ(scaled.back().g, 255);
}

}  // namespace
}  // namespace test
