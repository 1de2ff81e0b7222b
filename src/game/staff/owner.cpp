/*
 * Keeps the owner's look, career and skill gauge. The gauge grows with clock time:
 * UpdateSkillGague turns the time since skillTime_ into points, and GetSkillLevel derives the
 * level from them. The full save begins with the same fields as the shorter upload form and adds
 * the gauge and its time.
 */
#include "game/core/owner.h"

#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/game_object.h"
#include "game/core/game_services.h"
#include "game/screen/fukidashi.h"
#include "game/screen/game_form.h"

namespace game {

namespace {

constexpr int GAUGE_PER_LEVEL = 100;

void AnnounceSkillLevel() {
    const Ref<GameForm>& screen = App().frmGame_;
    if (const Ref<GameObject> figure = screen ? screen->GetRoomObject(GameObject::TYPE_OWNER) : nullptr) {
        figure->SetFukidashi(GameObject::FUKITYPE_TALK, app::FUKIDASHI_AURA_PUT2);
    }
}

void ReadLook(InputStream& stream, Owner& owner) {
    owner.gender_ = StreamUtil::ReadByte(stream);
    owner.head_ = StreamUtil::ReadShort(stream);
    owner.career_ = StreamUtil::ReadByte(stream);
}

bool IsCareerId(int id) {
    return id >= 0 && id < App().careerData_.Length() && App().careerData_[id];
}

}  // namespace

void Owner::NewGame() {
    skillGauge_ = 0;
    skillTime_ = app::GetTimeMillis();
}

Ref<CareerData> Owner::GetCareer() const {
    return App().careerData_[career_];
}

// A part-filled level does not count: 250 points give level 2.
int Owner::GetSkillLevel() const {
    return std::min(ToInt(skillGauge_) / GAUGE_PER_LEVEL, SKILL_LEVEL_MAX);
}

void Owner::UpdateSkillGague() {
    const auto gaugeMax = static_cast<float>(GetSkillGaugeMax());
    const auto fillTime = static_cast<float>(GetSkillGaugeTime());
    const auto elapsed = static_cast<float>(app::GetTimeMillis() - skillTime_);
    // Only whole points are added. If 300 points take 3,000 ms, then 25 ms give 2 points and
    // skillTime_ moves on by 20 ms, which leaves 5 ms for the next call.
    const auto points = static_cast<float>(ToInt(elapsed * gaugeMax / fillTime));
    if (points < 1.0f) return;

    const int oldLevel = GetSkillLevel();
    skillGauge_ = std::min(skillGauge_ + points, gaugeMax);
    if (GetSkillLevel() > oldLevel) AnnounceSkillLevel();
    // A point that is only begun carries over; time spent at a full gauge does not.
    skillTime_ += ToLong(points * fillTime / gaugeMax);
}

void Owner::Serialize(OutputStream& stream) const {
    SerializeUpload(stream);
    StreamUtil::WriteFloat(stream, skillGauge_);
    StreamUtil::WriteLong(stream, skillTime_);
}

void Owner::Deserialize(InputStream& stream) {
    ReadLook(stream, *this);
    skillGauge_ = StreamUtil::ReadFloat(stream);
    skillTime_ = StreamUtil::ReadLong(stream);
}

// ReadLook reads these fields for both forms, so their order and widths must match it.
void Owner::SerializeUpload(OutputStream& stream) const {
    StreamUtil::WriteByte(stream, gender_);
    StreamUtil::WriteShort(stream, head_);
    StreamUtil::WriteByte(stream, career_);
}

// Values out of range fall back to defaults, which keeps career_ usable as the index in GetCareer.
void Owner::DeserializeUpload(InputStream& stream) {
    ReadLook(stream, *this);
    if (gender_ != GENDER_FEMALE) gender_ = GENDER_MALE;
    if (head_ < 0 || head_ >= HEAD_END) head_ = 0;
    if (!IsCareerId(career_)) career_ = 0;
}

}  // namespace game
