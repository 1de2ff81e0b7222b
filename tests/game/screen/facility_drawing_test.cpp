#include "game/screen/facility_drawing.h"
#include "drawing_fixture.h"
#include "game/core/building.h"
#include "game/core/records/chip_model.h"

namespace test {
namespace {

using namespace game;

/// A facility whose model has two 4 x 4 pictures: frame 0 of letter A, frame 1 of letter B.
class FacilityPicture : public ScreenKit {
protected:
    FacilityPicture() {
        const auto chips = Make<ResourceManager>();
        chips->img = {ImageOf(Block(4, 4, 'A')), ImageOf(Block(4, 4, 'B'))};
        chips->seb = Array<Ref<Seb>>(1);
        AddSeb(chips, 0, 2, {{{.frame = 0, .tex = 0, .w = 4, .h = 4}, {.frame = 1, .tex = 1, .w = 4, .h = 4}}});
        App().resChip_ = {{chips}};
        model_ = Make<ChipModel>(0);
        building_ = Make<Building>(nullptr, -1, -1);
        building_->model_ = model_;
        building_->frame_ = 1;
    }

    Ref<ChipModel> model_;
    Ref<Building> building_;
};

// A producing facility without animation steps shows its own frame: stepping through the empty list would divide by
// zero.
TEST_F(FacilityPicture, AProducerWithoutAnimationStepsShowsItsOwnFrame) {
    model_->productType_ = 0;
    model_->productAnimation_ = Array<int>(0);
    PaintScreen(false, [&](Graphics& g) { app::DrawChipModel(g, *building_, 100, 100, false); });
    EXPECT_EQ(ScreenPixel(101, 101), static_cast<uint32_t>(ColorOfLetter('B')));
}

}  // namespace
}  // namespace test
