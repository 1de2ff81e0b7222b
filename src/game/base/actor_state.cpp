// An actor's character, its speech bubbles, the ground under it, and its save record.
#include <algorithm>
#include <string_view>

#include "framework/base/quorvel_math.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/chip_lines.h"
#include "game/core/game_save.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/screen/fukidashi.h"

namespace game {
namespace {

using namespace StreamUtil;

// These enclose the part of the record that changes from frame to frame; they are kept here, with the record, rather
// than as statics of the actor, which nothing else reads.
constexpr std::string_view IGNRBGN = "IGNRBGN";
constexpr std::string_view IGNREND = "IGNREND";

/// A sinking chip gives way by a pixel in this many frames.
constexpr int FRAMES_PER_SUNK_PIXEL = 3;

int GetSide(const Human& actor, const MapChip& chip, const app::ChipLine& line) {
    const auto atX = [&](int x) { return static_cast<float>(chip.GetDrawX() + x); };
    const auto atY = [&](int y) { return static_cast<float>(chip.GetDrawY() + y); };
    return QuorvelMath::GetLineSide(actor.x_, actor.y_, atX(line.x1), atY(line.y1), atX(line.x2), atY(line.y2));
}

/// True on the paved side of a road chip.
bool IsOnRoad(const Human& actor, const MapChip& chip) {
    if (!chip.Check(ChipModel::FLAG_ROAD)) return false;
    // Guards against a failed race: the courses' road chips have more frames than the table's lines, and the frames
    // beyond it take its lines again in turn.
    const std::optional<app::ChipLine>& edge = app::ROAD_COLLISION[chip.GetFrame() % app::ROAD_COLLISION.size()];
    return !edge || GetSide(actor, chip, *edge) < 0;
}

/// True in the part of a chip's cell that its ground leaves bare.
bool IsBesideTerrain(const Human& actor, const MapChip& chip) {
    const Array<int> terrain = chip.GetModel()->terrainTable_;
    if (!terrain) return false;
    const std::optional<app::ChipLine>& edge = At(app::TERRAIN_COLLISION, terrain[chip.GetFrame()]);
    return edge && GetSide(actor, chip, *edge) > 0;
}

void WriteFootPrints(OutputStream& os, const Vector<Human::FootPrint>& footPrints) {
    WriteInt(os, footPrints ? footPrints.Size() : NULL_LENGTH);
    if (!footPrints) return;
    for (const Human::FootPrint& footPrint : footPrints) {
        for (int value : footPrint) {
            WriteInt(os, value);
        }
    }
}

Vector<Human::FootPrint> ReadFootPrints(InputStream& stream) {
    Vector<Human::FootPrint> footPrints;
    for (int count = ReadInt(stream); count > 0; count--) {
        Human::FootPrint footPrint{};
        for (int& value : footPrint) {
            value = ReadInt(stream);
        }
        footPrints.Add(footPrint);
    }
    return footPrints;
}

void WriteBandPart(OutputStream& os, const Human& member) {
    WriteFootPrints(os, member.chindonFootPrint_);
    WriteInt(os, member.trackOffset_);
    WriteInt(os, member.chindonNumber_);
    WriteInt(os, member.chindonReadCnt_);
    WriteInt(os, member.chindonPlayCnt_);
    WriteInt(os, member.chindonTalkCnt_);
    WriteBoolean(os, member.chindonCmEnd_);
    WriteBoolean(os, member.chindonEnter_);
}

void ReadBandPart(InputStream& stream, Human& member) {
    member.chindonFootPrint_ = ReadFootPrints(stream);
    member.trackOffset_ = ReadInt(stream);
    member.chindonNumber_ = ReadInt(stream);
    member.chindonReadCnt_ = ReadInt(stream);
    member.chindonPlayCnt_ = ReadInt(stream);
    member.chindonTalkCnt_ = ReadInt(stream);
    member.chindonCmEnd_ = ReadBoolean(stream);
    member.chindonEnter_ = ReadBoolean(stream);
}

}  // namespace

Ref<Character> Human::GetCharacter() const {
    return type_ == TYPE_VEHICLE || characterIndex_ == -1 ? nullptr : App().characters_[characterIndex_];
}

int Human::GetGender() const {
    return GetCharacter()->gender_;
}

void Human::Dispose() {
    ClearScript();
    positionList_ = nullptr;
    paintNum_ = 0;
}

bool Human::SetFukidashi(int id, int time, bool draw, int fukiArg) {
    if (fukidashiTime_ >= fukidashiTimeMax_) fukidashiNo_ = app::FUKIDASHI_NONE;
    if (drawFukidashiTime_ >= drawFukidashiTimeMax_) drawFukidashiNo_ = app::FUKIDASHI_NONE;

    int& shown = draw ? drawFukidashiNo_ : fukidashiNo_;
    if (!app::CheckFukidashiPriority(id, shown)) return false;
    shown = id;
    (draw ? drawFukidashiTime_ : fukidashiTime_) = 0;
    (draw ? drawFukidashiTimeMax_ : fukidashiTimeMax_) = time;
    (draw ? drawFukidashiArg_ : fukidashiArg_) = fukiArg;
    if (!draw) fukidashiDelay_ = 0;
    return true;
}

bool Human::SetFukidashi(int id, int time, int delay, int fukiArg) {
    if (!SetFukidashi(id, time, false, fukiArg)) return false;
    fukidashiDelay_ = delay;
    return true;
}

int Human::GetHeight() const {
    const ChipStack chips = App().mapRace_ ? App().mapRace_->GetMapChips(x_, y_) : nullptr;
    if (!chips) return 0;
    int height = 0;
    for (const Ref<MapChip>& chip : chips) {
        height = std::max(height, chip->GetModel()->height_);
    }
    if (!CheckOnMapchip(ChipModel::FLAG_DOWN, false)) return height;
    return height - App().mapRace_->onMapTime_[chips[0]->GetYi()][chips[0]->GetXi()] / FRAMES_PER_SUNK_PIXEL;
}

bool Human::CheckOnMapchip(int64_t flag, bool ignoreRoad) const {
    const ChipStack chips = App().mapRace_ && GetH() <= 0.0f ? App().mapRace_->GetMapChips(x_, y_) : nullptr;
    if (!chips) return false;
    bool found = false;
    for (const Ref<MapChip>& chip : chips) {
        if (IsOnRoad(*this, *chip)) return false;
        if (IsBesideTerrain(*this, *chip) || !chip->Check(flag)) continue;
        if (!ignoreRoad) return true;
        found = true;
    }
    return found;
}

void Human::Serialize(OutputStream& os) const {
    WriteInt(os, id_);
    WriteShort(os, characterIndex_);
    WriteByte(os, type_);
    Write(os, Bytes::From(IGNRBGN));
    WriteFloat(os, x_);
    WriteFloat(os, y_);
    WriteByte(os, ToInt(h_));
    WriteFloat(os, vx_);
    WriteFloat(os, vy_);
    WriteByte(os, dir_);
    WriteInt(os, frame_);
    Write(os, Bytes::From(IGNREND));
    WriteInt(os, flag_);
    WriteInt(os, headDir_);
    WriteByte(os, state_);
    app::SerializeScripts(os, script_);
    if (type_ == TYPE_CHINDON) WriteBandPart(os, *this);
}

void Human::Deserialize(InputStream& stream) {
    id_ = ReadInt(stream);
    characterIndex_ = ReadShort(stream);
    type_ = ReadByte(stream);
    // A kind beyond the known ones would index the lists of actors by kind outside their length.
    CheckStoredIndex(type_, TYPE_END, "the kind of person");
    Read(stream, static_cast<int>(IGNRBGN.size()));
    x_ = ReadFloat(stream);
    y_ = ReadFloat(stream);
    h_ = ReadByte(stream);
    vx_ = ReadFloat(stream);
    vy_ = ReadFloat(stream);
    dir_ = ReadByte(stream);
    frame_ = ReadInt(stream);
    Read(stream, static_cast<int>(IGNREND.size()));
    flag_ = ReadInt(stream);
    headDir_ = ReadInt(stream);
    state_ = ReadByte(stream);
    script_ = app::DeserializeScripts(stream);

    // The set-up gives a band member a fresh list of footprints, so it comes before the saved ones.
    _setup();
    SetPosition(x_, y_, dir_);
    if (type_ == TYPE_CHINDON) ReadBandPart(stream, *this);
}

}  // namespace game
