/*
 * Stores the take-over tables in one block of the system save and reads them back. The block is a
 * bare run of values without row counts, so loading and saving must go through the same tables in
 * the same order and with the same row formats. The grids are sized from the car, parts and
 * character tables, which must therefore be loaded first.
 */
#include "game/core/take_data.h"

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"

namespace game {
namespace {

/// A stored row has a signed byte for each column, but a short for those from `firstWide` to `lastWide`.
struct RowFormat {
    int firstWide = -1;
    int lastWide = -1;

    // The default of -1 for both ends matches no column, as columns count from 0, so such a row is
    // bytes throughout.
    bool IsWide(int column) const { return column >= firstWide && column <= lastWide; }
};

// Columns 1 to 4 are shorts and the other six are bytes, which makes 4 * 2 + 6 = 14 bytes a car.
constexpr RowFormat CAR_ROW{TAKECAR_SPEED, TAKECAR_DURABILITY};
constexpr RowFormat PARTS_ROW{TAKEPARTS_BONUS1, TAKEPARTS_BONUS5};
constexpr RowFormat CHARA_ROW{};

void ReadRows(InputStream& stream, const Array<Array<int>>& rows, RowFormat format) {
    for (const Array<int>& row : rows) {
        for (int column = 0; column < row.Length(); column++) {
            row[column] = format.IsWide(column) ? StreamUtil::ReadShort(stream) : StreamUtil::ReadByte(stream);
        }
    }
}

void WriteRows(OutputStream& os, const Array<Array<int>>& rows, RowFormat format) {
    for (const Array<int>& row : rows) {
        for (int column = 0; column < row.Length(); column++) {
            if (format.IsWide(column)) {
                StreamUtil::WriteShort(os, row[column]);
            } else {
                StreamUtil::WriteByte(os, row[column]);
            }
        }
    }
}

}  // namespace

void app::LoadTakeData() {
    AppData& state = App();
    state.takeCars_ = MakeGrid<int>(state.carData_.Length(), TAKECAR_END);
    state.takeParts_ = MakeGrid<int>(state.partsData_.Length(), TAKEPARTS_END);
    state.takeCharas_ = MakeGrid<int>(state.characters_.Length(), TAKECHARA_END);

    const Bytes block = state.sysSave_->bins[SYSSAVEB_TAKEDATA];
    // With nothing stored yet, the new grids stay as they were made.
    if (block.Length() == 0) return;
    ByteArrayInputStream stream(block);
    ReadRows(stream, state.takeCars_, CAR_ROW);
    ReadRows(stream, state.takeParts_, PARTS_ROW);
    ReadRows(stream, state.takeCharas_, CHARA_ROW);
}

void app::SaveTakeData() {
    AppData& state = App();
    ByteArrayOutputStream os;
    WriteRows(os, state.takeCars_, CAR_ROW);
    WriteRows(os, state.takeParts_, PARTS_ROW);
    WriteRows(os, state.takeCharas_, CHARA_ROW);
    state.sysSave_->bins[SYSSAVEB_TAKEDATA] = os.ToByteArray();
    state.SaveSystem();
}

}  // namespace game
