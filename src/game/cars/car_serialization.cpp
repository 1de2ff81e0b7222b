// A car's two byte forms: the one in the save, and the one that other players race against.
#include "framework/io/stream_util.h"
#include "game/cars/catalogue.h"
#include "game/cars/upload_checks.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/game_tables.h"
#include "game/core/parts.h"
#include "game/core/records/entry_data.h"
#include "game/core/stored_ids.h"

namespace game {

using namespace StreamUtil;

namespace {

// The first save formats that hold these fields
constexpr int LOCK_VERSION = 10;
constexpr int RESTRICTION_VERSION = 34;

/// A presence byte, then the record if there is one.
template <class T>
void WriteOptional(OutputStream& os, const Ref<T>& thing, void (T::*write)(OutputStream&) const) {
    // The writer is passed as a member function, so the same template serves the save form and the
    // upload form of a part.
    WriteBoolean(os, thing != nullptr);
    if (thing) (*thing.*write)(os);
}

template <class T>
Ref<T> ReadOptional(InputStream& stream, void (T::*read)(InputStream&)) {
    // A cleared presence byte gives null, so a slot read from the stream loses the part it held
    // before.
    if (!ReadBoolean(stream)) return nullptr;
    const Ref<T> thing = Make<T>();
    (*thing.*read)(stream);
    return thing;
}

}  // namespace

void Car::Serialize(OutputStream& os) const {
    WriteInt(os, id_);
    WriteString(os, name_);
    WriteInt(os, base_);
    WriteInt(os, drive_);
    WriteInt(os, developTime_);
    WriteByte(os, grade_);
    WriteInt(os, level_);
    WriteInt(os, exp_);
    // The count goes ahead of the specs and tells Deserialize how many to read. The parts below
    // have no such count: both sides walk the whole of parts_, so a change in its length would put
    // existing saves out of step.
    WriteByte(os, speck_.Length());
    WriteInts(os, speck_);
    for (const Ref<Parts>& parts : parts_) {
        WriteOptional(os, parts, &Parts::Serialize);
    }
    WriteInt(os, state_);
    WriteInt(os, analyzeData_);
    WriteInt(os, durability_);
    WriteFloat(os, repair_);
    WriteInt(os, color_);
    WriteInt(os, nitro_);
    WriteInt(os, kers_);
    WriteBoolean(os, isLots_);
    WriteBoolean(os, lock_);
    // A crew without members draws no development, and that must not stop the save.
    if (IsDevelop()) WriteInts(os, devExSpeck_ ? devExSpeck_ : Array<int>(CarData::SPECK_END));
    WriteOptional(os, devKit_, &CarKit::Serialize);
    WriteBoolean(os, restrictEntry_ != nullptr);
    // Only the id is written, as the race belongs to a table of the game; Deserialize looks it up
    // there again.
    if (restrictEntry_) WriteInt(os, restrictEntry_->id_);
}

// Reads in the exact order and widths of Serialize. Fields that came with a later format are read
// only if the save is new enough, and keep their present value otherwise.
void Car::Deserialize(InputStream& stream) {
    const int version = catalogue::GetSaveVersion();
    id_ = ReadInt(stream);
    name_ = ReadString(stream);
    base_ = CheckStoredId("car body", ReadInt(stream), App().carData_);
    drive_ = CheckOptionalStoredId("drive", ReadInt(stream), App().driveData_);
    developTime_ = ReadInt(stream);
    grade_ = ReadByte(stream);
    level_ = ReadInt(stream);
    exp_ = ReadInt(stream);
    const int speckCount = ReadByte(stream);
    speck_ = ReadInts(stream, speckCount);
    for (Ref<Parts>& parts : parts_) {
        parts = ReadOptional(stream, &Parts::Deserialize);
    }
    state_ = ReadInt(stream);
    analyzeData_ = ReadInt(stream);
    durability_ = ReadInt(stream);
    // A negative amount in the save is raised to 0.
    repair_ = std::max(ReadFloat(stream), 0.0f);
    color_ = ReadInt(stream);
    nitro_ = ReadInt(stream);
    kers_ = ReadInt(stream);
    isLots_ = ReadBoolean(stream);
    if (version >= LOCK_VERSION) lock_ = ReadBoolean(stream);
    // IsDevelop has to answer here as it did in Serialize, or these SPECK_END numbers would be
    // skipped or taken from the next field. That is why it is asked at the same point, after
    // state_ and the other fields above.
    if (IsDevelop()) devExSpeck_ = ReadInts(stream, CarData::SPECK_END);
    devKit_ = ReadOptional(stream, &CarKit::Deserialize);
    // The version test comes first, so that for an older save the presence byte is not read at
    // all.
    if (version >= RESTRICTION_VERSION && ReadBoolean(stream))
        restrictEntry_ = App().entryData_[CheckStoredId("race", ReadInt(stream), App().entryData_)];
}

// Narrower than the save: body, drive and level take a short or a byte, and development, kit, lock
// and race restriction are left out. Unlike in the save, the number of slots is written ahead of
// the parts.
void Car::SerializeUpload(OutputStream& os) const {
    WriteShort(os, catalogue::GetSaveVersion());
    WriteByte(os, UPLOAD_CODE);
    WriteShort(os, base_);
    WriteByte(os, drive_);
    WriteString(os, name_);
    WriteByte(os, parts_.Length());
    for (const Ref<Parts>& parts : parts_) {
        WriteOptional(os, parts, &Parts::SerializeUpload);
    }
    WriteByte(os, CarData::SPECK_END);
    for (int speckId = 0; speckId < CarData::SPECK_END; speckId++) {
        // Sends the spec with level, grade and tuning already counted, but without parts and drive
        // bonus. The parts travel separately above, and GetSpeck skips the level, grade and tuning
        // steps for a car in STATE_ONLINE, so nothing is counted twice.
        WriteInt(os, GetSpeck(speckId, false, false));
    }
    WriteByte(os, color_);
    WriteShort(os, level_);
    WriteByte(os, grade_);
}

void Car::DeserializeUpload(InputStream& stream) {
    const int version = ReadShort(stream);
    const int code = ReadByte(stream);
    // The version is read to reach the code behind it, and otherwise serves only this message.
    if (code != UPLOAD_CODE) throw Exception(Concat("ｷｬﾗｸﾀのﾃﾞｰﾀｺｰﾄﾞが不正:", version, ",", code));

    const int body = upload::CheckId("body", ReadShort(stream), App().carData_);
    const int drive = upload::CheckOptionalId("drive", ReadByte(stream), App().driveData_);
    // Has to follow the two ids, which it needs, and precede the rest, so that the values read
    // below replace those it sets.
    Init(-1, -1, body, drive);
    // A record without a name keeps the body's, so that the rival's car always has a name to show and to match.
    const String name = ReadString(stream);
    if (!name.IsNull()) name_ = name;

    // The count steers the loop, and PARTS_DATA_MAX is its upper limit. With fewer slots, the
    // remaining ones stay as Init left them.
    const int slots = upload::CheckRange("slot count", ReadByte(stream), 0, PARTS_DATA_MAX);
    for (int slot = 0; slot < slots; slot++) {
        parts_[slot] = ReadOptional(stream, &Parts::DeserializeUpload);
    }
    // A shorter list is accepted in the same way, and the specs past its end keep what Init gave
    // them.
    const int specks = upload::CheckRange("spec count", ReadByte(stream), 0, CarData::SPECK_END);
    for (int speckId = 0; speckId < specks; speckId++) {
        speck_[speckId] = ReadInt(stream);
    }
    // Both ends of the range are included, hence the minus 1 here, while GRADE_MAX is itself a
    // grade.
    color_ = upload::CheckRange("colour", ReadByte(stream), 0, TEAMCOLOR_END - 1);
    level_ = ReadShort(stream);
    grade_ = upload::CheckRange("grade", ReadByte(stream), 0, CarData::GRADE_MAX);
}

}  // namespace game
