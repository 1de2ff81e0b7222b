// The drawing context's font stack, the automatic-layout switch and the cache of font textures.
#include <algorithm>
#include <map>
#include <thread>
#include <vector>

#include "framework/render/graphics_internal.h"
#include "framework/render/render_shell.h"
#include "framework/text/font.h"
#include "framework/text/language.h"

namespace quorvel {
namespace {

constexpr int REDUCED_FONT_SIZE_MIN = 5;
constexpr int FONT_FITS = -1;

/// Beyond this many font textures, one that has been unused for more than `CROWDED_AGE_MAX` frames makes room.
constexpr size_t FONT_TEXTURES_MAX = 100;
constexpr int CROWDED_AGE_MAX = 5;
constexpr int FONT_TEXTURE_AGE_MAX = 40;

struct FontTexture {
    /// Stamped with the current frame.
    FontTexture(String text, Ref<quorvel::Image> image, int color, int size, bool bold)
        : Text(std::move(text)),
          Color(color),
          Size(size),
          Bold(bold),
          LastFrame(RenderShell::Get().GetTotalFrames()),
          Image(std::move(image)) {}

    int GetAge() const { return RenderShell::Get().GetTotalFrames() - LastFrame; }

    void Dispose() {
        if (Image) Image->Dispose();
        Image = nullptr;
    }

