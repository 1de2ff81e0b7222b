/*
 * Checks that a missing library or function ends the process with code 127 and a loader-style
 * message, and that DeferredLibrary opens its table once though several threads ask for it
 * together.
 */
#include "host/shared_library.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <thread>
#include <vector>

namespace host {
namespace {

TEST(SharedLibrary, AMissingLibraryOrFunctionEndsTheProgramAsTheDynamicLoaderWould) {
    // The death test runs the statement in a child process, so the exit does not end the test
    // program.
    EXPECT_EXIT(SharedLibrary::Open("libtorvane-absent.so.0"), testing::ExitedWithCode(127),
                "error while loading shared libraries: libtorvane-absent.so.0: cannot open shared object file");
    EXPECT_EXIT(SharedLibrary::Open("libz.so.1").Function<int()>("torvane_absent"), testing::ExitedWithCode(127),
                "symbol lookup error: .*undefined symbol: torvane_absent");
}

struct ZlibTable {
    decltype(&zlibVersion) version;
};

int loads = 0;

ZlibTable OpenZlib() {
    loads++;
    return {SharedLibrary::Open("libz.so.1").Function<decltype(zlibVersion)>("zlibVersion")};
}

TEST(SharedLibrary, ATableIsLoadedOnceWhereverItIsFirstWanted) {
    static DeferredLibrary<ZlibTable> zlib(OpenZlib);
    // Sized up front, because each thread holds a reference to its own element, which growing the
    // vector would invalidate.
    std::vector<const ZlibTable*> seen(8);
    std::vector<std::thread> threads;
    threads.emplace_back([] { zlib.Preload(); });
    for (const ZlibTable*& table : seen) {
        threads.emplace_back([&table] { table = &zlib.Get(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(loads, 1);
    for (const ZlibTable* table : seen) {
        EXPECT_EQ(table, &zlib.Get());
    }
    // The function is the library's own: the same as the one that the tests link.
    EXPECT_STREQ(zlib.Get().version(), zlibVersion());
    zlib.Preload();
    EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace host
