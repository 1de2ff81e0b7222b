/*
 * Builds tab-separated tables of the game's balance figures, such as costs, experience curves,
 * status growth and acceleration, and writes them to the log. Several tables have one function
 * that returns the text and a Print function that logs it; other Print functions do both. The
 * helpers pick sample records from the tables in App() and pass their figures cell by cell through
 * a TextTable. Cars and parts are made anew and people copied before their level changes, so the
 * game keeps its own. PartsExpTable does change shared records, and puts them back before it
 * returns.
 */
#include "game/devtools/balance_dumps.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <type_traits>
#include <vector>

#include "framework/base/log.h"
#include "game/cars/composition.h"
#include "game/cars/element_code.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/parts.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/rank_bonus_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/technology_data.h"
#include "game/screen/form_text.h"

namespace game::Debug {
namespace {

constexpr int BANANA = ItemData::ID_BANANA;
constexpr int CAR_CLASSES = 11;
constexpr int SPECK_LEVELS = 100;
constexpr int EXP_LEVELS = 199;
// Models that need the same experience at this level are taken to share one curve.
constexpr int EXP_PROBE_LEVEL = 98;
constexpr int HIGH_LEVEL = 99;
// An item gets a column in the rank bonus table if it has sales at this rank.
constexpr int RANK_BONUS_TOP = 200;
constexpr int RANK_BONUS_BLOCK = 20;
constexpr int STATUS_LEVEL = 60;
constexpr int POTENTIAL_CLASSES = 6;
constexpr int PARTS_LEVEL_LIMIT_OPEN = 999;
constexpr std::array<int, 4> SPECK_COLUMNS{CarData::SPECK_SPEED, CarData::SPECK_ACCEL, CarData::SPECK_CURVE,
                                           CarData::SPECK_MILEAGE};
/// The parts types of a car's slots, in slot order.
constexpr std::array<int, 8> SLOT_TYPES{0, 1, 2, 5, 4, 8, 6, 10};
// Used for both speed and acceleration, so the gear table has 11 * 11 = 121 rows.
constexpr std::array<int, 11> GEAR_VALUES{50, 100, 150, 200, 300, 400, 500, 600, 700, 800, 900};
constexpr float GEAR_FRAMES_PER_SECOND = 20.0f;
constexpr float CORNER_RADIUS = 200.0f;

/// A tab-separated table, a row at a time.
class TextTable {
public:
    // Cells wait in row_ and reach the text only at EndRow, so a row that is never ended is
    // missing from the result.
    TextTable& Cell(const String& cell) {
        row_.push_back(cell);
        return *this;
    }
    TextTable& Cell(int64_t value) { return Cell(Concat(value)); }
    TextTable& EndRow() {
        String line = "";
        // The tab goes before every cell but the first, so empty cells keep their column and no
        // tab trails. A row without cells becomes an empty line.
        for (size_t i = 0; i < row_.size(); i++)
            line = Concat(line, i == 0 ? "" : "\t", row_[i]);
        text_ = Concat(text_, line, "\n");
        row_.clear();
        return *this;
    }
    // Goes straight into the text, ahead of cells still waiting, and adds no line feed. Call it
    // between rows.
    TextTable& Line(const String& line) {
        text_ = Concat(text_, line);
        return *this;
    }
    const String& Text() const { return text_; }

private:
    std::vector<String> row_;
    String text_ = "";
};

/// A copy to level up: its statuses are its own, so the person in the game keeps theirs. The status tables level
/// copies rather than the recruitable people themselves, since a dump run from a debugger must not leave them at
/// level 60 in the next save.
Ref<Character> LevellingCopy(const Character& chara) {
    const Ref<Character> copy = Make<Character>(chara);
    copy->status_ = chara.status_.Clone();
    return copy;
}

// Goes upwards only: a person already at or above the level is left as they are.
void LevelUpTo(Character& chara, int level) {
    while (chara.level_ < level)
        chara.LevelUp();
}

// Keeps the order of the character table, which decides both the row order of the status tables
// and whom PotentialPick finds first.
std::vector<Ref<Character>> Recruitable(bool drivers) {
    std::vector<Ref<Character>> found;
    for (const Ref<Character>& chara : App().characters_) {
        if (!chara || !chara->Check(Character::FLAG_EMPLOY)) continue;
        if (drivers ? chara->IsDriver() : chara->IsMechanic()) found.push_back(chara);
    }
    return found;
}

void StatusNames(TextTable& table) {
    for (const char* name : Character::STATUSNAME)
        table.Cell(LT(name));
}

// Writes one cell per status name, in the order of StatusNames, so that the figures stand under
// their headings.
void Statuses(TextTable& table, const Character& chara) {
    for (int i = 0; i < static_cast<int>(Character::STATUSNAME.size()); i++)
        table.Cell(chara.GetStatus(i));
}

// The code may stand for other things than items, so the type is tested before the pack is read as
// an item. Whatever is not a banana adds 0.
int BananasOfCode(int code, int count) {
    const Ref<DataPack> pack = app::UnpackElements(code);
    if (!pack || pack->type_ != DataPack::TYPE_ITEM_DATA || pack->Get<ItemData>()->id_ != BANANA) return 0;
    return count;
}

int AudienceBananas() {
    int total = 0;
    for (const Ref<Character>& chara : App().characters_) {
        if (!chara || !chara->Check(Character::FLAG_AUDIENCE)) continue;
        const Array<int>& gift = chara->audienceCompGift_;
        // The gift holds the item id first and the number second.
        if (gift && gift.Length() > 1 && gift[0] == BANANA) total += gift[1];
    }
    return total;
}

int PrizeBananas() {
    int total = 0;
    for (const Ref<EntryData>& entry : App().entryData_) {
        if (!entry || !entry->prizes_ || entry->prizes_.Length() == 0 || !entry->prizes_[0]) continue;
        // Only the first row of an entry's prizes is counted.
        const Array<int>& first = entry->prizes_[0];
        // The length test comes first, as the row may be too short to hold a count. A code of -1
        // is not unpacked.
        if (first.Length() > EntryData::PRIZE_COUNT && first[EntryData::PRIZE_CODE] != -1) {
            total += BananasOfCode(first[EntryData::PRIZE_CODE], first[EntryData::PRIZE_COUNT]);
        }
    }
    return total;
}

int SponsorBananas() {
    int total = 0;
    for (const Ref<SponsorData>& sponsor : App().sponsorData_) {
        if (!sponsor || !sponsor->rewards_) continue;
        for (const Array<int>& reward : sponsor->rewards_) {
            if (reward && reward.Length() > SponsorData::REWARD_NUM && reward[SponsorData::REWARD_ITEM] == BANANA) {
                total += reward[SponsorData::REWARD_NUM];
            }
        }
    }
    return total;
}

// Adds up the costs of all levels of all technologies, the figure that BananaTable sets against
// the bananas to be had.
int TechnologyCosts() {
    int total = 0;
    for (const Ref<TechnologyData>& tech : App().technologyData_) {
        if (!tech || !tech->levelCost_) continue;
        for (const int cost : tech->levelCost_)
            total += cost;
    }
    return total;
}

/// Levels 1 to 9, then 10 to 100 in steps of 10.
std::vector<int> ComposeLevels() {
    std::vector<int> levels;
    for (int level = 1; level < 10; level++)
        levels.push_back(level);
    for (int level = 10; level <= 100; level += 10)
        levels.push_back(level);
    return levels;
}

/// The first body of style 1 whose rank is the class.
Ref<CarData> ClassBody(int carClass) {
    for (const Ref<CarData>& body : App().carData_) {
        if (body && body->bodyStyle_ == 1 && body->rank_ == carClass) return body;
    }
    return nullptr;
}

// Sets the level directly instead of levelling up, which is enough for figures that follow from
// body and level.
Ref<Car> NewCar(const CarData& body, int level) {
    const Ref<Car> car = Make<Car>(0, 0, body.id_);
    car->level_ = level;
    return car;
}

/// Columns of experience curves: one per distinct requirement at the probe level, by the requirement at level 1.
template <class Model>
std::vector<Ref<Model>> DistinctCurves(const Table<Model>& models) {
    std::vector<Ref<Model>> curves;
    for (const Ref<Model>& model : models) {
        if (!model) continue;
        // The first model in table order stands for its curve; later ones with the same
        // requirement are dropped.
        const bool seen = std::ranges::any_of(curves, [&](const Ref<Model>& other) {
            return other->GetNextExp(EXP_PROBE_LEVEL) == model->GetNextExp(EXP_PROBE_LEVEL);
        });
        if (!seen) curves.push_back(model);
    }
    // A stable sort, so curves that start alike stay in table order.
    std::ranges::stable_sort(
        curves, [](const Ref<Model>& x, const Ref<Model>& y) { return x->GetNextExp(1) < y->GetNextExp(1); });
    return curves;
}

// Serves car bodies and parts alike, as it needs no more than a rank, a name and GetNextExp. Each
// curve is a column and each level from 1 to 199 a row.
template <class Model>
String ExpTable(const Table<Model>& models) {
    const std::vector<Ref<Model>> curves = DistinctCurves(models);
    TextTable table;
    for (const Ref<Model>& model : curves)
        table.Cell(Concat(model->rank_, ":", LT(model->name_)));
    table.EndRow();
    for (int level = 1; level <= EXP_LEVELS; level++) {
        table.Cell(level);
        for (const Ref<Model>& model : curves)
            table.Cell(model->GetNextExp(level));
        table.EndRow();
    }
    return table.Text();
}

/// The cheapest, the middle and the dearest by fuel cost at level 1.
template <class Model>
std::array<Ref<Model>, 3> FuelPicks(std::vector<Ref<Model>> models) {
    // Gives three null references, which the callers skip.
    if (models.empty()) return {};
    std::ranges::stable_sort(
        models, [](const Ref<Model>& x, const Ref<Model>& y) { return x->GetFuelCost(1) < y->GetFuelCost(1); });
    // The middle is the upper one for an even count: of four models it is index 2, and of two it
    // is the dearest again. A single model fills all three places.
    return {models.front(), models[models.size() / 2], models.back()};
}

/// Fits new parts of the pick into as many slots as the car's extension spec allows.
void FitParts(Car& car, int pick, int partsLevel) {
    // The slot list caps the count at 8, however high the extension spec is.
    const int slots = std::min<int>(car.GetSpeck(CarData::SPECK_EXTENSION, false, true), SLOT_TYPES.size());
    car.BeginEquip();
    for (int slot = 0; slot < slots; slot++) {
        const int type = SLOT_TYPES[slot];
        // A type that the parts table does not reach leaves its slot empty and goes on with the
        // next.
        if (type >= App().partsDataTable_.Length()) continue;
        std::vector<Ref<PartsData>> models;
        for (const Ref<PartsData>& model : App().partsDataTable_[type])
            models.push_back(model);
        // The pick is an index into the three models: 0 the cheapest, 1 the middle, 2 the dearest.
        const Ref<PartsData> model = FuelPicks(models)[pick];
        if (!model) continue;
        const Ref<Parts> parts = Make<Parts>(model, nullptr);
        // Level 0 means that the part keeps the level it was made with.
        if (partsLevel > 0) parts->level_ = partsLevel;
        car.SetEquip(slot, parts);
    }
    car.EndEquip();
}

// The cells follow the headings in PrintCarFuelCost: the label, the bare car, then for each of the
// three picks the cost with new parts and with parts at level 99. A change to either loop has to
// be matched there.
void FuelRow(TextTable& table, const CarData& body, int level, const String& label) {
    table.Cell(label).Cell(NewCar(body, level)->GetFuelCost(true));
    for (int pick = 0; pick < 3; pick++) {
        for (const int partsLevel : {0, HIGH_LEVEL}) {
            // A new car for each cell, since FitParts changes the car and the parts of one pick
            // must not carry over to the next.
            const Ref<Car> car = NewCar(body, level);
            FitParts(*car, pick, partsLevel);
            table.Cell(car->GetFuelCost(true));
        }
    }
    table.EndRow();
}

std::vector<Ref<ItemData>> CompositionItems() {
    std::vector<Ref<ItemData>> items;
    for (const Ref<ItemData>& item : App().itemData_) {
        // Eggs are left out even when they can be used for composing.
        if (item && item->Check(ItemData::FLAG_COMPOSE) && !item->Check(ItemData::FLAG_EGG)) items.push_back(item);
    }
    std::ranges::stable_sort(
        items, [](const Ref<ItemData>& x, const Ref<ItemData>& y) { return x->GetValue() < y->GetValue(); });
    return items;
}

/// The class values that the table's records hold, lowest first.
template <typename Table>
std::vector<int> ClassesPresent(const Table& records) {
    std::vector<int> classes;
    for (const auto& record : records) {
        if (record && std::ranges::find(classes, record->rank_) == classes.end()) classes.push_back(record->rank_);
    }
    std::ranges::sort(classes);
    return classes;
}

/// The first record in table order whose rank is the class.
template <typename Table>
auto FirstOfClass(const Table& records, int rank) -> std::remove_cvref_t<decltype(*std::begin(records))> {
    for (const auto& record : records) {
        if (record && record->rank_ == rank) return record;
    }
    return nullptr;
}

// Each row is a level of the car being improved, a body of the lowest class. Each column is one
// material: first a level 1 car of every class, then every composing item by rising value.
void CarComposeBlock(TextTable& table) {
    const std::vector<int> classes = ClassesPresent(App().carData_);
    // Without any class there is neither a target nor a lowest class to take, so the block is left
    // out.
    if (classes.empty()) return;
    // Cannot be null, because the class was read from the same table. The same holds for the
    // material cars below.
    const Ref<CarData> target = FirstOfClass(App().carData_, classes.front());
    const std::vector<Ref<ItemData>> items = CompositionItems();
    for (const int c : classes)
        table.Cell(LT("<0> 車", c));
    for (const Ref<ItemData>& item : items)
        table.Cell(LT("<0> ｱｲﾃﾑ", item->name_));
    table.EndRow();
    for (const int level : ComposeLevels()) {
        table.Cell(level);
        const Ref<Car> car = NewCar(*target, level);
        for (const int c : classes)
            table.Cell(app::GetComposeCost(car, nullptr, Make<DataPack>(NewCar(*FirstOfClass(App().carData_, c), 1))));
        for (const Ref<ItemData>& item : items)
            table.Cell(app::GetComposeCost(car, nullptr, Make<DataPack>(item)));
        table.EndRow();
    }
}

// The counterpart of CarComposeBlock for parts: the target goes into the second argument of
// GetComposeCost and the first is null. Materials keep the level they are made with, while the
// target takes the row's level.
void PartsComposeBlock(TextTable& table) {
    const std::vector<int> classes = ClassesPresent(App().partsData_);
    if (classes.empty()) return;
    const Ref<PartsData> target = FirstOfClass(App().partsData_, classes.front());
    const std::vector<Ref<ItemData>> items = CompositionItems();
    for (const int c : classes)
        table.Cell(LT("<0> ﾊﾟｰﾂ", c));
    for (const Ref<ItemData>& item : items)
        table.Cell(LT("<0> ｱｲﾃﾑ", item->name_));
    table.EndRow();
    for (const int level : ComposeLevels()) {
        table.Cell(level);
        const Ref<Parts> parts = Make<Parts>(target, nullptr);
        parts->level_ = level;
        for (const int c : classes) {
            const Ref<Parts> material = Make<Parts>(FirstOfClass(App().partsData_, c), nullptr);
            table.Cell(app::GetComposeCost(nullptr, parts, Make<DataPack>(material)));
        }
        for (const Ref<ItemData>& item : items)
            table.Cell(app::GetComposeCost(nullptr, parts, Make<DataPack>(item)));
        table.EndRow();
    }
}

/// The first level-1 recruitable person of the kind whose potential falls in the class.
Ref<Character> PotentialPick(bool driver, int potentialClass) {
    for (const Ref<Character>& chara : Recruitable(driver)) {
        // Two potentials make one class: 0 and 1 are class 0, 10 and 11 class 5, so the six
        // classes cover 0 to 11.
        if (chara->level_ <= 1 && chara->potential_ / 2 == potentialClass) return chara;
    }
    return nullptr;
}

/// A header row that puts one text at the head of each person's group of columns.
void GroupHeadRow(TextTable& table, const std::array<Ref<Character>, 2>& pair,
                  const std::function<String(const Character&)>& head) {
    for (const Ref<Character>& chara : pair) {
        table.Cell(chara ? head(*chara) : String(""));
        // One blank per status follows the head, so a group is one column wider than the statuses.
        // That extra column is the energy. A missing person still takes up the whole width.
        for (size_t i = 0; i < Character::STATUSNAME.size(); i++)
            table.Cell("");
    }
    table.EndRow();
}

/// Four rows: the potential's rank name, the name, the status names, and each status's gain per level.
void GrowthHeader(TextTable& table, const std::array<Ref<Character>, 2>& pair) {
    GroupHeadRow(table, pair, [](const Character& chara) {
        // The clamp keeps the index within the twelve ranks from 0 to 11.
        return String(At(app::RANKNAMES, std::clamp(chara.potential_, 0, 11)));
    });
    GroupHeadRow(table, pair, [](const Character& chara) { return LT(chara.name_); });
    for (size_t k = 0; k < pair.size(); k++) {
        StatusNames(table);
        table.Cell(LT("気力"));
    }
    table.EndRow();
    for (const Ref<Character>& chara : pair) {
        for (int i = 0; i < static_cast<int>(Character::STATUSNAME.size()); i++) {
            // A person may have no ranges at all or fewer than there are statuses; those cells
            // stay empty.
            const bool known = chara && chara->lvupStatusRange_ && i < chara->lvupStatusRange_.Length();
            table.Cell(known ? Concat(chara->lvupStatusRange_[i][0], " - ", chara->lvupStatusRange_[i][1]) : "");
        }
        // Holds the place of the energy column, for which no range is listed.
        table.Cell("");
    }
    table.EndRow();
}

// Levels each copy on from row to row, so the figures of one person show a single growth from
// level 1 to 100 and not a new start for every row.
void GrowthRows(TextTable& table, const std::array<Ref<Character>, 2>& pair) {
    std::array<Ref<Character>, 2> copies{};
    for (size_t k = 0; k < pair.size(); k++)
        copies[k] = pair[k] ? LevellingCopy(*pair[k]) : nullptr;
    // Runs through 1, 10, 20 and so on to 100.
    for (int level = 1; level <= 100; level = level == 1 ? 10 : level + 10) {
        table.Cell(level);
        for (const Ref<Character>& copy : copies) {
            if (!copy) continue;
            LevelUpTo(*copy, level);
            Statuses(table, *copy);
            table.Cell(copy->GetEnergyMax());
        }
        table.EndRow();
    }
}

/// Frames and distance until the top speed: the rest of each step's gain carries into the next gear.
std::array<float, 2> AccelerationRun(float top, float accel) {
    float speed = 0;
    float distance = 0;
    int gear = 1;
    int frames = 0;
    while (speed < top) {
        // The loop ends by reaching the top speed, so the acceleration must be above 0.
        float d = accel * Human::GetGearRevise(gear);
        // Halves whatever lies above each further step of 0.05, which cuts large gains much more
        // than small ones. A gain of 0.2 becomes 0.125 at the first step and 0.1125 at the second,
        // and stays there because it is below 0.15.
        for (float e = 0.05f; d > e; e += 0.05f)
            d = e + (d - e) / 2;
        while (d > 0) {
            const float shift = Human::GetGearChangeRapid(gear);
            // NaN marks a gear without a shift speed, which takes the whole gain. Otherwise the
            // gear takes only what is left up to its shift speed, or nothing if the speed is past
            // it.
            const float room = std::isnan(shift) ? d : std::max(shift - speed, 0.0f);
            const float used = std::min(d, room);
            speed += used;
            d -= used;
            if (d <= 0) break;
            // The rest was worked out with the old gear's factor, so it is converted to the next
            // one's: a rest of 0.1 going from factor 2 to factor 1 becomes 0.05. This has to
            // happen before the gear is raised.
            d = d * Human::GetGearRevise(gear + 1) / Human::GetGearRevise(gear);
            gear++;
        }
        // Each frame adds the speed reached at its end.
        distance += speed;
        frames++;
    }
    // The first value is in seconds, at 20 frames each: 50 frames give 2.5.
    return {static_cast<float>(frames) / GEAR_FRAMES_PER_SECOND, distance};
}

}  // namespace

void PrintRepair() {
    [[maybe_unused]] AppData& state = App();
}

// Three rows give the bananas by source. The last row gives their sum, a slash and the cost of all
// technologies, without a line feed at the end.
String BananaTable() {
    const int audience = AudienceBananas();
    const int prizes = PrizeBananas();
    const int sponsors = SponsorBananas();
    // The rows "観客\t<0>\n" and the rest, built cell by cell: the lookup translates a text with a tab cell by cell
    // all the same, and would drop the template's closing line feed.
    return Concat(LT("観客"), "\t", audience, "\n", LT("賞品"), "\t", prizes, "\n", LT("ｽﾎﾟﾝｻｰ"), "\t", sponsors, "\n",
                  LT("合計"), "\t", audience + prizes + sponsors, "/", TechnologyCosts());
}

void PrintBanana() {
    Log::Info(BananaTable());
}

String RankBonusTable() {
    const Array<int> top = RankBonusData::GetRankSales(RANK_BONUS_TOP);
    std::vector<int> items;
    for (int id = 0; top && id < top.Length(); id++) {
        // An id needs sales at the top rank and a record in the item table, so the records can be
        // read below without a further test.
        if (top[id] > 0 && id < App().itemData_.Length() && App().itemData_[id]) items.push_back(id);
    }
    // The rows are the ranks 1, 5, 10, 20 and so on to 100.
    std::vector<int> ranks{1, 5};
    for (int rank = 10; rank <= 100; rank += 10)
        ranks.push_back(rank);
    TextTable table;
    // Twenty items share a block with its own name row, and the ranks start again below it: 45
    // items give blocks of 20, 20 and 5.
    for (size_t first = 0; first < items.size(); first += RANK_BONUS_BLOCK) {
        const size_t last = std::min(items.size(), first + RANK_BONUS_BLOCK);
        for (size_t i = first; i < last; i++) {
            const ItemData& item = *App().itemData_[items[i]];
            table.Cell(Concat(item.category_ == ItemData::CATEGORY_RESEARCH ? "図" : "", LT(item.name_)));
        }
        table.EndRow();
        for (const int rank : ranks) {
            // A rank may have no sales list or a shorter one than the top rank; the missing
            // figures are written as 0.
            const Array<int> sales = RankBonusData::GetRankSales(rank);
            table.Cell(rank);
            for (size_t i = first; i < last; i++)
                table.Cell(sales && items[i] < sales.Length() ? sales[items[i]] : 0);
            table.EndRow();
        }
    }
    return table.Text();
}

void PrintRankBonus() {
    Log::Info(RankBonusTable());
}

// Sets the 11 classes side by side, each with five columns: four specs and an average. Each row is
// a level from 1 to 100.
void PrintSpeck() {
    std::array<Ref<CarData>, CAR_CLASSES> bodies{};
    for (int c = 0; c < CAR_CLASSES; c++)
        bodies[c] = ClassBody(c);
    TextTable table;
    for (int c = 0; c < CAR_CLASSES; c++) {
        table.Cell(bodies[c] ? Concat(c, " ", LT(bodies[c]->name_)) : Concat(c));
        // Four blanks after the name make up the class's five columns.
        for (size_t i = 1; i <= SPECK_COLUMNS.size(); i++)
            table.Cell("");
    }
    table.EndRow();
    for (int c = 0; c < CAR_CLASSES; c++) {
        for (const int speck : SPECK_COLUMNS)
            table.Cell(LT(At(CarData::SPECKNAMES, speck)));
        table.Cell(LT("平均"));
    }
    table.EndRow();
    for (int level = 1; level <= SPECK_LEVELS; level++) {
        for (const Ref<CarData>& body : bodies) {
            if (!body) {
                // Five blanks keep the classes to the right in their columns when this one has no
                // body.
                for (size_t i = 0; i <= SPECK_COLUMNS.size(); i++)
                    table.Cell("");
                continue;
            }
            const Ref<Car> car = NewCar(*body, level);
            int sum = 0;
            for (const int speck : SPECK_COLUMNS) {
                const int value = car->GetSpeck2(speck, true, true);
                // The average covers speed, acceleration and curve, which is why the sum is
                // divided by 3 although four values are shown. Fractions are cut: 100, 101 and 101
                // give 100.
                if (speck != CarData::SPECK_MILEAGE) sum += value;
                table.Cell(value);
            }
            table.Cell(sum / 3);
        }
        table.EndRow();
    }
    Log::Info(table.Text());
}

String CarExpTable() {
    return ExpTable(App().carData_);
}

void PrintCarExp() {
    Log::Info(CarExpTable());
}

void PrintCarFuelCost() {
    TextTable table;
    table.Cell("");
    for (const char* head : {"初期", "低ﾊﾟｰﾂ", "低ﾊﾟｰﾂ+MAX", "中ﾊﾟｰﾂ", "中ﾊﾟｰﾂ+MAX", "高ﾊﾟｰﾂ", "高ﾊﾟｰﾂ+MAX"}) {
        table.Cell(LT(head));
    }
    table.EndRow();
    // Every body style supplies its cheapest, middle and dearest body by fuel cost, with one row
    // at level 1 and one at level 99. A style with a single body shows it three times, and one
    // without any adds no row.
    for (int style = 0; style < App().bodyStyleData_.Length(); style++) {
        std::vector<Ref<CarData>> bodies;
        for (const Ref<CarData>& body : App().carData_) {
            if (body && body->bodyStyle_ == style) bodies.push_back(body);
        }
        for (const Ref<CarData>& body : FuelPicks(bodies)) {
            if (!body) continue;
            FuelRow(table, *body, 1, LT(body->name_));
            FuelRow(table, *body, HIGH_LEVEL, "Lv 99");
        }
    }
    Log::Info(table.Text());
}

String ComposeCostTable() {
    TextTable table;
    CarComposeBlock(table);
    PartsComposeBlock(table);
    return table.Text();
}

void PrintComposeCost() {
    Log::Info(ComposeCostTable());
}

String CharaInitStatusTable() {
    TextTable table;
    // Drivers come first, then mechanics, each with its own heading row.
    for (const bool drivers : {true, false}) {
        StatusNames(table);
        // The names appear twice because a row holds the statuses as they are now and then those
        // at level 60.
        StatusNames(table);
        table.EndRow();
        for (const Ref<Character>& chara : Recruitable(drivers)) {
            table.Cell(LT(chara->name_));
            Statuses(table, *chara);
            const Ref<Character> copy = LevellingCopy(*chara);
            // Someone already past level 60 shows the same figures in both halves.
            LevelUpTo(*copy, STATUS_LEVEL);
            Statuses(table, *copy);
            table.EndRow();
        }
    }
    return table.Text();
}

void PrintCharaInitStatus() {
    Log::Info(CharaInitStatusTable());
}

String CharaStatusTable() {
    TextTable table;
    for (int potentialClass = 0; potentialClass < POTENTIAL_CLASSES; potentialClass++) {
        // The driver is first and the mechanic second in every block; header and rows both go by
        // this order.
        const std::array<Ref<Character>, 2> pair{PotentialPick(true, potentialClass),
                                                 PotentialPick(false, potentialClass)};
        GrowthHeader(table, pair);
        GrowthRows(table, pair);
    }
    return table.Text();
}

void PrintCharaStatus() {
    Log::Info(CharaStatusTable());
}

// Raises the level limit of every parts type while the table is built, as its rows go up to level
// 199, and then restores the old limits. The types are shared with the game, so nothing may return
// between the two loops.
String PartsExpTable() {
    std::vector<int> limits;
    for (const Ref<PartsTypeData>& type : App().partsTypeData_) {
        // A missing type puts in a 0 as well, so that the limits keep the indices by which they
        // are put back.
        limits.push_back(type ? type->levelLimit_ : 0);
        if (type) type->levelLimit_ = PARTS_LEVEL_LIMIT_OPEN;
    }
    const String text = ExpTable(App().partsData_);
    for (int i = 0; i < App().partsTypeData_.Length(); i++) {
        if (App().partsTypeData_[i]) App().partsTypeData_[i]->levelLimit_ = limits[i];
    }
    return text;
}

void PrintPartsExp() {
    Log::Info(PartsExpTable());
}

void PrintCharaExp() {
    TextTable table;
    const Array<int>& exp = App().nextExpTable_;
    // Entry 0 belongs to level 1, hence the label i + 1. Without a table the text stays empty.
    for (int i = 0; exp && i < exp.Length(); i++)
        table.Cell(i + 1).Cell(exp[i]).EndRow();
    Log::Info(table.Text());
}

void PrintCharaStatus2() {
    TextTable table;
    // Mechanics come first here, unlike in CharaInitStatusTable, and an empty line parts the two
    // groups.
    for (const bool drivers : {false, true}) {
        if (drivers) table.Line("\n");
        for (const Ref<Character>& chara : Recruitable(drivers)) {
            table.Cell(Concat("[", chara->recruitEnv_, "] ", LT(chara->name_)));
            for (int i = 0; i < static_cast<int>(Character::STATUSNAME.size()); i++) {
                // Reads the initial statuses and not the present ones, so progress in the game
                // does not change this table. Missing values are 0.
                table.Cell(chara->statusInit_ && i < chara->statusInit_.Length() ? chara->statusInit_[i] : 0);
            }
            table.EndRow();
        }
    }
    Log::Info(table.Text());
}

void PrintBuildSpeck() {
    std::vector<Ref<ChipModel>> facilities;
    for (const Ref<ChipModel>& model : App().chipModels_) {
        // A model counts as a facility here if it has an effect above 0 at level 1.
        if (model && model->GetValue(1) > 0) facilities.push_back(model);
    }
    TextTable table;
    table.Cell(LT("施設効果"));
    for (const Ref<ChipModel>& model : facilities)
        table.Cell(LT(model->name_));
    table.EndRow();
    // The first facility sets the number of rows, and an empty list gives none.
    const int levels = facilities.empty() ? 0 : facilities.front()->GetLevelMax();
    for (int level = 1; level <= levels; level++) {
        table.Cell(level);
        for (const Ref<ChipModel>& model : facilities) {
            // A facility with fewer levels leaves its cells blank from there on.
            table.Cell(level <= model->GetLevelMax() ? Concat(model->GetValue(level)) : String(""));
        }
        table.EndRow();
    }
    Log::Info(table.Text());
}

String GearTable() {
    TextTable table;
    // Written as a ready line with its own line feed, because the heading already contains its
    // tabs.
    table.Line(Concat(LT("速度性能\t加速性能\t最高速\t時間\t距離\tｶｰﾌﾞ\tDﾌｫｰｽ"), "\n"));
    for (const int speed : GEAR_VALUES) {
        for (const int accel : GEAR_VALUES) {
            const float top = Human::GetMaxRapid(speed);
            // The run depends on both values, while the top speed and the two cornering speeds
            // depend on the speed value alone and repeat through the group.
            const auto [time, distance] = AccelerationRun(top, Human::GetAccel(accel, 100));
            // The speed stands only in the first of its eleven rows, so the groups are easy to
            // tell apart.
            table.Cell(accel == GEAR_VALUES.front() ? Concat(speed) : String(""));
            table.Cell(accel).Cell(Concat(top)).Cell(Concat(time)).Cell(Concat(distance));
            // The last two columns are the speeds for a corner of radius 200, with a second
            // steering argument of 0 and then 100, which shows what that argument adds.
            table.Cell(Concat(Human::CalcSpeed(CORNER_RADIUS, Human::GetSteering(speed, 0, 100))));
            table.Cell(Concat(Human::CalcSpeed(CORNER_RADIUS, Human::GetSteering(speed, 100, 100))));
            table.EndRow();
        }
    }
    return table.Text();
}

void PrintGear() {
    Log::Info(GearTable());
}

}  // namespace game::Debug
