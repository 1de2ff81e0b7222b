/*
 * Collects what drawing code reports in file-wide state without a lock, for the runner to read,
 * replace or take. The scopes set the context that `ReportText` stamps on each text, and nothing
 * is recorded while inactive.
 */
#include "host/script_probe.h"

#include <algorithm>

namespace host::probe {

using quorvel::String;

namespace {

bool active = false;
// A count rather than a flag, so that leaving an inner scope does not end the outer one.
int fragmentDepth = 0;
String formName;
bool formIsTop = true;
std::vector<VisibleText> texts;
std::vector<Missing> missing;

void ReportMissing(Missing::Kind kind, const String& name) {
    const auto isSame = [&](const Missing& known) { return known.kind == kind && known.name == name; };
    if (active && std::ranges::none_of(missing, isSame)) missing.push_back({kind, name});
}

}  // namespace

bool IsActive() {
    return active;
}

void ReportText(const String& text, const FloatRect& place) {
    if (!active || fragmentDepth > 0 || text.IsNullOrEmpty()) return;
    texts.push_back({text, place, formName.IsNull() ? "" : formName, formIsTop});
}

void ReportMissingPicture(const String& name) {
    ReportMissing(Missing::Kind::Picture, name);
}

void ReportMissingSound(const String& name) {
    ReportMissing(Missing::Kind::Sound, name);
}

FragmentScope::FragmentScope() {
    fragmentDepth++;
}

FragmentScope::~FragmentScope() {
    fragmentDepth--;
}

// The object keeps the outer form and its destructor puts it back, so nested scopes must end in
// reverse order.
FormScope::FormScope(const String& name, bool isTop)
    : outerName_(std::exchange(formName, name)), outerIsTop_(std::exchange(formIsTop, isTop)) {}

FormScope::~FormScope() {
    formName = outerName_;
    formIsTop = outerIsTop_;
}

// Open scopes keep their depth and form, since their destructors have yet to undo them.
void SetActive(bool value) {
    active = value;
    texts.clear();
    missing.clear();
}

const std::vector<VisibleText>& GetTexts() {
    return texts;
}

void SetTexts(std::vector<VisibleText> value) {
    texts = std::move(value);
}

std::vector<Missing> TakeMissing() {
    return std::exchange(missing, {});
}

}  // namespace host::probe
