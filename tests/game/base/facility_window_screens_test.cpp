// The facility window of the real program over the facilities of a new team.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/hen_param.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/data_lists.h"
#include "game/core/form_stack.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/car_data.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/resources/com.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"
#include "host/image_codec.h"
#include "host/script_probe.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

// An object's window offers only its kind's buttons: a construction that runs there shows no medal skip.
TEST(FacilityWindowScreens, AnObjectUnderConstructionOffersNoSkip) {
    const test::PlayedWindow office{
        .open =
            [] {
                Ref<Building> carpenters;
                for (const Ref<Building>& facility : App().mapFactory_->GetBuildings(ChipModel::FLAG_BUILDING)) {
                    if (facility->model_->id_ == app::CHIP_CARPENTER_OFFICE) carpenters = facility;
                }
                // An hour's work, begun now.
                carpenters->model_->buildTime_ = 3'600'000;
                carpenters->isConstruct_ = true;
                carpenters->lastConstructTime_ = app::GetTimeMillis();
                const auto window = Make<SubForm>(TYPE_BUILD_INFO);
                window->building_ = carpenters;
                app::Push(window);
            },
        .script = "until \"Facility\"\nwait 10\nshot " + test::BuildFolder() +
                  "/shots/facility_object_building.png\ngone \"Finish now\" 5\n",
    };
    EXPECT_EQ(test::PlayWindow(office), 0);
}

/// A facility of the new team that its window shows beside a picture, with a level.
Ref<Building> FindPictured() {
    Ref<Building> facility;
    for (const Ref<Building>& each : App().mapFactory_->GetBuildings(ChipModel::FLAG_BUILDING)) {
        const ChipModel& model = *each->model_;
        const bool objectLayout = model.Check(ChipModel::FLAG_ENVIRONMENT) || model.id_ == app::CHIP_CARPENTER_OFFICE ||
                                  model.id_ == app::CHIP_PARKING;
        if (!objectLayout && model.HasLevel()) facility = each;
    }
    return facility;
}

void OpenWindowOf(const Ref<Building>& facility) {
    const auto window = Make<SubForm>(TYPE_BUILD_INFO);
    window->building_ = facility;
    app::Push(window);
}

// A facility being built offers only the medal skip, a little left of the middle, and no upgrade badge.
TEST(FacilityWindowScreens, AFacilityUnderConstructionOffersTheSkipLeftOfTheMiddle) {
    const test::PlayedWindow site{
        .open =
            [] {
                const Ref<Building> facility = FindPictured();
                ASSERT_TRUE(facility);
                facility->model_->buildTime_ = 3'600'000;
                facility->isConstruct_ = true;
                facility->lastConstructTime_ = app::GetTimeMillis();
                OpenWindowOf(facility);
            },
        .script = "until \"Finish now\"\nwait 10\nshot " + test::BuildFolder() + "/shots/facility_site.png\n",
        .check = []() -> std::string {
            const GameView& view = GameView::GetInstance();
            const Ref<TouchComponent> skip = view.GetComponentId(GameView::ID_DLGCMD);
            if (!skip) return "no command";
            if (view.GetComponentId(GameView::ID_BUTTON)) return "an upgrade badge can be touched";
            const int middle = skip->x + skip->width / 2;
            // The medal stands out to the left of the centred price and text.
            return std::abs(middle - 115) <= 1 ? "" : "the command's middle is at " + std::to_string(middle);
        },
    };
    EXPECT_EQ(test::PlayWindow(site), 0);
}

// While upgrades are locked, a running upgrade shows on the badge, but the badge takes no touch.
TEST(FacilityWindowScreens, ARunningUpgradeCannotBeFinishedWhileUpgradesAreLocked) {
    const test::PlayedWindow upgrading{
        .open =
            [] {
                const Ref<Building> facility = FindPictured();
                ASSERT_TRUE(facility);
                app::Off(app::FLAG_UPGRADE);
                facility->isUpgrade_ = true;
                OpenWindowOf(facility);
            },
        .script = "until \"Being upgraded\"\nwait 10\nshot " + test::BuildFolder() + "/shots/facility_upgrading.png\n",
        .check = []() -> std::string {
            return GameView::GetInstance().GetComponentId(GameView::ID_BUTTON) ? "the badge can be touched" : "";
        },
    };
    EXPECT_EQ(test::PlayWindow(upgrading), 0);
}

