/*
 * Reads the packed data tables into the state behind App(). LoadXls fetches the archive from the
 * record store and hands it to TableLoader, whose group loaders turn text files into lines or
 * pieces, those into records, and the records into tables, some kept in file order and some passed
 * through AdjustDataList for lookup by id. Shorter lists by flag, category or content are then
 * picked from tables already read and refer to the same records. A counter passed by reference
 * shows how far the load has come.
 */
#include "game/core/table_loading.h"

#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/input_stream.h"
#include "framework/base/jstring.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/record_store.h"
#include "framework/io/stream_util.h"
#include "game/cars/composition.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/new_game.h"
#include "game/core/records/record_classes.h"

namespace game {
namespace {

template <class Record>
Ref<Record> ParseRecord(int lineNumber, const String& line) {
    // A type that can be built from the line alone is built that way, even if it could also take a
    // number. Other types receive the zero-based position of their line as well.
    if constexpr (std::is_constructible_v<Record, String>) {
        return Make<Record>(line);
    } else {
        return Make<Record>(lineNumber, line);
    }
}

template <class Record>
Table<Record> ParseRecords(const Array<String>& lines) {
    Table<Record> records(lines.Length());
    for (int number = 0; number < lines.Length(); number++) {
        records[number] = ParseRecord<Record>(number, lines[number]);
    }
    return records;
}

template <class Test>
Table<ItemData> SelectItems(Test test) {
    const Table<ItemData> items = app::SelectRecords(App().itemData_, test);
    // The sort is stable, so items with equal sort_ values keep the order in which the selection
    // returned them.
    std::ranges::stable_sort(items, {}, [](const Ref<ItemData>& item) { return item->sort_; });
    return items;
}

Table<ItemData> ItemsOfCategory(int category) {
    return SelectItems([&](const ItemData& item) { return item.category_ == category; });
}

Table<ItemData> ItemsWithFlag(int64_t flag) {
    return SelectItems([&](const ItemData& item) { return item.Check(flag); });
}

template <class Record>
Table<Record> RecordsWithFlag(const Table<Record>& table, int64_t flag) {
    return app::SelectRecords(table, [&](const Record& record) { return record.Check(flag); });
}

bool IsTrainingResearch(const ItemData& item) {
    const Script& script = item.execsScript_;
    // The length is tested first because script[0] needs at least one command. A script that
    // trains in a later command does not count, as the first one alone is looked at.
    return item.category_ == ItemData::CATEGORY_RESEARCH && script.Length() > 0 && script[0][0] == SCR_TRAINING;
}

bool HasRankOrSales(const RankBonusData& bonus) {
    // A sale whose code is -1 is an empty slot. A row with rank -1 and nothing but empty slots is
    // therefore left out of rankBonusTable_, though it still goes into rankBonusData_.
    const auto isSale = [](const Array<int>& sale) { return sale[RankBonusData::SALE_CODE] != -1; };
    return bonus.rank_ != -1 || std::ranges::any_of(bonus.sales_, isSale);
}

/// Reads the archive's tables into the game state. Their order matters: a record may look at the tables before it.
/// With the read of the archive, the counter grows by 23: once for the record, once for the archive and once before
/// each group of tables. Two sayings disagree here: one more step after the last table would make 24, while the count
/// of 23 (on which the loader's total of 53 rests) says otherwise; the count is followed, so that step is left out.
class TableLoader {
public:
    TableLoader(const Bytes& archive, int& loadCnt) : archive_(archive), loadCnt_(loadCnt) {}

    void LoadAll() {
        Step();
        LoadTextsAndEvents();
        LoadPeopleAndChips();
        LoadRacing();
        LoadCars();
        LoadItems();
        LoadParts();
        // Guards against an evolution window that always says the limit is reached: no table lists a model's
        // evolution items, so the research items that lift each model are linked to it once the parts are read
        // (the packaged items' test fails without it).
        app::LinkEvolutionItems();
        LoadProgression();
        // This step completes the 23: one in LoadXls, one at the top of this method, then 5, 1, 4,
        // 3, 3, 3 and 1 in the group loaders make 22 before it. A step added to or dropped from a
        // loader shifts the total.
        Step();
        state_.hintData_ = ById<HintData>("hints.txt");
    }

private:
    void Step() { loadCnt_++; }

