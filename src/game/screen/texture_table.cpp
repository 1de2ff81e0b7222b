/*
 * Fills a surface's picture slots from the archive, counts the filled ones, and turns table rows
 * into drawable cuts that allow for pictures stored at another scale.
 */
#include "game/screen/texture_table.h"

#include <algorithm>

#include "framework/io/jar_inflater.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "runtime/errors.h"

namespace game {

bool LoadImages(std::span<const char* const> filenames, std::span<Ref<Image>> images, JarInflater& jar) {
    // Clears every slot first, so a skipped or failed file can't leave an earlier picture behind;
    // `images` must be at least as long as `filenames`.
    std::ranges::fill(images, nullptr);
    try {
        for (size_t index = 0; index < filenames.size(); index++) {
            const char* file = filenames[index];
            if (!jar.Exist(file)) continue;
            const Ref<Image> loaded = Image::Load(jar.GetData(file));
            loaded->SetName(file);
            images[index] = loaded;
        }
    } catch (const Exception&) {
        // Pictures stored before the failure stay in `images`.
        return false;
    }
    return true;
}

int CountLoaded(std::span<const Ref<Image>> images) {
    return static_cast<int>(std::ranges::count_if(images, [](const Ref<Image>& image) { return image != nullptr; }));
}

TouchEffect::Picture CutTexture(const Ref<Image>& image, int nominalWidth, const TextureRow& row, float width,
                                float height) {
    // The width's ratio serves both axes: with a nominal width of 256 and a picture 512 wide it is
    // 2, so a `T_V` of 30 reads from 60. The cast keeps fractions, such as 0.5 for a picture 128
    // wide.
    const float ratio = image ? static_cast<float>(image->GetWidth()) / nominalWidth : 1;
    return {image, width, height, RectF(ratio * row[T_U], ratio * row[T_V], ratio * row[T_W], ratio * row[T_H])};
}

}  // namespace game
