// CarKit: a car in a box, waiting in the warehouse to be developed or used as material.
#pragma once

#include "framework/base/vector.h"
#include "game/core/records/car_data.h"

namespace game {

class Car;
class DataPack;

/// A body model with the level, grade, colour and wear that the car built from it will have. A kit keeps no static
/// `apdat_`: it asks `App()` where it needs the game state.
class CarKit : public Object {
public:
    static constexpr int STOCK_MAX = 500;

    /// An empty kit, to be read from a record.
    CarKit() = default;
    /// A new kit in the team's colour.
    explicit CarKit(Ref<CarData> car);
    /// What is left of a car that was taken apart.
    explicit CarKit(const Car& car);
    /// The copy has no `realName_`.
    CarKit(const CarKit& kit);

    void Serialize(OutputStream& stream) const;
    void Deserialize(InputStream& stream);

    Ref<CarData> GetData() const { return car_; }
    Ref<BodyStyleData> GetBodyStyle() const;
    int GetGradeLimit() const;
    int GetValue() const;
    int GetRank() const;
    int GetRare() const;
    int GetEvolutionCost() const;
    int64_t GetEvolutionTime() const;
    int GetLevelMax() const { return 99; }
    int GetWeight() const;

    /// The car that shows the kit. It is made once: who changes the kit afterwards resets `displayCar_`.
    Ref<Car> GetCar() const;
    /// With `kit`, the name says that it is one.
    String GetName(bool kit) const;
    /// The body's explanation on one line.
    String GetExplain() const;
    /// Which box picture the kit has.
    int GetBox() const;

    int64_t GetPrice() const;
    int64_t GetCost() const { return GetPrice(); }
    int GetSalePrice() const;
    /// What the shop pays.
    int64_t GetPurchasePrice() const;
    int GetMedal() const { return 0; }
    int GetPoint() const { return 0; }

    /// Whether `car` may be used up to evolve this kit.
    bool CheckEvolutionCar(const Car& car) const;
    bool CheckEvolutionCar(const CarKit& car) const;
    /// All such cars, then all such kits.
    Vector<Ref<DataPack>> GetEvolutionCars() const;

    Ref<CarData> car_;
    String name_;
    /// The full name of the car that it was made from, or null.
    String realName_;
    int level_ = 1;
    int exp_ = 0;
    int color_ = 0;
    int grade_ = 0;
    /// Only carried by the save.
    int evolution_ = 0;
    /// Durability in percent of the maximum.
    int duraRatio_ = 0;
    /// Won in a lottery, which guarantees a good development.
    bool isLots_ = false;
    bool lock_ = false;
    mutable Ref<Car> displayCar_;

private:
    mutable String explain_;
};

}  // namespace game
