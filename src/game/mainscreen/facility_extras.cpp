// What moves on and above a facility: effects, hens, building sites, gauges and balloons.
#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/facility_windows.h"
#include "game/base/hen_param.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/util.h"
#include "game/mainscreen/view_layers.h"
#include "game/screen/fukidashi.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/staff/economy.h"

namespace game {

namespace {

constexpr int PER_PIXEL = MapChip::DEPTH_PER_PIXEL;

/// The milliseconds of a building site's animation step.
constexpr int SITE_STEP = 50;
// Counted in steps of SITE_STEP: 80 steps of 50 ms make a cycle of 4 seconds.
constexpr int CRANE_CYCLE = 80;
// Added to the frame number for the animation entries that are marked as turned.
constexpr int CRANE_TURNED = 10;

/// The tables of where a facility's effect and sponsor screen stand hold facings 1 and 2 only; a facility that faces
/// another way uses the entry of this one.
constexpr int USUAL_FACING = 1;

// The fallback entry is dereferenced without a check, so a table passed here must hold
// USUAL_FACING.
template <class Table>
auto GetForFacing(const Table& table, int facing) {
    const auto& entry = At(table, facing);
    return entry ? *entry : *At(table, USUAL_FACING);
}

Seb& GetArt(int seb) {
    return *App().resGame_->seb[seb];
}

int Loop(int seb, int counter) {
    return Mod(counter, GetArt(seb).Length());
}

// A time of 5 is past the end of the first entry, 2, but before that of the second, 6, so it gives
// frame 11. From 39 to 98 the hen rests, changing between frames 1 and 0 every 10 counts, and at
// 99 the meal starts again.
int GetPeckFrame(int time) {
    // The frames of a meal, each with the time at which it ends; after it the hen rests.
    constexpr std::array<Int2, 10> MEAL{
        {{10, 2}, {11, 6}, {12, 10}, {11, 14}, {12, 18}, {11, 22}, {12, 26}, {11, 30}, {12, 36}, {10, 39}}};
    constexpr int CYCLE = 99;
    time %= CYCLE;
    for (const auto& [frame, end] : MEAL) {
        if (time < end) return frame;
    }
    return 1 - (time - MEAL.back()[1]) / 10 % 2;
}

// The order of the tests sets the priority: eating and laying come before a full nest, and a full
// nest before sleep.
int GetHenFrame(const Building& house) {
    constexpr int NEST_FULL = 2;
    constexpr int ASLEEP = 4;
    constexpr int LAYING = 6;
    const HenParam& hen = *house.hen_;
    if (hen.state_ == HenParam::State::Eat) return GetPeckFrame(hen.frame_);
    // Frames 6 to 9, two counts each: a count of 7 gives (7 - 4) / 2 = 1, so frame 7. The clamp
    // holds the first frame before count 4 and the last one from count 10 on.
    if (hen.state_ == HenParam::State::Spawn) return LAYING + std::clamp((hen.frame_ - 4) / 2, 0, 3);
    const int breath = hen.frame_ / 10 % 2;
    if (hen.eggs_.Size() >= HenParam::EGGMAX) return NEST_FULL + breath;
    // The hen sleeps while the house has no linked gate or is being upgraded.
    return (!house.linkedGate_ || house.isUpgrade_ ? ASLEEP : 0) + breath;
}

// Takes each entry's length off the time until it falls below zero. With lengths of 10 and 5, a
// time of 12 leaves 2 and then -3, which picks the second entry. A time beyond the last entry
// gives frame 0.
int GetCraneFrame(int time) {
    for (const auto& [frame, length, turned] : ChipModel::CRANE_ANIMATION) {
        time -= length;
        if (time < 0) return frame + (turned != 0 ? CRANE_TURNED : 0);
    }
    return 0;
}

// The carpenter's first script must be the construction itself; one who is busy with another
// script does not count, whatever his site.
bool HasCarpenterAtWork(const Building& facility) {
    return std::ranges::any_of(App().humans_[Human::TYPE_CARPENTER].List(), [&](const Ref<Human>& carpenter) {
        return carpenter->GetFirstScriptId() == Human::SCR_CONSTRUCTION &&
               carpenter->GetConstructionSite() == &facility;
    });
}

// Starts from 0, so the result is never negative and front_ never lies behind depth_.
int GetNearestSlice(const Building& facility) {
    int nearest = 0;
    for (const Int2& slice : facility.model_->depthLayers_[facility.frame_]) {
        nearest = std::max(nearest, slice[ChipModel::DLAY_DEPTH]);
    }
    return nearest;
}

// The result can be null, so check it before changing the record, as InsertCrop does.
app::SceneRecord* InsertSliced(int id, int depth, int seb, int frame, int x, int y) {
    return GameForm::InsertGameObject(GameForm::ZLISTBIT_DYNAMIC, app::GOBJTYPE_GAME, id, depth, seb, frame, x, y, 0,
                                      nullptr);
}

/// One facility's records for one frame.
class Extras {
public:
    Extras(const GameForm& form, Building& facility)
        : form_(form),
          facility_(facility),
          model_(*facility.model_),
          chip_(*facility.mapchip_),
          id_(model_.id_ * 10'000),
          x_(chip_.GetDrawX()),
          y_(chip_.GetDrawY()),
          depth_(chip_.GetDepth(0)),
          front_(depth_ + GetNearestSlice(facility)),
          bob_(-(form.loopCounter_ / 10 % 2)) {}

    /// In this order, which decides between records of equal depth.
    void Insert(const GameForm::FrontClips& view) const {
        const int model = model_.id_;
        if ((model_.Check(ChipModel::FLAG_LABO) && facility_.isToggle_) || facility_.speedUp_) InsertGlow();
        if (model == app::CHIP_PUBLICITY) InsertSponsorScreen();
        if (model == app::CHIP_HENHOUSE) InsertHen();
        if (model == app::CHIP_FACTORY02) InsertStands();
        if (IsChampionStatue(model_)) InsertWinningCar();
        if (model == app::CHIP_TOWER) InsertBeacon();
        if (IsUnderWork(facility_)) InsertSite(view);
        if (model == app::CHIP_LABORATORY) InsertAntenna();
        if (model_.IsProduct() && facility_.CheckCrop() && model_.GetCropSebId() != -1) InsertCrop();
        if (model == app::CHIP_HENHOUSE) InsertEggBalloon();
        if (model == app::CHIP_FUEL_TANK || model == app::CHIP_NITRO_TANK || model == app::CHIP_GRAIN_TANK) {
            // During work the gauge moves back by 1'000, from just in front of the nearest slice
            // to behind it.
            InsertMark(app::GOBJTYPE_TANK_GAUGE, GetCell(), front_ + (IsUnderWork(facility_) ? -990 : 10), 0, 0, x_,
                       y_);
        }
        if (HasLaboTask(facility_)) InsertMark(app::GOBJTYPE_LABO_TIME, 0, front_ + 501, 0, 0, x_, y_, &chip_);
        if (model == app::CHIP_PARKING) InsertParkedCar();
        InsertBalloon();
    }

private:
    // The meaning of seb and frame depends on the type. The egg balloon passes its number of eggs
    // as seb, the winning car its model id and the parked car twice its facing.
    static void InsertMark(int type, int id, int depth, int seb, int frame, int x, int y, const MapChip* lit = nullptr,
                           int layer = app::SCENE_ALL_LAYERS) {
        GameForm::InsertGameObjectLayer(GameForm::ZLISTBIT_DYNAMIC, type, id, depth, seb, frame, x, y, 0, layer, lit);
    }

    int GetCell() const { return app::PackCell(chip_.GetXi(), chip_.GetYi()); }

    /// A ring, whose far half lies behind the facility.
    void InsertGlow() const {
        const auto [dx, dy] = GetForFacing(ChipModel::POWERUPLABO_EFFECT, facility_.GetRotateDirect());
        // A facility that is several cells wide but one deep gets its ring 15 further left and 7
        // further up, with the far half closer behind it.
        const bool wide = model_.sizeWidth_ >= 2 && model_.sizeHeight_ == 1;
        const int x = x_ + dx - (wide ? 15 : 0);
        const int y = y_ + dy - (wide ? 7 : 0);
        // Both halves share this frame, without which the ring would not join up.
        const int frame = Loop(RESGAME_LABO_EFFECT, app::GetLoopCounter() / 2);
        InsertMark(app::GOBJTYPE_GAME, id_, depth_ + (wide ? 2'000 : 7'000), RESGAME_LABO_EFFECT, frame, x, y, &chip_,
                   app::PackLayers(0, 1));
        InsertMark(app::GOBJTYPE_GAME, id_, front_ + 500, RESGAME_LABO_EFFECT, frame, x, y, &chip_,
                   app::PackLayers(1, 1));
    }

    void InsertSponsorScreen() const {
        // Without a sponsor there is no icon to look up below, so -1 has to leave here.
        if (facility_.sponsor_ == -1 || !facility_.linkedGate_) return;
        const auto [dx, dy, firstFrame] = GetForFacing(ChipModel::TVICON_POS, facility_.GetRotateDirect());
        // Drawn anew for each record, which makes the screen's opacity waver between 230 and 249.
        const int flicker = 230 + Util::Random(20);
        InsertSprite(id_, front_ + 500, RESGAME_SPONSOR_TV, firstFrame + facility_.GetSponsor()->tvIcon_, x_ + dx,
                     y_ + dy)[app::GOBJP_ALPHA] = flicker;
    }

    void InsertHen() const {
        if (facility_.isConstruct_) return;
        const auto [dx, dy] = Building::GetHenOffset();
        // The depth comes from the hen's own height on the screen, not from the depth of the
        // house.
        InsertSprite(id_, (y_ + dy) * PER_PIXEL + 1'000, RESGAME_HEN, GetHenFrame(facility_), x_ + dx, y_ + dy);
    }

    /// Without eggs, the balloon asks for grain.
    void InsertEggBalloon() const {
        const int eggs = facility_.hen_->eggs_.Size();
        // Eggs show the balloon whenever no work is going on. Without them it takes a linked gate
        // and an empty grain store.
        if (IsUnderWork(facility_) || (eggs == 0 && (!facility_.linkedGate_ || app::GetGrain() > 0))) return;
        InsertMark(app::GOBJTYPE_HENEGG_FUKIDASHI, 0, front_ + 501, eggs, 0, x_ + 30, y_ - 10 + bob_);
    }

    void InsertStands() const {
        // Each stand is sorted by its own offset: one that is 10 lower on the screen lies 10 *
        // PER_PIXEL nearer.
        for (const auto& [dx, dy] : app::FACTORY_STAND) {
            InsertSliced(0, depth_ + dy * PER_PIXEL, RESGAME_FACTORY_STAND, 0, x_ + dx, y_ + dy);
        }
    }

    void InsertBeacon() const {
        const int frame = Loop(RESGAME_BUILL14_EFFECT, app::GetLoopCounter() / 2);
        InsertSliced(id_, depth_ + 8'000, RESGAME_BUILL14_EFFECT, frame, x_, y_ - 200);
    }

    void InsertAntenna() const {
        if (facility_.isConstruct_) return;
        const int frame = Loop(RESGAME_LABO_ANTENNA, facility_.count_ / 5);
        // The antenna's place depends on the facility's frame: 22 from the left for frames 0 and
        // 1, 42 for later ones.
        InsertSliced(id_, front_ + 500, RESGAME_LABO_ANTENNA, frame, x_ + (facility_.frame_ < 2 ? 22 : 42), y_ - 43);
    }

    void InsertParkedCar() const {
        if (!facility_.car_) return;
        const int facing = facility_.GetRotateDirect();
        const auto [dx, dy] = At(ChipModel::PARKING_OFFSET, facing);
        InsertMark(app::GOBJTYPE_PARKING, facility_.car_->id_, front_ + 501, 2 * facing, 0, x_ + 30 + dx, y_ + 15 + dy,
                   &chip_);
    }

    void InsertWinningCar() const {
        const StatueCarPlace place = GetStatueCarPlace(model_, facility_.frame_);
        InsertMark(app::GOBJTYPE_WINNING_CAR, 0, depth_ + 500, model_.id_, place.dir, x_ + place.dx, y_ + place.dy);
    }

    void InsertSite(const GameForm::FrontClips& view) const {
        constexpr int GAUGE_HEIGHT = 15;
        const int scaffold = model_.GetBuildSebId();
        const int lastFrame = GetArt(scaffold).Length() - 1;
        // Measured on the last frame, so the area tested for visibility stays the same while the
        // scaffold grows. It is extended upwards to take in the gauge; outside the view, workers
        // and gauge are left out too.
        const Rect bounds = app::GetBRectSeb(GetArt(scaffold), x_, y_, lastFrame);
        if (!GameForm::GetZListBitsFront(view, bounds.X, bounds.Y - GAUGE_HEIGHT, bounds.Width,
                                         bounds.Height + GAUGE_HEIGHT))
            return;

        const WorkProgress work = GetSiteProgress(facility_);
        // After 1'230 ms the step is 24 and the scaffold shows frame 12, or its last frame if it
        // has fewer. Before any work is done only the gauge appears.
        const auto step = static_cast<int>(work.elapsed / SITE_STEP);
        if (work.elapsed > 0) InsertSliced(id_, depth_, scaffold, std::min(step / 2, lastFrame), x_, y_);
        if (HasCarpenterAtWork(facility_)) InsertWorkers(step, static_cast<int>(work.total / SITE_STEP));
        InsertMark(app::GOBJTYPE_BUILD_TIME, GetCell(), depth_ + 12'500, 0, 0, x_ + 30, y_ - GAUGE_HEIGHT);
    }

    void InsertWorkers(int step, int steps) const {
        const int finale = GetArt(RESGAME_CONSTRUCT_WORKER_FIN).Length();
        // Starts the finale just early enough to end with the work. With 100 steps and a finale of
        // 10 frames, step 89 gives -1 and still loops, step 90 gives frame 0, and from step 99 on
        // the last frame stays.
        if (const int intoFinale = step + finale - steps; intoFinale < 0) {
            InsertSliced(id_, depth_ + 7'000, RESGAME_CONSTRUCT_WORKER, Loop(RESGAME_CONSTRUCT_WORKER, step / 2), x_,
                         y_);
        } else {
            InsertSliced(id_, depth_ + 7'000, RESGAME_CONSTRUCT_WORKER_FIN, std::min(intoFinale, finale - 1), x_, y_);
        }
        // Upgrades and sites of a single cell do without a crane.
        if (!facility_.isConstruct_ || model_.sizeWidth_ * model_.sizeHeight_ == 1) return;
        // The crane stands on the first cell and takes that cell's depth, not the facility's.
        const MapChip& corner = *facility_.mapchips_[0][0];
        InsertSliced(id_, corner.GetDepth(0) + 7'000, RESGAME_CONSTRUCT_CRANE, GetCraneFrame(step % CRANE_CYCLE),
                     corner.GetDrawX() + 30, corner.GetDrawY() + 20);
    }

    /// The fuller the facility, the later the frame. A see-through copy shows through whatever covers it.
    void InsertCrop() const {
        const int seb = model_.GetCropSebId();
        const int frame = Graph::Easing(0, GetArt(seb).Length() - 1, facility_.GetValue(true, -1), facility_.stock_, 0);
        const int y = y_ - (model_.id_ == app::CHIP_LABORATORY ? 45 : 10) + bob_;
        InsertSliced(id_, front_ + 501, seb, frame, x_ + 30, y);
        // Lies 120'000 nearer than the solid copy, at about half opacity.
        if (app::SceneRecord* ghost = InsertSliced(id_, front_ + 120'501, seb, frame, x_ + 30, y))
            (*ghost)[app::GOBJP_ALPHA] = 128;
    }

    void InsertBalloon() const {
        // A reference, because the last line of this method ends the passing balloon by writing to
        // the facility. A passing balloon takes precedence over the standing one in fukidashiNo_.
        int& passing = facility_.drawFukidashiNo_;
        if (passing == app::FUKIDASHI_NONE && facility_.fukidashiNo_ == app::FUKIDASHI_NONE) return;
        const int width = model_.sizeWidth_;
        const int height = model_.sizeHeight_;
        const int lift =
            model_.Check(ChipModel::FLAG_LOWEST) ? Map::STEP_Y : facility_.GetHeight() + Building::FUKIDASHI_HEIGHT;
        // Centres the balloon over the whole footprint. For a width of 2 and a height of 1, x
        // moves 15 to the left and y moves 15 / 2 = 7 up, before the steps and the lift are
        // applied.
        const int x = x_ + (height - width) * 15 + Map::STEP_X;
        const int y = y_ - (width - 1) * 15 / 2 - (height - 1) * 15 / 2 + Map::STEP_Y - lift;
        // The balloon's time travels in the layer argument.
        const auto say = [&](int type, int seb, int balloon, int time) {
            InsertMark(type, -1, front_ + 1'000, seb, balloon, x, y, nullptr, time);
        };

        // The standing balloon is limited to the main state, while a passing one shows and runs
        // down in any state.
        if (passing == app::FUKIDASHI_NONE) {
            if (form_.state_ == GameForm::STATE_MAIN)
                say(app::GOBJTYPE_FUKIDASHI, RESCOM_FUKIDASHI, facility_.fukidashiNo_, facility_.fukidashiTime_);
            return;
        }
        if (passing == app::FUKIDASHI_VALUE_UP || passing == app::FUKIDASHI_VALUE_DOWN) {
            say(app::GOBJTYPE_VALUE_FUKIDASHI, GetCell(), passing, facility_.drawFukidashiTime_);
        } else {
            say(app::GOBJTYPE_FUKIDASHI, RESCOM_FUKIDASHI, passing, facility_.drawFukidashiTime_);
        }
        // Time is counted in calls, so inserting a facility twice in a frame would halve the
        // balloon's life. Counting from 0 with a maximum of 30, it is inserted 30 times; the
        // standing balloon can return on the call after that.
        if (++facility_.drawFukidashiTime_ >= facility_.drawFukidashiTimeMax_) passing = app::FUKIDASHI_NONE;
    }

    const GameForm& form_;
    // Not const, since InsertBalloon advances the balloon's time in it.
    Building& facility_;
    const ChipModel& model_;
    const MapChip& chip_;
    // Members are initialised in the order of their declaration, and these depend on earlier ones:
    // id_ on model_, x_, y_ and depth_ on chip_, and front_ on depth_. Keep that order when adding
    // or moving a field.
    int id_;
    int x_;
    int y_;
    int depth_;
    /// The depth of the facility's nearest slice.
    int front_;
    int bob_;
};

}  // namespace

// The helper is built anew for each call, so positions and depths follow the facility's current
// state. The facility must already have its model and map chip, which the constructor
// dereferences.
void InsertFacilityExtras(GameForm& form, Building& facility, const GameForm::FrontClips& view) {
    Extras(form, facility).Insert(view);
}

}  // namespace game
