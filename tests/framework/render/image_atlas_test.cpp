// Runtime atlases: packing, hints, compaction, and that no image ever loses its pixels.
#include "framework/render/image_atlas_manager.h"

#include <zlib.h>

#include <algorithm>
#include <random>

#include "framework/base/jthread.h"
#include "framework/io/storage.h"
#include "host/script_probe.h"
#include "resource_fixture.h"
#include "support/config_scope.h"
#include "support/scratch_folders.h"

namespace test {
namespace {

using Place = std::pair<int, int>;

class AtlasTest : public GlTest {
protected:
    ~AtlasTest() override { atlases_.Dispose(); }

    /// An image without a source: its pixels exist only once.
    static Ref<Image> Named(const String& name, const Art& art) {
        const Ref<Image> image = Image::Load(PngOf(art));
        image->SetName(name);
        return image;
    }

    static Ref<Image> Placed(const String& name, const Art& art) {
        const Ref<Image> image = Named(name, art);
        EXPECT_EQ(image->SetImageAtlasId(0), Image::Result::Success) << name;
        return image;
    }

    static Place PlaceOf(const Ref<Image>& image) { return {image->atlasRegion_->X, image->atlasRegion_->Y}; }

    ImageAtlas& Create(int size) {
        atlases_.CreateImageAtlas(0, size, size, Image::Format::Default, Image::Filter::Default);
        return *atlases_.GetAtlas(0);
    }

