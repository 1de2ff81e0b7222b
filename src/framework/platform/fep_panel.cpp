/*
 * Collects a label, a text box and two buttons, passes their contents to QuorvelPlugin and reports
 * the outcome through ComponentAction. Start opens the entry for Update to poll, while Show waits
 * for the reply itself; both end in TakeReply. All four parts must be added before either is
 * called.
 */
#include "framework/platform/fep_panel.h"

#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/platform/plugin_panels.h"
#include "framework/text/language.h"

namespace quorvel {
namespace {

constexpr int EDITOR_DELAY = 2;

/// ASCII, and the half-width katakana.
bool IsSimpleChara(char16_t c) {
    return (c >= u' ' && c <= u'~') || (c >= u'｡' && c <= u'ﾟ');
}

}  // namespace

fep::Label::Label(const String& text) : text_(Language::TranslateText(text)) {}

fep::TextBox::TextBox(const String& text, int columns, int /*rows*/, int /*mode*/)
    : text_((text + "").Replace(FepPanel::END_MARK, "")), columns_(columns) {}

fep::Button::Button(const String& text) : label_(Language::TranslateSoftLabel(Language::TranslateText(text))) {}

void FepPanel::Add(const Ref<fep::Component>& component) {
    if (const Ref<fep::Label> label = As<fep::Label>(component)) label_ = label;
    if (const Ref<TextBox> box = As<TextBox>(component)) text_ = box;
    // The first button fills btn1_; each later one goes to btn2_.
    if (const Ref<fep::Button> button = As<fep::Button>(component)) (btn1_ ? btn2_ : btn1_) = button;
}

void FepPanel::Start() {
    current_ = Self(this);
    delay_ = EDITOR_DELAY;
    QuorvelPlugin::StartFepPanel(label_->text_, text_->text_, text_->mode_, btn1_->label_, btn2_->label_,
                                 text_->maxLength_);
}

bool FepPanel::Update() {
    // With a delay of 2, the editor's first update stops here and the second goes on to poll.
    if (Config::TESSEL_EDITOR && --delay_ > 0) return false;
    if (!QuorvelPlugin::IsFepPanelFinish()) return false;
    // Clearing current_ may drop the last other reference to this panel, so keepAlive holds it
    // through the callback. Clearing it first lets ComponentAction start another panel.
    const Ref<FepPanel> keepAlive = std::exchange(current_, nullptr);
    TakeReply(QuorvelPlugin::GetFepPanelResult());
    return true;
}

void FepPanel::Show() {
    Log::Info(
        "入力パネルはiPhone対応に向けて処理をブロックさせず、"
        "norv.paenl.MainPanel.Show() の第二引数にイベントハンドラを指定する方式に書き換えてください。");
    TakeReply(QuorvelPlugin::ShowFepPanel(label_->text_, text_->text_, text_->mode_, btn1_->label_, btn2_->label_,
                                          text_->maxLength_));
}

/// A reply that is missing or cut short counts as the negative button.
void FepPanel::TakeReply(const Array<String>& reply) {
    const bool whole = reply && reply.Length() >= 2;
    // Stored before the callback, which can then read it, even when the second button is reported.
    if (whole) text_->text_ = reply[1] + "";
    ComponentAction(whole && !reply[0].IsNull() ? btn1_ : btn2_, BUTTON_PRESSED, 0);
}

int FepPanel::GetStringLength(const String& s) {
    int length = 0;
    for (const char16_t c : s) {
        // Counts UTF-16 units: "Aｱ漢" gives 1 + 1 + 2 = 4, and a surrogate pair counts 4.
        length += IsSimpleChara(c) ? 1 : 2;
    }
    return length;
}

}  // namespace quorvel
