/*
 * Keeps the state a material draws with and passes it to the renderer in two steps. SetPass copies
 * the shader bits, texture and blend colour into one file-wide record, and DrawImmediate draws
 * from that record, so SetPass has to come first and a later change to the material shows only
 * after another SetPass. The state itself is built lazily by GetMaterial and dropped by Dispose.
 */
#include "framework/render/material.h"

#include "framework/render/image.h"

namespace quorvel {
namespace {

/// What the last `SetPass` chose.
struct ActivePass {
    int stateBits = 0;
    Weak<host::Texture> texture;
    host::Color blendColor;
};

ActivePass activePass;

}  // namespace

void MaterialState::SetProperty(const String& name, const Value& value) {
    if (name == "_MainTex") {
        if (const auto* texture = std::get_if<Ref<host::Texture>>(&value)) mainTexture = *texture;
        // A null image leaves the texture as it was, whereas a null texture in the line above is
        // assigned.
        if (const auto* image = std::get_if<Ref<Image>>(&value); image && *image) mainTexture = (*image)->GetImage();
    } else if (name == "_BlendColor") {
        // The tint's own alpha is dropped, so the two blend properties can be set in either order
        // with the same result.
        if (const auto* tint = std::get_if<host::Color>(&value)) blendColor = {tint->r, tint->g, tint->b, blendColor.a};
    } else if (name == "_BlendAlpha") {
        if (const auto* share = std::get_if<float>(&value)) blendColor.a = *share;
        if (const auto* share = std::get_if<int>(&value)) blendColor.a = static_cast<float>(*share);
    }
}

Material::Material(Ref<Shader> shader, Ref<Image> image)
    : shader_(std::move(shader)), image_(std::move(image)), key_(shader_->GetName()) {
    SetRenderQueueOffset(0);
    // Computed once from the shader's name and the image; a key_ assigned later does not change
    // it.
    hashCode_ = (image_ ? key_ + image_->ToString() : key_).HashCode();
}

Material::Material(const MaterialState& material, Ref<Image> image) : Material(material.shader, std::move(image)) {
    material_ = material;
    // Without an image, the texture copied from the other material stays.
    if (image_) material_->mainTexture = image_->GetImage();
}

MaterialState& Material::GetMaterial() {
    if (!material_) material_ = MaterialState{shader_};
    // Read afresh on each call because the image may have changed its texture; this also overrides
    // a "_MainTex" set on a material that has an image.
    if (image_) material_->mainTexture = image_->GetImage();
    isDisposed_ = false;
    return *material_;
}

bool Material::SetPass(int /*pass*/) {
    // The desktop's renderer takes every pass of its own shaders: there is no engine refusal to hand on.
    const MaterialState& state = GetMaterial();
    activePass = {state.shader->GetNameBits(), state.mainTexture, state.blendColor};
    return true;
}

void Material::DrawImmediate(host::Primitive primitive, std::span<const host::Vertex> vertices,
                             std::span<const uint32_t> indices, const host::Matrix4& matrix) {
    // The strong reference keeps the texture alive until the draw returns. If it has expired since
    // SetPass, the draw gets a null texture.
    const Ref<host::Texture> texture = activePass.texture.Lock();
    host::Draw({.stateBits = activePass.stateBits,
                .texture = texture.Get(),
                .blendColor = activePass.blendColor,
                .primitive = primitive,
                .vertices = vertices,
                .indices = indices,
                .matrix = matrix});
}

void Material::SetRenderQueueOffset(int offset) {
    renderQueueOffset_ = offset;
    renderQueue_ = shader_->GetRenderQueue() + offset;
}

void Material::Dispose() {
    // Shader and image stay, so GetMaterial can build the state again, but with the default blend
    // colour.
    material_.reset();
    isDisposed_ = true;
}

}  // namespace quorvel
