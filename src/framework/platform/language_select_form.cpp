/*
 * Lets the player choose a language and hands the index back through `results_`. Update runs a
 * small state machine: the list, then for translators a choice of sheet, then loading. Loading
 * happens on a worker thread that runs Run, and the two sides meet in `th_`, `thSuccess_` and
 * `receiveBytes_`. Messages are pushed as dialogs whose number tells Update what to do once they
 * have closed.
 */
#include "framework/platform/language_select_form.h"

#include <filesystem>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/base/jcalendar.h"
#include "framework/base/log.h"
#include "framework/base/string_ex.h"
#include "framework/io/http.h"
#include "framework/platform/dialog.h"
#include "framework/platform/dialog_form.h"
#include "framework/text/language_pack.h"
#include "host/browser.h"
#include "host/files.h"
#include "host/settings.h"

namespace quorvel {
namespace {

// With seven languages or more the list takes two columns, which also changes how the cursor keys
// step.
constexpr int LONGEST_COLUMN = 6;
constexpr const char* SOFTLABEL_EXPORT = "CSV出力";
constexpr const char* SOFTLABEL_IMPORT = "CSV入力";

// What follows the closing of a dialog.
constexpr int THEN_NOTHING = 0;
constexpr int THEN_GAMEOVER = 39;
constexpr int THEN_SELECT = 99;

/// From the working directory.
constexpr const char* TEMPLATE_FOLDER = "/../../Localize/";

/// The languages that are translated from the Japanese, and what their templates have in place of "_ja".
constexpr std::array<std::pair<const char*, const char*>, 4> JAPANESE_TEMPLATES = {{
    {"日本語", "_ja"},
    {"中文(简体)", "_SC"},
    {"中文(繁體)", "_TC"},
    {"한국어", "_ko"},
}};

/// Null for a language that is translated from the English.
String FindTemplateSuffix(const String& language) {
    // CreateLangPack relies on the null twice: to choose the source language of the template, and
    // to leave the file name as it is.
    for (const auto& [name, suffix] : JAPANESE_TEMPLATES) {
        if (language == name) return suffix;
    }
    return nullptr;
}

/// Where the translators keep their files, beside the working directory.
std::string FindTemplateFolder() {
    // The error code form does not throw when the directory cannot be read; the path then starts
    // from "." instead. The folder lies two levels above.
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return (error ? std::string(".") : here.string()) + TEMPLATE_FOLDER;
}

void WriteTemplate(const std::string& folder, const String& file, const String& text) {
    // Line ends are first reduced to "\n", so that text which already has "\r\n" does not end up
    // with "\r\r\n".
    const Bytes data = StringEx::GetBytes(text.Replace("\r\n", "\n").Replace("\n", "\r\n"));
    // The names are simply joined, so `folder` must end in a separator.
    host::WriteFile(folder + file.Utf8(), data.Span());
}

}  // namespace

LanguageSelectForm::LanguageSelectForm(const Array<String>& languages, int index, const String& customPackLocation)
    : LibraryFormBase(FORMID_LANGUAGESELECT),
      langs_(languages),
      index_(index),
      location_(customPackLocation),
      draw2rows_(languages.Length() > LONGEST_COLUMN) {
    std::replace(langs_.begin(), langs_.end(), String(HINDI_VARIANT), String(HINDI));
    Log::Info(Concat("langs_.Length = ", langs_.Length(), "    draw2rows_[", draw2rows_, "]"));
    select_ = index;
}

bool LanguageSelectForm::Init() {
    LibraryFormBase::Init();
    receiveBytes_ = nullptr;
    dialogForm_ = nullptr;
    th_ = nullptr;
    thSuccess_ = false;
    accessID_ = Config::CSV_ID;
    sheets_ = Config::CSV_NAMES.Split(u'/');
    sheetSelect_ = 0;
    ChangeState(STATE_SELECT);
    return true;
}

void LanguageSelectForm::ChangeState(int state) {
    // The translators' tools are offered only here, in a debug build, and UpdateSelect reaches
    // them through the presses of these two labels.
    if (state == STATE_SELECT && Config::DEBUG) {
        SetSoftLabel(SOFTLABEL_EXPORT, SOFTLABEL_BACK, SOFTLABEL_IMPORT);
    } else {
        SetSoftLabel("", state == STATE_LOADING ? SOFTLABEL_CANCEL : SOFTLABEL_BACK);
    }
    frame_ = 0;
    state_ = state;
}

int LanguageSelectForm::GetTouchValue(int type, int index) {
    return TypeOf(type) == VALUE_SELMENU ? sheetSelect_ : LibraryFormBase::GetTouchValue(type, index);
}

void LanguageSelectForm::SetTouchValue(int type, int value) {
    // The sheet's value is kept here and passed on to the base class as well.
    if (TypeOf(type) == VALUE_SELMENU) sheetSelect_ = value;
    LibraryFormBase::SetTouchValue(type, value);
}

bool LanguageSelectForm::Update() {
    LibraryFormBase::Update();
    // A dialog still held here is taken to have closed. The exchange clears it first, so its
    // number is acted on once, and OnDialogClosed may change the state freely.
    if (const Ref<DialogForm> closed = std::exchange(dialogForm_, nullptr)) {
        OnDialogClosed(closed->number_);
        return true;
    }
    frame_ = (frame_ + 1) % FRAME_MAX;
    if (state_ == STATE_SELECT) {
        UpdateSelect();
    } else if (state_ == STATE_SHEET_SELECT) {
        UpdateSheetSelect();
    } else if (state_ == STATE_LOADING) {
        UpdateLoading();
    }
    return true;
}

void LanguageSelectForm::OnDialogClosed(int number) {
    if (number == THEN_GAMEOVER) app_->Gameover();
    if (number == THEN_SELECT) ChangeState(STATE_SELECT);
}

void LanguageSelectForm::UpdateSelect() {
    MoveCursor();
    if (IsPushSelect()) {
        // The second entry stays null, which together with a number in the first tells a choice
        // from a cancel.
        results_[0] = String::Of(select_);
        Pop();
    } else if (IsPushSoftLabel(SOFTLABEL_EXPORT, 0)) {
        CreateLangPack();
    } else if (IsPushSoftLabel(SOFTLABEL_IMPORT, 0)) {
        if (CheckSpreadsheetSetting()) {
            ChangeState(STATE_SHEET_SELECT);
        } else {
            ShowMessage("CSV ERROR",
                        Concat("下記の設定を見直してください。\nConfig.CSV_ID = \"", Config::CSV_ID,
                               "\"\nConfig.CSV_NAMES = \"", Config::CSV_NAMES, "\""),
                        THEN_NOTHING);
        }
    } else if (IsPushBack()) {
        Cancel();
    }
}

void LanguageSelectForm::MoveCursor() {
    const auto move = [this](int key, int step) { return StepCursor(key, select_, step, langs_.Length()); };
    if (!draw2rows_) {
        move(Canvas::KEY_UP, -1);
        // A single column moves by one; two columns are filled row by row, so up and down move by
        // two. From index 2, up leads to 0 and right to 3.
        move(Canvas::KEY_DOWN, 1);
    } else if (!move(Canvas::KEY_UP, -2) && !move(Canvas::KEY_DOWN, 2) && !move(Canvas::KEY_LEFT, -1)) {
        move(Canvas::KEY_RIGHT, 1);
    }
}

void LanguageSelectForm::UpdateSheetSelect() {
    if (sheets_.Length() > 1) {
        StepCursor(Canvas::KEY_UP, sheetSelect_, -1, sheets_.Length());
        StepCursor(Canvas::KEY_DOWN, sheetSelect_, 1, sheets_.Length());
    }
    if (IsPushSelect()) {
        // The state must change before the worker starts, because Run fetches only in
        // STATE_LOADING.
        ChangeState(STATE_LOADING);
        LoadLangPack();
    } else if (IsPushBack()) {
        ChangeState(STATE_SELECT);
    }
}

void LanguageSelectForm::UpdateLoading() {
    // While `th_` is set the worker is still busy and its results must not be read; the player can
    // only cancel.
    if (th_) {
        if (IsPushSoftLabel(SOFTLABEL_CANCEL, 0)) Cancel();
    } else if (!thSuccess_) {
        ShowMessage("CSV ERROR", "CSV読込に失敗しました。", THEN_SELECT);
    } else if (IsPushSelect()) {
        // The sheet is installed only when the player confirms. FetchSheet has made sure that
        // there is exactly one reply, so index 0 exists. If the pack is refused, the form stays in
        // this state.
        if (Language::SetLanguagePack("CustomCsv", receiveBytes_[0], true)) {
            ShowMessage("CSV OK", "CSV読込が完了しました。", THEN_GAMEOVER);
        }
    } else if (IsPushBack()) {
        ChangeState(STATE_SELECT);
    }
}

void LanguageSelectForm::ShowMessage(const String& title, const String& message, int number) {
    dialogForm_ = Make<DialogForm>(Dialog::DIALOG_INFO, title, message);
    dialogForm_->SetDrawBG(false);
    dialogForm_->number_ = number;
    Push(dialogForm_);
}

void LanguageSelectForm::Cancel() {
    // A new array drops any earlier choice, so the caller finds two nulls.
    results_ = Array<String>(2);
    Pop();
}

bool LanguageSelectForm::CheckSpreadsheetSetting() const {
    return !accessID_.IsNullOrEmpty() && sheets_ && sheets_.Length() > 0;
}

String LanguageSelectForm::GetSpreadsheetURL(const String& deployId, const String& sheetName) {
    const String service = host::settings::GetString("endpoints.spreadsheet", "https://sheets.torvane.invalid/");
    return Concat(service, deployId, "/exec?sheetName=", sheetName);
}

void LanguageSelectForm::LoadLangPack() {
    // The old outcome is cleared before the start, or UpdateLoading could take it for the new one.
    // `th_` is also assigned before Start, since a quick worker may clear it at once.
    receiveBytes_ = nullptr;
    thSuccess_ = false;
    th_ = Make<JThread>(Self(this));
    th_->Start();
}

void LanguageSelectForm::Run() {
    // Runs last, after the error handling and the change of label, so UpdateLoading sees a null
    // `th_` only when the outcome is settled.
    const Finally end([this] { th_ = nullptr; });
    try {
        if (state_ == STATE_LOADING) FetchSheet();
    } catch (const Exception& error) {
        const auto dialog = Make<Dialog>(Dialog::DIALOG_INFO, "ｴﾗｰ");
        // The details of the error are shown in a debug build only. `thSuccess_` is still false,
        // so UpdateLoading then reports the failure and returns to the list.
        dialog->SetText(Concat("エラーが発生しました。", Config::DEBUG ? "\n" + error.ToString() : String()));
        dialog->Show();
    }
    SetSoftLabel("", SOFTLABEL_BACK);
}

void LanguageSelectForm::FetchSheet() {
    // A touch can store a value in `sheetSelect_` without a range check, so Mod brings it within
    // the sheets. There must be at least one, which CheckSpreadsheetSetting ensures before the
    // sheets are offered.
    const String url = GetSpreadsheetURL(accessID_, sheets_[Mod(sheetSelect_, sheets_.Length())]);
    receiveBytes_ = Http::Connect(url, nullptr, false, false);
    // No reply at all fails here as a null one, before the count is logged.
    const int count = receiveBytes_.Length();
    if (count != 1) throw Exception(Log::Info(Concat("受信データの数が違います( receiveBytes_.Length=", count, " )")));
    // Set as the last step, so that an exception anywhere above leaves it false.
    thSuccess_ = true;
}

void LanguageSelectForm::CreateLangPack() {
    // The template is for the language in use, not for the one under the cursor.
    const String suffix = FindTemplateSuffix(langs_[index_]);
    const JCalendar today = JCalendar::GetInstance();
    // A year of 2024 and a MONTH value of 5 give 202405.
    const int version = today.Get(JCalendar::YEAR) * 100 + today.Get(JCalendar::MONTH);
    String file;
    String orgData;
    String copyData;
    Language::MakeLangPackTemplate(!suffix.IsNull(), version, file, orgData, copyData, true);

    const std::string folder = FindTemplateFolder();
    host::CreateFolders(folder);
    host::OpenFolder(folder);
    Log::Info(Concat("outputCSV[", folder, "]"));

    // For Korean, "_ja" in the file name becomes "_ko".
    if (!suffix.IsNull()) file = file.Replace("_ja", suffix);
    if (copyData.IsNull()) {
        WriteTemplate(folder, file, orgData);
    } else {
        // Only the last extension is cut: "a.b.csv" gives "a.b(org).csv" and "a.b(cpy).csv". A
        // name without a dot is used whole.
        const String stem = file.Contains(u'.') ? file.Substring(0, file.LastIndexOf(u'.')) : file;
        WriteTemplate(folder, stem + "(org).csv", orgData);
        WriteTemplate(folder, stem + "(cpy).csv", copyData);
    }
}

}  // namespace quorvel
