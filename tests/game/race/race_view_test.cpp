// The speed meter, and the paint records of a race car.
#include "game/race/race_view.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <ranges>
#include <utility>

#include "../screen/drawing_fixture.h"
#include "framework/base/config.h"
#include "framework/render/seb.h"
#include "game/base/scene_list.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/resources/race.h"
#include "game/screen/form_manager.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::Pair;

// From -1 to 29 six segments cover 30 kph, five each; from 35 to 100 ten cover 65, six and a half
// each on average. Backwards, the first segment shows only at -6, so a slow roll of -5 to -1 shows
// none.
TEST(SpeedMeter, SegmentsStandForMoreAsTheSpeedRises) {
    for (const auto& [kph, segments] :
         {std::pair{-11, -2}, {-6, -1}, {-5, 0}, {-1, 0}, {29, 6}, {34, 6}, {35, 7}, {100, 17}}) {
        EXPECT_EQ(GetSpeedSegments(kph), segments) << kph;
    }
}

TEST(NamePlate, WholeTilesThenEverNarrowerEnds) {
    // The figures fit pieces that take the smaller of the rest and the tile, after which the rest
    // shrinks by half the piece: 20 gives 16 and leaves 12, then 12 leaves 6, 6 leaves 3, and so
    // on. Once the rest is within one tile, each piece is half the one before. The list stops
    // after 0.1875, so the next half, 0.09375, is not drawn.
    EXPECT_THAT(GetPlatePieces(20, 16), ElementsAre(16.0f, 12.0f, 6.0f, 3.0f, 1.5f, 0.75f, 0.375f, 0.1875f));
    EXPECT_THAT(GetPlatePieces(3, 16), ElementsAre(3.0f, 1.5f, 0.75f, 0.375f, 0.1875f));
    // A tile of no width would leave the rest as it is for ever.
    EXPECT_TRUE(GetPlatePieces(20, 0).empty());
    EXPECT_TRUE(GetPlatePieces(0, 16).empty());
}

TEST(DeveloperOverlay, ShowsOnlyWithBothEditorSwitchesOn) {
    // The switches are static and shared with other tests, so their values are kept here and put
    // back after the loop.
    const bool debug = Config::SHOW_DEBUG, editor = Config::TESSEL_EDITOR;
    for (const auto& [showDebug, tesselEditor, shows] :
         {std::tuple{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}}) {
        Config::SHOW_DEBUG = showDebug;
        Config::TESSEL_EDITOR = tesselEditor;
        EXPECT_EQ(ShowsDeveloperOverlay(), shows) << showDebug << tesselEditor;
    }
    Config::SHOW_DEBUG = debug;
    Config::TESSEL_EDITOR = editor;
    // From the fourth setting on the marks stand 30 pixels apart.
    for (const auto& [select, x] : {std::pair{0, 0}, {1, 20}, {2, 40}, {3, 80}, {4, 110}}) {
        // Settings 0 to 2 stand at 20 times their number, while 3 jumps 40 pixels on to 80.
        EXPECT_EQ(GetSelectMarkX(select), x) << select;
    }
}

TEST(CourseChart, HalvesItsOddSizesWithoutRoundingThemFirst) {
    // The chart takes half its width and ends 5 pixels short of the view's right edge: 240 - 5 -
    // 50 = 185. For 101 it is 240 - 5 - 50.5 = 184.5, cut to 184; halving to a whole 50 first
    // would give 185 again.
    EXPECT_EQ(GetChartLeft(240, 100), 185);
    EXPECT_EQ(GetChartLeft(240, 101), 184);
    // Scale, source left and source top, all odd.
    const Array<int> chart = {1001, 11, 21, 100, 80};
    // The horizontal distance is 1900 - (-100) = 2000, the same as the vertical one. With
    // unrounded halves the mark lands at 185 + 1001 - 5.5 = 1180.5 and 25 + 1001 - 10.5 - 0.5 =
    // 1015; a scale halved to a whole 500 would move both by a pixel.
    const ChartPoint at = GetChartMarkAt(chart, 185, 25, -100, 1900.0f, 2000.0f);
    EXPECT_FLOAT_EQ(at.x, 185 + 2000 * 500.5f / 1000 - 5.5f);
    EXPECT_FLOAT_EQ(at.y, 25 + 500.5f * 2000 / 1000 - 10.5f - 0.5f);
}

