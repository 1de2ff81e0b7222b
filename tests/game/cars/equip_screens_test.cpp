// The equip window of the real program, where a long part name is wider than the room that its neighbour leaves it.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/form_stack.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/parts_feature_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/store.h"
#include "game/subwindow/sub_form.h"
#include "host/image_codec.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

constexpr int RAIN_TYRE = 3;

/// A finished car of the first body, with nothing in its tyre slot, and a rain tyre that brings luck: a name of
/// nine full-width characters.
void OpenTheTyreSlot() {
    Ref<CarData> body;
    for (const Ref<CarData>& data : App().carData_) {
        if (data && !body) body = data;
    }
    const Ref<Car> car = Make<Car>(0, App().garage_.Size(), body->id_);
    car->ResetSpeck(true);
    car->durability_ = car->GetDurabilityMax();
    App().garage_.Add(car);
    const auto tyre = Make<Parts>(App().partsData_[RAIN_TYRE], nullptr);
    tyre->feature_ = PartsFeatureData::ID_PRIZE;
    Store::GetInstance().Add(tyre, true);

    const auto window = Make<SubForm>(TYPE_EQUIP_PARTS);
    window->car_ = car;
    const auto slots = car->GetEquipCategory();
    window->arg1_ = static_cast<int>(std::ranges::find(slots, PartsTypeData::ID_TIRE) - slots.begin());
    app::Push(window);
}

// A part's name takes the room that a part's name is given, in both languages, and keeps off the type beside it.
TEST(EquipScreens, ALongPartNameKeepsOffItsTypeName) {
    struct Neighbour {
        const char* what;
        int left, top, right, bottom;
    };
    // The type name of the first row, centred 91 left of the content's right edge in 42 points.
    constexpr Neighbour TYPE_NAME{"part name into its type name", 111, 70, 151, 80};
    struct Case {
        const char* language;
        const char* name;
        std::vector<Neighbour> clear;
    };
    for (const Case& c : {Case{"ja", "幸運のレインタイヤ", {TYPE_NAME}}, Case{"en", "Lucky Rain Tyre", {TYPE_NAME}}}) {
        const std::string shot = test::BuildFolder() + "/shots/equip_fits_" + c.language + ".png";
        const test::PlayedWindow equip{
            .language = c.language,
            .open = OpenTheTyreSlot,
            .script = "until \"" + std::string(c.name) + "\"\nuntil \"200/200\"\nwait 10\nshot " + shot + "\n",
        };
        ASSERT_EQ(test::PlayWindow(equip), 0) << c.language;
        std::ifstream file(shot, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const std::optional<host::Bitmap> screen = host::DecodeImage(bytes);
        ASSERT_TRUE(screen);

        // The screen is 240 points wide and the window's box of 240 points stands 70 down; the content of the frame
        // runs from (19, 61) to (221, 202) of the box.
        const int scale = screen->width / 240;
        const auto pixelAt = [&](int x, int y) { return screen->pixels[(70 + y) * scale * screen->width + x * scale]; };
        const auto isInk = [&](int x, int y) {
            const host::Color32 pixel = pixelAt(x, y);
            // The neighbours are blue; the figures and the names are drawn in ink.
            return std::max({pixel.r, pixel.g, pixel.b}) < 120 && pixel.b - pixel.r < 40;
        };
        const auto isBlue = [&](int x, int y) {
            const host::Color32 pixel = pixelAt(x, y);
            return pixel.b > 150 && pixel.b - pixel.r > 60;
        };
        for (const Neighbour& area : c.clear) {
            int inked = 0;
            int blue = 0;
            for (int y = area.top; y <= area.bottom; y++) {
                for (int x = area.left; x <= area.right; x++) {
                    inked += isInk(x, y) ? 1 : 0;
                    blue += isBlue(x, y) ? 1 : 0;
                }
            }
            // The neighbour itself stands there, so the area is the right one.
            EXPECT_GT(blue, 0) << c.language << ": " << area.what;
            EXPECT_EQ(inked, 0) << c.language << ": " << area.what;
        }
    }
}

}  // namespace
}  // namespace game
