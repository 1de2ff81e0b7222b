// One runtime atlas: a large texture into which small images are packed, so that they draw with one material.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "framework/render/image.h"
#include "runtime/runtime.h"

namespace quorvel {

class ImageAtlas;

/// A rectangle of an atlas, y from the top: an image's place, a hint's line or a freed space. Its fields are set
/// where it is made, so it has no setters and no constructor from its atlas, and no hash, as nothing keys by it.
struct AtlasRegion {
    /// As the `X` of a hint: the image did not fit.
    static constexpr int UNPLACED = -1;

    bool IsValid() const { return Valid; }
    /// Unlinks the region from its image and its atlas.
    void Dispose();

    Weak<ImageAtlas> Atlas;
    Ref<quorvel::Image> Image;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    host::PixelVector Pixels;  ///< Only while the image is being moved.
    bool Valid = false;        ///< The image's pixels are here.
    bool Hint = false;         ///< The place comes from a hint.
    int AlphaType = quorvel::Image::ALPHATYPE_UNKNOWN;
};

/// Packs along a skyline, and reuses the spaces of removed images. Its state can be written as a hint text, which makes
/// the same images land at the same places again. Reached through `ImageAtlasManager`.
class ImageAtlas : public Object {
public:
    using AtlasRegion = quorvel::AtlasRegion;

    static constexpr int BSP_WIDTH = 32;
    static constexpr int BSP_HEIGHT = 32;
    /// Free pixels between images.
    static constexpr int MARGIN = 1;

    enum class Types {
        Create,  ///< Filled by packing.
        Load,    ///< A prepared picture with its hint.
    };

    /// The first free row `Y` of column `X`; an aggregate, made with its two values.
    struct HeightPoint {
        int X = 0;
        int Y = 0;
    };

    struct AtlasInfo {
        int totalPixels = 0;
        int usedPixels = 0;
        int fragmentPixels = 0;  ///< In freed spaces.
        int totalImages = 0;
        int atlasImages = 0;  ///< Those that fit.
    };

    /// The sides are rounded up to powers of two.
    static Ref<ImageAtlas> CreateImageAtlas(int id, int width, int height, Image::Format format,
                                            Image::Filter filterMode);
    /// Sorts in place, the tallest first; null images and those without an atlas id keep their order at the end. A
    /// stable sort, which orders as a bubble sort that never swaps equal keys.
    static Array<Ref<Image>> SortForAtlas(const Array<Ref<Image>>& images);

    /// The image's region, which is invalid when it did not fit.
    Ref<AtlasRegion> ImageToAtlas(const Ref<Image>& image);
    /// Gives the image its own texture back and removes it.
    void AtlasToImage(Image& image);
    void AtlasToImages();
    /// Removes the image without saving its pixels.
    void RemoveAtlas(Image& image);
    /// Levels the skyline at its highest point.
    void RaiseHeightMap();
    /// Packs everything anew, if anything changed since the last time.
    void Compaction();
    void Apply();
    /// Forgets every image; a hint stays in force.
    void Reset();
    void Dispose();

    String GetHint() const;
    /// Empties the atlas and reserves the hint's places, except those of `excludeFiles`. A malformed hint is logged
    /// and ignored.
    void SetHint(const String& data, const Array<String>& excludeFiles = nullptr);

    /// Makes `image` the atlas's texture, holding what `hint` lists.
    void Load(Ref<Image> image, const String& hint, const Array<String>& excludeFiles);
    /// An image over the prepared picture, when the hint lists `file` with the size in the header of `data`.
    Ref<Image> LoadImageFromAtlas(const String& file, const Bytes& data);

    const Ref<Image>& GetImage() const { return imgAtlas_; }
    /// The five counts together, in place of five out parameters.
    AtlasInfo GetAtlasInfo() const;
    /// With `trim`, only as far as images reach.
    Bytes GetPng(bool trim = false) const;

    /// The key under which a hint knows an image; public for the developer dump, which finds duplicates by it.
    static String GetHintKey(const String& name, int width, int height);

    int id_ = 0;
    Types type_ = Types::Create;
    Ref<Image> imgAtlas_;
    /// Of every image given to the atlas, placed or not, in order of arrival: a list of regions, each naming its
    /// image, in place of a map from image to region, which only this order and a lookup through the image read.
    std::vector<Ref<AtlasRegion>> regions_;
    bool reservedApply_ = false;

private:
    Ref<AtlasRegion> AddRegion(const Ref<Image>& image, int width, int height);
    bool Holds(const Image& image) const;
    void SetTextureImage(Ref<Image> image);

    void Pack(const Ref<AtlasRegion>& region);
    bool PackByHint(AtlasRegion& region);
    bool PackOnSkyline(AtlasRegion& region);
    void PackInSpace(AtlasRegion& region, const Ref<AtlasRegion>& space);
    void PlaceAt(AtlasRegion& region, int x, int y);
    bool Collides(const HeightPoint& point, int width, int height);
    void Repack();

    void ResetLayout();
    void CopyHintSkyline();
    void ParseHint(const String& data, const Array<String>& excludeFiles);
    void RegistBSP(const Ref<AtlasRegion>& region);
    void UnregistBSP(const Ref<AtlasRegion>& region);
    /// Calls `visit` with every cell of the rectangle's cell range until it returns true. It stands for `GetBspRect`,
    /// whose range it works out in locals in place of the shared `GetBspRect_Result`; a collision test reads the
    /// cells' regions where they lie, in place of gathering them into a shared `bspList_`.
    template <class Visit>
    bool VisitCells(int x, int y, int width, int height, const Visit& visit);
    Bytes GetTrimmedPng() const;

    std::vector<Ref<AtlasRegion>> spaces_;
    std::vector<HeightPoint> heightMap_;  ///< One point per column, in the order in which they are tried.
    bool change_ = false;
    /// By row and column of cells: the regions, hints and spaces near each.
    std::vector<std::vector<std::vector<Ref<AtlasRegion>>>> bspMap_;
    std::map<String, Ref<AtlasRegion>> hintRegions_;
    std::vector<HeightPoint> hintHeightMap_;
};

}  // namespace quorvel
