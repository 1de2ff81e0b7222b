// Resource packages: their lists, options, loading steps and disposal.
#include "framework/render/resource_manager.h"

#include "framework/base/data_error.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/record_store.h"
#include "framework/render/image_atlas_manager.h"
#include "framework/render/resource_list.h"
#include "resource_fixture.h"
#include "runtime/clock.h"
#include "runtime/thread.h"
#include "support/config_scope.h"
#include "support/scratch_folders.h"

namespace test {
namespace {

// Builds small archives in memory, loads them into one package and checks which slot each entry
// took, what its options did, how far the progress got and what a failed load leaves behind. A
// first load reads the lists and their indexes; until the package is disposed, a further load goes
// on with the entries put off before. Tests that need a first load again therefore call Dispose in
// between. Some tests load on a worker thread, whose slices run on the UI thread.
class PackageTest : public testing::Test {
protected:
    // The body runs before the members are destroyed, so the package is disposed while the
    // configuration scope and the folders still exist. The atlas manager is one instance for the
    // whole process: a picture placed there by the "@" option would otherwise still be there for
    // the next test.
    ~PackageTest() override {
        package_->Dispose();
        ImageAtlasManager::GetInstance().Dispose();
    }

    // Just the picture and animation lists vary; the two sounds and the one figure are fixed, and
    // they count in the progress totals the tests expect. "bad.png" exists but holds no picture,
    // while "absent.png" is missing altogether. The sprite of "walk" has x 3 and width 2, from
    // which the mirrored position below follows.
    static Bytes Archive(const std::string& images, const std::string& animations = "") {
        return ArchiveOf({{"img.inf", TextFile(images)},
                          {"seb.inf", TextFile(animations)},
                          {"snd.inf", TextFile("bgm.mid\nbgm.xyz")},
                          {"fig.inf", TextFile("unused")},
                          {"r.png", PngOf({"R"})},
                          {"g.png", PngOf({"GG"})},
                          {"b.png", PngOf({"B"})},
                          {"b.opt", FileBuilder().Int(0x01010101).Byte(1).Shorts({0, 0, 0, 0, 0, 1, 1}).Build()},
                          {"bad.png", TextFile("no picture")},
                          {"plain", PngOf({"R"})},
                          {"walk", SebFile(1, {{{.x = 3, .w = 2}}})}});
    }

