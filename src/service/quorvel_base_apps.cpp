// The common server: the list and the lineup of the maker's other apps.
#include "framework/base/boxed.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/io/encrypter.h"
#include "framework/io/storage.h"
#include "framework/io/stream_util.h"
#include "framework/text/language.h"
#include "service/client_environment.h"
#include "service/quorvel_base.h"

namespace quorvel {
namespace {

constexpr const char* PACKAGED_LIST = "applist.txt";
constexpr const char* STORED_LIST = "app/list.bin";

enum Column {
    COLUMN_PID = 0,
    COLUMN_LANGUAGE = 1,
    COLUMN_NAME = 2,
    COLUMN_ANDROID_PACKAGE = 10,
    COLUMN_ANDROID_PRICE = 11,
    COLUMN_ANDROID_DATE = 12,
    COLUMN_IOS_ID = 20,
    COLUMN_IOS_PRICE = 21,
    COLUMN_IOS_DATE = 22,
    COLUMN_IOS_PACKAGE = 23,
};

/// One line of the list, whose header tells the column of each cell.
struct AppLine {
    String Text(Column column) const {
        const auto position = std::ranges::find(header, column) - header.begin();
        return position < header.Length() && position < cells.Length() ? cells[position] : nullptr;
    }

    int Number(Column column) const { return Text(column).IsNull() ? 0 : JInteger::ParseInt(Text(column)); }

    int Date(Column column) const {
        if (Text(column).IsNull()) return GameAppli::NOT_RELEASED;
        const int64_t date = JLong::ParseLong(Text(column));
        return date < GameAppli::NOT_RELEASED ? 0 : static_cast<int>(date);
    }

    Array<int> header;
    Array<String> cells;
};

GameAppli ReadApp(const AppLine& line) {
    const String language = line.Text(COLUMN_LANGUAGE);
    return {.Pid = line.Number(COLUMN_PID),
            .Language = language.IsNull() ? language : language.ToLower().Trim(),
            .Name = line.Text(COLUMN_NAME),
            .AndPkg = line.Text(COLUMN_ANDROID_PACKAGE),
            .AndPrice = line.Number(COLUMN_ANDROID_PRICE),
            .AndDate = line.Date(COLUMN_ANDROID_DATE),
            .IOSPkg = line.Text(COLUMN_IOS_PACKAGE),
            .IOSId = line.Text(COLUMN_IOS_ID),
            .IOSPrice = line.Number(COLUMN_IOS_PRICE),
            .IOSDate = line.Date(COLUMN_IOS_DATE)};
}

Bytes ReadPackagedList() {
    return Storage::Read(Storage::MEDIA_RESOURCE, false, PACKAGED_LIST);
}

Bytes ReadStoredList() {
    const Bytes data = Storage::Read(Storage::MEDIA_DATAFOLDER, false, STORED_LIST);
    if (data) Encrypter::Decode(data);
    return data;
}

bool SuitsLanguage(const GameAppli& app) {
    if (app.Language.IsNullOrEmpty()) return true;
    if (Language::Japanese()) return app.Language == "ja";
    return !Language::English() || app.Language == "en";
}

bool IsReleased(const GameAppli& app) {
    if (Config::APPLI_TYPE == Config::APPLITYPE_ANDROID) return app.IsReleaseAndroid();
    if (Config::APPLI_TYPE == Config::APPLITYPE_IPHONE) return app.IsReleaseIOS();
    return Config::APPLI_TYPE != Config::APPLITYPE_STEAM;
}

}  // namespace

String QuorvelBase::GetCommonServer() {
    if (COMMON_SERVER.IsNull()) COMMON_SERVER = service::CommonServer(service::IsDevelopment());
    return COMMON_SERVER;
}

Array<GameAppli> QuorvelBase::LoadAppList(const Bytes& data, int& date) {
    date = -1;
    if (!data || data.Length() == 0) return Array<GameAppli>(0);
    ByteArrayInputStream stream(data);
    date = StreamUtil::ReadInt(stream);
    // Cells are taken as they stand. An empty line holds no app: read as one, the line break that ends the text
    // would fail its numbers and lose the whole list.
    const Array<String> lines = StringUtil::Split(StreamUtil::ReadString(stream), "\n", false, true, false);
    std::vector<GameAppli> apps;
    for (int i = 1; i < lines.Length(); i++) {
        apps.push_back(
            ReadApp({StringUtil::SplitIntegers(lines[0], ","), StringUtil::Split(lines[i], ",", false, false, false)}));
    }
    return Array<GameAppli>::From(apps);
}

void QuorvelBase::LoadAppList() {
    for (const auto read : {ReadPackagedList, ReadStoredList}) {
        try {
            int date = 0;
            const Array<GameAppli> list = LoadAppList(read(), date);
            if (date <= appListDate_) continue;
            appList_ = list;
            appListDate_ = date;
        } catch (const Exception& error) {
            Log::Info(error);
        }
    }
}

Bytes QuorvelBase::ConnectAppList(int localFileDate) {
    if (!IsUpdateAppList) return nullptr;
    const Bytes reply = Connect(GetCommonServer() + "com/cgi/appli.php?mode=update&date=" + localFileDate);
    return reply && reply.Length() > 0 ? reply : nullptr;
}

void QuorvelBase::RefreshAppList() {
    try {
        const Bytes data = ConnectAppList(appListDate_);
        if (!data) return;
        int date = 0;
        appList_ = LoadAppList(data, date);
        appListDate_ = date;
        Encrypter::Encode(data);
        Storage::Write(Storage::MEDIA_DATAFOLDER, false, STORED_LIST, data);
    } catch (const Exception&) {
        // The list in memory serves until the next start.
    }
}

Array<GameAppli> QuorvelBase::GetAppList(bool languageOnly, bool releaseOnly) {
    if (appList_.Length() == 0) LoadAppList();
    std::vector<GameAppli> apps;
    for (const GameAppli& app : appList_) {
        if ((!languageOnly || SuitsLanguage(app)) && (!releaseOnly || IsReleased(app))) apps.push_back(app);
    }
    return Array<GameAppli>::From(apps);
}

Array<Bytes> QuorvelBase::ConnectLineupList(const String& time) {
    if (!IsUpdateLineup) return nullptr;
    const String query = MakeQuery("mode", "list") + MakeQuery("time", time);
    const Array<Bytes> parts = Connect(GetCommonServer() + "com/cgi/lineup.php" + query, nullptr, true, false);
    return parts.Length() > 0 ? parts : nullptr;
}

Array<Bytes> QuorvelBase::ConnectLineupImage(const String& files) {
    const String query = MakeQuery("mode", "img") + MakeQuery("files", files);
    return Connect(GetCommonServer() + "com/cgi/lineup.php" + query, nullptr, true, false);
}

}  // namespace quorvel