TEST(SkipStrip, EndsAt240OnAPhoneAndStaysAboutTheMiddleOfATallerView) {
    const struct {
        int height, top, bottom, guardRailY;
    } cases[] = {{280, 20, 240, 32}, {400, 80, 300, 92}, {800, 280, 500, 292}};
    for (const auto& [height, top, bottom, guardRailY] : cases) {
        // The top is half the height less 120, the bottom 220 below it and the guard rail 12 below
        // it: for 400 that is 80, 300 and 92. Both the strip and the cars move with half the
        // height, so the margin checked last stays the same: 186 against 220 for a height of 280,
        // 246 against 280 for 400.
        const SkipStrip strip = GetSkipStrip(240, height);
        EXPECT_EQ(strip.left, -5) << height;
        EXPECT_EQ(strip.right, 250) << height;
        EXPECT_EQ(strip.top, top) << height;
        EXPECT_EQ(strip.bottom, bottom) << height;
        EXPECT_EQ(strip.guardRailY, guardRailY) << height;
        // The field of ten cars fills 135 pixels about the middle; its lowest row stays inside the strip.
        EXPECT_LT(height / 2 + 13 * 9 - 13 * 9 / 2 - 13, strip.bottom - 20) << height;
    }
}

TEST(ControlPanel, TheDurabilityPercentNeverGoesBelowZero) {
    const struct {
        int durability, max;
        // Counted in thousandths of a durability point: 30,000 takes 30 from 150, and the 120 left
        // of 300 are 40 percent.
        float damage;
        int percent;
    } cases[] = {
        {300, 300, 0.0f, 100},   {150, 300, 0.0f, 50},  {150, 300, 30'000.0f, 40},
        {10, 300, 50'000.0f, 0}, {0, 300, 1'000.0f, 0}, {100, 0, 0.0f, 0},
    };
    // Damage beyond what is left, as in 10 - 50 = -40, is held at 0, and a maximum of 0 also gives
    // 0 instead of a division by zero.
    for (const auto& [durability, max, damage, percent] : cases) {
        EXPECT_EQ(GetDurabilityPercent(durability, max, damage), percent) << durability << " " << damage;
    }
}

/// The side view's tint: the sky's colour, and after dark the floodlights' colour over a tint with a quarter of it.
class SideViewTint : public test::ScreenKit {
protected:
    SideViewTint() {
        const auto chips = Make<ResourceManager>();
        chips->img = Array<Ref<Image>>(1);
        chips->seb = Array<Ref<Seb>>(1);
        AddSeb(chips, 0, 1, {});
        App().resChip_ = {{chips}};
        // The table is indexed by the chip's number, so it needs LAMP + 1 places.
        App().chipModels_ = Table<ChipModel>(LAMP + 1);
        App().chipModels_[LAMP] = Make<ChipModel>(LAMP);
        App().chipModels_[LAMP]->sebNight_ = -1;
        App().chipModels_[LAMP]->lightBrightness_ = 0x204060;
        App().characters_ = Table<Character>(0);
        map->entry_ = Make<EntryData>();
        // Fine weather keeps rain out of the blends, so only the time of day changes them.
        map->entry_->weathers_ = {EntryData::WEATHER_FINE};
        map->viewFactor_ = {LAMP, 0, -1, -1, -1, 0};
    }

    using Blend = std::pair<int, int>;

    static Blend BlendOf(const Graphics& g) { return {g.GetBlendMode(), g.GetBlendColor()}; }

    /// The blend before the strip, the tint in effect over it, the one under that, and the blend after the strip.
    std::array<Blend, 4> Tints(int timezone) {
        map->timezone_ = timezone;
        std::array<Blend, 4> tints;
        test::PaintScreen(false, [&](Graphics& g) {
            tints[0] = BlendOf(g);
            map->DrawViewFactorBegin(g, 0, 0, 240, 200, 0, 0, std::numeric_limits<int>::min());
            tints[1] = BlendOf(g);
            // Pops only if the strip pushed a tint of its own; otherwise the third place keeps its
            // default Blend{}. The tint is pushed back afterwards, so that DrawViewFactorEnd finds
            // the stack as DrawViewFactorBegin left it.
            if (tints[1] != tints[0]) {
                g.PopBlendMode();
                tints[2] = BlendOf(g);
                g.PushBlendMode(tints[1].first, tints[1].second);
            }
            map->DrawViewFactorEnd(g);
            tints[3] = BlendOf(g);
        });
        return tints;
    }

    static constexpr int LAMP = 3;
    // Built before the constructor's body runs, although declared below it, so the body can
    // already fill in its entry and view factor.
    const Ref<Map> map = Make<Map>("", false);
};

TEST_F(SideViewTint, TheSkyTintsTheStripAndTheFloodlightsOnlyAfterDark) {
    // The blend that holds before any strip. Finding it again in the last place of each result
    // shows that the strip takes back every tint it pushes.
    const Blend none = Tints(EntryData::TIMEZONE_DAYTIME)[0];
    const auto light = [](int r, int g, int b) {
        return Blend{Graphics::BLEND_LIGHT, Graphics::GetColorOfRGB(r, g, b)};
    };
    EXPECT_THAT(Tints(EntryData::TIMEZONE_DAYTIME), ElementsAre(none, none, Blend{}, none));
    EXPECT_THAT(Tints(EntryData::TIMEZONE_MORNING), ElementsAre(none, light(200, 230, 255), none, none));
    // 0x20, 0x40 and 0x60 at 140 percent are 44, 89 and 134, at a quarter 8, 16 and 24; no channel passes 255.
    EXPECT_THAT(Tints(EntryData::TIMEZONE_EVENING),
                ElementsAre(none, light(255, 255, 234), light(255, 216, 124), none));
    // These figures come from a night sky of 17, 40, 126. Under the top, a quarter of the lamp is
    // added: 17 + 8 = 25, 40 + 16 = 56, 126 + 24 = 150. On top the full light is added: 17 + 44 =
    // 61, 40 + 89 = 129, and 126 + 134 = 260 is held at 255.
    EXPECT_THAT(Tints(EntryData::TIMEZONE_NIGHT), ElementsAre(none, light(61, 129, 255), light(25, 56, 150), none));
}

TEST_F(SideViewTint, ARainDropShowsItsFirstRippleOneFrameBeforeItsWaitEnds) {
    // Frame 0 is a single red pixel and frame 1 a blue one, so the colour on the screen tells
    // which frame was drawn.
    AddStrip(App().resRace_, RESRACE_RAIN_RIPPLE, test::ImageOf({"RB"}), 1);
    map->timezone_ = EntryData::TIMEZONE_DAYTIME;
    map->entry_->weathers_ = {EntryData::WEATHER_RAIN};
    map->viewEffect1_ = Vector<Array<int>>();
    // Each grows by a frame before it is drawn, at half that frame: −1 shows frame 0, −2 nothing yet, 2 frame 1.
    const auto drop = [](int x, int frame) { return Array<int>{x, -9, frame, x, -9}; };
    map->viewEffect2_ = Vector<Array<int>>();
    for (const Array<int>& one : {drop(4, -2), drop(6, -3), drop(8, 1)})
        map->viewEffect2_.Add(one);
    test::PaintScreen(false, [&](Graphics& g) {
        map->DrawViewFactorBegin(g, 0, 0, 240, 200, 0, 0, 0);
        map->entry_->weathers_ = {EntryData::WEATHER_FINE};  // no rain overlay over the drops
        map->DrawViewFactorEnd(g);
    });
    // The drop at 4 goes from -2 to -1 and shows red, the one at 6 from -3 to -2 and shows
    // nothing, the one at 8 from 1 to 2 and shows blue.
    EXPECT_EQ(test::ScreenArt(10, 5)[3], "....R...B.");
}

using LevelMark = test::ScreenKit;

TEST_F(LevelMark, KeepsItsFirstFrameFromOneFrameToTheNext) {
    AddStrip(App().resCom_, RESCOM_LEVEL, test::ImageOf({"RB"}), 1);
    // With automatic animation on, a mark that followed it could move on to the blue frame between
    // paints. The old setting is put back at the end, since it is shared.
    const bool playing = std::exchange(Seb::AutoAnimation, true);
    for (int frame = 0; frame < 3; frame++) {
        test::PaintScreen(false, [](Graphics& g) { DrawLevelMark(g, *App().resCom_, 4, 4); });
        const test::Art art = test::ScreenArt(8, 8);
        EXPECT_EQ(std::ranges::count(art | std::views::join, 'R'), 1) << frame;
        // Closes the frame for the animation, so that the next pass counts as a new one; without
        // it the loop would prove nothing about later frames.
        Seb::ThisFrameRenderAnimation();
        Seb::ResetThisFrameRender();
    }
    Seb::AutoAnimation = playing;
}

// Builds the paint records of single cars and people without running a race. Each test sets the
// state of a car, has UpdatePaintInfo rebuild the records and reads them from paintInfo_, where
// only the first paintNum_ count. Record 0 of an intact car is its body, and effects follow it.
class CarPaint : public test::ScreenKit {
protected:
    CarPaint() {
        App().humans_ = Array<Vector<Ref<Human>>>(Human::TYPE_END);
        App().mapRace_ = Make<Map>("", false);
        body->slipstreamOffset_ = MakeGrid<int>(5, 2);
        body->boostOffset_ = MakeGrid<int>(5, 2);
        car = Make<Human>(Human::TYPE_VEHICLE, body->id_);
        car->dir_ = 0;
        car->windEndFrame_ = -1;
    }

    /// The sprite and frame of each record from `first` on.
    std::vector<std::pair<int, int>> Paint(int first = 0) {
        car->UpdatePaintInfo(0, 0);
        std::vector<std::pair<int, int>> shown;
        for (int i = first; i < car->paintNum_; i++) {
            shown.emplace_back(car->paintInfo_[i][app::GOBJP_SEB], car->paintInfo_[i][app::GOBJP_FRAME]);
        }
        return shown;
    }

    // Added before the constructor's body runs, which needs its id for the car. The flag lets the
    // tests light the headlights by setting lamp_ alone.
    Ref<CarData> body = AddBody({.flags = CarData::FLAG_HEADLIGHT});
    Ref<Human> car;
};

TEST_F(CarPaint, TheWreckAppearsUnderTheExplosionAndOutlastsIt) {
    // Six frames, 0 to 5, each shown for two steps: step 7 gives frame 3 and step 8 frame 4. Step
    // 12 would need frame 6, so the explosion is over and only the wreck is left. The wreck's
    // record comes first, which puts it underneath.
    AddSeb(App().resCom_, RESCOM_BOMB, 6, {});
    car->destroy_ = true;
    car->destroyFrame_ = 7;
    EXPECT_THAT(Paint(), ElementsAre(Pair(RESCOM_BOMB, 3)));
    car->destroyFrame_ = 8;
    EXPECT_THAT(Paint(), ElementsAre(Pair(RESCOM_BOMBMAN, 0), Pair(RESCOM_BOMB, 4)));
    car->destroyFrame_ = 12;
    EXPECT_THAT(Paint(), ElementsAre(Pair(RESCOM_BOMBMAN, 0)));
}

/// The body names the cell under it by its first layer, whichever layer of the cell the map gives for that spot.
TEST_F(CarPaint, TheBodyNamesTheFirstLayerOfTheCellUnderIt) {
    Map& map = *App().mapRace_;
    map.mapchips_ = MakeGrid<ChipStack>(3, 3);
    map.ForEachCell([&](int xi, int yi) { map.SetChips(xi, yi, ChipStack(0)); });
    const Ref<MapChip> chip = map.InsertChip(0, 1, 2, 0, 0);
    // The chip's own layer now differs from the first, so a record that took the layer from the
    // chip would not match.
    chip->SetLayer(2);
    const Int2 centre = chip->GetCenter();
    car->drawX_ = centre[0];
    car->drawY_ = centre[1];
    ASSERT_EQ(map.GetMapChip(car->drawX_, car->drawY_ - car->GetHeight(), false), chip);
    Paint();
    // Column 1 goes in from bit 20 and row 2 from bit 10; the bits below stay 0 for the first
    // layer.
    EXPECT_EQ(car->paintInfo_[0][app::GOBJP_CHIP], 1 << 20 | 2 << 10);
}

/// Beyond the map's cells there is no chip under the body: it takes no chip's light, and the records still build.
TEST_F(CarPaint, ABodyBeyondTheMapNamesNoCell) {
    Map& map = *App().mapRace_;
    map.mapchips_ = MakeGrid<ChipStack>(3, 3);
    map.ForEachCell([&](int xi, int yi) { map.SetChips(xi, yi, ChipStack(0)); });
    car->drawX_ = 10000;
    car->drawY_ = 10000;
    ASSERT_FALSE(map.GetMapChip(car->drawX_, car->drawY_ - car->GetHeight(), false));
    // This call builds the records that the next line reads. With no effect on, the body's is the
    // only one.
    EXPECT_EQ(std::ssize(Paint()), 1);
    EXPECT_EQ(car->paintInfo_[0][app::GOBJP_CHIP], -1);
}

TEST_F(CarPaint, HasRoomForAnyNumberOfEffects) {
    constexpr int BEAMS = 12;
    test::SebLayers layers;
    for (int beam = 0; beam < BEAMS; beam++) {
        layers.push_back({{.tex = Seb::TEXID_HIDERECT, .y = beam, .w = 1, .h = 1}});
        layers.push_back({{.w = 1, .h = 1}});
    }
    AddSeb(App().resRace_, RESRACE_HEADLIGHT, 1, layers);
    car->lamp_ = true;
    // Each beam is a pair of layers, so 24 layers add 12 records to the body's one.
    EXPECT_EQ(std::ssize(Paint()), 1 + BEAMS);
}

/// A computation that fails leaves nothing of the car to draw, rather than the last count over a shorter list.
TEST_F(CarPaint, RecordsThatFailToBuildLeaveNothingToDraw) {
    AddSeb(App().resRace_, RESRACE_HEADLIGHT, 1, {{{.w = 1, .h = 1}}, {{.tex = Seb::TEXID_HIDERECT, .w = 1, .h = 1}}});
    car->lamp_ = true;
    // A successful build first brings the count to 2; without it, the 0 at the end could be a
    // value that was never changed.
    ASSERT_EQ(std::ssize(Paint()), 2);
    App().resRace_->seb[RESRACE_HEADLIGHT] = nullptr;
    EXPECT_THROW(car->UpdatePaintInfo(0, 0), Exception);
    EXPECT_EQ(car->paintNum_, 0);
}

TEST_F(CarPaint, WindStreaksKeepToTheFramesOfTheirHeading) {
    car->dir_ = 2;
    car->windFrame_ = 5;
    car->windLoopFrame_ = 0;
    // The body's record is skipped. The figures fit five frames for each heading, so heading 2
    // owns 10 to 14.
    EXPECT_THAT(Paint(1), ElementsAre(Pair(RESRACE_SLIPSTREAM, 13)));
    car->windLoopFrame_ = 1;
    EXPECT_THAT(Paint(1), ElementsAre(Pair(RESRACE_SLIPSTREAM, 10), Pair(RESRACE_SLIPSTREAM, 14)));
}

TEST_F(CarPaint, TheSafetyCarsLightStaysWithinItsHeadingsFrames) {
    // The new table has a place for the safety car's id but no longer holds the fixture's body, so
    // the car is made again on the new body, which needs offset grids of its own.
    App().carData_ = Table<CarData>(CarData::ID_SAFETY + 1);
    const Ref<CarData> safety = AddBody({.id = CarData::ID_SAFETY});
    safety->slipstreamOffset_ = MakeGrid<int>(5, 2);
    safety->boostOffset_ = MakeGrid<int>(5, 2);
    car = Make<Human>(Human::TYPE_VEHICLE, safety->id_);
    car->dir_ = 2;
    car->windEndFrame_ = -1;
    FormManager::GetInstance().loopCounter_ = 15;
    // Heading 2 owns frames 16 to 23, eight for each heading; a counter of 15 must come out as 7,
    // the last of them.
    EXPECT_THAT(Paint(1), ElementsAre(Pair(RESRACE_SAFETY_LIGHT, 2 * 8 + 7)));
    // The form manager is a single shared instance, so the counter must not stay changed for later
    // tests.
    FormManager::GetInstance().loopCounter_ = 0;
}

TEST_F(CarPaint, ACarpenterIsMeasuredByItsOwnSprite) {
    AddSeb(App().resGame_, RESGAME_CARPENTER, 20, {{{.w = 3, .h = 5}}});
    // The same index in the sheet of bodies holds a sprite of another size, so 3 by 5 can only
    // come from the carpenter's own sheet.
    AddSeb(App().resBody_, RESGAME_CARPENTER, 20, {{{.w = 9, .h = 9}}});
    const Ref<Human> carpenter = Make<Human>(Human::TYPE_CARPENTER, 0);
    carpenter->dir_ = 0;
    carpenter->AddCommandRotate(Human::DIR_DOWN);
    carpenter->UpdatePaintInfo(0, 0);
    const std::optional<Int4> bounds = carpenter->GetBoundingRect();
    ASSERT_TRUE(bounds);
    EXPECT_EQ((*bounds)[2], 3);
    EXPECT_EQ((*bounds)[3], 5);
}

}  // namespace
/// A person's head is the first layer drawn from a head's sheet, 0 or 1; a hidden rectangle before it is not.
TEST_F(CarPaint, APersonsHeadStandsOnItsHeadsLayer) {
    App().characters_ = {Make<Character>(0)};
    AddSeb(App().resBody_, RESBODY_STAND_L, 1,
           {{{.tex = Seb::TEXID_HIDERECT, .x = 40, .y = 40, .w = 2, .h = 2}},
            {{.tex = 1, .x = 4, .y = 6, .w = 4, .h = 4}}});
    const Ref<Human> person = Make<Human>(Human::TYPE_HUMAN, 0);
    person->UpdatePaintInfo(0, 0);
    // The middle of the head's layer: 4 + 4 / 2 = 6 and 6 + 4 / 2 = 8. Taking the hidden rectangle
    // instead would give 41 for both.
    EXPECT_EQ((Int2{person->headCenterU_, person->headTopV_}), (Int2{6, 8}));
}

}  // namespace game
