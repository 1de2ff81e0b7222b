#include "game/online/lineup_manager.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>

#include "framework/app/application.h"
#include "framework/base/boxed.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/base/jrandom.h"
#include "framework/base/jstring.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/io/compressor.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/stream_util.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/text/language.h"
#include "host/settings.h"
#include "runtime/clock.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Entries = LineupManager::Entries;

constexpr const char* LIST_FILE = "list.bin";
constexpr const char* TIME_FILE = "update.txt";

/// The save holds the number of show counts in 16 signed bits.
constexpr int PRODUCT_ID_MAX = 32766;
constexpr int HEAD_START = 10'000'000;

template <class Step>
void Attempt(Step step) {
    try {
        step();
    } catch (const Exception& e) {
        if (Config::PRINT) Log::Info(e);
    }
}

/// A link is an "http://" address, or else the game's id in the store, which goes into the template (an "https://"
/// link too). Only a link that begins as an address is opened as one: the list comes from a server, and a link that
/// merely holds "http://" somewhere could name a local file. An empty link stays empty, so that its entry is not
/// listed instead of leading to a store page of no game.
String ToAddress(const String& link, const String& appliLinkUrl) {
    return link.StartsWith("http://") || link.IsNullOrEmpty() ? link : StringUtil::Replace(appliLinkUrl, link);
}

/// The downloaded copy, else the packaged one, else null. With `emptyIsMissing` an empty download counts as none.
Bytes ReadNewest(const JarInflater& archive, const String& name, bool emptyIsMissing) {
    const Bytes downloaded = LINEUP_FOLDER.GetPreferences(name);
    if (downloaded && (downloaded.Length() > 0 || !emptyIsMissing)) return downloaded;
    return archive.GetData(name);
}

/// Calls `read` with the product id and the cells of every line of a list.
void ReadLines(const Bytes& data, const std::function<void(int gameId, const Array<String>& cells)>& read) {
    for (const String& line : JString::New(Compressor::Expand(data)).Split(u'\n')) {
        // An empty line, the one after a final line feed above all, holds no game: read as one, its missing number
        // would throw away the whole list.
        if (line.Length() == 0) continue;
        const Array<String> cells = line.Split(u'\t');
        const int gameId = JInteger::ParseInt(cells[0]);
        if (gameId >= 0 && gameId <= PRODUCT_ID_MAX) read(gameId, cells);
    }
}

/// The entries of each language. Those that could not be kept safely are left out.
std::vector<Entries> ParseList(const Bytes& data) {
    std::vector<Entries> languages;
    ReadLines(data, [&](int gameId, const Array<String>& cells) {
        languages.resize(std::max<size_t>(languages.size(), cells.Length() - 1));
        for (int cell = 1; cell < cells.Length(); cell++) {
            const auto entry = Make<LineupData>();
            entry->Load(gameId, cells[cell]);
            if (IsPlainFileName(entry->GetFileName())) At(languages, cell - 1).push_back(entry);
        }
    });
    return languages;
}

// In the editor, what the server sends is also copied into the project's resources, to be packaged.

/// Empty outside the editor, and where the project has no such folder.
fs::path GetDeveloperFolder() {
    if (!Config::TESSEL_EDITOR || !IApplication::instance_) return {};
    const String product = host::settings::GetString("house_ad.product", "torvane");
    const String folder = IApplication::GetCurrentApp().GetDataPath() + "/../../../Resource/" + product + "res/lineup";
    std::error_code error;
    return fs::is_directory(folder.Utf8(), error) ? fs::path(folder.Utf8()) : fs::path();
}

/// Runs a copy step on the UI thread and waits for it; outside the editor there is none.
void RunForDeveloper(const std::function<void()>& step) {
    if (Config::TESSEL_EDITOR) IApplication::RunOnUiThread(step, true);
}

void WriteForDeveloper(const fs::path& file, const Bytes& data) {
    const std::string bytes(data.begin(), data.end());
    if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush)) throw IOException(file.string());
}

/// Writes unless the stored file has the same bytes, and logs what it wrote.
void CopyForDeveloper(const fs::path& file, const Bytes& data) {
    const std::string bytes(data.begin(), data.end());
    std::ifstream stored(file, std::ios::binary);
    if (stored && std::string(std::istreambuf_iterator<char>(stored), {}) == bytes) return;
    WriteForDeveloper(file, data);
    Log::Info("<color=#00FFFF>[COPY] " + file.string() + "</color>");
}

void CopyPicturesForDeveloper(const Bytes& list) {
    const fs::path folder = GetDeveloperFolder();
    if (folder.empty()) return;
    for (const Entries& language : ParseList(list)) {
        for (const Ref<LineupData>& entry : language) {
            const String name = entry->GetFileName();
            std::error_code error;
            if (fs::exists(folder / name.Utf8(), error)) continue;
            try {
                CopyForDeveloper(folder / name.Utf8(), QuorvelBase::GetInstance().ConnectLineupImage(name)[0]);
            } catch (const Exception&) {
                Log::Info("<color=#FF0000>ラインナップの画像【" + name +
                          "】が開発サーバーに上がっていません。</color>");  // not shown
            }
        }
    }
}

void DownloadList(const JarInflater& archive) {
    String time = "";
    Attempt([&] {
        if (const Bytes stored = ReadNewest(archive, TIME_FILE, true)) time = JString::New(stored);
    });
    const Array<Bytes> parts = QuorvelBase::GetInstance().ConnectLineupList(time);
    if (!parts) return;

    const Bytes list = parts[0];
    const Bytes listTime = parts[1];
    LINEUP_FOLDER.PutPreferences(LIST_FILE, list);
    LINEUP_FOLDER.PutPreferences(TIME_FILE, listTime);
    RunForDeveloper([&] {
        const fs::path folder = GetDeveloperFolder();
        if (folder.empty()) return;
        CopyForDeveloper(folder / LIST_FILE, list);
        WriteForDeveloper(folder / TIME_FILE, listTime);
    });
}

