// The commands of a script, and the actions that they are made of.

#include <fmt/core.h>

#include <cmath>

#include "host/files.h"
#include "host/input.h"
#include "host/input_feed.h"
#include "host/overlay_stack.h"
#include "host/screen.h"
#include "host/script/runner.h"
#include "runtime/clock.h"

namespace host::script {

using namespace quorvel;
using EventType = InputEvent::Type;

namespace {

// Used where a command names no patience of its own, and for the waits that commands add by
// themselves, such as the one for touches to be accepted.
constexpr int DEFAULT_PATIENCE_FRAMES = 1200;

/// Input taken in one frame is acted on in the next, and its result may be drawn only in the one after.
constexpr int SETTLE_FRAMES = 2;
// A drag covers its way in this many equal moves, one in each frame.
constexpr int DRAG_FRAMES = 8;

/// How long a tap waits for a sliding text to come to rest; some never do.
constexpr int MAX_SLIDE_FRAMES = 30;

// Names are looked up after the typed one is lowered, so they must be in lower case here. Several
// names may share a code, as escape and back do.
constexpr std::pair<std::string_view, int> KEY_NAMES[] = {
    {"enter", key::RETURN},
    {"escape", key::ESCAPE},
    {"back", key::ESCAPE},
    {"space", key::SPACE},
    {"up", key::UP},
    {"down", key::DOWN},
    {"left", key::LEFT},
    {"right", key::RIGHT},
    {"soft1", key::LEFT_SHIFT},
    {"soft2", key::RIGHT_SHIFT},
    {"soft3", key::F1 + 10},
    {"soft4", key::F1 + 11},
    {"tab", key::TAB},
    {"backspace", key::BACKSPACE},
    {"delete", key::DELETE},
    {"home", key::HOME},
    {"end", key::END},
};

// A name of one byte is its own code, so "A" is lowered and gives 'a', and "5" gives '5'. Longer
// names must stand in the table.
int TakeKey(Words& words) {
    const std::string name = String(words.TakeWord("the name of a key")).ToLower().Utf8();
    if (name.size() == 1) return name.front();
    for (const auto& [known, code] : KEY_NAMES) {
        if (known == name) return code;
    }
    throw ScriptError("there is no key " + name);
}

// Checked against the resolution at the moment when the command is read, not when the pointer gets
// there. On a screen of 480 by 800, the point 479 799 is taken and 480 0 is refused.
Vector2 TakePoint(Words& words) {
    const int x = words.TakeInt("X");
    const int y = words.TakeInt("Y");
    if (x < 0 || y < 0 || x >= GetScreenWidth() || y >= GetScreenHeight()) {
        throw ScriptError(Concat(x, " ", y, " is off the screen"));
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

int TakeFrames(Words& words) {
    const int frames = words.TakeInt("a number of frames");
    if (frames < 0) throw ScriptError("a number of frames cannot be negative");
    return frames;
}

int TakePatience(Words& words) {
    return words.AtEnd() ? DEFAULT_PATIENCE_FRAMES : TakeFrames(words);
}

String Quoted(const String& text) {
    return "\"" + text + "\"";
}

}  // namespace

// Finds the command by its first word and lets it take the rest. A command checks its words at
// once but mostly only queues its work, so a wrong word fails the script before any of that
// command's input is sent.
void Runner::Dispatch(Words& words) {
    constexpr std::pair<std::string_view, void (Runner::*)(Words&)> COMMANDS[] = {
        {"wait", &Runner::Wait}, {"until", &Runner::Until},     {"gone", &Runner::Gone},
        {"tap", &Runner::Tap},   {"press", &Runner::Press},     {"release", &Runner::Release},
        {"drag", &Runner::Drag}, {"wheel", &Runner::Wheel},     {"key", &Runner::Key},
        {"type", &Runner::Type}, {"advance", &Runner::Advance}, {"texts", &Runner::ListTexts},
        {"shot", &Runner::Shot}, {"include", &Runner::Include}, {"allow", &Runner::Allow},
        {"echo", &Runner::Echo}, {"quit", &Runner::Quit},
    };
    const std::string name = words.TakeWord("a command");
    for (const auto& [known, command] : COMMANDS) {
        if (known == name) return (this->*command)(words);
    }
    throw ScriptError("there is no command " + name);
}

void Runner::Wait(Words& words) {
    QueueFrames(TakeFrames(words));
}

void Runner::Until(Words& words) {
    const String text = words.TakeQuoted();
    // The text is captured by value, because the words of the line are gone by the time the action
    // is polled.
    const auto isShown = [this, text] { return !FindTexts(stage_.GetVisibleTexts(), text, false).empty(); };
    QueueAwait(isShown, TakePatience(words), Quoted(text) + " did not appear");
}

void Runner::Gone(Words& words) {
    const String text = words.TakeQuoted();
    const auto isGone = [this, text] { return FindTexts(stage_.GetVisibleTexts(), text, false).empty(); };
    QueueAwait(isGone, TakePatience(words), Quoted(text) + " did not go away");
}

// Aims at a quoted text or at a point, then presses and lifts. One frame follows the press and
// another is added here, so the finger is lifted two frames after it went down.
void Runner::Tap(Words& words) {
    if (words.NextIsQuoted()) {
        const String text = words.TakeQuoted();
        const std::optional<int> index = words.AtEnd() ? std::nullopt : std::optional(words.TakeInt("an index"));
        if (index && *index < 1) throw ScriptError("the first match has the index 1");
        QueueAimAt(text, index);
    } else {
        QueueAimAt(TakePoint(words));
    }
    QueuePointer(EventType::PointerDown);
    QueueFrames(1);
    QueuePointer(EventType::PointerUp);
    QueueSettle();
}

void Runner::Press(Words& words) {
    const Vector2 position = TakePoint(words);
    if (pointerDown_) {
        // A finger that is down moves at once, as in a drag: an application that stopped taking it, because a window
        // opened under it, takes no touch until it is lifted, so waiting would never end.
        Queue([this, position] { pointer_ = position; });
        QueuePointer(EventType::PointerMove);
        return;
    }
    QueueAimAt(position);
    QueuePointer(EventType::PointerDown);
}

void Runner::Release(Words&) {
    if (!pointerDown_) throw ScriptError("nothing is pressed");
    QueuePointer(EventType::PointerUp);
    QueueSettle();
}

// Presses at the first point, moves to the second and lifts there. From x 100 to x 180, the moves
// go to 110, 120 and so on up to 180, each followed by a frame, and the finger then rests for one
// frame more before it is lifted.
void Runner::Drag(Words& words) {
    const Vector2 from = TakePoint(words);
    const Vector2 to = TakePoint(words);
    QueueAimAt(from);
    QueuePointer(EventType::PointerDown);
    for (int frame = 1; frame <= DRAG_FRAMES; frame++) {
        const float share = static_cast<float>(frame) / DRAG_FRAMES;
        Queue([=, this] { pointer_ = {std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)}; });
        QueuePointer(EventType::PointerMove);
    }
    QueueFrames(1);
    QueuePointer(EventType::PointerUp);
    QueueSettle();
}

void Runner::Wheel(Words& words) {
    const int notches = words.TakeInt("a number of notches");
    QueueAwaitTouchesAccepted();
    QueueInput({.type = EventType::Wheel, .notches = static_cast<float>(notches)});
    QueueSettle();
}

void Runner::Key(Words& words) {
    const int code = TakeKey(words);
    QueueInput({.type = EventType::KeyDown, .key = code});
    QueueInput({.type = EventType::KeyUp, .key = code});
    QueueSettle();
}

// The text is noted before it is sent, so that Japanese characters typed by the script are not
// taken for untranslated text once the field draws them. The input itself waits until a text field
// is open.
void Runner::Type(Words& words) {
    const String text = words.TakeQuoted();
    faults_.NoteTyped(text);
    QueueAwait(IsTextInputOn, DEFAULT_PATIENCE_FRAMES, "no text field opened");
    QueueInput({.type = EventType::Text, .text = text});
    QueueSettle();
}

// The clock jumps in one step, and the frame after it lets the application act on the new time
// before the next command.
void Runner::Advance(Words& words) {
    const int64_t millis = words.TakeDuration();
    Queue([millis] { Clock::Advance(millis); });
    QueueFrames(1);
}

void Runner::ListTexts(Words&) {
    Queue([this] { PrintTexts(stage_.GetVisibleTexts(), stdout); });
}

void Runner::Echo(Words& words) {
    const std::string text = words.TakeQuoted().Utf8();
    Queue([text] {
        fmt::print(stdout, "{}\n", text);
        std::fflush(stdout);
    });
}

// Without raster output there is no picture to take, so a notice is printed at once and the script
// goes on without failing.
void Runner::Shot(Words& words) {
    const std::string path = words.TakeWord("the name of a PNG file");
    if (raster_) {
        Queue([this, path] { WriteFile(path, EncodePng(stage_.CaptureWindow())); });
    } else {
        fmt::print(stderr, "torvane: {} is not taken under --no-raster\n", path);
    }
}

// Only opens the file. Its lines are read from the next command on, before the rest of the present
// script.
void Runner::Include(Words& words) {
    source_.Include(words.TakeWord("the name of a script"));
}

void Runner::Allow(Words& words) {
    faults_.Allow(words.TakeWord("a kind of fault"));
}

// No line is read after this. Since a command starts only when no action is left, the run stops as
// soon as this one returns.
void Runner::Quit(Words&) {
    ended_ = true;
}

// Wraps a step that is done in one poll. It reports true, so the next action follows in the same
// frame unless it waits itself.
void Runner::Queue(std::function<void()> step) {
    actions_.push_back([step] {
        step();
        return true;
    });
}

// The count lives in the stored action and drops with each poll. A count of 2 answers false,
// false, true, so two frames pass; a count of 0 lets the script go on at once.
void Runner::QueueFrames(int count) {
    actions_.push_back([count]() mutable { return count-- <= 0; });
}

// Polls the condition once before each frame. With 2 frames it is asked up to three times, and the
// third refusal throws, which `Step` turns into a failed run. While the wait is unmet `awaiting_`
// stays true, and `Finish` then counts the script as unfinished.
void Runner::QueueAwait(std::function<bool()> condition, int frames, const String& complaint) {
    actions_.push_back([=, this, waited = 0]() mutable {
        awaiting_ = !condition();
        if (awaiting_ && waited++ >= frames) throw ScriptError(Concat(complaint, " within ", frames, " frames"));
        return !awaiting_;
    });
}

void Runner::QueueAwaitTouchesAccepted() {
    QueueAwait([this] { return stage_.AcceptsTouches(); }, DEFAULT_PATIENCE_FRAMES, "touches were not accepted");
}

// Waits until touches are accepted, the text is there and it has stopped moving, then leaves the
// pointer on its center. The closure keeps the last position and the slide count from one poll to
// the next.
void Runner::QueueAimAt(const String& text, std::optional<int> index) {
    auto aim = [=, this, before = std::optional<Vector2>(), slideFrames = 0]() mutable {
        const Texts matches = FindTexts(stage_.GetVisibleTexts(), text, true);
        // Too few matches are waited for, as more may still appear: index 3 with two matches is no
        // error yet. Several matches without an index fail at once, since the choice would be a
        // guess.
        if (!stage_.AcceptsTouches() || std::ssize(matches) < index.value_or(1)) return false;
        if (!index && matches.size() > 1) {
            throw ScriptError(Concat(Quoted(text), " matches ", matches.size(), " texts; add an index, from 1"));
        }
        pointer_ = CenterOf(At(matches, index.value_or(1) - 1));
        // At rest means the same center in two successful looks running. `before` is empty at the
        // first look, so at least one more frame passes. A text that keeps moving is accepted at
        // the 31st look, where it then is.
        const bool atRest = before == pointer_;
        before = pointer_;
        return atRest || ++slideFrames > MAX_SLIDE_FRAMES;
    };
    QueueAwait(aim, DEFAULT_PATIENCE_FRAMES, Quoted(text) + " could not be tapped");
}

// The pointer is moved by an action of its own, so it keeps its old place until touches are
// accepted.
void Runner::QueueAimAt(Vector2 position) {
    QueueAwaitTouchesAccepted();
    Queue([this, position] { pointer_ = position; });
}

/// Acts where the pointer is by then, and takes a frame.
void Runner::QueuePointer(EventType type) {
    // Set while queueing, not when the input is sent. The next command is read only after the
    // queue has run dry, so by then the flag and the application's input agree.
    pointerDown_ = type != EventType::PointerUp;
    Queue([this, type] { PushInput({.type = type, .position = pointer_}); });
    QueueFrames(1);
}

void Runner::QueueInput(const InputEvent& event) {
    Queue([event] { PushInput(event); });
    QueueFrames(1);
}

void Runner::QueueSettle() {
    // Waits for the input to be taken before the settling frames are counted. It does not go
    // through `QueueAwait`, so `awaiting_` stays false and a program that quits on this very input
    // does not leave the script waiting for something.
    actions_.push_back(IsInputIdle);
    QueueFrames(SETTLE_FRAMES);
}

}  // namespace host::script