// The glow of a finished construction plays its sprite once; its counter runs on past the last frame.
TEST(FacilityWindowScreens, TheCompletionGlowPlaysOnceAndItsCounterRunsOn) {
    const auto opened = std::make_shared<Ref<SubForm>>();
    const test::PlayedWindow finished{
        .open =
            [opened] {
                const Ref<Building> facility = FindPictured();
                ASSERT_TRUE(facility);
                const auto window = Make<SubForm>(TYPE_BUILD_INFO);
                window->building_ = facility;
                window->value1_ = 1;
                app::Push(window);
                *opened = window;
            },
        .script = "until \"Facility\"\nwait 150\n",
        .check = [opened]() -> std::string {
            const int frames = App().resCom_->seb[RESCOM_ITEM_USE_SUCCESS]->Length();
            const int glow = (*opened)->value1_;
            return glow > frames + 1 ? ""
                                     : "the glow's counter is " + std::to_string(glow) + " after " +
                                           std::to_string(frames) + " frames of sprite";
        },
    };
    EXPECT_EQ(test::PlayWindow(finished), 0);
}

// The upgrade's question tells the player when the money is short rather than starting it.
TEST(FacilityWindowScreens, AnUpgradeThatCostsMoreThanTheMoneyIsNotStarted) {
    const auto found = std::make_shared<Ref<Building>>();
    const test::PlayedWindow question{
        .open =
            [found] {
                *found = FindPictured();
                ASSERT_TRUE(*found);
                (*found)->model_->upgradeCostInit_ = static_cast<int>(app::AddMoney(0, false)) + 1000;
                const auto window = Make<SubForm>(TYPE_BUILD_UPGRADE);
                window->building_ = *found;
                app::Push(window);
            },
        .script = "until \"Upgrade this facility?\"\nwait 10\nshot " + test::BuildFolder() +
                  "/shots/facility_upgrade_question.png\ntap \"Start\"\nuntil \"Not enough money.\" 30\n",
        .check = [found]() -> std::string { return (*found)->isUpgrade_ ? "upgraded without the money" : ""; },
    };
    EXPECT_EQ(test::PlayWindow(question), 0);
}

// What the next level brings is drawn at its own width, not squeezed into the row: a long name runs on, and keeps
// the size of the others.
TEST(FacilityWindowScreens, TheUpgradesUnlocksAreDrawnAtTheirOwnWidth) {
    static const String LONG_NAME = "とても長い名前のレーシング技術";
    const test::PlayedWindow question{
        .language = "ja",
        .open =
            [] {
                Map& map = *App().mapFactory_;
                Ref<MapChip> placed;
                for (int yi = 0; yi < map.GetHeightNum() && !placed; yi++) {
                    for (int xi = 0; xi < map.GetWidthNum() && !placed; xi++) {
                        if (App().frmGame_->IsBuildPossible(app::CHIP_LABORATORY, xi, yi))
                            placed = map.Build(app::CHIP_LABORATORY, xi, yi, nullptr, true);
                    }
                }
                ASSERT_TRUE(placed);
                const Ref<Building> facility = Cast<MapChipF>(placed)->GetBuilding();
                for (const Ref<TechnologyData>& tech : App().technologyData_) {
                    if (tech->laboLevels_.Length() < 2 || tech->laboLevels_[1] == -1) continue;
                    tech->name_ = LONG_NAME;
                    tech->state_ = TechnologyData::STATE_UNFINDED;
                    break;
                }
                facility->level_ = 0;
                const auto window = Make<SubForm>(TYPE_BUILD_UPGRADE);
                window->building_ = facility;
                app::Push(window);
            },
        // A name this long runs out of the box, as no packaged one does, so the run takes no picture.
        .script = "until \"アップグレードしますか？\"\nwait 10\n",
        .check = []() -> std::string {
            const String shown = Concat(LONG_NAME, "のﾃｸﾉﾛｼﾞｰが進化可能");
            std::optional<host::FloatRect> longRow;
            std::optional<host::FloatRect> cost;
            for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                if (text.text == shown) longRow = text.place;
                if (text.text == "費用") cost = text.place;
            }
            if (!longRow || !cost) return "the long row or the cost's label is not drawn";
            // Twenty-one full-width letters and seven half-width ones are 245 pixels of the font in which the two
            // letters of the cost's label are 20.
            const float ratio = longRow->width / cost->width;
            return std::abs(ratio - 245.0f / 20.0f) < 0.3f ? "" : "the long row is squeezed: " + std::to_string(ratio);
        },
    };
    EXPECT_EQ(test::PlayWindow(question), 0);
}

