// Owner: the head of a team, with a look, a career and a skill gauge that fills in real time.
#pragma once

#include "framework/io/serializable.h"
#include "runtime/runtime.h"

namespace game {

class CareerData;

class Owner : public Object {
public:
    static constexpr int GENDER_MALE = 0;
    static constexpr int GENDER_FEMALE = 1;

    static constexpr int HEAD_END = 100;
    static constexpr int SKILL_LEVEL_MAX = 3;

    Owner() = default;
    Owner(int gender, int head, int career) : gender_(gender), head_(head), career_(career) {}

    /// Empties the gauge and starts its clock.
    void NewGame();

    Ref<CareerData> GetCareer() const;
    /// One level for each full hundred of the gauge.
    int GetSkillLevel() const;
    int GetSkillGaugeMax() const { return 300; }
    /// The milliseconds from empty to full.
    int64_t GetSkillGaugeTime() const { return 432'000'000; }
    void UpdateSkillGague();

    void Serialize(OutputStream& stream) const;
    void Deserialize(InputStream& stream);
    /// The look alone. Another player wrote what is read: a value that names nothing here becomes 0.
    void SerializeUpload(OutputStream& stream) const;
    void DeserializeUpload(InputStream& stream);

    int gender_ = GENDER_MALE;
    int head_ = 0;
    int career_ = 0;
    float skillGauge_ = 0;
    /// The time from which the gauge grows next.
    int64_t skillTime_ = 0;
};

}  // namespace game
