// A person's two records: the one in the save, and the short one that travels to other players.
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/records/character.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/team_data.h"

namespace game {

using namespace StreamUtil;

namespace {

// The first save formats that count hires, that have today's growth of hope, and that upload the tension.
constexpr int VERSION_EMPLOY_COUNT = 2;
// In saves below this format, AdjustLoadedHope halves what was gained in hope.
constexpr int VERSION_SLOW_HOPE = 6;
constexpr int VERSION_UPLOAD_TENSION = 15;

constexpr int CIRCUIT_LEARNING_MAX = std::numeric_limits<int8_t>::max();

/// Rivals never change, so only what the table says of them counts.
bool HasPersonalBlock(const Character& chara, int teamId) {
    // Serialize asks with the current team and Deserialize with the saved one. Both must get the
    // same answer, or every later field is read from the wrong place, so the test may rest only on
    // what is known before the block: type, flags and team id.
    if (chara.type_ == Character::TYPE_CREATE) return true;
    return !chara.Check(Character::FLAG_SPECIAL) && (teamId == -1 || teamId == Character::PLAYER_TEAM);
}

bool HasAuraBlock(const Character& chara, int teamId) {
    // The reader and the writer have to agree here as well. A team id of -1 is enough for a
    // personal block but not for this one, unless the driver is a created person.
    return chara.IsDriver() && (teamId == Character::PLAYER_TEAM || chara.type_ == Character::TYPE_CREATE);
}

int CountSkills(const Character& chara, int minLevel) {
    // The count is written ahead of the entries, so minLevel must match the loop that follows it:
    // 0 goes with WriteSkills, which passes over negative levels, and 1 with SerializeUpload,
    // which passes over levels below 1.
    return static_cast<int>(std::ranges::count_if(chara.skillLevels_, [=](int level) { return level >= minLevel; }));
}

// What a visitor has in place of a table line

void WriteIdentity(OutputStream& os, const Character& chara) {
    // The fields carry no names or tags. Here and in the other pairs, a change to the order or
    // width in the writer needs the same change in the reader.
    WriteInt(os, chara.id_);
    WriteInt(os, chara.head_);
    WriteInt(os, chara.gender_);
    WriteArray(os, chara.body_);
    WriteInt(os, chara.talk_);
    WriteInt(os, chara.flag_);
}

void ReadIdentity(InputStream& stream, Character& chara) {
    chara.id_ = ReadInt(stream);
    chara.head_ = ReadInt(stream);
    chara.gender_ = ReadInt(stream);
    chara.body_ = ReadArray<Array<int>>(stream);
    chara.talk_ = ReadInt(stream);
    chara.flag_ = ReadInt(stream);
}

// Statuses, contract and results

void WriteStatuses(OutputStream& os, const Array<int>& statuses) {
    for (const int status : Character::MAIN_STATUS) {
        // Two bytes hold a status up to 32,767. The upload writes its statuses as four-byte
        // numbers, so it cannot share this pair.
        WriteShort(os, statuses[status]);
    }
}

void ReadStatuses(InputStream& stream, const Array<int>& statuses) {
    for (const int status : Character::MAIN_STATUS) {
        // Fills the person's own array in place, so that array must already exist. Statuses
        // outside MAIN_STATUS keep what they had.
        statuses[status] = ReadShort(stream);
    }
}

void WritePersonal(OutputStream& os, const Character& chara) {
    WriteStatuses(os, chara.status_);
    WriteStatuses(os, chara.trainingStatus_);
    WriteShort(os, chara.energy_);
    WriteLong(os, chara.energyHealTime_);
    WriteShort(os, chara.contract_);
    WriteLong(os, chara.offerTime_);
    WriteBoolean(os, chara.isOffer_);
    WriteLong(os, chara.contractLastCheckTime_);
    WriteInt(os, chara.level_);
    WriteLong(os, chara.layoffWaitTime_);
    // The number of records comes first, then a key and a count for each, which is the shape that
    // ReadPersonal builds again.
    WriteShort(os, chara.raceRecord_.Size());
    for (const Array<int>& record : chara.raceRecord_) {
        WriteInt(os, record[0]);
        WriteShort(os, record[1]);
    }
    // The results of entries close the block for drivers alone. The reader repeats this test, so
    // the person's trade must be settled before the block is read.
    if (!chara.IsDriver()) return;
    WriteInt(os, chara.entryCount_);
    WriteInt(os, chara.entryWin_);
    WriteInt(os, chara.sponsorPoint_);
    WriteInt(os, chara.prizeTotal_);
}

void ReadPersonal(InputStream& stream, Character& chara) {
    ReadStatuses(stream, chara.status_);
    ReadStatuses(stream, chara.trainingStatus_);
    chara.energy_ = ReadShort(stream);
    chara.energyHealTime_ = ReadLong(stream);
    chara.contract_ = ReadShort(stream);
    chara.offerTime_ = ReadLong(stream);
    chara.isOffer_ = ReadBoolean(stream);
    chara.contractLastCheckTime_ = ReadLong(stream);
    chara.level_ = ReadInt(stream);
    chara.layoffWaitTime_ = ReadLong(stream);
    for (int left = ReadShort(stream); left > 0; left--) {
        const int key = ReadInt(stream);
        const int count = ReadShort(stream);
        // Appends to the list, so records that were there before reading would stay in it.
        chara.raceRecord_.Add({key, count});
    }
    if (!chara.IsDriver()) return;
    chara.entryCount_ = ReadInt(stream);
    chara.entryWin_ = ReadInt(stream);
    chara.sponsorPoint_ = ReadInt(stream);
    chara.prizeTotal_ = ReadInt(stream);
}

// Aura

void WriteAura(OutputStream& os, const Character& chara) {
    // The levels, the type and the wait take one byte each, so a number beyond a byte's range
    // would not survive the save.
    WriteByte(os, chara.auraLevel_);
    WriteInt(os, chara.auraBuf_);
    WriteByte(os, chara.useAuraType_);
    WriteByte(os, chara.useAuraLevel_);
    WriteByte(os, chara.delayAuraLevel_);
    WriteByte(os, chara.delayAuraWait_);
    WriteShort(os, chara.useAuraFrame_);
}

void ReadAura(InputStream& stream, Character& chara) {
    chara.auraLevel_ = ReadByte(stream);
    chara.auraBuf_ = ReadInt(stream);
    chara.useAuraType_ = ReadByte(stream);
    chara.useAuraLevel_ = ReadByte(stream);
    chara.delayAuraLevel_ = ReadByte(stream);
    chara.delayAuraWait_ = ReadByte(stream);
    chara.useAuraFrame_ = ReadShort(stream);
}

// Fans

void WriteFans(OutputStream& os, const Character& chara) {
    WriteInt(os, chara.audienceHope_);
    WriteInt(os, chara.fans_);
    WriteInt(os, chara.fanGauge_);
    WriteBoolean(os, chara.fansComplete_);
    WriteInt(os, chara.totalGift_);
    WriteArray(os, chara.giftCount_);
}

void ReadFans(InputStream& stream, Character& chara) {
    chara.audienceHope_ = ReadInt(stream);
    chara.fans_ = ReadInt(stream);
    chara.fanGauge_ = ReadInt(stream);
    chara.fansComplete_ = ReadBoolean(stream);
    chara.totalGift_ = ReadInt(stream);
    chara.giftCount_ = ReadArray(stream, chara.giftCount_);
}

void AdjustLoadedHope(Character& chara) {
    // Needs the loaded hope in place, hence the call after ReadFans. A forced hope goes back to
    // its first value, which leaves the step below nothing to halve for a person with both flags.
    if (chara.Check(Character::FLAG_FORCE_AUDIENCE)) chara.audienceHope_ = chara.firstAudienceHope_;
    if (chara.Check(Character::FLAG_AUDIENCE) && SaveInt(SAVEI_SAVEDATA_VERSION) < VERSION_SLOW_HOPE) {
        // Only the part gained is halved: a first hope of 100 and a saved 300 give 200.
        chara.audienceHope_ = chara.firstAudienceHope_ + (chara.audienceHope_ - chara.firstAudienceHope_) / 2;
    }
}

// Growth and tension

void WriteGrowth(OutputStream& os, const Character& chara) {
    WriteArray(os, chara.statusInit_);
    WriteInt(os, chara.exp_);
    WriteBoolean(os, chara.decideLevel_);
    WriteInt(os, chara.tension_);
    WriteFloat(os, chara.tensionR_);
    WriteInt(os, chara.tensionReviseValue_);
    WriteLong(os, chara.tensionReviseTime_);
    WriteInt(os, chara.employCount_);
}

void ReadGrowth(InputStream& stream, Character& chara) {
    // Puts a new array in place of the old one, so the level-up ranges derived from it are out of
    // date until Deserialize works them out again at its end.
    chara.statusInit_ = ReadArray<Array<int>>(stream);
    chara.exp_ = ReadInt(stream);
    chara.decideLevel_ = ReadBoolean(stream);
    chara.tension_ = ReadInt(stream);
    chara.tensionR_ = ReadFloat(stream);
    chara.tensionReviseValue_ = ReadInt(stream);
    chara.tensionReviseTime_ = ReadLong(stream);
    // In older saves the next block starts here, and reading a count would swallow its first four
    // bytes. The person then keeps the count that was there before reading.
    if (SaveInt(SAVEI_SAVEDATA_VERSION) >= VERSION_EMPLOY_COUNT) chara.employCount_ = ReadInt(stream);
}

// Circuits

void WriteCircuits(OutputStream& os, const Array<int>& learning) {
    WriteInt(os, learning.Length());
    for (int circuit = 0; circuit < learning.Length(); circuit++) {
        // The circuit number takes a single byte as well, which suits a table of up to 128
        // circuits.
        WriteByte(os, circuit);
        // A learning beyond a byte's range would be written cut to its low byte and read back as another value.
        WriteByte(os, std::min(learning[circuit], CIRCUIT_LEARNING_MAX));
    }
}

void ReadCircuits(InputStream& stream, const Array<int>& learning) {
    for (int left = ReadInt(stream); left > 0; left--) {
        // Both bytes are read before the number is tested, so an entry for a circuit that the
        // table lacks is passed over without losing the place in the stream.
        const int circuit = ReadByte(stream);
        const int value = ReadByte(stream);
        if (circuit >= 0 && circuit < learning.Length()) learning[circuit] = value;
    }
}

// Skills

void WriteSkills(OutputStream& os, const Character& chara) {
    WriteInt(os, CountSkills(chara, 0));
    for (int id = 0; id < chara.skillLevels_.Length(); id++) {
        if (chara.skillLevels_[id] < 0) continue;
        WriteInt(os, id);
        WriteInt(os, chara.skillLevels_[id]);
        // Saved along with the level so that CheckPutInterval goes on counting from the last use
        // after loading.
        WriteLong(os, chara.lastPutSkillTime_[id]);
    }
    WriteInt(os, chara.reservePutSKillId_);
    WriteInt(os, chara.reservePutSkillDelay_);
}

void ReadSkills(InputStream& stream, Character& chara) {
    // The save lists only skills at level 0 or above. Without this, a skill that is not on the
    // list would keep the level it had before reading.
    chara.skillLevels_.Fill(-1);
    for (int left = ReadInt(stream); left > 0; left--) {
        const int id = ReadInt(stream);
        const int level = ReadInt(stream);
        const int64_t lastPut = ReadLong(stream);
        if (id < 0 || id >= chara.skillLevels_.Length()) continue;  // A skill that the table no longer has.
        chara.skillLevels_[id] = level;
        chara.lastPutSkillTime_[id] = lastPut;
    }
    chara.reservePutSKillId_ = ReadInt(stream);
    chara.reservePutSkillDelay_ = ReadInt(stream);
}

/// The table may have gained skills for the person since the save was made. Those that take a slot need a free one.
void GrantFirstSkills(Character& chara) {
    if (!chara.firstSkills_) return;
    const bool hasFreeSlot = chara.GetSkillSlots().Length() < Character::SKILL_MAX;
    for (const int id : chara.firstSkills_) {
        const bool fits = hasFreeSlot || App().skillData_[id]->type_ != SkillData::TYPE_SKILL;
        // Moves a skill only from -1 to 0, so a level that came from the save is never lowered.
        // This is why the grants follow ReadSkills.
        if (fits && chara.skillLevels_[id] == -1) chara.skillLevels_[id] = 0;
    }
}

bool IsSkillId(int id) {
    // The range test must come before the lookup, and the last test turns away gaps in the table.
    return id >= 0 && id < App().skillData_.Length() && App().skillData_[id];
}

}  // namespace

void Character::Serialize(OutputStream& stream) {
    // The type leads because it decides what follows: for a recycled person nothing at all, for a
    // created one the identity block.
    WriteInt(stream, type_);
    if (type_ == TYPE_RECYCLE) return;
    if (type_ == TYPE_CREATE) WriteIdentity(stream, *this);

    // Fetched once, so the id in the record is the same one that chooses the blocks below, and the
    // reader can repeat the choice.
    const int teamId = GetTeamId();
    WriteInt(stream, teamId);
    WriteShort(stream, state_);
    WriteBoolean(stream, new_);
    if (HasPersonalBlock(*this, teamId)) WritePersonal(stream, *this);
    if (HasAuraBlock(*this, teamId)) WriteAura(stream, *this);
    WriteFans(stream, *this);
    if (IsStaff()) WriteGrowth(stream, *this);
    if (IsDriver()) WriteCircuits(stream, circuitLearning_);
    if (IsStaff()) WriteSkills(stream, *this);
}

void Character::Deserialize(InputStream& stream) {
    type_ = ReadInt(stream);
    if (type_ == TYPE_RECYCLE) return;
    if (type_ == TYPE_CREATE) ReadIdentity(stream, *this);
    // The reset needs the type and flags just read, and everything after it is laid over a fresh
    // person. Run any later, it could undo what was loaded.
    NewGame();

    // Only the id is kept for now, and the block tests below use it directly. DeserializeFinal
    // sets the team itself, so until then team_ does not follow the save.
    savedTeamId_ = ReadInt(stream);
    state_ = ReadShort(stream);
    new_ = ReadBoolean(stream);
    if (HasPersonalBlock(*this, savedTeamId_)) ReadPersonal(stream, *this);
    if (HasAuraBlock(*this, savedTeamId_)) ReadAura(stream, *this);
    ReadFans(stream, *this);
    if (IsStaff()) ReadGrowth(stream, *this);
    if (IsDriver()) ReadCircuits(stream, circuitLearning_);
    if (IsStaff()) ReadSkills(stream, *this);

    // These steps need the loaded data and this order: the grants look at the saved levels,
    // AcquireAbilities then takes back abilities that belong to the other trade alone, and the
    // level-up ranges are built from the loaded statusInit_.
    GrantFirstSkills(*this);
    AcquireAbilities();
    AdjustLoadedHope(*this);
    ResetLevelUpStatusRange();
}

void Character::DeserializeFinal() {
    // To be called once teams can be looked up by id. A recycled record ends before its team id,
    // so it has nothing to look up.
    if (type_ != TYPE_RECYCLE) team_ = app::GetTeam(savedTeamId_);
}

void Character::SerializeUpload(OutputStream& stream) const {
    // Leads the record so that the receiver knows which fields to expect; the code after it lets
    // the receiver refuse data of another kind.
    WriteShort(stream, SaveInt(SAVEI_SAVEDATA_VERSION));
    WriteByte(stream, UPLOAD_CODE);
    WriteShort(stream, level_);
    WriteInt(stream, tension_);
    for (const int status : MAIN_STATUS) {
        // The bare status, without the boosts that GetStatus adds. The skills follow in the
        // record, so the receiver can work the boosts out from them.
        WriteInt(stream, status_[status]);
    }
    // Skills at level 0 have no effect and stay at home. The count and each level must fit a byte,
    // and each id two bytes.
    WriteByte(stream, CountSkills(*this, 1));
    for (int id = 0; id < skillLevels_.Length(); id++) {
        if (skillLevels_[id] < 1) continue;
        WriteShort(stream, id);
        WriteByte(stream, skillLevels_[id]);
    }
}

void Character::DeserializeUpload(InputStream& stream) {
    // The kind comes first, so that the reset makes the tables that a driver's save record needs.
    type_ = TYPE_CREATE;
    // The record has no field for the trade, so whoever arrives this way is a driver.
    flag_ = FLAG_DRIVER;
    NewGame();

    // This is the format of the sender's save, which may be older or newer than the one here.
    const int version = ReadShort(stream);
    const int code = ReadByte(stream);
    // Thrown after the reset, so by the time the caller sees the failure the person has already
    // lost its earlier state.
    if (code != UPLOAD_CODE) throw Exception(Concat("ｷｬﾗｸﾀのﾃﾞｰﾀｺｰﾄﾞが不正:", version, ",", code));

    level_ = ReadShort(stream);
    // The record comes from another player's device. A tension outside the five would fail every lookup by tension
    // while the person visits, and a skill that this table lacks (a newer table's) would refuse the whole person.
    if (version >= VERSION_UPLOAD_TENSION) tension_ = std::clamp(ReadInt(stream), TENSION_VERY_BAD, TENSION_VERY_GOOD);
    for (const int status : MAIN_STATUS) {
        status_[status] = ReadInt(stream);
    }
    for (int left = ReadByte(stream); left > 0; left--) {
        const int id = ReadShort(stream);
        const int level = ReadByte(stream);
        // The id and level are both read before this test, so an unknown skill is dropped and the
        // next entry still starts in the right place.
        if (IsSkillId(id)) skillLevels_[id] = level;
    }
}

}  // namespace game