    String Text;
    /// The text colour as RGB: one opaque texture serves every alpha, which is applied as it is drawn.
    int Color = 0;
    int Size = 0;
    bool Bold = false;
    int LastFrame = 0;
    Ref<quorvel::Image> Image;
};

/// The most recently used comes first.
std::vector<FontTexture> fontTextureList_;

/// Each thread's stack of the automatic-layout switch, kept only while it is not empty, and guarded by the world lock,
/// which every thread that draws holds. A thread_local with a destructor would be registered with the dynamic loader
/// at each thread's first use, and that waits while another thread loads a library, as the start does beside the
/// first frames.
/// The pushed values of the automatic layout, a stack for each thread; each stack's size is its thread's
/// `autoTextLayoutCount_`.
std::map<std::thread::id, std::vector<bool>> autoTextLayoutStack_;

/// The calling thread's stack; null when it is empty.
std::vector<bool>* AutoTextLayoutStack() {
    if (autoTextLayoutStack_.empty()) return nullptr;
    const auto found = autoTextLayoutStack_.find(std::this_thread::get_id());
    return found != autoTextLayoutStack_.end() ? &found->second : nullptr;
}

void MakeRoomForFontTexture() {
    if (fontTextureList_.size() <= FONT_TEXTURES_MAX || fontTextureList_.back().GetAge() <= CROWDED_AGE_MAX) return;
    fontTextureList_.back().Dispose();
    fontTextureList_.pop_back();
}

}  // namespace

void Graphics::SetFont(const Font& font) {
    const bool useFontTexture = font_->useFontTexture_;
    font_->Copy(font);
    font_->useFontTexture_ = useFontTexture;
    font_->AdjustFontSize(scale_);
}

Ref<Font> Graphics::GetFont(Ref<Font> copy) const {
    if (!copy) copy = Make<Font>();
    copy->Copy(*font_);
    return copy;
}

void Graphics::PushFont() {
    if (fontCount_ == fontStack_.size()) fontStack_.push_back(Make<Font>());
    fontStack_[fontCount_++]->Copy(*font_);
}

void Graphics::PushFont(const Font& font) {
    PushFont();
    SetFont(font);
}

void Graphics::PushFont(int fontSize) {
    PushFont();
    font_->SetSize(fontSize, true);
    font_->AdjustFontSize(scale_);
}

void Graphics::PopFont() {
    if (fontCount_ > 0) SetFont(*fontStack_[--fontCount_]);
}

int Graphics::GetFontSize(int widthMax, const std::vector<String>& strings) {
    const auto allFit = [&] {
        return std::ranges::all_of(strings,
                                   [&](const String& text) { return StringWidth(Language::LT(text)) <= widthMax; });
    };
    if (allFit()) return FONT_FITS;
    for (int size = font_->usedSize_ - 1; size > REDUCED_FONT_SIZE_MIN; --size) {
        PushFont(size);
        const Finally popFont([this] { PopFont(); });
        if (allFit()) return size;
    }
    return REDUCED_FONT_SIZE_MIN;
}

int Graphics::BeginReduceFont(int widthMax, const std::vector<String>& strings) {
    const int size = Language::IsShortWords() ? FONT_FITS : GetFontSize(widthMax, strings);
    if (size == FONT_FITS) return 0;
    const int reduction = font_->usedSize_ - size;
    PushFont(size);
    beginReduceFont_ = true;
    return reduction;
}

void Graphics::EndReduceFont() {
    if (std::exchange(beginReduceFont_, false)) PopFont();
}

void Graphics::PushAutoTextLayout(bool enable) {
    autoTextLayoutStack_[std::this_thread::get_id()].push_back(enable);
}

bool Graphics::PopAutoTextLayout() {
    std::vector<bool>* stack = AutoTextLayoutStack();
    if (stack == nullptr) return autoTextLayout_;
    const bool top = stack->back();
    stack->pop_back();
    if (stack->empty()) autoTextLayoutStack_.erase(std::this_thread::get_id());
    return top;
}

bool Graphics::PeekAutoTextLayout() {
    const std::vector<bool>* stack = AutoTextLayoutStack();
    return stack != nullptr ? stack->back() : autoTextLayout_;
}

void Graphics::ClearAutoTextLayout() {
    if (!autoTextLayoutStack_.empty()) autoTextLayoutStack_.erase(std::this_thread::get_id());
}

void Graphics::PushFontTexture(bool use) {
    useFontTextureStack_.push_back(std::exchange(font_->useFontTexture_, use));
}

void Graphics::PopFontTexture() {
    if (const auto saved = PopTop(useFontTextureStack_)) font_->useFontTexture_ = *saved;
}

// The label style's text colour is the current colour's whenever no label is being drawn: `SetColor` sets both, and a
// label's tint for the render mode is undone once it is drawn. So these two ask with the current colour.
Ref<Image> Graphics::GetFontTexture(const String& text) {
    return FindFontTexture(text, ArgbToColor(color_), false);
}

Ref<Image> Graphics::GetFontTextureBold(const String& text) {
    return FindFontTexture(text, ArgbToColor(color_), true);
}

Ref<Image> Graphics::FindFontTexture(const String& text, const host::Color& color, bool bold) {
    RenderShell& shell = RenderShell::Get();
    // Made opaque: a hit ignores alpha, so a texture made in a faded colour would show faded at every alpha after.
    FontTexture wanted(OrNull(text), nullptr, ColorToRgb(color), labelSize_ * Font::GetFontTextureScale() / 100, bold);
    const auto found = std::ranges::find_if(fontTextureList_, [&](const FontTexture& entry) {
        return entry.Bold == bold && entry.Size == wanted.Size && entry.Color == wanted.Color &&
               entry.Text == wanted.Text;
    });
    if (found != fontTextureList_.end()) {
        found->LastFrame = wanted.LastFrame;
        std::rotate(fontTextureList_.begin(), found, found + 1);
        return fontTextureList_.front().Image;
    }

    MakeRoomForFontTexture();
    const int outlineWidth = ToInt(outlineWidth_ * scale_ / PERCENT);
    wanted.Image =
        bold ? shell.MakeFontTextureBold(wanted.Text, wanted.Color, wanted.Size, outlineWidth, outlineQuality_)
             : shell.MakeFontTexture(wanted.Text, wanted.Color, wanted.Size);
    if (wanted.Image) fontTextureList_.insert(fontTextureList_.begin(), wanted);
    return wanted.Image;
}

void Graphics::RemoveExpiredFontTextures() {
    for (size_t i = fontTextureList_.size(); i-- > 0;) {
        if (fontTextureList_[i].GetAge() > FONT_TEXTURE_AGE_MAX) {
            fontTextureList_[i].Image->Dispose();
            fontTextureList_.erase(fontTextureList_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Graphics::DrawFontTexture(const String& text, float x, float y, const host::Color& color) {
    const Ref<Image> image = FindFontTexture(text, color, FontTextureBold_);
    if (!image) return;

    const int alpha = ToInt(color.a * RATIO_MAX);
    PushRenderMode();
    const Finally popMode([this] { PopRenderMode(); });
    if (alpha < RATIO_MAX) SetRenderMode(OP_ADD, alpha);
    const float outline = FontTextureBold_ ? outlineWidth_ : 0;
    const float pixelsPerUnit = scale_ / PERCENT;
    DrawScaledImage(image, x - outline, y - outline, image->width_ / pixelsPerUnit, image->height_ / pixelsPerUnit, 0,
                    0, image->width_, image->height_);
}

}  // namespace quorvel
