// The archive of the pictures that every screen's frames, buttons and pad are made of.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "drawing_fixture.h"
#include "framework/app/application.h"
#include "framework/base/data_error.h"
#include "framework/io/jar_inflater.h"
#include "framework/render/resource_fixture.h"
#include "game/screen/game_pad.h"
#include "game/screen/game_view.h"
#include "game/screen/surface_manager.h"
#include "support/scratch_folders.h"

namespace test {
namespace {

using namespace game;

class IdleApplication : public IApplication {
    void OnUpdate() override {}
    void OnDraw() override {}
};

// The surfaces are set up once in a process, so each case runs in one of its own.
class SurfaceArchiveDeathTest : public ScreenKit {
protected:
    SurfaceArchiveDeathTest() {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        IApplication::Init(Make<IdleApplication>());
    }
    ~SurfaceArchiveDeathTest() override { IApplication::Init(nullptr); }

    /// Exits with 0 when the set-up went on, 3 for the data error of the archive, 4 for any other one.
    [[noreturn]] static void SetUpAndExit() {
        try {
            SurfaceManager::Setup();
        } catch (const DataErrorException& error) {
            std::_Exit(error.File() == "system.dat" ? 3 : 4);
        } catch (const Exception& error) {
            std::fputs(error.ToString().Utf8().c_str(), stderr);
            std::_Exit(4);
        }
        std::_Exit(0);
    }

    ScratchFolders folders_;
};

TEST_F(SurfaceArchiveDeathTest, AMissingOrPicturelessArchiveStopsTheStartAsADamagedInstallation) {
    EXPECT_EXIT(SetUpAndExit(), testing::ExitedWithCode(3), "") << "no archive";
    folders_.Package("system.dat", Bytes(16));
    EXPECT_EXIT(SetUpAndExit(), testing::ExitedWithCode(3), "") << "an archive that does not open";
    folders_.Package("system.dat", ArchiveOf({{"readme.txt", Bytes(16)}}));
    EXPECT_EXIT(SetUpAndExit(), testing::ExitedWithCode(3), "") << "an archive without its pictures";
}

TEST(SurfacePictures, APictureThatFailsEndsTheLoadingOfItsSurface) {
    const ScratchFolders folders;
    const Bytes damaged(16);
    // As wide as a pad sheet of the nominal size, which leaves the pad's nominal widths as they are.
    const Bytes healthy = PngOf(Block(384, 1, 'R'));
    folders.Package("system/buttoneffect.png", damaged);
    folders.Package("system/notes.png", healthy);
    folders.Package("system/keypad01.png", damaged);
    folders.Package("system/keypad02.png", healthy);
    JarInflater archive(String("system"));
    EXPECT_EQ(GameView::Load(archive), 0);
    EXPECT_EQ(GamePad::Load(archive), 0);

    folders.Package("system/buttoneffect.png", healthy);
    folders.Package("system/keypad01.png", healthy);
    JarInflater mended(String("system"));
    EXPECT_EQ(GameView::Load(mended), 2);
    EXPECT_EQ(GamePad::Load(mended), 2);

    // Without its first sheet the pad ends its loading with an error, holding the second sheet.
    folders.Package("halved/keypad02.png", healthy);
    JarInflater secondOnly(String("halved"));
    EXPECT_THROW(GamePad::Load(secondOnly), IOException);
    EXPECT_EQ(GamePad::CountSheets(), 1);

    // The surfaces outlive the test: leave them without pictures, as the other tests find them.
    folders.Package("none/readme.txt", healthy);
    JarInflater none(String("none"));
    EXPECT_EQ(GameView::Load(none), 0);
    EXPECT_THROW(GamePad::Load(none), IOException);
    EXPECT_EQ(GamePad::CountSheets(), 0);
}

}  // namespace
}  // namespace test