    String Text(const String& file) {
        const Ref<InputStream> stream = archive_.GetInputStream(file);
        // The stream is closed on leaving the method, also when reading throws.
        const Finally close([&] {
            if (stream) stream->Close();
        });
        return JString::New(StreamUtil::Read(*stream));
    }
    // For files whose entries are divided by a bar instead of a line end, so that an entry can
    // itself run over several lines.
    Array<String> Pieces(const String& file) { return StringUtil::Split(Text(file), "|"); }
    Array<String> Lines(const String& file) { return StringUtil::LoadStringArray(archive_, file); }

    template <class Record>
    Table<Record> InFileOrder(const String& file) {
        return ParseRecords<Record>(Lines(file));
    }

    // Code elsewhere indexes such a table by id, as in itemData_[id], and a slot can be null where
    // no record has that id. Walks over the table go through Records, or check the slot.
    template <class Record>
    Table<Record> ById(const String& file) {
        return app::AdjustDataList(InFileOrder<Record>(file));
    }

    /// For records that are listed in the order of their lines.
    template <class Record>
    Table<Record> ByIdSortedByLine(const String& file) {
        const Table<Record> records = InFileOrder<Record>(file);
        // The line number has to be stored before AdjustDataList, while index and line still
        // agree. The record on the third line gets sort_ 2, whatever its id is.
        for (int number = 0; number < records.Length(); number++) {
            records[number]->sort_ = number;
        }
        return app::AdjustDataList(records);
    }

    void LoadTextsAndEvents() {
        Step();
        state_.talks_ = Pieces("talk.txt");
        Step();
        LoadNews();
        Step();
        state_.eventData_ = ById<EventData>("events.txt");
        Step();
        state_.eventMsgs_ = Pieces("evtmsgs.txt");
        Step();
        EventData::LoadStringTable(Text("strtbl.txt"));
    }

    void LoadNews() {
        enum { KIND, TITLE, TEXT };
        const Array<String> issues = Pieces("news.txt");
        state_.newsTypes_ = Array<int>(issues.Length());
        state_.newsTitles_ = Array<String>(issues.Length());
        state_.newsTexts_ = Array<String>(issues.Length());
        // The three arrays run in parallel: one index gives the type, title and text of the same
        // issue. A piece with the cells 3, A and B yields type 3, title A and text B.
        for (int index = 0; index < issues.Length(); index++) {
            try {
                const Array<String> cells = StringUtil::Split(issues[index], "\t");
                state_.newsTypes_[index] = JInteger::ParseInt(cells[KIND]);
                state_.newsTitles_[index] = cells[TITLE];
                state_.newsTexts_[index] = cells[TEXT];
            } catch (const Exception&) {
                // Logs which issue could not be read, then lets the error go on, so a bad issue
                // ends the load instead of being skipped.
                Log::Info(Concat("[", index, "]"));
                throw;
            }
        }
    }

    void LoadPeopleAndChips() {
        Step();
        // The raw lines stay in the state because RebuildCharacters parses from them, so they must
        // be set before the call and can serve again later.
        state_.characterSource_ = Lines("charas.txt");
        app::RebuildCharacters();

        // Parsed once and used twice, so both tables share the same models, and the environment
        // list is drawn from the file's order.
        const Table<ChipModel> chips = InFileOrder<ChipModel>("chips.txt");
        state_.chipModels_ = app::AdjustDataList(chips);
        state_.envChipModels_ = app::SelectRecords(
            chips, [](const ChipModel& chip) { return chip.environment_ != -1 || chip.environmentTeam_ != -1; });
    }

    void LoadRacing() {
        Step();
        state_.circuitData_ = ById<CircuitData>("circuits.txt");
        Step();
        state_.entrySource_ = Lines("entries.txt");
        state_.entryData_ = app::AdjustDataList(ParseRecords<EntryData>(state_.entrySource_));
        // Holds records of entryData_ itself, so a change made through either table shows in both.
        // Code that parses the entries anew must also select this list again, or it would keep the
        // old records.
        state_.mainGrandprix_ = RecordsWithFlag(state_.entryData_, EntryData::FLAG_MAINGP);
        Step();
        state_.sponsorData_ = ById<SponsorData>("sponsors.txt");
        Step();
        state_.teamData_ = ById<TeamData>("teams.txt");
        state_.onlineTeamData_ = InFileOrder<OnlineTeamData>("online_teams.txt");
    }

    void LoadCars() {
        Step();
        state_.carData_ = ById<CarData>("carBodies.txt");
        Step();
        state_.driveData_ = InFileOrder<DriveData>("drives.txt");
        Step();
        state_.bodyStyleData_ = InFileOrder<BodyStyleData>("body_styles.txt");
    }

