// The cache that hands out one material for each picture and drawing state.
#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "framework/render/material.h"
#include "framework/render/shader_builder.h"

namespace quorvel {

/// UI thread only. Wherever an image is asked for, null means untextured drawing; the materials of such drawing are
/// kept under `empty_`.
class MaterialManager {
public:
    struct ShaderArgument {
        String name;
        MaterialState::Value value;
    };

    static MaterialManager& GetInstance();

    Ref<Material> GetMaterial(Graphics& g, const Ref<Image>& image, std::span<const host::Color> colors, float alpha,
                              bool clipRegion, int opaTransOrder, bool clearDepth, bool clearColor, bool clearStencil);
    /// Takes the alpha from the colours: the first translucent one, else the last invisible one, else 1.
    Ref<Material> GetMaterial(Graphics& g, const Ref<Image>& image, std::span<const host::Color> colors,
                              bool clipRegion);
    Ref<Material> GetMaterial(Graphics& g, const Ref<Image>& image, float alpha, bool clipRegion, int opaTransOrder,
                              bool clearDepth, bool clearColor, bool clearStencil);
    /// The material that clears those buffers.
    Ref<Material> GetMaterial(Graphics& g, bool clearDepth, bool clearColor, bool clearStencil);
    /// The variant of a material that samples this image.
    Ref<Material> GetMaterial(Material& material, const Ref<Image>& image);
    /// A material of this shader with these property values.
    Ref<Material> GetMaterial(const Ref<Shader>& shader, const Ref<Image>& image, std::span<const ShaderArgument> args);

    /// Drops the materials of disposed images, and of every other image at most one that has long been unused.
    void RemoveInvalidMaterials();
    void Clear();

private:
    /// The drawing state that a key text spells out; comparing it spares a lookup from building the text.
    struct StateKey {
        int nameBits = 0;
        std::optional<host::Color> blendColor;
        int renderQueue = 0;

        bool operator==(const StateKey&) const = default;
    };

    struct Entry {
        String key;
        std::optional<StateKey> state;
        Ref<Material> material;
    };

    /// The few materials of one image, oldest first. Each of them keeps the image alive.
    using Table = std::vector<Entry>;

    MaterialManager();

    /// The image under which a material of this image is kept.
    const Image* TableImage(const Ref<Image>& image) const;
    Table& TableOf(const Ref<Image>& image);
    static Entry* FindByKey(Table& table, const String& key);
    static String KeyText(const StateKey& state);
    Ref<Material> MakeMaterial(const Ref<Image>& image, const StateKey& state, const String& key);
    static void DisposeAll(const Table& table);
    static void ExpireOne(Table& table);
    void ForgetDisposedImages();

    /// An image with no texture, the key of the materials without an image. A member of the one manager, made with it
    /// on first use rather than by a static initialiser.
    const Ref<Image> empty_;
    std::unordered_map<const Image*, Table> materlas_;
    ShaderBuilder builder_;  ///< Reused by every lookup, as `GetMaterial_sb`; a member of the one manager.
};

}  // namespace quorvel
