/*
 * Hands out cached materials, so that drawing with the same image and settings reuses one object.
 * Each image has its own table, and null images share the table of a placeholder. A lookup
 * compares the compact drawing state where there is one, then the key text, and makes and stores a
 * material only when both miss. Each hit resets the material's idle count, which
 * RemoveInvalidMaterials raises until the entry expires.
 */
#include "framework/render/material_manager.h"

#include <algorithm>

#include "framework/render/graphics.h"
#include "framework/render/image.h"

namespace quorvel {
namespace {

constexpr int NO_PASS_ORDER = -1;
// Counted in calls of RemoveInvalidMaterials: a material is dropped on the 51st call after its
// last use, or on the 500th if its shader ignores vertex colours.
constexpr int IDLE_LIMIT = 51;
constexpr int UNTINTED_IDLE_LIMIT = 500;

// Reduces several vertex colours to one alpha for choosing the shader. The first translucent
// colour decides at once; otherwise the last invisible one does, and with neither, or no colours,
// the result is 1. Alphas 0 and 0.5 give 0.5, 1 and 0 give 0, and 0.995 alone gives 1.
float AlphaOf(std::span<const host::Color> colors) {
    constexpr float INVISIBLE_BELOW = 0.01f;
    constexpr float OPAQUE_FROM = 0.99f;
    float alpha = 1.0f;
    for (const host::Color& color : colors) {
        if (color.a < INVISIBLE_BELOW) {
            alpha = color.a;
        } else if (color.a < OPAQUE_FROM) {
            return color.a;
        }
    }
    return alpha;
}

/// A shader argument as it stands in a key text.
struct ArgumentText {
    String operator()(std::monostate) const { return ""; }
    String operator()(int value) const { return String::Of(value); }
    String operator()(float value) const { return String::Of(value); }
    String operator()(const host::Color& c) const { return Concat("RGBA(", c.r, ", ", c.g, ", ", c.b, ", ", c.a, ")"); }

    String operator()(const host::Matrix4& matrix) const {
        String text = "";
        for (const float element : matrix.m) {
            text += Concat(element, " ");
        }
        return text;
    }

