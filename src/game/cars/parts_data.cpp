/*
 * Turns one row of the parts table into a model, tracks whether that model has been found and put
 * on sale, and works out its figures for a given level and grade. Load fills the fields that come
 * from the table. NewGame then derives the grade limit and the list of shown rows from them and
 * resets the progress that Serialize and Deserialize carry. Finding a model leads through
 * ChangeState and StartShopSale to an offer in the application's shared salePartsList_. The
 * figures are computed on request from the table fields and are not stored.
 */
#include "game/core/records/parts_data.h"

#include "framework/base/graph.h"
#include "framework/base/log.h"
#include "framework/io/stream_util.h"
#include "framework/text/language.h"
#include "game/cars/catalogue.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/parts_feature_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/table_row.h"
#include "game/core/util.h"
#include "game/screen/popup_messages.h"

namespace game {

using namespace StreamUtil;

namespace {

/// The person who keeps the car shop.
constexpr int SHOPKEEPER = 6;

/// The digit that an "@" in a name shows at grade 0.
constexpr int FIRST_NAME_DIGIT = 4;

/// Removes the first "b" or "m" from the first position tag.
String DropVerticalAnchor(const String& explain) {
    // Text without the tag comes back unchanged. So does text whose tag is never closed, because
    // end is then -1 and the loop does not run. Only one letter goes: "<po=cb>" becomes "<po=c>".
    const int tag = explain.IndexOf("<po=");
    if (tag == -1) return explain;
    const int end = explain.IndexOf(u'>', tag);
    for (int at = tag; at < end; at++) {
        if (explain[at] == u'b' || explain[at] == u'm') return explain.Substring(0, at) + explain.Substring(at + 1);
    }
    return explain;
}

// The result holds positions in the given rows, not performance ids. If the middle one of three
// rows is hidden, the result is 0 and 2.
Array<int> ListShownRows(const Array<Array<int>>& rows) {
    std::vector<int> shown;
    for (int index = 0; index < rows.Length(); index++) {
        const int perId = rows[index][PartsData::PERELEM_ID];
        if (PartsData::GetPerformanceParam(perId, PartsData::PERPARAM_SHOW) == 1) shown.push_back(index);
    }
    return Array<int>::From(shown);
}

bool ChangesWithGrade(const Array<int>& row) {
    return row[PartsData::PERELEM_BASE] != row[PartsData::PERELEM_MAX];
}

/// Levels strengthen only the rows that help the car.
int GetLevelBonus(const PartsData& model, const Array<int>& row, int level) {
    // A row helps when its base is above 0 where more is better, and when it is 0 or less where
    // less is better. Other rows get no bonus, so a drawback does not grow with the level.
    const auto& params = At(PartsData::PERPARAMS, row[PartsData::PERELEM_ID]);
    const int base = row[PartsData::PERELEM_BASE];
    const bool helps = params[PartsData::PERPARAM_GOOD] == 1 ? base > 0 : base <= 0;
    if (!helps) return 0;

    // The full bonus is a share of the base, cut to a whole number, and the flat amount is added
    // only from a base of 10 upwards. A base of 20 at a ratio of 50 gives 10 plus the flat amount;
    // a base of 8 gives just 4.
    int full = base * params[PartsData::PERPARAM_RATIO] / 100;
    if (base >= 10) full += params[PartsData::PERPARAM_BASE];
    return catalogue::GetLevelBonus(full, level, model.rare_, model.GetValue(0));
}

}  // namespace

PartsData::PartsData(int id) : sort_(id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = explain_ = "";
    saleTerms_ = performance_ = data_ = Array<Array<int>>(0);
    displayPerformances_ = Array<int>(0);
}

// The given id only sets the sort order here; id_ itself comes from the first cell of the row.
PartsData::PartsData(int id, const String& src) : sort_(id) {
    Load(src);
}

void PartsData::Load(const String& src) {
    // Each read takes the next cell, so the order of these lines is the column order of the table.
    // A line added, dropped or moved shifts every field after it.
    TableRow cells(src);
    id_ = cells.Int();
    name_ = cells.Text();
    type_ = cells.Int();
    isShop_ = cells.Int() == 1;
    isLottery_ = cells.Int() == 1;
    saleTerms_ = cells.Rows();
    appearRank_ = cells.Int();
    appearTechnology_ = Util::GetSByteArray(cells.Text());
    value_ = cells.Int();
    rare_ = cells.Int();
    rank_ = cells.Int();
    composeExp_ = cells.Int();
    image_ = cells.Int();
    carImage_ = cells.Int();
    imageX_ = cells.Int();
    imageY_ = cells.Int();
    shadowImage_ = cells.Int();
    shadowSX_ = cells.Int();
    shadowSY_ = cells.Int();
    shadowClip_ = cells.Int() == 1;
    iconX_ = cells.Int();
    iconY_ = cells.Int();
    iconScale_ = cells.Int();
    performance_ = cells.Rows();
    fuel_ = cells.Int();
    weight_ = cells.Int();
    cost_ = cells.Int();
    data_ = cells.Rows();
    explain_ = DropVerticalAnchor(cells.Text());
    flag_ = cells.Int();

    isAppearTerm_ = catalogue::HasAppearTerm(appearRank_, appearTechnology_);
    // A value of -1 in the table asks for the one that belongs to the rank, so this must follow
    // the reading of rank_.
    if (value_ == -1) value_ = catalogue::GetValueOfRank(rank_);
}

void PartsData::NewGame() {
    // If no row differs between base and maximum, grades change nothing and the limit is 0. This
    // and the list below are not saved, so they must be derived from the loaded table.
    gradeMax_ = std::ranges::any_of(performance_, ChangesWithGrade) ? GRADE_MAX : 0;
    displayPerformances_ = ListShownRows(performance_);
    new_ = false;
    highRecord_ = 0;
    shopSale_ = false;
    shopNew_ = false;
    // Cleared with the dates: otherwise a new game begun after another in the same run would inherit, and save, the
    // other team's mark that the model was ever owned.
    acquired_ = false;
    acquireDate_.Fill(0);

    // Set directly, so that the ChangeState below sees a step from unfound to found and marks the
    // model as new.
    state_ = STATE_UNFINDED;
    if (!Check(FLAG_INIT_FIND)) return;
    ChangeState(STATE_FINDED);
    // UpdateShopSale passes over models that are not shop goods, so one that is known from the
    // start is put on sale here instead.
    if (!isShop_) StartShopSale(false, 0);
}

void PartsData::Serialize(OutputStream& os) {
    WriteShort(os, state_);
    WriteBoolean(os, new_);
    WriteShort(os, highRecord_);
    WriteBoolean(os, shopSale_);
    WriteBoolean(os, shopNew_);
    WriteBoolean(os, acquired_);
    catalogue::WriteAcquireDates(os, acquireDate_);
}

// Must read the same fields in the same order and widths as Serialize writes them, or everything
// after the first difference in the stream is misread.
void PartsData::Deserialize(InputStream& stream) {
    state_ = ReadShort(stream);
    new_ = ReadBoolean(stream);
    highRecord_ = ReadShort(stream);
    shopSale_ = ReadBoolean(stream);
    shopNew_ = ReadBoolean(stream);
    acquired_ = ReadBoolean(stream);
    catalogue::ReadAcquireDates(stream, acquireDate_);
}

void PartsData::ChangeState(int state) {
    if (state_ == STATE_UNFINDED && state == STATE_FINDED) {
        new_ = true;
        UpdateShopSale(true);
    }
    state_ = state;
}

// Does nothing once the model is on sale, so it can be called repeatedly as the sale terms come
// closer.
void PartsData::UpdateShopSale(bool popup) {
    if (!shopSale_ && isShop_ && catalogue::IsSaleDue(saleTerms_, state_ != STATE_UNFINDED)) StartShopSale(popup, 0);
}

void PartsData::StartShopSale(bool popup, int grade) {
    const auto isOfModel = [this](const Ref<Parts>& offer) { return offer->modelId_ == id_; };
    if (std::ranges::none_of(App().salePartsList_.List(), isOfModel)) {
        // A model already marked as on sale but with no offer left in the list is not offered
        // again. If an offer of any grade is still there, this block is skipped and the requested
        // grade can join it.
        if (shopSale_) return;
        shopSale_ = true;
        shopNew_ = true;
    }
    Ref<Parts> offer;
    AddShopSale(grade, offer);

    // Grade 0 of a model known from the start gets no notice, even when the caller asks for one;
    // its higher grades still do.
    const bool soldFromTheStart = grade == 0 && Check(FLAG_INIT_FIND);
    if (!popup || soldFromTheStart) return;
    const String text = app::MakeNoticeText("『<co=0,0,200><0></co>』を入荷", offer->GetName());
    app::AddPopupScriptBuffer(nullptr, POPUP_CHARA, text, App().characters_[SHOPKEEPER], -1, POPUP_LENGTH, 0);
}

// Keeps at most one offer for each pair of model and grade. The out parameter is set in both
// cases, and the result is true only when the offer was created.
bool PartsData::AddShopSale(int grade, Ref<Parts>& parts) {
    for (const Ref<Parts>& offer : App().salePartsList_) {
        if (offer->modelId_ == id_ && offer->grade_ == grade) {
            parts = offer;
            return false;
        }
    }
    parts = Make<Parts>(Self(this), nullptr);
    parts->SetGrade(grade);
    parts->new_ = true;
    App().salePartsList_.Add(parts);
    return true;
}

// Puts a shop model on sale without looking at its sale terms, unlike UpdateShopSale. The result
// is always null.
Ref<SubForm> PartsData::Find(bool popup) {
    ChangeState(STATE_FINDED);
    if (isShop_) StartShopSale(popup, 0);
    return nullptr;
}

bool PartsData::CheckAppearTerm() const {
    return CheckAppearTerm(isAppearTerm_, appearRank_, appearTechnology_);
}

bool PartsData::CheckAppearTerm(bool isAppearTerm, int appearRank, const Array<int8_t>& appearTechnology) {
    return CarData::CheckAppearTerm(isAppearTerm, appearRank, appearTechnology);
}

void PartsData::UpdateAcquireDate(int grade) {
    catalogue::NoteAcquireDate(acquireDate_, grade);
}

Ref<PartsTypeData> PartsData::GetPartsType() const {
    return App().partsTypeData_[type_];
}

int PartsData::GetTypeIcon() const {
    return GetPartsType()->icon_;
}

PartsData::Performances PartsData::GetPerformances(int level, int grade) const {
    Performances performances{};
    AddPerformance(level, grade, performances);
    return performances;
}

// Works out the whole set to read one entry, so a caller that needs several should take
// GetPerformances once.
int PartsData::GetPerformance(int perId, int level, int grade) const {
    return At(GetPerformances(level, grade), perId);
}

// Each row overwrites the entry of its id, and entries without a row keep what the caller passed
// in. GetPerformances therefore starts from zeros.
void PartsData::AddPerformance(int level, int grade, Performances& performance) const {
    for (const Array<int>& row : performance_) {
        const int atGrade = Graph::Easing(row[PERELEM_BASE], row[PERELEM_MAX], gradeMax_, grade, 0);
        int levelBonus = 0;
        // Only the bonus is guarded. On an exception it stays 0, while the grade value was worked
        // out before and is still stored.
        try {
            levelBonus = GetLevelBonus(*this, row, level);
        } catch (const Exception& error) {
            // A row that the table got wrong still counts at its grade value.
            Log::Info(Concat(name_, ":", row.Length()), error);
        }
        At(performance, row[PERELEM_ID]) = atGrade + levelBonus;
    }
}

void PartsData::RaiseGoodPerformances(Performances& performances, int percent) {
    if (percent == 0) return;
    for (int perId = 0; perId < PERID_END; perId++) {
        // Whole-number division drops small gains: at 10 percent, 25 becomes 27 but 7 stays 7.
        if (PERPARAMS[perId][PERPARAM_GOOD] == 1) performances[perId] += performances[perId] * percent / 100;
    }
}

String PartsData::GetPerformanceText(int perId) const {
    return GetPerformanceText(perId, GetPerformance(perId));
}

// Ratios carry a sign and a percent sign, so 5 reads "+5%", 0 reads "+0%" and -3 reads "-3%".
// Other values are plain numbers.
String PartsData::GetPerformanceText(int perId, int value) {
    if (GetPerformanceParam(perId, PERPARAM_IS_RATIO) != 1) return String::Of(value);
    return Concat(value < 0 ? "" : "+", value, "%");
}

// With an "@" in the name, grade 2 shows as the digit 6; without one it is appended as "+2", and
// grade 0 adds nothing. A feature of -1 means none; otherwise the finished name is put into the
// feature's own text.
String PartsData::GetName(int grade, int feature) const {
    String name = name_;
    if (name.Contains(u'@')) {
        name = name.Replace("@", String::Of(grade + FIRST_NAME_DIGIT));
    } else if (grade > 0) {
        name += Concat("+", grade);
    }
    return feature == -1 ? name : Language::LT(App().partsFeatureData_[feature]->name_, name);
}

int PartsData::GetBaseSpeed() const {
    return app::GetSpeedFromDevelopRank(rank_);
}

int PartsData::GetPrice(int level, int grade) const {
    const int64_t gained = level - 1;
    // The 64-bit gained keeps the products from overflowing an int. A cost of 1000 at level 11 and
    // grade 1 gives 1000 + 250 + 500 + 4000 = 5750, before the grade ratio and the rounding.
    const int64_t price = cost_ + cost_ * gained / 40 + 5 * gained * gained + 4000 * grade;
    const int gradeRatio = Graph::Easing(100, 300, GRADE_MAX, grade, 0);
    return static_cast<int>(Util::GetRoundValue(price * gradeRatio / 100));
}

int PartsData::GetWeight(int /*grade*/) const {
    // Rounds down to whole hundreds, so 1290 becomes 1200.
    return weight_ / 100 * 100;
}

int PartsData::GetComposeExp(int grade) const {
    return catalogue::GetComposeExp(composeExp_, grade);
}

// At the top grade the result is -1, which means that no further evolution exists. The check also
// keeps the table from being read at GRADE_MAX or beyond.
int PartsData::GetEvolutionCost(int grade) const {
    return grade < GRADE_MAX ? At(EVOLUTION_COST, grade) / 2 : -1;
}

int64_t PartsData::GetEvolutionTime(int grade) const {
    return catalogue::GetEvolutionEntry(EVOLUTION_TIME, grade);
}

int PartsData::GetGear(int grade) const {
    return GetPerformance(PERID_GEAR, 1, grade);
}

int PartsData::GetNextExp(int level) const {
    if (level >= GetPartsType()->levelLimit_) return -1;
    // The second formula is below zero up to level 95 and gives 25 at level 96, so STEEP_LEVEL
    // must not be set lower than that.
    const int exp = level < catalogue::STEEP_LEVEL ? 6 * level + 9 : 286 * level - 27'431;
    const int classRatio = Graph::Easing(100, 400, 9, GetValue(0) - 1, 0);
    // Dividing by 500 and then multiplying by 5 applies the percentage and rounds down to a
    // multiple of 5. Level 2 needs 21 by the formula, which becomes 20 at a ratio of 100.
    return exp * classRatio / 500 * 5;
}

int PartsData::GetFuelCost(int level) const {
    const int gained = level - 1;
    const bool turbo = type_ == PartsTypeData::ID_TURBO;
    // At level 11, ten levels are gained: a turbo comes to 10 * 150 + 3500 = 5000 and other types
    // to 10 * 190 + 300 = 2200.
    const int byLevel = turbo ? gained * (5 * gained + 100) + 3500 : gained * (5 * gained + 140) + 300;
    const int64_t thirst = byLevel * catalogue::GetFuelRatio(GetValue(0)) / 100;
    // The 1 is a floor taken before the rounding, so that a small fuel_ cannot bring the cost down
    // to 0.
    return Util::GetRoundValue(std::max(static_cast<int>(fuel_ * thirst / 1500), 1));
}

}  // namespace game
