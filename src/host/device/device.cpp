/*
 * Gives the application its phone-like services on a desktop through one shared `Device`, created
 * on first use unless `Install` has set another. Text entry keeps a single panel:
 * `StartInputPanel` shows it, `IsInputPanelFinish` is polled, and `GetInputPanelResult` reads it.
 * The blocking `ShowInputPanel` and `ImeOnBlock` go through the same steps around an overlay loop,
 * so they too replace a panel that is already up.
 */
#include "host/device/device.h"

#include <fmt/format.h>

#include <cctype>

#include "host/browser.h"
#include "host/device/messages.h"
#include "host/device/text_entry.h"
#include "host/files.h"
#include "host/screen.h"
#include "host/settings.h"
#include "runtime/clock.h"

namespace host {
namespace {

using namespace quorvel;

constexpr int DIALOG_YES_NO = 3;
constexpr int DIALOG_YES_NO_CANCEL = 4;
constexpr int ANSWER_OK = 1;
constexpr int ANSWER_CANCEL = 2;
constexpr int ANSWER_YES = 4;
constexpr int ANSWER_NO = 8;

constexpr int INPUT_MODE_NUMBER = 0;
constexpr int64_t SHORT_TOAST_MILLIS = 2000;
constexpr int64_t LONG_TOAST_MILLIS = 3500;
constexpr float DPI_AT_DENSITY_1 = 160;

/// A layout of 240 x 240 needs 340 units of height, with its bars and keys.
constexpr float HEIGHT_NEEDED = 340.0f / 240.0f;

Ref<Device> installed;

// Works on UTF-8 bytes, so "é" becomes "%C3%A9" and a space "%20". An "&" in the text is escaped
// as well and cannot end the field it stands in.
std::string EscapeForMail(const String& text) {
    std::string escaped;
    for (const unsigned char byte : text.Utf8()) {
        escaped += byte < 0x80 && std::isalnum(byte) ? std::string(1, byte) : fmt::format("%{:02X}", byte);
    }
    return escaped;
}

/// One element of the plugin's argument strings: in quotes, with a backslash before each separator and backslash; null
/// is the empty element.
String PackElement(const String& text) {
    // Null gives nothing at all, while an empty text still gives its two quotes, so the two stay
    // distinct.
    if (text.IsNull()) return "";
    std::u16string packed = u"\"";
    for (const char16_t unit : text) {
        if (unit == u',' || unit == u'&' || unit == u'@' || unit == u'\\') packed += u'\\';
        packed += unit;
    }
    return packed + u'"';
}

// Its result is known from the start, so a caller that polls `IsRunning` can take it at once.
struct FinishedTask : AsyncTask {
    explicit FinishedTask(String text) : result(std::move(text)) {}
    bool IsRunning() override { return false; }
    String GetResult() override { return result; }

