// The bridge's panels: text entry and the language chooser. The configuration decides who shows each.
#pragma once

#include "runtime/runtime.h"

namespace quorvel::QuorvelPlugin {

// Text entry. In a reply, element 0 is null unless the positive button was chosen, and element 1 is the text. The
// editor's dialog program may give no reply at all.

void StartFepPanel(const String& title, const String& text, int mode, const String& positive, const String& negative,
                   int maxLength);
bool IsFepPanelFinish();
Array<String> GetFepPanelResult();

/// Blocks, which the framework's own input field cannot: with `Config::GUI_INPUTPANEL` it throws.
Array<String> ShowFepPanel(const String& title, const String& text, int mode, const String& positive,
                           const String& negative, int maxLength);

// The language chooser

/// `index` is that of the language in use.
void StartLanguagePanel(const Array<String>& languages, int index, const String& customPackLocation, int mode);

/// The framework's own chooser covers its caller, so that it has finished whenever the caller can ask.
bool IsLanguagePanelFinish();

/// Element 0 is the chosen index in decimal, a negative code, or null when nothing was chosen; element 1 is the code's
/// argument.
Array<String> GetLanguagePanelResult();

}  // namespace quorvel::QuorvelPlugin
