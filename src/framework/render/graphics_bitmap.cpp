// The textured quad in which every picture ends, and the texts, balloons and touch areas that ride on it.
#include <algorithm>

#include "framework/base/config.h"
#include "framework/render/graphics_internal.h"
#include "framework/render/image_atlas.h"
#include "framework/render/mesh_builder.h"
#include "framework/render/offscreen.h"
#include "framework/render/render_shell.h"
#include "framework/text/balloon.h"
#include "framework/text/font.h"

namespace quorvel {
namespace {

/// Draw passes that a grey copy survives without use.
constexpr int GRAYSCALE_VALIDITY = 20;

/// Sources are given in the picture's standard units; a block map has converted them already.
RectF ToPixels(const Image& image, RectF source) {
    if (image.HasOptimize() && !image.HasOptimizeSeb()) return source;
    if (image.standardWidth_ >= 1) {
        const float factor = static_cast<float>(image.width_) / image.standardWidth_;
        source.X *= factor;
        source.Width *= factor;
    }
    if (image.standardHeight_ >= 1) {
        const float factor = static_cast<float>(image.height_) / image.standardHeight_;
        source.Y *= factor;
        source.Height *= factor;
    }
    return source;
}

/// The width or the height of the result is not positive when nothing is left.
RectF ClampedTo(const Image& image, const RectF& source) {
    const float left = std::max(source.X, 0.0f);
    const float top = std::max(source.Y, 0.0f);
    return {left, top, std::min(source.Width + std::min(source.X, 0.0f), image.width_ - left),
            std::min(source.Height + std::min(source.Y, 0.0f), image.height_ - top)};
}

bool HasArea(const RectF& rect) {
    return rect.Width > 0 && rect.Height > 0;
}

/// Slightly inside the source, so that its neighbours are never sampled; v counts upwards.
host::FloatRect TextureRect(const host::Texture& texture, const RectF& source) {
    constexpr float INSET_START = 0.005f;
    constexpr float INSET_END = 0.01f;
    const auto textureWidth = static_cast<float>(texture.GetWidth());
    const auto textureHeight = static_cast<float>(texture.GetHeight());
    const RectangleF inset(source.X + INSET_START, source.Y + INSET_START, source.Right() - INSET_END,
                           source.Bottom() - INSET_END);
    return {inset.left / textureWidth, (textureHeight - inset.bottom) / textureHeight, inset.Width() / textureWidth,
            inset.Height() / textureHeight};
}

Rect WholePixels(float x, float y, float width, float height) {
    constexpr float BIAS = 0.1f;
    return {ToInt(x + BIAS), ToInt(y + BIAS), ToInt(width + BIAS), ToInt(height + BIAS)};
}

String StemOf(const String& path) {
    const String file = path.Substring(path.LastIndexOf(u'/') + 1);
    const int dot = file.LastIndexOf(u'.');
    return dot < 0 ? file : file.Substring(0, dot);
}

Ref<Image> MakeGrayscale(const Image& texture, const Rect& area) {
    host::PixelVector texels = texture.ReadTexels(area.X, area.Y, area.Width, area.Height);
    for (host::Color32& texel : texels) {
        const auto grey = static_cast<uint8_t>((texel.r + texel.g + texel.b) / 3);
        texel = {grey, grey, grey, texel.a};
    }
    const Ref<Image> grey = Image::CreateImage(area.Width, area.Height, Image::Format::ARGB32);
    grey->WriteTexels(0, 0, area.Width, area.Height, texels);
    grey->SetExpiration(true, GRAYSCALE_VALIDITY);
    return grey;
}

/// Maps the coordinates of a picture's tasks to where the picture is being drawn.
struct TaskPlacement {
    TaskPlacement(const RectangleF& to, const RectF& from)
        : dest(to), source(from), scale(std::min(to.Width() / from.Width, to.Height() / from.Height)) {}

    float X(float x) const { return dest.left + scale * (x - source.X); }
    float Y(float y) const { return dest.top + scale * (y - source.Y); }

