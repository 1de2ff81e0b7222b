#include "game/screen/texture_table.h"

#include "framework/io/jar_inflater.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "runtime/errors.h"

namespace game {

void TextureSheet::Load(JarInflater& jar) {
    image = nullptr;
    if (!jar.Exist(file)) return;
    const Ref<Image> loaded = Image::Load(jar.GetData(file));
    loaded->SetName(file);
    image = loaded;
}

bool TextureSheet::LoadAll(std::span<TextureSheet> sheets, JarInflater& jar) {
    for (TextureSheet& sheet : sheets)
        sheet.image = nullptr;
    try {
        for (TextureSheet& sheet : sheets)
            sheet.Load(jar);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

void TextureSheet::Draw(Graphics& g, const Texture& texture, float x, float y, float width, float height) const {
    Cut(texture, width, height).Draw(g, x, y, width, height);
}

TouchEffect::Picture TextureSheet::Cut(const Texture& texture, float width, float height) const {
    const float ratio = image ? static_cast<float>(image->GetWidth()) / nominalWidth : 1;
    return {image, width, height, RectF(ratio * texture.u, ratio * texture.v, ratio * texture.w, ratio * texture.h)};
}

}  // namespace game
