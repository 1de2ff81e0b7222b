// Watches a scripted run for what the game itself would hide: swallowed errors, missing content, untranslated text.
#pragma once

#include <map>
#include <set>
#include <string>

#include "host/script/stack_trace.h"
#include "host/script/text_match.h"

namespace host::script {

struct Fault {
    quorvel::String message;
    StackTrace where{};
};

/// At most one lives at a time; while it does, the probe records.
class FaultWatch {
public:
    explicit FaultWatch(bool english);
    ~FaultWatch();
    FaultWatch(const FaultWatch&) = delete;
    FaultWatch& operator=(const FaultWatch&) = delete;

    /// Stops minding one kind: null, index, divide, unbuilt, picture, sound or japanese. Throws for any other.
    void Allow(const std::string& kindName);

    /// The characters that a script types may be drawn in any language.
    void NoteTyped(const quorvel::String& text);

    /// Takes in what the last frame reported.
    void Inspect(const Texts& texts);

    /// The first fault of a kind that is not allowed, or null.
    const Fault* GetFault() const;

private:
    /// In the order of `KIND_NAMES`; an uncaught error is never allowed.
    enum class Kind { Null, Index, Divide, Unbuilt, Picture, Sound, Japanese, Uncaught };

    void OnMisuse(const quorvel::Exception& error);
    bool IsUntranslated(const quorvel::String& text) const;

    /// The first fault of each kind.
    std::map<Kind, Fault> faults_;
    std::set<Kind> allowed_;
    std::set<char16_t> typed_;
    int escapedErrorsBefore_;
};

}  // namespace host::script
