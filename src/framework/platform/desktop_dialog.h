// The editor's stand-in for the device's dialogs: an outside program, named by the setting "editor.dialog_program".
#pragma once

#include <functional>

#include "runtime/runtime.h"

namespace host {
class Process;
}

namespace quorvel::DesktopDialog {

/// The program that shows a web page, which keeps running; null after any other kind.
inline Ref<host::Process> LastProcess;

/// `args` begins with the kind: "dialog", "ime", "input", "lang" or "web"; null elements are left out.
/// Waits for the answer. Null for none, for a web page, outside the editor, and when no program is named.
Array<String> ShowTesselDialog(const Array<String>& args);

/// `onClosed` is called on the UI thread when the program ends.
Array<String> ShowTesselDialog(std::function<void()> onClosed, const Array<String>& args);

}  // namespace quorvel::DesktopDialog
