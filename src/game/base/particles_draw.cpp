// Putting the particles into the scene list.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/base/graph.h"
#include "framework/render/seb.h"
#include "game/base/actors.h"
#include "game/base/particle_record.h"
#include "game/base/scene_list.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/resources/race.h"
#include "game/core/util_geometry.h"

namespace game::app {
namespace {

using namespace particle;

constexpr int ROW_DEPTH = MapChip::DEPTH_PER_PIXEL;

// How many pixel rows in front of its place on the ground a particle sorts.
constexpr int SMOKE_LEAD = 6;
constexpr int DEBRIS_LEAD = 7;
constexpr int IMPACT_LEAD = 10;
constexpr int FOREMOST_LEAD = 30;

constexpr int OPAQUE = -1;
constexpr int DIRECTIONS = 8;

struct View {
    int camX;
    int camY;
    Int4 clip;
};

/// A particle in whole map pixels.
struct Place {
    int x;
    int y;       ///< On the ground.
    int drawnY;  ///< Lifted by its height.

    // Sorts by the ground row, not the drawn one, so a particle high in the air keeps its place
    // among things on the ground. With y 100 and lead 6 it sorts as row 106.
    int Depth(int lead) const { return (y + lead) * ROW_DEPTH; }
};

// Three kinds are stored in whole pixels and the others in hundredths, matching how they were
// spawned. The height is subtracted before the division, so both fractions count: y 1050 and
// height 270 give 780 / 100 = 7, where dividing each first would give 8.
Place PlaceOf(const Array<int>& particle) {
    const int kind = particle[EFF3DP_ID];
    const bool inPixels = kind == EFF3D_DESTRUCT_SMOKE || kind == EFF3D_DESTRUCT_BUILD || kind == EFF3D_REPAIR;
    const int unit = inPixels ? 1 : SUBPIXELS;
    return {particle[EFF3DP_X] / unit, particle[EFF3DP_Y] / unit, (particle[EFF3DP_Y] - particle[EFF3DP_H]) / unit};
}

int FrameOf(const Array<int>& particle) {
    if (particle[EFF3DP_ID] == EFF3D_TIRE) return particle[TIRE] + 1;
    return particle[EFF3DP_FRAME] / GetAnimation(particle[EFF3DP_ID]).ticksPerFrame;
}

// Returns the new record so that a caller can add to it, as DrawOnCircuit does with the chip.
SceneRecord& Insert(int type, int seb, int frame, int x, int y, int depth, int alpha = OPAQUE) {
    return InsertGameObject(ZLIST_DYNAMIC, type, 0, depth, seb, frame, x, y, 0, -1, alpha);
}

// Takes the alpha from 255 down toward 0 as the frame nears `life`, which must therefore be the
// same life that Step ages the kind against.
int FadeOut(const Array<int>& particle, int life) {
    constexpr int FULL = 255;
    constexpr int EDGING = -80;
    return Graph::Easing(FULL, 0, life, particle[EFF3DP_FRAME], EDGING);
}

/// For the kinds that appear on the base, whose scene list is in map pixels.
void DrawOnMap(const Array<int>& particle, const View& view, int lead) {
    const Animation animation = GetAnimation(particle[EFF3DP_ID]);
    const Place place = PlaceOf(particle);
    const int frame = FrameOf(particle);
    const auto [offsetX, offsetY, width, height] = animation.GetSeb().GetBoundingRect(frame);
    // The camera is taken off only for the visibility test, as the clip is relative to it. The
    // insertion below keeps map coordinates.
    const int left = place.x - view.camX + offsetX;
    const int top = place.drawnY - view.camY + offsetY;
    const auto [clipX, clipY, clipW, clipH] = view.clip;
    if (ColRect(left, top, left + width, top + height, clipX, clipY, clipX + clipW, clipY + clipH)) {
        Insert(animation.package, animation.seb, frame, place.x, place.drawnY, place.Depth(lead));
    }
}

// Unlike DrawOnMap, this takes the camera off the inserted position and does no clipping.
SceneRecord& DrawOnScreen(const Array<int>& particle, const View& view, int depth) {
    const Animation animation = GetAnimation(particle[EFF3DP_ID]);
    const Place place = PlaceOf(particle);
    return Insert(animation.package, animation.seb, FrameOf(particle), place.x - view.camX, place.drawnY - view.camY,
                  depth);
}

/// Also names the circuit's chip under the particle in its record.
void DrawOnCircuit(const Array<int>& particle, const View& view, int depth) {
    constexpr int COLUMN_SHIFT = 20;
    constexpr int ROW_SHIFT = 10;
    SceneRecord& record = DrawOnScreen(particle, view, depth);
    if (!App().mapRace_) return;
    const Place place = PlaceOf(particle);
    if (const Ref<MapChip> chip =
            App().mapRace_->GetMapChip(static_cast<float>(place.x), static_cast<float>(place.y), true)) {
        // Packs column, row and layer into one number, with ten bits each for row and layer, so
        // both must stay below 1024. Column 3, row 5, layer 2 gives 3145728 + 5120 + 2 = 3150850.
        // Where no chip is found, the element is left as InsertGameObject set it.
        record[GOBJP_CHIP] = chip->GetXi() << COLUMN_SHIFT | chip->GetYi() << ROW_SHIFT | chip->GetLayer();
    }
}

/// The puffs of the two wheels, index 0 and 1, spread to either side of the car's direction.
void DrawDriftSmoke(const Array<int>& particle, const View& view) {
    constexpr std::array FIRST_FRAMES{10, 20, 30, 40, 30, 20, 10, 0};
    constexpr int LAST_PUFF_FRAME = 5;
    constexpr int WHEEL_OFFSET = 4;
    const int dir = particle[DIR];
    // A life of 18 ticks gives ages 0 to 8. The picture stops at the sixth puff frame, while the
    // spread and the fading go on.
    const int age = particle[EFF3DP_FRAME] / 2;
    const bool isUpright = dir % 4 == 3;

    // Two of eight directions further on is a quarter turn, which points sideways from the car.
    const auto [sideX, sideY] = At(App().ROTATE8VECTOR, (dir + 2) % DIRECTIONS);
    // The last factor is -1 for index 0 and +1 for index 1, so the puffs part from 4 to 12 steps
    // on opposite sides.
    const auto spread = static_cast<float>((age + WHEEL_OFFSET) * (2 * particle[INDEX] - 1));
    const Place place = PlaceOf(particle);
    // Directions 3 and 7 give each wheel its own animation, the second wheel taking the id after
    // the first's. Otherwise both wheels share one: directions 4 to 6 the L animation, 0 to 2 the
    // R one.
    const int seb = isUpright ? RESRACE_EFFECT_DRIFT_SMOKE_R + particle[INDEX]
                    : dir > 3 ? RESRACE_EFFECT_DRIFT_SMOKE_L
                              : RESRACE_EFFECT_DRIFT_SMOKE_R;
    Insert(GOBJTYPE_RACE, seb, At(FIRST_FRAMES, dir) + std::min(age, LAST_PUFF_FRAME),
           ToInt(static_cast<float>(place.x - view.camX) + sideX * spread),
           ToInt(static_cast<float>(place.drawnY - view.camY) + sideY * spread),
           place.Depth(-view.camY) + ToInt(sideY * spread * ROW_DEPTH), FadeOut(particle, DRIFT_SMOKE_LIFE));
}

/// The record carries the flame's angle in place of a sprite.
void DrawNitroBoost(const Array<int>& particle, const View& view) {
    constexpr int FIRST_FRAME = 3;
    constexpr int LAST_FRAME = 8;
    constexpr int BOOST_DEPTH_COLUMN = 2;
    const auto [x, y] = At(App().ROTATE8VECTOR, particle[DIR]);
    // Screen y grows downward, so it is negated to get an angle that grows counterclockwise.
    const float heading = Util::AdjustAngle(std::atan2(-y, x) * 180.0f / std::numbers::pi_v<float>);
    const int lead = FOREMOST_LEAD + At(Car::NITROBOOST, particle[DIR])[BOOST_DEPTH_COLUMN];
    const Place place = PlaceOf(particle);
    // The angle travels in the argument that holds the animation for other types. Over a life of 6
    // ticks the frame runs from 3 to 8.
    Insert(GOBJTYPE_NITRO_SPARK, ToInt(heading) - 180, std::min(FIRST_FRAME + particle[EFF3DP_FRAME], LAST_FRAME),
           place.x - view.camX, place.drawnY - view.camY, place.Depth(lead - view.camY),
           FadeOut(particle, NITRO_BOOST_LIFE));
}

void DrawHeal(const Array<int>& particle) {
    // Looked up at each drawing, so the mark follows the actor as it moves. It sorts one row in
    // front of the actor's own position.
    const Ref<Human> patient = SearchHuman(particle[CHARA]);
    // The healed actor may leave the base before its mark has played out: the mark is skipped, not the scene.
    if (!patient) return;
    const Animation animation = GetAnimation(EFF3D_HEAL);
    const int y = ToInt(patient->y_);
    Insert(animation.package, animation.seb, FrameOf(particle), ToInt(patient->x_), y, (y + 1) * ROW_DEPTH);
}

void Draw(const Array<int>& particle, const View& view) {
    // Tested on the raw frame because division truncates toward zero: a frame of -1 at 2 ticks a
    // frame would come out as picture 0 and show too early.
    const bool hasBegun = particle[EFF3DP_FRAME] >= 0;
    switch (particle[EFF3DP_ID]) {
        case EFF3D_DESTRUCT_SMOKE:
        case EFF3D_DESTRUCT_BUILD:
            if (hasBegun) DrawOnMap(particle, view, FOREMOST_LEAD);
            break;
        case EFF3D_BLACK_SMOKE:
            DrawOnMap(particle, view, SMOKE_LEAD);
            break;
        case EFF3D_TIRE:
            DrawOnMap(particle, view, DEBRIS_LEAD);
            break;
        case EFF3D_REPAIR:
            if (particle[WAIT] <= 0) DrawOnMap(particle, view, DEBRIS_LEAD);
            break;
        case EFF3D_SMOKE:
            DrawOnScreen(particle, view, PlaceOf(particle).Depth(SMOKE_LEAD));
            break;
        case EFF3D_DRIFT_SMOKE:
            DrawDriftSmoke(particle, view);
            break;
        case EFF3D_NITRO_BOOST:
            DrawNitroBoost(particle, view);
            break;
        case EFF3D_RIPPLE:
        case EFF3D_MAGMA:
            // The stored depth is used as it stands, without a lead or a row calculation.
            DrawOnCircuit(particle, view, particle[DEPTH]);
            break;
        case EFF3D_HEAL:
            DrawHeal(particle);
            break;
        case EFF3D_SL_SMOKE:
        case EFF3D_HIT:
        case EFF3D_LOCUS_SMOKE:
        case EFF3D_BOMB:
            if (hasBegun) DrawOnCircuit(particle, view, PlaceOf(particle).Depth(IMPACT_LEAD));
            break;
        default:
            // Kinds with no case of their own that are not splashes are left undrawn.
            if (IsSplash(particle[EFF3DP_ID])) DrawOnCircuit(particle, view, PlaceOf(particle).Depth(0));
            break;
    }
}

}  // namespace

// Reads the particles without ageing them, so drawing more or less often than UpdateEffect3D runs
// does not change how long they live.
void DrawEffect3D(int camX, int camY, const Int4& clip) {
    for (const Array<int>& particle : App().objects_) {
        Draw(particle, {camX, camY, clip});
    }
}

}  // namespace game::app
