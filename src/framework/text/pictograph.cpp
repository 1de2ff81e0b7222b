/*
 * Keeps the pictographs that tags can name in one map, shared by all layouts and filled, read and
 * emptied through TextLayout. An entry must be registered before a tag with its key can find it.
 * Registering a key again changes the existing object, so whoever holds a reference to it sees the
 * new settings.
 */
#include "framework/text/pictograph.h"

#include <algorithm>
#include <unordered_map>

#include "framework/text/text_layout.h"

namespace quorvel {
namespace {

std::unordered_map<String, Ref<Pictograph>>& PictographList() {
    static std::unordered_map<String, Ref<Pictograph>> pictographList_;
    return pictographList_;
}

}  // namespace

// A wait below 1 is raised to 1, since draw counts are divided by it.
Pictograph::Pictograph(String key, Ref<quorvel::Seb> seb, int frame, int wait, int x, int y, int margin, int scale,
                       bool enableColor)
    : Seb(std::move(seb)),
      Frame(frame),
      Wait(std::max(wait, 1)),
      X(x),
      Y(y),
      Margin(margin),
      Scale(scale),
      EnableColor(enableColor),
      key_(std::move(key)) {}

Ref<Pictograph> TextLayout::AddPictograph(const String& key, Ref<Seb> seb, int frame, int wait, int x, int y,
                                          int margin, int scale, bool enableColor) {
    const Pictograph settings(key, std::move(seb), frame, wait, x, y, margin, scale, enableColor);
    Ref<Pictograph>& registered = PictographList()[key];
    // Overwriting also puts Transform back to its default, as it is no parameter here.
    if (registered) {
        *registered = settings;
    } else {
        registered = Make<Pictograph>(settings);
    }
    return registered;
}

Ref<Pictograph> TextLayout::GetPictograph(const String& key) {
    const auto found = PictographList().find(key);
    return found == PictographList().end() ? nullptr : found->second;
}

void TextLayout::RemovePictograph(const String& key) {
    PictographList().erase(key);
}

void TextLayout::ClearPictographs() {
    PictographList().clear();
}

}  // namespace quorvel
