/*
 * Asks the player for a line of text, checks it and hands back the result, or null when the player
 * goes back. One Show blocks in a loop until the entry ends; the other starts the panel, returns
 * at once and reports through a callback. Both meet in ComponentAction, which either accepts the
 * text, ends with null, or shows the objection and lets the player try again. end_ tells whether
 * the entry is over, and blocking_ decides who reopens the panel.
 */
#include "framework/platform/main_panel.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/platform/dialog.h"
#include "framework/text/font.h"
#include "framework/text/language.h"

namespace quorvel {
namespace {

constexpr int COLUMNS = 20;
/// A limit up to this counts characters, whatever their width.
constexpr int SHORT_LIMIT = 3;
/// The room for each character of the limit, in widths of a "w".
constexpr float WIDTH_ALLOWANCE = 1.3f;
constexpr int64_t BACK_GUARD_MILLIS = 100;
constexpr const char* FORBIDDEN_SEQUENCE = "';";

int GetStringWidth(const String& str) {
    return Font().StringWidth(str);
}

bool IsThai(const String& languageCode) {
    return languageCode.ToLower().StartsWith("th");
}

// Removes one character per round, so it relies on END_MARK being a single character.
String WithoutTrailingMarks(String text) {
    while (text.EndsWith(FepPanel::END_MARK)) {
        text = text.Substring(0, text.Length() - 1);
    }
    return text;
}

// Text made up only of spaces, with or without marks at its ends, counts as blank.
bool IsBlank(const String& text) {
    String rest = WithoutTrailingMarks(text);
    while (rest.StartsWith(FepPanel::END_MARK)) {
        rest = rest.Substring(1);
    }
    return rest.Trim().IsNullOrEmpty();
}

// Turns "abc" into "a b c", so that the message shows each character by itself.
String Spaced(const String& characters) {
    String spaced = "";
    for (const char16_t character : characters) {
        spaced += Concat(spaced.IsNullOrEmpty() ? "" : " ", character);
    }
    return spaced;
}

String Fill(const String& message, const String& argument) {
    return StringUtil::Replace(Language::TranslateText(message), argument);
}

String DescribeForbidden(const String& characters) {
    return Fill("システムの都合上 <0> は使えません", characters);
}

}  // namespace

MainPanel::MainPanel(const String& label, const String& defaultText, int maxLength, int inputMode,
                     const String& itemName) {
    Init(label, defaultText, maxLength, inputMode, itemName);
}

void MainPanel::Init(const String& label, const String& defaultText, int maxLength, int inputMode,
                     const String& itemName) {
    originalText_ = defaultText + "";
    maxLength_ = maxLength;
    inputMode_ = inputMode;
    if (!itemName.IsNull()) itemName_ = itemName;
    // Outside kana entry, the result loses its trailing marks and the entry is trimmed.
    if (inputMode != TextBox::KANA) {
        endMark_ = false;
        trim_ = true;
    }
    // The limit as a width: 10 characters, with a "w" of 8, give 80 * 1.3 = 104. A negative limit
    // is raised to 0, because it would otherwise become a huge string length.
    maxWidth_ = ToInt(GetStringWidth(std::string(std::max(maxLength, 0), 'w')) * WIDTH_ALLOWANCE);

    const String code = Language::GetLanguageCode();
    const bool labelUnreadable = Config::Platform() == Platforms::NSwitch && (code.IsNull() || IsThai(code));
    lbl1 = Make<fep::Label>(labelUnreadable ? "Change Name" : label);
    // Has to come after maxWidth_ is set, since CutToFit reads it. Only Japanese gets the default
    // text uncut.
    txtBox = Make<TextBox>(Language::Japanese() ? originalText_ : CutToFit(originalText_), COLUMNS, 1, inputMode);
    txtBox->SetInputMode(inputMode);
    txtBox->SetMaxLength(maxLength);
    btn = Make<fep::Button>("決定");
    btn2 = Make<fep::Button>("戻る");
    // Read back from the box, so that Accept compares with what the player was really shown, not
    // with the text before cutting.
    defaultText_ = txtBox->GetText();
    Add(lbl1);
    Add(txtBox);
    Add(btn);
    Add(btn2);
}

// Finds the longest beginning that fits by adding one character at a time; it is empty when not
// even the first one fits.
String MainPanel::CutToFit(const String& text) const {
    int length = 0;
    while (length < text.Length() && GetStringWidth(text.Substring(0, length + 1)) <= maxWidth_) {
        length++;
    }
    return text.Substring(0, length);
}

String MainPanel::Show(Canvas& canvas) {
    bkCanvas_ = RefOf(canvas);
    blocking_ = true;
    end_ = false;
    // After a rejected entry end_ is still false, so the loop simply opens the panel again.
    // ComponentAction ends it.
    while (!end_) {
        FepPanel::Show();
        IApplication::Sleep(1);
    }
    return result_;
}

void MainPanel::Show(Canvas& canvas, OnFinishMethod onFinish) {
    bkCanvas_ = RefOf(canvas);
    // The labels must be saved before they are blanked below, because Report puts them back from
    // here.
    for (int i = 0; i < std::ssize(bkSoftLabels_); i++) {
        bkSoftLabels_[i] = canvas.GetSoftLabel(i);
    }
    canvas.SetSoftLabel("", "", nullptr, nullptr);
    canvas.UpdateSoftLabel();
    blocking_ = false;
    end_ = false;
    onFinishMethod_ = std::move(onFinish);
    Start();
}

/// The blocking `Show` asks again by itself, in its loop; opening the panel here as well would ask the player twice.
void MainPanel::ReStart() {
    if (!blocking_) Start();
}

void MainPanel::SetProhibition(const Array<char16_t>& words) {
    // A null array gives an empty set, which forbids no character.
    prohibition_ = words ? String(std::u16string(words.begin(), words.end())) : "";
}

bool MainPanel::IsSupportsLanguage() {
    const String code = Language::GetLanguageCode();
    return code.IsNull() || Config::Platform() != Platforms::NSwitch || !IsThai(code);
}

void MainPanel::ComponentAction(const Ref<fep::Component>& c, int type, int /*param*/) {
    if (type == BUTTON_PRESSED && c == btn) {
        const String text = GetEntry();
        const String objection = FindObjection(text);
        if (!objection.IsNull()) {
            const auto dialog = Make<Dialog>(Dialog::DIALOG_WARNING, "ﾒｯｾｰｼﾞ");
            dialog->SetText(objection);
            // The early return leaves reopening to the dialog's callback; falling through would
            // restart the panel while the warning is still up. The callback captures self so that
            // it can reach the panel later.
            dialog->Show([self = Self(this)](int /*result*/) { self->ReStart(); });
            return;
        }
        // Sets end_, which leads to Report below.
        Accept(text);
    } else if (type == BUTTON_PRESSED) {
        result_ = nullptr;
        end_ = true;
        Canvas::GetInstance().SetInputGuard(BACK_GUARD_MILLIS);
    }

    if (end_) {
        Report();
    } else {
        // Also reached by events that are not button presses, as long as the entry is not over.
        ReStart();
    }
}

String MainPanel::GetEntry() const {
    // Line breaks become spaces before trimming, so a trailing one disappears too when trim_ is
    // set.
    const String text = txtBox->GetText().Replace(u'\n', u' ');
    return trim_ ? text.Trim() : text;
}

bool MainPanel::IsTooLong(const String& text) const {
    bool tooLong = text.Length() > maxLength_;
    if (maxLength_ > SHORT_LIMIT) {
        // Above the short limit, Japanese compares GetStringLength with the limit, while other
        // languages compare the drawn width with maxWidth_.
        tooLong = Language::Japanese() ? GetStringLength(text) > maxLength_ : GetStringWidth(text) > maxWidth_;
    }
    if (tooLong && Config::DEBUG && inputMode_ == TextBox::NUMBER) {
        Log::Info("文字数を超えましたが無視します　※デバッグ版");
        return false;
    }
    return tooLong;
}

String MainPanel::DescribeLimit() const {
    if (!Language::Japanese()) return Language::TranslateText("内容を短くして下さい");
    if (inputMode_ == TextBox::KANA && maxLength_ > SHORT_LIMIT) {
        // The limit is halved for full-width characters: 10 is announced as 5.
        return Fill("全角<0>文字以内にして下さい", String::Of(maxLength_ / 2));
    }
    return Fill("<0>文字以内にして下さい", String::Of(maxLength_));
}

/// The message for the first rule that the text breaks; null when it breaks none.
String MainPanel::FindObjection(const String& text) const {
    // Only the two characters in sequence break this rule; either one alone passes it.
    if (text.Contains(FORBIDDEN_SEQUENCE)) return DescribeForbidden(FORBIDDEN_SEQUENCE);
    if (IsBlank(text)) return Fill("<0>を入力して下さい", itemName_);
    // One character from the set anywhere in the text is enough, and the message then lists the
    // whole set.
    if (text.Units().find_first_of(prohibition_.Units()) != std::u16string_view::npos) {
        return DescribeForbidden(Spaced(prohibition_));
    }
    return IsTooLong(text) ? DescribeLimit() : nullptr;
}

void MainPanel::Accept(const String& text) {
    // An untouched entry returns the full original, even if the box showed it cut. A changed one
    // gets the mark, which the next line removes again where marks are not wanted.
    result_ = text == defaultText_ ? originalText_ : text + END_MARK;
    if (!endMark_) result_ = WithoutTrailingMarks(result_);
    end_ = true;
}

void MainPanel::Report() {
    // The callback is let go of: it often holds the form that holds this panel.
    if (const OnFinishMethod method = std::exchange(onFinishMethod_, nullptr)) method(result_);
    // The binding compiles only while bkSoftLabels_ has exactly four elements.
    const auto& [left, right, third, fourth] = bkSoftLabels_;
    bkCanvas_->SetSoftLabel(left, right, third, fourth);
}

}  // namespace quorvel