/// A number from 0 up to but not including `total`. A total past the int range, which over two hundred head-started
/// entries reach, takes two draws, so that the entries at the end of the list can still be drawn.
int64_t DrawBelow(JRandom& random, int64_t total) {
    if (total <= INT32_MAX) return random.NextInt(static_cast<int>(total));
    const uint64_t high = static_cast<uint32_t>(random.NextInt());
    const uint64_t low = static_cast<uint32_t>(random.NextInt());
    return static_cast<int64_t>(((high << 32) | low) % static_cast<uint64_t>(total));
}

/// The index of the weight that `draw` falls into when they are laid end to end.
size_t FindDrawn(const std::vector<int64_t>& weights, int64_t draw) {
    size_t index = 0;
    while ((draw -= At(weights, index)) >= 0) {
        index++;
    }
    return index;
}

}  // namespace

void LineupManager::Load(const Bytes& data) {
    ByteArrayInputStream stream(data);
    const Array<int> counts(StreamUtil::ReadShort(stream));
    for (int& count : counts) {
        count = StreamUtil::ReadByte(stream);
    }
    showCount_.assign(counts.begin(), counts.end());
}

Bytes LineupManager::Write() const {
    ByteArrayOutputStream os;
    StreamUtil::WriteShort(os, static_cast<int>(showCount_.size()));
    for (const int count : showCount_) {
        StreamUtil::WriteByte(os, count);
    }
    return os.ToByteArray();
}

void LineupManager::LoadLineupList(const Bytes& data) {
    Attempt([&] {
        std::vector<Entries> languages = ParseList(data);
        for (const Entries& language : languages) {
            for (const Ref<LineupData>& entry : language) {
                entry->SetURL(ToAddress(entry->GetURL(), appliLinkUrl_));
            }
        }
        Entries usable;
        const int newest = std::min(Language::Get(), static_cast<int>(languages.size()) - 1);
        for (int language = newest; language >= 0 && usable.empty(); language--) {
            std::ranges::copy_if(At(languages, language), std::back_inserter(usable),
                                 [](const Ref<LineupData>& entry) { return entry->GetRatio() > 0; });
        }
        lineupList_ = std::move(usable);
    });
}

void LineupManager::BuildLinkTemplate() {
    const String package = QuorvelPlugin::GetPackageName();
    appliLinkUrl_ = "market://details?id=<0>&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_content%3D" +
                    package.Substring(package.LastIndexOf(u'.') + 1) + "_title%26utm_campaign%3Dbanner";
}

const Entries& LineupManager::GetLineups() {
    Attempt([&] {
        if (!lineupList_.empty()) return;
        BuildLinkTemplate();
        const Ref<JarInflater> archive = OpenLineupArchive();
        if (const Bytes list = archive ? ReadNewest(*archive, LIST_FILE, false) : nullptr) LoadLineupList(list);
    });
    return lineupList_;
}

void LineupManager::Start(int num) {
    Attempt([&] {
        BuildLinkTemplate();
        const Ref<JarInflater> archive = OpenLineupArchive();
        if (!archive) return;
        Attempt([&] { DownloadList(*archive); });
        const Bytes list = ReadNewest(*archive, LIST_FILE, false);
        if (!list) return;
        LoadLineupList(list);
        Attempt([&] { RunForDeveloper([&] { CopyPicturesForDeveloper(list); }); });
        Attempt([&] { CountEveryGame(list); });

        Entries chosen = Pick(num);
        if (std::ssize(chosen) < num) return UnloadImage();
        showLineups_ = std::move(chosen);
        for (const Ref<LineupData>& entry : showLineups_) {
            At(showCount_, entry->GetGameId())++;
        }
    });
}

/// Gives every game of the list a show count, whether or not it can be shown in this language.
void LineupManager::CountEveryGame(const Bytes& list) {
    ReadLines(list, [&](int gameId, const Array<String>&) {
        showCount_.resize(std::max<size_t>(showCount_.size(), gameId + 1));
    });
}

/// Runs parallel to `lineupList_`.
std::vector<int64_t> LineupManager::GetWeights() {
    std::vector<int64_t> weights;
    for (const Ref<LineupData>& entry : lineupList_) {
        showCount_.resize(std::max<size_t>(showCount_.size(), entry->GetGameId() + 1));
        const bool comesFirst = At(showCount_, entry->GetGameId()) == 0 && entry->GetPriority() >= 1;
        const int64_t weight = int64_t{entry->GetRatio()} + (comesFirst ? HEAD_START : 0);
        weights.push_back(entry->GetGameId() == Config::PID ? 0 : weight);
    }
    return weights;
}

Entries LineupManager::Pick(int num) {
    std::vector<int64_t> weights = GetWeights();
    JRandom random(ClockSeed());
    Entries chosen;
    while (std::ssize(chosen) < num) {
        const int64_t total = std::accumulate(weights.begin(), weights.end(), int64_t{0});
        if (total < 1) break;
        const size_t index = FindDrawn(weights, DrawBelow(random, total));
        if (At(lineupList_, index)->FetchImage()) chosen.push_back(At(lineupList_, index));
        At(weights, index) = 0;
    }
    return chosen;
}

void LineupManager::UnloadImage() {
    for (const Ref<LineupData>& entry : lineupList_) {
        entry->UnloadImage();
    }
}

}  // namespace game
