// How a primitive passes through the render passes to the screen or into a mesh, and how meshes are flushed.
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/base/profiler.h"
#include "framework/render/graphics_internal.h"
#include "framework/render/image.h"
#include "framework/render/material_manager.h"
#include "framework/render/mesh_manager.h"
#include "framework/render/offscreen.h"
#include "framework/render/render_pass.h"
#include "host/renderer.h"
#include "host/screen.h"

namespace quorvel {
namespace {

/// Exactly 1 when rounding alone keeps it from that.
float MeanAlpha(std::span<const host::Color> colors) {
    constexpr float NEARLY_OPAQUE = 0.999f;
    if (colors.empty()) return 1;
    float sum = 0;
    for (const host::Color& color : colors) {
        sum += color.a;
    }
    const float mean = sum / colors.size();
    return mean >= NEARLY_OPAQUE ? 1 : mean;
}

void PaintVertices(std::span<host::Vertex> vertices, std::span<const host::Color> colors) {
    host::Color32 color;
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (i < colors.size()) color = host::ToColor32(colors[i]);
        vertices[i].color = color;
    }
}

std::span<const uint32_t> AsUnsigned(std::span<const int> indices) {
    return {reinterpret_cast<const uint32_t*>(indices.data()), indices.size()};
}

}  // namespace

void LogDrawCall(const char* name) {
    if (Log::IsLoggingDrawCall) Log::AddLogDrawCall(String(name), 1);
}

void LogDrawCall(const Image& image) {
    if (Log::IsLoggingDrawCall) Log::AddLogDrawCall(&image, 1);
}

void NoteShapeDrawn() {
    if (Config::COUNT_ENABLE) ++Config::drawShapeCount_;
}

void NoteImageDrawn(Image& image, int area) {
    if (Config::COUNT_ENABLE) {
        ++Config::drawImageCount_;
        Config::drawImageArea_ += area;
        if (image.checkCount_ != Config::checkCount_) Config::drawSourceImageArea_ += image.width_ * image.height_;
    }
    image.checkCount_ = Config::checkCount_;
}

RenderPassList Graphics::GetRenderPass(Image* image) const {
    RenderPassList passes;
    if (renderForceMaterial_) {
        passes.Add({.RenderOperator = OP_REPL,
                    .RenderSrcRatio = RATIO_MAX,
                    .RenderDstRatio = 0,
                    .Material = renderForceMaterial_});
        return passes;
    }

    const int op = renderOperator_;
    const int src = renderSrcRatio_;
    const int dst = renderDstRatio_;
    if (renderIsReplace_ || setFigureClip_ || (op != OP_ADD && op != OP_SUB)) {
        passes.Add({.colorRatio_ = src});
    } else if (src + dst == RATIO_MAX) {
        passes.Add({op, src, dst, RATIO_MAX, src});
    } else {
        // Blending cannot weigh both sides freely: darken the target first, then add or subtract the source.
        if (dst < RATIO_MAX) passes.Add({op, 0, dst, RATIO_MAX, RATIO_MAX - dst});
        if (src > 0) passes.Add({op, src, RATIO_MAX, RATIO_MAX, src});
    }

    // Only opaque pixels may write depth, so a batched picture of both kinds is drawn in two parts.
    if (!IsRenderGUIMode() && image != nullptr && image->GetAlphaType() == Image::ALPHATYPE_OPATRANS) {
        passes.SplitByOpacity();
    }
    return passes;
}

void Graphics::Submit(const Primitive& primitive) {
    if (primitive.cached) renderCache_.Reset();
    size_t passCount = 0;
    for (RenderPass& pass : GetRenderPass(primitive.texture.Get())) {
        pass.Begin(*this);
        const Finally endPass([&] { pass.End(*this); });
        SubmitPass(primitive, pass, passCount++);
    }
    if (primitive.cached) {
        renderCache_.Count = passCount;
        renderCache_.Empty = false;
    }
}

