/*
 * Reads one advertised game from an "@"-separated cell, works out how often it should be shown,
 * and manages its picture. The picture comes from the packaged archive, then from the download
 * folder, and in `FetchImage` finally from the server.
 */
#include "game/online/lineup_data.h"

#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/io/asset_reader.h"
#include "framework/io/jar_inflater.h"
#include "framework/render/image.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

constexpr int DEFAULT_WEIGHT = -1;

// Compares against the product ids in the service's app list.
bool IsReleased(int pid) {
    return std::ranges::count(QuorvelBase::GetInstance().GetAppList(true, true), pid, &GameAppli::Pid) > 0;
}

}  // namespace

Ref<JarInflater> OpenLineupArchive() {
    const Bytes data = AssetReader::GetData("lineup.dat");
    return data ? Make<JarInflater>(data) : nullptr;
}

void LineupData::Load(int gameId, const String& cell) {
    enum { EXPLAIN, LINK, FILE_PART, PRIORITY, WEIGHTS };
    const Array<String> fields = cell.Split(u'@');
    gameId_ = gameId;
    explain_ = fields[EXPLAIN];
    url_ = fields[LINK];
    file_ = fields[FILE_PART];
    priority_ = JInteger::ParseInt(fields[PRIORITY]);
    ratio_.clear();
    // "0,10&7,0" gives a default weight of 10 and a weight of 0 in product 7.
    for (const String& pair : fields[WEIGHTS].Split(u'&')) {
        const Array<String> numbers = pair.Split(u',');
        ratio_.push_back({JInteger::ParseInt(numbers[0]), JInteger::ParseInt(numbers[1])});
    }
}

int LineupData::GetRatio() const {
    if (explain_.IsNullOrEmpty() || url_.IsNullOrEmpty()) return 0;
    if (gameId_ == Config::PID || !IsReleased(gameId_)) return 0;
    // The search skips the default entry, so `Load` must have run first to provide one. A weight
    // of -1 falls back to the default, whereas 0 hides the game in this product.
    const auto own = std::find_if(ratio_.begin() + 1, ratio_.end(), [](const Ratio& ratio) {
        return ratio.pid == Config::PID && ratio.weight != DEFAULT_WEIGHT;
    });
    return own != ratio_.end() ? own->weight : std::max(ratio_.front().weight, 0);
}

bool LineupData::LoadImage() {
    if (image_) return true;
    try {
        const Ref<JarInflater> archive = OpenLineupArchive();
        if (!archive) return false;
        Bytes data = archive->GetData(GetFileName());
        // The folder is tried only when the archive lacks the picture. Without an archive the
        // function has already returned.
        if (!data) data = LINEUP_FOLDER.GetPreferences(GetFileName());
        if (data) image_ = Image::Load(data);
    } catch (const Exception& e) {
        if (Config::PRINT) Log::Info(e);
    }
    return image_ != nullptr;
}

bool LineupData::FetchImage() {
    if (LoadImage()) return true;
    try {
        const Bytes data = QuorvelBase::GetInstance().ConnectLineupImage(GetFileName())[0];
        // Stored under the name that `LoadImage` looks up, so a later load can do without the
        // server.
        LINEUP_FOLDER.PutPreferences(GetFileName(), data);
        image_ = Image::Load(data);
    } catch (const Exception& e) {
        if (Config::PRINT) Log::Info(e);
    }
    return image_ != nullptr;
}

void LineupData::UnloadImage() {
    // Disposes the picture itself, so references obtained from `GetImage` must no longer be used.
    // Clearing the field lets `LoadImage` load it again.
    if (image_) image_->Dispose();
    image_ = nullptr;
}

}  // namespace game
