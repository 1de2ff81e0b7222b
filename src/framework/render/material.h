// A material: a shader with the picture it samples and its place in the drawing order.
#pragma once

#include <optional>
#include <span>
#include <variant>

#include "framework/render/shader_manager.h"
#include "host/renderer.h"
#include "runtime/runtime.h"

namespace quorvel {

class Image;

/// What a material hands to the renderer: its shader, its texture and the values of the shader's properties.
struct MaterialState {
    /// A value of a shader property; an image stands for its texture.
    using Value = std::variant<std::monostate, int, float, host::Color, host::Matrix4, Ref<host::Texture>, Ref<Image>>;

    /// Shaders read "_MainTex", "_BlendColor" and "_BlendAlpha"; any other name, or a value of another kind, is
    /// ignored. The desktop's shaders take no other property, so no vector or buffer kind of value is kept.
    void SetProperty(const String& name, const Value& value);

    Ref<Shader> shader;
    /// Not owned, so that a cached material does not keep an expired picture in memory.
    Weak<host::Texture> mainTexture{};
    /// "_BlendColor", with "_BlendAlpha" as its alpha.
    host::Color blendColor = host::COLOR_WHITE;
};

class Material : public Object {
public:
    /// `image` is null for untextured drawing.
    Material(Ref<Shader> shader, Ref<Image> image);
    /// Starts from a copy of another material's state.
    Material(const MaterialState& material, Ref<Image> image);

    const Ref<Shader>& GetShader() const { return shader_; }
    const Ref<Image>& GetImage() const { return image_; }

    /// The state, made on first use (again after `Dispose`), with the image's current texture.
    MaterialState& GetMaterial();

    /// Makes this the material with which `DrawImmediate` draws. Every shader has only its pass 0.
    bool SetPass(int pass);

    /// Draws into the active target with the material of the last `SetPass`; without indices, the vertices in order.
    static void DrawImmediate(host::Primitive primitive, std::span<const host::Vertex> vertices,
                              std::span<const uint32_t> indices = {}, const host::Matrix4& matrix = {});

    int GetRenderQueueOffset() const { return renderQueueOffset_; }
    void SetRenderQueueOffset(int offset);
    int GetRenderQueue() const { return renderQueue_; }

    bool IsDisposed() const { return isDisposed_; }
    void Dispose();

    bool Equals(const Material& other) const { return this == &other; }
    int GetHashCode() const { return hashCode_; }

    Ref<Shader> shader_;
    Ref<Image> image_;
    /// The text under which the material manager stores it.
    String key_;
    /// Calls of `MaterialManager::RemoveInvalidMaterials` since the last use.
    int NotAccessFrame = 0;
    /// The shader ignores vertex colours.
    bool UntiColor = false;
    int renderQueueOffset_ = 0;
    int renderQueue_ = 0;
    bool isDisposed_ = false;

private:
    std::optional<MaterialState> material_;
    int hashCode_ = 0;
};

}  // namespace quorvel
