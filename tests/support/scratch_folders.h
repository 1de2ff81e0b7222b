// Empty data and package folders for one test.
#pragma once

#include <string>

#include "runtime/runtime.h"

namespace test {

/// While it lives, saves go to a temporary folder and packaged files come from another; then packaged files come again
/// from where they came before.
class ScratchFolders {
public:
    ScratchFolders();
    ~ScratchFolders();
    ScratchFolders(const ScratchFolders&) = delete;
    ScratchFolders& operator=(const ScratchFolders&) = delete;

    /// A path in the data folder.
    std::string Path(const std::string& name) const { return root_ + "/saves/" + name; }

    /// Puts a file under "Data/".
    void Package(const std::string& name, const quorvel::Bytes& content) const;

private:
    std::string root_;
    std::string previousPackages_;
};

}  // namespace test