void Graphics::SubmitPass(const Primitive& primitive, const RenderPass& pass, size_t passIndex) {
    static std::vector<host::Color> colors;
    colors.clear();
    for (const host::Color& color : primitive.colors) {
        colors.push_back(primitive.texture ? pass.ShadePicture(*this, color) : pass.ShadeShape(*this, color));
    }
    PaintVertices(primitive.vertices, colors);

    MaterialManager& materials = MaterialManager::GetInstance();
    const Ref<Material> material = pass.Material
                                       ? materials.GetMaterial(*pass.Material, primitive.texture)
                                       : materials.GetMaterial(*this, primitive.texture, colors, MeanAlpha(colors),
                                                               false, pass.opaqueTransOrder_, false, false, false);
    if (IsRenderGUIMode()) {
        material->SetPass(0);
        // A shape with nothing to fill, such as an arc of no sweep, still counts as drawn.
        if (!primitive.indices.empty()) {
            Material::DrawImmediate(primitive.kind, primitive.vertices, AsUnsigned(primitive.indices));
        }
        if (primitive.logImage != nullptr) {
            LogDrawCall(*primitive.logImage);
        } else {
            LogDrawCall(primitive.logName);
        }
        return;
    }

    Ref<MeshBuilder> builder = GetMeshManager().GetMeshBuilder(material);
    builder->ReadyAddition();
    for (const host::Vertex& vertex : primitive.vertices) {
        builder->AddVertex(vertex);
    }
    builder->AddIndicies(primitive.indices);
    if (primitive.cached) {
        renderCache_.Meshes[passIndex] = std::move(builder);
        renderCache_.Colors[passIndex] = primitive.vertices.front().color;
    }
}

MeshManager& Graphics::GetMeshManager(int id) {
    return *At(meshManList_, id);
}

void Graphics::SetCurrentMeshManager(int id) {
    if (id >= std::ssize(meshManList_)) meshManList_.resize(static_cast<size_t>(id) + 1);
    Ref<MeshManager>& manager = At(meshManList_, id);
    if (!manager) {
        manager = GetMeshManager(0).MakeSibling();
        manager->BeginMesh();
    }
    meshId_ = id;
    // The cache holds a builder of the manager that was current: the next picture of the same texture would otherwise
    // be added to that manager, and drawn with its transform.
    renderCache_.Reset();
}

void Graphics::BeginMeshRecord() {
    MeshManager& manager = GetMeshManager();
    manager.meshRecord_ = Make<MeshRecord>();
    manager.meshRecordList_.push_back(manager.meshRecord_);
}

Ref<MeshRecord> Graphics::EndMeshRecord() {
    return std::exchange(GetMeshManager().meshRecord_, nullptr);
}

void Graphics::BeginMeshFrames() {
    // New frames may drop the builders a cached draw points at; emptying the cache costs only a repeat draw's reuse.
    renderCache_.Reset();
    for (const Ref<MeshManager>& manager : meshManList_) {
        if (manager) manager->BeginMesh();
    }
}

void Graphics::BeginGLRender(bool clipEnable) {
    if (offscreen_ != nullptr || !isGUI_) return;
    if (glRender_) {
        FlushGLRender();
    } else {
        BeginMeshFrames();
        glTextList_.clear();
        glRender_ = true;
    }
    ++glRenderCount_;
    glMatrix_ = {};
    PushClipEnable(clipEnable);
}

void Graphics::EndGLRender(bool force) {
    if (offscreen_ != nullptr || !isGUI_ || !glRender_) return;
    PopClipEnable();
    renderCache_.Reset();
    if (--glRenderCount_ > 0 && !force) return;

    FlushGLRender();
    glRenderCount_ = 0;
    glRender_ = false;
}