    void LoadItems() {
        Step();
        // The lists below are all selected from this table, so it has to be filled first. An item
        // can stand in several of them: a research item whose script begins with training is in
        // both the research and the training list.
        state_.itemData_ = ById<ItemData>("items.txt");
        state_.researchItemData_ = ItemsOfCategory(ItemData::CATEGORY_RESEARCH);
        state_.technologyItemData_ = ItemsOfCategory(ItemData::CATEGORY_TECHNOLOGY);
        state_.trainingItemData_ = SelectItems(IsTrainingResearch);
        state_.eggItemData_ = ItemsWithFlag(ItemData::FLAG_EGG);
        state_.ingotItemData_ = ItemsWithFlag(ItemData::FLAG_CASH);
        state_.seedItemData_ = ItemsWithFlag(ItemData::FLAG_SEED);
        state_.bookItemData_ = ItemsWithFlag(ItemData::FLAG_BOOK);
        state_.useItemData_ = ItemsOfCategory(ItemData::CATEGORY_USEITEM);
        state_.aubItemData_ = ItemsOfCategory(ItemData::CATEGORY_AUB);
        Step();
        state_.lotData_ = ById<LotData>("lottery.txt");
        state_.limitedLotData_ = ByIdSortedByLine<LimitedLotteryData>("limited_lottery.txt");
        Step();
        state_.trainingData_ = ById<TrainingData>("trainings.txt");
    }

    void LoadParts() {
        Step();
        state_.partsData_ = ByIdSortedByLine<PartsData>("parts.txt");
        Step();
        state_.partsTypeData_ = InFileOrder<PartsTypeData>("partsType.txt");
        Step();
        state_.partsFeatureData_ = InFileOrder<PartsFeatureData>("parts_features.txt");
    }

    void LoadProgression() {
        Step();
        // Must precede the two ability lists, which are filtered from it. A skill with both flags
        // appears in both.
        state_.skillData_ = ByIdSortedByLine<SkillData>("skills.txt");
        state_.driverAbilities_ = RecordsWithFlag(state_.skillData_, SkillData::FLAG_DRIVER_ABILITY);
        state_.mechanicAbilities_ = RecordsWithFlag(state_.skillData_, SkillData::FLAG_MECHANIC_ABILITY);
        state_.careerData_ = ById<CareerData>("careers.txt");
        state_.technologyData_ = InFileOrder<TechnologyData>("technology.txt");
        LoadLicenses();

        const Table<RankBonusData> bonuses = InFileOrder<RankBonusData>("rank_bonus.txt");
        state_.rankBonusData_ = app::AdjustDataList(bonuses);
        state_.rankBonusTable_ = app::SelectRecords(bonuses, HasRankOrSales);
        state_.aubBonusData_ = ById<AubBonusData>("aub_bonus.txt");
    }

    void LoadLicenses() {
        state_.licenseData_ = ById<LicenseData>("licenses.txt");
        // Each licence writes its staff and president to the national or the world fields, so with
        // two national licences the later one in the table wins. If a kind has no licence, its
        // fields are not written here.
        for (const Ref<LicenseData>& license : app::Records(state_.licenseData_)) {
            const bool national = license->Check(LicenseData::FLAG_NATIONAL);
            (national ? state_.charaNationalStaff_ : state_.charaWorldStaff_) = license->charaStaff_;
            (national ? state_.charaNationalPresident_ : state_.charaWorldPresident_) = license->charaPresident_;
        }
    }

    AppData& state_ = App();
    JarInflater archive_;
    // A reference to the caller's counter, so LoadXls can still read the step reached after an
    // exception has destroyed the loader.
    int& loadCnt_;
};

}  // namespace

// Reading the record happens outside the try block, so a failure there passes on without the log
// entry. Tables assigned before a later failure remain in the state.
void LoadXls(int& loadCnt) {
    const Bytes archive = RecordStore::ReadRecord(RS_RESOURCE, RSRES_XLS);
    loadCnt++;
    try {
        TableLoader(archive, loadCnt).LoadAll();
    } catch (const Exception&) {
        // The number tells where the load stopped: 1 means the archive could not be opened, and 9
        // points to circuits.txt, the first table of the racing group.
        if (Config::PRINT) Log::Info(Concat("読み込み=", loadCnt));
        throw;
    }
}

// Parses the kept lines into new Character objects and replaces the table, so changes made to the
// earlier records are not carried over, and a reference held from before still points to the old
// object.
void app::RebuildCharacters() {
    App().characters_ = AdjustDataList(ParseRecords<Character>(App().characterSource_));
}

}  // namespace game
