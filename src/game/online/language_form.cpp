/*
 * Draws a language button and runs the form behind it, which shows a native panel and acts on its
 * answer. The first `Update` opens the panel and later ones poll it; `Act` then switches pack at
 * once, opens a help page, or pushes an `HttpForm` that downloads a custom pack or uploads
 * templates. The HTTP callbacks hold a reference to the form, so its fields outlive its place on
 * the stack. The callback and the download address are statics shared by successive forms.
 */
#include "game/online/language_form.h"

#include "framework/app/touch_event.h"
#include "framework/base/boxed.h"
#include "framework/base/config.h"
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

// The form's static fields, kept in this file as nothing outside the form reads them.
std::function<void()> callback_;
String langDownloadUrl_;
bool warningTextLayout_ = false;

// A panel row passes null data and a download passes its bytes. The callback runs only if the pack
// was accepted.
void Apply(const String& file, const Bytes& data) {
    if (Language::SetLanguagePack(file, data, true) && callback_) callback_();
}

/// Null when none is stored, or it cannot be read.
String GetCustomPackTitle() {
    // A failure here only costs the panel its custom row. Title "Foo" by author "Bar" reads
    // "Foo@Bar"; without an author it is just "Foo".
    try {
        if (Language::GetCustomLanguagePackLocation().IsNullOrEmpty()) return nullptr;
        if (!Storage::Exists(Storage::MEDIA_DATAFOLDER, CUSTOM_PACK_FILE)) return nullptr;
        const auto info =
            Language::GetLanguagePackInfo(Storage::Read(Storage::MEDIA_DATAFOLDER, false, CUSTOM_PACK_FILE));
        return String("") + info.Title + (info.Author.IsNullOrEmpty() ? "" : "@" + info.Author);
    } catch (const Exception&) {
        return nullptr;
    }
}

// The check sends only the hash of the text, so the whole text is uploaded just when the server
// answers that it wants it.
void Offer(const String& file, const String& text) {
    QuorvelBase& client = QuorvelBase::GetInstance();
    if (client.ConnectLangPackCheck(file, MyConfig::APPLI_VERSION, text.HashCode())) {
        client.ConnectLangPackSet(file, MyConfig::APPLI_VERSION, text.HashCode(), text);
    }
}

// `copyFile` is present only when `UploadTemplates` produced two files, hence the key test before
// reading it.
void OpenTranslationPage(HttpForm&, HttpForm::ResultData& result) {
    if (!result.Succeed) return;
    const String copyFile = result.HasKey("copyFile") ? Get<String>(result.Get("copyFile")) : String();
    QuorvelBase::GetInstance().ConnectLangPackWeb(Get<String>(result.Get("orgFile")), copyFile);
}

// For an extent of 480 this gives 240 for the middle bit, 460 for the far bit and 20 otherwise.
// The middle bit wins if both are set.
int Place(int anchor, int middleBit, int farBit, int extent) {
    constexpr int MARGIN = 20;
    if (anchor & middleBit) return extent / 2;
    return anchor & farBit ? extent - MARGIN : MARGIN;
}

}  // namespace

void LanguageForm::DrawButton(Graphics& g, std::function<void()> callback, int anchor) {
    GameView& view = GameView::GetInstance();
    g.PushOrigin(0, 0);
    // The guard pops the origin on every way out, including an exception from the drawing below.
    const Finally popOrigin([&g] { g.PopOrigin(); });
    DrawButton(g, Place(anchor, Graphics::ANCHOR_CENTER, Graphics::ANCHOR_RIGHT, view.GetGameWidth()),
               Place(anchor, Graphics::ANCHOR_MIDDLE, Graphics::ANCHOR_BOTTOM, view.GetGameHeight()),
               std::move(callback));
}

void LanguageForm::DrawButton(Graphics& g, int x, int y, std::function<void()> callback) {
    if (!Language::IsLanguageSwitch()) return;
    // Replaced on each draw, so `Apply` calls the callback of the button drawn last.
    callback_ = std::move(callback);
    DrawIconButton(g, *Quorvellib::ButtonLanguage(), x, y, BUTTON_VALUE);
    // The exchange comes last in the condition, so the flag is used up only when the toast really
    // appears, and it appears once per run.
    if (Config::DEBUG && !Graphics::IsAutoTextLayout() && !std::exchange(warningTextLayout_, true)) {
        QuorvelPlugin::ShowToast(
            "自動テキストレイアウトが無効になっています。\nGraphics.SetAutoTextLayout() "
            "を使って有効にする事を推奨します。",
            0);
    }
}

