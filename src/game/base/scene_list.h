// The two display lists from which a map is drawn: one record for every sprite, balloon and gauge, each with a depth.
#pragma once

#include <array>
#include <span>

#include "game/core/scene_record.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class Image;
class Seb;
}  // namespace quorvel

namespace game {

using namespace quorvel;

class MapChip;

namespace app {

/// For `GOBJP_CHIP`.
int PackChip(const MapChip& chip);
/// The same for layer `layer` of the chip's cell.
int PackChip(const MapChip& chip, int layer);

void ClearZSortObjects();

/// Appends a record and returns it, until the next insertion, so that the caller can fill in its chip. The four
/// corner colours `vertexColos` have no effect on drawing.
SceneRecord& InsertGameObject(int zlist, int type, int id, int depth, int seb, int frame, int x, int y, int flag,
                              int layer, int alpha, const Array<int>& vertexColos = {});

/// Draws a list in the order inserted; the depth buffer does the ordering. `typeBits` has a bit for each type to draw.
void DrawZSortObjects(Graphics& g, int zlist, int64_t typeBits = GOBJTYPEBITS_ALL);

/// Draws a layer (-1: all) of a chip's sprite in the map's light; without a chip, plainly. Its cells, vertices,
/// texture coordinates, colours and triangles are locals, in place of the shared `DrawMapChip_chips`,
/// `DrawMapChip_vertices`, `DrawMapChip_texCoords`, `DrawMapChip_colors` and `DrawMapChip_indicies`.
void DrawMapChip(Graphics& g, float x, float y, const MapChip* mc, Seb& seb, const Array<Ref<Image>>& imgs, int frame,
                 int layer);

/// Sorts a list by depth; equal depths keep their order.
void Zsort(int zlist);

/// Sorts a[i..j] by depth; equal depths may change places.
void QuickSort(std::span<SceneRecord> a, int i, int j);
int Pivot(std::span<const SceneRecord> a, int i, int j);
int Partition(std::span<SceneRecord> a, int i, int j, int x);

}  // namespace app
}  // namespace game
