// LanguageSelectForm: the framework's own language chooser, with two tools for translators in a debug build.
#pragma once

#include "framework/base/jthread.h"
#include "framework/base/size.h"
#include "framework/platform/library_form_base.h"

namespace quorvel {

class DialogForm;

class LanguageSelectForm : public LibraryFormBase, public JRunnable {
public:
    static constexpr int FRAME_MAX = 128;

    static constexpr int STATE_SELECT = 0;
    static constexpr int STATE_SHEET_SELECT = 1;  ///< Choosing a sheet of the translators' spreadsheet.
    static constexpr int STATE_LOADING = 2;       ///< Fetching the sheet, then offering to install it.
    static constexpr int STATE_END = 3;

    LanguageSelectForm() : LibraryFormBase(FORMID_LANGUAGESELECT) {}
    /// `index` is that of the language in use. Corrects the spelling of Hindi's name in `languages`.
    LanguageSelectForm(const Array<String>& languages, int index, const String& customPackLocation);

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;

    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    bool OnTouchEvent(TouchEvent& e) override { return TakeCommandTouches(e); }

    void ChangeState(int state);
    /// The chosen index in decimal, and null; two nulls when the player went back.
    Array<String> GetResults() const { return results_; }

    bool CheckSpreadsheetSetting() const;
    static String GetSpreadsheetURL(const String& deployId, const String& sheetName);
    /// Starts the worker, whose `Run` fetches the chosen sheet.
    void LoadLangPack();
    void Run() override;
    /// Writes a template for translating the current language.
    void CreateLangPack();

    static void DrawLanguageTitle(Graphics& g, const String& title, float dx, float dy, int width, int height,
                                  int color, int fontOffset);

private:
    static constexpr const char* HINDI = "हिन्दी";
    static constexpr const char* HINDI_VARIANT = "हिंदी";

    struct ListLayout;

    void OnDialogClosed(int number);
    void UpdateSelect();
    void MoveCursor();
    void UpdateSheetSelect();
    void UpdateLoading();
    void FetchSheet();
    void ShowMessage(const String& title, const String& message, int number);
    void Cancel();

    ListLayout LayOutList(const SizeF& screen) const;
    void DrawLanguages(Graphics& g, const SizeF& screen);
    void DrawLanguage(Graphics& g, const ListLayout& layout, int index);
    void DrawSheets(Graphics& g, const SizeF& screen);
    void DrawProgress(Graphics& g, const SizeF& screen);
    void DrawPreview(Graphics& g, const SizeF& screen);

    int frame_ = 0;
    int state_ = STATE_SELECT;
    Array<String> langs_ = Array<String>(0);
    int index_ = 0;
    String location_;
    bool draw2rows_ = false;  ///< The list has two columns.
    Array<String> results_ = Array<String>(2);

    String accessID_;  ///< The deployment of the spreadsheet service.
    Array<String> sheets_;
    int sheetSelect_ = 0;
    Ref<DialogForm> dialogForm_;  ///< Until its closing has been handled.
    Ref<JThread> th_;             ///< The worker clears it when it has set the two below.
    bool thSuccess_ = false;
    Array<Bytes> receiveBytes_;
};

}  // namespace quorvel
