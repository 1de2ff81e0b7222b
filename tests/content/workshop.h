// A temporary content folder for one test.
#pragma once

#include <gmock/gmock.h>

#include <string>

#include "content/driver/build.h"
#include "support/scratch_folders.h"

namespace content {

/// Starts with a few colours and the packages "a" (an archive) and "f" (a folder), and builds to where the game reads.
class Workshop : public testing::Test {
protected:
    Workshop();

    /// `name` is relative to the source folder.
    void Write(const std::string& name, const std::string& text) const;
    Compiler Load() const;
    /// Builds with the game's key and returns how many packages were compiled.
    int Build() const;
    /// All files of the output folder.
    Files Output() const;

    /// The picture of a drawing.
    Picture Sketch(const std::string& drawing) const;
    /// The message with which the build of `text`, as "main.tv", fails.
    std::string ErrorOf(const std::string& text) const;

private:
    test::ScratchFolders folders_;
};

}  // namespace content
