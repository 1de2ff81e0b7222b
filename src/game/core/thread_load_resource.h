// ThreadLoadResource: loads a list of packages on the thread pool, and packs the images of some into atlases.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "game/core/image_atlas_util.h"

namespace quorvel {
class ResourceManager;
}

namespace game::ThreadLoadResource {

/// The package that is kept for an id, or null.
using GetResourceManager = std::function<Ref<ResourceManager>(int rsId)>;
using SetResourceManager = std::function<void(int rsId, Ref<ResourceManager> package)>;
// These fill a new package.
using LoadImage = std::function<void(int rsId, ResourceManager& package)>;
using LoadSound = std::function<void(ResourceManager& package)>;

/// For the progress bar: set while the counters count the images that are being packed.
inline constinit std::optional<std::array<int, 3>> LOAD_ATLAS_COLOR;

/// Replaces the list and all four functions. An atlas size is raised to a power of two, and must be at least 256.
void Init(std::vector<PackageEntry> list, GetResourceManager get, SetResourceManager set);

void RegistGetFunc(GetResourceManager get);
void RegistSetFunc(SetResourceManager set);
/// Without one, a package comes from the resource record of its id.
void RegistLoadImage(LoadImage img);
void RegistLoadSound(int rsId, LoadSound sound);

/// Blocks, and adds one to `loadCnt` for each package. It takes the hint data of an earlier run, or null, and returns
/// that of this one.
Bytes Load(const Bytes& atlasDat, int& loadCnt, int& loadMax);

/// Waits for the pool. `count` follows the jobs as they end, and finishes `max` above where it began.
void LoadWait(int& count, int max);

/// The smallest power of two that is not below `size`; 0 for no size.
int AdjustImgSize(int size);

/// `x` to the power `y`; 1 for a power below 1. It wraps as int arithmetic does.
int pow(int x, int y);

}  // namespace game::ThreadLoadResource
