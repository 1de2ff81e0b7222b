/*
 * Opens the companion app on a chat or ranking page, passing it the game's id, the page number
 * and, for rankings, the scores. Open saves first, then packs the data and launches, and does
 * nothing where the app is not offered.
 */
#include "game/online/my_lobi.h"

#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/base/jlocale.h"
#include "framework/base/log.h"
#include "framework/io/intent_util.h"
#include "framework/io/stream_util.h"
#include "framework/platform/plugin_services.h"
#include "game/core/app_data.h"
#include "game/core/save_slots.h"
#include "game/online/quorvel_service.h"

namespace game {

LobiManager::LobiManager() : country_(JLocale::GetDefault().GetCountry()) {}

bool LobiManager::IsEnabled() const {
    return IsGlobal() || country_ == "JP";
}

Bytes LobiManager::WriteSendData(int type, int number) const {
    ByteArrayOutputStream os;
    StreamUtil::WriteInt(os, Config::PID);
    StreamUtil::WriteLong(os, number);
    // Rankings add the number of lists, then each list's length and values. MyLobi's single list
    // is written as 1, 2, 0 and the play score.
    if (type != TYPE_RANKING) return os.ToByteArray();
    const Array<Array<int64_t>> lists = GetScoreList();
    StreamUtil::WriteInt(os, lists.Length());
    for (const Array<int64_t>& list : lists) {
        StreamUtil::WriteInt(os, list.Length());
        for (const int64_t value : list) {
            StreamUtil::WriteLong(os, value);
        }
    }
    return os.ToByteArray();
}

void LobiManager::Open(int type, int number) const {
    if (!IsEnabled()) return;
    try {
        // A failed save is caught below like a failed launch, so the app is not opened with
        // unsaved progress.
        QuorvelService::GetInstance().SaveAll();
        QuorvelPlugin::LaunchLobi(IntentUtil::PackSendData(WriteSendData(type, number)), type, number);
    } catch (const Exception& e) {
        Log::Println("LobiManager: Open Lobi failed.");
        Log::Info(e);
    }
}

MyLobi& MyLobi::GetInstance() {
    // The object is kept in the base class's pointer, so LobiManager::GetInstance finds it from
    // now on.
    if (!instance_) instance_ = Make<MyLobi>();
    return *Cast<MyLobi>(instance_);
}

Array<Array<int64_t>> MyLobi::GetScoreList() const {
    return {Array<int64_t>{RANKING_NUMBER_PLAY_POINT, SysSaveLong(SYSSAVEL_PLAYSCORE)}};
}

}  // namespace game
