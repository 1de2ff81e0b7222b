// The editor's stand-in for the device's dialogs: the outside program "TesselDialogs.exe" in the working folder.
#pragma once

#include <functional>

#include "runtime/runtime.h"

namespace host {
class Process;
}

namespace quorvel::tessel::Dialog {

/// The program last started while it runs: a web page's keeps running; null once another kind's answer is read.
inline Ref<host::Process> LastProcess;

/// Called when the program ends, with null.
using OnClosed = std::function<void(const Array<String>&)>;

/// `args` begins with the kind: "dialog", "ime", "input", "lang" or "web"; null elements are left out.
/// Waits for the answer. Null for none, for a web page, and outside the editor.
// The arguments are texts: every caller passes its kind word and values as text, which the command line takes.
Array<String> ShowTesselDialog(const Array<String>& args);

/// `onClosed` is called on the UI thread when the program ends.
Array<String> ShowTesselDialog(OnClosed onClosed, const Array<String>& args);

}  // namespace quorvel::tessel::Dialog
