#include "game/screen/texture_table.h"

#include "framework/base/log.h"
#include "framework/io/jar_inflater.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"

namespace game {

void TextureSheet::Load(JarInflater& jar) {
    image = nullptr;
    if (!jar.Exist(file)) return;
    try {
        image = Image::Load(jar.GetData(file));
        image->SetName(file);
    } catch (const Exception& error) {
        Log::Info(error);
    }
}

void TextureSheet::Draw(Graphics& g, const Texture& texture, float x, float y, float width, float height) const {
    Cut(texture, width, height).Draw(g, x, y, width, height);
}

TouchEffect::Picture TextureSheet::Cut(const Texture& texture, float width, float height) const {
    const float ratio = image ? static_cast<float>(image->GetWidth()) / nominalWidth : 1;
    return {image, width, height, RectF(ratio * texture.u, ratio * texture.v, ratio * texture.w, ratio * texture.h)};
}

}  // namespace game
