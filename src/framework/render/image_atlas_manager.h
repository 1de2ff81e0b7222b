// The owner of the numbered runtime atlases.
#pragma once

#include <vector>

#include "framework/render/image_atlas.h"
#include "runtime/runtime.h"

namespace quorvel {

class ImageAtlasManager {
public:
    static constexpr int DEFAULT_SIZE = 512;
    static constexpr int ALL_ATLASES = -1;

    static ImageAtlasManager& GetInstance();

    /// Makes atlas `id`, or empties the one there when it has this size and format.
    void CreateImageAtlas(int id, int width, int height, Image::Format format, Image::Filter filterMode);

    /// Places images into the atlases `id` to `id + max - 1`, which are made `size` x `size` (below 1: as they are, or
    /// `DEFAULT_SIZE`). `hint` (may be null) is given to the first. What does not fit keeps its own texture.
    void ImageToAtlas(int id, int max, int size, const Array<Ref<Image>>& images, const String& hint);
    void ImageToAtlas(int id, int size, const Array<Ref<Image>>& images, const String& hint);
    /// For `Image`; others call `Image::SetImageAtlasId`. This, `CreateImageAtlas`, `AtlasToImage`, `RemoveAtlas`,
    /// `Compaction` and `Dispose` do their texture work on the UI thread and wait for it, so that loaders on workers
    /// may call them.
    Image::Result ImageToAtlas(int id, const Ref<Image>& image);
    void AtlasToImage(Image& image);
    void RemoveAtlas(Image& image);

    /// Repacks one atlas, or `ALL_ATLASES`.
    void Compaction(int id);
    /// The images get their own textures back.
    void Dispose();
    void Dispose(int id);

    /// Makes atlas `id` from a prepared picture; packages then take the images that `hint` lists from it.
    void LoadImageAtlas(int id, const Ref<Image>& image, const String& hint, const Array<String>& excludeFiles);
    Ref<Image> LoadImageFromAtlas(const String& file, const Bytes& data);

    /// The number of slots, empty ones included.
    int GetAtlasCount() const { return static_cast<int>(imageAtlas_.size()); }
    Ref<ImageAtlas> GetAtlas(int id) const { return At(imageAtlas_, id); }
    /// A disabled manager keeps its atlases but places and compacts nothing.
    void SetEnable(bool enable) { enable_ = enable; }

    /// For developers: replaces the folder "atlas/" of the data folder by the pictures and hints of the atlases.
    void SavePng() const;
    void SavePng(int id) const;

    bool enable_ = true;
    bool loadAtlas_ = false;       ///< A prepared atlas has been loaded.
    bool isAtlasLoading_ = false;  ///< Atlases made now get no texture of their own.
    bool LockApply = false;        ///< Placements leave `Apply` to the end of the batch.

private:
    Image::Result PlaceOnUiThread(int id, const Ref<Image>& image);
    Ref<ImageAtlas> FindAtlas(int id) const;
    void CheckAtlas(int id, int size);
    void EndBatch();

    std::vector<Ref<ImageAtlas>> imageAtlas_;
};

}  // namespace quorvel
