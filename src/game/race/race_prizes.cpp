/*
 * Turns the prizes of an entry into a popup with a supply script or into an event that carries
 * item codes and counts; nothing here adds an item to the stock itself. Winning prizes are first
 * merged by kind, then go to a title award for a grand prix or to a plain event for another race.
 * A title may also take back the facility that the level below gave. Two flags on the entry keep
 * participation and winning prizes from going out twice, while a match prize has no such flag, so
 * its caller must call once per result.
 */
#include "game/race/race_prizes.h"

#include "game/cars/element_code.h"
#include "game/core/building.h"
#include "game/core/counter.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/script_codes.h"
#include "game/mainscreen/scripts.h"
#include "game/race/race_flow.h"
#include "game/screen/form_text.h"
#include "game/screen/popup_messages.h"

namespace game::race {
namespace {

// Marks a prize that is no facility; it has to be tested before the value is used as an index into
// `chipModels_`.
constexpr int NO_MODEL = -1;

// The count goes into the script command here and is worded separately in `message`, so callers
// must build both from the same number.
void Supply(const ItemData& item, int count, const String& message) {
    constexpr int POPUP_FRAMES = 88;
    app::AddPopupScriptBuffer({SCR_SUPPLY, item.id_, count}, POPUP_PRIZE, message, nullptr, -1, POPUP_FRAMES, 1);
}

/// Prizes of the same kind are counted together.
std::vector<Ref<DataPack>> CollectPrizes(EntryData& entry) {
    std::vector<Ref<DataPack>> prizes;
    for (int index = 0; index < entry.GetPrizeItemNum(); index++) {
        const Ref<DataPack> prize = entry.GetPrizeItem(index);
        const auto same =
            std::ranges::find_if(prizes, [&](const Ref<DataPack>& other) { return DataPack::Equals(other, prize); });
        if (same == prizes.end()) {
            // A copy is stored because later equal prizes add to its count, and the pack that the
            // entry handed out must keep its own. Packs of 3 and 2 that `Equals` treats as the
            // same end as one pack of 5.
            prizes.push_back(Make<DataPack>(*prize));
        } else {
            (*same)->num_ += prize->num_;
        }
    }
    return prizes;
}

/// Code and count of each, as an event takes them.
Array<int> PackPrizes(const std::vector<Ref<DataPack>>& prizes) {
    // The list is flat: two prizes give code, count, code, count, in the order in which the kinds
    // first appeared. The title award relies on this when it reads the first two values as the
    // first prize.
    std::vector<int> values;
    for (const Ref<DataPack>& prize : prizes) {
        values.push_back(app::PackElements(*prize));
        values.push_back(prize->num_);
    }
    return Array<int>::From(values);
}

int GetFacilityModel(const DataPack& prize) {
    // The type has to be tested first, because a pack of another type does not hold an `ItemData`
    // to read.
    if (prize.type_ != DataPack::TYPE_ITEM_DATA) return NO_MODEL;
    const ItemData& item = *prize.Get<ItemData>();
    // The first command of a facility kit names its model.
    return item.category_ == ItemData::CATEGORY_BUILD ? item.execsScript_[0][1] : NO_MODEL;
}

/// The facility that the level below gave as its prize.
int FindPredecessor(const EntryData& entry, int model) {
    // Walks the levels from the lowest and remembers the facility of the level just passed. With
    // first prizes of models 4, 7 and 9, looking for 7 gives 4, and looking for 4 gives
    // `NO_MODEL`, as nothing lies below it. A level whose first prize is no facility resets the
    // memory, so nothing is replaced across it. Each level that is reached must have at least one
    // prize row.
    int previous = NO_MODEL;
    if (model == NO_MODEL) return previous;
    for (const EntryData::Rows& level : entry.rankupPrizes_) {
        const int prize = GetFacilityModel(*app::UnpackElements(level[0][EntryData::PRIZE_CODE]));
        if (prize == model) break;
        previous = prize;
    }
    return previous;
}

/// Takes back the newest one, built or in stock; false when the team has none.
bool TakeBack(ChipModel& model) {
    const std::vector<Ref<Building>>& built = App().mapFactory_->modelBuildings_[model.id_].List();
    std::vector<Ref<ChipModel::Stock>>& stock = model.stocks_.List();
    // Counted before anything is removed, since both lists are references to the live ones and the
    // test for the last piece below needs the old total.
    const size_t owned = built.size() + stock.size();
    if (owned == 0) return false;

    const auto building = std::ranges::max_element(built, {}, [](const Ref<Building>& one) { return one->date_; });
    const auto piece = std::ranges::max_element(stock, {}, [](const Ref<ChipModel::Stock>& one) { return one->Date; });
    // `max_element` gives the end iterator for an empty list, so the emptiness tests must come
    // before either iterator is read. When a building and a stocked piece have the same date, the
    // building goes.
    if (built.empty() || (!stock.empty() && (*piece)->Date > (*building)->date_)) {
        stock.erase(piece);
    } else {
        App().mapFactory_->Destruct((*building)->mapchip_, false, false, false);
    }
    // The one just taken back was the last, so the model returns to the state of not having been
    // found.
    if (owned == 1) model.state_ = ChipModel::STATE_UNFINDED;
    return true;
}

void AwardMasterTitle(const EntryData& entry, const Array<int>& values) {
    constexpr std::array EVENTS{EVENT_WINNING_MASTER_GP, EVENT_WINNING_MASTER_GP_SUPER, EVENT_WINNING_MASTER_GP_ULTRA};
    SaveInt(SAVEI_TALK_CHARA) = entry.GetPresident();
    // Level-up counts of 0, 1 and 2 pick the three events in turn; higher counts stay on the last
    // one.
    app::ExecEvent(At(EVENTS, std::min<int>(entry.levelupCount_, EVENTS.size() - 1)), GetRaceName(entry), values);
    Counter::CountUp(Counter::Type::MasterGP, 1, &entry);
}

/// A facility that is won replaces the one of the level below.
void AwardTitle(const EntryData& entry, const std::vector<Ref<DataPack>>& prizes) {
    const Array<int> values = PackPrizes(prizes);
    // Leaves before the replacement logic, so a master title does not take a facility back.
    if (entry.id_ == EntryData::ID_MASTER_GP) return AwardMasterTitle(entry, values);

    SaveInt(SAVEI_TALK_CHARA) = entry.GetStaff();
    const int old = prizes.empty() ? NO_MODEL : FindPredecessor(entry, GetFacilityModel(*prizes[0]));
    // `TakeBack` changes the team's property as well as answering, so it must run once and only
    // with a valid model. Its answer decides which event text is used: a team that no longer has
    // the old facility gets the plain one.
    const bool replaced = old != NO_MODEL && TakeBack(*App().chipModels_[old]);
    const String name = GetRaceName(entry);
    const String oldName = replaced ? LT(App().chipModels_[old]->name_) : "";
    const bool ranksUp = entry.Check(EntryData::FLAG_RANKUP) && entry.levelupCount_ < EntryData::SPECIALGP_RANK_MAX &&
                         entry.CheckEntryPeriod();
    if (!ranksUp) {
        if (replaced) {
            app::ExecEvent(EVENT_ACQUIRE_WINNING_PRIZEGP_COLLECT, JoinArgs(name, "", oldName), values);
        } else {
            app::ExecEvent(EVENT_ACQUIRE_WINNING_PRIZEGP, name, values);
        }
        return;
    }
    // The talk of the next level hands over the first prize by its code: a level without prizes skips that talk
    // rather than read a code past the end of an empty list.
    if (prizes.empty()) return;
    const String nextName = LT(entry.GetName(false, entry.levelupCount_ + 1));
    // The first prize's code and count, followed by the entry whose next level the talk is about.
    const Array<int> handed{values[0], values[1], entry.id_};
    if (replaced) {
        app::ExecEvent(EVENT_ACQUIRE_WINNING_PRIZEGP_RANKUP_COLLECT, JoinArgs(name, nextName, oldName), handed);
    } else {
        app::ExecEvent(EVENT_ACQUIRE_WINNING_PRIZEGP_RANKUP, JoinArgs(name, nextName), handed);
    }
}

}  // namespace

void AwardParticipation(EntryData& entry) {
    // Reads and sets the flag in one step, so an entry without a participation prize is marked as
    // done too.
    if (std::exchange(entry.acquireParticPrize_, true)) return;
    const Ref<DataPack> prize = entry.GetPrizePartic();
    if (!prize) return;
    const ItemData& item = *prize->Get<ItemData>();
    const String icon = item.id_ == 0 ? "" : String("<pic=icon,") + item.icon_ + ",,-1>";
    const String name = prize->num_ >= 2 ? app::MakeNoticeCount(item, prize->num_, true) : item.name_;
    Supply(item, prize->num_, app::MakeNoticeText("参加賞 <0><co=60,100,200><1></co>を獲得!!", JoinArgs(icon, name)));
}

void AwardMatchPrize(EntryData& entry, int place) {
    constexpr int MATCH_RACE_HOST = 15;
    constexpr int UNIT = 10;
    const Ref<DataPack> prize = entry.GetPrizeItem(0);
    // The ratio is a percentage, and the result is rounded down to tens with a minimum of ten. A
    // prize of 250 at 50 percent gives 12500 / 1000 = 12, so 120; a prize of 10 at 30 percent
    // gives 0 and is raised to 10.
    const int count = std::max(prize->num_ * entry.GetMatchGrainRatio(place) / (100 * UNIT) * UNIT, UNIT);
    // The first match explains itself in an event that receives the count, so the popup with its
    // supply script is left out that time.
    if (!app::CheckAlreadyEvent(EVENT_FIRST_MATCH_END)) {
        SaveInt(SAVEI_TALK_CHARA) = MATCH_RACE_HOST;
        app::ExecEvent(EVENT_FIRST_MATCH_END, Place(place + 1), {count});
        return;
    }
    const ItemData& item = *prize->Get<ItemData>();
    Supply(item, count,
           app::MakeNoticeText("<0>位賞品 <co=60,100,200><1> <2></co>を獲得!!",
                               JoinArgs(Place(place + 1), item.name_, app::MakeNoticeCount(item, count, false))));
}

void AwardWinningPrizes(EntryData& entry) {
    if (entry.acquireWinningPrize_ || entry.Check(EntryData::FLAG_FAME)) return;
    const std::vector<Ref<DataPack>> prizes = CollectPrizes(entry);
    if (entry.IsGrandPrix()) {
        AwardTitle(entry, prizes);
    } else if (prizes.size() == 1 || prizes.size() == 2) {
        // The number of kinds decides, not the number of packs: three packs of one kind have been
        // merged and still use the event for a single prize.
        const int event = prizes.size() == 1 ? EVENT_ACQUIRE_WINNING_PRIZE : EVENT_ACQUIRE_WINNING_PRIZE2;
        app::ExecEvent(event, GetRaceName(entry), PackPrizes(prizes));
    }
    // Set after the award whichever branch ran, so an entry that had nothing to give is not looked
    // at again.
    entry.acquireWinningPrize_ = true;
}

}  // namespace game::race
