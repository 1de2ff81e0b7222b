// Compiles the packages of a project, each by the compiler of its kind.
#pragma once

#include <string>
#include <vector>

#include "content/package/package.h"
#include "content/picture/style.h"
#include "content/source/project.h"

namespace content {

class Compiler {
public:
    explicit Compiler(Project project);

    const Project& GetProject() const { return project_; }
    const ArtKit& GetKit() const { return kit_; }

    Package Compile(const PackageSource& source) const;

    /// Changes whenever anything changes that the package is made from, including the packages that it `needs`.
    uint64_t Fingerprint(const PackageSource& source) const;

    /// The game's index constants that belong to a package (by its `names=` prefix) and that no item fills,
    /// and the ids that it names and no table has.
    std::vector<std::string> FindMissingIndexes() const;

private:
    void AddSource(const PackageSource& source, Hash& hash) const;

    Project project_;
    ArtKit kit_;
    Hash kitHash_;
};

}  // namespace content
