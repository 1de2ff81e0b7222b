// Where large blocks of memory come from while the program starts, and once it has.
#include <gmock/gmock.h>
#include <malloc.h>

#include <cstdint>
#include <vector>

#include "host/frame_loop.h"
#include "support/gl_test.h"
#include "support/scratch_folders.h"

namespace host {
namespace {

constexpr size_t PICTURE_BYTES = 1024 * 1024;

/// Whether the allocator maps a block of a picture's size on its own.
bool MapsAPicture() {
    const size_t mapped = mallinfo2().hblks;
    std::vector<uint8_t> picture(PICTURE_BYTES);
    picture[0] = 1;
    const bool maps = mallinfo2().hblks > mapped;
    return maps && picture[0] == 1;
}

/// Allocates a picture's worth of memory in its first frame, before and after it says that its start is over.
class Starter : public Behaviour {
public:
    void Update() override {
        mappedWhileStarting = MapsAPicture();
        EndOfStart();
        mappedOnceStarted = MapsAPicture();
        Quit();
    }

    bool mappedWhileStarting = true;
    bool mappedOnceStarted = false;
};

TEST(LargeBlocks, ComeFromTheHeapWhileTheProgramStartsAndAreMappedApartOnceItHas) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers' allocators keep blocks their own way";
#endif
    test::CloseTestScreen();
    const test::ScratchFolders folder;
    Starter starter;
    ASSERT_EQ(host::Run({.dataDir = folder.Path(""), .headless = true, .noRaster = true}, starter), EXIT_OK);
    EXPECT_FALSE(starter.mappedWhileStarting);
    EXPECT_TRUE(starter.mappedOnceStarted);
}

}  // namespace
}  // namespace host
