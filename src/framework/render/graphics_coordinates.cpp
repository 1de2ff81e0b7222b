// The drawing context's map from the caller's pixels to target pixels: world transform, local matrices and frames.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/render/graphics_internal.h"
#include "framework/render/mesh_manager.h"

namespace quorvel {

void Graphics::UpdateWorldMatrix() {
    const float factor = scale_ / PERCENT;
    worldMatrix_.SetTranslate(originX_, originY_)
        .PostScale(factor, factor)
        .PostTranslate(renderRect_[0], renderRect_[1]);
    UpdateScreenMatrix();
}

void Graphics::UpdateScreenMatrix() {
    if (localMatrixStack_.empty()) {
        screenMatrix_ = worldMatrix_;
        return;
    }
    // The same bits give the same product, which is all that the cache may stand in for.
    auto& cached = localMatrixStack_.back().screenAndWorld;
    const Matrix::Values& world = worldMatrix_.GetValues();
    if (!cached || std::memcmp((*cached)[1].GetValues().data(), world.data(), sizeof(world)) != 0) {
        cached = {GetLocalMatrix().PostConcat(worldMatrix_), worldMatrix_};
    }
    screenMatrix_ = (*cached)[0];
}

void Graphics::Scale(float scaleRatio) {
    scale_ = scaleRatio;
    UpdateWorldMatrix();
}

void Graphics::SetOrigin(float x, float y) {
    originX_ = x;
    originY_ = y;
    UpdateWorldMatrix();
}

void Graphics::PushOrigin() {
    originStack_.push_back({originX_, originY_});
}

void Graphics::PushOrigin(float x, float y, bool concat) {
    PushOrigin();
    SetOrigin(concat ? originX_ + x : x, concat ? originY_ + y : y);
}

void Graphics::PopOrigin() {
    if (const auto saved = PopTop(originStack_)) {
        const auto [x, y] = *saved;
        SetOrigin(x, y);
    }
}

void Graphics::SetRenderRect(int x, int y, int w, int h) {
    renderRectOrigin_ = {x, y, w, h};
    ClearRenderRect();
    const auto scaled = [this](int value) { return ToPixel(scale_ * value / PERCENT); };
    renderRect_ = {scaled(x), scaled(y), scaled(w), scaled(h)};
    SetOrigin(0, 0);
    ClearClip();
}

void Graphics::ClearRenderRect() {
    renderRect_ = {0, 0, width_, height_};
    SetOrigin(0, 0);
    ClearClip();
}

void Graphics::PushMatrix(const Matrix& matrix) {
    localMatrixStack_.push_back({.own = matrix, .below = GetLocalMatrix()});
    localMatrixStack_.back().SetProduct();
    UpdateScreenMatrix();
}

void Graphics::SetMatrix(const Matrix& matrix) {
    if (localMatrixStack_.empty()) {
        worldMatrix_ = matrix;
    } else {
        localMatrixStack_.back().own = matrix;
        localMatrixStack_.back().SetProduct();
    }
    UpdateScreenMatrix();
}

Matrix Graphics::GetMatrix() const {
    return localMatrixStack_.empty() ? worldMatrix_ : localMatrixStack_.back().own;
}

void Graphics::PopMatrix() {
    if (!PopTop(localMatrixStack_) && Config::PRINT) Log::Info("PopMatrix の呼び出し回数が PushMatrix を超えています");
    UpdateScreenMatrix();
}

void Graphics::InsertMatrix(int index, const Matrix& matrix) {
    // Mend: a frame whose levels were popped begins above the top; inserted there, a primitive's pivot would act on
    // nothing and the primitive would be drawn at the frame's origin, so it goes on the top instead.
    const size_t level = std::min(static_cast<size_t>(index), localMatrixStack_.size());
    localMatrixStack_.insert(localMatrixStack_.begin() + level, {.own = matrix});
    UpdateMatrixProducts(level);
}

void Graphics::RemoveMatrix(int index) {
    // A frame's level may already be gone, popped with the matrices around it.
    if (localMatrixStack_.empty()) return;
    const size_t level = std::min(static_cast<size_t>(index), localMatrixStack_.size() - 1);
    localMatrixStack_.erase(localMatrixStack_.begin() + level);
    UpdateMatrixProducts(level);
}

void Graphics::UpdateMatrixProducts(size_t firstLevel) {
    for (size_t level = firstLevel; level < localMatrixStack_.size(); ++level) {
        LocalMatrix& entry = localMatrixStack_[level];
        if (level == 0) {
            entry.below.Reset();
        } else {
            entry.below = localMatrixStack_[level - 1].product;
        }
        entry.SetProduct();
    }
    UpdateScreenMatrix();
}

void Graphics::ClearLocalMatrix() {
    localMatrixStack_.clear();
    UpdateScreenMatrix();
}

Matrix Graphics::GetLocalMatrix() const {
    if (localMatrixStack_.empty()) return {};
    return localMatrixStack_.back().product;
}

bool Graphics::BeginRenderMatrix(float& x, float& y) {
    // Every bracket keeps one entry, also one opened without a local transform, and every End takes its own entry
    // back. Recording nothing here would let this bracket's End (which each primitive calls) close an enclosing
    // bracket and drop its pivot, and the flags of brackets opened at (0, 0) with nothing saved would pile up in a
    // context that is not reset every frame.
    if (!CheckLocalMatrix() || (x == 0 && y == 0)) {
        backupWorldMatrix_.emplace_back();
        return CheckLocalMatrix();
    }
    const Matrix world = worldMatrix_;
    if (CheckLocalCoordinate()) {
        BeginLocalCoordinationAt(x, y);
    } else {
        worldMatrix_.PreTranslate(x, y);
        UpdateScreenMatrix();
    }
    backupWorldMatrix_.emplace_back(world);
    x = 0;
    y = 0;
    return true;
}

void Graphics::EndRenderMatrix() {
    const std::optional<Matrix> world = PopTop(backupWorldMatrix_).value_or(std::nullopt);
    if (!world) return;
    worldMatrix_ = *world;
    if (CheckLocalCoordinate()) {
        EndLocalCoordination();
    } else {
        UpdateScreenMatrix();
    }
}

void Graphics::BeginLocalCoordinationAt(float x, float y) {
    // Below every matrix pushed since the enclosing frame began, so that those act about the frame's origin.
    const int level = localCoordinates_.empty() ? 0 : localCoordinates_.back().begin_;
    InsertMatrix(level, Matrix::Translate(x, y));
    localCoordinates_.push_back({.begin_ = static_cast<int>(localMatrixStack_.size()), .index_ = level});
}

void Graphics::BeginLocalCoordination(float& x, float& y) {
    if (!CheckLocalMatrix()) return;
    BeginLocalCoordinationAt(x, y);
    x = 0;
    y = 0;
}

void Graphics::BeginLocalCoordination(float& x) {
    float y = 0;
    BeginLocalCoordination(x, y);
}

void Graphics::BeginLocalCoordination(int& x, int& y) {
    if (!CheckLocalMatrix()) return;
    UpdateGLClip();
    BeginLocalCoordinationAt(x, y);
    x = 0;
    y = 0;
}

void Graphics::BeginLocalCoordination(int& x) {
    int y = 0;
    BeginLocalCoordination(x, y);
}

void Graphics::EndLocalCoordination() {
    if (const auto frame = PopTop(localCoordinates_)) RemoveMatrix(frame->index_);
}

std::array<float, 2> Graphics::GetTransPoint(float x, float y) const {
    screenMatrix_.MapPoints(x, y);
    return {x, y};
}

std::array<float, 2> Graphics::GetTransPointGUI(float x, float y) const {
    screenMatrix_.MapPoints(x, y);
    return {x - clipRegion_.left, y - clipRegion_.top};
}

/// Where y = 0 lies once it is turned upwards. A retained layer leaves the target's height to its transform.
float Graphics::GetGLHeight() const {
    return At(meshManList_, meshId_)->IsDynamic() ? static_cast<float>(height_) : 0;
}

std::array<float, 2> Graphics::GetTransPointGL(float x, float y) const {
    screenMatrix_.MapPoints(x, y);
    return {x, GetGLHeight() - y};
}

void Graphics::GetTransPointGL(std::span<host::Vector3> vertices) const {
    const float height = GetGLHeight();
    for (host::Vector3& vertex : vertices) {
        screenMatrix_.MapPoints(vertex.x, vertex.y);
        vertex.y = height - vertex.y;
    }
}

RectangleF Graphics::GetTransRect(const RectangleF& rect) const {
    RectangleF mapped = rect;
    screenMatrix_.MapPoints(mapped.left, mapped.top);
    screenMatrix_.MapPoints(mapped.right, mapped.bottom);
    return mapped;
}

RectangleF Graphics::GetTransRect(float x, float y, float width, float height) const {
    return GetTransRect(RectangleF::FromSize(x, y, width, height));
}

RectangleF Graphics::GetTransRectGUI(const RectangleF& rect) const {
    const auto [left, top] = GetTransPointGUI(rect.left, rect.top);
    const auto [right, bottom] = GetTransPointGUI(rect.right, rect.bottom);
    return {left, top, right, bottom};
}

RectangleF Graphics::GetTransRectGUI(float x, float y, float width, float height) const {
    return GetTransRectGUI(RectangleF::FromSize(x, y, width, height));
}

Graphics::Quad Graphics::GetTransRectGL(const RectangleF& rect, bool transform) const {
    Quad corners = CornersOf(rect);
    const float height = GetGLHeight();
    for (host::Vector3& corner : corners) {
        if (transform) screenMatrix_.MapPoints(corner.x, corner.y);
        corner.y = height - corner.y;
    }
    return corners;
}

const Graphics::GravityPoint* Graphics::GetGravityPoint(float x, float y) const {
    constexpr float REACH = 1;
    const auto found = std::ranges::find_if(gravityPoints_, [=](const GravityPoint& point) {
        return std::abs(point.Point[0] - x) < REACH && std::abs(point.Point[1] - y) < REACH;
    });
    return found == gravityPoints_.end() ? nullptr : &*found;
}

void Graphics::AddGravityPoint(float x, float y, float toX, float toY) {
    if (GetGravityPoint(x, y) == nullptr) gravityPoints_.push_back({{x, y}, {toX, toY}});
}

/// `keys` is the quad as the caller placed it.
void Graphics::SnapToGravityPoints(Quad& corners, const RectangleF& keys) {
    const Quad keyCorners = CornersOf(keys);
    for (size_t i = 0; i < corners.size(); ++i) {
        if (const GravityPoint* point = GetGravityPoint(keyCorners[i].x, keyCorners[i].y)) {
            corners[i] = {point->To[0], point->To[1]};
        } else {
            gravityPoints_.push_back({{keyCorners[i].x, keyCorners[i].y}, {corners[i].x, corners[i].y}});
        }
    }
}

void Graphics::BeginFill() {
    if (beginFillCount_++ != 0) return;
    ClearGravityPoints();
    BeginGLRender(true);
}

void Graphics::EndFill() {
    // An unmatched end leaves the count at 0: below it, every later bracket would open nothing until the next reset.
    if (beginFillCount_ > 0 && --beginFillCount_ == 0) EndGLRender();
}

void Graphics::BeginStretchArea(int& x, int& width, int widthMin) {
    if (width >= widthMin) return;
    const float scale = static_cast<float>(width) / widthMin;
    stretchArea_ = {x, width, widthMin, scale};
    PushMatrix(Matrix::Scale(scale, 1));
    BeginLocalCoordination(x);
    width = widthMin;
}

void Graphics::EndStretchArea() {
    if (!stretchArea_) return;
    EndLocalCoordination();
    PopMatrix();
    stretchArea_.reset();
}

std::array<int, 2> Graphics::GetAnchorPosition(int x, int y, int width, int height, int anchor) {
    const int left = anchor & ANCHOR_CENTER ? width / 2 : anchor & ANCHOR_RIGHT ? width : 0;
    const int up = anchor & ANCHOR_MIDDLE ? height / 2 : anchor & ANCHOR_BOTTOM ? height : 0;
    return {x - left, y - up};
}

std::array<float, 2> Graphics::GetAnchorPositionF(float x, float y, float width, float height, int anchor) {
    const float left = anchor & ANCHOR_CENTER ? std::trunc(width / 2) : anchor & ANCHOR_RIGHT ? width : 0;
    const float up = anchor & ANCHOR_MIDDLE ? std::trunc(height / 2) : anchor & ANCHOR_BOTTOM ? height : 0;
    return {x - left, y - up};
}

}  // namespace quorvel
