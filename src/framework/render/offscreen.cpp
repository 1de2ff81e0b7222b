// Offscreen: its life, its size, the static layer and the transforms.
#include "framework/render/offscreen.h"

#include <algorithm>

#include "framework/app/application.h"
#include "framework/base/config.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/render/blur.h"
#include "framework/render/canvas_paint.h"
#include "framework/render/graphics.h"
#include "framework/render/texel.h"
#include "host/camera.h"
#include "host/renderer.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

using Format = Image::Format;
using Filter = Image::Filter;

/// Puts the cameras of off-screen targets before that of the screen.
constexpr int CAMERA_ORDER_BASE = -100;
/// On this model a target's instance is destroyed only this long after the target is disposed.
constexpr const char* DELAYED_DESTROY_MODEL = "motorola Nexus 6";
constexpr int64_t DELAYED_DESTROY_MILLIS = 5000;
constexpr int TEXTURE_SIDE_MIN = 32;
/// Every device renders targets of the first size, and none is asked for more than the second.
constexpr int RESOLUTION_SAFE = 1024;
constexpr int RESOLUTION_CEILING = 8192;
constexpr int RESOLUTION_ATTEMPTS = 3;
constexpr int BLUR_ITERATIONS = 1;
constexpr float BLUR_SPREAD = 1.0f;

// A side of 100 becomes 128, while 20 is lifted to the minimum of 32, as is an empty layout.
int TextureSide(int size) {
    return std::max(Image::GetPowerOf2Value(size), TEXTURE_SIDE_MIN);
}

}  // namespace

// Leaves the target without an image and outside offscreenList_. The caller has to lay it out or
// resize it before anything reads the image.
Ref<Offscreen> Offscreen::Instantiate(RenderMethod dynamicRender, int order) {
    const auto offscreen = Make<Offscreen>();
    offscreen->DynamicRender = std::move(dynamicRender);
    // Order 5 gives camera order -95; the base keeps orders below 100 negative.
    offscreen->camera_ = host::Camera::Create(CAMERA_ORDER_BASE + order);

    // Each call keeps the target alive to its end, even if a callback disposes it.
    const Weak<Offscreen> self = offscreen;
    // The target owns its camera, so a strong capture here would close a cycle of references
    // between the two.
    offscreen->camera_->onLateUpdate = [self] { self->LateUpdate(); };
    offscreen->camera_->onPostRender = [self] { self->OnPostRender(); };
    offscreen->camera_->onImageEffect = [self](host::RenderTarget& target) {
        // Read at each call, so a change of the flag takes effect without installing a new
        // callback.
        if (self && self->blurEnabled_) {
            Blur::Apply(target, BLUR_ITERATIONS, BLUR_SPREAD);
        }
    };
    return offscreen;
}

Ref<Offscreen> Offscreen::CreateOffscreen(RenderMethod dynamicRender, RenderMethod staticRender, GetLayoutMethod layout,
                                          int order, int density, Weak<Object> layoutOwner) {
    // Checked before the switch of thread, so that the error is raised directly in the caller.
    if (!layout) {
        throw ArgumentNullException("CreateOffscreen: layout");
    }
    return ui::Call([&] {
        const Ref<Offscreen> offscreen = Instantiate(std::move(dynamicRender), order);
        offscreen->StaticRedner = std::move(staticRender);
        offscreen->GetLayout = std::move(layout);
        offscreen->layoutOwner_ = layoutOwner;
        // Zero or a negative density counts as 1, since the layout is multiplied by it.
        offscreen->density_ = std::max(density, 1);
        offscreenList_.push_back(offscreen);
        // No 1 x 1 placeholder image: this first, forced layout makes the image before any caller sees the target.
        offscreen->Layout(true);
        // Made once and kept when the target is replaced, unlike the dynamic context. Until it
        // exists, for instance during the layout above, the static render calls return without
        // effect.
        offscreen->graStatics_ = Make<Graphics>(*offscreen, false);
        return offscreen;
    });
}

