// The game's own items and lotteries, as the content compiler packs them, read by the game.
#include "framework/io/asset_reader.h"
#include "framework/io/encrypter.h"
#include "framework/io/record_store.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/game_tables.h"
#include "game/core/records/car_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/table_loading.h"
#include "game/staff/random_prizes.h"
#include "goods_fixture.h"
#include "host/files.h"
#include "support/config_scope.h"
#include "support/scratch_folders.h"

namespace game {
namespace {

// The steps build on each other through the shared App(): LoadXls fills the tables, the loops then
// put each item and lottery into its new-game state, and the prize draws come last because they
// pick from those tables.
TEST_F(Goods, EveryPackagedItemStartsAGameAndEveryPrizePoolIsStocked) {
    const test::ConfigScope config;
    const test::ScratchFolders folders;
    host::SetPackageFolder("");  // The real packages.
    RecordStore::Setup();
    RecordStore::SetResourceFiles(Array<String>::From(app::RSFILENAMESS));
    Encrypter::SetEncryptionKey(Encrypter::GetSaveKey());
    AssetReader::SetSecurity(nullptr, true);
    // LoadXls takes the counter by reference and counts on it, so it has to start at 0 for the
    // comparison with 23 to hold.
    int steps = 0;
    LoadXls(steps);
    EXPECT_EQ(steps, 23) << "the title's progress counts on it";
    // The evolution window names the research that lifts a model's limit, from the items linked to the model.
    EXPECT_TRUE(std::ranges::any_of(app::Records(App().partsData_),
                                    [](const Ref<PartsData>& model) { return !model->evolItems_.IsEmpty(); }));
    EXPECT_TRUE(std::ranges::any_of(app::Records(App().carData_),
                                    [](const Ref<CarData>& body) { return !body->evolItems_.IsEmpty(); }));
    // Each category holds every item that it names, in the order of the table's lines.
    for (const auto& [category, test] : {std::pair{App().eggItemData_, ItemData::FLAG_EGG},
                                         {App().seedItemData_, ItemData::FLAG_SEED},
                                         {App().bookItemData_, ItemData::FLAG_BOOK},
                                         {App().ingotItemData_, ItemData::FLAG_CASH}}) {
        // The count runs over the whole item table, so an item missing from its category, or
        // listed there twice, shows up as a different length. Items with an equal sort_ may stand
        // in either order.
        const auto flagged = std::ranges::count_if(app::Records(App().itemData_),
                                                   [&](const Ref<ItemData>& item) { return item->Check(test); });
        EXPECT_EQ(category.Length(), flagged) << test;
        EXPECT_TRUE(std::ranges::is_sorted(category, {}, [](const Ref<ItemData>& item) { return item->sort_; }));
    }
    // The event counters need one slot for each event, and the part models go into a single inner
    // list, so that a parts prize can be drawn from all of them.
    App().eventNum_ = Array<int>(App().eventData_.Length());
    App().partsDataTable_ = {app::Records(App().partsData_)};

    for (const Ref<ItemData>& item : app::Records(App().itemData_)) {
        SCOPED_TRACE(item->id_);
        item->NewGame();
        EXPECT_GE(item->GetIcon(), 0);
        // A "<0>" left in the text would mean that a placeholder was shown to the player unfilled.
        EXPECT_FALSE(item->GetExplain().Contains("<0>"));
        EXPECT_TRUE(item->GetNumText(7).Contains("7"));
        // Only money and point goods must give back the table's own medal_ unchanged; the other
        // categories are not held to it.
        const bool isTier = item->category_ == ItemData::CATEGORY_MONEY || item->category_ == ItemData::CATEGORY_POINT;
        if (isTier) {
            EXPECT_EQ(item->GetMedal(), item->medal_);
        }
    }
    for (const Ref<LimitedLotteryData>& lottery : app::Records(App().limitedLotData_)) {
        lottery->NewGame();
        // A lottery without a name is accepted as long as it is not enabled.
        EXPECT_FALSE(lottery->IsEnable() && lottery->name_.IsNullOrEmpty());
    }
    // The kinds run downwards, so the loop starts at RANDOM_MATERIAL and stops before RANDOM_END,
    // which is a bound and not a kind. An empty pool would throw here.
    for (int kind = ItemData::RANDOM_MATERIAL; kind > ItemData::RANDOM_END; kind--) {
        EXPECT_GE(app::MakeRandomItem(kind, 1, true)->opt_[0], 1) << kind;
    }
}

}  // namespace
}  // namespace game
