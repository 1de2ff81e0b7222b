/*
 * Works out what in the player's profile differs from what the server was last told, and sends
 * just that. Send registers the score first, then posts one row holding the changed fields, and
 * updates the remembered fields once the request has returned. An exception therefore leaves them
 * old, and IsSendRequired still answers true. Write and Read store the same four fields in the
 * same order, which must change together.
 */
#include "game/online/server_data.h"

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/records/item_data.h"
#include "game/core/save_slots.h"
#include "service/game_data_record.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

int GetBadgeBits() {
    const auto holds = [](int item) { return App().itemData_[item]->GetStock() > 0; };
    return (holds(ItemData::ID_GOLD_WAPPEN) ? ServerData::WAPPEN_GOLD : 0) |
           (holds(ItemData::ID_PLAT_WAPPEN) ? ServerData::WAPPEN_PLAT : 0);
}

void RegisterScore(int64_t score) {
    // Equality with the last registered score skips the request, so a Send repeated after the row
    // alone failed does not register the score twice.
    if (score == SysSaveLong(SYSSAVEL_NET_PLAYSCORE)) return;
    QuorvelBase::GetInstance().ConnectRegistScore("0", String::Of(score), "0", "0");
    SysSaveLong(SYSSAVEL_NET_PLAYSCORE) = score;
    App().SaveSystem();
}

}  // namespace

void ServerData::Init() {
    name_ = nullptr;
    rank_ = 1;
    playPoint_ = 0;
    wappen_ = 0;
}

bool ServerData::IsSendRequired() const {
    // The score is compared twice because registration and the row are separate requests, and
    // either may be the one outstanding.
    return name_ != SaveString(SAVES_NAME) || rank_ != SaveInt(SAVEI_RANK) ||
           playPoint_ != SysSaveLong(SYSSAVEL_PLAYSCORE) || playPoint_ != SysSaveLong(SYSSAVEL_NET_PLAYSCORE) ||
           wappen_ != GetBadgeBits();
}

void ServerData::Send() {
    constexpr int MAIN_ROW = 0;
    const int64_t score = SysSaveLong(SYSSAVEL_PLAYSCORE);
    RegisterScore(score);

    // The game goes on during a request, so what is remembered is what was read before it.
    const String name = SaveString(SAVES_NAME);
    const int rank = SaveInt(SAVEI_RANK);
    const int badges = GetBadgeBits();
    const auto row = Make<GameDataRecord>(MAIN_ROW, true);
    if (name != name_) row->Add("t_user.name", name);  // Never written: the name travels with the friend record.
    if (rank != rank_) row->Add("rank", rank);
    if (score != playPoint_) row->Add("playpoint", score);
    if (badges != wappen_) row->Add("wappen", badges);
    // Reached with an empty row when the score registration was the one thing due.
    if (row->dataSet_.empty()) return;

    QuorvelBase::GetInstance().ConnectGameData(row);
    name_ = name;
    rank_ = rank;
    wappen_ = badges;
    playPoint_ = score;
    App().SaveSystem();
}

Bytes ServerData::Write() const {
    ByteArrayOutputStream os;
    StreamUtil::WriteString(os, name_);
    StreamUtil::WriteInt(os, rank_);
    StreamUtil::WriteInt(os, wappen_);
    StreamUtil::WriteLong(os, playPoint_);
    return os.ToByteArray();
}

void ServerData::Read(const Bytes& data) {
    // Null or empty data thus leaves a null name and rank 1.
    Init();
    if (!data || data.Length() == 0) return;
    ByteArrayInputStream stream(data);
    name_ = StreamUtil::ReadString(stream);
    rank_ = StreamUtil::ReadInt(stream);
    wappen_ = StreamUtil::ReadInt(stream);
    playPoint_ = StreamUtil::ReadLong(stream);
}

}  // namespace game
