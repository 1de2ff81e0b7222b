/*
 * Makes a uniquely named temporary folder that serves as the package folder, keeps the saves in a
 * subfolder of it, and removes the whole tree at the end.
 */
#include "support/scratch_folders.h"

#include <cstdlib>
#include <filesystem>

#include "host/files.h"

namespace test {

ScratchFolders::ScratchFolders()
    : root_(std::filesystem::temp_directory_path() / "torvane-XXXXXX"), previousPackages_(host::GetPackageFolder()) {
    // mkdtemp replaces the six X in place, so `Path` gives usable results only after this call.
    if (mkdtemp(root_.data()) == nullptr) throw quorvel::IOException("Cannot create " + root_);
    host::CreateFolders(Path(""));
    host::SetDataFolder(Path(""));
    host::SetPackageFolder(root_);
}

ScratchFolders::~ScratchFolders() {
    host::SetDataFolder("");
    host::SetPackageFolder(previousPackages_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void ScratchFolders::Package(const std::string& name, const quorvel::Bytes& content) const {
    host::WriteFile(root_ + "/Data/" + name, content.Span());
}

}  // namespace test
