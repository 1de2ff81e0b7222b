/*
 * Builds kits from a body or from a finished car, saves and loads them, and answers for their
 * price, box and use in evolution. A kit holds a few plain values, with the durability as a
 * percentage of the maximum. Weight, price and sale price come from a display car that GetCar
 * builds on first use and keeps, while rank, value and evolution cost are asked of the body's
 * data. Serialize and Deserialize have to agree on the order of the fields, and the save version
 * decides whether the later ones are read.
 */
#include "game/core/car_kit.h"

#include "framework/base/regex.h"
#include "framework/io/stream_util.h"
#include "framework/text/language.h"
#include "game/cars/catalogue.h"
#include "game/cars/composition.h"
#include "game/cars/evolution_materials.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/team_data.h"

namespace game {

using namespace StreamUtil;

namespace {

// The first save formats that hold these fields
constexpr int REAL_NAME_VERSION = 7;
constexpr int LOCK_VERSION = 10;

/// Bodies of this rank and above come only from lotteries.
constexpr int LOTTERY_RANK = 10;
// Typed int64_t to match GetPrice, as std::max needs both arguments of one type.
constexpr int64_t LOWEST_PURCHASE_PRICE = 500;

}  // namespace

// The argument is moved into car_, so the name is read through car_ and not through the emptied
// argument. GetRank reads car_ too, which therefore has to be initialized before both.
CarKit::CarKit(Ref<CarData> car)
    : car_(std::move(car)),
      name_(car_->name_),
      color_(App().teamData_[0]->color_),
      duraRatio_(100),
      // Guards against a new kit whose box changes once it is saved and read back, as the reading forces the mark on
      // for a body of rank 10 or more: such a kit carries the mark from the start.
      isLots_(GetRank() >= LOTTERY_RANK) {}

CarKit::CarKit(const Car& car)
    : car_(car.GetData()),
      name_(Car::GetSimpleName(car.name_)),
      level_(car.level_),
      exp_(car.exp_),
      color_(car.color_),
      grade_(car.grade_),
      isLots_(car.isLots_ || GetRank() >= LOTTERY_RANK),
      lock_(car.lock_) {
    const int full = car.GetDurabilityMax();
    // Cut down to a whole percent: 45 of 60 gives 75, and 2 of 3 gives 66. A maximum of 0 counts
    // as full and avoids the division.
    duraRatio_ = full > 0 ? car.durability_ * 100 / full : 100;
}

// The display car is not carried over, so the copy builds its own and the two kits never share
// one.
CarKit::CarKit(const CarKit& kit)
    : Object(),
      car_(kit.car_),
      name_(kit.name_),
      level_(kit.level_),
      exp_(kit.exp_),
      color_(kit.color_),
      grade_(kit.grade_),
      duraRatio_(kit.duraRatio_),
      isLots_(kit.isLots_),
      lock_(kit.lock_) {}

void CarKit::Serialize(OutputStream& stream) const {
    WriteInt(stream, car_->id_);
    WriteString(stream, name_);
    WriteInt(stream, level_);
    WriteInt(stream, exp_);
    WriteInt(stream, color_);
    WriteInt(stream, grade_);
    WriteInt(stream, evolution_);
    WriteInt(stream, duraRatio_);
    WriteBoolean(stream, isLots_);
    WriteString(stream, realName_);
    WriteBoolean(stream, lock_);
}

void CarKit::Deserialize(InputStream& stream) {
    const int version = catalogue::GetSaveVersion();
    car_ = App().carData_[ReadInt(stream)];
    name_ = ReadString(stream);
    level_ = ReadInt(stream);
    exp_ = ReadInt(stream);
    color_ = ReadInt(stream);
    grade_ = ReadInt(stream);
    evolution_ = ReadInt(stream);
    duraRatio_ = ReadInt(stream);
    // The read has to stand before the rank test: the other way round, a body of rank 10 or more
    // would skip the byte and shift the fields after it. GetRank also needs car_, which is set
    // above.
    isLots_ = ReadBoolean(stream) || GetRank() >= LOTTERY_RANK;
    // Older saves do not hold this string, and reading it would eat into whatever follows the kit.
    if (version >= REAL_NAME_VERSION) realName_ = ReadString(stream);
    if (version >= LOCK_VERSION) lock_ = ReadBoolean(stream);
}

Ref<BodyStyleData> CarKit::GetBodyStyle() const {
    return car_->GetBodyStyle();
}

int CarKit::GetGradeLimit() const {
    return GetBodyStyle()->gradeLimit_;
}

int CarKit::GetValue() const {
    return car_->GetValue(grade_);
}

int CarKit::GetRank() const {
    return car_->GetRank();
}

int CarKit::GetRare() const {
    return car_->rare_;
}

int CarKit::GetEvolutionCost() const {
    return car_->GetEvolutionCost(grade_);
}

int64_t CarKit::GetEvolutionTime() const {
    return car_->GetEvolutionTime(grade_);
}

int CarKit::GetWeight() const {
    return GetCar()->GetWeight();
}

Ref<Car> CarKit::GetCar() const {
    // Once built, the car is handed out as it is, so a later change to the kit's level, colour or
    // grade does not show in it while displayCar_ stays set.
    if (displayCar_) return displayCar_;
    const Ref<Car> car = Make<Car>(0, 0, car_->id_, -1);
    car->level_ = level_;
    car->exp_ = exp_;
    car->color_ = color_;
    car->grade_ = grade_;
    // True also fills in the specs marked as random, which would otherwise stay at 0.
    car->ResetSpeck(true);
    // Comes after level, grade and specs, so that the maximum is asked of the finished car: 75
    // percent of 60 gives 45.
    car->durability_ = duraRatio_ * car->GetDurabilityMax() / 100;
    car->isLots_ = isLots_;
    displayCar_ = car;
    return car;
}

String CarKit::GetName(bool kit) const {
    const String name = Car::GetSimpleName(name_);
    return kit ? Language::LT("<0>ｷｯﾄ", name) : name;
}

String CarKit::GetExplain() const {
    if (explain_.IsNull()) {
        static const Regex positionTags("(<po=[a-z]+>|</po>)");
        const Array<String> lines = car_->explain_.Split("<br>");
        // Only the first two lines are kept, joined by a space: "a<br>b<br>c" becomes "a b". The
        // result is cached in explain_, so the split and replacement are not repeated.
        explain_ = positionTags.Replace(lines.Length() > 1 ? lines[0] + " " + lines[1] : lines[0], "");
    }
    return explain_;
}

int CarKit::GetBox() const {
    // Rarity outranks the lottery mark: a rarity of 2 gives box 3 with or without it.
    if (GetRare() > 0) return GetRare() + 1;
    return isLots_ ? 1 : 0;
}

int64_t CarKit::GetPrice() const {
    return GetCar()->GetPrice();
}

int CarKit::GetSalePrice() const {
    return GetCar()->GetSalePrice();
}

int64_t CarKit::GetPurchasePrice() const {
    // A fifth of the price, but no less than the floor: 10000 gives 2000, while 2000 would give
    // 400 and is raised to 500.
    return std::max(GetPrice() / 5, LOWEST_PURCHASE_PRICE);
}

bool CarKit::CheckEvolutionCar(const Car& car) const {
    return car.state_ == Car::STATE_NORMAL && !car.lock_ && car.base_ == car_->id_ && car.grade_ == grade_;
}

bool CarKit::CheckEvolutionCar(const CarKit& car) const {
    // A kit cannot be its own material; the other must share both the body record and the grade.
    if (&car == this || car.car_ != car_ || car.grade_ != grade_) return false;
    return !car.lock_ && !app::CheckWorkEvolution(car);
}

Vector<Ref<DataPack>> CarKit::GetEvolutionCars() const {
    return ListEvolutionCars(*this);
}

}  // namespace game
