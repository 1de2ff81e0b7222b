// How the framework tells a scripted run what is on the screen and what is missing. Outside such a run it does nothing.
#pragma once

#include <vector>

#include "host/draw_types.h"
#include "runtime/runtime.h"

namespace host::probe {

/// True during a scripted run: test it before doing any work just for a report.
bool IsActive();

/// Reports one whole text as the player reads it (translated, without markup), at its place in screen pixels with y
/// from the top. Ignored inside a `FragmentScope`.
void ReportText(const quorvel::String& text, const FloatRect& place);

/// A picture or a sound was drawn or played but does not exist.
void ReportMissingPicture(const quorvel::String& name);
void ReportMissingSound(const quorvel::String& name);

/// While it lives, drawn texts are only pieces or copies of one already reported (outlines, wrapped runs).
class FragmentScope {
public:
    FragmentScope();
    ~FragmentScope();
    FragmentScope(const FragmentScope&) = delete;
    FragmentScope& operator=(const FragmentScope&) = delete;
};

/// While it lives, drawn texts belong to the named form. A script can tap only those of the top form, and those drawn
/// outside any form (the soft keys).
class FormScope {
public:
    FormScope(const quorvel::String& name, bool isTop);
    ~FormScope();
    FormScope(const FormScope&) = delete;
    FormScope& operator=(const FormScope&) = delete;

private:
    quorvel::String outerName_;
    bool outerIsTop_;
};

// The rest is for the script runner and for tests.

struct VisibleText {
    quorvel::String text;
    FloatRect place;
    /// Empty outside any form.
    quorvel::String form;
    bool tappable = true;
};

struct Missing {
    enum class Kind { Picture, Sound };

    Kind kind;
    quorvel::String name;
};

/// Starts or ends the recording; either forgets what was recorded.
void SetActive(bool active);

/// The texts reported since they were last cleared or replaced, in drawing order.
const std::vector<VisibleText>& GetTexts();
void SetTexts(std::vector<VisibleText> texts);

/// What was reported missing since the last call.
std::vector<Missing> TakeMissing();

}  // namespace host::probe
