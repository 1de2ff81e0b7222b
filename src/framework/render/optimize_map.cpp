// Reads optimisation maps and looks their pieces up.
#include "framework/render/optimize_map.h"

#include <algorithm>
#include <utility>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/data_input_stream.h"

namespace quorvel {
namespace {

using Piece = OptimizeMap::Piece;

/// As the first byte of a file: sprite regions follow, not a block width.
constexpr int SPRITE_REGION_MARKER = 255;
constexpr int EMPTY_SLOT = -1;
/// The highest indexes that a slot can hold without looking like `EMPTY_SLOT`.
constexpr size_t BYTE_SLOT_INDEX_MAX = INT8_MAX - 1;
constexpr size_t WIDE_SLOT_INDEX_MAX = INT16_MAX - 1;

int ReadUnsignedByte(DataInputStream& in) {
    return in.ReadByte() & 0xFF;
}

/// A count is a signed byte; a negative one fails the load as damage, since the tables would be sized by it.
int ReadCount(DataInputStream& in) {
    const int count = in.ReadByte();
    if (count < 0) {
        throw FormatException("LoadOptimize: negative count");
    }
    return count;
}

/// `count` pieces follow a signed piece count; a negative one has none.
std::vector<Piece> ReadPieces(DataInputStream& in, int count) {
    std::vector<Piece> pieces(static_cast<size_t>(std::max(count, 0)));
    for (Piece& piece : pieces) {
        std::ranges::generate(piece, [&] { return in.ReadShort(); });
    }
    return pieces;
}

bool FitsBytes(const Piece& piece) {
    return std::in_range<int8_t>(piece[OptimizeMap::OPT_REF]) &&
           std::all_of(piece.begin() + OptimizeMap::OPT_X, piece.end(), std::in_range<uint8_t, int>);
}

template <class To, class From>
std::array<To, OptimizeMap::OPT_END> ConvertPiece(const std::array<From, OptimizeMap::OPT_END>& piece) {
    std::array<To, OptimizeMap::OPT_END> converted{};
    std::ranges::transform(piece, converted.begin(), [](From value) { return static_cast<To>(value); });
    return converted;
}

int8_t NarrowSlot(int16_t slot) {
    return static_cast<int8_t>((slot & INT8_MAX) | (slot < 0 ? INT8_MIN : 0));
}

}  // namespace

String OptimizeMap::GetOptionFile(const String& file) {
    const String name = file.Split(u',')[0];
    return name.Substring(0, name.LastIndexOf(u'.')) + ".opt";
}

void OptimizeMap::LoadOptimize(const Bytes& data, Array<Ref<Image>> images) {
    if (data) {
        ByteArrayInputStream stream(data);
        LoadOptimize(stream, std::move(images));
    }
}

void OptimizeMap::LoadOptimize(InputStream& stream, Array<Ref<Image>> images) {
    DataInputStream in(stream);
    OptimizeMap map;
    const int first = ReadUnsignedByte(in);
    map.BuildSlots(first == SPRITE_REGION_MARKER ? map.ReadSpriteRegions(in) : map.ReadBlocks(in, first));
    map.images_ = std::move(images);
    *this = std::move(map);
}

OptimizeMap::Cells OptimizeMap::ReadBlocks(DataInputStream& in, int blockWidth) {
    optimizeBlockWidth_ = blockWidth;
    optimizeBlockHeight_ = ReadUnsignedByte(in);
    optimizeWidthNum_ = ReadCount(in);
    optimizeHeightNum_ = ReadCount(in);
    Cells blocks(static_cast<size_t>(optimizeWidthNum_ * optimizeHeightNum_));
    for (std::vector<Piece>& block : blocks) {
        block = ReadPieces(in, in.ReadByte());
    }
    return blocks;
}

OptimizeMap::Cells OptimizeMap::ReadSpriteRegions(DataInputStream& in) {
    optimizeBlockWidth_ = -1;
    optimizeBlockHeight_ = -1;
    Cells regions(static_cast<size_t>(ReadCount(in)));
    for (std::vector<Piece>& region : regions) {
        const int count = in.ReadByte();
        SpriteRegion sprite{};
        std::ranges::generate(sprite, [&] { return ReadUnsignedByte(in); });
        StoreSpriteRegion(sprite);
        region = ReadPieces(in, count);
    }
    return regions;
}

void OptimizeMap::BuildSlots(const Cells& cells) {
    size_t passes = 1;
    for (const std::vector<Piece>& cell : cells) {
        passes = std::max(passes, cell.size());
    }
    optimizePass_ = static_cast<int>(passes);

    std::vector<int16_t> slots;
    for (const std::vector<Piece>& cell : cells) {
        for (size_t pass = 0; pass < passes; ++pass) {
            slots.push_back(pass < cell.size() ? StorePiece(cell[pass]) : int16_t{EMPTY_SLOT});
        }
    }
    // The largest index decides, so a table of exactly 127 pieces (index 126) still has byte slots, not 16-bit ones.
    if (std::max(optimize_.size(), optimizeEx_.size()) <= BYTE_SLOT_INDEX_MAX + 1) {
        std::ranges::transform(slots, std::back_inserter(optimizeAccess_), NarrowSlot);
    } else {
        optimizeAccessL_ = std::move(slots);
    }
}

int16_t OptimizeMap::StorePiece(const Piece& piece) {
    const bool fitsBytes = FitsBytes(piece);
    const size_t index = fitsBytes ? optimize_.size() : optimizeEx_.size();
    // A 16-bit slot holds 15 bits of index, and the 16-bit table's index 32,767 would read as an empty slot: a map
    // with more pieces fails its load, where the slots would name other pieces or none.
    if (index > (fitsBytes ? size_t{INT16_MAX} : WIDE_SLOT_INDEX_MAX)) {
        throw FormatException("LoadOptimize: too many pieces");
    }
    if (fitsBytes) {
        optimize_.push_back(ConvertPiece<uint8_t>(piece));
        return static_cast<int16_t>(index);
    }
    optimizeEx_.push_back(ConvertPiece<int16_t>(piece));
    return static_cast<int16_t>(static_cast<int>(index) | INT16_MIN);
}

std::optional<Piece> OptimizeMap::GetOptimize(int bx, int by, int passIndex) const {
    const auto lookUp = [&](const auto& slots) -> std::optional<Piece> {
        const auto slot = At(slots, passIndex + optimizePass_ * (bx + by * optimizeWidthNum_));
        return slot == EMPTY_SLOT ? std::nullopt : std::optional(GetOptimize(slot));
    };
    return optimizeAccessL_.empty() ? lookUp(optimizeAccess_) : lookUp(optimizeAccessL_);
}

Piece OptimizeMap::GetOptimize(int type, int index) const {
    if (type != 0) {
        return ConvertPiece<int>(At(optimizeEx_, index));
    }
    Piece piece = ConvertPiece<int>(At(optimize_, index));
    piece[OPT_REF] = static_cast<int8_t>(piece[OPT_REF]);
    return piece;
}

void OptimizeMap::StoreSpriteRegion(const SpriteRegion& region) {
    if (region[OPTSEB_U] != SPRITE_REGION_MARKER) {
        for (const int value : region) {
            optimizeSeb_.push_back(static_cast<uint8_t>(value));
        }
        return;
    }
    // At most 127 regions, so the index fits its signed byte.
    const size_t index = optimizeSebEx_.size() / OPTSEB_END;
    optimizeSeb_.insert(optimizeSeb_.end(), {SPRITE_REGION_MARKER, static_cast<uint8_t>(index), 0, 0});
    for (const int value : region) {
        optimizeSebEx_.push_back(static_cast<int16_t>(value));
    }
}

OptimizeMap::SpriteRegion OptimizeMap::GetOptimizeSeb(int index) const {
    CheckIndex(index, static_cast<int64_t>(optimizeSeb_.size() / OPTSEB_END));
    const size_t first = static_cast<size_t>(index) * OPTSEB_END;
    SpriteRegion region{};
    if (optimizeSeb_[first] == SPRITE_REGION_MARKER) {
        const size_t extended = static_cast<size_t>(static_cast<int8_t>(optimizeSeb_[first + 1])) * OPTSEB_END;
        for (size_t i = 0; i < OPTSEB_END; ++i) {
            region[i] = At(optimizeSebEx_, extended + i);
        }
        return region;
    }
    for (size_t i = 0; i < OPTSEB_END; ++i) {
        region[i] = optimizeSeb_[first + i];
    }
    return region;
}

int OptimizeMap::FindOptimizeSeb(const SpriteRegion& sprite) const {
    const int regions = static_cast<int>(optimizeSeb_.size()) / OPTSEB_END;
    for (int index = 0; index < regions; ++index) {
        if (GetOptimizeSeb(index) == sprite) return index;
    }
    return -1;
}

}  // namespace quorvel