void Offscreen::Dispose() {
    // The captured reference keeps the target alive when its entry in the list, perhaps the last
    // other reference, is erased below.
    ui::Run([self = Self(this)] {
        // Again, the instance is destroyed or on its way and the target out of the list: nothing is left to do.
        if (std::exchange(self->dispose_, true)) {
            return;
        }
        // From here on the camera has no target, which is why Resize tests dispose_ before it
        // reads one.
        self->camera_->target = nullptr;
        if (QuorvelPlugin::GetModel() == DELAYED_DESTROY_MODEL) {
            // The wait has a thread of its own, so the UI thread is not held up, and the
            // destruction itself goes back to the UI thread.
            const auto destroyLater = Make<JThread>([self] {
                Thread::Sleep(DELAYED_DESTROY_MILLIS);
                ui::Run([self] { self->DestroyInstance(); });
            });
            destroyLater->Start();
        } else {
            self->DestroyInstance();
        }
        // Done at once even where the destruction is delayed, since DisposeAll loops until the
        // list is empty.
        std::erase(offscreenList_, self);
    });
}

void Offscreen::DestroyInstance() {
    camera_->Destroy();
    // A callback can dispose its own target in the middle of a pass; releasing here would take
    // away the image and the context it is drawing with.
    if (!inPass_) {
        ReleaseResources();
    }
}

void Offscreen::DisposeAll() {
    // Works from the newest target back. The loop relies on each Dispose having erased its entry
    // by the time it returns; a deferred erase would leave the same target at the back.
    while (!offscreenList_.empty()) {
        offscreenList_.back()->Dispose();
    }
}

void Offscreen::ReleaseResources() {
    if (image_) {
        image_->Dispose();
    }
    for (Ref<Graphics>* context : {&graDynamics_, &graStatics_}) {
        // The member is emptied before the disposal, so a second release finds nothing to dispose.
        if (const Ref<Graphics> g = std::exchange(*context, nullptr)) {
            g->Dispose(false);
            // The last painted context would otherwise be handed out still pointing at this freed target.
            if (Graphics::current_ == g) Graphics::current_ = nullptr;
        }
    }
    lastRenderMaterials_.clear();
    // Dropping the callbacks frees what they captured, which could include a reference to this
    // very target.
    DynamicRender = nullptr;
    StaticRedner = nullptr;
    isEmpty_ = true;
}

void Offscreen::LateUpdate() {
    // The temporary painter of the static Render has no layout callback and keeps the size it was
    // given.
    if (!dispose_ && GetLayout) {
        Layout(false);
        postRenderLocK_ = false;
    }
}

void Offscreen::Layout(bool force) {
    // A callback that leaves these values untouched gets the smallest texture, 32 x 32, in the
    // default format.
    int width = 0;
    int height = 0;
    Format format = Format::Default;
    Filter filter = Filter::Default;
    GetLayout(width, height, format, filter);

    // Starts from the requested density in each layout, so a density lowered for a large layout
    // recovers when the layout shrinks.
    useDensity_ = AdjustDensity(width, height, density_);
    Resize(useDensity_ * width, useDensity_ * height, format, filter, force);
    if (useDensity_ > 1) {
        // Divides the rounded texture size, not the layout's: 300 x 200 at density 2 needs 600 x
        // 400, gets 1024 x 512 and reports 512 x 256.
        image_->SetStandardResolution(image_->width_ / useDensity_, image_->height_ / useDensity_);
    } else {
        // A density fallen back to 1 in a texture of the same size would else draw at the last density's size.
        image_->SetStandardResolution(0, 0);
    }
}

// Lowers the density until the long side fits the limit. With a side of 3000, density 4 and a
// limit of 8192, 12000 and 9000 are too long and 6000 fits, so the result is 2. It stops at 1, so
// a layout that is too large by itself keeps its size.
int Offscreen::AdjustDensity(int width, int height, int density) {
    const int longSide = std::max(width, height);
    if (RESOLUTION_MAX == -1 && longSide * density > RESOLUTION_SAFE) {
        RESOLUTION_MAX = ProbeResolution(host::GetMaxTargetSide());
    }
    // Still unknown here means that the long side is at most RESOLUTION_SAFE, so the density can
    // stand.
    if (RESOLUTION_MAX == -1) {
        return density;
    }
    int lowered = density;
    while (lowered > 1 && lowered * longSide > RESOLUTION_MAX) {
        --lowered;
    }
    // The exchange comes last in the condition, so the notice is used up only when it is really
    // logged. The flag is shared by all targets.
    if (lowered != density && Config::DEBUG && !std::exchange(WARNING, true)) {
        Log::Info(Concat("オフスクリーンの解像度が最大サイズを超えたため、density が ", density, " から ", lowered,
                         " へ低下しました。"));
    }
    return lowered;
}

// Tries 8192, 4096 and 2048: a largest side of 5000 gives 4096, and one of 1500 falls through to
// 1024.
int Offscreen::ProbeResolution(int largestSide) {
    int side = RESOLUTION_CEILING;
    for (int attempt = 0; attempt < RESOLUTION_ATTEMPTS; ++attempt, side /= 2) {
        if (side <= largestSide) {
            return side;
        }
    }
    return RESOLUTION_SAFE;
}

