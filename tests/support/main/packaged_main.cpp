// The main of the test programs that read packaged files. Their tests read only what they package themselves, in a
// scratch folder, unless they ask for the build's own packages.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/files.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    std::string packages = std::filesystem::temp_directory_path() / "torvane-packages-XXXXXX";
    if (mkdtemp(packages.data()) == nullptr) return EXIT_FAILURE;
    host::SetPackageFolder(packages);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(packages, ignored);
    return result;
}