// The celebration of a finished upgrade ignores a touch until its text is out, then closes on one.
TEST(FacilityWindowScreens, TheFinishedUpgradeClosesOnlyOnceItsTextIsOut) {
    const test::PlayedWindow finished{
        .open =
            [] {
                const Ref<Building> facility = FindPictured();
                ASSERT_TRUE(facility);
                facility->isUpgrade_ = true;
                facility->UpgradeEnd();
            },
        .script = "until \"Work Complete\"\ntap 240 420\nwait 2\nuntil \"Work Complete\" 1\nwait 30\nshot " +
                  test::BuildFolder() +
                  "/shots/facility_upgrade_finished.png\ntap 240 420\ngone \"Work Complete\" 10\n",
    };
    EXPECT_EQ(test::PlayWindow(finished), 0);
}

// A facility cut off from the entrance while it is upgraded says both.
TEST(FacilityWindowScreens, AnUpgradeCutOffFromTheEntranceSaysBoth) {
    const test::PlayedWindow cutOff{
        .open =
            [] {
                const Ref<Building> facility = FindPictured();
                ASSERT_TRUE(facility);
                facility->model_->flag_ |= ChipModel::FLAG_NEED_WAY;
                facility->isUpgrade_ = true;
                facility->linkedGate_ = false;
                OpenWindowOf(facility);
            },
        .script = "until \"No path from the entrance\"\nuntil \"Being upgraded\" 5\nwait 10\nshot " +
                  test::BuildFolder() + "/shots/facility_cut_off_upgrading.png\n",
        .check = []() -> std::string {
            std::vector<host::FloatRect> places;
            for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                if (text.text == "No path from the entrance" || text.text == "Being upgraded") {
                    places.push_back(text.place);
                }
            }
            if (places.size() != 2) return std::to_string(places.size()) + " of the two texts drawn";
            const auto [a, b] = std::pair(places[0], places[1]);
            const bool apart =
                a.y + a.height <= b.y || b.y + b.height <= a.y || a.x + a.width <= b.x || b.x + b.width <= a.x;
            return apart ? "" : "the two texts are drawn over each other";
        },
    };
    EXPECT_EQ(test::PlayWindow(cutOff), 0);
}

// A facility that can be sped up offers it on a button of its window's own, below the window: a touch there asks
// for the medals, which a new team lacks, and going for them does not speed it up.
TEST(FacilityWindowScreens, ASpeedUpIsOfferedOnTheWindowsOwnButton) {
    const auto found = std::make_shared<Ref<Building>>();
    const test::PlayedWindow offer{
        .open =
            [found] {
                Ref<Building>& producer = *found;
                for (const Ref<Building>& each : App().mapFactory_->GetBuildings(ChipModel::FLAG_BUILDING)) {
                    if (each->Check(ChipModel::FLAG_SPEEDUP) && each->model_->appliId_ == -1) producer = each;
                }
                ASSERT_TRUE(producer);
                OpenWindowOf(producer);
            },
        // The free medals cannot be reached from here; their offer closes as the shop's would.
        .script = "until \"Facility\"\nwait 30\nshot " + test::BuildFolder() +
                  "/shots/facility_speed_up.png\ntap 238 650\nuntil \"Medals short: 50\" 60\nwait 20\n"
                  "tap 298 456\nuntil \"Could not connect.\" 30\ntap 240 432\nwait 30\n",
        .check = [found]() -> std::string { return (*found)->speedUp_ ? "sped up without the medals" : ""; },
    };
    EXPECT_EQ(test::PlayWindow(offer), 0);
}

