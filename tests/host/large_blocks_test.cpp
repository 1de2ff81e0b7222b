// Where large blocks of memory come from while the program starts, and once it has; that what the start freed goes
// back to the system while the program goes on; and that the start's heap, shared by its threads, is marked for huge
// pages.
#include <gmock/gmock.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/files.h"
#include "host/frame_loop.h"
#include "runtime/clock.h"
#include "runtime/thread.h"
#include "support/gl_test.h"
#include "support/scratch_folders.h"

namespace host {
namespace {

namespace Clock = quorvel::Clock;

constexpr size_t PICTURE_BYTES = 1024 * 1024;
/// Smaller than a picture, so that a picture cannot take their place once they are freed.
constexpr size_t FREED_BLOCK_BYTES = 512 * 1024;
constexpr int FREED_BLOCKS = 16;
/// Of play after the start, on the scripted run's clock: far more than the program waits.
constexpr int64_t GIVE_BACK_WITHIN_MILLIS = 60'000;

/// Whether the allocator maps a block of a picture's size on its own.
bool MapsAPicture() {
    const size_t mapped = mallinfo2().hblks;
    std::vector<uint8_t> picture(PICTURE_BYTES);
    picture[0] = 1;
    const bool maps = mallinfo2().hblks > mapped;
    return maps && picture[0] == 1;
}

/// Of the heap marked for huge pages after the start has freed into its top, well below what the start marks.
constexpr uintptr_t START_ROOM_BYTES = 64 * 1024 * 1024;

/// The mappings of the heap, and which of them are marked for huge pages.
struct HeapMappings {
    struct Mapping {
        uintptr_t start;
        uintptr_t end;
        bool huge;
    };
    std::vector<Mapping> mappings;

    static HeapMappings Read() {
        HeapMappings heap;
        std::ifstream smaps("/proc/self/smaps");
        std::optional<Mapping> current;
        for (std::string line; std::getline(smaps, line);) {
            std::istringstream fields(line);
            std::string first;
            fields >> first;
            if (first == "VmFlags:") {
                if (current) heap.mappings.push_back({current->start, current->end, line.find(" hg") != line.npos});
                current.reset();
            } else if (first.find('-') != std::string::npos && line.find("[heap]") != std::string::npos) {
                const size_t dash = first.find('-');
                current = Mapping{std::strtoull(first.substr(0, dash).c_str(), nullptr, 16),
                                  std::strtoull(first.substr(dash + 1).c_str(), nullptr, 16), false};
            }
        }
        return heap;
    }

    uintptr_t HugeBytes() const {
        uintptr_t bytes = 0;
        for (const Mapping& mapping : mappings) {
            if (mapping.huge) bytes += mapping.end - mapping.start;
        }
        return bytes;
    }

    bool Holds(const void* block) const {
        const uintptr_t address = reinterpret_cast<uintptr_t>(block);
        return std::any_of(mappings.begin(), mappings.end(),
                           [&](const Mapping& mapping) { return mapping.start <= address && address < mapping.end; });
    }
};

/// Blocks that the start filled and freed in the middle of the heap: every other block of a row stays, so that no two
/// freed ones make one and only giving back free memory inside the heap returns their pages.
class FreedByTheStart {
public:
    FreedByTheStart() {
        blocks_.reserve(2 * FREED_BLOCKS);
        for (int i = 0; i < 2 * FREED_BLOCKS; i++) {
            blocks_.emplace_back(FREED_BLOCK_BYTES, 1);
        }
        for (int i = 0; i < 2 * FREED_BLOCKS; i += 2) {
            starts_.push_back(reinterpret_cast<uintptr_t>(blocks_[i].data()));
            std::vector<uint8_t>().swap(blocks_[i]);
        }
    }

    /// The pages wholly inside the blocks but their first and last, where the allocator keeps its own records.
    static int Pages() { return FREED_BLOCKS * (PagesOfABlock() - 2); }

    /// How many of those pages are in memory.
    int ResidentPages() const {
        const uintptr_t page = PageBytes();
        int resident = 0;
        for (const uintptr_t start : starts_) {
            const uintptr_t first = (start + page - 1) / page * page + page;
            std::vector<unsigned char> inMemory(PagesOfABlock() - 2);
            if (mincore(reinterpret_cast<void*>(first), inMemory.size() * page, inMemory.data()) != 0) continue;
            for (const unsigned char flags : inMemory) {
                resident += flags & 1;
            }
        }
        return resident;
    }

private:
    static uintptr_t PageBytes() { return static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)); }
    /// The whole pages inside a block, which need not begin on a page.
    static int PagesOfABlock() { return static_cast<int>(FREED_BLOCK_BYTES / PageBytes()) - 1; }