    ConfigScope config_;
    ImageAtlasManager& atlases_ = ImageAtlasManager::GetInstance();
};

/// A package loads on a worker, whose placements and atlases are the UI thread's work.
TEST_F(AtlasTest, AWorkersTextureWorkRunsOnTheUiThread) {
    const int64_t tasksBefore = ui::GetTaskCount();
    Image::Result placed = Image::Result::Failure;
    const auto worker = Make<JThread>([&] {
        atlases_.CreateImageAtlas(0, 64, 64, Image::Format::Default, Image::Filter::Default);
        placed = Named("a", {"RG", "BY"})->SetImageAtlasId(0);
        atlases_.Compaction(0);
    });
    worker->Start();
    while (worker->IsAlive())
        JThread::Sleep(1);
    EXPECT_EQ(placed, Image::Result::Success);
    EXPECT_GE(ui::GetTaskCount() - tasksBefore, 3);
}

TEST_F(AtlasTest, AnAtlasedImageDrawsLikeThePlainOne) {
    const Ref<Image> image = Named("a", {"RGB.", "Y.WR", ".BGY"});
    image->SetARGBPixel(3, 0, Graphics::GetColorOfRGB(200, 100, 50, 128));
    const auto screenshot = [&](bool batched) {
        PaintScreen(batched, [&](Graphics& g) {
            g.FillRect(0, 0, 60, 40, Graphics::NAVY);
            g.DrawImage(image, 1, 1);
            g.DrawScaledImage(image, 10, 1, 30, 20, 1, 0, 3, 2);
            g.SetFlipMode(Graphics::FLIP_ROTATE);
            g.DrawImage(image, 1, 30);
        });
        return host::GetScreenTarget().ReadPixels({0, 200, 60, 40});
    };
    const std::array plain{screenshot(false), screenshot(true)};
    EXPECT_EQ(ScreenArt(4, 2)[1], "?RGB");

    Placed("neighbour", Block(7, 9, 'W'));
    ASSERT_EQ(image->SetImageAtlasId(0), Image::Result::Success);
    Placed("other neighbour", Block(7, 9, 'W'));
    EXPECT_FALSE(image->GetImage());
    EXPECT_TRUE(screenshot(false) == plain[0]);
    EXPECT_TRUE(screenshot(true) == plain[1]);

    // Back out of the atlas, an image gets a point-filtered ARGB32 texture of its own holding the atlas's pixels,
    // whatever texture it was loaded into, and draws as before.
    ASSERT_EQ(image->SetImageAtlasId(Image::NO_ATLAS), Image::Result::Success);
    EXPECT_TRUE(screenshot(false) == plain[0]);
    const Ref<Image> loaded = Image::Load(PngOf({"RGB", "Y.W"}), Image::Format::RGB24, Image::Filter::Bilinear);
    ASSERT_EQ(loaded->SetImageAtlasId(0), Image::Result::Success);
    ASSERT_EQ(loaded->SetImageAtlasId(Image::NO_ATLAS), Image::Result::Success);
    EXPECT_EQ(ArtOf(*loaded), (Art{"RGB", "Y.W"}));
    EXPECT_EQ(loaded->GetTexture2D()->GetFormat(), host::TextureFormat::ARGB32);
    EXPECT_EQ(loaded->GetTexture2D()->GetFilter(), host::TextureFilter::Point);
}

TEST_F(AtlasTest, AnAtlasedImageMeasuresItsAlphaInItsRegion) {
    Create(64);
    Placed("opaque neighbour", Block(5, 5, 'W'));
    const Ref<Image> image = Placed("a", {"RG", ".B"});
    ASSERT_FALSE(image->GetImage());
    image->SetAlphaType(Image::ALPHATYPE_UNKNOWN);
    EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_ALPHATEST);
}

TEST_F(AtlasTest, ImagesFollowTheSkylineAndReuseSnugSpaces) {
    const Ref<Image> first = Placed("a", Block(40, 40, 'R'));
    EXPECT_EQ(PlaceOf(Placed("b", Block(60, 60, 'G'))), Place(41, 0));
    first->Dispose();
    EXPECT_EQ(atlases_.GetAtlas(0)->GetAtlasInfo().fragmentPixels, 1600);
    EXPECT_EQ(PlaceOf(Placed("loose", Block(30, 30, 'B'))), Place(102, 0));
    EXPECT_EQ(PlaceOf(Placed("snug", Block(40, 30, 'Y'))), Place(0, 0));

    const Ref<Image> wide = Named("wide", Block(513, 1, 'W'));
    EXPECT_EQ(wide->SetImageAtlasId(0), Image::Result::Over);
    EXPECT_TRUE(wide->GetImage());
}

TEST_F(AtlasTest, ABatchSpillsIntoTheFollowingAtlases) {
    const Array<Ref<Image>> images{Named("a", Block(30, 30, 'R')), nullptr, Named("b", Block(30, 30, 'G')),
                                   Named("c", Block(30, 30, 'B'))};
    atlases_.ImageToAtlas(0, 2, 32, images, nullptr);
    EXPECT_EQ(atlases_.GetAtlasCount(), 2);
    EXPECT_EQ(images[2]->atlasRegion_->Atlas->id_, 1);
    EXPECT_FALSE(images[3]->IsInAtlas());
    EXPECT_EQ(ArtOf(*images[3]), Block(30, 30, 'B'));
}

TEST_F(AtlasTest, AHintReproducesThePlacesAndKeepsEarlierImagesWhole) {
    ImageAtlas& atlas = Create(64);
    const Ref<Image> a = Placed("a", Block(10, 20, 'R'));
    const Ref<Image> b = Placed("b", Block(20, 10, 'G'));
    const Ref<Image> big = Named("big", Block(60, 60, 'B'));
    big->SetImageAtlasId(0);
    const String hint = atlas.GetHint();
    EXPECT_TRUE(hint.EndsWith("\n3\na,0,0,10,20,0\nb,11,0,20,10,0\nbig,-1,-1,60,60,0")) << hint;

    atlas.SetHint(hint);
    EXPECT_EQ(ArtOf(*a), Block(10, 20, 'R'));
    EXPECT_EQ(big->SetImageAtlasId(0), Image::Result::Success);
    EXPECT_FALSE(big->IsInAtlas());
    b->SetImageAtlasId(0);
    EXPECT_EQ(PlaceOf(b), Place(11, 0));
}

// A hint's line is found under its name and its size fields as written, and its skyline outlives a reset only beside
// hinted rectangles.
TEST_F(AtlasTest, AHintIsReadAsWritten) {
    ImageAtlas& atlas = Create(64);
    atlas.SetHint("1\n0,5\n2\nb,20,0,02,2,0\nc,30,0,2,2,0");
    const Ref<Image> b = Placed("b", Block(2, 2, 'G'));
    const Ref<Image> c = Placed("c", Block(2, 2, 'R'));
    EXPECT_EQ(PlaceOf(b), Place(0, 5));
    EXPECT_EQ(PlaceOf(c), Place(30, 0));
    b->SetImageAtlasId(Image::NO_ATLAS);
    c->SetImageAtlasId(Image::NO_ATLAS);
    atlas.Reset();
    EXPECT_EQ(PlaceOf(Placed("d", Block(2, 2, 'B'))), Place(0, 5));

    atlas.SetHint("1\n0,5\n0");
    EXPECT_TRUE(atlas.GetHint().StartsWith("64\n0,5\n")) << atlas.GetHint();
    atlas.Reset();
    EXPECT_TRUE(atlas.GetHint().StartsWith("64\n0,0\n")) << atlas.GetHint();
}

// The place of a hinted image that leaves stays its own: another image packed there would be overwritten on its return.
TEST_F(AtlasTest, AHintedImageThatLeavesKeepsItsPlace) {
    ImageAtlas& atlas = Create(64);
    atlas.SetHint("1\n0,40\n1\nb,0,0,10,10,0");
    const Ref<Image> b = Placed("b", Block(10, 10, 'G'));
    EXPECT_EQ(PlaceOf(b), Place(0, 0));
    b->SetImageAtlasId(Image::NO_ATLAS);
    const Ref<Image> c = Placed("c", Block(10, 10, 'R'));
    EXPECT_EQ(PlaceOf(c), Place(0, 40));
    b->SetImageAtlasId(0);
    EXPECT_EQ(PlaceOf(b), Place(0, 0));
    EXPECT_EQ(ArtOf(*c), Block(10, 10, 'R'));
}

TEST_F(AtlasTest, AnAtlasSmallerThanACellHoldsItsImages) {
    Create(16);
    const Ref<Image> a = Placed("a", Block(4, 4, 'R'));
    const Ref<Image> b = Placed("b", Block(4, 4, 'G'));
    a->SetImageAtlasId(Image::NO_ATLAS);
    const Ref<Image> c = Placed("c", Block(3, 3, 'B'));
    EXPECT_EQ(PlaceOf(c), Place(0, 0));
    EXPECT_EQ(ArtOf(*b), Block(4, 4, 'G'));
}

// Hinted rectangles stay in the grid through a compaction, so that the images packed after them keep clear even where
// the hint's skyline (here one point) says nothing.
TEST_F(AtlasTest, ACompactionPacksAroundTheHintedImages) {
    Create(64);
    const Ref<Image> a = Named("a", Block(10, 10, 'R'));
    const Ref<Image> gone = Named("gone", Block(5, 5, 'G'));
    const Ref<Image> b = Named("b", Block(10, 10, 'B'));
    atlases_.ImageToAtlas(0, 64, {a, b, gone}, "1\n0,0\n1\na,0,0,10,10,0");
    EXPECT_EQ(PlaceOf(a), Place(0, 0));
    EXPECT_EQ(PlaceOf(b), Place(11, 0));
    gone->Dispose();
    atlases_.Compaction(0);
    EXPECT_EQ(PlaceOf(b), Place(11, 0));
    EXPECT_EQ(ArtOf(*a), Block(10, 10, 'R'));
    EXPECT_EQ(ArtOf(*b), Block(10, 10, 'B'));
}

// Disabled, a batch places nothing but still sorts its images and hands its hint to the atlas that exists.
TEST_F(AtlasTest, ADisabledBatchStillSortsAndTakesItsHint) {
    ImageAtlas& atlas = Create(64);
    atlases_.SetEnable(false);
    const Ref<Image> small = Named("small", Block(2, 2, 'R'));
    const Ref<Image> tall = Named("tall", Block(2, 8, 'G'));
    small->imageAtlasId_ = 0;
    tall->imageAtlasId_ = 0;
    const Array<Ref<Image>> images{small, nullptr, tall};
    atlases_.ImageToAtlas(0, 64, images, "1\n0,5\n0");
    atlases_.SetEnable(true);
    EXPECT_EQ(images[0], tall);
    EXPECT_EQ(images[1], small);
    EXPECT_FALSE(tall->IsInAtlas());
    EXPECT_TRUE(atlas.GetHint().StartsWith("64\n0,5\n")) << atlas.GetHint();
}

TEST_F(AtlasTest, NoSequenceOfChangesLosesPixels) {
    std::mt19937 random(7);
    std::vector<std::pair<Ref<Image>, Art>> images;
    for (int i = 0; i < 24; ++i) {
        const int width = 8 + i % 3 * 4;
        const int height = 8 + i % 2 * 6;
        Art art = Block(width, height, "RGBYW"[i % 5]);
        art[i % height][i % width] = '.';
        images.emplace_back(Named(Concat("image", i), art), art);
    }
    ImageAtlas& atlas = Create(64);
    for (int i = 0; i < 6; ++i) {
        images[i].first->SetImageAtlasId(0);
    }
    atlas.SetHint(atlas.GetHint());

    for (int step = 0; step < 200; ++step) {
        const Ref<Image> image = images[random() % images.size()].first;
        if (step % 25 == 24) {
            atlases_.Compaction(ImageAtlasManager::ALL_ATLASES);
        } else {
            image->SetImageAtlasId(image->IsInAtlas() ? Image::NO_ATLAS : 0);
        }
        for (const auto& [checked, art] : images) {
            ASSERT_TRUE(step % 5 != 4 || ArtOf(*checked) == art) << checked->GetName() << " at step " << step;
        }
    }
    atlases_.Dispose();
    for (const auto& [image, art] : images) {
        EXPECT_EQ(ArtOf(*image), art);
    }
}

// An image that left its texture while atlases were off gives a compaction no pixels: it stays out, and makes its
// texture again from its data.
TEST_F(AtlasTest, ACompactionLeavesOutAnImageWithNoPixelsToGive) {
    Create(16);
    const Ref<Image> full = Placed("full", Block(16, 16, 'G'));
    const auto kept = Make<Image>(PngOf(Block(4, 4, 'R')), Image::Format::Default, Image::Filter::Default);
    kept->SetName("kept");
    kept->Use();
    EXPECT_EQ(kept->SetImageAtlasId(0), Image::Result::Over);
    atlases_.SetEnable(false);
    kept->Unuse();
    atlases_.SetEnable(true);
    full->SetImageAtlasId(Image::NO_ATLAS);
    atlases_.Compaction(0);
    EXPECT_FALSE(kept->IsInAtlas());
    kept->Use();
    EXPECT_EQ(ArtOf(*kept), Block(4, 4, 'R'));
}

// A hint written for a larger atlas puts an image off this one, and the compaction fails there, before the smaller
// images sorted after it are packed again: they keep their pixels.
TEST_F(AtlasTest, ACompactionThatFailsMidwayCostsNoPixels) {
    ImageAtlas& atlas = Create(64);
    atlas.SetHint("1\n0,0\n1\nwide,60,0,20,20,0");
    const Ref<Image> wide = Named("wide", Block(20, 20, 'W'));
    EXPECT_EQ(wide->SetImageAtlasId(0), Image::Result::Failure);
    const Ref<Image> a = Placed("a", Block(4, 4, 'R'));
    const Ref<Image> b = Placed("b", Block(3, 5, 'G'));
    EXPECT_ANY_THROW(atlases_.Compaction(0));
    EXPECT_EQ(ArtOf(*wide), Block(20, 20, 'W'));
    EXPECT_EQ(ArtOf(*a), Block(4, 4, 'R'));
    EXPECT_EQ(ArtOf(*b), Block(3, 5, 'G'));
}

TEST_F(AtlasTest, ADamagedHintCostsNoPixels) {
    const Ref<Image> image = Named("a", {"RG", "BY"});
    Create(32);
    ForEachDamage(TextFile("2\n0,3\n1,3\n1\na,10,10,2,2,0"), [&](const Bytes& hint) {
        atlases_.ImageToAtlas(0, 32, {image}, std::string(hint.begin(), hint.end()));
        atlases_.Compaction(0);
        EXPECT_EQ(ArtOf(*image), (Art{"RG", "BY"}));
    });
}

// The same picture loaded twice stays the atlas's texture.
TEST_F(AtlasTest, APreparedAtlasServesItsImagesAgainAndAgain) {
    const Ref<Image> sheet = Image::Load(PngOf({"....", ".RG.", ".BY.", "...W"}));
    atlases_.LoadImageAtlas(0, sheet, "0\n2\ncars/a.png,1,1,2,2\ncars/b.png,3,3,1,1,0", {"b"});
    const Bytes header = PngOf(Block(2, 2, '.'));
    EXPECT_FALSE(atlases_.LoadImageFromAtlas("cars/b.png", PngOf({"."})));
    atlases_.LoadImageAtlas(0, sheet, "0\n2\ncars/a.png,1,1,2,2\ncars/c.png,-1,-1,2,2", {});
    EXPECT_FALSE(atlases_.LoadImageFromAtlas("cars/c.png", header));
    EXPECT_FALSE(atlases_.LoadImageFromAtlas("cars/a.png", PngOf({"."})));

    atlases_.LoadImageFromAtlas("cars/a.png", header)->Dispose();
    EXPECT_EQ(ArtOf(*atlases_.LoadImageFromAtlas("cars/a.png", header)), (Art{"RG", "BY"}));
}

// An image served from a prepared atlas holds no texture of its own: taken out, it keeps a copy of its pixels.
TEST_F(AtlasTest, AnImageTakenOutOfAPreparedAtlasKeepsItsPixels) {
    atlases_.LoadImageAtlas(0, Image::Load(PngOf({"WWW", "WRG", "WBY"})), "0\n1\ncars/a.png,1,1,2,2", {});
    const Ref<Image> image = atlases_.LoadImageFromAtlas("cars/a.png", PngOf(Block(2, 2, '.')));
    image->SetImageAtlasId(Image::NO_ATLAS);
    EXPECT_EQ(ArtOf(*image), (Art{"RG", "BY"}));
}

// An image that outlives its prepared atlas lets the borrowed texture go, rather than show the picture's corner.
TEST_F(AtlasTest, AnImageLeftByItsPreparedAtlasDrawsNoOtherImagesPixels) {
    atlases_.LoadImageAtlas(0, Image::Load(PngOf({"WWW", "WRG", "WBY"})), "0\n1\ncars/a.png,1,1,2,2", {});
    const Ref<Image> image = atlases_.LoadImageFromAtlas("cars/a.png", PngOf(Block(2, 2, '.')));
    atlases_.Dispose(0);
    EXPECT_FALSE(image->atlasRegion_);
    EXPECT_FALSE(image->image_);
}

// Releasing an image destroys a texture of its own at once, while one borrowed from a prepared atlas stays the atlas's.
TEST_F(AtlasTest, ReleasingDestroysAnImagesOwnTextureAndLeavesAnAtlasItsOwn) {
    const Ref<Image> own = Named("own", {"RG"});
    const Weak<host::Texture> ownTexture = own->image_;
    own->Release();
    EXPECT_FALSE(ownTexture.Lock());

    atlases_.LoadImageAtlas(0, Image::Load(PngOf({"WWW", "WRG", "WBY"})), "0\n1\ncars/a.png,1,1,2,2", {});
    const Ref<Image> borrower = atlases_.LoadImageFromAtlas("cars/a.png", PngOf(Block(2, 2, '.')));
    const Ref<host::Texture> page = atlases_.GetAtlas(0)->GetImage()->image_;
    ASSERT_EQ(borrower->image_, page);
    borrower->Release();
    EXPECT_FALSE(borrower->image_);
    EXPECT_EQ(atlases_.GetAtlas(0)->GetImage()->image_, page);
    EXPECT_EQ(ArtOf(*atlases_.GetAtlas(0)->GetImage()), (Art{"WWW", "WRG", "WBY"}));
}

// A picture whose texture went into a prepared atlas stays listed for expiry without one; made again once the atlas is
// gone, it is still listed once and its pixels counted once.
TEST_F(AtlasTest, AnImageMadeAgainAfterItsAtlasWentIsListedAndCountedOnce) {
    atlases_.LoadImageAtlas(0, Image::Load(PngOf(Block(4, 4, 'W'))), "0\n1\ncars/a.png,1,1,2,2", {});
    const auto image = Make<Image>(PngOf({"RG", "BY"}), Image::Format::Default, Image::Filter::Default);
    image->SetName("cars/a.png");
    const int pixelsBefore = Image::sourceImagePixels_;
    const auto listings = [&] { return std::ranges::count(Image::sourceImageList_, image); };

    ASSERT_EQ(image->SetImageAtlasId(0), Image::Result::Success);
    EXPECT_FALSE(image->image_) << "the atlas holds the pixels";
    atlases_.Dispose(0);
    ASSERT_FALSE(image->image_);
    ASSERT_EQ(listings(), 1);

    image->CheckUse();
    EXPECT_EQ(listings(), 1);
    EXPECT_EQ(Image::sourceImagePixels_, pixelsBefore + 4);
    image->Dispose();
    EXPECT_EQ(listings(), 0);
    EXPECT_EQ(Image::sourceImagePixels_, pixelsBefore);
}

// Each line of a hint takes its room as it is read, also one that a later line under the same key replaces; a reset
// keeps only the rectangles that the hint holds in the end.
TEST_F(AtlasTest, AHintsReplacedLineKeepsItsRoomUntilAReset) {
    ImageAtlas& atlas = Create(64);
    atlas.SetHint("0\n2\na,0,0,10,10,0\na,50,0,10,10,0");
    EXPECT_EQ(PlaceOf(Placed("b", Block(10, 10, 'G'))), Place(11, 0));
    EXPECT_EQ(PlaceOf(Placed("a", Block(10, 10, 'R'))), Place(50, 0));
    atlas.Reset();
    EXPECT_EQ(PlaceOf(Placed("c", Block(10, 10, 'B'))), Place(0, 0));
}

TEST_F(AtlasTest, AMalformedHintKeepsNoRoom) {
    ImageAtlas& atlas = Create(64);
    atlas.SetHint("0\n2\na,0,0,10,10,0\na,50,0,ten,10,0");
    EXPECT_EQ(PlaceOf(Placed("b", Block(10, 10, 'G'))), Place(0, 0));
}

/// The prepared atlas takes the made one's place, at the same size.
TEST_F(AtlasTest, AnImagePlacedBeforeAPreparedAtlasIsLoadedKeepsItsPixels) {
    Create(64);
    const Ref<Image> placed = Placed("a", {"RG", "BY"});
    atlases_.LoadImageAtlas(0, Image::Load(PngOf(Block(64, 64, 'W'))), "0\n1\ncars/c.png,0,0,2,2", {});
    EXPECT_EQ(ArtOf(*placed), (Art{"RG", "BY"}));
}

// A picture kept as its data is decoded straight into the atlas when it is placed, and its transparency measured on the
// way. One whose data passes the check at loading but does not decode fills only its own place, with transparency, and
// is reported.
TEST_F(AtlasTest, APictureKeptAsItsDataIsDecodedIntoItsPlaceAndADamagedOneSpoilsOnlyItsOwn) {
    Create(64);
    const auto kept = [](const std::vector<uint8_t>& png) {
        return Make<Image>(Bytes::From(png), Image::Format::Default, Image::Filter::Default);
    };
    const Art art{"RGB.", "Y.WR", ".BGY"};
    const Bytes encoded = PngOf(art);
    const std::vector<uint8_t> png(encoded.begin(), encoded.end());
    std::vector<uint8_t> damaged = png;
    constexpr size_t PIXELS = 33;  // The signature and the header chunk come first.
    ASSERT_EQ(std::string(damaged.begin() + PIXELS + 4, damaged.begin() + PIXELS + 8), "IDAT");
    const uint32_t length =
        damaged[PIXELS] << 24 | damaged[PIXELS + 1] << 16 | damaged[PIXELS + 2] << 8 | damaged[PIXELS + 3];
    damaged[PIXELS + 8] = 0xFF;  // Not a zlib stream, under a checksum that fits.
    const uint32_t crc = crc32(0, damaged.data() + PIXELS + 4, 4 + length);
    for (int i = 0; i < 4; i++) {
        damaged[PIXELS + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    }

    host::probe::SetActive(true);
    const Ref<Image> good = kept(png);
    ASSERT_EQ(good->SetImageAtlasId(0), Image::Result::Success);
    const Ref<Image> bad = kept(damaged);
    ASSERT_EQ(bad->SetImageAtlasId(0), Image::Result::Success);
    const Ref<Image> next = kept(png);
    ASSERT_EQ(next->SetImageAtlasId(0), Image::Result::Success);
    const std::vector<host::probe::Missing> reports = host::probe::TakeMissing();
    host::probe::SetActive(false);

    EXPECT_EQ(reports.size(), 1u);
    for (const Ref<Image>& image : {good, next}) {
        EXPECT_TRUE(image->IsInAtlas());
        EXPECT_FALSE(image->GetImage());
        EXPECT_EQ(ArtOf(*image), art);
        EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_ALPHATEST);
    }
    EXPECT_TRUE(bad->IsInAtlas());
    EXPECT_EQ(ArtOf(*bad), Block(4, 3, '.'));
    EXPECT_EQ(bad->GetARGBPixel(0, 0), 0);
}

TEST_F(AtlasTest, TheDumpHoldsThePictureAndTheDuplicates) {
    const ScratchFolders folders;
    Placed("a", {"R"});
    Placed("a", {"G"});
    atlases_.SavePng();
    const auto read = [](const char* name) { return Storage::Read(Storage::MEDIA_DATAFOLDER, false, name); };
    EXPECT_EQ(ArtOf(*Image::Load(read("atlas/ImageAtlas0.png"))), Art{"R.G"});
    EXPECT_TRUE(read("atlas/ImageAtlas0_重複.txt").SameElements(TextFile("a (1x1)\n")));
}

}  // namespace
}  // namespace test
