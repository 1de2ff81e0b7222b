// What a new picture holds, whatever the memory that it is made in held before.
#include <gmock/gmock.h>

#include <vector>

#include "host/texture.h"

namespace host {
namespace {

constexpr Color32 RED{255, 0, 0, 255};

TEST(BlankPixels, ANewPictureIsTransparentOrOpaqueBlackEvenWhereAPictureWasFreed) {
    // Small pictures come from the heap, where a freed block comes back; a 1,024-square one is mapped on its own.
    for (const int side : {3, 300, 1024}) {
        const size_t area = static_cast<size_t>(side) * static_cast<size_t>(side);
        for (const auto& [format, blank] :
             {std::pair{TextureFormat::ARGB32, Color32{}}, std::pair{TextureFormat::RGB24, Color32{0, 0, 0, 255}}}) {
            {
                Texture2D painted(side, side, format);
                painted.SetPixels(std::vector(area, RED));
            }
            const Texture2D fresh(side, side, format);
            EXPECT_THAT(fresh.GetPixels(), testing::Each(blank)) << side;
            EXPECT_EQ(fresh.GetPixels().size(), area) << side;
        }
    }
}

}  // namespace
}  // namespace host