void Graphics::FlushGLRender(bool meshOnly) {
    if (offscreen_ != nullptr || !isGUI_ || !glRender_) return;
    const auto sample = Profiler::BeginSample("FlushGLRender");
    constexpr int SCREEN_DEPTH_RANGE = -100;
    const auto cameraShift = static_cast<float>(cameraDepth_ * SCREEN_DEPTH_RANGE / MeshManager::DEPTH_MAX);
    const host::Matrix4 transform = glMatrix_ * host::Matrix4::Translate({0, 0, cameraShift});
    for (const Ref<MeshManager>& manager : meshManList_) {
        if (!manager) continue;
        manager->EndMesh();
        manager->RenderMesh(transform);
    }
    if (!meshOnly) DrawQueuedLabels();
    GLClear(true, false, false);
    BeginMeshFrames();
}

/// Renders what has been batched so far, where the context can.
void Graphics::FlushBatch() {
    if (offscreen_ != nullptr) {
        offscreen_->Flush();
    } else {
        FlushGLRender(true);
    }
    renderCache_.Reset();
}

void Graphics::GLClear(bool clearDepth, bool clearColor, bool clearStencil, int color) {
    MaterialManager::GetInstance().GetMaterial(*this, clearDepth, clearColor, clearStencil)->SetPass(0);
    // Only the screen context lacks `render_`, and it keeps no camera: its camera's pixel size is the screen size.
    const auto width = static_cast<float>(render_ ? render_->width_ : host::GetScreenWidth());
    const auto height = static_cast<float>(render_ ? render_->height_ : host::GetScreenHeight());
    const host::Color32 fill = host::ToColor32(ArgbToColor(color == -1 ? BLACK : color));
    if (isGUI_) {
        // Guards against a clear that hides the frame: smaller is nearer here and batches lie up to 1,498,976 deep, so
        // a quad at z -100 would hide all that is drawn after it. The quad lies at the far end of the depth range, so
        // the depth buffer is still cleared to the farthest and the next batch starts in front of nothing.
        // No matrix push, pixel matrix or viewport here: the host draws every immediate call from vertex coordinates
        // in target pixels over the whole target (host::DrawCall::matrix, BindTarget).
        constexpr float z = host::DEPTH_FARTHEST;
        const std::array<host::Vertex, 4> corners = {{{.x = 0, .y = height, .z = z, .color = fill},
                                                      {.x = width, .y = height, .z = z, .color = fill},
                                                      {.x = width, .y = 0, .z = z, .color = fill},
                                                      {.x = 0, .y = 0, .z = z, .color = fill}}};
        Material::DrawImmediate(host::Primitive::Quads, corners);
        LogDrawCall("* GLClear");
        return;
    }
    if (!clearMesh_) {
        constexpr float z = 1499901;
        const std::array<host::Vertex, 4> corners = {{{.x = 0, .y = 0, .z = z},
                                                      {.x = width, .y = 0, .z = z},
                                                      {.x = width, .y = height, .z = z},
                                                      {.x = 0, .y = height, .z = z}}};
        constexpr std::array<uint32_t, 6> triangles = {0, 1, 2, 0, 2, 3};
        clearMesh_.emplace();
        clearMesh_->SetVertices(corners, false);
        clearMesh_->SetTriangles(triangles, 0);
    }
    if (clearColor && (!clearMesh_->HasColors() || clearMesh_->GetVertices()[0].color != fill)) {
        std::array<host::Vertex, 4> corners{};
        std::ranges::copy(clearMesh_->GetVertices(), corners.begin());
        for (host::Vertex& corner : corners) {
            corner.color = fill;
        }
        clearMesh_->SetVertices(corners, true);
    }
    Material::DrawImmediate(host::Primitive::Triangles, clearMesh_->GetVertices(), clearMesh_->GetTriangles());
    if (Log::IsLoggingDrawCall) {
        Log::AddLogDrawCall(
            MaterialManager::GetInstance().GetMaterial(*this, clearDepth, clearColor, clearStencil).Get(), 1);
    }
}

}  // namespace quorvel