    ConfigScope config_;
    ScratchFolders folders_;
    Ref<ResourceManager> package_ = Make<ResourceManager>();
};

TEST_F(PackageTest, EntriesTakeTheirIndexOrTheLowestFreeOne) {
    EXPECT_EQ(package_->GetProgLevel(), 0);
    package_->Load(Archive("r.png\r\n1\tb.png\r\n\r\ng.png\r\n7\tr.png\r\nbad.png\r\nabsent.png"));
    std::vector<String> names;
    for (const Ref<Image>& image : package_->img) {
        names.push_back(image ? image->GetName() : "");
    }
    EXPECT_EQ(names, (std::vector<String>{"r.png", "b.png", "", "g.png", "", "", "", "r.png"}));
    EXPECT_EQ(package_->img[1]->images_, package_->img);
    EXPECT_FALSE(package_->sound[0]);
    // Seven picture lines, the blank one included, two sounds and one figure make ten entries.
    // Nine of them are taken, hence 90.
    EXPECT_EQ(package_->GetProgLevel(), 90) << "the total counts the figure list, whose entry no slice takes";
}

TEST_F(PackageTest, OptionsShapeImagesAndAnimations) {
    package_->Load(Archive("r.png, BIN, bi, q-3, 480x320, e1x1\ng.png,@,odd", "walk,u\nwalk,c4"));
    const Image& kept = *package_->img[0];
    // With "bin" the bytes stay in src_ and no image is made by the load.
    EXPECT_TRUE(kept.useBin_ && kept.src_ && !kept.image_);
    EXPECT_EQ(kept.requestFilter_, Image::Filter::Bilinear);
    EXPECT_EQ(std::tuple(kept.renderQueue_, kept.standardWidth_, kept.standardHeight_), std::tuple(-3, 480, 320));
    EXPECT_TRUE(package_->img[1]->IsInAtlas());
    // The "u" option mirrors the animation: x 3 and width 2 give -(3 + 2) = -5. The "c4" entry
    // beside it leaves the position at 3.
    EXPECT_EQ(package_->seb[0]->GetSprite(0, 0).X(), -5);
    EXPECT_EQ(package_->seb[1]->GetSprite(0, 0).X(), 3);
}

TEST_F(PackageTest, APictureNamedWithoutAnExtensionLoadsWithoutAnOptionFile) {
    package_->Load(Archive("plain\nr.png"));
    ASSERT_TRUE(package_->img[0]);
    EXPECT_EQ(package_->img[0]->GetName(), "plain");
    // Two pictures, two sounds and one figure make five entries, four of them taken.
    EXPECT_EQ(package_->GetProgLevel(), 80);
}

TEST_F(PackageTest, AMalformedListFailsTheLoad) {
    // No Dispose is needed between these lists: a failed load leaves loaded_ false, so the next
    // one is again read as a first load.
    for (const char* list : {"one\tr.png", "-2\tr.png", "r.png,q+", "r.png,@x", "r.png,box"}) {
        EXPECT_THROW(package_->Load(Archive(list)), Exception) << list;
        EXPECT_FALSE(package_->loaded_);
    }
    // An index of -1 is that of an entry without one.
    package_->Load(Archive("1\tb.png\n-1\tr.png"));
    EXPECT_EQ(package_->img[0]->GetName(), "r.png");
    // The load before this succeeded. Without the disposal the next one would be a second load,
    // which reads no indexes and so would not fail on the -2.
    package_->Dispose();
    // Another negative index fails once its entries are loaded, when it would take its slot.
    EXPECT_THROW(package_->Load(Archive("g.png\n-2\tr.png")), Exception);
    // Both pictures stand in the order of their lines, as the failure came before they were moved
    // to their indexes.
    ASSERT_EQ(package_->img.Length(), 2);
    EXPECT_TRUE(package_->img[0] && package_->img[1]);
    EXPECT_FALSE(package_->loaded_);
    package_->Dispose();
    // A load that fails midway leaves the entries split from their indexes, in the order of their lines, and what it
    // loaded in the slots of those lines.
    EXPECT_THROW(package_->Load(Archive("g.png\n0\tr.png,q+")), Exception);
    EXPECT_THAT(package_->list_[ResourceManager::RES_IMAGE], testing::ElementsAre("g.png", "r.png,q+"));
    ASSERT_EQ(package_->img.Length(), 2);
    ASSERT_TRUE(package_->img[0]);
    EXPECT_EQ(package_->img[0]->GetName(), "g.png");
    EXPECT_FALSE(package_->img[1]);
    ForEachDamage(Archive("1\tr.png,2x2\nb.png,@1", "walk,c2"), [&](const Bytes& archive) {
        package_->Dispose();
        package_->Load(archive);
    });
}

// A damaged list's huge index fails the load rather than make that many slots.
TEST_F(PackageTest, AnIndexBeyondSixteenBitsFailsTheLoadInsteadOfSizingItsList) {
    // 65536 is the first index that does not fit 16 bits. The assertion ends the test if it is
    // accepted, before the index of two thousand million is tried.
    for (const char* list : {"65536\tr.png", "2000000000\tr.png"}) {
        ASSERT_THROW(package_->Load(Archive(list)), Exception) << list;
        EXPECT_FALSE(package_->loaded_);
    }
    package_->Load(Archive("65535\tr.png"));
    EXPECT_EQ(package_->img.Length(), 65536);
    EXPECT_TRUE(package_->img[65535]);
}

// Each picture may fail alone, but a package that lost them all, or its list of them, must not play on blank, however
// its pictures load.
TEST_F(PackageTest, APackageWithNoneOfItsPicturesOrAnimationsIsADataError) {
    // Disposing first makes each pair of lists a first load. The name given to CheckContent comes
    // back as the file of the error.
    const auto check = [&](const std::string& images, const std::string& animations) {
        package_->Dispose();
        package_->Load(Archive(images, animations));
        package_->CheckContent("pack.dat");
    };
    // In turn: no picture loads, no animation loads, and there are animations but no list of
    // pictures.
    for (const auto& [images, animations] :
         {std::pair{"bad.png\nabsent.png", "walk"}, {"r.png", "absent"}, {"", "walk"}}) {
        try {
            check(images, animations);
            ADD_FAILURE() << images << " | " << animations;
        } catch (const DataErrorException& e) {
            EXPECT_EQ(e.File(), "pack.dat");
        }
    }
    // One survivor of each kind is enough, two empty lists are no loss, and a picture put off to a
    // later load does not count as lost.
    for (const auto& [images, animations] :
         {std::pair{"bad.png\nb.png", "absent\nwalk"}, {"", ""}, {"../common/x.png", ""}}) {
        EXPECT_NO_THROW(check(images, animations)) << images << " | " << animations;
    }
}

TEST_F(PackageTest, ASecondLoadTakesOnlyTheDeferredEntries) {
    // Counted after the fixture has made its package, so the increases below come from loading and
    // not from construction.
    const size_t others = ResourceManager::All().size();
    package_->Load(Archive("r.png\n../common/x.png\n../common/z.png"));
    const Ref<Image> first = package_->img[0];
    EXPECT_FALSE(package_->img[1]);

    // A deferred picture that the new archive lacks fails alone, and is logged.
    Config::PRINT = true;
    testing::internal::CaptureStderr();
    package_->Load(ArchiveOf({{"x.png", PngOf({"Y"})}, {"r.png", PngOf({"W"})}}));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("loadImageに失敗:z.png"));
    // The second archive has its own r.png, a white one. The same image object in slot 0 shows
    // that an entry already loaded is left alone.
    EXPECT_EQ(package_->img[0], first);
    EXPECT_EQ(ArtOf(*package_->img[1]), Art{"Y"});
    EXPECT_FALSE(package_->img[2]);
    // Three pictures, two sounds and one figure make six entries, five of them taken: 5 / 6 is 83
    // percent.
    EXPECT_EQ(package_->GetProgLevel(), 83) << "the first load's count";

