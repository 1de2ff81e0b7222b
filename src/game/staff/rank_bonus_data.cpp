#include "game/core/records/rank_bonus_data.h"

#include "framework/io/stream_util.h"
#include "game/cars/element_code.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/table_row.h"
#include "game/staff/team_rank.h"
#include "game/subwindow/script_runner.h"

namespace game {

namespace {

// The columns of `bonus_`.
constexpr int GIFT_ITEM = 0;
constexpr int GIFT_NUM = 1;

int GetHighestRewardedRank() {
    int rank = 0;
    for (const Ref<RankBonusData>& bonus : app::Records(App().rankBonusData_)) {
        if (bonus->state_ == RankBonusData::STATE_COMPLETE) rank = std::max(rank, bonus->rank_);
    }
    return rank;
}

/// An item's sale also makes up for any units that the lower ranks still owe.
void StartSales(const Array<Array<int>>& sales, bool popup) {
    const Array<int> owed = RankBonusData::GetRankSales(-1);
    for (const Array<int>& sale : sales) {
        const Ref<DataPack> goods = app::UnpackElements(sale[RankBonusData::SALE_CODE]);
        if (!goods) continue;
        if (const Ref<Parts> parts = goods->Get<Parts>()) {
            parts->GetData()->StartShopSale(popup, parts->grade_);
        } else if (const Ref<ItemData> item = goods->Get<ItemData>()) {
            const int num = sale[RankBonusData::SALE_NUM] + owed[item->id_] - item->rankBonusSales_;
            if (num > 0) RankBonusData::Sale(*item, num, popup, false);
        } else if (const Ref<CarData> body = goods->Get<CarData>()) {
            body->StartShopSale(popup);
        }
    }
}

void RunAsOfficer(const Script& script) {
    if (!script || script.Length() == 0) return;
    SaveInt(SAVEI_TALK_CHARA) = App().charaNationalStaff_;
    app::ExecuteScript(script, true);
}

void OfferResearch(ItemData& item, bool popup) {
    if (item.findsScript_ && item.findsScript_.Length() > 0) {
        app::ExecEvent(EVENT_FINDSCRIPT, nullptr, {item.id_});
    } else {
        item.Find(popup);
    }
}

}  // namespace

RankBonusData::RankBonusData(int id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    technology_ = bonus_ = Array<int>(0);
    sales_ = Array<Array<int>>(0);
}

RankBonusData::RankBonusData(const String& line) {
    Load(line);
}

void RankBonusData::Load(const String& line) {
    TableRow cells(line);
    id_ = cells.Int();
    rank_ = cells.Int();
    technology_ = cells.Ints();
    sales_ = cells.Rows();
    bonus_ = cells.Ints();
    script1_ = cells.Script();
    script2_ = cells.Script();
    flag_ = cells.Int();
}

void RankBonusData::NewGame() {
    state_ = STATE_UNFINDED;
}

void RankBonusData::Serialize(OutputStream& os) {
    StreamUtil::WriteByte(os, state_);
}

void RankBonusData::Deserialize(InputStream& stream) {
    state_ = StreamUtil::ReadByte(stream);
}

bool RankBonusData::CheckPass() const {
    if (rank_ != -1 && SaveInt(SAVEI_RANK) < rank_) return false;
    for (int id = 0; id < technology_.Length(); id++) {
        if (technology_[id] != -1 && App().technologyData_[id]->level_ < technology_[id]) return false;
    }
    return true;
}

void RankBonusData::Execute(bool popup) {
    if (bonus_.Length() > 0) {
        if (!app::CheckAlreadyEvent(EVENT_RANKUP_FIRST2)) app::ExecEvent(EVENT_RANKUP_FIRST2);
        app::PresentRankGift(bonus_[GIFT_ITEM], bonus_[GIFT_NUM]);
    }
    StartSales(sales_, popup);
    RunAsOfficer(script1_);
    RunAsOfficer(script2_);
    ChangeState(STATE_COMPLETE);
}

Array<int> RankBonusData::GetRankSales(int rank) {
    if (rank == -1) rank = GetHighestRewardedRank();
    const Array<int> units(App().itemData_.Length());
    for (const Ref<RankBonusData>& bonus : app::Records(App().rankBonusData_)) {
        if (bonus->rank_ == -1 || bonus->rank_ > rank) continue;
        for (const Array<int>& sale : bonus->sales_) {
            const Ref<DataPack> goods = app::UnpackElements(sale[SALE_CODE]);
            if (const Ref<ItemData> item = goods ? goods->Get<ItemData>() : nullptr) units[item->id_] += sale[SALE_NUM];
        }
    }
    return units;
}

void RankBonusData::Sale(ItemData& item, int num, bool popup, bool force) {
    if (item.category_ == ItemData::CATEGORY_BUILD) {
        item.AddShopSale(force, num);
    } else if (item.category_ == ItemData::CATEGORY_RESEARCH) {
        num = 1;
        OfferResearch(item, popup || force);
    } else {
        item.AddShopSale(popup || force, num);
    }
    item.rankBonusSales_ += num;
}

}  // namespace game
