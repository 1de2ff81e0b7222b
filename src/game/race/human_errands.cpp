// Where the workers and the advertising band go next on the base.
#include "game/base/reach.h"
#include "game/base/route_map.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/core/util.h"

namespace game {

namespace {

// Decides what each worker and band member on the base does next, each time `ControlOnBase` is
// called. Workers and the band's leader get a queue of commands, a walk followed by what to do at
// its end, so the order of the `AddCommand` calls is the order of the plan. Followers queue
// nothing while they have a leader; they move a step per call, either along the leader's
// footprints or into formation. The choices of facility, gateway and stage are random.
Map& Base() {
    return *App().mapFactory_;
}

Int2 GetCell(const Human& human) {
    return Map::GetCellLocation(ToInt(human.x_), ToInt(human.y_));
}

// The list must hold at least one entry, as an empty one has no index to draw.
template <class T>
T PickOne(const Vector<T>& list) {
    return list[Util::Random(list.Size())];
}

Ref<MapChip> PickGateway() {
    return PickOne(Base().modelTable_[app::CHIP_WAY_GATEWAY]);
}

// ---- Workers

/// A facility, or one time in eight the way out.
Ref<MapChip> PickDestination(Human& worker) {
    const Vector<Ref<Building>> facilities = Map::GetLinkedBuildings(RefOf(worker));
    if (facilities.IsEmpty()) return PickGateway();
    const Ref<MapChip> facility = PickOne(facilities)->mapchip_;
    const bool leaves = Util::Random(8) == 1;
    // A facility without a chip on the map also sends the worker to a gateway.
    return facility && !leaves ? facility : PickGateway();
}

void PlanVisit(Human& worker) {
    constexpr int STOP_AT_DOOR = -5;
    Ref<MapChip> destination = PickDestination(worker);
    // Taken from the facility itself, before `destination` may be replaced by its door.
    const int offset = destination->Check(ChipModel::FLAG_EXPOSE) ? 0 : STOP_AT_DOOR;

    const auto [xi, yi] = GetCell(worker);
    const Ref<RouteMap> routes = Base().GetRouteMapDFS(false, xi, yi);
    // With a door and a free cell next to it, the worker first walks to that cell, announces the
    // visit, and then enters through the door. If either is missing, it goes straight to the
    // destination.
    if (const Ref<MapChipF> door = app::GetLowestMapChip(*routes, destination->GetXi(), destination->GetYi())) {
        if (const Ref<RouteNode> doorstep = app::GetNearNeighborNode(*routes, door->GetXi(), door->GetYi(), -1)) {
            worker.AddCommandMoveRoute(Base().GetTopChip(doorstep->x_, doorstep->y_)->GetCenter());
            worker.AddCommandVisitReady(door->GetXi(), door->GetYi());
            destination = door;
        }
    }
    worker.AddCommandMoveRoute(destination->GetCenter(), 0, offset);
    worker.AddCommandVisit();
}

// ---- The band

/// The first follower stands behind the leader on one side, all others on the other.
void LineUp(Human& follower, const Human& leader) {
    // Three quarter turns are one turn the other way, which puts the two sides opposite each
    // other.
    const int sideTurns = follower.chindonNumber_ == 1 ? 1 : 3;
    const auto [backX, backY] = At(app::DIRECT4, OppositeSide(leader.dir_));
    const auto [sideX, sideY] = At(app::DIRECT4, (leader.dir_ + sideTurns) % SIDE_COUNT);
    const float x = leader.x_ + static_cast<float>(12 * backX + 6 * sideX);
    const float y = leader.y_ + static_cast<float>(8 * backY + 4 * sideY);
    // The follower takes over the leader's direction only once `Move` returns true.
    if (follower.Move(x, y, follower.GetMoveSpeed())) follower.dir_ = leader.dir_;
}

void FollowLeader(Human& follower) {
    const Ref<Human> leader = follower.GetChindonTrack();
    if (!leader) {
        follower.AddCommandRemove();
    } else if (leader->vx_ == 0.0f && leader->vy_ == 0.0f) {
        LineUp(follower, *leader);
    } else if (follower.trackOffset_ < leader->chindonFootPrint_.Size()) {
        const Human::FootPrint print = leader->chindonFootPrint_[follower.trackOffset_];
        follower.Move(static_cast<float>(print[0]), static_cast<float>(print[1]), follower.GetMoveSpeed());
    }
}

/// The bare ground of the site well behind the factory, but for the leader's own cell.
Vector<Ref<MapChip>> FindStages(const Human& leader) {
    constexpr int ROWS_BEHIND_FACTORY = 3;
    Int4 area = Base().lot_;
    const int lastRow = Base().GetFactoryChip()->mapchips_[0][0]->GetYi() - ROWS_BEHIND_FACTORY;
    // Both end rows count: with the lot starting at row 2 and the factory at 12, the last row is 9
    // and the height 8.
    area[RECT_H] = lastRow - area[RECT_Y] + 1;

    const Int2 here = GetCell(leader);
    const Vector<Ref<MapChip>> stages;
    ForEachCellOf(area, [&](int xi, int yi) {
        const Ref<MapChip> chip = Base().GetTopChip(xi, yi);
        if (chip && chip->Check(ChipModel::FLAG_GROUND) && here != Int2{xi, yi}) stages.Add(chip);
    });
    return stages;
}

/// The band performs two to four times, and leaves.
void LeadBand(Human& leader) {
    constexpr int PERFORMANCE_FRAMES = 600;
    // Drawn anew on each call, not fixed per visit. Two performances are certain to pass the test;
    // after that each new draw may end the show.
    const int performances = 2 + Util::Random(3);
    if (!leader.chindonCmEnd_ && leader.chindonPlayCnt_ < performances) {
        if (const Vector<Ref<MapChip>> stages = FindStages(leader); !stages.IsEmpty()) {
            const Ref<MapChip> stage = PickOne(stages);
            leader.AddCommandMoveRoute(stage->GetCenter());
            leader.AddCommandChindon(stage->GetXi(), stage->GetYi(), PERFORMANCE_FRAMES);
            return;
        }
    }
    // Reached also when there is no free stage, so the leader never waits without a plan.
    leader.AddCommandMoveRoute(PickGateway()->GetCenter());
    leader.AddCommandRemove();
}

}  // namespace

void Human::ControlOnBase() {
    if (type_ == TYPE_HUMAN) {
        if (GetCharacter()->Check(Character::FLAG_WORKER)) PlanVisit(*this);
    } else if (type_ == TYPE_CHINDON) {
        // Number 0 is the leader, and higher numbers follow.
        if (chindonNumber_ > 0) {
            FollowLeader(*this);
        } else {
            LeadBand(*this);
        }
    }
}

}  // namespace game
