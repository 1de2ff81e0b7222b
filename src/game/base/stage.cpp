/*
 * Fills a stage from a binary stream in one fixed order: roads, course lines, walls with their
 * normals, then the replaced cells. The fields carry no tags, so each reader must consume exactly
 * its own bytes, or everything after it is misread. Loading replaces the stage's earlier contents.
 */
#include "game/base/stage.h"

#include "framework/io/stream_util.h"

namespace game {
namespace {

/// The file's other way of saying "no model".
constexpr int NO_MODEL = 255;

Array<Int2> ReadCourseLine(InputStream& stream) {
    const Array<Int2> points(StreamUtil::ReadByte(stream));
    for (auto& [x, y] : points) {
        x = StreamUtil::ReadShort(stream);
        y = StreamUtil::ReadShort(stream);
    }
    return points;
}

// All lines of a side come first, then all its normals; entry n of both arrays belongs to the same
// wall.
void ReadWalls(InputStream& stream, Array<Int4>& lines, Array<Float2>& normals) {
    const int count = StreamUtil::ReadByte(stream);
    lines = Array<Int4>(count);
    normals = Array<Float2>(count);
    for (int wall = 0; wall < count; wall++) {
        for (int& coordinate : lines[wall]) {
            coordinate = StreamUtil::ReadInt(stream);
        }
        for (float& component : normals[wall]) {
            component = StreamUtil::ReadFloat(stream);
        }
    }
}

Stage::Chip ReadChip(InputStream& stream) {
    Stage::Chip chip;
    chip.xi_ = StreamUtil::ReadShort(stream);
    chip.yi_ = StreamUtil::ReadShort(stream);
    const int layers = StreamUtil::ReadByte(stream);
    chip.layers_ = Array<int>(2 * layers);
    for (int layer = 0; layer < layers; layer++) {
        // Layer 1 with model 12 and frame 3 fills elements 2 and 3. A model of 255 is stored as
        // -1.
        const int model = StreamUtil::ReadShort(stream);
        chip.layers_[2 * layer] = model == NO_MODEL ? -1 : model;
        chip.layers_[2 * layer + 1] = StreamUtil::ReadUnsignedByte(stream);
    }
    return chip;
}

}  // namespace

void Stage::Load(InputStream& stream) {
    for (int& road : roads_) {
        road = StreamUtil::ReadShort(stream);
    }
    for (Array<Int2>& line : courseLines_) {
        line = ReadCourseLine(stream);
    }
    for (size_t side = 0; side < wallLines_.size(); side++) {
        ReadWalls(stream, wallLines_[side], wallNorms_[side]);
    }

    const int chipCount = StreamUtil::ReadInt(stream);
    // Checked before the old cells are cleared.
    if (chipCount < 0) ThrowNegativeLength(chipCount);
    chipList_.clear();
    for (int index = 0; index < chipCount; index++) {
        chipList_.push_back(ReadChip(stream));
    }
}

}  // namespace game
