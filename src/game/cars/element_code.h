// The packed element code: one int that names an item, a part or a car kit, so that tables and scripts can.
// Bits 28-31 hold the kind + 1, bits 16-19 the grade + 1, and bits 0-15 the record's id.
#pragma once

#include <optional>

#include "runtime/runtime.h"

namespace game {
class DataPack;
}

namespace game::app {

inline constexpr int ELEMENT_ITEM = 0;
inline constexpr int ELEMENT_PARTS = 1;
inline constexpr int ELEMENT_CARKIT = 2;

/// The fields of a code.
struct ElementInfo {
    /// An `ELEMENT_`; any other names nothing.
    int kind = -1;
    /// -1 when none is given.
    int grade = -1;
    int id = 0;
};

/// -1 for what is neither item, part nor kit. Count and options are not packed.
int PackElements(const DataPack& data);

/// Nothing for -1. The fields come back as a value, which allocates nothing either, in place of the one four-int array
/// `_unpackElements_result` (kind, a reserved slot that no caller reads, grade, id) that every call would overwrite, as
/// the project returns every scratch result; so two calls in a row each keep their own result.
std::optional<ElementInfo> UnpackElementsInfo(int value);

/// The item, or a new part or kit; null for a code that names nothing.
Ref<DataPack> UnpackElements(int value);

/// As above, but a code without a grade asks for a random one.
Ref<DataPack> UnpackElements(int value, int randomGradeBonus);

}  // namespace game::app