// Returns true when the target was replaced, which discards the picture; a change of filter alone
// keeps it.
bool Offscreen::Resize(int width, int height, Format format, Filter filterMode, bool force) {
    // Only a disposed target is without an image, since creation lays the target out at once.
    if (dispose_) {
        return false;
    }
    width = TextureSide(width);
    height = TextureSide(height);
    const host::TextureFormat targetFormat =
        quorvel::Image::ToTextureFormat(quorvel::Image::GetRenderTextureFormat(format));
    const host::TextureFilter filter = quorvel::Image::ToTextureFilter(filterMode);

    const Ref<host::RenderTarget> target = camera_->target;
    const bool replace =
        force || width != target->GetWidth() || height != target->GetHeight() || targetFormat != target->GetFormat();
    // The host keeps every format in full RGBA and reduces the small ones as they are read, so a target always has the
    // format asked for and no substitute is ever reported.
    if (replace) {
        ReplaceTarget(Make<host::RenderTarget>(width, height, targetFormat, filter));
    } else if (filter != target->GetFilter()) {
        target->SetFilter(filter);
    }
    // Set on each call, because a replacement brings a new image and because two image formats may
    // share one texture format.
    image_->alphaType_ =
        quorvel::Image::IsAlphaFormat(format) ? quorvel::Image::ALPHATYPE_ALPHATEST : quorvel::Image::ALPHATYPE_OPAQUE;
    return replace;
}

void Offscreen::ReplaceTarget(Ref<host::RenderTarget> target) {
    if (image_) {
        image_->Dispose();
    }
    // Has to be built before the reference is moved into the camera below, which empties the
    // parameter.
    image_ = Make<quorvel::Image>(target);
    image_->name_ = "Offscreen";
    camera_->target = std::move(target);

    if (graDynamics_) {
        graDynamics_->Dispose(false);
    }
    graDynamics_ = Make<Graphics>(*this, true);
    // The new texture holds no picture, so the dynamic callback must draw, and the next pass must
    // clear first.
    isEmpty_ = true;
    clear_ = true;
}

void Offscreen::Render() {
    ui::Run([this] {
        // The mark stands for a pass already run in this frame, so it is lifted before another is
        // asked for.
        postRenderLocK_ = false;
        camera_->Render();
    });
}

void Offscreen::Render(const Ref<quorvel::Image>& image, RenderMethod render) {
    ui::Run([&] {
        if (IApplication::instance_ && IApplication::instance_->IsRendering()) {
            Log::Info("Offscreen#Render:アプリケーションがレンダリング中の為、この関数は実行出来ません。");
        }
        const Ref<host::Texture2D> texture = image->GetTexture2D();
        const int width = texture->GetWidth();
        const int height = texture->GetHeight();

        // A one-off target that is not listed among the live ones; the guard below disposes it on
        // every way out, including an exception from the callback.
        const Ref<Offscreen> painter = Instantiate(std::move(render), 0);
        painter->camera_->clearColor = host::Color{0, 0, 0, 0};
        const Finally dispose([&] { painter->Dispose(); });
        painter->Resize(width, height, static_cast<Format>(texture->GetFormat()),
                        static_cast<Filter>(texture->GetFilter()), true);
        painter->image_->alphaType_ = image->GetAlphaType();
        painter->camera_->Render();
        // The painter's sides are rounded up, so only part of it is read back. For a picture of
        // 100 x 60 the painter is 128 x 64, and starting at row 64 - 60 = 4 takes its top-left
        // part.
        texture->SetPixels(painter->camera_->target->ReadPixels({0, painter->GetHeight() - height, width, height}));
        // The alpha measured above told of the picture now painted over: kept, see-through paint would draw opaque.
        image->alphaType_ = quorvel::Image::ALPHATYPE_UNKNOWN;
    });
}

void Offscreen::ApplyDensity(Graphics& g) const {
    if (useDensity_ > 1) {
        // The factor is passed in percent: density 2 becomes 200.
        g.Scale(static_cast<float>(useDensity_ * 100));
    }
}