    std::vector<std::vector<uint8_t>> blocks_;
    std::vector<uintptr_t> starts_;
};

/// In its first frame allocates a picture, frees blocks as a start does and says that its start is over; then plays
/// until the freed blocks have gone back to the system, and allocates a picture again.
class Starter : public Behaviour {
public:
    void Update() override {
        if (!freed_) {
            mappedWhileStarting = MapsAPicture();
            freed_.emplace();
            residentWhenFreed = freed_->ResidentPages();
            EndOfStart();
            endedAt_ = Clock::SteadyMillis();
            return;
        }
        // A few pages may have been taken again since, for small blocks.
        givenBack = freed_->ResidentPages() * 8 < freed_->Pages();
        if (givenBack) mappedOnceGivenBack = MapsAPicture();
        if (givenBack || Clock::SteadyMillis() - endedAt_ > GIVE_BACK_WITHIN_MILLIS) Quit();
    }

    bool mappedWhileStarting = true;
    int residentWhenFreed = 0;
    bool givenBack = false;
    bool mappedOnceGivenBack = false;

private:
    std::optional<FreedByTheStart> freed_;
    int64_t endedAt_ = 0;
};

/// Plays `script` without a display or rasterising, on a fresh folder, for `behaviour`.
int RunWithoutDisplay(const std::string& script, Behaviour& behaviour) {
    test::CloseTestScreen();
    const test::ScratchFolders folder;
    WriteFile(folder.Path("main.txt"), std::vector<uint8_t>(script.begin(), script.end()));
    const int code = host::Run(
        {.dataDir = folder.Path(""), .script = folder.Path("main.txt"), .headless = true, .noRaster = true, .now = 0},
        behaviour);
    quorvel::Thread::ResetAbortForTests();
    return code;
}

TEST(LargeBlocks, ComeFromTheHeapWhileTheProgramStartsAndWhatItFreedGoesBackAsItPlaysOn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers' allocators keep blocks their own way";
#endif
    Starter starter;
    // Frames go on until the starter quits.
    ASSERT_EQ(RunWithoutDisplay("wait 100000\nquit\n", starter), EXIT_OK);
    EXPECT_FALSE(starter.mappedWhileStarting);
    // The start keeps what it frees, for the next blocks.
    EXPECT_EQ(starter.residentWhenFreed, FreedByTheStart::Pages());
    EXPECT_TRUE(starter.givenBack);
    EXPECT_TRUE(starter.mappedOnceGivenBack);
}

/// In its first frame, after a large block has been freed into the top of the heap as the start frees many, looks at
/// how much of the heap is marked for huge pages and whether a block of its own thread and one of another thread come
/// from the heap.
class HeapWatcher : public Behaviour {
public:
    void Update() override {
        std::vector<uint8_t>(FREED_BLOCK_BYTES, 1).swap(freed_);
        std::vector<uint8_t>().swap(freed_);
        const std::vector<uint8_t> own(64, 1);
        std::vector<uint8_t> others;
        std::thread([&] { others.assign(64, 1); }).join();
        const HeapMappings heap = HeapMappings::Read();
        hugeBytes = heap.HugeBytes();
        ownInTheHeap = heap.Holds(own.data());
        othersInTheHeap = heap.Holds(others.data());
        Quit();
    }

    uintptr_t hugeBytes = 0;
    bool ownInTheHeap = false;
    bool othersInTheHeap = false;

private:
    std::vector<uint8_t> freed_;
};

TEST(LargeBlocks, EveryThreadOfTheStartTakesThemFromOneHeapMarkedForHugePages) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers' allocators keep blocks their own way";
#endif
    if (access("/sys/kernel/mm/transparent_hugepage/enabled", F_OK) != 0) GTEST_SKIP() << "No huge pages here";
    HeapWatcher watcher;
    ASSERT_EQ(RunWithoutDisplay("wait 10\nquit\n", watcher), EXIT_OK);
    EXPECT_GE(watcher.hugeBytes, START_ROOM_BYTES);
    EXPECT_TRUE(watcher.ownInTheHeap);
    EXPECT_TRUE(watcher.othersInTheHeap);
}

}  // namespace
}  // namespace host