    RectangleF dest;
    RectF source;
    float scale;
};

void DrawTextTask(Graphics& g, const Image::TextRenderTask& task, const TaskPlacement& place) {
    g.PushFont(*task.Font);
    const Finally popFont([&] { g.PopFont(); });
    g.font_->SetSize(ToPixel(place.scale * task.Font->usedSize_), false);
    g.DrawString(task.Text, place.X(task.X), place.Y(task.Y), task.Anchor, task.Color);
}

void DrawBalloonTask(Graphics& g, const Image::BalloonRenderTask& task, const TaskPlacement& place) {
    constexpr size_t TRANSLATION_Y = 13;
    host::Matrix4 transform;
    if (task.Offscreen) {
        transform = task.Offscreen->dynamicTransform_;
        transform.m[TRANSLATION_Y] = -transform.m[TRANSLATION_Y];
    }
    Balloon& balloon = *task.Balloon;
    const Finally restoreScale([&balloon, saved = balloon.scale2_] { balloon.scale2_ = saved; });
    balloon.scale2_ *= place.scale;
    balloon.Draw(g, place.X(task.X), place.Y(task.Y), transform);
}

/// Texts and balloons are drawn over an off-screen picture, not into it, to be as sharp as the screen allows.
void DrawTasks(Graphics& g, const Image& image, const RectangleF& dest, const RectF& source) {
    if (image.textRenderTasks_.empty() && image.balloonRenderTasks_.empty()) return;
    g.ClipRect(dest.left, dest.top, dest.Width(), dest.Height(), true);
    Font::PushLocalizeSetting(false);
    const Finally restore([&] {
        Font::PopLocalizeSetting();
        g.PopClip();
    });

    const TaskPlacement place(dest, source);
    for (const Image::TextRenderTask& task : image.textRenderTasks_) {
        DrawTextTask(g, task, place);
    }
    if (!image.IsRenderBalloon) return;
    for (const Image::BalloonRenderTask& task : image.balloonRenderTasks_) {
        DrawBalloonTask(g, task, place);
    }
}

}  // namespace

TextureSource GetTextureSource(const Ref<Image>& image) {
    if (!image->IsInAtlas()) return {image};
    const AtlasRegion& region = *image->atlasRegion_;
    const Ref<Image> page = region.Atlas->GetImage();
    page->SetAlphaType(image->GetAlphaType());
    return {page, static_cast<float>(region.X), static_cast<float>(region.Y)};
}

/// `area` is the rectangle in the picture's own pixels, `texels` the same in the image that holds them.
Ref<Image> Graphics::GetGrayscaleImage(const Ref<Image>& image, const Image& texture, const Rect& area,
                                       const Rect& texels) {
    const auto found = std::ranges::find_if(grayscaleImages_, [&](const GrayscaleImage& copy) {
        return copy.X == area.X && copy.Y == area.Y && copy.Width == area.Width && copy.Height == area.Height &&
               copy.Source == image;
    });
    if (found != grayscaleImages_.end()) {
        if (!found->Image->IsDisposed()) {
            found->Image->checkCount_ = Config::checkCount_;
            return found->Image;
        }
        grayscaleImages_.erase(found);
    }
    const Ref<Image> grey = MakeGrayscale(texture, texels);
    grey->SetName(StemOf(image->GetName()) + "_grayscale");
    grayscaleImages_.push_back({image, grey, area.X, area.Y, area.Width, area.Height});
    return grey;
}

void Graphics::_drawBitmap(const Ref<Image>& image, float dx, float dy, float width, float height, float sx, float sy,
                           float swidth, float sheight) {
    image->CheckUse();
    auto [texture, offsetX, offsetY] = GetTextureSource(image);
    if (!texture->image_) return;
    RectF source = ToPixels(*image, {sx, sy, swidth, sheight});
    source.X += offsetX;
    source.Y += offsetY;
    RectF request = source;
    RectF texels = ClampedTo(*texture, request);

    // A grey copy is keyed on, and read from, the part of the source that lies on the picture: a source that hangs
    // over the picture's edge would otherwise read pixels that are not there, and the picture would not be drawn.
    if (blendMode_ == BLEND_GRAYSCALE && As<host::Texture2D>(texture->image_)) {
        const Rect whole = WholePixels(texels.X, texels.Y, texels.Width, texels.Height);
        const Rect inside(ClampedTo(*texture, whole));
        if (!HasArea(inside)) return;
        texture = GetGrayscaleImage(
            image, *texture, WholePixels(texels.X - offsetX, texels.Y - offsetY, texels.Width, texels.Height), inside);
        request = {0, 0, texels.Width, texels.Height};
        texels = ClampedTo(*texture, request);
    }
    // Touch copies, texts and balloons keep the picture's own source: the grey copy's (0, 0) would shift them.

    const RectangleF gravityKeys = RectangleF::FromSize(dx, dy, width, height);
    const RenderQueueScope queue(*this, image->renderQueue_);
    const RenderMatrixScope pivot(*this, dx, dy);
    // Only a screen context registers the touch copies, as image drawing sets out, so the division by the surface's
    // scale that a context not for the screen would make never applies.
    if (isGUI_) {
        for (const Image::TouchTask& task : image->touchTasks_) {
            RenderShell::Get().RegisterTouchTask(task, dx - source.X, dy - source.Y);
        }
    }
    const std::optional<host::FloatRect> uv = CachedTextureRect(texture, request, texels);
    if (!uv) return;

    const RectangleF dest = RectangleF::FromSize(dx, dy, width, height);
    DrawPictureQuad(*image, texture, Expanded(dest), *uv, gravityKeys);
    if (isGUI_) DrawTasks(*this, *image, dest, source);
    NoteImageDrawn(*image, ToInt(texels.Width * texels.Height));
}

std::optional<host::FloatRect> Graphics::CachedTextureRect(const Ref<Image>& texture, const RectF& request,
                                                           const RectF& texels) {
    RenderCache& cache = renderCache_;
    const int alphaType = texture->GetAlphaTypeToDraw();
    const bool same = !cache.Empty && cache.Texture == texture && cache.AlphaType == alphaType;
    cache.Texture = texture;
    cache.AlphaType = alphaType;
    if (!same) cache.Empty = true;
    const std::array<float, 4> source = {request.X, request.Y, request.Width, request.Height};
    if (!same || source != cache.Source) {
        cache.Source = source;
        cache.Valid = HasArea(texels);
        if (cache.Valid) cache.SourceRect = TextureRect(*texture->image_, texels);
    }
    if (!cache.Valid) return std::nullopt;
    return cache.SourceRect;
}

/// True when a picture needs nothing but placing and clipping.
bool Graphics::IsPlainGUI() const {
    return IsRenderGUIMode() && renderIsReplace_ && (blendMode_ == BLEND_NONE || blendMode_ == BLEND_GRAYSCALE) &&
           !renderForceMaterial_ && localMatrixStack_.empty() && !setFigureClip_ && !useFigureClip_;
}

void Graphics::DrawPictureQuad(Image& image, const Ref<Image>& texture, const RectangleF& place,
                               const host::FloatRect& uv, const RectangleF& gravityKeys) {
    if (IsPlainGUI()) {
        UpdateGUIGroup();
        const RectangleF rect = GetTransRect(place);
        // The picture's own alpha type decides, also when a grey copy or an atlas page holds its texels.
        host::DrawGuiTexture({rect.left, rect.top, rect.Width(), rect.Height()}, *texture->image_, uv,
                             image.GetAlphaType() != Image::ALPHATYPE_OPAQUE, guiGroupRect_);
        LogDrawCall(image);
        return;
    }

    Quad corners = GetTransRectGL(place);
    if (beginFillCount_ > 0) SnapToGravityPoints(corners, gravityKeys);

    RenderCache& cache = renderCache_;
    if (!cache.Empty && !IsRenderGUIMode()) {
        for (size_t pass = 0; pass < cache.Count; ++pass) {
            cache.Meshes[pass]->AddQuad(corners, uv.x, uv.y, uv.width, uv.height, cache.Colors[pass]);
        }
        return;
    }

    UpdateGLClip();
    const float right = uv.x + uv.width;
    const float top = uv.y + uv.height;
    std::array<host::Vertex, 4> vertices = {{{corners[0].x, corners[0].y, 0, uv.x, top},
                                             {corners[1].x, corners[1].y, 0, right, top},
                                             {corners[2].x, corners[2].y, 0, right, uv.y},
                                             {corners[3].x, corners[3].y, 0, uv.x, uv.y}}};
    Submit({.logImage = &image,
            .texture = texture,
            .vertices = vertices,
            .indices = QUAD_INDICES,
            .colors = {&host::COLOR_WHITE, 1},
            .cached = !IsRenderGUIMode()});
}

}  // namespace quorvel
