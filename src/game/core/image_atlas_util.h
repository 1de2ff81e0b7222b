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

class ImageAtlasUtil {
public:
    using Images = std::vector<Ref<Image>>;

    /// Reads hint data, which may be null or damaged. True when it was made for this list.
    bool Load(const Bytes& dat, const std::vector<PackageEntry>& list);

    /// Whether some atlas of that size holds nothing but these images, in their present sizes.
    bool Check(int size, const Images& imgs) const;

    /// Makes the atlases, empty but laid out. False when there is none.
    bool SetHint() const;

    /// `Image::NO_ATLAS` for an image that no hint names.
    int GetAtlasIndex(const String& name) const;

    /// Each image that is not null, in order, with the atlas that its hint names.
    std::vector<std::pair<Ref<Image>, int>> GetImgList(const Images& imgs) const;

    /// The hint data of the atlases that exist now, which were made for `list`.
    static Bytes Save(const std::vector<PackageEntry>& list);

private:
    struct ImageInfo {
        bool Matches(const Image& image) const;

        String name_;
        int x_ = 0;
        int y_ = 0;
        int w_ = 0;
        int h_ = 0;
    };

    struct Hint {
        Hint(int index, const String& text);

        int atlasIndex_;
        String text_;
        /// One pair for each line of the atlas.
        std::vector<std::array<int, 2>> heightPointList_;
        /// The atlas's width and height: its number of lines.
        int imgSize() const { return static_cast<int>(heightPointList_.size()); }
        std::vector<ImageInfo> imgInfoList_;
    };

    std::vector<Hint> hints_;
};

}  // namespace game
