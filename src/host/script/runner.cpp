/*
 * Runs a script as a queue of actions, reading a new line only when the queue is empty. Each step
 * first checks for faults, then polls the front action until one needs another frame. Script
 * errors thrown while reading or polling end up as a printed failure, after which no step is
 * played.
 */
#include "host/script/runner.h"

#include <fmt/core.h>

namespace host::script {

using namespace quorvel;

Runner::Runner(const Options& options, Stage& stage)
    : stage_(stage),
      source_(options.script, [&stage] { return stage.KeepAlive(); }),
      faults_(options.language != "ja"),
      raster_(!options.noRaster),
      line_{options.script} {}

bool Runner::Step() {
    // Before the first line is read nothing is checked, so that a script can allow what happens at start-up.
    if (line_.number > 0) CheckFaults();
    if (failed_) return false;
    try {
        return Play();
    } catch (const Exception& error) {
        Fail(error.Message());
        return false;
    }
}

bool Runner::Finish() {
    if (!failed_) CheckFaults();
    if (!failed_ && HasStepsLeft()) Fail("the program ended before the script did");
    return !failed_;
}

/// A script may end the program by its last input; it may then still wait and quit, but expect nothing more.
bool Runner::HasStepsLeft() {
    if (awaiting_) return true;
    // Reads on through what is left of the script. Blank lines, comments and waits are passed over
    // and a quit ends the search; the first other line is kept in `line_`, so that the failure
    // names it.
    while (const std::optional<Line> line = ended_ ? std::nullopt : source_.NextLine()) {
        const String text = String(line->text).Trim();
        if (text == "quit") break;
        if (text.IsNullOrEmpty() || text.StartsWith("#") || text.StartsWith("wait")) continue;
        line_ = *line;
        return true;
    }
    return false;
}

bool Runner::Play() {
    // Finished actions are dropped and the next is polled at once, so many may run in one frame.
    // True means that the front action is still waiting.
    while (true) {
        if (actions_.empty()) {
            if (!StartNextCommand()) return false;
        } else if (actions_.front()()) {
            actions_.pop_front();
        } else {
            return true;
        }
    }
}

bool Runner::StartNextCommand() {
    const std::optional<Line> line = ended_ ? std::nullopt : source_.NextLine();
    if (!line) return false;
    line_ = *line;
    Words words(line_.text);
    if (words.AtEnd()) return true;
    Dispatch(words);
    // Comes after the command has queued its actions, but throwing here fails the run before any
    // of them is polled.
    words.RequireEnd();
    return true;
}

void Runner::CheckFaults() {
    faults_.Inspect(stage_.GetVisibleTexts());
    if (const Fault* fault = faults_.GetFault()) {
        Fail(fault->message);
        fault->where.Print();
    }
}

void Runner::Fail(const String& reason) {
    failed_ = true;
    fmt::print(stderr, "{}:{}: {}\n  failed: {}\nVisible texts:\n", line_.file, line_.number, line_.text,
               reason.Utf8());
    PrintTexts(stage_.GetVisibleTexts(), stderr);
}

}  // namespace host::script
