// The warehouse's list, in the real program at a new team's base: its names keep off the columns beside them.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/core/app_data.h"
#include "game/core/car_kit.h"
#include "game/core/form_stack.h"
#include "game/core/parts.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/car_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/store.h"
#include "game/subwindow/sub_form.h"
#include "host/image_codec.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

constexpr int STREET_TYRE = 0;

/// A street tyre at grade 1, and the kit of a racing body: the longest part name and kind of the first rows.
void OpenTheStore() {
    const auto tyre = Make<Parts>(App().partsData_[STREET_TYRE], nullptr);
    tyre->grade_ = 1;
    Store::GetInstance().Add(tyre, true);
    for (const Ref<CarData>& body : App().carData_) {
        if (body && body->GetBodyStyle()->id_ == BodyStyleData::ID_RACING) {
            Store::GetInstance().Add(Make<CarKit>(body));
            break;
        }
    }
    app::Push(Make<SubForm>(TYPE_STORE));
}

struct Area {
    int left, top, right, bottom;
};

/// The kinds are written in blue; the names, on an unselected row, in ink.
bool IsBlue(host::Color32 pixel) {
    return pixel.b > 150 && pixel.b - pixel.r > 60;
}

bool IsInk(host::Color32 pixel) {
    return std::max({pixel.r, pixel.g, pixel.b}) < 120 && pixel.b - pixel.r < 40;
}

TEST(StoreListScreens, ANameAndItsKindKeepOffEachOther) {
    for (const std::string language : {"ja", "en"}) {
        const std::string shot = test::BuildFolder() + "/shots/store_list_" + language + ".png";
        const char* tyre = language == "ja" ? "ノーマルタイヤ+1" : "Street Tyre+1";
        const test::PlayedWindow store{
            .language = language,
            .open = OpenTheStore,
            .script = "until \"" + std::string(tyre) + "\"\nwait 20\nshot " + shot + "\n",
        };
        ASSERT_EQ(test::PlayWindow(store), 0) << language;
        std::ifstream file(shot, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const std::optional<host::Bitmap> screen = host::DecodeImage(bytes);
        ASSERT_TRUE(screen);

        // The screen is 240 points wide; the list's box ends at x 221, and its first two rows, the kit's and the
        // tyre's, stand at y 101 and 119.
        const int scale = screen->width / 240;
        const auto count = [&](const Area& area, bool (*fits)(host::Color32)) {
            int found = 0;
            for (int y = area.top; y <= area.bottom; y++) {
                for (int x = area.left; x <= area.right; x++) {
                    found += fits(screen->pixels[y * scale * screen->width + x * scale]) ? 1 : 0;
                }
            }
            return found;
        };
        // The tyre's kind, centred 91 left of the box's right edge: the name's ink keeps out of it.
        constexpr Area KIND{115, 118, 144, 129};
        EXPECT_GT(count(KIND, IsBlue), 0) << language << ": the tyre's kind stands where it is looked for";
        EXPECT_EQ(count(KIND, IsInk), 0) << language << ": the tyre's name runs into its kind";
        // Between the kit's kind, centred 70 left of the right edge, and the rank's label, whose picture begins 2
        // points before its letters, 45 left of it.
        constexpr Area BEFORE_RANK{165, 101, 169, 111};
        EXPECT_EQ(count(BEFORE_RANK, IsBlue), 0) << language << ": the kit's kind runs into the rank's label";
    }
}

}  // namespace
}  // namespace game
