// The life around the team: traffic, passers-by, workers and the advertising band.
#include <algorithm>

#include "game/base/isometric.h"
#include "game/base/reach.h"
#include "game/base/route_map.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/util.h"
#include "game/mainscreen/base_upkeep.h"
#include "game/screen/game_form.h"

namespace game {
namespace {

// The average number of ticks from one to the next.
constexpr int CAR_INTERVAL = 40;
constexpr int PASSER_INTERVAL = 60;
constexpr int WORKER_INTERVAL = 80;
constexpr int WARM_UP_TICKS = 600;

// People's directions.
constexpr int DIR_UP = 0;
constexpr int DIR_RIGHT = 1;
constexpr int DIR_DOWN = 2;
constexpr int DIR_LEFT = 3;

/// The least squared distance, in cells, between the ends of a stroll.
constexpr int STROLL_MIN = 4;
/// One worker in this many comes from the town, and one goes there.
constexpr int COMMUTER_ODDS = 8;
/// The least number of ticks between two visits to a facility whose visitors stay in sight.
constexpr int VISIT_REST = 400;
/// How far a worker steps into a door.
constexpr int DOOR_OFFSET = -5;

constexpr std::array BAND = {26, 27, 28};
/// The leader's footprints between one member of the band and the next.
constexpr int BAND_SPACING = 7;

template <class List>
auto Pick(const List& list) {
    if constexpr (requires { list.Size(); }) {
        return list[Util::Random(list.Size())];
    } else {
        return list[Util::Random(list.Length())];
    }
}

Vector<Ref<MapChip>> GetGateways() {
    return App().mapFactory_->modelTable_[app::CHIP_WAY_GATEWAY];
}

void Place(Human& human, const Int2& point, int dir) {
    human.SetPosition(point[0], point[1], dir);
}

/// People keep to their right.
void PlaceAtRoadside(Human& human, const Int2& center, int dir) {
    const auto [dx, dy] = app::DIRECT4[(dir + 1) % 4];
    Place(human, {center[0] + 4 * dx, center[1] + 2 * dy}, dir);
}

int GetInwardDirection(const MapChip& gateway, int otherwise) {
    const Map& map = *App().mapFactory_;
    if (gateway.GetYi() == map.GetHeightNum() - 1) return DIR_UP;
    if (gateway.GetYi() == 0) return DIR_DOWN;
    if (gateway.GetXi() == map.GetWidthNum() - 1) return DIR_LEFT;
    return gateway.GetXi() == 0 ? DIR_RIGHT : otherwise;
}

/// Null when every gateway is next to `start`: drawing until a far one came would never end on such a base.
Ref<MapChip> PickFarGateway(const MapChip& start) {
    const auto isFar = [&](const Ref<MapChip>& gateway) {
        const int dx = gateway->GetXi() - start.GetXi();
        const int dy = gateway->GetYi() - start.GetYi();
        return dx * dx + dy * dy >= STROLL_MIN;
    };
    if (std::ranges::none_of(GetGateways().List(), isFar)) return nullptr;
    while (true) {
        const Ref<MapChip> goal = Pick(GetGateways());
        if (isFar(goal)) return goal;
    }
}

int PickWorker() {
    Vector<int> workers;
    for (const Ref<Character>& chara : App().characters_) {
        if (chara && chara->Check(Character::FLAG_WORKER)) workers.Add(chara->id_);
    }
    return Pick(workers);
}

/// Takes a facility that a worker can come out of from the list; null when there is none.
Ref<Building> TakeOrigin(const Vector<Ref<Building>>& facilities) {
    Vector<Ref<Building>> closed;
    for (const Ref<Building>& facility : facilities) {
        if (!facility->Check(ChipModel::FLAG_EXPOSE)) closed.Add(facility);
    }
    if (closed.IsEmpty()) return nullptr;
    const Ref<Building> origin = Pick(closed);
    facilities.RemoveElement(origin);
    return origin;
}

Ref<MapChip> GetNearestCorner(const Building& building) {
    const Array<Array<Ref<MapChipF>>>& cells = building.mapchips_;
    return cells[cells.Length() - 1][cells[0].Length() - 1];
}

void SendVisiting(GameForm& form, int chara, const MapChip& start, Ref<MapChip> goal) {
    const Ref<RouteMap> reach = App().mapFactory_->GetRouteMapDFS(false, start.GetXi(), start.GetYi());
    const Ref<MapChipF> door = app::GetLowestMapChip(*reach, goal->GetXi(), goal->GetYi());
    const Ref<RouteNode> doorstep = door ? app::GetNearNeighborNode(*reach, door->GetXi(), door->GetYi(), -1) : nullptr;

    const Ref<Human> worker = form.CreateHuman(Human::TYPE_HUMAN, chara);
    Place(*worker, start.GetCenter(), worker->dir_);
    const bool inSight = goal->Check(ChipModel::FLAG_EXPOSE);
    if (inSight) Cast<MapChipF>(goal)->GetBuilding()->coolTime_ = VISIT_REST + Util::Random(VISIT_REST);

    if (doorstep) {
        worker->AddCommandMoveRoute(app::GetCellCenter(doorstep->x_, doorstep->y_));
        worker->AddCommandVisitReady(door->GetXi(), door->GetYi());
        goal = door;
    }
    worker->AddCommandMoveRoute(goal->GetCenter(), 0, inSight ? 0 : DOOR_OFFSET);
    worker->AddCommandVisit();
}

}  // namespace

void GameForm::Appear() {
    if (Util::Random(CAR_INTERVAL) == 0) AppearCar();
    if (Util::Random(PASSER_INTERVAL) == 0) AppearPasser();
    if (Util::Random(WORKER_INTERVAL) == 0) AppearWorker();
}

void GameForm::AppearCar() {
    // Drawing a lane or a passing car's look from an empty list would fail the tick: without either, no car passes.
    const Array<Array<Int2>>& lanes = App().mapFactory_->trafficLanes_;
    if (!lanes || lanes.Length() == 0 || passerCars_.IsEmpty()) return;
    const Array<Int2> lane = Pick(lanes);
    const Ref<Human> look = Pick(passerCars_);
    const Ref<Human> car = CreateHuman(Human::TYPE_VEHICLE, look->characterIndex_);
    car->belong_ = -1;
    car->color_ = look->color_;
    Place(*car, app::GetCellCenter(lane[0][0], lane[0][1]), car->dir_);
    car->driver_ = App().characters_[Pick(App().passers_)];
    for (const auto& [xi, yi] : lane.Span().subspan(1)) {
        car->AddCommandMove(app::GetCellCenter(xi, yi));
    }
    car->AddCommandRemove();
}

void GameForm::AppearPasser() {
    const int chara = Pick(App().passers_);
    const Ref<MapChip> start = Pick(GetGateways());
    const Ref<MapChip> goal = PickFarGateway(*start);
    // A base whose gateways all lie together sends nobody, where drawing again would hang the main screen.
    if (!goal) return;

    const Ref<Human> passer = CreateHuman(Human::TYPE_HUMAN, chara);
    PlaceAtRoadside(*passer, start->GetCenter(), GetInwardDirection(*start, passer->dir_));
    passer->AddCommandMoveRoute(goal->GetCenter());
    passer->AddCommandRemove();
}

void GameForm::AppearWorker() {
    const int chara = PickWorker();
    const Vector<Ref<Building>> facilities = Map::GetLinkedBuildings(nullptr);
    if (facilities.Size() < 2) return;
    const Ref<Building> origin = TakeOrigin(facilities);
    Ref<MapChip> goal = Pick(facilities)->mapchip_;

    const int errand = Util::Random(COMMUTER_ODDS);
    const Ref<MapChip> start = errand == 0 || !origin ? Pick(GetGateways()) : GetNearestCorner(*origin);
    if (errand == 1) goal = Pick(GetGateways());
    SendVisiting(*this, chara, *start, goal);
}

bool GameForm::AppearChindon() {
    if (!App().humans_[Human::TYPE_CHINDON].IsEmpty()) return false;
    const Map& map = *App().mapFactory_;
    const auto [lotX, lotY, lotWidth, lotHeight] = map.lot_;
    const Ref<Human> leader = CreateHuman(Human::TYPE_CHINDON, BAND[0]);
    PlaceAtRoadside(*leader, app::GetCellCenter(lotX, lotY + lotHeight + 1), DIR_RIGHT);

    for (int place = 1; place < std::ssize(BAND); place++) {
        const Ref<Human> member = CreateHuman(Human::TYPE_CHINDON, BAND[place]);
        member->SetPosition(leader->x_ - 10 * place, leader->y_ - 5 * place, leader->dir_);
        member->trackOffset_ = BAND_SPACING * place;
        member->chindonNumber_ = place;
    }

    const MapChip& gate = *map.modelBuildings_[app::CHIP_ENTRANCE][0]->mapchip_;
    leader->AddCommandMoveRoute(gate.GetCenter());
    leader->AddCommandMoveRoute(app::GetCellCenter(gate.GetXi(), GetFactoryRow()));
    return true;
}

void GameForm::ResetPasser() {
    for (int tick = 0; tick < WARM_UP_TICKS; tick++) {
        Appear();
        FastForwardActors(*this);
    }
    SaveInt(SAVEI_RESET_PASSER) = 0;
}

}  // namespace game
