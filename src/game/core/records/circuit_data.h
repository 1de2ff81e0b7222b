// CircuitData: one circuit, with its course, its climate, its chart and the player's records on it.
#pragma once

#include <array>

#include "game/core/base_data.h"
#include "runtime/runtime.h"

namespace quorvel {
class Image;
}

namespace game {

class Car;
class Character;
class EntryData;
class Human;

/// A circuit keeps no static `apdat_`: it asks `App()` where it needs the game state.
class CircuitData : public BaseData {
public:
    static constexpr int ID_TOVIK = 102;

    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    static constexpr int64_t FLAG_INIT_FIND = 1;
    static constexpr int64_t FLAG_SNOW = 2;
    static constexpr int64_t FLAG_HIDE = 4;  ///< Never drawn for a generated race.

    /// Elements of `weatherRatios_`.
    enum { RATIO_RAIN, RATIO_SNOW };

    /// The lowest and highest temperature in °C, by `climate_` + 3.
    static constexpr std::array<std::array<int, 2>, 7> CLIMATETEMPERTATURES = {
        {{-20, -5}, {-5, 5}, {5, 15}, {15, 28}, {28, 35}, {35, 45}, {50, 60}}};

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit CircuitData(int id);
    CircuitData(int id, const String& src);

    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;
    void ChangeState(int state);

    /// Metres per lap.
    int GetDistance() const;
    int GetCourseMeter(int laps) const { return laps * GetDistance(); }
    String GetCourseKm(int laps, int deciamlFigure) const;

    /// The commonest road type in that weather, and the commonest ground (-1 when unknown). `GetRoad` adds up the
    /// road shares in a local array, in place of a shared scratch array of four shares.
    int GetRoad(int weather) const;
    int GetGeology() const;

    /// Whether a generated race may have that weather: it happens here, and it changes the road.
    bool AllowsRain() const;
    bool AllowsSnow() const;

    /// The name of its race map.
    String GetFileName() const;

    /// For the journey there; `entry` may be null.
    int GetChartPos(const Ref<EntryData>& entry) const;
    int GetTransportTraffic(const Ref<EntryData>& entry) const;

    /// Null when there is none. With `expiration` its pixels go when it is not drawn for a while.
    Ref<Image> GetChart(bool expiration);
    void DisposeChart();

    /// The qualifying score: lower is better. `player` may be null.
    int GetPreliminary(const EntryData& entry, int team, const Car& car, bool parts, const Ref<Human>& player) const;
    int GetPreliminary(const EntryData& entry, int teamId, int speed, int accel, int curve, const Ref<Human>& player,
                       const Ref<Character>& driver) const;

    String name_;
    String country_;
    String place_;
    int rank_ = 0;
    int entrySE_ = 0;
    int icon_ = 0;
    int countryIcon_ = 0;
    int course_ = 0;
    int stage_ = 0;
    int lapsMin_ = 0;
    bool reverse_ = false;
    int check_ = 0;  ///< Its picture in the award ceremony.
    Array<int> speckRatio_;
    int climate_ = 0;
    Array<int> weatherRatios_;
    int chartPos_ = 0;
    int chartCountry_ = 0;  ///< Its place on the world chart, or -1.
    int transport_ = 0;

    // Measured from the course's map.
    bool reversible_ = false;
    bool hasLight_ = false;
    int stageDistance_ = 1;
    Array<int> stageRoads_ = {100, 0, 0, 0};
    Array<int> stageGeologies_;
    Array<int> stageCurves_;

    int state_ = STATE_UNFINDED;
    bool new_ = false;
    int highRank_ = -1;
    int bestTime_ = -1;
    Ref<Image> chart_;
};

namespace app {

/// Elements of an entry of `mapInfo_`: the chart's scale, and the box of its opaque pixels.
enum { MAPINFO_SCALE, MAPINFO_LEFT, MAPINFO_TOP, MAPINFO_WIDTH, MAPINFO_HEIGHT, MAPINFO_END };

/// Fills `mapInfo_` from the text of "info.csv".
void LoadChartMapInfo(const String& src);

/// Null when the chart is missing or unreadable.
Ref<Image> LoadChart(const CircuitData& circuit);

}  // namespace app
}  // namespace game
