/*
 * Works on a cleaned list of the reported texts, which `Legible` builds anew for each search or
 * listing: white space collapsed, off-screen texts dropped and repeated drawings merged. Searching
 * and printing share that list, so a script can find what the listing shows. The caller's texts
 * are not changed.
 */
#include "host/script/text_match.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "host/screen.h"

namespace host::script {

using namespace quorvel;
using probe::VisibleText;

namespace {

/// A copy that is shifted by less than this share of its height is a shadow or an outline.
constexpr float COPY_SHIFT_SHARE = 0.3f;

// Trimming first leaves no space at either end, so "  New \n game " becomes "New game".
String Collapse(const String& text) {
    const String trimmed = text.Trim();
    std::u16string collapsed;
    for (const char16_t unit : trimmed) {
        if (!IsWhiteSpace(unit)) {
            collapsed += unit;
        } else if (!collapsed.ends_with(u' ')) {
            collapsed += u' ';
        }
    }
    return collapsed;
}

/// Has a negative side when the text is off the screen.
FloatRect OnScreen(const FloatRect& place) {
    const float left = std::max(place.x, 0.0f);
    const float top = std::max(place.y, 0.0f);
    const float right = std::min(place.x + place.width, static_cast<float>(GetScreenWidth() - 1));
    const float bottom = std::min(place.y + place.height, static_cast<float>(GetScreenHeight() - 1));
    return {left, top, right - left, bottom - top};
}

// With a height of 20 the reach is 6 pixels each way. `tappable` must agree too, or a text behind
// the top form could swallow the same one on it.
bool IsCopyOf(const VisibleText& text, const VisibleText& other) {
    const float reach = text.place.height * COPY_SHIFT_SHARE;
    return text.text == other.text && text.tappable == other.tappable &&
           std::abs(text.place.x - other.place.x) <= reach && std::abs(text.place.y - other.place.y) <= reach;
}

/// The texts as a script sees them: collapsed, on the screen, and each once.
Texts Legible(const Texts& texts) {
    Texts legible;
    for (VisibleText text : texts) {
        text.text = Collapse(text.text);
        const FloatRect shown = OnScreen(text.place);
        // A width or height of zero still counts as on the screen; only a negative side drops the
        // text.
        if (text.text.IsNullOrEmpty() || shown.width < 0.0f || shown.height < 0.0f) continue;
        if (std::ranges::any_of(legible, [&](const VisibleText& earlier) { return IsCopyOf(text, earlier); })) continue;
        legible.push_back(text);
    }
    return legible;
}

}  // namespace

Texts FindTexts(const Texts& texts, const String& wanted, bool tappableOnly) {
    const String collapsed = Collapse(wanted);
    Texts exact;
    Texts partial;
    for (const VisibleText& text : Legible(texts)) {
        // Filtering comes before the choice between exact and partial, so an exact match that
        // cannot be tapped does not hide a partial one that can.
        if (tappableOnly && !text.tappable) continue;
        if (text.text == collapsed) {
            exact.push_back(text);
        } else if (text.text.Contains(collapsed)) {
            partial.push_back(text);
        }
    }
    return exact.empty() ? partial : exact;
}

// With x at -40 and a width of 100, the part from 0 to 60 shows, so the middle is 30 and not 10.
Vector2 CenterOf(const VisibleText& text) {
    const FloatRect shown = OnScreen(text.place);
    return {shown.x + shown.width / 2.0f, shown.y + shown.height / 2.0f};
}

void PrintTexts(const Texts& texts, std::FILE* out) {
    for (const VisibleText& text : Legible(texts)) {
        const Vector2 center = CenterOf(text);
        const std::string form = text.form.IsNullOrEmpty() ? "" : "  " + text.form.Utf8();
        // The size is that of the whole text, though the middle is that of its visible part.
        fmt::print(out, "{:5} {:4} {:4}x{:<3} \"{}\"{}{}\n", ToInt(center.x), ToInt(center.y), ToInt(text.place.width),
                   ToInt(text.place.height), text.text.Utf8(), form, text.tappable ? "" : " (behind)");
    }
    std::fflush(out);
}

}  // namespace host::script
