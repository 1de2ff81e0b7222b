/*
 * Checks how buildings, ways and passing traffic are placed on a small base, laid out afresh for
 * each test as an eight by eight grid of letters. The tests set up the GameForm and the shared
 * App() state directly, run one step of the game, then compare the cells, prices, permissions or
 * number of actors that result. The fixture's constructor opens the map, so it is in place before
 * a test asks the form anything. Cells are given column first, while the permission grid is read
 * row first.
 */
#include "game/base/isometric.h"
#include "game/base/map_fixture.h"
#include "game/core/building.h"
#include "game/core/records/character.h"
#include "game/mainscreen/base_upkeep.h"
#include "game/screen/game_form.h"

namespace game {
namespace {

class Placement : public MapTest {
protected:
    // The two prices differ so that a mix-up shows: two ways laid cost 20, one way removed costs
    // 3.
    static constexpr int WAY_PRICE = 10;
    static constexpr int WAY_REMOVAL = 3;

    /// The shop's chip is its anchor: it covers the cells to its left and above as well.
    Placement() {
        App().itemData_ = Table<ItemData>(0);
        App().eventData_ = Table<EventData>(0);
        App().groups_ = Array<Ref<Group>>(0);
        App().chipModels_[GRASS]->flag_ |= ChipModel::FLAG_GROUND;
        ChipModel& way = *App().chipModels_[app::CHIP_WAY];
        way.buildCost_ = WAY_PRICE;
        way.removalCost_ = WAY_REMOVAL;
        OpenBase({
            "52222227",  //
            "3......1",  //
            "3.S..T.1",  //
            "3......1",  //
            "3..w...1",  //
            "3..w...1",  //
            "3F.w...1",  //
            "622G2228",
        });
    }

    // The start is stored as a cell, but the cursor as the point in the middle of its cell, which
    // the form has to turn back into a cell.
    void DrawLine(Int2 start, Int2 cursor) {
        form->buildRoadStartX_ = start[0];
        form->buildRoadStartY_ = start[1];
        const auto [x, y] = app::GetCellCenter(cursor[0], cursor[1]);
        SaveInt(SAVEI_CURSOR_X) = x;
        SaveInt(SAVEI_CURSOR_Y) = y;
    }

    std::vector<Int2> LineCells() const {
        std::vector<Int2> cells;
        for (const Array<int>& cell : form->GetBuildRoadList()) {
            cells.push_back({cell[0], cell[1]});
        }
        return cells;
    }

