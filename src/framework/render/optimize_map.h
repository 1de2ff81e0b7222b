// Optimisation maps (".opt"): how a logical picture is put together from pieces of smaller, packed textures.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

class DataInputStream;
class Image;
class InputStream;

/// The part of `Image` that holds its map. The picture is cut either into a grid of blocks or into sprite regions;
/// each of them is drawn as up to `optimizePass_` pieces.
class OptimizeMap {
public:
    static constexpr int OPT_REF = 0;  ///< Index into `images_`; -1 is the image itself.
    static constexpr int OPT_X = 1;    ///< With `OPT_Y`: the piece's place inside its block or region.
    static constexpr int OPT_Y = 2;
    static constexpr int OPT_SRCX = 3;
    static constexpr int OPT_SRCY = 4;
    static constexpr int OPT_SRCW = 5;
    static constexpr int OPT_SRCH = 6;
    static constexpr int OPT_END = 7;

    static constexpr int OPTSEB_U = 0;
    static constexpr int OPTSEB_V = 1;
    static constexpr int OPTSEB_W = 2;
    static constexpr int OPTSEB_H = 3;
    static constexpr int OPTSEB_END = 4;

    using Piece = std::array<int, OPT_END>;
    using SpriteRegion = std::array<int, OPTSEB_END>;

    /// The option file of a package entry: "title.png,bi" gives "title.opt". Throws for a name without ".".
    static String GetOptionFile(const String& file);

    /// Replaces the map; `images` (may be null) is what the pieces' references index; null data does nothing.
    /// Damaged data throws and changes nothing: the map is read aside and only then taken, where setting the fields
    /// as it reads would leave an image that says it has a map (`optimizePass_` 1) without its slots, whose every
    /// draw would then fail on an index.
    void LoadOptimize(InputStream& stream, Array<Ref<Image>> images);
    void LoadOptimize(const Bytes& data, Array<Ref<Image>> images);

    bool HasOptimize() const { return optimizePass_ != 0; }
    /// True for a map of sprite regions.
    bool HasOptimizeSeb() const { return optimizeBlockWidth_ < 0; }

    // The look-ups return values in place of the shared result arrays `getOptimize_result` (the pieces) and
    // `getOptimizeSeb_result` (the sprite rectangles).

    /// The piece of a block, or of sprite region `bx` (with `by` 0), in one pass; nothing for an empty slot.
    std::optional<Piece> GetOptimize(int bx, int by, int passIndex) const;
    /// Piece `index` of the byte table (`type` 0) or of the 16-bit table (`type` 1).
    Piece GetOptimize(int type, int index) const;
    /// The piece that a slot names: the top bit chooses the table, the others are the index.
    Piece GetOptimize(int8_t access) const { return GetOptimize(access < 0 ? 1 : 0, access & INT8_MAX); }
    Piece GetOptimize(int16_t access) const { return GetOptimize(access < 0 ? 1 : 0, access & INT16_MAX); }

    /// The sprite rectangle that region `index` replaces.
    SpriteRegion GetOptimizeSeb(int index) const;
    /// The first region that replaces this sprite rectangle, or -1.
    int FindOptimizeSeb(const SpriteRegion& sprite) const;

    int optimizeBlockWidth_ = 0;  ///< -1 for sprite regions.
    int optimizeBlockHeight_ = 0;
    int optimizeWidthNum_ = 0;  ///< Blocks in a row; 0 for sprite regions.
    int optimizeHeightNum_ = 0;
    int optimizePass_ = 0;  ///< 0 without a map.
    /// `u`, `v`, `w`, `h` of each region; a region whose `u` is 255 holds 255 and its index in `optimizeSebEx_`.
    /// Both are empty for a block map.
    std::vector<uint8_t> optimizeSeb_;
    std::vector<int16_t> optimizeSebEx_;
    Array<Ref<Image>> images_;

private:
    using Cells = std::vector<std::vector<Piece>>;

    Cells ReadBlocks(DataInputStream& in, int blockWidth);
    Cells ReadSpriteRegions(DataInputStream& in);
    void BuildSlots(const Cells& cells);
    void StoreSpriteRegion(const SpriteRegion& region);
    int16_t StorePiece(const Piece& piece);

    std::vector<std::array<uint8_t, OPT_END>> optimize_;
    std::vector<std::array<int16_t, OPT_END>> optimizeEx_;
    /// The slots, in bytes while the indexes allow it: only one of the two is filled.
    std::vector<int8_t> optimizeAccess_;
    std::vector<int16_t> optimizeAccessL_;
};

}  // namespace quorvel
