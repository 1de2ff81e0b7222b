/*
 * Creates, loads and stores the system save held in App().sysSave_. Loading sets up defaults and
 * then reads the bytes into that same object; saving refreshes the blobs of the online services
 * inside it before the whole is written out.
 */
#include "game/core/system_save.h"

#include "framework/base/config.h"
#include "framework/base/jtime_zone.h"
#include "framework/io/record_store.h"
#include "game/core/app_data.h"
#include "game/core/save_defaults.h"
#include "game/core/save_records.h"
#include "game/online/game_friend_manager.h"
#include "game/online/quorvel_service.h"
#include "game/online/server_data.h"

namespace game {

void app::InitSystemSaveData() {
    App().sysSave_ = MakeDefaultSystemSave();
    SysSaveString(SYSSAVES_TIMEZONE) = JTimeZone::GetDefault().GetID();
    if (Config::MUTE_SE && App().platform_.StartsWith("ap")) SysSaveInt(SYSSAVEI_SE_LEVEL) = 0;
}

bool app::LoadSystem(Bytes data) {
    // Bytes given by the caller take precedence over the stored record. With neither, the result
    // is false and sysSave_ stays as it was.
    if (!data) {
        if (RecordStore::OpenRecordStore(RS_SYSTEM)->GetNumRecords() == 0) return false;
        data = RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SYSSAVE);
    }
    InitSystemSaveData();
    App().sysSave_->Load(data);
    return true;
}

void AppData::OnSaveSystem() {
    SYSTEM_SAVE_RECORDS.BackUp();

    // Until the service client has read its blob it has nothing to write, and the stored one must survive.
    QuorvelService& service = QuorvelService::GetInstance();
    if (service.IsInit()) sysSave_->bins[SYSSAVEB_QUORVEL_SERVICE] = service.Write();
    sysSave_->bins[SYSSAVEB_GAME_FRIENDS] = GameFriendManager::GetInstance().Write();
    sysSave_->bins[SYSSAVEB_SERVER_DATA] = ServerData::GetInstance().Write();

    // Serialising comes last, since a bin filled after this point would not reach the store.
    SYSTEM_SAVE_RECORDS.Write(sysSave_->ToByteArray());
}

}  // namespace game
