// ImageAtlasUtil: the layouts of an earlier run's atlases, from which they can be filled again without packing.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "runtime/runtime.h"

namespace quorvel {
class Image;
}

namespace game {

using namespace quorvel;

/// A package to load, and the side of the atlases that its images go into.
struct PackageEntry {
    static constexpr int NO_ATLAS = -1;

    bool IsPacked() const { return atlasSize >= 0; }
    bool operator==(const PackageEntry&) const = default;

    int rsId = 0;
    int atlasSize = NO_ATLAS;
};

// The hints live from one `Load` to the next, and are used by one `Load` of the packages at a time.
namespace ImageAtlasUtil {

using Images = std::vector<Ref<Image>>;

/// The layout of one atlas, as an earlier run left it.
struct Hint {
    /// Where one image lies in the atlas.
    struct ImageInfo {
        bool Matches(const Image& image) const;

        String name_;
        int x_ = 0;
        int y_ = 0;
        int w_ = 0;
        int h_ = 0;
    };

    Hint(int index, const String& text);

    int atlasIndex_;
    String text_;
    /// One pair for each line of the atlas.
    std::vector<std::array<int, 2>> heightPointList_;
    /// The atlas's width and height: its number of lines.
    int imgSize() const { return static_cast<int>(heightPointList_.size()); }
    std::vector<ImageInfo> imgInfoList_;
};

/// The atlases read by the last `Load`.
inline constinit std::vector<Hint> hints_;
/// The list of packages that the hint data read by the last `Load` was made for.
inline constinit std::vector<PackageEntry> loadList_;

/// Reads hint data, which may be null or damaged. True when it was made for this list.
bool Load(const Bytes& dat, const std::vector<PackageEntry>& list);

/// Whether some atlas of that size holds nothing but these images, in their present sizes.
bool Check(int size, const Images& imgs);

/// Makes the atlases, empty but laid out. False when there is none.
bool SetHint();

/// `Image::NO_ATLAS` for an image that no hint names.
int GetAtlasIndex(const String& name);

/// Each image that is not null, in order, with the atlas that its hint names.
std::vector<std::pair<Ref<Image>, int>> GetImgList(const Images& imgs);

/// The hint data of the atlases that exist now, with `list`, the list in force, which they were made for.
Bytes Save(const std::vector<PackageEntry>& list);

}  // namespace ImageAtlasUtil

}  // namespace game
