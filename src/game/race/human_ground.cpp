// The ground under a race car: its kind, its grip, and what the tyres throw up from it.
#include "game/base/isometric.h"
#include "game/base/particles.h"
#include "game/core/car.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/race/ground.h"
#include "game/race/race_car.h"

namespace game {
namespace {

// Stands in for a road type when the height is 1 or more. It is no index into a table, so
// `GetRoadRatio` tests for it before it looks up a speck.
constexpr int IN_THE_AIR = -1;
constexpr int SEBS_PER_PACKAGE = 1000;

/// The ground of a road chip; none beside the road's edge, and for a kind of road that is not laid.
int GetRoadGround(const Map& map, const MapChip& chip, const ChipModel& model, Vec2 point) {
    // The remainder drops the package from the number: a `seb_` of 3012 looks up road 12.
    const int ground = At(Map::ROAD_GEOLOGY, map.GetRoad(model.seb_ % SEBS_PER_PACKAGE));
    const std::optional<app::ChipLine>& edge = app::ROAD_COLLISION[chip.GetFrame() % app::ROAD_COLLISION.size()];
    // A point exactly on the line, side 0, already counts as beside the road, whereas
    // `GetTerrainGround` still counts it as terrain.
    if (edge && GetChipLineSide(chip, *edge, point) >= 0) return NO_GROUND;

    // Rain changes plain road only, and a map without an entry stays dry.
    const bool rains = map.entry_ && map.entry_->GetWeather(EntryData::NEXT_ROUND) == EntryData::WEATHER_RAIN;
    return ground == ChipModel::GEOLOGY_ROAD && rains ? ChipModel::GEOLOGY_WET : ground;
}

int GetTerrainGround(const MapChip& chip, const ChipModel& model, Vec2 point) {
    const Array<int>& terrains = model.terrainTable_;
    // A frame past the end of the table is treated like a model without a table: the whole chip
    // has the model's ground.
    const int terrain = terrains && chip.GetFrame() < terrains.Length() ? terrains[chip.GetFrame()] : -1;
    if (terrain < 0) return model.geology_;
    const std::optional<app::ChipLine>& edge = At(app::TERRAIN_COLLISION, terrain);
    return edge && GetChipLineSide(chip, *edge, point) > 0 ? NO_GROUND : model.geology_;
}

bool IsUnpaved(int ground) {
    return GetGroundParam(ground, ChipModel::GEOLOGYPARAM_ROADTYPE) != ChipModel::ROADTYPE_ONROAD;
}

/// In frames.
int GetSplashPeriod(float rapid) {
    if (rapid > 12) return 2;
    if (rapid > 9) return 3;
    if (rapid > 6) return 4;
    return rapid > 3 ? 6 : 8;
}

}  // namespace

// `NO_GROUND` has no row of its own and reads that of `GEOLOGY_ROAD`, so bare track behaves like
// road.
int GetGroundParam(int ground, int column) {
    return At(At(ChipModel::GEOLOGYPARAMS, ground == NO_GROUND ? ChipModel::GEOLOGY_ROAD : ground), column);
}

// The line's ends are offsets from the chip's isometric corner, so both are moved there before the
// point is compared.
int GetChipLineSide(const MapChip& chip, const app::ChipLine& line, Vec2 point) {
    const Vec2 corner = app::GetIsometric(chip.GetXi(), chip.GetYi());
    return Line{corner + Vec2(line.x1, line.y1), corner + Vec2(line.x2, line.y2)}.Side(
        Vec2(ToInt(point.x), ToInt(point.y)));
}

// The first chip that has ground at the point decides; one whose edge excludes the point passes
// the question on to the next. With `ignoreRoad`, the first road chip reached ends the search,
// even for a point beside its edge.
int Human::GetGeology(float x, float y, float h, bool ignoreRoad) {
    if (h >= 1 || !App().mapRace_) return NO_GROUND;
    const Map& map = RaceMap();
    const ChipStack chips = map.GetMapChips(x, y);
    if (!chips) return NO_GROUND;

    for (const Ref<MapChip>& chip : chips) {
        const Ref<ChipModel> model = chip->GetModel();
        const bool road = model->Check(ChipModel::FLAG_ROAD);
        if (road && ignoreRoad) return NO_GROUND;
        const int ground = road ? GetRoadGround(map, *chip, *model, {x, y}) : GetTerrainGround(*chip, *model, {x, y});
        if (ground != NO_GROUND) return ground;
    }
    return NO_GROUND;
}

int Human::GetGeology(bool ignoreRoad) const {
    const int ground = GetGeology(x_, y_, GetH(), ignoreRoad);
    // Ground that also lies under the centre line belongs to the course: with grass at both points
    // the result is `NO_GROUND`, with grass under the car alone it is grass.
    const bool sameAsRoad = ignoreRoad && ground == GetGeology(centerLinePosition_[0], centerLinePosition_[1], 0, true);
    return sameAsRoad ? NO_GROUND : ground;
}

int Human::GetRoadType(float x, float y, float h) {
    // The height is tested first because `GetGeology` answers `NO_GROUND` for a car in the air,
    // which would then pass for road.
    return h >= 1 ? IN_THE_AIR : GetGroundParam(GetGeology(x, y, h, false), ChipModel::GEOLOGYPARAM_ROADTYPE);
}

int Human::GetRoadType() const {
    return GetRoadType(x_, y_, GetH());
}

float Human::GetRoadRatio() const {
    return GetRoadRatio(GetRoadType());
}

float Human::GetRoadRatio(float x, float y, float h) const {
    return GetRoadRatio(GetRoadType(x, y, h));
}

float Human::GetRoadRatio(int roadType) const {
    if (roadType == IN_THE_AIR) return 100;
    // The speck counts as at least 50, however poorly the car suits the ground.
    return Compress(std::max(car_->GetSpeck(At(CarData::ROADSPECKS, roadType), true, true), 50), {100});
}

// True where the car is on unpaved ground but the centre line beside it is paved, so a course that
// is unpaved throughout does not count.
bool Human::CheckDart(bool ignoreRoad) const {
    return IsUnpaved(GetGeology(ignoreRoad)) &&
           !IsUnpaved(GetGeology(centerLinePosition_[0], centerLinePosition_[1], 0, ignoreRoad));
}

/// The two rear wheels splash in turn.
void Human::AddGeologySplash(int geology) {
    if (rapid_ <= 1) return;
    const int period = GetSplashPeriod(rapid_);
    const int beat = geoFrame_ % period;
    // At speed 13 the period is 2 and the halving gives 0; the minimum of 1 keeps the second wheel
    // off the first one's beat. At speed 5 the period is 6, and the wheels splash on beats 0 and
    // 2.
    const bool secondWheel = beat == std::max((period - 1) / 2, 1);
    if (beat != 0 && !secondWheel) return;

    // Two steps of the eight directions make a quarter turn, which puts the wheels 6 to either
    // side and 13 behind the car's position.
    const Vec2 wheel = GetPosition(*this) + Heading((dir_ + 2) % 8) * (secondWheel ? 6 : -6) - Heading(dir_) * 13;
    AddGeologySplash(geology, wheel.x, wheel.y);
}

void Human::AddGeologySplash(int geology, float x, float y) {
    constexpr int SPRAY_FRAME = 3;
    const int left = ToInt(x);
    const int top = ToInt(y);
    // A ground without a case, such as dry road, throws nothing up.
    switch (geology) {
        case ChipModel::GEOLOGY_EARTH:
        case ChipModel::GEOLOGY_GRASS:
            return app::AddEffectSplashEarth(left, top);
        case ChipModel::GEOLOGY_SAND:
            return app::AddEffectSplashSand(left, top);
        case ChipModel::GEOLOGY_SNOW:
            return app::AddEffectSplashSnow(left, top);
        case ChipModel::GEOLOGY_ICE:
            return app::AddEffectSplashIce(left, top);
        case ChipModel::GEOLOGY_WATER:
            return app::AddEffectSplashWater(left, top, 0);
        case ChipModel::GEOLOGY_MAGMA:
            return app::AddEffectSplashMagam(left, top);
        case ChipModel::GEOLOGY_RANCH:
            return app::AddEffectSplashRanch(left, top);
        case ChipModel::GEOLOGY_SANDGRAIN:
            return app::AddEffectSplashSandGrain(left, top);
        case ChipModel::GEOLOGY_WET:
            return app::AddEffectSplashWater(left, top, SPRAY_FRAME);
    }
}

}  // namespace game
