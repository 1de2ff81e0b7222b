/*
 * Runs the prize draw of the lottery window and steps the scene that shows it. MakeLotteryItem is
 * static and goes down a chain of random choices: a prize class by the card's ratios, a pool of
 * records, a value level, then one record turned into a finished prize. The scene half works on
 * the manager's own lists: StepBox takes a box from waiting through falling to opened, Bounce does
 * the landing, and AgeEffects runs the dust. Only the first box opens by landing; each later one
 * is opened by the box before it, so a batch must be stepped with its true indices.
 */
#include "game/shop/lottery_manager.h"

#include <algorithm>

#include "framework/base/graph.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/lot_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/resources/lottery.h"
#include "game/core/save_slots.h"
#include "game/core/sounds.h"
#include "game/core/util.h"
#include "game/screen/game_view.h"

namespace game {

// The fanfare needs a first acquisition and a prize that is either a car kit or an item of the
// build category; all other boxes, including those with no data, open plainly. Resetting frame_
// matters because StepBox times both openings from zero.
void LotObject::Open() {
    const bool fanfare =
        acquire_ && data_ &&
        (data_->type_ == DataPack::TYPE_CARKIT ||
         (data_->type_ == DataPack::TYPE_ITEM_DATA && data_->Get<ItemData>()->category_ == ItemData::CATEGORY_BUILD));
    mode_ = fanfare ? MODE_FANFARE : MODE_OPEN;
    frame_ = 0;
}

namespace app {

bool IsGoldenLotteryDay() {
    return SaveInt(SAVEI_FRIDAY_TREASURE_LOT) == 1;
}

// A kind whose car ratio is below 1 cannot give a car by its ratios, so it gets the capsule.
int GetLotteryBoxSeb(const LotData& kind) {
    return kind.ratios_[LotData::RATIO_CAR] < 1 ? RESLOTTERY_CAPSULE : RESLOTTERY_CAR_BOX;
}

}  // namespace app

namespace {

// The bodies of the sample kits on the car and premium cards.
constexpr int SAMPLE_BODY = 19;
constexpr int SAMPLE_PREMIUM_BODY = 18;
constexpr int SAMPLE_PARTS_TYPE = 1;

// Takes the first entry of the category with num_ 1, and returns null when there is none, so a
// slot of categories_ can be null.
Ref<LotData> FindCard(int category) {
    for (const Ref<LotData>& kind : App().lotData_) {
        if (kind && kind->category_ == category && kind->num_ == 1) return kind;
    }
    return nullptr;
}

// Returns null when the table is too short for the body or has an empty entry there, which leaves
// the sample member null.
Ref<CarKit> MakeSampleKit(int body) {
    if (body >= App().carData_.Length() || !App().carData_[body]) return nullptr;
    const auto car = Make<Car>(0, 0, body);
    car->isLots_ = true;
    return Make<CarKit>(*car);
}

// The sample follows the day: rarity 1 on a golden day, otherwise 0. It is looked up once, in the
// constructor, and does not change while the manager lives.
Ref<PartsData> FindSampleParts() {
    const int rarity = app::IsGoldenLotteryDay() ? 1 : 0;
    for (const Ref<PartsData>& parts : App().partsData_) {
        if (parts && parts->type_ == SAMPLE_PARTS_TYPE && parts->rare_ == rarity) return parts;
    }
    return nullptr;
}

}  // namespace

LotteryManager::LotteryManager() {
    ResetRopes();
    categories_ = Array<Ref<LotData>>{FindCard(LotData::CATEGORY_ETC), FindCard(LotData::CATEGORY_CAR),
                                      FindCard(LotData::CATEGORY_PREMIUM)};
    sampleParts_ = FindSampleParts();
    sampleCar_ = MakeSampleKit(SAMPLE_BODY);
    samplePremiumCar_ = MakeSampleKit(SAMPLE_PREMIUM_BODY);
    ChooseFeaturedLottery();
}

void LotteryManager::ResetRopes() {
    lotRopes_ = Vector<Ref<LotObject>>();
    for (int rope = 0; rope < ROPES; rope++) {
        // Offsets run from 0 to 182 in steps of 13. A new rope has frame_ 0, which IsCut reads as
        // whole.
        lotRopes_.Add(Make<LotObject>(LotObject::TYPE_ROPE, 0, static_cast<float>(rope * ROPE_PITCH), 0.0f, 0.0f));
    }
}

// Fills limitedLotteries_ and picks one of them by weight. It appends without clearing, and the
// index drawn from the weights is used on the list directly, so the list must be empty on entry.
void LotteryManager::ChooseFeaturedLottery() {
    using Banner = LimitedLotteryData::Banner;
    std::vector<Ref<LimitedLotteryData>> shown;
    int cars = 0;
    int items = 0;
    // The banners are counted in a pass of their own because the item weights below depend on both
    // totals.
    for (const Ref<LimitedLotteryData>& lottery : App().limitedLotData_) {
        if (!lottery || !lottery->shown_) continue;
        shown.push_back(lottery);
        if (lottery->banner_[0].type_ == Banner::TYPE_CAR) cars++;
        if (lottery->banner_[0].type_ == Banner::TYPE_ITEM) items++;
    }
    Array<int> weights(static_cast<int>(shown.size()));
    for (int i = 0; i < weights.Length(); i++) {
        const LimitedLotteryData& lottery = *shown[i];
        limitedLotteries_.Add(Make<DataPack>(shown[i]));
        if (lottery.banner_[0].type_ == Banner::TYPE_ITEM) {
            // All old item lotteries together get about 15 for each car lottery's 100. With 2 cars
            // and 3 items each item weighs 2 * 1500 / 100 / 3 = 10, so 30 against 200. Dividing by
            // items is sound here, since this branch is reached only when at least one item banner
            // was counted.
            weights[i] = lottery.new_ ? 100000 : cars >= 1 ? cars * 1500 / 100 / items : 15;
        } else {
            // New lotteries outweigh old ones by far: 1,000,000 for these and 100,000 for items,
            // against 100 at most for an old one unless many cars raise the item share.
            weights[i] = lottery.new_ ? 1000000 : 100;
        }
    }
    const int featured = Util::RandomChoice(weights);
    // A negative choice, as with no lottery on show, leaves the flier without one.
    limitedLottery_ = featured >= 0 ? limitedLotteries_[featured] : nullptr;
}

// ---- The draw ----

namespace {

using LotPrize = LotteryManager::LotPrize;

constexpr int CLASS_CAR = LotData::RATIO_CAR;
constexpr int CLASS_PARTS = LotData::RATIO_PARTS;
constexpr int CLASS_ITEM = LotData::RATIO_ITEM;
constexpr int VALUE_LEVELS = 11;
/// Class choices that may find nothing before the tables are taken to be broken.
constexpr int MAX_CLASS_CHOICES = 10'000;

/// The chance in 10,000 that a limited lottery joins the pool of a rope.
int GetAdmission(const LimitedLotteryData& lottery, int premium) {
    // At level 2 the roll below 10000 lets every eligible lottery in. A ratio_ of 500 gives 5% at
    // level 1 and, divided by 10, 0.5% at level 0.
    if (premium == 2) return 10000;
    return premium != 0 ? lottery.ratio_ : lottery.ratio_ / 10;
}

// A max_ of -1 means no limit. The first banner's contents are used as an index into the item
// table, so this may be asked only of item lotteries; the caller tests the banner type first.
bool IsSoldOut(const LimitedLotteryData& lottery) {
    if (lottery.max_ == -1) return false;
    return App().itemData_[lottery.banner_[0].contents_]->GetStock() >= lottery.max_;
}

/// A prize of a limited lottery of the banner type that joins this rope's pool, chosen by its contents; or -1.
int DrawLimitedPrize(int bannerType, int premium, int records) {
    std::vector<Ref<LimitedLotteryData>> admitted;
    for (const Ref<LimitedLotteryData>& lottery : App().limitedLotData_) {
        if (!lottery || !lottery->shown_ || lottery->banner_[0].type_ != bannerType) continue;
        if (bannerType == LimitedLotteryData::Banner::TYPE_ITEM && IsSoldOut(*lottery)) continue;
        // Each lottery rolls for itself, so several can be admitted. One of them is then picked
        // with equal chances, whatever its ratio_.
        if (Util::Random(10000) < GetAdmission(*lottery, premium)) admitted.push_back(lottery);
    }
    if (admitted.empty()) return -1;
    const int pick = Util::Random(static_cast<int>(admitted.size()));
    Array<int> weights(records);
    for (const Array<int>& row : admitted[pick]->contents_) {
        const int id = row[LimitedLotteryData::CONTENT_ID];
        // Ids outside the record table are skipped, as they would index past the weights. When an
        // id is listed twice, the later row's weight stands.
        if (id >= 0 && id < records) weights[id] = row[LimitedLotteryData::CONTENT_WEIGHT];
    }
    return Util::RandomChoice(weights);
}

template <class Record>
LotPrize MakeCandidate(const Ref<Record>& record) {
    return {Make<DataPack>(record), record->GetValue(0), record->rare_};
}

// Items need their own overload because their GetValue takes no argument. Overload resolution
// prefers it to the template for a Ref<ItemData>.
LotPrize MakeCandidate(const Ref<ItemData>& item) {
    return {Make<DataPack>(item), item->GetValue(), item->rare_};
}

bool FitsCarRarity(const CarData& car, int premium, bool restricted) {
    // The restriction is tested first and replaces the premium rule. Otherwise level 0 takes
    // rarity 0, level 1 takes rarity 1, and level 2 takes 2 and above.
    if (restricted) return car.Check(CarData::FLAG_FREE_LOT) && car.rare_ == 0;
    switch (premium) {
        case 0:
            return car.rare_ == 0;
        case 1:
            return car.rare_ == 1;
        case 2:
            return car.rare_ >= 2;
        default:
            return true;
    }
}

std::vector<LotPrize> FindCars(int premium, bool restricted) {
    const int limited = DrawLimitedPrize(LimitedLotteryData::Banner::TYPE_CAR, premium, App().carData_.Length());
    // A limited prize becomes the whole pool, so the style, rarity and lottery flags below are not
    // consulted for it.
    if (limited >= 0) return {MakeCandidate(App().carData_[limited])};

    std::vector<LotPrize> found;
    // One body style is drawn before the cars are looked at, so a style with many cars is not
    // drawn more often. A style without a fitting car gives an empty pool, and FindCandidates then
    // chooses a class again.
    const int style = Util::Random(App().bodyStyleData_.Length());
    for (const Ref<CarData>& car : App().carData_) {
        if (car && car->bodyStyle_ == style && car->isLottery_ && FitsCarRarity(*car, premium, restricted))
            found.push_back(MakeCandidate(car));
    }
    return found;
}

std::vector<LotPrize> FindParts(int premium, bool restricted) {
    std::vector<LotPrize> found;
    const int type = Util::Random(App().partsTypeData_.Length());
    for (const Ref<PartsData>& parts : App().partsData_) {
        if (!parts || parts->type_ != type || !parts->isLottery_) continue;
        if (restricted && !parts->Check(PartsData::FLAG_FREE_LOT)) continue;
        // Parts know only two tiers: level 0 takes rarity 0, and levels 1 and 2 alike take any
        // other rarity.
        if ((premium > 0) == (parts->rare_ != 0)) found.push_back(MakeCandidate(parts));
    }
    return found;
}

std::vector<LotPrize> FindItems(int premium) {
    const int limited = DrawLimitedPrize(LimitedLotteryData::Banner::TYPE_ITEM, premium, App().itemData_.Length());
    if (limited >= 0) return {MakeCandidate(App().itemData_[limited])};

    // One draw in four takes ingots, one seeds and one anything; the rest find nothing.
    constexpr int CASH = 0;
    constexpr int SEED = 1;
    constexpr int ANY = 2;
    // The roll is 0 to 7, so each of the three pools comes up one time in eight and the other five
    // rolls return nothing. An empty result sends FindCandidates back to choose a class, so items
    // come out less often than their ratio alone suggests.
    const int pool = Util::Random(8);
    if (pool > ANY) return {};
    std::vector<LotPrize> found;
    for (const Ref<ItemData>& item : App().itemData_) {
        if (!item || !item->isLottery_ || (premium > 0) != (item->rare_ != 0)) continue;
        if ((pool == CASH && !item->Check(ItemData::FLAG_CASH)) || (pool == SEED && !item->Check(ItemData::FLAG_SEED)))
            continue;
        found.push_back(MakeCandidate(item));
    }
    return found;
}

struct Candidates {
    int prizeClass = -1;
    std::vector<LotPrize> prizes;
};

// An empty pool is normal, since the finders draw a random style, type or pool first. The class is
// therefore rolled again after each miss, and only a long run of misses throws. The result always
// holds at least one prize.
Candidates FindCandidates(const LotData& kind, int premium, bool restricted) {
    for (int choice = 0; choice < MAX_CLASS_CHOICES; choice++) {
        const int prizeClass = Util::RandomChoice(kind.ratios_);
        std::vector<LotPrize> prizes;
        if (prizeClass == CLASS_CAR) prizes = FindCars(premium, restricted);
        if (prizeClass == CLASS_PARTS) prizes = FindParts(premium, restricted);
        if (prizeClass == CLASS_ITEM) prizes = FindItems(premium);
        if (!prizes.empty()) return {prizeClass, std::move(prizes)};
    }
    throw InvalidOperationException(Concat("The lottery ", kind.id_, " ", kind.name_, " has no prize to draw"));
}

Array<int> GetValueWeights(int prizeClass) {
    struct Curve {
        int from;
        int to;
        int edging;
    };
    constexpr std::array CURVES{Curve{100, 5, 0}, Curve{100, 10, 0}, Curve{1000, 10, 40}};
    // The class is the index into CURVES, so the rows must stay in the order of the RATIO_
    // constants, and a new class needs a row of its own.
    const Curve curve = At(CURVES, prizeClass);
    Array<int> weights(VALUE_LEVELS);
    for (int level = 0; level < VALUE_LEVELS; level++) {
        // Level 1 passes position 0 and level 10 passes 9, the same as the length given; level 0
        // passes -1.
        weights[level] = Graph::Easing(curve.from, curve.to, 9, level - 1, curve.edging);
    }
    return weights;
}

/// The candidates of a value level chosen by weight; levels that have none are left out. When no candidate's level
/// lies on the scale of 0 to 10, every level ends up left out, and the draw takes from all the candidates instead.
std::vector<LotPrize> ChooseLevel(const std::vector<LotPrize>& candidates, int prizeClass) {
    const Array<int> weights = GetValueWeights(prizeClass);
    for (;;) {
        // The level is drawn before its candidates are counted, so a crowded level is no likelier
        // than a sparse one. If prizes exist only at levels 2 and 5 and 7 is drawn, 7 loses its
        // weight and the draw repeats. Each miss removes one level, which bounds the loop at
        // eleven misses.
        const int level = Util::RandomChoice(weights);
        if (level < 0) return candidates;
        std::vector<LotPrize> chosen;
        for (const LotPrize& prize : candidates) {
            if (prize.Value == level) chosen.push_back(prize);
        }
        if (!chosen.empty()) return chosen;
        weights[level] = 0;
    }
}

/// Rarer prizes weigh half as much for each step of rarity.
int GetPrizeWeight(const LotPrize& prize) {
    const Ref<CarData> car = prize.Data->type_ == DataPack::TYPE_CAR_DATA ? prize.Data->Get<CarData>() : nullptr;
    int weight = car ? car->lotRatio_ : 100;
    for (int step = 0; step < prize.Rare; step++) {
        weight /= 2;
    }
    // A weight of 100 at rarity 2 becomes 25. A car with lotRatio_ 5 at rarity 3 goes 5, 2, 1, 0,
    // and the floor of 1 keeps it drawable.
    return std::max(weight, 1);
}

// Of 100 rolls, 2 give grade 3, 6 give grade 2, 12 give grade 1 and 80 give grade 0.
int DrawPartsGrade() {
    const int r = Util::Random(100);
    if (r < 2) return 3;
    if (r < 8) return 2;
    return r < 20 ? 1 : 0;
}

// Turns a table record into what the player receives. Parts get a random feature and grade and a
// car becomes a kit, so two draws of one record can differ. Whatever is neither parts nor car is
// read as an item, so a new record type needs a branch before the last line.
Ref<DataPack> MakePrize(const DataPack& record) {
    if (record.type_ == DataPack::TYPE_PARTS_DATA) {
        const auto parts = Make<Parts>(record.Get<PartsData>(), nullptr);
        parts->SetRandomFeature();
        parts->SetGrade(DrawPartsGrade());
        return Make<DataPack>(parts);
    }
    if (record.type_ == DataPack::TYPE_CAR_DATA) {
        const auto car = Make<Car>(0, 0, record.Get<CarData>()->id_);
        // Durability and the lottery mark are set before the kit is built from the car.
        car->durability_ = car->GetSpeck(CarData::SPECK_DURABILITY, true, true);
        car->isLots_ = true;
        return Make<DataPack>(Make<CarKit>(*car));
    }
    return Make<DataPack>(record.Get<ItemData>());
}

}  // namespace

Ref<DataPack> LotteryManager::MakeLotteryItem(const LotData& kind, int premium, bool free) {
    // Only a level 0 rope of a free draw is restricted; a premium rope in the same free draw uses
    // the normal pools.
    const bool restricted = premium == 0 && free;
    const Candidates candidates = FindCandidates(kind, premium, restricted);
    const std::vector<LotPrize> level = ChooseLevel(candidates.prizes, candidates.prizeClass);
    // The level is never empty and each weight is at least 1, so there is always something to
    // pick.
    const int pick = Util::RandomChoice(level, GetPrizeWeight);
    return MakePrize(*level[pick].Data);
}

// ---- Boxes and particles ----

namespace {

/// A box waits this many frames before it falls.
constexpr int WAIT_FRAMES = 2;
// The opening of a box, by its frames: the chime, the turn of the next box, and the end.
constexpr int OPEN_CHIME_FRAME = 20;
constexpr int OPEN_NEXT_FRAME = 35;
// The next box starts at frame 35, so two plain openings overlap by 15 frames.
constexpr int OPEN_FRAMES = 50;
/// A box with a fanfare keeps the next one waiting this many frames.
constexpr int FANFARE_FRAMES = 100;

/// The height from which a box falls: the later of a batch from lower, so that they land in turn.
int GetDropHeight(int boxes, int index) {
    const int rowsAbove = boxes > 9 ? 52 : boxes > 4 ? 17 : 0;
    // Neighbours start 5 pixels apart. With 10 boxes and a game height H, box 0 starts at H + 50 -
    // 45 + 52 = H + 57 and box 9 at H + 12.
    return GameView::GetInstance().GetGameHeight() + 5 * boxes - 5 * index - 45 + rowsAbove;
}

}  // namespace

void LotteryManager::StepBox(LotObject& box, int index, const LotData& kind) {
    // The count rises before the tests, so a box that starts at 0 waits through one step and
    // begins to fall on the second.
    box.frame_++;
    switch (box.mode_) {
        case LotObject::MODE_WAIT:
            if (box.frame_ < WAIT_FRAMES) return;
            box.mode_ = LotObject::MODE_FALL;
            box.frame_ = 0;
            box.h_ = static_cast<float>(GetDropHeight(boxes_.Size(), index));
            box.vh_ = 0;
            box.seb_ = app::GetLotteryBoxSeb(kind);
            return;
        case LotObject::MODE_FALL:
            // A landed box stays in this mode, at rest, until Open is called on it.
            if (!box.droped_) Bounce(box, index);
            return;
        case LotObject::MODE_OPEN:
            if (box.frame_ == OPEN_CHIME_FRAME) app::PlaySe(RESSOUND_CHARAN);
            // The equality tests fire once because frame_ grows by one a step. Calling Open twice
            // on a box would restart its opening. The last box has no successor to open.
            if (box.frame_ == OPEN_NEXT_FRAME && index + 1 < boxes_.Size()) boxes_[index + 1]->Open();
            if (box.frame_ >= OPEN_FRAMES) {
                box.mode_ = LotObject::MODE_OPENED;
                box.frame_ = 0;
            }
            return;
        case LotObject::MODE_FANFARE:
            if (box.frame_ < FANFARE_FRAMES) return;
            // Here the next box starts only when this one is finished, so the fanfare is not
            // overlapped.
            if (index + 1 < boxes_.Size()) boxes_[index + 1]->Open();
            box.mode_ = LotObject::MODE_OPENED;
            box.frame_ = 0;
            return;
        default:
            return;
    }
}

// One step of the fall: speed changes by 1 a step, and each landing keeps a sixth of it, turned
// upwards.
void LotteryManager::Bounce(LotObject& box, int index) {
    constexpr int DUST_OFFSET = 13;
    constexpr int DUST_SPEED = 300;
    box.vh_ -= 1;
    box.h_ += box.vh_;
    if (box.h_ > 0) return;
    const float oldSpeed = box.vh_;
    box.vh_ = oldSpeed / -6;
    // h_ / oldSpeed is the share of the step spent below the floor, and the box rises for that
    // share at its new speed. Landing at -12 with h_ at -6 gives a speed of 2 and a height of 2 *
    // 0.5 = 1.
    box.h_ = static_cast<float>(ToInt(box.vh_ * (box.h_ / oldSpeed)));
    // A rebound of 1 or less, from a landing speed of 6 or less, ends the bouncing without dust or
    // sound. Box 0 then starts the chain of openings.
    if (std::abs(box.vh_) <= 1) {
        box.vh_ = 0;
        box.droped_ = true;
        if (index == 0) box.Open();
        return;
    }
    for (const int side : {-1, 1}) {
        // The values follow the order of the EFFECT_ field constants. Speeds are in hundredths of
        // a pixel, so 300 is 3 pixels a step to either side.
        effects_.Add(
            Array<int>{EFFECT_DUST, 0, ToInt(box.x_) + side * DUST_OFFSET, ToInt(box.y_), 0, side * DUST_SPEED, 0, 0});
    }
    app::PlaySe(RESSOUND_HIT);
}

// An empty batch counts as opened.
bool LotteryManager::IsBatchOpened() const {
    return std::ranges::all_of(boxes_.List(),
                               [](const Ref<LotObject>& box) { return box->mode_ == LotObject::MODE_OPENED; });
}

void LotteryManager::AgeEffects() {
    // Running backwards keeps the indices still to be visited valid when an effect is removed.
    for (int i = effects_.Size() - 1; i >= 0; i--) {
        const Array<int>& effect = effects_[i];
        effect[EFFECT_AGE]++;
        if (effect[EFFECT_KIND] == EFFECT_DUST) {
            // Whole-number division drops fractions: 300 moves 3 pixels and falls to 297, which
            // moves 2. Other kinds of effect only age.
            effect[EFFECT_X] += effect[EFFECT_VX] / 100;
            effect[EFFECT_Y] += effect[EFFECT_VY] / 100;
            effect[EFFECT_HEIGHT] += effect[EFFECT_VH] / 100;
            effect[EFFECT_VX] = effect[EFFECT_VX] * 99 / 100;
            effect[EFFECT_VY] = effect[EFFECT_VY] * 99 / 100;
        }
        // The age is raised first, so an effect added at age 0 is removed on its tenth step.
        if (effect[EFFECT_AGE] >= EFFECT_LIFE) effects_.RemoveElementAt(i);
    }
}

}  // namespace game
