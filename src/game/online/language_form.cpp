#include "game/online/language_form.h"

#include "framework/app/touch_event.h"
#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/io/http.h"
#include "framework/io/storage.h"
#include "framework/platform/plugin_panels.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/platform/quorvellib.h"
#include "framework/text/language_pack.h"
#include "game/core/my_config.h"
#include "game/core/util.h"
#include "game/online/http_form.h"
#include "game/online/online_drawing.h"
#include "game/screen/form_manager.h"
#include "game/subwindow/sub_form.h"
#include "host/endpoints.h"
#include "host/settings.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

constexpr int BUTTON_VALUE = 20160614;
constexpr const char* CUSTOM_PACK_FILE = "_custom_lang_pack.csv";

// The panel's answers other than a row.
constexpr int ANSWER_CUSTOM_PACK = -1;
constexpr int ANSWER_TEMPLATES = -2;
constexpr int ANSWER_HELP = -3;

std::function<void()> callback_;
String langDownloadUrl_;
bool warningTextLayout_ = false;

void Apply(const String& file, const Bytes& data) {
    if (Language::SetLanguagePack(file, data, true) && callback_) callback_();
}

/// Null when none is stored, or it cannot be read.
String GetCustomPackTitle() {
    try {
        if (Language::GetCustomLanguagePackLocation().IsNullOrEmpty()) return nullptr;
        if (!Storage::Exists(Storage::MEDIA_DATAFOLDER, CUSTOM_PACK_FILE)) return nullptr;
        const auto info =
            Language::GetLanguagePackInfo(Storage::Read(Storage::MEDIA_DATAFOLDER, false, CUSTOM_PACK_FILE));
        return String("") + info.Title + (info.Author.IsNullOrEmpty() ? "" : "@" + info.Author);
    } catch (const Exception& e) {
        Log::Info(e);
        return nullptr;
    }
}

Ref<HttpForm> MakeDownload() {
    const auto form = Make<HttpForm>(
        [](HttpForm&, HttpForm::ResultData& result) {
            result.Add("pack", Http::Connect(langDownloadUrl_, nullptr, false));
        },
        [](HttpForm&, HttpForm::ResultData& result) {
            if (result.Succeed) return Apply(langDownloadUrl_, Get<Bytes>(result.Get("pack")));
            FormManager::GetInstance().Push(Make<LanguageForm>(LanguageForm::MODE_AFTER_FAILURE));
            FormManager::GetInstance().Push(SubForm::MakeDialog(result.Error));
        });
    form->ProcessError = false;
    return form;
}

void Offer(const String& file, const String& text) {
    QuorvelBase& client = QuorvelBase::GetInstance();
    if (client.ConnectLangPackCheck(file, MyConfig::APPLI_VERSION, text.HashCode())) {
        client.ConnectLangPackSet(file, MyConfig::APPLI_VERSION, text.HashCode(), text);
    }
}

void UploadTemplates(bool japanese, HttpForm::ResultData& result) {
    String file;
    String original;
    String copy;
    Language::MakeLangPackTemplate(japanese, MyConfig::APPLI_VERSION, file, original, copy, true);
    const String stem = Util::GetFileNameWithoutExtension(file);
    const String originalFile = copy.IsNull() ? file : stem + "(org).csv";
    const String copyFile = copy.IsNull() ? String() : stem + "(cpy).csv";
    Offer(originalFile, original);
    if (!copy.IsNull()) Offer(copyFile, copy);
    result.Add("orgFile", originalFile);
    result.Add("copyFile", copyFile);
}

void OpenTranslationPage(HttpForm&, HttpForm::ResultData& result) {
    if (!result.Succeed) return;
    QuorvelBase::GetInstance().ConnectLangPackWeb(Get<String>(result.Get("orgFile")),
                                                  Get<String>(result.Get("copyFile")));
}

