#include "game/online/news_form.h"

#include "framework/base/config.h"
#include "framework/base/jstring.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/base/url_encoder.h"
#include "framework/io/http.h"
#include "framework/render/image.h"
#include "framework/text/language.h"
#include "game/online/download_folder.h"
#include "host/settings.h"
#include "service/client_environment.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

constexpr DownloadFolder NEWS_FOLDER = {"news/"};
constexpr const char* LIST_FILE = "news.bin";

String GetHost() {
    return service::CommonServer(Config::DEBUG);
}

String GetLangCodeByNews() {
    const String code = Language::GetLanguageCode();
    return code.IsNull() ? "" : code.Replace("-", "");
}

Bytes NullIfEmpty(const Bytes& data) {
    return data && data.Length() > 0 ? data : nullptr;
}

/// The request for the list; it throws when the server cannot answer.
Bytes GetNewsDataListFrmSrv() {
    return QuorvelBase::Connect(GetHost() + "com/cgi/getNews.php?lang=" + GetLangCodeByNews());
}

/// The list from the server, or null.
Bytes GetNewsDataFrmSrv() {
    try {
        return NullIfEmpty(GetNewsDataListFrmSrv());
    } catch (const Exception&) {
        Log::Info("サーバ取得に失敗したため、端末からお知らせ情報を復帰します。");
        return nullptr;
    }
}

Bytes GetImgDataFrmSrv(const String& name) {
    try {
        const String folder = GetHost() + host::settings::GetString("endpoints.news_folder", "com/news/");
        // The server chose the name: encoded, an "&" or a "#" in it cannot add to the request or cut it short.
        return NullIfEmpty(Http::Connect(folder + "getImgData.php?img=" + URLEncoder::Encode(name), nullptr, false));
    } catch (const Exception&) {
        Log::Info("バナー画像の取得に失敗しました。");
        return nullptr;
    }
}

/// The copy that the last list from the server left, or null.
Bytes GetNewsDataFrmDevice() {
    return NullIfEmpty(NEWS_FOLDER.GetPreferences(LIST_FILE));
}

std::vector<String> GetDataFromList(const Array<String>& records, int field) {
    std::vector<String> column;
    for (const String& record : records) {
        column.push_back(record.Split(u'#')[field]);
    }
    return column;
}

}  // namespace

void NewsForm::GetNewsData() {
    active = false;
    const Bytes fresh = GetNewsDataFrmSrv();
    byteDataList = fresh ? fresh : GetNewsDataFrmDevice();
    if (!byteDataList) {
        Log::Info("表示できるお知らせ情報がありません。");
        return;
    }
    SplitList();
    if (!LoadBanners()) return;
    if (fresh) SetNewsDataToDevice();
    active = true;
}

void NewsForm::SplitList() {
    enum { IMAGE_NAME, INTRO, BANNER_INTRO, URL };
    // Records are trimmed and empty ones dropped: a list that ends in "|" or a line break would otherwise give a
    // record without fields, whose lookup fails the whole fetch.
    const Array<String> records = StringUtil::Split(JString::New(byteDataList), "|", true);
    imgNameList = GetDataFromList(records, IMAGE_NAME);
    introList = GetDataFromList(records, INTRO);
    bnrIntroList = GetDataFromList(records, BANNER_INTRO);
    urlList = GetDataFromList(records, URL);
}

bool NewsForm::LoadBanners() {
    byteImgList.clear();
    bnrImgList.clear();
    for (const String& name : imgNameList) {
        if (!IsPlainFileName(name)) return false;
        const Bytes data =
            NEWS_FOLDER.ExistPreferences(name) ? NEWS_FOLDER.GetPreferences(name) : GetImgDataFrmSrv(name);
        if (!data) return false;
        byteImgList.push_back(data);
        bnrImgList.push_back(Image::Load(data));
    }
    return true;
}

void NewsForm::SetNewsDataToDevice() const {
    for (size_t index = 0; index < imgNameList.size(); index++) {
        NEWS_FOLDER.PutPreferences(At(imgNameList, index), At(byteImgList, index));
    }
    NEWS_FOLDER.PutPreferences(LIST_FILE, byteDataList);
}

}  // namespace game
