// The evolution window of the real program, browsing targets whose materials differ in number, and at a limit.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/parts.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/store.h"
#include "game/subwindow/sub_form.h"
#include "host/image_codec.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

Ref<Parts> AddTyre(int grade) {
    const auto tyre = Make<Parts>(App().partsData_[0], nullptr);
    tyre->SetGrade(grade);
    Store::GetInstance().Add(tyre, true);
    return tyre;
}

host::Bitmap ReadShot(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::optional<host::Bitmap> screen = host::DecodeImage(bytes);
    EXPECT_TRUE(screen) << path;
    return screen.value_or(host::Bitmap{});
}

// The second material chosen for the first tyre lies beyond the one material of the second: the window says so
// instead of showing another material.
TEST(EvolutionScreens, AMaterialIndexBeyondTheNextTargetsMaterialsShowsNone) {
    const test::PlayedWindow evolution{
        .open =
            [] {
                App().partsTypeData_[App().partsData_[0]->type_]->gradeLimit_ = 2;
                const Ref<Parts> first = AddTyre(0);
                AddTyre(0);
                AddTyre(0);
                const Ref<Parts> second = AddTyre(1);
                AddTyre(1);
                const auto window = Make<SubForm>(TYPE_EVOLUTION_WINDOW);
                window->packList_ = {Make<DataPack>(first), Make<DataPack>(second)};
                window->data_ = window->packList_[1];
                window->page_ = 1;
                window->select_ = 1;
                app::Push(window);
            },
        .script = "until \"No material\"\nshot " + test::BuildFolder() + "/shots/evolution_no_material.png\n",
    };
    EXPECT_EQ(test::PlayWindow(evolution), 0);
}

// A tyre at its type's limit names the first of the type's evolution studies that is not yet done.
TEST(EvolutionScreens, ATargetAtItsLimitNamesTheStudyThatLiftsIt) {
    const test::PlayedWindow evolution{
        .open =
            [] {
                App().partsTypeData_[App().partsData_[0]->type_]->gradeLimit_ = 1;
                const Ref<Parts> tyre = AddTyre(1);
                const auto window = Make<SubForm>(TYPE_EVOLUTION_WINDOW);
                window->packList_ = {Make<DataPack>(tyre)};
                window->data_ = window->packList_[0];
                app::Push(window);
            },
        .script = "until \"Tyre Evolution 1\"\nshot " + test::BuildFolder() + "/shots/evolution_limit.png\n",
    };
    EXPECT_EQ(test::PlayWindow(evolution), 0);
}

// The stage is wider than the square left of the values: shown whole it would spread under the labels of the rows
// and past the window. Just right of the square the box stays as plain
// as between the labels and the values.
TEST(EvolutionScreens, TheStageStaysInTheSquareLeftOfTheValues) {
    const std::string shot = test::BuildFolder() + "/shots/evolution_stage.png";
    const test::PlayedWindow evolution{
        .open =
            [] {
                const auto window = Make<SubForm>(TYPE_EVOLUTION_WINDOW);
                window->packList_ = {Make<DataPack>(AddTyre(0))};
                window->data_ = window->packList_[0];
                app::Push(window);
            },
        .script = "until \"Street Tyre\"\nwait 10\nshot " + shot + "\n",
    };
    ASSERT_EQ(test::PlayWindow(evolution), 0);
    const host::Bitmap shown = ReadShot(shot);
    const host::Bitmap* screen = &shown;
    // The screen is 240 points wide; the upper box runs from about (19, 117) to (221, 203) points, its square from
    // 4 points in, 79 wide.
    const int scale = screen->width / 240;
    const auto at = [&](int x, int y) { return screen->pixels[(y * scale) * screen->width + x * scale]; };
    for (const int y : {130, 150, 170}) {
        EXPECT_EQ(at(104, y), at(150, y)) << "y " << y;
    }
}

// A level of 0 becomes 1, a rise, but the level row keeps the plain digits that only the value rows change for one.
TEST(EvolutionScreens, ThePreviewLevelKeepsThePlainDigits) {
    const std::string shot = test::BuildFolder() + "/shots/evolution_level.png";
    const test::PlayedWindow evolution{
        .open =
            [] {
                App().partsTypeData_[App().partsData_[0]->type_]->gradeLimit_ = 2;
                const Ref<Parts> tyre = AddTyre(0);
                tyre->level_ = 0;
                const auto window = Make<SubForm>(TYPE_EVOLUTION_WINDOW);
                window->packList_ = {Make<DataPack>(tyre)};
                window->data_ = window->packList_[0];
                app::Push(window);
            },
        .script = "until \"Street Tyre\"\nwait 10\nshot " + shot + "\n",
    };
    ASSERT_EQ(test::PlayWindow(evolution), 0);
    const host::Bitmap screen = ReadShot(shot);
    // The preview level stands right-aligned at about (211, 141) points; the digits of a rise are orange.
    const int scale = screen.width / 240;
    int orange = 0;
    for (int y = 138 * scale; y < 153 * scale; y++) {
        for (int x = 185 * scale; x < 214 * scale; x++) {
            const host::Color32 pixel = screen.pixels[y * screen.width + x];
            if (pixel.r - pixel.b > 100) orange++;
        }
    }
    EXPECT_EQ(orange, 0);
}

}  // namespace
}  // namespace game
