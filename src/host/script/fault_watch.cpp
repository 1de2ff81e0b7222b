/*
 * Gathers faults from two sides: misuse errors arrive through an observer the moment they occur,
 * while missing content, Japanese text and uncaught errors are picked up when a frame is
 * inspected. All go into one map that keeps the first fault of each kind. Allowed kinds are sifted
 * out when the fault is asked for, so a kind can still be allowed after it was recorded.
 */
#include "host/script/fault_watch.h"

#include <algorithm>

#include "host/escaped_errors.h"
#include "host/script/source.h"

namespace host::script {

using namespace quorvel;

namespace {

constexpr std::array<std::string_view, 7> KIND_NAMES{"null",    "index", "divide",  "unbuilt",
                                                     "picture", "sound", "japanese"};

/// Without the middle dots, which English text uses as bullets.
constexpr std::pair<char16_t, char16_t> KANA_AND_KANJI[] = {
    {u'ぁ', u'ゟ'}, {u'ァ', u'ヺ'}, {u'ー', u'ヿ'}, {0x3400, 0x9FFF}, {0xF900, 0xFAFF}, {u'ｦ', u'ﾟ'},
};

bool IsKanaOrKanji(char16_t unit) {
    return std::ranges::any_of(KANA_AND_KANJI, [&](auto range) { return unit >= range.first && unit <= range.second; });
}

template <class Error>
bool Is(const Exception& error) {
    return dynamic_cast<const Error*>(&error) != nullptr;
}

}  // namespace

// The count of escaped errors is taken as a base, so that only later ones are faults. In a run
// that is not English, Japanese text is expected and allowed from the start.
FaultWatch::FaultWatch(bool english) : escapedErrorsBefore_(GetEscapedErrorCount()) {
    if (!english) allowed_.insert(Kind::Japanese);
    probe::SetActive(true);
    SetMisuseObserver([this](const Exception& error) { OnMisuse(error); });
}

FaultWatch::~FaultWatch() {
    // The observer holds `this`, so it must be removed before the object goes.
    SetMisuseObserver(nullptr);
    probe::SetActive(false);
}

void FaultWatch::Allow(const std::string& kindName) {
    const auto found = std::ranges::find(KIND_NAMES, kindName);
    if (found == KIND_NAMES.end()) {
        throw ScriptError("expected null, index, divide, unbuilt, picture, sound or japanese, not " + kindName);
    }
    // The place in the list is the value of the kind: "divide" stands at 2, which is
    // `Kind::Divide`.
    allowed_.insert(static_cast<Kind>(found - KIND_NAMES.begin()));
}

void FaultWatch::NoteTyped(const String& text) {
    // Kept as single characters, not as a whole text, so each may appear in any later text and in
    // any order.
    typed_.insert(text.begin(), text.end());
}

void FaultWatch::Inspect(const Texts& texts) {
    for (const probe::Missing& missing : probe::TakeMissing()) {
        if (missing.kind == probe::Missing::Kind::Picture) {
            faults_.emplace(Kind::Picture, Fault{"a missing picture was drawn: " + missing.name});
        } else {
            faults_.emplace(Kind::Sound, Fault{"a missing sound was played: " + missing.name});
        }
    }
    for (const probe::VisibleText& text : texts) {
        if (!allowed_.contains(Kind::Japanese) && IsUntranslated(text.text)) {
            faults_.emplace(Kind::Japanese, Fault{"Japanese text was drawn: " + text.text});
        }
    }
    if (GetEscapedErrorCount() != escapedErrorsBefore_) {
        faults_.emplace(Kind::Uncaught, Fault{"an error was not caught"});
    }
}

const Fault* FaultWatch::GetFault() const {
    // The map is ordered by kind, not by time, so a null fault is named before a missing sound
    // even if the sound came first.
    for (const auto& [kind, fault] : faults_) {
        if (!allowed_.contains(kind)) return &fault;
    }
    return nullptr;
}

void FaultWatch::OnMisuse(const Exception& error) {
    // Any misuse that is none of the three below is filed under index.
    Kind kind = Kind::Index;
    if (Is<NullReferenceException>(error)) kind = Kind::Null;
    if (Is<DivideByZeroException>(error)) kind = Kind::Divide;
    if (Is<UnbuiltException>(error)) kind = Kind::Unbuilt;
    // Looked up first, so that a repeated error does not pay for another stack trace.
    if (!faults_.contains(kind)) faults_.emplace(kind, Fault{error.ToString(), StackTrace::Capture()});
}

bool FaultWatch::IsUntranslated(const String& text) const {
    return std::ranges::any_of(text, [this](char16_t unit) { return IsKanaOrKanji(unit) && !typed_.contains(unit); });
}

}  // namespace host::script
