// The layout pass: one left-to-right scan that reads the markup of a text and turns it into positioned runs.
#pragma once

#include <string>
#include <vector>

#include "framework/text/font.h"
#include "framework/text/markup.h"
#include "framework/text/text_layout.h"

namespace quorvel {

class TextLayout::Pass {
public:
    struct Result {
        std::vector<TextBlock> runs;
        /// Of the widest line.
        float width = 0;
        String plainText;
    };

    /// `text` is translated and has line feeds for its line breaks. `font` is the one that the closing tags restore.
    Pass(const TextLayout& layout, const Font& font, const String& text);

    Result Run();

private:
    // Reading. Each consumes what stands at `at_`.
    void ReadBracket();
    void ReadCharacter();
    void ReadElement(const markup::Tag& tag);
    void ApplyTag(const markup::Tag& tag);
    void SetFontSize(int size, bool usePreset);
    void SetAlignment(const String& letters);

    // Measuring.
    float Measure(std::u16string_view piece);
    size_t CharacterLength(size_t index) const;
    size_t CombiningLength();
    float Advance(std::u16string_view character);
    float ElementWidth(const markup::Tag& tag) const;
    float WordWidth(std::u16string_view word, float elementWidth);

    // Breaking lines.
    bool Overflows(float width) const;
    bool WordNeedsNewLine(float elementWidth);
    bool HasInkBefore(size_t index) const;
    void EndLine();
    void PlaceLine();
    void SkipToLastLineOfPage();
    void AlignVertically();

    // Filling runs.
    std::u16string ShownText(const TextBlock& run) const;
    void OpenRun();
    void Cover(size_t length);
    void Append(std::u16string_view character, float width);
    void MovePen(float width);

    const TextLayout& layout_;
    const Font& baseFont_;
    std::u16string text_;
    size_t at_ = 0;
    /// Characters above this one may combine with their neighbour.
    char16_t lastSimpleCharacter_;
    bool breaksAtSpaces_;
    /// The last character read, tags aside; a line feed before the first.

    Font font_;
    int color_;
    int blink_ = 0;
    int borderColor_ = TextBlock::NO_BORDER;
    bool bold_ = false;
    int horizontalAlignment_;
    int verticalAlignment_;

    float penX_ = 0;
    float lineTop_ = 0;
    int lineHeight_;
    size_t firstRunOfLine_ = 0;
    bool needsNewRun_ = true;
    bool wordWrap_;
    bool atWordStart_ = true;
    bool pageBreakPending_ = false;

    /// Where a "<" was dropped for a ">" too far away, in order: the run goes on over it, and does not show it.
    std::vector<size_t> droppedBrackets_;
    /// The characters of the last run that take room.
    std::u16string runText_;
    std::u16string plainText_;
    Result result_;
};

}  // namespace quorvel