// The first statue's car is chosen on the button's own choice: a touch there makes it the window's choice, whatever
// was chosen before, and opens the choice of a car.
TEST(FacilityWindowScreens, TheFirstStatuesCarButtonIsTheWindowsFirstChoice) {
    const auto opened = std::make_shared<Ref<SubForm>>();
    const test::PlayedWindow statue{
        .open =
            [opened] {
                ASSERT_FALSE(App().entryData_[EntryData::ID_MASTER_GP]->GetWinningRecord(0));
                Map& map = *App().mapFactory_;
                Ref<MapChip> placed;
                for (int yi = 0; yi < map.GetHeightNum() && !placed; yi++) {
                    for (int xi = 0; xi < map.GetWidthNum() && !placed; xi++) {
                        if (!App().frmGame_->IsBuildPossible(ChipModel::ID_QUORVEL_STATUE, xi, yi)) continue;
                        placed = map.Build(ChipModel::ID_QUORVEL_STATUE, xi, yi, nullptr, true);
                    }
                }
                ASSERT_TRUE(placed);
                const Ref<Car> car = Make<Car>(0, App().garage_.Size(), app::Records(App().carData_)[0]->id_);
                car->ResetSpeck(true);
                App().garage_.Add(car);
                const auto window = Make<SubForm>(TYPE_BUILD_INFO);
                window->building_ = Cast<MapChipF>(placed)->GetBuilding();
                window->select_ = 1;
                app::Push(window);
                *opened = window;
            },
        .script = "until \"Choose a car (once only)\"\nwait 10\nshot " + test::BuildFolder() +
                  "/shots/facility_first_statue.png\ntap \"Choose a car (once only)\"\nwait 20\n",
        .check = [opened]() -> std::string {
            if ((*opened)->select_ != 0) return "the choice is " + std::to_string((*opened)->select_);
            const Ref<SubForm> top = As<SubForm>(FormManager::GetInstance().GetTopForm());
            return top && top->type_ == TYPE_PARKING_SELECT ? "" : "no choice of a car opened";
        },
    };
    EXPECT_EQ(test::PlayWindow(statue), 0);
}

// A hen house shows its egg, how far its hen has eaten and the time until it is full also while it is upgraded.
TEST(FacilityWindowScreens, AnUpgradingHenHouseStillShowsItsLaying) {
    const std::string shot = test::BuildFolder() + "/shots/facility_hen_house_upgrading.png";
    const test::PlayedWindow house{
        .open =
            [] {
                Map& map = *App().mapFactory_;
                Ref<MapChip> placed;
                for (int yi = 0; yi < map.GetHeightNum() && !placed; yi++) {
                    for (int xi = 0; xi < map.GetWidthNum() && !placed; xi++) {
                        if (App().frmGame_->IsBuildPossible(app::CHIP_HENHOUSE, xi, yi))
                            placed = map.Build(app::CHIP_HENHOUSE, xi, yi, nullptr, true);
                    }
                }
                ASSERT_TRUE(placed);
                const Ref<Building> facility = Cast<MapChipF>(placed)->GetBuilding();
                facility->hen_->eatGrain_ = HenParam::EGGMAX * facility->GetHenEatGrain() / 2;
                facility->isUpgrade_ = true;
                OpenWindowOf(facility);
            },
        .script = "until \"Being upgraded\"\nwait 10\nshot " + shot + "\n",
        .check = [shot]() -> std::string {
            std::ifstream file(shot, std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            const std::optional<host::Bitmap> screen = host::DecodeImage(bytes);
            if (!screen) return "no shot";
            const auto at = [&](int x, int y) { return screen->pixels[y * screen->width + x]; };
            const auto isLight = [](host::Color32 pixel) { return pixel.r > 200 && pixel.g > 200 && pixel.b > 200; };
            for (int y = 0; y + 3 < screen->height; y++) {
                for (int x = 0; x + 3 < screen->width; x++) {
                    // The picture's dark frame, by the blue of its top left corner.
                    const host::Color32 inside = at(x + 3, y + 3);
                    if (at(x, y) != host::Color32{30, 30, 30, 255} || inside.b < 200 || inside.r > 60) continue;
                    // The white egg and the white time stand out of the blue along the top of the picture.
                    int light = 0;
                    for (int row = y + 2; row < y + 22; row++) {
                        for (int column = x + 2; column < x + 122; column++) {
                            if (isLight(at(column, row))) light++;
                        }
                    }
                    return light >= 40 ? "" : "the laying is not drawn: " + std::to_string(light) + " light pixels";
                }
            }
            return "no picture";
        },
    };
    EXPECT_EQ(test::PlayWindow(house), 0);
}

}  // namespace
}  // namespace game