    String result;
};

}  // namespace

Ref<AsyncTask> AsyncTask::Finished(const String& result) {
    return Make<FinishedTask>(result);
}

Device& Device::Get() {
    if (!installed) installed = Make<Device>();
    return *installed;
}

void Device::Install(Ref<Device> device) {
    // After a null device, the next `Get` creates a plain `Device` again.
    installed = std::move(device);
}

String Device::GetParam(const String& key) const {
    const auto found = params_.find(key);
    return found == params_.end() ? "" : found->second;
}

String Device::GetModel() {
    return settings::GetString("device.model", "Desktop");
}

float Device::GetDensity() {
    return SCREEN_DPI / DPI_AT_DENSITY_1;
}

float Device::GetScaleRatio(int width, int height, int heightOffset) {
    // Measured on the display, as a phone measures its screen: the caller scales it to the resolution drawn at.
    const float across = GetDisplayWidth() * 100.0f / width;
    // A percentage, limited by the tighter direction: for a 240 x 240 layout on a 1920 x 1080
    // display with no offset, the width allows 800 and the height 108000 / 340, about 318, which
    // is returned.
    return std::min(across, (GetDisplayHeight() + heightOffset) * 100.0f / (height * HEIGHT_NEEDED));
}

void Device::SetClockTime(int64_t time, int /*precision*/) {
    // Only the difference is kept, so the set clock runs on: setting 5000 at 3000 stores 2000, and
    // at 3500 the clock reads 5500.
    clockOffset_ = time - Clock::NowMillis();
}

int64_t Device::GetClockTime() const {
    return Clock::NowMillis() + clockOffset_;
}

int Device::ShowDialog(int type, const String& title, const String& message, const String& buttons) {
    std::vector<int> answers = {ANSWER_OK};
    std::vector<String> labels = {"OK"};
    if (type == DIALOG_YES_NO || type == DIALOG_YES_NO_CANCEL) {
        answers = {ANSWER_YES, ANSWER_NO};
        labels = {Word("Yes", "はい"), Word("No", "いいえ")};
    }
    if (type == DIALOG_YES_NO_CANCEL) {
        answers.push_back(ANSWER_CANCEL);
        labels.push_back(Word("Cancel", "キャンセル"));
    }
    if (!buttons.IsNullOrEmpty()) {
        const Strings given = buttons.Split(u',');
        // The caller's labels replace the defaults from the front; surplus ones are dropped and
        // missing ones keep their default.
        std::copy_n(given.begin(), std::min<size_t>(given.Length(), labels.size()), labels.begin());
    }
    // `answers` and `labels` must stay in the same order, since the chosen label's index picks the
    // answer.
    return At(answers, ShowMessageDialog(title, message, labels));
}

void Device::ShowToast(const String& text, int duration) {
    // Without `host::` this would call the member itself. The duration is a flag, not a time.
    host::ShowToast(text, duration != 0 ? LONG_TOAST_MILLIS : SHORT_TOAST_MILLIS);
}

void Device::StartInputPanel(const String& title, const String& text, int mode, const String& positive,
                             const String& negative, int /*maxLength*/) {
    if (inputPanel_) RemoveOverlay(*inputPanel_);
    inputPanel_ = Make<TextEntry>(TextRequest{.title = title,
                                              .text = text,
                                              .positive = positive.IsNull() ? "OK" : positive,
                                              .negative = negative.IsNull() ? Word("Cancel", "キャンセル") : negative,
                                              .digitsOnly = mode == INPUT_MODE_NUMBER});
    AddOverlay(inputPanel_);
}

bool Device::IsInputPanelFinish() {
    // No panel counts as finished, so a wait for one ends.
    return !inputPanel_ || inputPanel_->GetChoice().has_value();
}

String Device::GetInputPanelResult() {
    const String text = inputPanel_ ? inputPanel_->GetResult() : nullptr;
    // The text is given twice: a,b comes back as "a\,b","a\,b", and without a panel only the comma
    // remains.
    return Concat(PackElement(text), ",", PackElement(text));
}

String Device::ShowInputPanel(const String& title, const String& text, int mode, const String& positive,
                              const String& negative, int maxLength) {
    StartInputPanel(title, text, mode, positive, negative, maxLength);
    if (!IsInputPanelFinish()) RunOverlayLoop([this] { return IsInputPanelFinish(); });
    // Only the overlay goes; `inputPanel_` still holds the entry, whose text is read next.
    if (inputPanel_) RemoveOverlay(*inputPanel_);
    return GetInputPanelResult();
}

String Device::ImeOnBlock(const String& text, int /*displayMode*/, int inputMode) {
    StartInputPanel("", text, inputMode, nullptr, nullptr, 0);
    if (!IsInputPanelFinish()) RunOverlayLoop([this] { return IsInputPanelFinish(); });
    if (inputPanel_) RemoveOverlay(*inputPanel_);
    // Unlike `ShowInputPanel`, this returns the bare text, without quotes or backslashes.
    return inputPanel_ ? inputPanel_->GetResult() : nullptr;
}

bool Device::SavePicture(const String& name, const Bytes& data) {
    if (name.Contains(u'/')) return false;
    try {
        WriteFile(GetDataFolder() + "/pictures/" + name.Utf8(), data.Span());
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void Device::LaunchMailer(const String& subject, const String& text) {
    try {
        OpenUrl("mailto:?subject=" + EscapeForMail(subject) + "&body=" + EscapeForMail(text));
    } catch (const IOException&) {
        ShowToast(Word("No mail program was found.", "メールソフトが見つかりません。"), 1);
    }
}

}  // namespace host
