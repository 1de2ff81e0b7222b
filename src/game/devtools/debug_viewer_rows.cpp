// The rows of the developers' menu that open its viewers, strengthen cars and parts, fill the stores, and move the
// story on.
#include "framework/render/graphics.h"
#include "game/calendar/entries.h"
#include "game/cars/car_record.h"
#include "game/cars/element_code.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/game_flags.h"
#include "game/core/parts.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/rank_bonus_data.h"
#include "game/core/store.h"
#include "game/devtools/debug_rows.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/subwindow/debug_form.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"

namespace game {
namespace {

// Opens the menu's own viewers and changes the running game for tests. The rows fall into three
// kinds: Enter and EnterList switch the same DebugForm to another state, most of the others change
// data and confirm with Notice, and a few start something on the game screen and leave through
// CloseMenu. Changes are made in place on the garage, the store and the record tables, without a
// way back. Some add to what is there, so that repeated use piles up, while others write fixed
// values.
constexpr int TUNE_STEP = 10;
constexpr int TOP_SPEC = 2000;
constexpr int TOP_DOWNFORCE = 100;
constexpr int PARTS_GRADE_TOP = 5;
constexpr int MASCOT_STATUE = 241;
constexpr int SHORT_NOTICE = 5;

// Runs the preparation while the form is still in its old state, then switches. It returns nullopt
// because no window was pushed: the same form goes on in a new state.
template <class Step>
std::optional<bool> Enter(DebugForm& form, int state, Step before) {
    before(form);
    form.ChangeState(state);
    return std::nullopt;
}

std::optional<bool> Enter(DebugForm& form, int state) {
    return Enter(form, state, [](DebugForm&) {});
}

std::optional<bool> TuneAllCars(DebugForm& form) {
    for (const Ref<Car>& car : App().garage_) {
        for (const int speck : {CarData::SPECK_SPEED, CarData::SPECK_ACCEL, CarData::SPECK_DURABILITY}) {
            // Adds to the present value, so uses pile up: 120 becomes 130, then 140.
            car->speck_[speck] += TUNE_STEP;
        }
        // The remaining durability rises with its speck, so the wear between them stays the same:
        // 35 of 50 becomes 45 of 60.
        car->durability_ += TUNE_STEP;
    }
    form.ShowText("全マシンを+10強化しました", SHORT_NOTICE);
    return std::nullopt;
}

std::optional<bool> AddItems(DebugForm& form) {
    Store& store = *App().store_;
    // Switched off for the whole loop and on again after it. The loop has no early return; one
    // added there would have to switch it on first, or it would stay off.
    store.SetAdjustEnable(false);
    for (const Ref<ItemData>& item : App().itemData_) {
        if (!item) continue;
        const int category = item->category_;
        // Only these three categories are added; research items, for one, are left out.
        if (category == ItemData::CATEGORY_ITEM || category == ItemData::CATEGORY_TECHNOLOGY ||
            category == ItemData::CATEGORY_USEITEM) {
            store.Add(*item, 1);
        }
    }
    store.SetAdjustEnable(true);
    return Notice(form, "ｱｲﾃﾑ追加");
}

/// Queues the first present that an audience character has to give.
std::optional<bool> QueueDelivery(DebugForm& form) {
    for (const Ref<Character>& chara : App().characters_) {
        if (!chara || !chara->Check(Character::FLAG_AUDIENCE)) continue;
        // A character may have nothing to give, and then the search goes on with the next one. The
        // break keeps it to one present for each use.
        if (const Ref<DataPack> gift = chara->RandomGift()) {
            App().audienceGifts_.Add({chara->id_, gift});
            break;
        }
    }
    return Notice(form, "宅配便");
}

std::optional<bool> FillUp(DebugForm& form) {
    // Adds just the missing amount: with a maximum of 500 and 320 in stock, 180. A maximum of 0 is
    // skipped, as the difference could then be negative. Nitro and grain follow the same rule.
    if (app::GetFuelMax() > 0) app::AddFuel(app::GetFuelMax() - app::GetFuel());
    if (app::GetNitroMax() > 0) app::AddNitro(app::GetNitroMax() - app::GetNitro());
    if (app::GetGrainMax() > 0) app::AddGrain(app::GetGrainMax() - app::GetGrain());
    for (const Ref<Car>& car : App().garage_) {
        // Nitro and KERS of each car are set outright, unlike the shared stocks above, which are
        // topped up by a difference.
        car->nitro_ = car->GetNitroMax();
        car->kers_ = car->GetKersCapacity();
    }
    return Notice(form, "満ﾀﾝ");
}

std::optional<bool> OpenTerrainCheck(DebugForm& form) {
    GameView& view = GameView::GetInstance();
    // The checked point starts in the middle of the view, at 320, 240 for a view of 640 by 480,
    // and is set before the state changes.
    form.terrainPointX_ = view.GetGameWidth() / 2;
    form.terrainPointY_ = view.GetGameHeight() / 2;
    return Enter(form, DebugForm::STATE_TERRAIN);
}

std::optional<bool> OfferDeed(DebugForm& form) {
    // The deed is put on sale in a shop rather than added to the store.
    App().itemData_[ItemData::ID_EXTENTION]->AddShopSale(true, 1);
    return Notice(form, "権利証");
}

std::optional<bool> StartMoving(DebugForm& form) {
    // The game screen gets its new mode first; then the menu closes and leaves the screen to it.
    App().frmGame_->MovingMode();
    return CloseMenu(form);
}

// Tells whether a packed element code stands for one of the two site deeds.
bool IsSiteDeed(int code) {
    const Ref<DataPack> pack = app::UnpackElements(code);
    // The type must be tested before Get<ItemData> below, because a pack can hold other kinds of
    // record, and unpacking may give none.
    if (!pack || pack->type_ != DataPack::TYPE_ITEM_DATA) return false;
    const int id = pack->Get<ItemData>()->id_;
    return id == ItemData::ID_EXTENTION || id == ItemData::ID_EXTENTION2;
}

/// Extends the site by every deed that the rank bonuses sell, two lines each.
std::optional<bool> ExtendSite(DebugForm& form) {
    int deeds = 0;
    for (const Ref<RankBonusData>& bonus : App().rankBonusData_) {
        if (!bonus || !bonus->sales_) continue;
        for (const Array<int>& sale : bonus->sales_) {
            // The first number of a sale row is its element code; the length test keeps an empty
            // row from being read. The rows of all rank bonuses count, whatever rank has been
            // reached.
            if (sale.Length() > 0 && IsSiteDeed(sale[0])) deeds++;
        }
    }
    // One call covers everything: 5 deeds make an extension of 10 lines.
    App().frmGame_->ExtentionMode(deeds * 2);
    return CloseMenu(form);
}

std::optional<bool> WinFreeRaces(DebugForm& form) {
    for (const Ref<EntryData>& entry : App().entryData_) {
        // Only free races in the found state qualify, so races not found yet or in another state
        // keep their counts.
        if (!entry || entry->type_ != EntryData::TYPE_FREE || entry->state_ != EntryData::STATE_FINDED) continue;
        // Wins and entries rise together, so that each added win has its race.
        entry->championCount_++;
        entry->entryCount_++;
        // Ranks count from 0, so 0 is first place.
        entry->highRank_ = 0;
        entry->levelupPossible_ = true;
    }
    return Notice(form, "ﾚｰｽを優勝済みに");
}

std::optional<bool> DamageCars(DebugForm& form) {
    for (const Ref<Car>& car : App().garage_)
        car->durability_ = 1;
    return Notice(form, "車にﾀﾞﾒｰｼﾞを与える");
}

std::optional<bool> AllowEvolution(DebugForm& form) {
    for (const Ref<BodyStyleData>& style : App().bodyStyleData_) {
        // Written outright, so a second use changes nothing more. Styles and part types need the
        // same limit, as each table has its own.
        if (style) style->gradeLimit_ = 3;
    }
    for (const Ref<PartsTypeData>& type : App().partsTypeData_) {
        if (type) type->gradeLimit_ = 3;
    }
    app::On(app::FLAG_EVOLUTION);
    return Notice(form, "進化可能に");
}

// Stops at the top grade: 4 becomes 5, and 5 stays 5.
void GradeUp(Parts& parts) {
    if (parts.grade_ < PARTS_GRADE_TOP) parts.grade_++;
}

std::optional<bool> GradeUpParts(DebugForm& form) {
    // Parts lie in two places, the stock and the cars, and both are gone through. The stock mixes
    // kinds of packs, so the type is tested before the contents are read.
    for (const Ref<DataPack>& pack : App().store_->stock_) {
        if (pack->type_ == DataPack::TYPE_PARTS) GradeUp(*pack->Get<Parts>());
    }
    for (const Ref<Car>& car : App().garage_) {
        for (const Ref<Parts>& parts : car->parts_) {
            // A car's parts list can have empty places.
            if (parts) GradeUp(*parts);
        }
    }
    return Notice(form, "ﾊﾟｰﾂのｸﾞﾚｰﾄﾞｱｯﾌﾟ");
}

std::optional<bool> AcquireLicense(DebugForm& form) {
    for (const Ref<LicenseData>& license : App().licenseData_) {
        // Takes the first license in table order that is not acquired yet, whether or not it has
        // been found. Its state is not changed here; the window receives the license.
        if (!license || license->state_ == LicenseData::STATE_ACQUIRE) continue;
        const Ref<SubForm> window = Make<SubForm>(TYPE_LICENSE_ACQUIRE);
        window->license_ = license;
        return form.Push(window);
    }
    // Reached only when the loop met no license left to acquire.
    form.ShowText("全部獲得してます");
    return std::nullopt;
}

std::optional<bool> AddOrbs(DebugForm& form) {
    for (const Ref<ItemData>& orb : App().aubItemData_) {
        if (orb) App().store_->Add(*orb, 1);
    }
    return Notice(form, "オーブ増加");
}

// Writes fixed values instead of adding as TuneAllCars does, so using it twice is the same as
// once. Durability is left alone.
std::optional<bool> SuperTune(DebugForm& form) {
    for (const Ref<Car>& car : App().garage_) {
        for (const int speck : {CarData::SPECK_SPEED, CarData::SPECK_ACCEL, CarData::SPECK_CURVE}) {
            car->speck_[speck] = TOP_SPEC;
        }
        car->speck_[CarData::SPECK_DOWNFORCE] = TOP_DOWNFORCE;
    }
    return Notice(form, "車超強化");
}

// Tests the table and then the slot before asking the crew for its driver; without a first crew
// the result is null.
Ref<Character> FirstDriver() {
    return App().groups_.Length() > 0 && App().groups_[0] ? App().groups_[0]->GetDriver() : nullptr;
}

std::optional<bool> PlaceMascotStatue(DebugForm& form) {
    // The record below is made from the first car, so an empty garage has to stop here.
    if (App().garage_.Size() == 0) {
        form.ShowText("車がありません");
        return std::nullopt;
    }
    // The master's grand prix gets a winning record, built from the first car and the first crew's
    // driver, before the statue is handed out. Any earlier record is replaced.
    App().entryData_[EntryData::ID_MASTER_GP]->winningRecord_ =
        Make<CarRecord>(CarRecord::Type::Entry, *App().garage_[0], FirstDriver());
    ChipModel& statue = *App().chipModels_[MASCOT_STATUE];
    // Stock and state are separate, so the statue needs both: one to place, and the found state.
    statue.PushStock(1, 0, "");
    statue.ChangeState(ChipModel::STATE_FINDED);
    return Notice(form, "モプセル像");
}

// Unlike WinFreeRaces, this sets the count to 1 instead of raising it, and moves the entry on to
// complete.
void Champion(EntryData& entry) {
    entry.highRank_ = 0;
    entry.championCount_ = 1;
    entry.ChangeState(EntryData::STATE_COMPLETE);
}

/// Each use wins the next step of the grand prix ladder: all that is found, then the master's, then all but it.
std::optional<bool> TestAdvancedGrandPrix(DebugForm& form) {
    if (App().garage_.Size() == 0) {
        form.ShowText("車がありません");
        return std::nullopt;
    }
    const EntryData& first = *App().entryData_[EntryData::ID_FIRST_GP];
    EntryData& master = *App().entryData_[EntryData::ID_MASTER_GP];
    // The order of the tests makes a cycle. While the first grand prix has no level-up, or once
    // the master's is complete, the found races are won. Otherwise a master's in the found state
    // is won, and failing that the last branch prepares it. Say the first has levelled up and the
    // master's is not found: one use finds it, the next wins it, and the one after is back in this
    // branch.
    if (first.levelupCount_ == 0 || master.state_ == EntryData::STATE_COMPLETE) {
        for (const Ref<EntryData>& entry : App().mainGrandprix_) {
            if (entry->state_ == EntryData::STATE_FINDED) Champion(*entry);
        }
        // Comes after the loop, so that the update sees all the new results. The same order holds
        // in the last branch.
        app::UpdatePromoGrandprix();
    } else if (master.state_ == EntryData::STATE_FINDED) {
        Champion(master);
    } else {
        for (const Ref<EntryData>& entry : App().mainGrandprix_) {
            if (entry->id_ == EntryData::ID_MASTER_GP) {
                // The master's is only found here, not won, which leads the next use into the
                // branch above.
                entry->Find(true);
            } else {
                Champion(*entry);
            }
        }
        app::On(app::FLAG_GRANDPRIX);
        app::UpdatePromoGrandprix();
    }
    return CloseMenu(form);
}

/// Modes 12 and 15 keep no list position: their back key closes the menu.
std::optional<bool> EnterList(DebugForm& form, int state) {
    // The lists share these fields, so a position left by one would otherwise carry over into the
    // next.
    form.driver_ = form.grade_ = form.chara_ = form.car_ = 0;
    form.scrollValue_ = form.select2_ = form.select_ = form.wait_ = 0;
    // Writes the state directly where Enter goes through ChangeState, so nothing that ChangeState
    // may do besides is run.
    form.state_ = state;
    return std::nullopt;
}

}  // namespace

std::vector<DebugRow> ViewerRows() {
    return {
        {"ｷｬﾗｸﾀ確認", nullptr, nullptr, [](DebugForm& f) { return Enter(f, DebugForm::STATE_CHARA); }},
        {"車確認", nullptr, nullptr, [](DebugForm& f) { return Enter(f, DebugForm::STATE_CAR); }},
        {"ﾏｼﾝ強化", nullptr, nullptr, TuneAllCars},
        {"ｱｲﾃﾑ追加", nullptr, nullptr, AddItems},
        {"ｺｰｽ確認", nullptr, nullptr, [](DebugForm& f) { return Enter(f, DebugForm::STATE_COURSE); }},
        {"宅配便", nullptr, nullptr, QueueDelivery},
        {"満ﾀﾝ", nullptr, nullptr, FillUp},
        {"ﾊﾟｰﾂ情報", nullptr, nullptr, [](DebugForm& f) { return Enter(f, DebugForm::STATE_PARTS); }},
        {"地形ﾁｪｯｸ", nullptr, nullptr, OpenTerrainCheck},
        {"権利証", nullptr, nullptr, OfferDeed},
        {"引っ越し", nullptr, nullptr, StartMoving},
        {"敷地・超拡大", nullptr, nullptr, ExtendSite},
        {"ｽｷﾙﾃﾞﾊﾞｯｸﾞ", nullptr, nullptr, [](DebugForm& f) { return Enter(f, DebugForm::STATE_SKILL); }},
        {"ﾚｰｽを優勝済みに", nullptr, nullptr, WinFreeRaces},
        {"車にﾀﾞﾒｰｼﾞを与える", nullptr, nullptr, DamageCars},
        {"進化可能に", nullptr, nullptr, AllowEvolution},
        {"ﾊﾟｰﾂのｸﾞﾚｰﾄﾞｱｯﾌﾟ", nullptr, nullptr, GradeUpParts},
        {"ﾗｲｾﾝｽの獲得", nullptr, nullptr, AcquireLicense},
        {"ｵﾌｽｸﾘｰﾝﾃｽﾄ", [](DebugForm&) { return Concat(offscreenMode_ + 1, "/3"); },
         [](DebugForm&, DebugKeys k) {
             // Left adds 2 instead of taking 1 away: with three modes, 0 goes to 2, then to 1.
             // Taking 1 from 0 would give -1, and the remainder of a negative number stays
             // negative in C++. This row has no action; the keys alone change the mode, which is
             // not a field of the form.
             if (k.left) offscreenMode_ = (offscreenMode_ + 2) % OFFSCREEN_MODES;
             if (k.right) offscreenMode_ = (offscreenMode_ + 1) % OFFSCREEN_MODES;
         }},
        {"オーブ増加", nullptr, nullptr, AddOrbs},
        {"車強化", nullptr, nullptr,
         [](DebugForm& f) {
             // The preparation can refuse, and then the form stays in its present state. The row
             // for strengthening parts works the same way.
             if (EnterCarReinforce(f)) f.ChangeState(DebugForm::STATE_CAR_REINFORCE);
             return std::optional<bool>();
         }},
        {"車超強化", nullptr, nullptr, SuperTune},
        {"パーツ強化", nullptr, nullptr,
         [](DebugForm& f) {
             if (EnterPartsReinforce(f)) f.ChangeState(DebugForm::STATE_PARTS_REINFORCE);
             return std::optional<bool>();
         }},
        {"ｻｰｷｯﾄ情報の出力", nullptr, nullptr,
         [](DebugForm& f) {
             ExportCircuitData();
             return Notice(f, "ｻｰｷｯﾄ情報の出力");
         }},
        {"ｻｰｷｯﾄのｱﾄﾗｽﾋﾝﾄ出力", nullptr, nullptr,
         [](DebugForm& f) {
             StartAtlasHints(f);
             return std::optional<bool>();
         }},
        {"ちんどん屋", nullptr, nullptr,
         [](DebugForm& f) {
             App().frmGame_->AppearChindon();
             return Notice(f, "ちんどん屋");
         }},
        {"モプセル像", nullptr, nullptr, PlaceMascotStatue},
        {"上級グランプリテスト", nullptr, nullptr, TestAdvancedGrandPrix},
        {"限定コンテンツ確認", nullptr, nullptr,
         [](DebugForm& f) {
             // The lotteries are brought up to date before the list opens on them.
             app::UpdateLimitedLottery();
             return EnterList(f, DebugForm::STATE_LIMITED_LOTTERY);
         }},
        {"Sランクカー", nullptr, nullptr, [](DebugForm& f) { return Enter(f, DebugForm::STATE_SRANK_CAR); }},
        {"車破損チェック", nullptr, nullptr, [](DebugForm& f) { return Enter(f, DebugForm::STATE_CAR_CHECK); }},
        {"補償コード", nullptr, nullptr, [](DebugForm& f) { return EnterList(f, DebugForm::STATE_GIFT); }},
        {"キャラLVUP", nullptr, nullptr, [](DebugForm& f) { return Enter(f, DebugForm::STATE_CHARA_LVUP); }},
    };
}

}  // namespace game