    // Each load lists the package, and each disposal takes it out once.
    EXPECT_EQ(ResourceManager::All().size(), others + 2);
    package_->Dispose();
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_EQ(ResourceManager::All().size(), others + 1);
    package_->Dispose();
    EXPECT_EQ(ResourceManager::All().size(), others);
}

// A later load reads no indexes and keeps the list as it stands: each entry is taken at its own line.
TEST_F(PackageTest, ASecondLoadTakesEachEntryAtItsLine) {
    package_->Load(Archive("r.png\n../common/x.png\n../common/y.png"));
    // The second line now names y.png, so slot 1 gets the white pixel. The "1" before x.png is not
    // split off, so that entry neither moves to slot 1 nor fills slot 2.
    package_->SetLoadFileList(ResourceManager::RES_IMAGE, {"r.png", "../common/y.png", "1\t../common/x.png"});
    package_->Load(ArchiveOf({{"x.png", PngOf({"Y"})}, {"y.png", PngOf({"W"})}}));
    EXPECT_EQ(ArtOf(*package_->img[1]), Art{"W"});
    EXPECT_FALSE(package_->img[2]);
    EXPECT_THAT(package_->list_[ResourceManager::RES_IMAGE],
                testing::ElementsAre("r.png", "../common/y.png", "1\t../common/x.png"));
}

TEST_F(PackageTest, ASecondLoadKeepsItsProgressWithinTheTotal) {
    package_->Load(Archive("r.png\n../common/x.png\n../common/y.png"));
    // The yield time is shared by all packages, so the old value is put back after the join. Zero
    // lets the slices end as early as possible, which gives the loop below a chance to see the
    // progress in between.
    const int yieldTime = std::exchange(ResourceManager::YieldTime, 0);
    int highest = 0;
    bool loading = true;
    const auto worker = Make<Thread>([&] {
        package_->Load(ArchiveOf({{"x.png", PngOf({"Y"})}, {"y.png", PngOf({"W"})}}));
        loading = false;
    });
    worker->Start();
    // The UI thread runs each slice as it yields, and looks at the progress between them.
    while (loading) {
        highest = std::max(highest, package_->GetProgLevel());
        Thread::Yield();
    }
    worker->Join();
    ResourceManager::YieldTime = yieldTime;
    EXPECT_TRUE(package_->img[2]);
    // Adding the two late pictures to the five entries already counted would give 7 of 6, or 116
    // percent.
    EXPECT_EQ(highest, 83);
}

TEST_F(PackageTest, TheListCanBeReplacedBetweenTheTwoSteps) {
    JarInflater jar(Archive("r.png"));
    package_->LoadReady(jar);
    // LoadReady has read the lists and LoadStart loads whatever they hold by then. The null entry
    // keeps slot 0 for itself, and the blanks around the name are dropped.
    package_->SetLoadFileList(ResourceManager::RES_IMAGE, {nullptr, " g.png "});
    package_->LoadStart(jar);
    EXPECT_EQ(ArtOf(*package_->img[1]), Art{"GG"});
}

TEST_F(PackageTest, ImagesOfARecordLoadWhenNeeded) {
    RecordStore::Setup();
    RecordStore::WriteRecord(2, 0, Archive("g.png\nr.png,bin"));
    package_->Load(2, 0, 3);
    // The picture has not been read yet, so this is a stand-by width; g.png itself is two pixels
    // wide.
    EXPECT_EQ(package_->img[0]->GetWidth(), 240);
    // A record's picture reads its bytes when it needs them, "bin" or not: only bytes read by the load are kept.
    EXPECT_FALSE(package_->img[1]->useBin_);
    package_->LoadJarImages();
    ResourceManager::CloseJarCache();
    EXPECT_EQ(ArtOf(*package_->img[0]), Art{"GG"});
    EXPECT_TRUE(package_->img[1]->image_);

    // Disposing the pictures drops image and bytes but keeps the entries, so UseAllImages can read
    // them from the record again without another Load.
    package_->DisposeJarImages();
    EXPECT_FALSE(package_->img[0]->image_ || package_->img[1]->src_);
    package_->UseAllImages();
    ResourceManager::CloseJarCache();
    EXPECT_EQ(ArtOf(*package_->img[1]), Art{"R"});
}

TEST_F(PackageTest, AnEntryLeftOverFromARecordLoadsFromTheArchiveThatHoldsIt) {
    RecordStore::Setup();
    RecordStore::WriteRecord(2, 0, Archive("r.png\n../common/x.png"));
    package_->Load(2, 0, 3);
    EXPECT_FALSE(package_->img[1]);
    // The record holds no x.png. LoadJarImages must therefore not look in the record for the
    // picture that came from this archive.
    package_->Load(ArchiveOf({{"x.png", PngOf({"Y"})}}));
    package_->LoadJarImages();
    ResourceManager::CloseJarCache();
    EXPECT_EQ(ArtOf(*package_->img[1]), Art{"Y"});
}

TEST_F(PackageTest, AWorkersTaskRunsOnTheUiThreadInSlices) {
    Clock::UseVirtual(0);
    std::string trace;
    const auto worker = Make<Thread>([&] {
        // A slice may last 150 and a step takes 100. After step 0 the clock shows 100 and the
        // slice goes on; after step 1 it shows 200 and the slice ends, which lets the posted "|"
        // run. Step 3 returns false and ends the task.
        ResourceManager::StartAsyncTask(150, [&](int index) {
            EXPECT_TRUE(ui::IsUiThread());
            if (index == 0) ui::Post([&] { trace += "|"; });
            trace += std::to_string(index);
            Clock::Advance(100);
            return index < 3;
        });
    });
    worker->Start();
    // The steps run on the UI thread, which is the one waiting here, so the join has to let posted
    // work run or neither side would finish.
    worker->Join();
    Clock::UseReal();
    EXPECT_EQ(trace, "01|23");
}

TEST(ResourceList, ALanguagesListIsCompletedFromTheBaseList) {
    // b.png and c.png are left out because the language's list has its own form of them, and so is
    // the blank line. The remaining base entries follow in their old order.
    const Array<String> merged =
        ResourceList::Merge({"1\tb_en.png", "c_en.png"}, {"a.png", "b.png", "c.png", "", "d.png"});
    EXPECT_TRUE(merged.SameElements({"1\tb_en.png", "c_en.png", "a.png", "d.png"}));
}

}  // namespace
}  // namespace test