bool LanguageForm::OnButtonTouch(TouchEvent& e) {
    // True lets the caller go on handling the touch. Every event on the button is consumed, but
    // only the release opens the form.
    if (!IsButtonTouch(e, BUTTON_VALUE)) return true;
    if (e.type == TouchEvent::TYPE_UP) FormManager::GetInstance().Push(Make<LanguageForm>());
    return false;
}

bool LanguageForm::Init() {
    // Templates need the language creation setting; the other modes pass through unchanged.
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
    std::vector<Array<String>> packs;
    for (const auto& pack : Language::GetSystemLanguagePackFiles()) {
        packs.push_back({pack.Title, pack.File});
    }
    // The custom pack goes after the system packs, so their rows keep their numbers whether or not
    // it exists.
    if (const String title = GetCustomPackTitle(); !title.IsNull()) {
        packs.push_back({title, Language::GetCustomLanguagePackLocation()});
    }
    languages_ = Array<Array<String>>::From(packs);
    const Array<String> titles(languages_.Length());
    // Row 0 is preselected when no row matches the pack in use.
    int current = 0;
    for (int row = 0; row < languages_.Length(); row++) {
        titles[row] = languages_[row][0];
        if (languages_[row][1] == Language::GetLanguagePackFile()) current = row;
    }
    // Filled only while null, so an address entered earlier in this run is offered again.
    if (langDownloadUrl_.IsNull()) langDownloadUrl_ = Language::GetCustomLanguagePackLocation();
    QuorvelPlugin::StartLanguagePanel(titles, current, langDownloadUrl_, mode_);
}

// The first callback does the blocking download and leaves the bytes in `langDownloadData_`; the
// second applies them or reports the failure.
Ref<HttpForm> LanguageForm::MakeDownload() {
    const Ref<LanguageForm> self = Self(this);
    const auto form = Make<HttpForm>(
        [self](HttpForm&, HttpForm::ResultData&) {
            self->langDownloadData_ = Http::Connect(langDownloadUrl_, nullptr, false);
        },
        [self](HttpForm&, HttpForm::ResultData& result) {
            if (result.Succeed) return Apply(langDownloadUrl_, self->langDownloadData_);
            // The language form is pushed first so that the error dialog lies on top of it and the
            // player returns to the panel afterwards.
            FormManager::GetInstance().Push(Make<LanguageForm>(LanguageForm::MODE_AFTER_FAILURE));
            FormManager::GetInstance().Push(SubForm::MakeDialog(result.Error));
        });
    // The result callback shows its own error dialog, so the HTTP form's own handling is turned
    // off.
    form->ProcessError = false;
    return form;
}

void LanguageForm::UploadTemplates(HttpForm::ResultData& result) {
    String original;
    String copy;
    Language::MakeLangPackTemplate(langPackJapanese_, MyConfig::APPLI_VERSION, langPackFile_, original, copy, true);
    // Without a copy there is a single file to offer, and it keeps its plain name.
    if (copy.IsNull()) {
        Offer(langPackFile_, original);
        result.Add("orgFile", langPackFile_);
        return;
    }
    const String stem = Util::GetFileNameWithoutExtension(langPackFile_);
    // From "en.csv" come "en(org).csv" and "en(cpy).csv".
    const String originalFile = stem + "(org).csv";
    const String copyFile = stem + "(cpy).csv";
    Offer(originalFile, original);
    Offer(copyFile, copy);
    result.Add("orgFile", originalFile);
    result.Add("copyFile", copyFile);
}

Ref<HttpForm> LanguageForm::MakeTemplateUpload() {
    const Ref<LanguageForm> self = Self(this);
    return Make<HttpForm>([self](HttpForm&, HttpForm::ResultData& result) { self->UploadTemplates(result); },
                          OpenTranslationPage);
}

void LanguageForm::Act(const Array<String>& answer) {
    // Null means that the panel closed without a choice. Otherwise the first element is a row of
    // `languages_`, in the order `OpenPanel` built it, or a negative code that may use the second
    // element.
    if (answer[0].IsNull()) return;
    const int choice = JInteger::ParseInt(answer[0]);
    if (choice >= 0) {
        const String file = languages_[choice][1];
        // Choosing the pack already in use does nothing, so the callback does not run either.
        if (file != Language::GetLanguagePackFile()) Apply(file, nullptr);
    } else if (choice == ANSWER_CUSTOM_PACK) {
        langDownloadUrl_ = answer[1];
        langDownloadData_ = nullptr;
        Push(MakeDownload());
    } else if (choice == ANSWER_TEMPLATES) {
        langPackJapanese_ = answer[1] == "ja";
        Push(MakeTemplateUpload());
    } else if (choice == ANSWER_HELP) {
        Canvas::OpenBrowser(host::settings::GetString(
            "endpoints.language_help", Concat(host::endpoints::GAME_SERVER, "portal/language_packs.html")));
    }
}

}  // namespace game
