#include "framework/text/text_layout_pass.h"

#include <algorithm>

#include "framework/text/language.h"
#include "framework/text/pictograph_run.h"
#include "framework/text/text_metrics.h"
#include "runtime/utf8.h"

namespace quorvel {
namespace {

using markup::Kind;

constexpr size_t NONE = std::u16string_view::npos;

constexpr char16_t LAST_SIMPLE_CHARACTER = 255;
/// The Devanagari font keeps its vowel signs among the Latin-1 codes.
constexpr char16_t LAST_SIMPLE_HINDI_CHARACTER = 128;

/// "<kr=N>" with one digit.
constexpr size_t PARTICLE_TAG_LENGTH = 6;

/// A button takes this much more room than the font's size.
constexpr int BUTTON_MARGIN = 2;
/// A size tag beyond this is ignored: a typed name must not be able to ask for a glyph that fills the memory. A
/// negative size is ignored too, as it would read before the start of the font's table of sizes.
constexpr int MAX_TAG_FONT_SIZE = 255;

struct AlignmentLetter {
    char16_t letter;
    int anchor;
};

/// Where a tag has several letters of a group, the later one in this list wins.
constexpr AlignmentLetter ALIGNMENT_LETTERS[] = {
    {u'l', Graphics::ANCHOR_LEFT}, {u'c', Graphics::ANCHOR_CENTER}, {u'r', Graphics::ANCHOR_RIGHT},
    {u't', Graphics::ANCHOR_TOP},  {u'm', Graphics::ANCHOR_MIDDLE}, {u'b', Graphics::ANCHOR_BOTTOM},
};

bool MayHang(char16_t character) {
    return character == u'、' || character == u'。';
}

/// A box dimension to align in: without a box, the text is aligned about the origin.
float Extent(float dimension) {
    return dimension == TextLayout::NO_BOX ? 0 : dimension;
}

}  // namespace

// Guards against English broken inside its words: word wrap looks for a space in the text as shown, the translation,
// not in the stored text, which is Japanese and has none. Japanese-style text breaks by characters either way.
TextLayout::Pass::Pass(const TextLayout& layout, const Font& font, const String& text)
    : layout_(layout),
      baseFont_(font),
      text_(text.Units()),
      lastSimpleCharacter_(Language::GetLanguageCode() == "hi" ? LAST_SIMPLE_HINDI_CHARACTER : LAST_SIMPLE_CHARACTER),
      breaksAtSpaces_(!Language::IsJapaneseStyleTextLayout()),
      font_(font),
      color_(layout.color_),
      horizontalAlignment_(layout.anchor_ & text_metrics::HORIZONTAL_ANCHORS),
      verticalAlignment_(layout.anchor_ & text_metrics::VERTICAL_ANCHORS),
      lineHeight_(font.GetHeight()),
      wordWrap_(breaksAtSpaces_ && layout.multiLine_ && text.Contains(u' ')) {
    font_.AdjustFontSize(layout.scaleRatio_);
}

TextLayout::Pass::Result TextLayout::Pass::Run() {
    while (at_ < text_.size()) {
        if (text_[at_] == u'<') {
            ReadBracket();
        } else {
            ReadCharacter();
        }
    }
    PlaceLine();
    AlignVertically();

    for (TextBlock& run : result_.runs) {
        if (run.start_ >= 0) run.text_ = ShownText(run);
    }
    result_.plainText = plainText_;
    return std::move(result_);
}

// ---- Reading ----

void TextLayout::Pass::ReadBracket() {
    const size_t start = at_;
    const size_t end = text_.find(u'>', start);
    if (end == NONE) return ReadCharacter();
    if (end - start > markup::MAX_TAG_SPAN) {
        droppedBrackets_.push_back(at_++);
        return;
    }

    const std::optional<markup::Tag> tag = markup::ParseTag(std::u16string_view(text_).substr(start, end + 1 - start));
    if (!tag) return ReadCharacter();
    at_ = end + 1;
    // Guards against lost text: a pictograph's or button's tag opens a new run as well, as taken as the element, the
    // run that holds the text in front of it would lose that text.
    needsNewRun_ = true;
    ApplyTag(*tag);
}

void TextLayout::Pass::ApplyTag(const markup::Tag& tag) {
    const int number = tag.Number();
    switch (tag.kind) {
        case Kind::Color:
            color_ = tag.Color();
            break;
        case Kind::EndColor:
            color_ = layout_.color_;
            break;
        case Kind::Size:
            if (number >= 0 && number <= MAX_TAG_FONT_SIZE) SetFontSize(number, true);
            break;
        case Kind::EndSize:
            SetFontSize(baseFont_.GetSize(), true);
            break;
        case Kind::Style:
            // The font has three styles, and another number would throw: a typed name must not stop the layout.
            if (number >= Font::STYLE_PLAIN && number <= Font::STYLE_ITALIC) font_.SetStyle(number);
            break;
        case Kind::EndStyle:
            font_.SetStyle(baseFont_.GetStyle());
            break;
        case Kind::Blink:
            blink_ = number;
            break;
        case Kind::EndBlink:
            blink_ = 0;
            break;
        case Kind::Position:
            SetAlignment(tag.value);
            break;
        case Kind::Pictograph:
        case Kind::Button:
            ReadElement(tag);
            break;
        case Kind::Bold:
            borderColor_ = tag.Color();
            bold_ = true;
            break;
        case Kind::EndBold:
            bold_ = false;
            break;
        case Kind::PageBreak:
            pageBreakPending_ = true;
            break;
        case Kind::Particle:
            // The syllable that decides stands six places before the ">": just before a tag with one digit.
            if (at_ > PARTICLE_TAG_LENGTH) {
                text_.insert(at_, markup::KoreanParticle(number, text_[at_ - 1 - PARTICLE_TAG_LENGTH]));
            }
            break;
    }
}

void TextLayout::Pass::SetFontSize(int size, bool usePreset) {
    font_.SetSize(size, usePreset);
    lineHeight_ = std::max(lineHeight_, font_.GetHeight());
}

void TextLayout::Pass::SetAlignment(const String& letters) {
    for (const auto& [letter, anchor] : ALIGNMENT_LETTERS) {
        if (!letters.Contains(letter)) continue;
        const bool horizontal = (anchor & text_metrics::HORIZONTAL_ANCHORS) != 0;
        (horizontal ? horizontalAlignment_ : verticalAlignment_) = anchor;
    }
    lineTop_ = 0;
}

void TextLayout::Pass::ReadElement(const markup::Tag& tag) {
    const float width = ElementWidth(tag);
    const bool wordMoves = WordNeedsNewLine(width);
    if (wordMoves || Overflows(width)) EndLine();

    OpenRun();
    TextBlock& element = result_.runs.back();
    element.isPictograph_ = tag.kind == Kind::Pictograph;
    element.isButton_ = tag.kind == Kind::Button;
    element.isBold_ = false;
    element.pictographParam_ = tag.Parameters();
    MovePen(width);
    OpenRun();
}

void TextLayout::Pass::ReadCharacter() {
    const char16_t first = text_[at_];
    const bool isSpace = first == u' ';
    const size_t combining = CombiningLength();
    const std::u16string character = text_.substr(at_, combining > 0 ? combining : CharacterLength(at_));
    const bool takesRoom = combining == 0 && first != u'\n' && first != u'\r';
    const float width = takesRoom ? Advance(character) : 0;

    const bool overflows = combining == 0 && Overflows(width);
    const bool hangs = overflows && layout_.format_ && MayHang(first);
    const bool wordMoves = !isSpace && WordNeedsNewLine(0);
    const bool breaks = first == u'\n' || (overflows && !hangs) || wordMoves;
    if (breaks) EndLine();

    const bool dropped = isSpace && breaks && breaksAtSpaces_;
    if (combining > 0) {
        Cover(combining);
    } else if (hangs) {
        // Guards against a tag shown as text: after a tag the stop opens a run of its own, as added to the run before,
        // that run's text would reach over the tag between and draw it, in the wrong colour too.
        Append(character, 0);
    } else if (width > 0 && !dropped) {
        Append(character, breaks ? Advance(character) : width);
    }

    if (first != u'\r') plainText_ += first == u'\n' ? u" " : character;
    if (isSpace && breaksAtSpaces_) atWordStart_ = true;
    at_ += character.size();
}

// ---- Measuring ----

/// Runs are drawn one after another, so a space at the edge of one, before or after a tag, must count as wide as it
/// is drawn, or the glyphs of the runs meet. Mend: the plain measurement would count such a space as a dot.
float TextLayout::Pass::Measure(std::u16string_view piece) {
    return font_.PieceWidthF(String(piece));
}

/// A surrogate pair is one character, and neither of its halves combines with the character before it: read unit by
/// unit, a line could end between the halves, and each line would draw a broken glyph.
size_t TextLayout::Pass::CharacterLength(size_t index) const {
    return IsHighSurrogate(text_[index]) && index + 1 < text_.size() && IsLowSurrogate(text_[index + 1]) ? 2 : 1;
}

/// How many units from here on (0 to 2) add no width to the character before them.
size_t TextLayout::Pass::CombiningLength() {
    const auto mayCombine = [&](size_t index) {
        return index < text_.size() && text_[index] > lastSimpleCharacter_ && !IsHighSurrogate(text_[index]) &&
               !IsLowSurrogate(text_[index]);
    };
    if (at_ == 0 || !mayCombine(at_ - 1) || !mayCombine(at_)) return 0;

    const std::u16string_view cluster = std::u16string_view(text_).substr(at_ - 1);
    const float baseWidth = Measure(cluster.substr(0, 1));
    if (Measure(cluster.substr(0, 2)) != baseWidth) return 0;
    return mayCombine(at_ + 1) && Measure(cluster.substr(0, 3)) == baseWidth ? 2 : 1;
}

/// What a character adds to its run. The run is measured whole, so that kerning counts as the font draws it. Guards
/// against lost characters: one that opens a run is measured alone, as it is placed: measured with the run before a
/// tag, in that run's text but in the new font, a character after a size tag such as "<si=24>B</si>c" got no width and
/// was lost.
float TextLayout::Pass::Advance(std::u16string_view character) {
    if (needsNewRun_) return Measure(character);
    return Measure(runText_ + std::u16string(character)) - result_.runs.back().width_;
}

float TextLayout::Pass::ElementWidth(const markup::Tag& tag) const {
    if (tag.kind == Kind::Button) return static_cast<float>(font_.GetHeight() + BUTTON_MARGIN);
    const std::optional<PictographRun> pictograph = PictographRun::Find(tag.Parameters(), font_.GetHeight());
    return pictograph ? static_cast<float>(pictograph->GetWidth()) : 0;
}

/// Guards against words broken in the middle. An estimate: a pictograph or button inside a word counts as a "<" and the
/// element that starts the word, a particle tag as a "<", and a style tag adds nothing. A bracket that is no tag counts
/// as the letters that the scan will draw for it, not as one
/// "<": counted short, a word such as "<xy>b" was taken to fit and then broken in the middle at the box edge. The
/// letters are measured as the runs will draw them: those before the first tag join the open run and are measured
/// with it, for the font's kerning and roundings make a word measured alone a little narrower than it adds to a line.
/// A tag starts a new run; a "<" dropped for a ">" too far away adds nothing, and its run goes on.
float TextLayout::Pass::WordWidth(std::u16string_view word, float elementWidth) {
    const bool joinsRun = !needsNewRun_ && !result_.runs.empty();
    std::u16string piece = joinsRun ? runText_ : std::u16string();
    float width = elementWidth - (joinsRun ? result_.runs.back().width_ : 0);
    const auto endPiece = [&] {
        if (!piece.empty()) width += Measure(piece);
        piece.clear();
    };
    while (!word.empty()) {
        const size_t bracketEnd = word.starts_with(u'<') ? word.find(u'>') : NONE;
        const bool tooLong = bracketEnd != NONE && bracketEnd > markup::MAX_TAG_SPAN;
        const std::optional<markup::Tag> tag =
            bracketEnd == NONE || tooLong ? std::nullopt : markup::ParseTag(word.substr(0, bracketEnd + 1));
        if (tag) endPiece();
        if (tag && (tag->kind == Kind::Pictograph || tag->kind == Kind::Button)) width += Measure(u"<") + elementWidth;
        if (tag && tag->kind == Kind::Particle) width += Measure(u"<");
        if (!tooLong && !tag) piece += word.front();
        word.remove_prefix(tag ? bracketEnd + 1 : 1);
    }
    endPiece();
    return width;
}

// ---- Breaking lines ----

bool TextLayout::Pass::Overflows(float width) const {
    return layout_.multiLine_ && layout_.width_ != NO_BOX && penX_ + width > layout_.width_;
}

/// Looks at each word once, at its start. A text whose very first word is too long is broken by characters throughout.
bool TextLayout::Pass::WordNeedsNewLine(float elementWidth) {
    if (!wordWrap_ || !std::exchange(atWordStart_, false)) return false;

    const std::u16string_view rest = std::u16string_view(text_).substr(at_);
    const std::u16string_view word = rest.substr(0, rest.find_first_of(u" \n"));
    if (word.empty() || !Overflows(WordWidth(word, elementWidth))) return false;
    wordWrap_ = HasInkBefore(at_);
    return wordWrap_;
}

bool TextLayout::Pass::HasInkBefore(size_t index) const {
    for (size_t i = 0; i < index; i++) {
        const size_t bracketEnd = text_[i] == u'<' ? text_.find(u'>', i) : NONE;
        if (bracketEnd != NONE) {
            i = bracketEnd;
        } else if (!IsWhiteSpace(text_[i])) {
            return true;
        }
    }
    return false;
}

void TextLayout::Pass::EndLine() {
    PlaceLine();
    if (pageBreakPending_ && !layout_.autoScale_) SkipToLastLineOfPage();
    pageBreakPending_ = false;
    penX_ = 0;
    lineTop_ += static_cast<float>(layout_.lineSpace_ + lineHeight_);
    lineHeight_ = font_.GetHeight();
    firstRunOfLine_ = result_.runs.size();
    needsNewRun_ = true;
}

void TextLayout::Pass::PlaceLine() {
    float x = 0;
    if (horizontalAlignment_ == Graphics::ANCHOR_RIGHT) x = Extent(layout_.width_) - penX_;
    if (horizontalAlignment_ == Graphics::ANCHOR_CENTER) x = Extent(layout_.width_) / 2 - penX_ / 2;

    for (TextBlock& run : std::span(result_.runs).subspan(firstRunOfLine_)) {
        run.x_ = x;
        run.y_ = lineTop_ + static_cast<float>((lineHeight_ - run.font_->GetHeight()) / 2);
        x += run.width_;
    }
}

/// The line that holds a page tag is not shown: the next one takes its place, or else starts the next page.
void TextLayout::Pass::SkipToLastLineOfPage() {
    const float step = static_cast<float>(layout_.lineSpace_ + lineHeight_);
    // Without a box that holds a whole line there are no pages to fill, and the filling would never end.
    if (step <= 0) return;
    const int linesPerPage = ToInt((layout_.height_ + static_cast<float>(layout_.lineSpace_)) / step);
    if (layout_.height_ == NO_BOX || linesPerPage < 1) return;

    const int linesUsed = ToInt(lineTop_ / step + 0.1f) % linesPerPage;
    const int linesLeft = linesUsed == 0 ? 0 : linesPerPage - linesUsed;
    lineTop_ += step * static_cast<float>(linesLeft - 1);
}

/// A text taller than its box starts at the top.
void TextLayout::Pass::AlignVertically() {
    const float spare = Extent(layout_.height_) - (lineTop_ + static_cast<float>(lineHeight_));
    float offset = 0;
    if (verticalAlignment_ == Graphics::ANCHOR_MIDDLE) offset = spare / 2;
    if (verticalAlignment_ == Graphics::ANCHOR_BOTTOM) offset = spare;
    if (layout_.height_ != NO_BOX) offset = std::max(offset, 0.0f);

    for (TextBlock& run : result_.runs) {
        run.y_ += offset;
    }
}

// ---- Filling runs ----

/// The stretch of the text that a run covers, but for the dropped "<" within it.
std::u16string TextLayout::Pass::ShownText(const TextBlock& run) const {
    const auto start = static_cast<size_t>(run.start_);
    const size_t end = start + static_cast<size_t>(run.length_);
    std::u16string shown;
    size_t from = start;
    for (const size_t dropped : droppedBrackets_) {
        if (dropped < start || dropped >= end) continue;
        shown.append(text_, from, dropped - from);
        from = dropped + 1;
    }
    shown.append(text_, from, end - from);
    return shown;
}

void TextLayout::Pass::OpenRun() {
    TextBlock& run = result_.runs.emplace_back(layout_, font_, color_, 0.0f, 0.0f, blink_);
    run.borderColor_ = borderColor_;
    run.isBold_ = bold_;
    runText_.clear();
    needsNewRun_ = false;
}

/// Extends the current run over the next `length` units of the text.
void TextLayout::Pass::Cover(size_t length) {
    if (needsNewRun_) OpenRun();
    TextBlock& run = result_.runs.back();
    if (run.start_ < 0) run.start_ = static_cast<int>(at_);
    run.length_ = static_cast<int>(at_ + length) - run.start_;
}

void TextLayout::Pass::Append(std::u16string_view character, float width) {
    Cover(character.size());
    runText_ += character;
    MovePen(width);
}

void TextLayout::Pass::MovePen(float width) {
    result_.runs.back().width_ += width;
    penX_ += width;
    result_.width = std::max(result_.width, penX_);
}

}  // namespace quorvel
