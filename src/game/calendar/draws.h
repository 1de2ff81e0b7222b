// The random choices that the calendar's generated races share.
#pragma once

#include <vector>

#include "game/core/records/entry_data.h"

namespace game::draws {

struct Specs {
    int Level() const { return EntryData::CalcLevel(speed, accel, curve); }
    int Average() const { return (speed + accel + curve) / 3; }
    void WriteTo(const Array<int>& racer) const;

    int speed = 0;
    int accel = 0;
    int curve = 0;
};

/// The teams' strength group that suits a lead rival whose three specs add up to `strength`.
int GroupOfStrength(int strength);

/// The rival teams of one strength group, which are drawn without repetition.
class TeamPool {
public:
    explicit TeamPool(int group);

    int Size() const { return static_cast<int>(teams_.size()); }

    /// Puts a team and its driver into a rival's row.
    void DrawInto(const Array<int>& racer);

private:
    std::vector<Ref<TeamData>> teams_;
};

/// A rival's row with nothing set.
Array<int> BlankRacer();

/// Five or six rivals of a group, or as many as it has (a draw from an empty pool would stop the game), led by one
/// with these specs.
EntryData::Rows DrawField(int group, const Specs& lead);

/// Mostly fine; rain or snow where the circuit has them.
int DrawWeather(const CircuitData& circuit);

/// A round of the circuit's least laps, at a drawn time of day and temperature.
Array<int> DrawRound(const CircuitData& circuit, int weather);

}  // namespace game::draws
