// The drawing context's life cycle, state snapshots and colour conversions.
#include "framework/render/graphics.h"

#include "framework/render/graphics_internal.h"
#include "framework/render/image.h"
#include "framework/render/mesh_manager.h"
#include "framework/render/offscreen.h"
#include "framework/text/font.h"
#include "framework/text/text_layout.h"
#include "host/screen.h"

namespace quorvel {
namespace {

constexpr float CHANNEL_MAX = 255;

/// The bias keeps n / 255 from coming back as n - 1.
int ToChannel(float unit) {
    return ToInt(unit * CHANNEL_MAX + 0.001f);
}

/// `ToChannel` clamped to 0..255 in one pass: NaN and what lies below 1 give 0, what reaches 255 gives 255.
int ToClampedChannel(float unit) {
    const float scaled = unit * CHANNEL_MAX + 0.001f;
    // Written as a negation because every comparison with NaN is false; NaN thus leaves here and
    // never reaches `ToInt`.
    if (!(scaled >= 1.0f)) return 0;
    if (scaled >= CHANNEL_MAX) return 255;
    return ToInt(scaled);
}

}  // namespace

std::optional<Graphics::StretchArea> Graphics::stretchArea_;

// Each constructor makes its mesh manager before `Init`, and so with the depth bits of the screen.

Graphics::Graphics() : isGUI_(true) {
    meshManList_.push_back(Make<MeshManager>(*this, nullptr, true));
    Init(nullptr);
}

Graphics::Graphics(const Ref<Image>& img) {
    meshManList_.push_back(Make<MeshManager>(*this, nullptr, true));
    Init(img);
}

Graphics::Graphics(Offscreen& offscreen, bool dynamic) : offscreen_(dynamic ? &offscreen : nullptr) {
    meshManList_.push_back(Make<MeshManager>(*this, &offscreen, dynamic));
    Init(offscreen.GetImage());
}

// Defined here because the header only declares `GLText` and `GrayscaleImage`, and destroying the
// vectors of them needs the complete types.
Graphics::~Graphics() = default;

void Graphics::Init(const Ref<Image>& img) {
    SetImageExpand(DefaultImageExpand);
    render_ = img;
    width_ = img ? img->width_ : host::GetScreenWidth();
    height_ = img ? img->height_ : host::GetScreenHeight();
    renderRect_ = {0, 0, width_, height_};
    linearFilter_ = true;
    scale_ = PERCENT;

    // The font is made once and then put back to its defaults, so a context that is bound again
    // keeps the same object.
    if (!font_) font_ = Make<Font>();
    font_->Init();
    font_->AdjustFontSize(scale_);
    font_->useFontTexture_ = DefaultUseFontTexture;
    useFontTextureStack_.clear();

    localMatrixStack_.clear();
    localCoordinates_.clear();
    backupWorldMatrix_.clear();
    UpdateWorldMatrix();
    SetRenderMode();
    ClearGravityPoints();
}

// Drops the saved entries without restoring any of them, so the live values stay as they are and
// the caller has to set them, as `ResetRender` does.
void Graphics::ResetStacks() {
    stackState_.clear();
    renderModeStack_.clear();
    blendModeStack_.clear();
    renderQueueStack_.clear();
    depthOffsetStack_.clear();
    clipStack_.clear();
    clipEnableStack_.clear();
    imageClipStack_.clear();
    cullingStack_.clear();
    originStack_.clear();
    localMatrixStack_.clear();
    localCoordinates_.clear();
    backupWorldMatrix_.clear();
    imageExpandStack_.clear();
    fontCount_ = 0;
    ClearAutoTextLayout();
}

void Graphics::ResetRender() {
    // No GUI text style is kept to be made or reset here: text is drawn with the context's own font and colour.
    guiGroupRect_.reset();
    Font::UnlockLocalizeSetting();
    Font::ClearLocalizeSettings();
    ResetStacks();
    // The expansion is static, so resetting one context resets it for all of them.
    SetImageExpand(DefaultImageExpand);
    fontScaleOffsetEnable_ = true;
    ClearImageClip();
    ClearCulling();
    renderCache_.Reset();

    // Clip operations are refused while clipping is off, so it is switched on for the render
    // rectangle and clip resets below. The second `SetClipEnable` then sets the default: on for
    // the screen, off for other contexts.
    SetClipEnable(true);
    ClearRenderRect();
    SetRenderMode();
    SetFlipMode(FLIP_NONE);
    SetColor(BLACK);
    ClearClip();
    SetRenderQueue(0);
    SetClipEnable(isGUI_);

    TextLayout::pictographVisible_ = true;
    meshId_ = 0;
    SetBlendMode(BLEND_NONE, 0);
    font_->Init();
    depthOffset_ = 0;
    cameraDepth_ = 0;
    scale_ = PERCENT;
    setFigureClip_ = false;
    useFigureClip_ = false;
    UpdateWorldMatrix();
}

void Graphics::Dispose(bool keep) {
    if (keep) return;
    // The cache would otherwise keep the builders of the managers cleared here alive.
    renderCache_ = {};
    for (auto manager = meshManList_.rbegin(); manager != meshManList_.rend(); ++manager) {
        if (*manager) (*manager)->Clear();
    }
    // One null slot stays, so the list still has an entry for mesh id 0, and loops that test for
    // null pass over it.
    meshManList_.assign(1, nullptr);
}

void Graphics::Screen(int w, int h) {
    constexpr int SIDE_WITHOUT_PICTURE = 1024;
    const int width = render_ ? render_->width_ : SIDE_WITHOUT_PICTURE;
    const int height = render_ ? render_->height_ : SIDE_WITHOUT_PICTURE;

    // The fill has to cover the target from its corner whatever transform is in force, so the
    // world matrix is the identity while it is drawn and is put back afterwards.
    backupMatrix_ = std::exchange(worldMatrix_, Matrix());
    UpdateScreenMatrix();
    // Black adds nothing, so what remains is the target times 127/255, about half as bright: a
    // channel of 200 becomes about 100.
    SetRenderMode(OP_ADD, 128, 127);
    SetColor(BLACK);
    FillRect(0, 0, width, height);
    SetRenderMode();
    worldMatrix_ = backupMatrix_;
    SetMatrix(backupMatrix_);
    // On a side of 1024, a `w` of 800 starts at (1024 - 800) / 2 = 112. A size larger than the
    // target gives a negative corner. This call also resets the origin and the clip.
    SetRenderRect((width - w) / 2, (height - h) / 2, w, h);
}

// Saves only how deep each stack is, not the values in force. A value that is set without a push
// is therefore not restored by `EndState`.
void Graphics::BeginState() {
    stackState_.push_back({
        .Clip = clipStack_.size(),
        .Font = fontCount_,
        .RenderMode = renderModeStack_.size(),
        .Matrix = localMatrixStack_.size(),
        .BlendMode = blendModeStack_.size(),
        .ClipEnable = clipEnableStack_.size(),
        .Origin = originStack_.size(),
        .RenderQueue = renderQueueStack_.size(),
        .ImageClip = imageClipStack_.size(),
        .Culling = cullingStack_.size(),
        .ImageExpand = imageExpandStack_.size(),
    });
}

void Graphics::EndState() {
    const std::optional<StackState> state = PopTop(stackState_);
    // An `EndState` without a matching `BeginState` finds nothing saved and changes nothing.
    if (!state) return;
    // Goes through the pop methods rather than cutting the stacks short, because each pop also
    // puts the saved value back in force. `depth` is a copy taken before the first pop: a clip
    // stack saved at 2 and now at 5 gets three calls of `PopClip`. A stack already at or below its
    // saved depth is left alone.
    const auto popDownTo = [this](size_t depth, size_t savedDepth, void (Graphics::*pop)()) {
        for (; depth > savedDepth; --depth) {
            (this->*pop)();
        }
    };
    popDownTo(clipStack_.size(), state->Clip, &Graphics::PopClip);
    // Fonts are counted by `fontCount_`, since `fontStack_` also holds spare slots and its size
    // would give too many pops.
    popDownTo(fontCount_, state->Font, &Graphics::PopFont);
    popDownTo(renderModeStack_.size(), state->RenderMode, &Graphics::PopRenderMode);
    popDownTo(localMatrixStack_.size(), state->Matrix, &Graphics::PopMatrix);
    popDownTo(blendModeStack_.size(), state->BlendMode, &Graphics::PopBlendMode);
    popDownTo(clipEnableStack_.size(), state->ClipEnable, &Graphics::PopClipEnable);
    popDownTo(originStack_.size(), state->Origin, &Graphics::PopOrigin);
    popDownTo(renderQueueStack_.size(), state->RenderQueue, &Graphics::PopRenderQueue);
    popDownTo(imageClipStack_.size(), state->ImageClip, &Graphics::PopImageClip);
    popDownTo(cullingStack_.size(), state->Culling, &Graphics::PopCulling);
    popDownTo(imageExpandStack_.size(), state->ImageExpand, &Graphics::PopImageExpand);
}

host::Color Graphics::ArgbToColor(int argb) {
    const ARGB channels = GetColorElements(argb);
    return {channels.R / CHANNEL_MAX, channels.G / CHANNEL_MAX, channels.B / CHANNEL_MAX, channels.A / CHANNEL_MAX};
}

host::Color Graphics::RgbToColor(int rgb) {
    // `BLACK` has only the alpha bits set, so this makes the colour opaque, whatever its top byte
    // held, and leaves red, green and blue unchanged.
    return ArgbToColor(rgb | BLACK);
}

int Graphics::ColorToArgb(const host::Color& color) {
    // Clamping keeps each channel within its own 8 bits. An alpha of 128 or more sets the sign
    // bit, so the packed colour is then a negative int.
    return ToClampedChannel(color.a) << 24 | ToClampedChannel(color.r) << 16 | ToClampedChannel(color.g) << 8 |
           ToClampedChannel(color.b);
}

int Graphics::ColorToRgb(const host::Color& color) {
    // The alpha of `color` is ignored. A channel above 1 would spill into its neighbour: a green
    // of 1.1 becomes 280, or 0x118, whose top bit lands in the lowest bit of red.
    return BLACK | ToChannel(color.r) << 16 | ToChannel(color.g) << 8 | ToChannel(color.b);
}

}  // namespace quorvel
