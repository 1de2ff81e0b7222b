// Writing an actor's command script, and looking into it.
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"

namespace game {
namespace {

/// The corner of a step move is chosen by the actor's facing.
constexpr int SIDE_BY_FACING = -1;

}  // namespace

// While a command runs, the insert index is at least 1, a place that the emptied list no longer
// has, so insertion starts over at 0. The -1 that stands for appending is kept.
void Human::ClearScript() {
    script_.Clear();
    if (insertScriptIndex_ != -1) insertScriptIndex_ = 0;
}

Array<int> Human::GetFirstScript() const {
    return script_.FirstElement();
}

int Human::GetFirstScriptId() const {
    return script_.IsEmpty() ? -1 : script_[0][0];
}

int Human::SearchScript(int code) const {
    for (int index = 0; index < script_.Size(); index++) {
        if (script_[index][0] == code) return index;
    }
    return -1;
}

// Searches the whole script, so a carpenter who is still on the way already has a site, by which
// GetMoveSpeed lets him hurry. Null without such a command or when the cell has no chip.
Ref<Building> Human::GetConstructionSite() const {
    const int index = SearchScript(SCR_CONSTRUCTION);
    if (index == -1) return nullptr;
    const Ref<MapChipF> chip = App().mapFactory_->GetTopChipF(script_[index][1], script_[index][2]);
    return chip ? chip->GetBuilding() : nullptr;
}

// With the index at -1 the command goes to the end. Otherwise it goes to the index, which then
// moves on so that a series keeps its order: from 1, two commands land at 1 and 2, ahead of what
// was waiting.
void Human::AddCommand(Array<int> command) {
    script_.InsertElementAt(std::move(command), insertScriptIndex_ == -1 ? script_.Size() : insertScriptIndex_++);
}

void Human::AddCommandMove(int x, int y, int rapid) {
    AddCommand({SCR_MOVE, x, y, rapid});
}

void Human::AddCommandMove(const Int2& pos, int rapid) {
    AddCommandMove(pos[0], pos[1], rapid);
}

void Human::AddCommandMoveStep(int x, int y, int rapid, bool side) {
    AddCommand({SCR_MOVE_STEP, x, y, rapid, side ? 1 : 0});
}

// The corner stays open until the command runs; RunMoveStep then picks it by the facing that the
// actor has at that moment.
void Human::AddCommandMoveStep(int x, int y, int rapid) {
    AddCommand({SCR_MOVE_STEP, x, y, rapid, SIDE_BY_FACING});
}

void Human::AddCommandMoveStep(const Int2& pos, bool side) {
    AddCommandMoveStep(pos[0], pos[1], 0, side);
}

void Human::AddCommandMoveStep(const Int2& pos) {
    AddCommandMoveStep(pos[0], pos[1], 0);
}

void Human::AddCommandMoveRoute(int x, int y, int rapid, int offset) {
    AddCommand({SCR_MOVE_ROUTE, x, y, rapid, offset});
}

void Human::AddCommandMoveRoute(const Int2& pos, int rapid, int offset) {
    AddCommandMoveRoute(pos[0], pos[1], rapid, offset);
}

void Human::AddCommandRotate(int dir) {
    AddCommand({SCR_ROTATE, dir, 0});
}

void Human::AddCommandState(int state, bool init) {
    AddCommand({SCR_STATE, state, init ? 1 : 0});
}

void Human::AddCommandRemove() {
    AddCommand(Array<int>{SCR_REMOVE});
}

void Human::AddCommandWait(int wait, bool stopAnimation) {
    AddCommand({SCR_WAIT, wait, stopAnimation ? 1 : 0});
}

void Human::AddCommandFukidashi(int fukidashiNo, int time, int delay) {
    AddCommand({SCR_FUKIDASHI, fukidashiNo, time, delay});
}

void Human::AddCommandVisit() {
    AddCommand({SCR_VISIT, 0, 0});
}

void Human::AddCommandVisitReady(int xi, int yi) {
    AddCommand({SCR_VISIT_READY, xi, yi});
}

void Human::AddCommandHeapUp() {
    AddCommand({SCR_HEAP_UP, 0});
}

// The zeros are the working counters of RunHeal: ticks, hundredths of energy carried over, closing
// ticks and the total healed.
void Human::AddCommandHeal() {
    AddCommand({SCR_HEAL, 0, 0, 0, 0});
}

void Human::AddCommandStudy() {
    AddCommand({SCR_STUDY, 0, 0, 0});
}

// Notes the cell and not the building, which GetConstructionSite looks up anew on every call.
void Human::AddCommandConstruction(const Building& building) {
    AddCommand({SCR_CONSTRUCTION, building.mapchip_->GetXi(), building.mapchip_->GetYi(), 0});
}

void Human::AddCommandChindon(int xi, int yi, int max) {
    AddCommand({SCR_CHINDON, 0, max, xi, yi});
}

}  // namespace game
