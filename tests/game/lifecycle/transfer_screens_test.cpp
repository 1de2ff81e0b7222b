// The title's screen for moving the saves to another device, in the real program.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/app_data.h"
#include "game/screen/form_manager.h"
#include "game/screen/title_form.h"
#include "host/image_codec.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

bool Near(host::Color32 pixel, int r, int g, int b, int tolerance) {
    return std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance &&
           std::abs(pixel.b - b) <= tolerance;
}

// The window's title keeps the blue of its colour tag over the bar's own light title colour.
TEST(TransferScreens, TheMigrationTitleIsDrawnInTheBlueOfItsTag) {
    const std::string shot = test::BuildFolder() + "/shots/migration_title.png";
    const test::PlayedWindow title{
        .open = [] { FormManager::GetInstance().ChangeCurrentForm(App().frmTitle_, false); },
        .script = "until \"Quit\"\nwait 140\ntap 440 660\nuntil \"Moving Your Game\"\nwait 10\nshot " + shot + "\n",
    };
    ASSERT_EQ(test::PlayWindow(title), 0);
    std::ifstream file(shot, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::optional<host::Bitmap> screen = host::DecodeImage(bytes);
    ASSERT_TRUE(screen);

    // The title band is framed above and below by a dark grey line across the window: the bar lies between.
    const auto at = [&](int x, int y) { return screen->pixels[static_cast<size_t>(y * screen->width + x)]; };
    const auto bandLine = [&](int y) { return Near(at(screen->width / 2, y), 57, 57, 57, 2); };
    int barTop = 0;
    while (barTop < screen->height / 2 && !bandLine(barTop))
        barTop++;
    while (barTop < screen->height / 2 && bandLine(barTop))
        barTop++;
    int barBottom = barTop;
    while (barBottom < screen->height / 2 && !bandLine(barBottom))
        barBottom++;
    ASSERT_LT(barBottom, screen->height / 2) << "the title band";

    const int scale = screen->width / 240;
    int light = 0;
    int blue = 0;
    for (int y = barTop; y < barBottom; y++) {
        for (int x = 60 * scale; x < 180 * scale; x++) {
            // The glyphs' edges blend the title's colour into the bar's, so only their cores are matched closely.
            if (Near(at(x, y), 245, 255, 241, 12)) light++;
            if (Near(at(x, y), 60, 100, 200, 1)) blue++;
        }
    }
    EXPECT_GT(blue, 20 * scale * scale) << "the title in the blue of its colour tag";
    EXPECT_EQ(light, 0) << "the title in the bar's light colour";
}

}  // namespace
}  // namespace game
