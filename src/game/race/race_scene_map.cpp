// The circuit's part of the scene list: its chips, the billboard, ripples and the spectators' balloons.
#include <algorithm>
#include <limits>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "game/base/bsp_map.h"
#include "game/base/isometric.h"
#include "game/base/scene_list.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/race.h"
#include "game/race/audience.h"
#include "game/race/race_car.h"
#include "game/race/race_flow.h"
#include "game/screen/race_form.h"
#include "game/screen/sprite_drawing.h"

namespace game {
namespace {

using namespace app;

// Screen heights become depths by multiplying with this. The offsets added afterwards, such as
// 7750 for the billboard or 125 for each chip layer, are already in depth units and must not be
// scaled again.
constexpr int PIXEL = MapChip::DEPTH_PER_PIXEL;
// A mask with one bit for each list, tested the same way in InsertGameObjectLayer. Records given
// this mask go to ZLIST_DYNAMIC only.
constexpr int FRONT_LIST = 1 << ZLIST_DYNAMIC;

/// A chip's record names its model times this.
constexpr int MODEL_ID_FACTOR = 10000;

// The height is a parameter because MakeZMapChip tests the sunken position while AddLiveChips
// tests the resting one. The chip must have a model, as it is dereferenced here.
bool IsInView(const MapChip& chip, int y, const Rect& clip) {
    const Rect bounds = GetBRectSeb(*RaceForm::GetChipSeb(*chip.GetModel()), chip.GetDrawX(), y, chip.GetFrame());
    return RaceForm::GetZListBitsFront(clip, bounds) != 0;
}

/// How far a chip has sunk under the cars.
int GetSinking(const MapChip& chip) {
    if (!chip.Check(ChipModel::FLAG_DOWN)) return 0;
    // The grid is indexed row first. A negative time counts as zero, and the sinking is half the
    // time rounded down, so a time of 9 lowers the chip by 4 pixels.
    return std::max(RaceMap().onMapTime_[chip.GetYi()][chip.GetXi()], 0) / 2;
}

bool IsOccupiedStand(const MapChip& chip) {
    const int frame = chip.GetFrame();
    return chip.Check(ChipModel::FLAG_STAND) && ((frame >= 11 && frame <= 20) || (frame >= 31 && frame <= 40));
}

void AddStillChips(RaceForm& form, const Map& map) {
    map.ForEachCell([&](int xi, int yi) {
        for (const Ref<MapChip>& chip : ChipStack(map.mapchips_[yi][xi])) {
            if (!chip) continue;
            if (!chip->IsEmptyChip() && chip->Check(ChipModel::FLAG_STATIC)) form.MakeZMapChip(chip, std::nullopt);
            // An empty chip is not drawn but still takes part in this test. The first chip that
            // fails it ends the walk up the stack, so nothing above it is added.
            if (!chip->CheckSpace()) break;
        }
    });
}

void AddLiveChips(RaceForm& form, const Map& map, const Rect& clip) {
    std::vector<Ref<MapChip>> chips;
    // The range is taken from the camera's view and can hold static chips too, hence the flag test
    // on each one below.
    map.bspMap_->GetRange(form.camX_, form.camY_, RaceForm::VIEW_W, RaceForm::VIEW_H, chips);
    for (const Ref<MapChip>& chip : chips) {
        if (!chip->Check(ChipModel::FLAG_STATIC)) {
            form.MakeZMapChip(chip, clip);
        } else if (form.zawamekiInside_ != 1 && IsOccupiedStand(*chip) && IsInView(*chip, chip->GetDrawY(), clip)) {
            // Only static stands reach this branch. One visible occupied stand is enough, and the
            // test of the field comes first so that the bounds of later stands need not be worked
            // out.
            form.zawamekiInside_ = 1;
        }
    }
}

/// Frames 0 to 2 count down, 3 says go, and 4 greets a car at the goal.
std::optional<int> GetBillboardFrame(const RaceForm& form) {
    constexpr int GO = 3;
    constexpr int GOAL = 4;

    const Array<int>& board = form.electricBuillboard_;
    const int mode = board[RaceForm::ELBOARD_MODE];
    // A flashing board is lit for three frames and dark for three: frames 0 to 2 give 0 and show
    // it, 3 to 5 give 1 and hide it.
    if (mode == race::BOARD_LIT || (mode == race::BOARD_FLASHING && board[RaceForm::ELBOARD_FRAME] / 3 % 2 == 0))
        return GOAL;
    // The dark half of the flashing ends here with no picture. Only an idle board goes on to show
    // the start signal.
    if (mode != race::BOARD_IDLE) return std::nullopt;
    if (form.signalMode_ == race::SIGNAL_STARTED) return GO;
    const int second = form.signalTime_ / 1000;
    // The division drops the fraction, so a time of 2500 is second 2 and shows frame 1. Below
    // 1000, and from 4000 upwards, the board stays blank.
    if (form.signalMode_ == race::SIGNAL_COUNTING && second >= 1 && second <= GO) return second - 1;
    return std::nullopt;
}

void AddBillboard(RaceForm& form) {
    constexpr int FRAMES_PER_DIRECTION = 5;
    const Array<int>& board = form.electricBuillboard_;
    // The board is null on a circuit without one, so it is tested before GetBillboardFrame reads
    // its elements.
    const std::optional<int> frame = board ? GetBillboardFrame(form) : std::nullopt;
    if (!frame) return;
    const int y = board[RaceForm::ELBOARD_Y];
    // The pictures lie in groups of five for each direction. Direction 1 showing frame 3 is
    // picture 1 * 5 + 3 = 8.
    form.InsertGameObject(FRONT_LIST, GOBJTYPE_RACE, 0, y * PIXEL + 7750, RESRACE_BILLBOARD,
                          board[RaceForm::ELBOARD_DIR] * FRAMES_PER_DIRECTION + *frame, board[RaceForm::ELBOARD_X], y,
                          0, nullptr);
}

/// Also advances the ripple, which therefore rests while it is out of view.
void AddRipple(RaceForm& form, Map& map, int xi, int yi) {
    // The local array shares its elements with the one in the map, so the age advanced below is
    // still there at the next call.
    const Array<int> ripple = map.rippleMap_[yi][xi];
    if (!ripple) return;
    const int seb = ripple[Map::RIPPLE_SEB];
    int& age = ripple[Map::RIPPLE_FRAME];
    // A negative age is a delay. A ripple that starts at -5 is advanced five times without being
    // drawn and first appears at age 0.
    if (age >= 0) {
        const int x = GetIsometricX(xi, yi) + ripple[Map::RIPPLE_X];
        const int y = GetIsometricY(xi, yi) + ripple[Map::RIPPLE_Y];
        form.InsertGameObject(FRONT_LIST, GOBJTYPE_RACE, 0, (y - 10) * PIXEL, seb, age / 2, x, y, 0,
                              map.GetTopChip(xi, yi));
    }
    // Each picture lasts two calls. With 6 pictures, ages 0 to 11 are drawn and the ripple is
    // reset when the age reaches 12.
    if (++age / 2 >= App().resRace_->seb[seb]->GetMaxFrame()) map.ResetRipple(xi, yi);
}

void AddSpectatorBalloons(RaceForm& form, int xi, int yi) {
    constexpr int SCALE_PERCENT = 67;
    const Ref<AudienceChip>& stand = form.audienceMan_->map_[yi][xi];
    if (!stand || !stand->Spots) return;
    for (const Ref<AudienceSpot>& spot : stand->Spots) {
        if (!spot || spot->fukiId_ == -1) continue;
        const int bob = Graph::Easing(-5, 5, 10, spot->fukiFrame_, 80);
        // The depth comes from the spot and leaves out the bobbing, so a balloon keeps its place
        // in the drawing order as it moves. The layer argument carries the scale here, not a layer
        // number.
        form.InsertGameObjectLayer(FRONT_LIST, GOBJTYPE_MINI_FUKIDASHI, -1, (spot->y_ + spot->h_ + 5) * PIXEL,
                                   RESCOM_FUKIDASHI, spot->fukiId_, spot->x_, spot->y_ - spot->h_ - bob - 15, 0,
                                   SCALE_PERCENT, nullptr);
    }
}

/// The cells of the grid that the view touches, and one more all round.
Int4 GetCellsInView(const RaceForm& form, const Map& map) {
    const int right = form.camX_ + RaceForm::VIEW_W;
    const int bottom = form.camY_ + RaceForm::VIEW_H;
    // In the isometric grid the corners of the view give different limits: columns run from the
    // top left to the bottom right, rows from the top right to the bottom left. The margin is
    // clamped to the map, and columns 3 to 7 give a width of 5.
    const int firstColumn = std::max(Map::GetCellLocation(form.camX_, form.camY_)[0] - 1, 0);
    const int lastColumn = std::min(Map::GetCellLocation(right, bottom)[0] + 1, map.GetWidthNum() - 1);
    const int firstRow = std::max(Map::GetCellLocation(right, form.camY_)[1] - 1, 0);
    const int lastRow = std::min(Map::GetCellLocation(form.camX_, bottom)[1] + 1, map.GetHeightNum() - 1);
    return {firstColumn, firstRow, lastColumn - firstColumn + 1, lastRow - firstRow + 1};
}

}  // namespace

Ref<Seb> RaceForm::GetChipSeb(ChipModel& model) {
    return game::GetChipSeb(model.seb_);
}

Ref<ResourceManager> RaceForm::GetChipResource(ChipModel& model) {
    return game::GetChipResource(model.seb_);
}

int RaceForm::GetZListBitsFront(const Rect& clip, const Rect& rect) {
    // The comparisons include equality, so rectangles that meet exactly at an edge count as
    // touching.
    const bool touch =
        rect.Right() >= clip.X && rect.Bottom() >= clip.Y && clip.Right() >= rect.X && clip.Bottom() >= rect.Y;
    return touch ? FRONT_LIST : 0;
}

void RaceForm::InsertGameObject(int zlistBits, int type, int id, int depth, int seb, int frame, int x, int y, int flag,
                                const Ref<MapChip>& chip) {
    InsertGameObjectLayer(zlistBits, type, id, depth, seb, frame, x, y, flag, SCENE_ALL_LAYERS, chip);
}

void RaceForm::InsertGameObjectLayer(int zlistBits, int type, int id, int depth, int seb, int frame, int x, int y,
                                     int flag, int layer, const Ref<MapChip>& chip) {
    for (const int list : {ZLIST_DYNAMIC, ZLIST_STATIC}) {
        // The shift binds tighter than the mask. An object whose mask has both bits set gets one
        // record in each list.
        if ((zlistBits & 1 << list) == 0) continue;
        SceneRecord& record = app::InsertGameObject(list, type, id, depth, seb, frame, x, y, flag, layer, SCENE_OPAQUE);
        // The chip is written into the record after insertion, and only if there is one.
        if (chip) record[GOBJP_CHIP] = PackChip(*chip);
    }
}

void RaceForm::InsertGameObject(int zlistBits, int type, int id, int depth, int seb, int frame, int x, int y,
                                const Ref<MapChip>& chip) {
    InsertGameObject(zlistBits, type, id, depth, seb, frame, x, y, 0, chip);
}

void RaceForm::InsertGameObjectLayer(int zlistBits, int type, int id, int depth, int seb, int frame, int x, int y,
                                     int layer, const Ref<MapChip>& chip) {
    InsertGameObjectLayer(zlistBits, type, id, depth, seb, frame, x, y, 0, layer, chip);
}

void RaceForm::DrawLayout(const Ref<MapChip>& /*mc*/, int /*zlist*/, int /*x*/, int /*y*/, int seb, int frame,
                          int /*flag*/, int /*depthOffset*/) {
    App().resRace_->seb[seb]->GetSprites(frame);
}

void RaceForm::MakeZMapChip(const Ref<MapChip>& chip, const Clip& clip) {
    constexpr int DEPTH_PER_LAYER = 125;
    constexpr int LOWEST_DEPTH = 100 * PIXEL;

    const Ref<ChipModel> model = chip->GetModel();
    if (!model) return;
    const int x = chip->GetDrawX();
    // The sinking moves the picture only. The depth below uses the resting height, so a chip does
    // not change its drawing order while it is pressed down.
    const int y = chip->GetDrawY() + GetSinking(*chip);
    if (clip && !IsInView(*chip, y, *clip)) return;

    const int id = model->id_ * MODEL_ID_FACTOR;
    const int frame = chip->GetFrame();
    const int lowering = model->Check(ChipModel::FLAG_LOWEST) ? LOWEST_DEPTH : 0;
    const int baseDepth = chip->GetDrawY() * PIXEL - chip->GetLayer() * DEPTH_PER_LAYER - lowering;
    int nearest = std::numeric_limits<int>::min();
    // A frame is cut into slices with depths of their own, which lets other objects sort between
    // two parts of one chip. The greatest depth is kept for the night picture, which goes one step
    // beyond it.
    for (const Int2& slice : model->depthLayers_[frame]) {
        const int depth = baseDepth + slice[ChipModel::DLAY_DEPTH];
        nearest = std::max(nearest, depth);
        InsertGameObjectLayer(FRONT_LIST, GOBJTYPE_MAPCHIP, id, depth, chip->GetSebId(), frame, x, y, 0,
                              slice[ChipModel::DLAY_LAYER], chip);
    }
    // Without a chip to lend it the map's light, the night picture shines.
    if (model->sebNight_ != -1 && entry_->IsNight()) {
        InsertGameObject(FRONT_LIST, GOBJTYPE_MAPCHIP, id, nearest + 1, model->sebNight_, frame, x, y, 0, nullptr);
    }
}

void RaceForm::MakeZMapChips(Map& map, const Clip& clip) {
    // Without a clip only the static chips are added. The billboard, ripples and balloons belong
    // to the clipped call, so building the static part does not age the ripples.
    if (!clip) return AddStillChips(*this, map);
    AddLiveChips(*this, map, *clip);
    AddBillboard(*this);
    ForEachCellOf(GetCellsInView(*this, map), [&](int xi, int yi) {
        AddRipple(*this, map, xi, yi);
        AddSpectatorBalloons(*this, xi, yi);
    });
}

}  // namespace game