int Place(int anchor, int middleBit, int farBit, int extent) {
    constexpr int MARGIN = 20;
    if (anchor & middleBit) return extent / 2;
    return anchor & farBit ? extent - MARGIN : MARGIN;
}

}  // namespace

void LanguageForm::DrawButton(Graphics& g, std::function<void()> callback, int anchor) {
    GameView& view = GameView::GetInstance();
    g.PushOrigin(0, 0);
    const Finally popOrigin([&g] { g.PopOrigin(); });
    DrawButton(g, Place(anchor, Graphics::ANCHOR_CENTER, Graphics::ANCHOR_RIGHT, view.GetGameWidth()),
               Place(anchor, Graphics::ANCHOR_MIDDLE, Graphics::ANCHOR_BOTTOM, view.GetGameHeight()),
               std::move(callback));
}

void LanguageForm::DrawButton(Graphics& g, int x, int y, std::function<void()> callback) {
    if (!Language::IsLanguageSwitch()) return;
    callback_ = std::move(callback);
    DrawIconButton(g, *Quorvellib::ButtonLanguage(), x, y, BUTTON_VALUE);
    if (Config::DEBUG && !Graphics::IsAutoTextLayout() && !std::exchange(warningTextLayout_, true)) {
        QuorvelPlugin::ShowToast(
            "自動テキストレイアウトが無効になっています。\nGraphics.SetAutoTextLayout() "
            "を使って有効にする事を推奨します。",
            1);
    }
}

bool LanguageForm::OnButtonTouch(TouchEvent& e) {
    if (!IsButtonTouch(e, BUTTON_VALUE)) return true;
    if (e.type == TouchEvent::TYPE_UP) FormManager::GetInstance().Push(Make<LanguageForm>());
    return false;
}

bool LanguageForm::Init() {
    if (mode_ == MODE_WITH_TEMPLATES && !Language::IsLanguageCreate()) mode_ = MODE_PLAIN;
    return MyFormBase::Init();
}

bool LanguageForm::Update() {
    if (!std::exchange(start_, true)) {
        OpenPanel();
    } else if (QuorvelPlugin::IsLanguagePanelFinish()) {
        Act(QuorvelPlugin::GetLanguagePanelResult());
        Pop();
    }
    return true;
}

void LanguageForm::OpenPanel() {
    std::vector<String> titles;
    for (const auto& pack : Language::GetSystemLanguagePackFiles()) {
        titles.push_back(pack.Title);
        files_.push_back(pack.File);
    }
    if (const String title = GetCustomPackTitle(); !title.IsNull()) {
        titles.push_back(title);
        files_.push_back(Language::GetCustomLanguagePackLocation());
    }
    int current = 0;
    for (int row = 0; row < std::ssize(files_); row++) {
        if (files_[row] == Language::GetLanguagePackFile()) current = row;
    }
    if (langDownloadUrl_.IsNull()) langDownloadUrl_ = Language::GetCustomLanguagePackLocation();
    QuorvelPlugin::StartLanguagePanel(Array<String>::From(titles), current, langDownloadUrl_, mode_);
}

void LanguageForm::Act(const Array<String>& answer) {
    if (answer[0].IsNull()) return;
    const int choice = JInteger::ParseInt(answer[0]);
    if (choice >= 0) {
        if (At(files_, choice) != Language::GetLanguagePackFile()) Apply(At(files_, choice), nullptr);
    } else if (choice == ANSWER_CUSTOM_PACK) {
        langDownloadUrl_ = answer[1];
        Push(MakeDownload());
    } else if (choice == ANSWER_TEMPLATES) {
        const bool japanese = answer[1] == "ja";
        Push(Make<HttpForm>([japanese](HttpForm&, HttpForm::ResultData& result) { UploadTemplates(japanese, result); },
                            OpenTranslationPage));
    } else if (choice == ANSWER_HELP) {
        Canvas::OpenBrowser(host::settings::GetString(
            "endpoints.language_help", Concat(host::endpoints::GAME_SERVER, "portal/language_packs.html")));
    }
}

}  // namespace game
