// The rows of the developers' menu that change a value: the clock, the purse, the calendar and the drawing switches,
// and the table that joins every row's label, value and actions.
#include <algorithm>

#include "framework/base/config.h"
#include "game/core/app_data.h"
#include "game/core/chip_ids.h"
#include "game/core/game_flags.h"
#include "game/core/game_tables.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/item_data.h"
#include "game/core/records/rank_bonus_data.h"
#include "game/core/store.h"
#include "game/devtools/debug_menu.h"
#include "game/devtools/debug_rows.h"
#include "game/screen/form_text.h"
#include "game/screen/number_drawing.h"
#include "game/screen/time_text.h"
#include "game/staff/economy.h"
#include "game/subwindow/debug_form.h"

namespace game {
namespace {

// Turns the table of rows into texts to show and changes to make. Rows joins the parts once, on
// first use, and the position in that table is the row number that RunDebugRow takes. The rows'
// functions capture nothing: they work on the form they are given and on the app's saved values
// and records, which they change in place. The helpers settle what happens when LEFT and RIGHT are
// held together, and they do not all settle it alike.
constexpr int64_t HOUR_MILLIS = 3'600'000;
constexpr int64_t DAY_MILLIS = 86'400'000;
constexpr int64_t MONEY_STEP = 100'000;
constexpr int RESEARCH_STEP = 10;
constexpr int MEDAL_STEP = 1'000;
constexpr int PIECE_STEP = 10;
constexpr int LAST_MONTH = 11;
constexpr std::array FRAME_RATES{20, 30, 60, 120};
constexpr std::array ATLAS_LEVELS{"無し", "低", "中", "高"};

String ClockText() {
    const Array<int> date = app::GetCalendar();
    return LT("<0>日<1>時<2>分", Concat(date[app::CAL_DAY], "\t", date[app::CAL_HOUR], "\t", date[app::CAL_MINUTE]));
}

void MoveClock(DebugKeys keys, int64_t step) {
    int64_t& offset = SaveLong(SAVEL_OFFSETTIME);
    // The offset stops at zero: from 1,800,000, LEFT on the hour row gives 0, not -1,800,000. With
    // both keys held the subtraction comes first, so the same offset ends at 3,600,000.
    if (keys.left) offset = std::max<int64_t>(offset - step, 0);
    if (keys.right) offset += step;
}

// Number is deduced from value and step alike, so the two must have the same type: the int64_t
// purse takes an int64_t MONEY_STEP. There is no upper limit; a caller that needs one applies it
// afterwards. With both keys held, 50,000 and a step of 100,000 go to 0 and then to 100,000.
template <class Number>
void Step(Number& value, DebugKeys keys, Number step, Number lowest = 0) {
    if (keys.left) value = std::max<Number>(value - step, lowest);
    if (keys.right) value += step;
}

/// RIGHT wins when both are held.
void StepRightFirst(int& value, DebugKeys keys, int step) {
    if (keys.right) {
        value += step;
    } else if (keys.left) {
        value = std::max(value - step, 0);
    }
}

void AdjustMedals(DebugKeys keys) {
    int change = keys.right ? MEDAL_STEP : keys.left ? -MEDAL_STEP : 0;
    // A loss is trimmed to what is there: with 300 medals, LEFT asks for -1,000 and takes 300.
    // With none left the change becomes 0 and AddMedal is not called.
    if (change < 0 && -change > app::GetMedal()) change = -app::GetMedal();
    if (change != 0) app::AddMedal(change, 0, Array<int>(0));
}

void AdjustFrameRate(DebugKeys keys) {
    int& rate = SaveInt(SAVEI_FRAMERATE);
    const auto found = std::ranges::find(FRAME_RATES, rate);
    // A rate that is not an option counts as the lowest.
    int option = found == FRAME_RATES.end() ? 0 : static_cast<int>(found - FRAME_RATES.begin());
    if (keys.left) option = std::max(option - 1, 0);
    if (keys.right) option = std::min(option + 1, static_cast<int>(FRAME_RATES.size()) - 1);
    // Written back even when no key is held, so a saved rate outside the options becomes 20 as
    // soon as the row runs. A rate of 50 with RIGHT counts as option 0 and moves to 30.
    rate = At(FRAME_RATES, option);
}

String OnOff(int cut) {
    return cut == 0 ? "ON" : "OFF";
}

// The saved number says what is cut, so it runs against the text: 1 is OFF and 0 is ON. RIGHT is
// tested last and wins over LEFT.
void AdjustCut(int& cut, DebugKeys keys) {
    if (keys.left) cut = 1;
    if (keys.right) cut = 0;
}

bool StandsAreStatic() {
    return App().chipModels_[app::CHIP_AUDIENCE_H]->Check(ChipModel::FLAG_STATIC);
}

/// The wide stands follow the high ones.
void AdjustStands(DebugKeys keys) {
    ChipModel& high = *App().chipModels_[app::CHIP_AUDIENCE_H];
    ChipModel& wide = *App().chipModels_[app::CHIP_AUDIENCE_W];
    if (keys.right) {
        high.flag_ &= ~ChipModel::FLAG_STATIC;
        wide.flag_ &= ~ChipModel::FLAG_STATIC;
    } else if (keys.left || StandsAreStatic()) {
        // Also reached with no key held while the high stands are static, which brings the wide
        // ones back in step if they lack the flag.
        high.flag_ |= ChipModel::FLAG_STATIC;
        wide.flag_ |= ChipModel::FLAG_STATIC;
    }
}

void AdjustBananas(DebugKeys keys) {
    ItemData& banana = *App().itemData_[ItemData::ID_BANANA];
    if (keys.right) {
        App().store_->Add(banana, 1);
    } else if (keys.left && banana.GetStock() > 0) {
        App().store_->Sub(banana, 1);
    }
}

String RankBonusText(DebugForm& form) {
    if (form.rankBonusList_.Length() == 0) return "0/0";
    const RankBonusData& bonus = *form.rankBonusList_[form.rankBonusIndex_];
    return Concat(CursorText(form.rankBonusIndex_, form.rankBonusList_.Length()), " ID[",
                  MyFormBase::Format(bonus.id_, 2), "] ", bonus.state_ == RankBonusData::STATE_COMPLETE ? "○" : "－");
}

std::optional<bool> ExecuteRankBonus(DebugForm& form, const char* label) {
    if (form.rankBonusList_.Length() == 0) return std::nullopt;
    RankBonusData& bonus = *form.rankBonusList_[form.rankBonusIndex_];
    // A bonus in another state is left alone, without even a notice. The ways out all return
    // nullopt, so the update goes on.
    if (bonus.state_ != RankBonusData::STATE_UNFINDED) return std::nullopt;
    bonus.Execute(true);
    form.ShowText(label);
    return std::nullopt;
}

/// The rows up to the bananas, which change a value and have no action.
std::vector<DebugRow> ValueRows() {
    // These are rows 0 to 17, and their order matters elsewhere: UnlockRows carries on at 18, and
    // DrawNoticeLine takes rows 0 and 1 for the clock rows.
    return {
        {"経過時間(+1h)", [](DebugForm&) { return ClockText(); },
         [](DebugForm&, DebugKeys k) { MoveClock(k, HOUR_MILLIS); }},
        {"経過時間(+1d)", [](DebugForm&) { return ClockText(); },
         [](DebugForm&, DebugKeys k) { MoveClock(k, DAY_MILLIS); }},
        {"資金", [](DebugForm&) { return app::CommaSeparate(SaveLong(SAVEL_MONEY)) + " G"; },
         [](DebugForm&, DebugKeys k) { Step(SaveLong(SAVEL_MONEY), k, MONEY_STEP); }},
        {"研究データ", [](DebugForm&) { return Concat(SaveInt(SAVEI_RESEARCH_DATA), " P"); },
         [](DebugForm&, DebugKeys k) { Step(SaveInt(SAVEI_RESEARCH_DATA), k, RESEARCH_STEP); }},
        {"メダル", [](DebugForm&) { return LT("<0> 枚", app::GetMedal()); },
         [](DebugForm&, DebugKeys k) { AdjustMedals(k); }},
        {"ピース", [](DebugForm&) { return LT("<0> 枚", SaveInt(SAVEI_PEACE)); },
         [](DebugForm&, DebugKeys k) { StepRightFirst(SaveInt(SAVEI_PEACE), k, PIECE_STEP); }},
        {"ネブリン", [](DebugForm&) { return LT("<0> 匹", SaveInt(SAVEI_BRISEL)); },
         [](DebugForm&, DebugKeys k) { StepRightFirst(SaveInt(SAVEI_BRISEL), k, PIECE_STEP); }},
        {"年", [](DebugForm&) { return LT("<0> 年", SaveInt(SAVEI_YEAR) + 1); },
         [](DebugForm&, DebugKeys k) { Step(SaveInt(SAVEI_YEAR), k, 1); }},
        {"月", [](DebugForm&) { return LT("<0> 月", SaveInt(SAVEI_MONTH) + 1); },
         [](DebugForm&, DebugKeys k) {
             // The month is saved from 0 and shown from 1, so December is 11. Step has no upper
             // limit: RIGHT makes 12, which the next line takes back to 11 without touching the
             // year.
             Step(SaveInt(SAVEI_MONTH), k, 1);
             SaveInt(SAVEI_MONTH) = std::min(SaveInt(SAVEI_MONTH), LAST_MONTH);
         }},
        {"ランク", [](DebugForm& f) { return Concat(SaveInt(SAVEI_RANK) + f.addRank_); },
         [](DebugForm& f, DebugKeys k) { Step(f.addRank_, k, 1); }},
        {"ﾗﾝｸﾎﾞｰﾅｽ", RankBonusText,
         [](DebugForm& f, DebugKeys k) { f.rankBonusIndex_ = Cycle(f.rankBonusIndex_, f.rankBonusList_.Length(), k); },
         [](DebugForm& f) { return ExecuteRankBonus(f, "ﾗﾝｸﾎﾞｰﾅｽ"); }},
        // A saved level beyond the four names (a damaged save) shows as the nearest one, where reading past them
        // would fail every update and draw of the list.
        {"ｱﾄﾗｽLv", [](DebugForm&) { return LT(At(ATLAS_LEVELS, std::clamp(SaveInt(SAVEI_ATLASMODE), 0, 3))); },
         [](DebugForm&, DebugKeys k) {
             // The limit below also applies with no key held: a saved level of 9 becomes 3 once
             // this row is selected and updated.
             Step(SaveInt(SAVEI_ATLASMODE), k, 1);
             SaveInt(SAVEI_ATLASMODE) = std::min(SaveInt(SAVEI_ATLASMODE), 3);
         }},
        {"ﾌﾚｰﾑﾚｰﾄ", [](DebugForm&) { return Concat(SaveInt(SAVEI_FRAMERATE)); },
         [](DebugForm&, DebugKeys k) { AdjustFrameRate(k); }},
        {"描画", [](DebugForm&) { return OnOff(SaveInt(SAVEI_DRAW_CUT)); },
         [](DebugForm&, DebugKeys k) { AdjustCut(SaveInt(SAVEI_DRAW_CUT), k); }},
        {"更新", [](DebugForm&) { return OnOff(SaveInt(SAVEI_UPDATE_CUT)); },
         [](DebugForm&, DebugKeys k) { AdjustCut(SaveInt(SAVEI_UPDATE_CUT), k); }},
        {"ﾚﾝﾀﾞﾘﾝｸﾞ", [](DebugForm&) { return OnOff(SaveInt(SAVEI_RENDER_CUT)); },
         [](DebugForm&, DebugKeys k) { AdjustCut(SaveInt(SAVEI_RENDER_CUT), k); }},
        {"スタンド", [](DebugForm&) { return String(StandsAreStatic() ? "static" : "dynamic"); },
         [](DebugForm&, DebugKeys k) { AdjustStands(k); }},
        {"ﾊﾞﾅﾅ", [](DebugForm&) { return LT("<0>個", App().itemData_[ItemData::ID_BANANA]->GetStock()); },
         [](DebugForm&, DebugKeys k) { AdjustBananas(k); }},
    };
}

std::vector<DebugRow> BuildRows() {
    std::vector<DebugRow> rows = ValueRows();
    // The order of the parts gives the row numbers, so it has to follow the ranges stated for
    // them, which begin at 18, 29 and 62.
    for (std::vector<DebugRow> (*part)() : {UnlockRows, ViewerRows, TextCheckRows}) {
        std::ranges::move(part(), std::back_inserter(rows));
    }
    return rows;
}

const std::vector<DebugRow>& Rows() {
    // Built on the first call and kept, so references into the table stay valid; RunDebugRow holds
    // one while the row's functions run.
    static const std::vector<DebugRow> rows = BuildRows();
    return rows;
}

}  // namespace

String CursorText(int cursor, int count) {
    return Concat(MyFormBase::Format(cursor + 1, 2), "/", count);
}

std::vector<DebugRowText> DebugRowTexts(DebugForm& form) {
    std::vector<DebugRowText> texts;
    for (const DebugRow& row : Rows()) {
        texts.push_back({row.label, row.value ? row.value(form) : String("")});
    }
    return texts;
}

std::optional<bool> RunDebugRow(DebugForm& form, int row, DebugKeys keys, bool select) {
    const DebugRow& action = At(Rows(), row);
    // Adjusting first lets the action see the new value: RIGHT and SELECT in one update move the
    // rank bonus cursor and then run the bonus it moved to.
    if (action.adjust) action.adjust(form, keys);
    if (!select || !action.select) return std::nullopt;
    return action.select(form);
}

}  // namespace game
