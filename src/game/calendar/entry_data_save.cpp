// A race event's record in the save.
#include "framework/io/stream_util.h"
#include "game/calendar/entry_record.h"
#include "game/cars/car_record.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/records/entry_data.h"
#include "game/core/save_slots.h"
#include "game/core/stored_ids.h"
#include "game/core/util.h"

namespace game {
namespace {

using namespace StreamUtil;
using Rows = EntryData::Rows;

/// The versions of the save that brought the later fields.
constexpr int VERSION_BEST_TIME = 8;
constexpr int VERSION_WINNING_RECORD = 13;
constexpr int VERSION_ENTRY_DATES = 26;
constexpr int VERSION_UPPER_GRADE = 28;
constexpr int VERSION_FAME_CAR = 35;
constexpr int VERSION_WINNING_LIST = 37;

/// One event was once saved with the wrong circuit.
constexpr int MISPLACED_EVENT = 115;
constexpr int WRONG_CIRCUIT = 93;
constexpr int RIGHT_CIRCUIT = 95;

/// Made at run time and named then, so that no line of the table describes it.
bool SavesDefinition(int type) {
    return type == EntryData::TYPE_MATCH || type == EntryData::TYPE_SPECIAL;
}

// Types whose appearance window is stored. The writer and the reader of the later fields both
// branch on this test, so a change here shifts the layout, and saves already made would be
// misread.
bool HasWindow(int type) {
    return type == EntryData::TYPE_SPECIAL || type == EntryData::TYPE_WEEK;
}

void WriteInts(OutputStream& os, std::initializer_list<int> values) {
    for (const int value : values) {
        WriteInt(os, value);
    }
}

void ReadInts(InputStream& stream, std::initializer_list<int*> fields) {
    for (int* field : fields) {
        *field = ReadInt(stream);
    }
}

template <class Record>
void WriteOptional(OutputStream& os, const Ref<Record>& record) {
    WriteBoolean(os, record != nullptr);
    if (record) record->Serialize(os);
}

template <class Record>
Ref<Record> ReadOptional(InputStream& stream) {
    if (!ReadBoolean(stream)) return nullptr;
    const auto record = Make<Record>();
    record->Deserialize(stream);
    return record;
}

// A null table is stored as NULL_LENGTH and an empty one as 0, which keeps the two apart after
// loading. Code and count are the two columns written; ReadPrizes makes its rows PRIZE_END long
// again and fills just these two.
void WritePrizes(OutputStream& os, const Rows& prizes) {
    WriteInt(os, prizes ? prizes.Length() : NULL_LENGTH);
    if (!prizes) return;
    for (const Array<int>& prize : prizes) {
        WriteInts(os, {prize[EntryData::PRIZE_CODE], prize[EntryData::PRIZE_COUNT]});
    }
}

Rows ReadPrizes(InputStream& stream) {
    const int count = ReadInt(stream);
    if (count == NULL_LENGTH) return nullptr;
    std::vector<Array<int>> prizes;
    for (int i = 0; i < count; i++) {
        const Array<int> prize = prizes.emplace_back(EntryData::PRIZE_END);
        ReadInts(stream, {&prize[EntryData::PRIZE_CODE], &prize[EntryData::PRIZE_COUNT]});
    }
    return Rows::From(prizes);
}

/// The rounds and the field of a saved event: every row has its columns, and every round names a circuit, so that a
/// damaged save is refused as such instead of stopping the game on a missing column or circuit later.
void CheckStoredRows(const Rows& rounds, const Rows& racers) {
    if (!rounds || !racers) throw IllegalFileException("A saved race lacks its rounds or its field");
    for (const Array<int>& round : rounds) {
        if (!round || round.Length() < EntryData::CIRCUIT_END) throw IllegalFileException("A saved round is cut short");
        CheckStoredId("circuit", round[EntryData::CIRCUIT_ID], App().circuitData_);
    }
    for (const Array<int>& racer : racers) {
        if (!racer || racer.Length() < EntryData::RACER_END) throw IllegalFileException("A saved racer is cut short");
    }
}

// Compares just the rounds that both tables have. Tables of 3 and 4 rounds with the same first
// three circuits count as equal, and so do two empty ones.
bool CircuitsDiffer(const Rows& rounds, const Rows& others) {
    for (int i = 0; i < std::min(rounds.Length(), others.Length()); i++) {
        if (rounds[i][EntryData::CIRCUIT_ID] != others[i][EntryData::CIRCUIT_ID]) return true;
    }
    return false;
}

}  // namespace

// A failure is not caught here: the record would be stored cut short under its full length and fail to load,
// so the error reaches the save, which then reports that it failed.
void EntryData::Serialize(OutputStream& os) {
    // The type goes first because Deserialize needs it to choose its branches. Any change to the
    // order or the conditions here has to be made there too, as the stream carries no field names.
    WriteInt(os, type_);
    if (type_ == TYPE_RECYCLE) return;
    WriteInt(os, prizeMoney_);
    WriteArray(os, circuits_);
    WriteArray(os, racers_);
    WriteArray(os, audiences_);
    if (SavesDefinition(type_)) SerializeDefinition(os);
    if (type_ == TYPE_WEEK) WriteInts(os, {ceremony_, specialEffectId_, specialEffectValue_, audienceCount_});

    WriteByte(os, state_);
    WriteBoolean(os, new_);
    WriteLong(os, lastRaceTime_);
    WriteInts(os, {nextCircuit_, highRank_, championCount_, entryCount_});
    WriteOptional(os, record_);
    WriteOptional(os, oldRecord_);
    if (type_ == TYPE_RIVAL) {
        WriteInts(os, {winningPercent_, highWinningPercent_});
    } else {
        WritePrizes(os, prizes_);
        WritePrizes(os, partic_);
    }
    WriteArray(os, weathers_);
    WriteArray(os, temperatures_);
    WriteInt(os, levelupCount_);
    WriteBoolean(os, levelupPossible_);
    WriteInt(os, caskets_);
    SerializeLaterFields(os);
}

// Reads what Serialize wrote, in the same order, then lets table values replace parts of it. The
// record must already hold those values (prizeMoneyFirst_, circuitsFirst_ and the like), since the
// stream brings none of them apart from the definition of a match or special event.
void EntryData::Deserialize(InputStream& stream) {
    type_ = ReadInt(stream);
    if (type_ == TYPE_RECYCLE) return;
    prizeMoney_ = ReadInt(stream);
    circuits_ = ReadArray<Rows>(stream);
    racers_ = ReadArray<Rows>(stream);
    // Has to come before RestoreTableValues, where CircuitsDiffer reads a circuit from the saved
    // rounds without testing the row.
    CheckStoredRows(circuits_, racers_);
    audiences_ = ReadArray<Array<int>>(stream);
    if (SavesDefinition(type_)) DeserializeDefinition(stream);
    if (type_ == TYPE_WEEK) ReadInts(stream, {&ceremony_, &specialEffectId_, &specialEffectValue_, &audienceCount_});

    state_ = ReadByte(stream);
    new_ = ReadBoolean(stream);
    lastRaceTime_ = ReadLong(stream);
    ReadInts(stream, {&nextCircuit_, &highRank_, &championCount_, &entryCount_});
    record_ = ReadOptional<EntryRecord>(stream);
    oldRecord_ = ReadOptional<EntryRecord>(stream);
    if (type_ == TYPE_RIVAL) {
        ReadInts(stream, {&winningPercent_, &highWinningPercent_});
        prizes_ = Util::ArrayCopy(prizeItemFirst_);
        partic_ = Util::ArrayCopy(prizeParticFirst_);
    } else {
        prizes_ = ReadPrizes(stream);
        partic_ = ReadPrizes(stream);
    }
    weathers_ = ReadArray<Array<int>>(stream);
    temperatures_ = ReadArray<Array<int>>(stream);
    levelupCount_ = ReadInt(stream);
    levelupPossible_ = ReadBoolean(stream);
    caskets_ = ReadInt(stream);
    // Needs state_ and levelupCount_ from the stream, so it cannot move up among the reads. It
    // takes nothing from the stream itself.
    RestoreTableValues();
    DeserializeLaterFields(stream);

    SetAutoData(true);
    // Waits for DeserializeLaterFields, which reads the two acquire flags. In a free race or grand
    // prix with no level-up, a prize not yet acquired comes from the table again, while an
    // acquired one keeps its saved state.
    if ((type_ == TYPE_FREE || type_ == TYPE_GRANDPRIX) && levelupCount_ == 0) {
        if (!acquireWinningPrize_) prizes_ = Util::ArrayCopy(prizeItemFirst_);
        if (!acquireParticPrize_) partic_ = Util::ArrayCopy(prizeParticFirst_);
    }
    if (id_ == MISPLACED_EVENT && circuits_[0][CIRCUIT_ID] == WRONG_CIRCUIT) circuits_[0][CIRCUIT_ID] = RIGHT_CIRCUIT;
}

void EntryData::SerializeDefinition(OutputStream& os) const {
    WriteString(os, name_);
    WriteInts(os, {license_, trophy_, ceremony_, difficulty_});
    WriteArray(os, prizeItemFirst_);
    WriteInts(os, {specialEffectId_, specialEffectValue_, qualifyDisplace_, qualifyBodyStyle_, audienceCount_, entrySE_,
                   timing_});
    // The format holds the first script twice.
    for (const Rows& script :
         {termsScript_, findsScript_, champScriptTerm_, champScriptTrue_, champScriptFalse_, termsScript_}) {
        WriteArray(os, script);
    }
    WriteInt(os, entries_);
}

void EntryData::DeserializeDefinition(InputStream& stream) {
    name_ = ReadString(stream);
    ReadInts(stream, {&license_, &trophy_, &ceremony_, &difficulty_});
    prizeItemFirst_ = ReadArray<Rows>(stream);
    ReadInts(stream, {&specialEffectId_, &specialEffectValue_, &qualifyDisplace_, &qualifyBodyStyle_, &audienceCount_,
                      &entrySE_, &timing_});
    // termsScript_ is filled twice, and the second reading replaces the first. Leaving either out
    // would put entries_ and all that follows at the wrong place in the stream.
    for (Rows* script :
         {&termsScript_, &findsScript_, &champScriptTerm_, &champScriptTrue_, &champScriptFalse_, &termsScript_}) {
        *script = ReadArray<Rows>(stream);
    }
    entries_ = ReadInt(stream);
}

// Writes the newest layout whatever the version; DeserializeLaterFields skips what an older save
// lacks. A new field therefore belongs at the end, behind a version constant of its own, or saves
// already made would be read out of step.
void EntryData::SerializeLaterFields(OutputStream& os) const {
    if (HasWindow(type_)) {
        WriteLong(os, appearBeginTime_);
        WriteLong(os, appearTimeLength_);
    } else if (IsGrandPrix()) {
        WriteLong(os, gpEntryTimeBegin_);
        WriteInt(os, speckUp_);
    }
    WriteInt(os, rankPoint_);
    WriteBoolean(os, rankPointDown_);
    WriteBoolean(os, acquireWinningPrize_);
    WriteBoolean(os, acquireParticPrize_);
    WriteInt(os, bestTime_);
    WriteOptional(os, winningRecord_);
    WriteLong(os, entryStartDate_);
    WriteLong(os, entryLastDate_);
    WriteInt(os, upperGrade_);
    WriteInt(os, fameCar_ ? App().garage_.IndexOf(fameCar_) : -1);
    WriteInt(os, winningRecordList_ ? winningRecordList_.Size() : NULL_LENGTH);
    // A field written after the list would be lost through this return whenever the list is null,
    // so it would have to be written on both paths.
    if (!winningRecordList_) return;
    for (const Ref<CarRecord>& record : winningRecordList_) {
        WriteOptional(os, record);
    }
}

void EntryData::DeserializeLaterFields(InputStream& stream) {
    if (HasWindow(type_)) {
        appearBeginTime_ = ReadLong(stream);
        appearTimeLength_ = ReadLong(stream);
    } else if (IsGrandPrix()) {
        gpEntryTimeBegin_ = ReadLong(stream);
        speckUp_ = ReadInt(stream);
    }
    rankPoint_ = ReadInt(stream);
    rankPointDown_ = ReadBoolean(stream);
    acquireWinningPrize_ = ReadBoolean(stream);
    acquireParticPrize_ = ReadBoolean(stream);

    // The version must be that of the save being read, so it has to be in place before the events
    // are loaded. With version 26, best time, winning record and both dates are read, upper grade
    // is left as it was, the car's place becomes -1 and the list null.
    const int version = SaveInt(SAVEI_SAVEDATA_VERSION);
    if (version >= VERSION_BEST_TIME) bestTime_ = ReadInt(stream);
    if (version >= VERSION_WINNING_RECORD) winningRecord_ = ReadOptional<CarRecord>(stream);
    if (version >= VERSION_ENTRY_DATES) {
        entryStartDate_ = ReadLong(stream);
        entryLastDate_ = ReadLong(stream);
    }
    if (version >= VERSION_UPPER_GRADE) upperGrade_ = ReadInt(stream);
    // Cleared, so that no car from before the load remains if the stored place proves to be
    // outside the garage.
    fameCar_ = nullptr;
    deserializeCar_ = version >= VERSION_FAME_CAR ? ReadInt(stream) : -1;

    const int levels = version >= VERSION_WINNING_LIST ? ReadInt(stream) : NULL_LENGTH;
    winningRecordList_ = levels == NULL_LENGTH ? nullptr : Vector<Ref<CarRecord>>();
    // A null list must not reach this loop's body, which relies on NULL_LENGTH not being positive.
    // A level without a record is added as null, so that the later ones keep their index.
    for (int level = 0; level < levels; level++) {
        winningRecordList_.Add(ReadOptional<CarRecord>(stream));
    }
}

/// An event that play has not changed follows the table, so that a new edition of the table reaches old saves.
void EntryData::RestoreTableValues() {
    // A count of 0 means that play has not raised the event. Prize money and rounds then come from
    // the table, in place of what Deserialize has just read.
    const bool unraised = levelupCount_ == 0 && (type_ == TYPE_FREE || Check(FLAG_MAINGP));
    const bool unseenCollabo = type_ == TYPE_COLLABO_RACE && state_ == STATE_UNFINDED;
    if (unraised || unseenCollabo || type_ == TYPE_LICENSE || type_ == TYPE_RIVAL) {
        prizeMoney_ = prizeMoneyFirst_;
        circuits_ = Util::ArrayCopy(circuitsFirst_);
        // Rivals that were generated at discovery are in the save alone.
        if (!isMainSpeckEmpty_ || state_ == STATE_UNFINDED) racers_ = Util::ArrayCopy(racersFirst_);
    } else if (type_ == TYPE_FREE && CircuitsDiffer(circuits_, circuitsFirst_)) {
        // A raised free race keeps its saved prize money and racers, but its rounds follow the
        // table as soon as one shared round names another circuit. All rounds are replaced, not
        // just the one that differs.
        circuits_ = Util::ArrayCopy(circuitsFirst_);
    }
}

// Call this once the garage has been loaded, because it looks up the place that
// DeserializeLaterFields left in deserializeCar_. A place of -1 or one beyond the garage leaves
// fameCar_ null.
void EntryData::DeserializeFinal() {
    if (deserializeCar_ >= 0 && deserializeCar_ < App().garage_.Size()) fameCar_ = App().garage_[deserializeCar_];
}

}  // namespace game
