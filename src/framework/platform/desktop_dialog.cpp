#include "framework/platform/desktop_dialog.h"

#include <filesystem>

#include "framework/base/config.h"
#include "framework/base/jstring.h"
#include "framework/base/url_encoder.h"
#include "host/process.h"
#include "host/screen.h"
#include "runtime/thread.h"

namespace quorvel::tessel::Dialog {
namespace {

constexpr const char* PROGRAM = "TesselDialogs.exe";
constexpr int POLL_MILLIS = 10;
constexpr int BELOW_CENTRE = 80;

/// The dialog opens a little below the middle of the game's window, which this program always has: there is no editor
/// window to look up and find missing.
String GetPosition() {
    const host::PixelRect window = host::GetWindowOnDesktop();
    // Twice the centre halved: a whole division truncates as the centre itself would be truncated.
    return Concat((2 * window.x + window.width) / 2, ",", (2 * window.y + window.height) / 2 + BELOW_CENTRE);
}

std::vector<std::string> CommandLine(const String& program, const Array<String>& args) {
    const String position = GetPosition();
    std::vector<std::string> line = {program.Utf8(), position.Utf8()};
    for (const String& argument : args) {
        if (!argument.IsNull()) line.push_back(argument.Utf8());
    }
    return line;
}

String ReadToEnd(host::Process& process) {
    std::string output;
    while (const std::optional<std::string> piece = process.Read()) {
        output += *piece;
        if (piece->empty()) Thread::Sleep(POLL_MILLIS);
    }
    return JString::New(Bytes::From(output), "Shift_JIS");
}

/// A lone NUL stands for no answer, as the whole output or as one piece.
bool IsNoAnswer(const String& text) {
    return text.Length() == 1 && text[0] == 0;
}

String DecodePiece(String piece) {
    if (IsNoAnswer(piece)) return nullptr;
    // The program quotes a piece whole or not at all, so one pair of quotes is all there is to take off.
    if (piece.Length() >= 2 && piece.StartsWith("\"") && piece.EndsWith("\"")) {
        piece = piece.Substring(1, piece.Length() - 2);
    }
    return URLDecoder::Decode(piece.Replace("+", "%2B"));
}

void WatchForExit(const Ref<host::Process>& process, OnClosed onClosed) {
    Make<Thread>([process, onClosed = std::move(onClosed)] {
        while (!process->Poll()) {
            Thread::Sleep(POLL_MILLIS);
        }
        ui::Run([onClosed] { onClosed(nullptr); });
    })->Start();
}

}  // namespace

Array<String> ShowTesselDialog(const Array<String>& args) {
    return ShowTesselDialog(nullptr, args);
}

Array<String> ShowTesselDialog(OnClosed onClosed, const Array<String>& args) {
    return ui::Call([&]() -> Array<String> {
        if (!Config::TESSEL_EDITOR) return nullptr;
        const std::filesystem::path path = std::filesystem::current_path() / PROGRAM;
        // A missing program answers nothing, as a dialog closed without an answer would, rather than throwing out
        // of every dialog, text entry and web box of the editor; no process runs then, so none is the last.
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            LastProcess = nullptr;
            return nullptr;
        }
        const String program = String(path.string());

        const auto process = Make<host::Process>(CommandLine(program, args), true);
        if (onClosed) WatchForExit(process, onClosed);
        LastProcess = process;
        if (args[0] == "web") return nullptr;
        const String output = ReadToEnd(*process);
        LastProcess = nullptr;
        if (IsNoAnswer(output)) return nullptr;
        const Array<String> pieces = output.Split(u' ');
        std::ranges::transform(pieces, pieces.begin(), DecodePiece);
        return pieces;
    });
}

}  // namespace quorvel::tessel::Dialog