    template <class T>
    String operator()(const Ref<T>& object) const {
        return object ? object->ToString() : "";
    }
};

// Every cache hit returns through here; a hit that skipped it would let a material in use expire.
Ref<Material> Touch(const Ref<Material>& material) {
    material->NotAccessFrame = 0;
    return material;
}

}  // namespace

MaterialManager::MaterialManager() : empty_(Make<Image>()) {}

MaterialManager& MaterialManager::GetInstance() {
    static MaterialManager instance;
    return instance;
}

Ref<Material> MaterialManager::GetMaterial(Graphics& g, const Ref<Image>& image, std::span<const host::Color> colors,
                                           float alpha, bool clipRegion, int opaTransOrder, bool clearDepth,
                                           bool clearColor, bool clearStencil) {
    // The builder is a shared member, and MakeMaterial reads it again on a miss, so nothing may
    // call Init in between.
    builder_.Init(g, image, colors, alpha, clipRegion, opaTransOrder, clearDepth, clearColor, clearStencil);
    StateKey state{.nameBits = builder_.GetNameId(), .renderQueue = g.renderQueue_};
    // The blend colour counts only when the shader uses it; otherwise each colour would get a
    // material of its own for no visible difference.
    if (builder_.useBlendColor) state.blendColor = g.blendColor_;

    Table& table = TableOf(image);
    // This comparison comes first because it spares building the key text. Entries made by the
    // overloads that take a material or a shader have no state and never match here, but can still
    // match by key below.
    for (const Entry& entry : table) {
        if (entry.state == state) return Touch(entry.material);
    }
    const String key = KeyText(state);
    if (const Entry* entry = FindByKey(table, key)) return Touch(entry->material);

    const Ref<Material> material = MakeMaterial(image, state, key);
    table.push_back({key, state, material});
    return material;
}

Ref<Material> MaterialManager::GetMaterial(Graphics& g, const Ref<Image>& image, std::span<const host::Color> colors,
                                           bool clipRegion) {
    return GetMaterial(g, image, colors, AlphaOf(colors), clipRegion, NO_PASS_ORDER, false, false, false);
}

Ref<Material> MaterialManager::GetMaterial(Graphics& g, const Ref<Image>& image, float alpha, bool clipRegion,
                                           int opaTransOrder, bool clearDepth, bool clearColor, bool clearStencil) {
    return GetMaterial(g, image, {}, alpha, clipRegion, opaTransOrder, clearDepth, clearColor, clearStencil);
}

Ref<Material> MaterialManager::GetMaterial(Graphics& g, bool clearDepth, bool clearColor, bool clearStencil) {
    return GetMaterial(g, nullptr, 1.0f, false, NO_PASS_ORDER, clearDepth, clearColor, clearStencil);
}

// Finds or makes the counterpart of a material for another image, under the same key in that
// image's table. A hit returns the counterpart as it stands, without copying the material's
// present state again.
Ref<Material> MaterialManager::GetMaterial(Material& material, const Ref<Image>& image) {
    Table& table = TableOf(image);
    if (const Entry* entry = FindByKey(table, material.key_)) return Touch(entry->material);

    const Ref<Material> variant = Make<Material>(material.GetMaterial(), image);
    // The constructor starts with offset 0, so the queue offset has to be carried over separately.
    variant->SetRenderQueueOffset(material.renderQueueOffset_);
    table.push_back({material.key_, std::nullopt, variant});
    return variant;
}

Ref<Material> MaterialManager::GetMaterial(const Ref<Shader>& shader, const Ref<Image>& image,
                                           std::span<const ShaderArgument> args) {
    // The key joins the name and the arguments in the order given: shader S with "_BlendAlpha" as
    // int 1 gives "S:_BlendAlpha:1". The same arguments in another order make a separate entry.
    // The image is not part of the key because the table already belongs to it.
    String key = shader->GetName();
    for (const ShaderArgument& argument : args) {
        key += Concat(":", argument.name, ":", std::visit(ArgumentText(), argument.value));
    }
    Table& table = TableOf(image);
    if (const Entry* entry = FindByKey(table, key)) return Touch(entry->material);

    ShaderManager& shaders = ShaderManager::GetInstance();
    // Registers the shader only if its name is still free; the material uses the shader passed in
    // either way.
    if (!shaders.Find(shader->GetName())) shaders.Regist(shader);
    const Ref<Material> material = Make<Material>(shader, image);
    material->key_ = key;
    for (const ShaderArgument& argument : args) {
        material->GetMaterial().SetProperty(argument.name, argument.value);
    }
    table.push_back({key, std::nullopt, material});
    return material;
}

void MaterialManager::RemoveInvalidMaterials() {
    // Runs first, so that tables of disposed images are gone before the rest are aged.
    ForgetDisposedImages();
    for (auto& [image, table] : materlas_) {
        ExpireOne(table);
    }
}

void MaterialManager::Clear() {
    for (const auto& [image, table] : materlas_) {
        DisposeAll(table);
    }
    materlas_.clear();
}

// The placeholder serves only as a key: materials in its table still hold a null image.
const Image* MaterialManager::TableImage(const Ref<Image>& image) const {
    return image ? image.Get() : empty_.Get();
}

MaterialManager::Table& MaterialManager::TableOf(const Ref<Image>& image) {
    const Image* key = TableImage(image);
    if (const auto found = materlas_.find(key); found != materlas_.end()) return found->second;

    return materlas_[key];
}

// The result points into the table, so it has to be used before the table changes.
MaterialManager::Entry* MaterialManager::FindByKey(Table& table, const String& key) {
    const auto found = std::ranges::find(table, key, &Entry::key);
    return found == table.end() ? nullptr : &*found;
}

String MaterialManager::KeyText(const StateKey& state) {
    String key = ShaderBuilder::GetName(state.nameBits);
    if (state.blendColor) key += ":" + ArgumentText()(*state.blendColor);
    // A negative number brings its own sign: 5 adds ",q+5", -3 adds ",q-3" and 0 adds nothing.
    if (state.renderQueue != 0) key += Concat(state.renderQueue > 0 ? ",q+" : ",q", state.renderQueue);
    return key;
}

Ref<Material> MaterialManager::MakeMaterial(const Ref<Image>& image, const StateKey& state, const String& key) {
    ShaderManager& shaders = ShaderManager::GetInstance();
    // Shaders are shared by name across images, blend colours and queue offsets, so a new material
    // often needs no new shader.
    Ref<Shader> shader = shaders.Find(builder_.GetName());
    if (!shader) {
        shader = builder_.ToShader();
        shaders.Regist(shader);
    }
    const Ref<Material> material = Make<Material>(shader, image);
    material->key_ = key;
    material->UntiColor = builder_.untiColor;
    material->SetRenderQueueOffset(state.renderQueue);
    if (state.blendColor) material->GetMaterial().blendColor = *state.blendColor;
    return material;
}

// Leaves the entries in place; the callers empty the table afterwards. Disposing matters because
// others may still hold a reference to a material.
void MaterialManager::DisposeAll(const Table& table) {
    for (const Entry& entry : table) {
        entry.material->Dispose();
    }
}

void MaterialManager::ExpireOne(Table& table) {
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
        Material& material = *entry->material;
        material.NotAccessFrame++;
        if (material.NotAccessFrame >= (material.UntiColor ? UNTINTED_IDLE_LIMIT : IDLE_LIMIT)) {
            material.Dispose();
            table.erase(entry);
            // Erasing ends the loop's use of the iterator, so each call removes at most one entry
            // per table, and the entries after it are not aged in that call.
            return;
        }
    }
}

// Materials hold a reference to their image, so a disposed image stays in memory until its table
// is cleared here. The placeholder's table is exempt from that check.
void MaterialManager::ForgetDisposedImages() {
    for (auto& [image, table] : materlas_) {
        // An empty table no longer keeps its image alive, so its key must not be followed.
        if (table.empty() || image == empty_.Get() || !image->IsDisposed()) continue;
        DisposeAll(table);
        table.clear();
    }
    // Empty tables go in a separate pass, since erasing inside the loop would invalidate its
    // iterator. TableOf makes a table again when one is needed.
    std::erase_if(materlas_, [](const auto& imageAndTable) { return imageAndTable.second.empty(); });
}

}  // namespace quorvel
