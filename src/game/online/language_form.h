// LanguageForm: lets the player choose and download a language.
#pragma once

#include <functional>
#include "game/online/http_form.h"
#include "game/screen/my_form_base.h"

namespace game {

inline constexpr int FORMID_LANGUAGE = 908;

class LanguageForm : public MyFormBase {
public:
    // What the panel offers.
    static constexpr int MODE_WITH_TEMPLATES = 0;
    static constexpr int MODE_AFTER_FAILURE = 1;
    static constexpr int MODE_PLAIN = 2;

    explicit LanguageForm(int mode = MODE_WITH_TEMPLATES) : MyFormBase(FORMID_LANGUAGE), mode_(mode) {}

    /// The button that opens the form, in the corner that `anchor` names. `callback` runs after a change of language.
    static void DrawButton(Graphics& g, std::function<void()> callback, int anchor);
    static void DrawButton(Graphics& g, int x, int y, std::function<void()> callback);
    /// False when the touch was that button's. Not named OnTouchEvent: a static cannot take the name and parameters
    /// of the form base's virtual touch handler.
    static bool OnButtonTouch(TouchEvent& e);

    bool Init() override;
    bool Update() override;
    bool CheckMainWindow() override { return false; }
    String ToString() const override { return "LanguageForm"; }

private:
    void OpenPanel();
    void Act(const Array<String>& answer);
    Ref<HttpForm> MakeDownload();
    Ref<HttpForm> MakeTemplateUpload();
    void UploadTemplates(HttpForm::ResultData& result);

    Array<Array<String>> languages_;  ///< [title, pack file] by row of the panel.
    String langPackFile_;             ///< The template that the last run made.
    bool langPackJapanese_ = false;   ///< The template run makes the Japanese one.
    Bytes langDownloadData_;          ///< The last custom pack downloaded.
    bool start_ = false;
    int mode_;
};

}  // namespace game
