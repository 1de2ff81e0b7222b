/*
 * Changes a font's size for the lifetime of a scope object: the constructor picks the size and may
 * lock the localize setting, and the destructor undoes both.
 */
#include "framework/text/text_metrics.h"

#include "framework/text/language.h"
#include "framework/text/text_format.h"

namespace quorvel::text_metrics {

LocalizedSize::LocalizedSize(Font& font, const TextFormat* lf, Reduction reduction) : font_(font) {
    // A format with its own size rules out the localize scale, even in Japanese, where that size
    // is not applied.
    if (lf != nullptr && lf->GetFont() != TextFormat::KEEP) {
        if (!Language::Japanese() && lf->GetFont() != font.GetSize()) Apply(lf->GetFont());
    } else if (font.IsNeedLocalizeScale()) {
        const int fullHeight = font.GetHeight();
        Apply(font.GetLocalizeScale());
        // Needs the height from before the resize: 20 shrunk to 17 gives 3.
        reduction_ = fullHeight - font.GetHeight();
        if (reduction == Reduction::Free) return;
        Font::LockLocalizeSetting();
        locked_ = true;
    }
}

LocalizedSize::~LocalizedSize() {
    if (locked_) Font::UnlockLocalizeSetting();
    if (savedSize_) font_.SetSize(*savedSize_, true);
}

// Runs at most once per object, as a second call would overwrite the size to restore.
void LocalizedSize::Apply(int size) {
    savedSize_ = font_.GetSize();
    font_.SetSize(size, true);
}

}  // namespace quorvel::text_metrics
