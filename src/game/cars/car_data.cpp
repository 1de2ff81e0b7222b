// A body model's table line, its saved state, its discovery and sale, and its names and pictures.
#include "game/core/records/car_data.h"

#include <string>

#include "framework/base/exceptions.h"
#include "framework/base/string_util.h"
#include "framework/io/stream_util.h"
#include "framework/render/resource_manager.h"
#include "game/cars/car_record.h"
#include "game/cars/catalogue.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/game_services.h"
#include "game/core/game_tables.h"
#include "game/core/records/technology_data.h"
#include "game/core/table_row.h"
#include "game/core/util.h"
#include "game/screen/time_text.h"
#include "game/staff/time_manager.h"

namespace game {

using namespace StreamUtil;

namespace {

// The first save formats that hold these fields
constexpr int TUNE_MARKS_VERSION = 4;
// Older saves lack even the flag that says whether a record follows, so the version has to be
// tested before that flag is read.
constexpr int FAME_RECORD_VERSION = 34;

/// A special lottery's length from this number on is its last day instead.
constexpr int FIRST_DAY_CODE = 1000;

/// Above this, development aims at only a fifth of the body's speed, acceleration and cornering.
constexpr int DESIGN_KNEE = 65;

Array<int> MakeDevelopSpecks(const Array<int>& specks) {
    // Works on a clone, as the array passed in is the body's real spec list, which must keep its
    // full values.
    const Array<int> aims = specks.Clone();
    for (const int speckId : CarData::DESIGNSPECKS) {
        // A spec of 90 becomes 65 + 25 / 5 = 70, while one of 65 or less stays as it is.
        if (aims[speckId] > DESIGN_KNEE) aims[speckId] = DESIGN_KNEE + (aims[speckId] - DESIGN_KNEE) / 5;
    }
    return aims;
}

// The number holds the year above its last four digits, then two digits for the month and two for
// the day.
int64_t GetMidnight(int yyyymmdd) {
    return app::GetCalendarTime(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100, 0, 0, 0, 0);
}

void ResetSpecialLotteryTerm(CarData& body) {
    // A start of -1 marks a body without a special lottery. Both dates then become -1, which
    // CheckSpecialLotteryTerm tests for.
    if (body.specialLotStart_ == -1) {
        body.specialLotStartDate_ = -1;
        body.specialLotLastDate_ = -1;
        return;
    }
    body.specialLotStartDate_ = GetMidnight(body.specialLotStart_);
    // A length below the code limit counts days from the start, so 3 ends the term at the third
    // midnight after it. A larger number names the last day itself, and a day is added so that
    // this day still counts.
    const int64_t end = body.specialLotDays_ < FIRST_DAY_CODE
                            ? body.specialLotStartDate_ + body.specialLotDays_ * TimeManager::DAY
                            : GetMidnight(body.specialLotDays_) + TimeManager::DAY;
    body.specialLotLastDate_ = end - 1;
}

String WithGrade(const String& name, int grade) {
    // A grade outside the footer table, negative ones included, gives the plain name.
    if (grade < 0 || grade >= std::ssize(app::CAR_GRADE_FOOTER)) return name;
    return name + app::CAR_GRADE_FOOTER[grade];
}

}  // namespace

CarData::CarData(int id) : sort_(id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = omitName_ = explain_ = "";
    // The members of each line share one empty array. It has no element that could be changed
    // through another member, and Load replaces them.
    saleTerms_ = boostOffset_ = slipstreamOffset_ = Array<Array<int>>(0);
    partsSlot_ = speck_ = devSpeck_ = Array<int>(0);
}

// The id passed in sets just the sort order. Load takes id_ from the line's first cell.
CarData::CarData(int id, const String& src) : sort_(id) {
    Load(src);
}

void CarData::Load(const String& src) {
    // Each call takes the next cell, so the order of these statements is the column order of the
    // table. Moving, adding or dropping one shifts every later field.
    TableRow cells(src);
    id_ = cells.Int();
    name_ = cells.Text();
    omitName_ = cells.Text();
    bodyStyle_ = cells.Int();
    isShop_ = cells.Int() == 1;
    isLottery_ = cells.Int() == 1;
    saleTerms_ = cells.Rows();
    appearRank_ = cells.Int();
    appearTechnology_ = Util::GetSByteArray(cells.Text());
    specialLotStart_ = cells.Int();
    specialLotDays_ = cells.Int();
    specialLotRatio_ = cells.Int();
    sebId_ = cells.Int();
    tire_ = cells.Int();
    lamp_ = cells.Int();
    nose_ = cells.Int();
    kitScale_ = cells.Int();
    kitOffset_ = cells.Int();
    boostType_ = cells.Int();
    boostOffset_ = cells.Rows();
    slipstreamOffset_ = cells.Rows();
    value_ = cells.Int();
    rare_ = cells.Int();
    lotRatio_ = cells.Int();
    rank_ = cells.Int();
    composeExp_ = cells.Int();
    waisted_ = cells.Int();
    altitude_ = cells.Int();
    fukiHeight_ = cells.Int();
    partsSlot_ = cells.Ints();
    speck_ = cells.Ints();
    feature_ = cells.Int();
    explain_ = cells.Text();
    flag_ = cells.Int();

    // The derived fields follow once the cells they depend on have been read.
    isAppearTerm_ = catalogue::HasAppearTerm(appearRank_, appearTechnology_);
    // -1 in the value cell means that the value follows from the rank.
    if (value_ == -1) value_ = catalogue::GetValueOfRank(rank_);
    devSpeck_ = MakeDevelopSpecks(speck_);
}

// Must run before Deserialize, which fills the arrays made here and relies on their lengths, and
// which leaves fields that an old save lacks at the values set here.
void CarData::NewGame() {
    tuneCount_ = Array<int>(TUNE_END);
    highRecord_ = Array<int>(MAINSPECKS.size());
    // One date for each grade, counting grade 0, hence the extra slot.
    acquireDate_ = Array<int64_t>(GRADE_MAX + 1);
    // The hall of fame belongs to one game: a new game started in the same run must not show the last one's car.
    fameRecord_ = nullptr;
    devcnt_ = 0;
    new_ = false;
    read_ = false;
    shopSale_ = false;
    shopNew_ = false;
    acquired_ = false;
    tunePossible_ = false;
    tuneNew_ = false;
    tuneBonus_ = 0;
    gradeMax_ = GRADE_MAX;
    ResetSpecialLotteryTerm(*this);

    // Set directly and before the call below, as ChangeState does its work on the step from
    // unfound to found. The sale and tuning marks must also be cleared by then, because that step
    // sets them anew.
    state_ = STATE_UNFINDED;
    if (Check(FLAG_INIT_FIND)) ChangeState(STATE_FINDED);
}

// Deserialize must read the same fields in the same order and widths. A field added here needs a
// version test there, or older saves are read out of step.
void CarData::Serialize(OutputStream& os) {
    WriteArray(os, tuneCount_);
    WriteInt(os, devcnt_);
    WriteShort(os, state_);
    WriteBoolean(os, new_);
    WriteBoolean(os, shopSale_);
    WriteBoolean(os, shopNew_);
    WriteBoolean(os, acquired_);
    WriteBoolean(os, tuneNew_);
    WriteBoolean(os, tunePossible_);
    WriteShort(os, tuneBonus_);
    // No length is written for the records, so a change in the number of main specs would shift
    // everything after them in existing saves.
    for (const int record : highRecord_) {
        WriteShort(os, record);
    }
    catalogue::WriteAcquireDates(os, acquireDate_);
    WriteBoolean(os, fameRecord_ != nullptr);
    if (fameRecord_) fameRecord_->Serialize(os);
}

void CarData::Deserialize(InputStream& stream) {
    const int version = catalogue::GetSaveVersion();
    const int tuneKinds = ReadInt(stream);
    // A damaged save may count more kinds than a body has: it is refused as a damaged file, so that the other copy of
    // the save is tried, where reading on would fail halfway through the catalogue.
    if (tuneKinds < 0 || tuneKinds > tuneCount_.Length()) {
        throw IllegalFileException(Concat("A body holds ", tuneKinds, " kinds of tuning"));
    }
    // A save with fewer kinds than the body has now leaves the rest as NewGame set them.
    for (int tune = 0; tune < tuneKinds; tune++) {
        tuneCount_[tune] = ReadInt(stream);
    }
    devcnt_ = ReadInt(stream);
    // Assigned directly, as ChangeState would mark a loaded body as newly found and date it anew.
    state_ = ReadShort(stream);
    new_ = ReadBoolean(stream);
    shopSale_ = ReadBoolean(stream);
    shopNew_ = ReadBoolean(stream);
    acquired_ = ReadBoolean(stream);
    if (version >= TUNE_MARKS_VERSION) {
        tuneNew_ = ReadBoolean(stream);
        tunePossible_ = ReadBoolean(stream);
    }
    tuneBonus_ = ReadShort(stream);
    for (int& record : highRecord_) {
        record = ReadShort(stream);
    }
    catalogue::ReadAcquireDates(stream, acquireDate_);
    fameRecord_ = nullptr;
    // The version test comes first, so that no byte is taken from an older save for a flag it does
    // not hold.
    if (version >= FAME_RECORD_VERSION && ReadBoolean(stream)) {
        fameRecord_ = Make<CarRecord>();
        fameRecord_->Deserialize(stream);
    }
}

void CarData::ChangeState(int state) {
    // The marks, the date and the sale check belong to the first find. Finding a body again
    // changes none of them.
    if (state_ == STATE_UNFINDED && state == STATE_FINDED) {
        new_ = true;
        OpenTuning();
        acquired_ = true;
        acquireDate_[0] = app::GetTimeMillis();
        UpdateShopSale(true);
    }
    state_ = state;
}

void CarData::OpenTuning() {
    // A body already open to tuning returns here, so its new mark is not set a second time.
    if (tunePossible_) return;
    tunePossible_ = true;
    tuneNew_ = true;
}

void CarData::UpdateShopSale(bool popup) {
    // A body already on sale is not tested again, so terms that stop being met do not end its
    // sale.
    if (!shopSale_ && isShop_ && catalogue::IsSaleDue(saleTerms_, state_ != STATE_UNFINDED)) StartShopSale(popup);
}

Ref<SubForm> CarData::Find(bool popup) {
    ChangeState(STATE_FINDED);
    // Starts the sale without asking for the sale terms, unlike UpdateShopSale: for a shop body,
    // being found this way is enough.
    if (isShop_) StartShopSale(popup);
    return nullptr;
}

Ref<SubForm> CarData::StartShopSale(bool /*popup*/) {
    // The new mark is set together with the sale, so repeated calls do not bring it back.
    if (!shopSale_) {
        shopSale_ = true;
        shopNew_ = true;
    }
    return nullptr;
}

bool CarData::CheckAppearTerm() const {
    return CheckAppearTerm(isAppearTerm_, appearRank_, appearTechnology_);
}

bool CarData::CheckAppearTerm(bool isAppearTerm, int appearRank, const Array<int8_t>& appearTechnology) {
    // A body without any term does not appear through this check, rather than appearing at once.
    if (!isAppearTerm) return false;
    if (appearRank >= 0 && SaveInt(SAVEI_RANK) < appearRank) return false;
    if (!appearTechnology) return true;
    for (int id = 0; id < appearTechnology.Length(); id++) {
        // The position in the list is the technology's id and the number is the level it must have
        // reached. A negative number asks nothing, so {-1, 2} asks for level 2 of technology 1.
        if (appearTechnology[id] >= 0 && App().technologyData_[id]->level_ < appearTechnology[id]) return false;
    }
    return true;
}

void CarData::UpdateAcquireDate(int grade) {
    catalogue::NoteAcquireDate(acquireDate_, grade);
}

bool CarData::CheckSpecialLotteryTerm() const {
    if (specialLotStartDate_ == -1) return false;
    const int64_t now = app::GetTimeMillis();
    return specialLotStartDate_ <= now && now < specialLotLastDate_;
}

String CarData::GetName(int grade) const {
    return WithGrade(name_, grade);
}

String CarData::GetOmitName(int grade) const {
    return WithGrade(omitName_, grade);
}

String CarData::GetExplain() const {
    return StringUtil::Replace(explain_, name_);
}

Ref<BodyStyleData> CarData::GetBodyStyle() const {
    return App().bodyStyleData_[bodyStyle_];
}

Ref<Seb> CarData::GetSeb() const {
    return App().resVehicle_->seb[sebId_];
}

Ref<Image> CarData::GetImage(int color, int grade, bool damaged) const {
    // Whole and damaged pictures have separate paint flags, so a body may come in team colours in
    // one set and not in the other.
    const bool painted = Check(damaged ? FLAG_DAMAGED_PAINT : FLAG_PAINT);
    const AppData::ImageGrid& byColor = (damaged ? App().imgDamagedVehicle_ : App().imgVehicle_)[id_];
    if (!byColor) return nullptr;
    // Unpainted bodies keep their pictures under colour 0, whatever colour is asked for.
    const Array<Ref<Image>>& byGrade = byColor[painted ? color : 0];
    if (!byGrade) return nullptr;
    // Not every grade needs a picture: the nearest lower one is shown. With pictures for grades 0
    // and 2, grade 4 shows that of 2 and grade 1 that of 0.
    for (int shown = std::min(grade, byGrade.Length() - 1); shown >= 0; shown--) {
        if (byGrade[shown]) return byGrade[shown];
    }
    return nullptr;
}

String CarData::GetImageFile(int color, int grade, bool damaged) const {
    // Joined as UTF-8 and made a String once: loading asks for every body's names in every colour and grade.
    std::string file = id_ < 10 ? "car0" : "car";
    file += std::to_string(id_);
    if (damaged) file += "_d";
    // Tests the same flag as GetImage, so that the file names and the choice by colour agree. The
    // parts follow in a fixed order: a damaged body 7 starts as car07_d, then come colour and
    // grade.
    if (Check(damaged ? FLAG_DAMAGED_PAINT : FLAG_PAINT)) file += std::string("_") + At(app::TEAMCOLOR_FILE, color);
    return String(file + At(GRADEFILES, grade));
}

}  // namespace game