void Offscreen::RenderStatics() {
    if (!graStatics_ || dispose_) {
        return;
    }
    if (StaticRedner) {
        // Reads false while the callback runs and true again afterwards, when a kept picture would
        // still show the old static layer.
        isEmpty_ = false;
        if (const Ref<Graphics> g = CanvasPaint::BeginPaint(graStatics_, CanvasPaint::ALL_MESHES)) {
            // The guard ends the paint even if the callback throws; the callback's result is not
            // used.
            const Finally endPaint([&] { CanvasPaint::EndPaint(g, CanvasPaint::ALL_MESHES); });
            ApplyDensity(*g);
            StaticRedner(*g, *this);
        }
    }
    staticRenderd_ = true;
    isEmpty_ = true;
}

void Offscreen::RenderMultiStatics(int id, const MultiRenderMethod& method) {
    if (!graStatics_ || dispose_) {
        return;
    }
    const Ref<Graphics> g = CanvasPaint::BeginPaint(graStatics_, id);
    const Finally endPaint([&] { CanvasPaint::EndPaint(g, id); });
    ApplyDensity(*g);
    method(*g, *this, id);
    isEmpty_ = true;
}

void Offscreen::RenderAlterStatics(const RenderMethod& method) {
    if (!graStatics_ || dispose_) {
        return;
    }
    const Ref<Graphics> g = CanvasPaint::BeginAlterStaticRender(graStatics_, CanvasPaint::ALL_MESHES);
    // Begin and end run even without a method, which is how a call with null still applies the
    // queued removals.
    const Finally endPaint([&] { CanvasPaint::EndAlterStaticRender(g, CanvasPaint::ALL_MESHES); });
    ApplyDensity(*g);
    if (method) {
        method(*g, *this);
    }
    isEmpty_ = false;
}

void Offscreen::Clear(int r, int g, int b, int a) {
    Clear(Graphics::GetColorOfRGB(r, g, b, a));
}

void Offscreen::Clear(int color) {
    if (dispose_) {
        return;
    }
    host::Color fill = host::ToColor(ArgbToTexel(color));
    if (!quorvel::Image::IsAlphaFormat(image_->format_)) {
        // A format without alpha is filled opaque, whatever alpha the colour carries.
        fill.a = 1;
    }
    isEmpty_ = true;
    ui::Run([&] { host::Clear(host::STATE_CLEAR_COLOR, fill); });
}

host::Matrix4 Offscreen::MakeTransform(float x, float y, float depth, float scaleX, float scaleY) const {
    const auto density = static_cast<float>(useDensity_);
    // At density 2, (10, 20, 3) moves by (20, -40, -3). Y is negated because drawing pixels run
    // downwards, depth because a smaller stored depth is nearer, and density leaves both depth and
    // scale alone.
    return host::Matrix4::TranslateScale({density * x, -(density * y), -depth}, {scaleX, scaleY, 1});
}

void Offscreen::SetStaticsTransform(float x, float y, float depth, float scaleX, float scaleY) {
    SetStaticsTransform(MakeTransform(x, y, depth, scaleX, scaleY));
}

void Offscreen::SetStaticsTransform(const host::Matrix4& matrix) {
    staticTransformGen_ = matrix;
    // Overwrites the transforms set for single ids as well, so those have to be set after this
    // call.
    std::ranges::fill(staticTransform_, matrix);
}

void Offscreen::SetMultiStaticsTransform(int id, int x, int y, int depth, float scaleX, float scaleY) {
    SetMultiStaticsTransform(
        id, MakeTransform(static_cast<float>(x), static_cast<float>(y), static_cast<float>(depth), scaleX, scaleY));
}

void Offscreen::SetMultiStaticsTransform(int id, const host::Matrix4& matrix) {
    if (id >= std::ssize(staticTransform_)) {
        // Skipped ids get the general transform: setting id 3 in a list of one grows it to four,
        // with ids 1 and 2 taking staticTransformGen_.
        staticTransform_.resize(static_cast<size_t>(id) + 1, staticTransformGen_);
    }
    At(staticTransform_, id) = matrix;
}

void Offscreen::SetDynamicsTransform(float x, float y, float depth, float scaleX, float scaleY) {
    SetDynamicsTransform(MakeTransform(x, y, depth, scaleX, scaleY));
}

void Offscreen::SetBlur(bool blur) {
    // Setting the same value again must not restart the blur count.
    if (std::exchange(blur_, blur) == blur) {
        return;
    }
    blurEnabled_ = blur;
    blurFrame_ = 0;
    if (blur) {
        // Removes the tasks already noted on the present picture; turning the blur off does not
        // bring them back.
        image_->textRenderTasks_.clear();
        image_->balloonRenderTasks_.clear();
        image_->touchTasks_.clear();
    }
}

}  // namespace quorvel
