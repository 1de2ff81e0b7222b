#include "framework/platform/plugin_panels.h"

#include "framework/app/application.h"
#include "framework/app/form_manager_base.h"
#include "framework/base/config.h"
#include "framework/base/string_util.h"
#include "framework/platform/desktop_dialog.h"
#include "framework/platform/device_call.h"
#include "framework/platform/dialog.h"
#include "framework/platform/language_select_form.h"
#include "framework/platform/packed_text.h"
#include "framework/text/language_pack.h"

namespace quorvel::QuorvelPlugin {
namespace {

using host::Device;

constexpr int REPLY_LENGTH = 2;

// The last panel started, of which the editor's dialog program is asked only when the result is taken.
String fepTitle_;
String fepText_;
int fepMode_ = 0;
String fepPositive_;
String fepNegative_;
int fepMaxLength_ = 0;

Array<String> AskDialogProgram(const String& title, const String& text, const String& positive,
                               const String& negative) {
    return tessel::Dialog::ShowTesselDialog({"input", title, text, positive, negative});
}

Ref<LanguageSelectForm> languageDialog_;
/// What the in-game chooser gave, taken from it as its result is asked for.
Array<String> languageResults_;
/// The desktop chooser's last reply, kept until the next.
Array<String> langPanelResult_;

/// Null stands for the negative button.
Array<String> ReplyWith(const String& text) {
    return {text, text};
}

void Deactivate() {
    if (IApplication::instance_) IApplication::GetCurrentApp().Deactivate();
}

}  // namespace

void StartFepPanel(const String& title, const String& text, int mode, const String& positive, const String& negative,
                   int maxLength) {
    ui::Run([&] {
        fepTitle_ = title;
        fepText_ = text;
        fepMode_ = mode;
        fepPositive_ = positive;
        fepNegative_ = negative;
        fepMaxLength_ = maxLength;
        if (Config::GUI_INPUTPANEL) {
            IApplication::GetCurrentApp().StartGUI_Input(title, text, mode, positive, negative);
        } else {
            TellDevice(&Device::StartInputPanel, title, text, mode, positive, negative, maxLength);
        }
    });
}

bool IsFepPanelFinish() {
    if (Config::GUI_INPUTPANEL) return ui::Call([] { return IApplication::GetCurrentApp().IsEndGUI(); });
    return AskDevice(true, &Device::IsInputPanelFinish);
}

Array<String> GetFepPanelResult() {
    return ui::Call([] {
        if (Config::GUI_INPUTPANEL) {
            const IApplication& app = IApplication::GetCurrentApp();
            return ReplyWith(app.GetGUI_Result() == Dialog::BUTTON_OK ? app.GetGUI_InputText() : nullptr);
        }
        return IsDeviceBuild() ? native::StringUtil::GetStrArray(Device::Get().GetInputPanelResult())
                               : AskDialogProgram(fepTitle_, fepText_, fepPositive_, fepNegative_);
    });
}

Array<String> ShowFepPanel(const String& title, const String& text, int mode, const String& positive,
                           const String& negative, int maxLength) {
    return ui::Call([&] {
        Deactivate();
        if (Config::GUI_INPUTPANEL) throw Exception("\t\t<<< DA ME DEATH >>>\tCustom Keyboard Change! [A]\t\t");
        if (IsDeviceBuild()) {
            return native::StringUtil::GetStrArray(
                Device::Get().ShowInputPanel(title, text, mode, positive, negative, maxLength));
        }
        if (Config::APPLI_TYPE == Config::APPLITYPE_IPHONE && !Config::TESSEL_EDITOR) return ReplyWith(text);
        return AskDialogProgram(title, text, positive, negative);
    });
}

void StartLanguagePanel(const Array<String>& languages, int index, const String& customPackLocation, int mode) {
    ui::Run([&] {
        Deactivate();
        if (Config::FORM_LANGUAGESELECT) {
            languageDialog_ = Make<LanguageSelectForm>(languages, index, customPackLocation);
            languageResults_ = nullptr;
            FormManagerBase::GetInstance()->Push(languageDialog_);
        } else if (IsDeviceBuild()) {
            Device::Get().StartLanguagePanel(languages, index, customPackLocation, mode);
        } else {
            langPanelResult_ = tessel::Dialog::ShowTesselDialog(
                {"lang", StringUtil::Join(",", languages), String::Of(index), customPackLocation, String::Of(mode)});
        }
    });
    Language::SaveNewLanguage();
}

bool IsLanguagePanelFinish() {
    if (Config::FORM_LANGUAGESELECT || Config::BUILD_TYPE == Config::BUILDTYPE_HATCH) return true;
    return AskDevice(true, &Device::IsLanguagePanelFinish);
}

Array<String> GetLanguagePanelResult() {
    const Array<String> reply = ui::Call([] {
        if (Config::FORM_LANGUAGESELECT) {
            if (!languageDialog_) return Array<String>(REPLY_LENGTH);
            languageResults_ = std::exchange(languageDialog_, nullptr)->GetResults();
            return languageResults_;
        }
        return IsDeviceBuild() ? native::StringUtil::GetStrArray(Device::Get().GetLanguagePanelResult())
                               : langPanelResult_;
    });
    // A chooser that could not be shown (the dialog program missing, a device without a reply) leaves no result;
    // the language form reads element 0 of whatever it is given, so it gets the two nulls of no choice instead.
    return reply && reply.Length() > 0 ? reply : Array<String>(REPLY_LENGTH);
}

}  // namespace quorvel::QuorvelPlugin
