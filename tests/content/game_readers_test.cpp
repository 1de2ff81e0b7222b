// What the compiler writes, read back by the game's own readers.

#include "content/workshop.h"
#include "framework/io/asset_reader.h"
#include "framework/io/encrypter.h"
#include "framework/io/jar_inflater.h"
#include "framework/render/image.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "host/audio.h"
#include "host/files.h"
#include "support/gl_test.h"
#include "support/paths.h"

namespace content {
namespace {

using namespace quorvel;

// Builds a small archive from source text and opens it with the game's ResourceManager, so a test
// fails when the writer and the reader disagree about the format.
class GameReaders : public Workshop {
protected:
    GameReaders() {
        test::OpenTestScreen(16, 16);
        // The archives are scrambled with the save key, so the reader must have it before a test
        // loads one.
        Encrypter::SetEncryptionKey(Encrypter::GetSaveKey());
        AssetReader::SetSecurity(nullptr, true);
    }

    // The source has to fill package `a`, because a.dat is the archive that is read back.
    void LoadArchive(const std::string& source) {
        Write("main.tv", source);
        Build();
        package_->Load(AssetReader::GetData("a.dat"));
    }

    /// The pixel of a sprite's image that lands on (x, y) from the animation's origin.
    uint32_t PixelAt(const Sprite& sprite, int x, int y) const {
        // A plain shift from animation to image coordinates: with X() = -3 and U() = 10, x = -3
        // reads column 10. It ignores flips, and the point must lie inside the sprite.
        const Image& image = *package_->img[sprite.TexId()];
        return static_cast<uint32_t>(image.GetARGBPixel(sprite.U() + x - sprite.X(), sprite.V() + y - sprite.Y()));
    }

    Ref<ResourceManager> package_ = Make<ResourceManager>();
};

TEST_F(GameReaders, LayersNeitherSlideNorVanishBetweenKeys) {
    LoadArchive(R"(in a { anim A_CUP {
        frame hold=4 { layer { rect -3 -4 6 4 red }; depth 9; cut 50 1 2 3 4 at=200,0 flip=x blend=add strength=50 }
        frame 6 { layer { rect 40 0 6 4 red }; block 1 2 3 4 #102030 }
    } })");
    // The name A_CUP stands for index 7, so the list has to reach 8 entries.
    ASSERT_EQ(package_->seb.Length(), 8);
    Seb& seb = *package_->seb[7];
    ASSERT_EQ(seb.GetMaxFrame(), 7);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(seb.GetSprite(frame, 0).X(), -3);
        EXPECT_EQ(seb.GetSprite(frame, 1).TexId(), Seb::TEXID_HIDERECT);
        const Array<int> cut = seb.GetSprite(frame, 2);
        // The frame number leads the record, and the rest must be the same in all four held
        // frames. Strength 50 turns into the top byte 0x7F, which is 127 of 255.
        EXPECT_EQ(std::vector<int>(cut.begin(), cut.end()),
                  std::vector<int>({frame, 50, 1, 2, 3, 4, 200, 0, 1, 0, Seb::SPBLEND_ADD, 0x7FFFFFFF}));
    }
    // The first picture holds for frames 0 to 3 and the next key is frame 6, so nothing may be
    // drawn in between.
    EXPECT_TRUE(seb.CheckEmpty(4) && seb.CheckEmpty(5));
    EXPECT_EQ(seb.GetSprite(6, 0).U(), seb.GetSprite(0, 0).U()) << "equal pictures share a place";
    EXPECT_EQ(static_cast<uint32_t>(seb.GetSprite(6, 1)[Seb::SP_COLOR]), 0xFF102030);
}

TEST_F(GameReaders, SpritesKeepTheirPixelsAcrossSheets) {
    LoadArchive(R"(in a { image taken.png 1 1 index=0
                          anim 0 { for i in 10..49 { frame { rect -$i -9 30+$i 50 #0000$i } } } })");
    // Index 0 belongs to taken.png, so more than two images means that the sprites filled at least
    // two sheets.
    EXPECT_GT(package_->img.Length(), 2);
    for (int frame = 0; frame < 40; ++frame) {
        const Sprite sprite = package_->seb[0]->GetSprite(frame, 0);
        // The two decimal digits of $i are read as hex digits. Frame 13 has i = 23 and the colour
        // #000023, and 0x10 + 1 * 16 + 3 is 0x23 too.
        const auto expected = static_cast<uint32_t>(0xFF000010 + frame / 10 * 16 + frame % 10);
        EXPECT_EQ(PixelAt(sprite, -10 - frame, -9), expected);
        EXPECT_EQ(PixelAt(sprite, 29, 40), expected);
    }
}

TEST_F(GameReaders, MembersOfAFamilyShareOneLayout) {
    LoadArchive(R"(in a {
        family outfit 10 { rect 0 0 5 5 red }
        member plain.png outfit index=10
        member hatted.png outfit index=11 tags=hat swap=team:#00ff00
        anim 0 family=outfit { rect 0 0 2 2 team; when hat { rect 0 -3 2 3 #ffffff } }
    })");
    Sprite sprite = package_->seb[0]->GetSprite(0, 0);
    EXPECT_EQ(PixelAt(sprite, 0, 0), 0xFFD04080);
    EXPECT_EQ(PixelAt(sprite, 0, -3) >> 24, 0U);
    // Only the image number changes, while the place within the image stays. This works only if
    // both members have the same layout, with room for the hat kept clear in plain.png.
    sprite[Seb::SP_TEX_ID] = 11;
    EXPECT_EQ(PixelAt(sprite, 0, 0), 0xFF00FF00);
    EXPECT_EQ(PixelAt(sprite, 0, -3), 0xFFFFFFFF);
}

TEST_F(GameReaders, TheGamesOwnContentLoads) {
    host::SetPackageFolder(test::BuildFolder());
    package_->LoadEmbedded("quorvellib");
    ASSERT_EQ(package_->seb.Length(), 31);
    for (const Ref<Seb>& seb : package_->seb) {
        EXPECT_FALSE(seb->CheckEmpty(0));
    }
    EXPECT_EQ(package_->img[25]->GetWidth(), 80);

    const Ref<ResourceManager> vehicles = Make<ResourceManager>();
    vehicles->Load(String("vehicle"));
    EXPECT_EQ(vehicles->seb[0]->GetMaxFrame(), 8);
    EXPECT_TRUE(JarInflater(AssetReader::GetData("system.dat")).Exist("keypad01.png"));
    EXPECT_NO_THROW(JarInflater({}, "QuorvelLibrary.resource.langpack.bytes"));
    // Music is decoded only when it is played, but its length is known at once.
    const Ref<host::AudioClip> music = host::LoadAudioClip("Data/sound/first_base");
    ASSERT_TRUE(music);
    EXPECT_GT(music->GetLength(), 10.0f);
}

}  // namespace
}  // namespace content