    // Made before the constructor body runs, so the form already exists when OpenBase lays the
    // map.
    Ref<GameForm> form = Make<GameForm>();
};

// The footprint reaches up and left of the anchor: a shop at {6, 3} fails on the tree at column 5,
// row 2, and one at {3, 3} on the shop standing at {2, 2}.
TEST_F(Placement, EveryCellOfTheFootprintMustBeFree) {
    const struct {
        Int2 anchor;
        int info;
        const char* why;
    } cases[] = {
        {{5, 4}, GameForm::BUILDINFO_OK, "grass"},
        {{3, 4}, GameForm::BUILDINFO_OK, "a way is built over"},
        {{3, 3}, GameForm::BUILDINFO_EXIST, "the shop's corner"},
        {{6, 3}, GameForm::BUILDINFO_NG, "a tree"},
        {{4, 1}, GameForm::BUILDINFO_NG, "the fence"},
        {{5, 5}, GameForm::BUILDINFO_NG, "the row above the factory"},
        {{-3, -3}, GameForm::BUILDINFO_NG, "off the map"},
    };
    for (const auto& [anchor, info, why] : cases) {
        EXPECT_EQ(form->GetBuildPossible(SHOP, anchor[0], anchor[1]), info) << why;
    }
    // The new place overlaps the old one, so this passes only if the cells of the chip being moved
    // count as free.
    EXPECT_TRUE(form->IsBuildPossible(SHOP, 3, 2, App().mapFactory_->GetTopChip(2, 2))) << "moved over its own place";
}

TEST_F(Placement, ThePermissionsShowWhereTheDoorMeetsAWay) {
    App().mapFactory_->linkGateMap_ = MakeGrid<bool>(8, 8);
    // Read row first, this is the topmost way cell, just below a shop anchored at column 4, row 3.
    App().mapFactory_->linkGateMap_[4][3] = true;
    form->BuildMode(SHOP, true, false);
    EXPECT_EQ(form->state_, GameForm::STATE_BUILD);
    EXPECT_EQ(form->buildPermissions_[3][4], GameForm::PERMISSION_LINKED);
    EXPECT_EQ(form->buildPermissions_[4][6], GameForm::PERMISSION_BUILD);
    EXPECT_EQ(form->buildPermissions_[2][2], GameForm::PERMISSION_NONE);

    // The same grid serves again, and a cell that is taken meanwhile is cleared.
    const Array<Array<int>> grid = form->buildPermissions_;
    App().mapFactory_->Build(SHOP, 6, 4, nullptr, true);
    form->RotateBuildModel();
    // Both names must lead to the same storage, since the cell at row 4, column 6 has changed
    // since grid was taken.
    EXPECT_EQ(form->buildPermissions_, grid);
    EXPECT_EQ(form->buildPermissions_[4][6], GameForm::PERMISSION_NONE);
    EXPECT_EQ(form->buildPermissions_[3][4], GameForm::PERMISSION_LINKED);
}

TEST_F(Placement, ALineFollowsTheLongerSideAndCostsOnlyWhatIsLaid) {
    // Two columns against one row, so the line stays on row 4. Its middle cell is a way already,
    // which leaves two cells to pay for.
    DrawLine({4, 4}, {2, 3});
    EXPECT_EQ(LineCells(), (std::vector<Int2>{{2, 4}, {3, 4}, {4, 4}}));
    EXPECT_EQ(form->GetBuildRoadLastLocation(), (Int2{2, 4}));
    EXPECT_EQ(form->GetBuildRoadPrice(app::CHIP_WAY), 2 * WAY_PRICE);

    DrawLine({4, 1}, {5, 2});
    EXPECT_EQ(LineCells(), (std::vector<Int2>{{4, 1}, {4, 2}})) << "a tie runs along the column";
}

TEST_F(Placement, DemolishingALineCostsOnlyWhatIsRemoved) {
    // The line crosses grass at row 3 and ways at rows 4 to 6, yet one chip is counted: lying on
    // the line is not enough to be removed.
    DrawLine({3, 3}, {3, 6});
    EXPECT_EQ(form->GetDestructRoadChips(app::CHIP_WAY).Size(), 1);
    EXPECT_EQ(form->GetDestructRoadPrice(app::CHIP_WAY), WAY_REMOVAL);
}

TEST_F(Placement, AFacilityThatKeepsFailingIsPassedOver) {
    Map& map = *App().mapFactory_;
    const Ref<Building> broken = Make<Building>(App().mapFactory_);
    const Ref<Building> shop = map.GetTopChipF(2, 2)->GetBuilding();
    ASSERT_THROW(broken->Update(false), Exception);
    // The broken building stands first, so the shop counts down from 5 to 4 only if the failure
    // stops neither the loop nor the step, and the shop is updated just once.
    map.buildings_ = {broken, shop};
    shop->coolTime_ = 5;

    UpdateFacilities(false);
    EXPECT_EQ(shop->coolTime_, 4);
    EXPECT_TRUE(map.update_);
}

TEST_F(Placement, ATownCarNeedsALaneAndALookToCopy) {
    App().characters_ = {Make<Character>(0)};
    App().passers_ = {0};
    const Array<Int2> lane = Vector<Int2>{{3, 4}, {3, 6}}.ToArray();
    const struct {
        bool lane;
        bool look;
        int cars;
    } cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "lane " << c.lane << ", look " << c.look);
        App().mapFactory_->trafficLanes_ = c.lane ? Vector<Array<Int2>>{lane}.ToArray() : Array<Array<Int2>>(0);
        form->passerCars_.Clear();
        if (c.look) form->passerCars_.Add(Make<Human>(Human::TYPE_VEHICLE, 0));
        // Counted after the model car is made, so the difference is what AppearCar itself adds.
        const int actors = App().allHumans_.Size();
        form->AppearCar();
        EXPECT_EQ(App().allHumans_.Size(), actors + c.cars);
    }
}

TEST_F(Placement, APasserByNeedsAGatewayAwayFromWhereTheyCameIn) {
    Map& map = *App().mapFactory_;
    App().passers_ = {0};
    // Two gateways side by side: a walk from one to the other would be no walk at all.
    map.modelTable_[app::CHIP_WAY_GATEWAY] = {map.GetTopChip(1, 7), map.GetTopChip(2, 7)};
    const int actors = App().allHumans_.Size();
    form->AppearPasser();
    EXPECT_EQ(App().allHumans_.Size(), actors);
}

}  // namespace
}  // namespace game
