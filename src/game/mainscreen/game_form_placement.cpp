// Entering the build modes, and their questions: where a model may stand, and which cells a line covers.
#include <algorithm>
#include <cstdlib>

#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/game_save.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/mainscreen/base_upkeep.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"

namespace game {
namespace {

// Moves the form into its build, replace and demolish modes and works out which cells accept the
// current model. Entering a build mode sets buildNo_ and buildFrame_ and then fills
// buildPermissions_, one value per cell, from the placement rules and the links to the gate. Roads
// are handled as a straight line from a stored start cell to the cursor, from which prices,
// demolished chips and the far end are derived. After the map has changed, BuildAfter renews the
// gate links that those permissions read.
constexpr int NONE = -1;

// The third value of a line's cell.
constexpr int ALONG_COLUMN = 0;
constexpr int ALONG_ROW = 4;

// Drops any line begun in the former mode. The selection and touch fields are cleared after
// ChangeState(), so nothing that call leaves in them survives. buildNo_ is untouched and remains
// the caller's business.
void EnterMode(GameForm& form, int state) {
    form.buildRoadStartX_ = NONE;
    form.buildRoadStartY_ = NONE;
    form.ChangeState(state);
    form.selectTouchObject_ = nullptr;
    form.buildTouchFrame_ = 0;
    form.isBuildTrack_ = false;
}

void StopFollowing(GameForm& form) {
    form.focus_ = nullptr;
    form.trackingFocus_ = false;
}

/// Whether the facility on `chip` covers a cell.
bool Covers(const Ref<MapChip>& chip, int xi, int yi) {
    // The anchor is the cell with the highest indexes, and the footprint runs towards lower ones:
    // a 2 by 2 model anchored at (5, 7) covers columns 4 to 5 and rows 6 to 7.
    if (!chip) return false;
    const MapChip& anchor = *Cast<MapChipF>(chip)->GetParent();
    const ChipModel& model = *anchor.GetModel();
    return xi <= anchor.GetXi() && xi > anchor.GetXi() - model.sizeWidth_ && yi <= anchor.GetYi() &&
           yi > anchor.GetYi() - model.sizeHeight_;
}

/// The `BUILDINFO_` for putting `model` over a chip, which may be null.
int TestChip(const ChipModel& model, const Ref<MapChip>& chip) {
    if (!chip || (model.id_ == app::CHIP_GROUND && !chip->IsEmptyChip())) return GameForm::BUILDINFO_NG;
    // Must come before the test for ways: a way may replace a different way, but laying the same
    // one again counts as occupied.
    if (chip->GetModelId() == model.id_) return GameForm::BUILDINFO_EXIST;
    const ChipModel& present = *chip->GetModel();
    if (present.edit_ == ChipModel::EDIT_WAY || present.Check(ChipModel::FLAG_GROUND)) return GameForm::BUILDINFO_OK;
    // What could be demolished is reported as an overlap, anything else as a place where building
    // is impossible.
    return present.Check(ChipModel::FLAG_BUILD_ENABLE) ? GameForm::BUILDINFO_EXIST : GameForm::BUILDINFO_NG;
}

// Chips laid in lines, those with FLAG_CONTINUE, cannot be moved one by one.
bool CanPickUp(const Ref<MapChip>& chip) {
    return chip && chip->Check(ChipModel::FLAG_BUILD_ENABLE) && !chip->Check(ChipModel::FLAG_CONTINUE);
}

/// Whether one of the entrances of a model anchored at a cell lies on a way that leads to the gate.
bool IsLinked(const ChipModel& model, const WayMap& entrances, int xi, int yi) {
    const Map& map = *App().mapFactory_;
    for (int row = 0; row < entrances.Length(); row++) {
        for (int column = 0; column < entrances[row].Length(); column++) {
            // The grid begins one cell outside the footprint: for a 2 by 2 model at (5, 7), column
            // 0 is map column 3 and row 0 is map row 5. An empty grid never links.
            const int x = xi + column - model.sizeWidth_;
            const int y = yi + row - model.sizeHeight_;
            if (entrances[row][column] && map.linkGateMap_[y][x]) return true;
        }
    }
    return false;
}

}  // namespace

bool GameForm::BuildMode(int no, bool focusCamera) {
    return BuildMode(no, false, nullptr, focusCamera);
}

bool GameForm::BuildMode(int no, bool init, bool focusCamera) {
    return BuildMode(no, init, nullptr, focusCamera);
}

bool GameForm::BuildMode(int no, bool init, Ref<MapChip> replace, bool focusCamera) {
    // Without an explicit frame, the model's own default is used.
    return BuildMode(no, init, std::move(replace), App().chipModels_[no]->frame_, focusCamera);
}

bool GameForm::BuildMode(int no, bool init, Ref<MapChip> /*replace*/, int frame, bool /*focusCamera*/) {
    buildNo_ = no;
    // A negative frame is raised to 0, so buildFrame_ can be used as an index.
    buildFrame_ = std::max(frame, 0);
    if (init) buildRotate_ = false;
    EnterMode(*this, App().chipModels_[no]->Check(ChipModel::FLAG_CONTINUE) ? STATE_BUILD_ROAD : STATE_BUILD);
    constructBlinkWait_ = 0;
    // Reads buildNo_ and buildFrame_, so it must follow their assignment.
    UpdateBuildPermissions();
    return true;
}

bool GameForm::ReplaceMode(Ref<MapChipF> from) {
    if (from) {
        // Any cell of the facility may be passed in; its parent gives the anchor that the stored
        // origin refers to.
        from = from->GetParent();
        replaceFromX_ = from->GetXi();
        replaceFromY_ = from->GetYi();
        BuildMode(from->GetModelId(), false, nullptr, from->GetBuilding()->GetBaseFrame(), true);
    } else {
        replaceFromX_ = NONE;
        replaceFromY_ = NONE;
        // With nothing picked up, GetBuildPossible asks what can be picked up instead of where a
        // model fits. Permissions are not rebuilt, since there is no model to look up.
        buildNo_ = NONE;
    }
    // Has to follow BuildMode(), which leaves the form in a build state.
    EnterMode(*this, STATE_REPLACE);
    StopFollowing(*this);
    return true;
}

bool GameForm::DestructMode(bool /*focusCamera*/) {
    EnterMode(*this, STATE_DESTRUCT);
    StopFollowing(*this);
    return true;
}

void GameForm::RotateBuildModel() {
    const Array<Array<int>>& variants = App().chipModels_[buildNo_]->rotate_;
    for (int index = 0; index < variants.Length(); index++) {
        // A frame that is not among the variants stays as it is. With frames 0, 2 and 4, a current
        // 4 wraps round to 0.
        if (variants[index][ChipModel::ROT_FRAME] != buildFrame_) continue;
        buildFrame_ = variants[(index + 1) % variants.Length()][ChipModel::ROT_FRAME];
        // Without this, the new frame would match the next entry and be turned again in the same
        // call.
        break;
    }
    const bool moving = state_ == STATE_REPLACE && buildNo_ != NONE;
    // While a facility is being moved, its own chip is passed along so that the cells it stands on
    // do not block it.
    UpdateBuildPermissions(moving ? App().mapFactory_->GetTopChip(replaceFromX_, replaceFromY_) : nullptr);
    constructBlinkWait_ = 0;
}

void GameForm::BuildAfter() {
    // Links come first, because permissions depend on them, and saving comes last so that it
    // follows all the changes.
    App().mapFactory_->UpdateLinkGate();
    // Demolishing leaves buildNo_ from an earlier mode in place, so the state is tested to keep
    // that model's mark unchanged.
    if (state_ != STATE_DESTRUCT && buildNo_ != NONE) App().chipModels_[buildNo_]->new_ = false;
    UpdateSurroundings();
    app::AutoSave();
}

int GameForm::GetBuildPossible(int id, int xi, int yi, const Ref<MapChip>& replace, bool once) {
    const Map& map = *App().mapFactory_;
    if (id == NONE) return CanPickUp(map.GetTopChip(xi, yi)) ? BUILDINFO_OK : BUILDINFO_NG;
    // The footprint only reaches towards lower rows, so testing the anchor row is enough. With the
    // factory at row 20, row 18 passes and row 19 does not.
    if (yi >= GetFactoryRow() - 1) return BUILDINFO_NG;

    const ChipModel& model = *App().chipModels_[id];
    // `once` limits the test to the anchor cell. Otherwise the whole footprint is walked from the
    // anchor, and the first refusal is the one reported.
    for (int y = yi; y > yi - (once ? 1 : model.sizeHeight_); y--) {
        for (int x = xi; x > xi - (once ? 1 : model.sizeWidth_); x--) {
            // Comes before the exemption for the moved facility, so even cells it covers must pass
            // this test.
            if (!map.CheckSpace(x, y)) return BUILDINFO_NG;
            if (Covers(replace, x, y)) continue;
            if (const int info = TestChip(model, map.GetTopChip(x, y)); info != BUILDINFO_OK) return info;
        }
    }
    return BUILDINFO_OK;
}

// GetBuildPossible itself returns only NG and EXIST of these; BUILDINFO_OK and unknown values give
// an empty text.
String GameForm::GetBuildImpossibleExplain(int info) {
    switch (info) {
        case BUILDINFO_NG:
            return LT("そこには建てられません");
        case BUILDINFO_YET:
            return LT("そこにはまだ建てられません");
        case BUILDINFO_EXIST:
            return LT("施設と重なっています");
        case BUILDINFO_WALL:
            return LT("壁と重なっています");
        case BUILDINFO_EQUAL_PLACE:
            return LT("同じ場所に配置替えは出来ません");
        default:
            return "";
    }
}

// buildNo_ must name a model, not NONE, because it is used as an index at once.
void GameForm::UpdateBuildPermissions(const Ref<MapChip>& replace) {
    const Map& map = *App().mapFactory_;
    const ChipModel& model = *App().chipModels_[buildNo_];
    // A model that needs no way gets an empty grid, so its cells end as PERMISSION_BUILD and never
    // as linked.
    const WayMap entrances = model.Check(ChipModel::FLAG_NEED_WAY) ? model.GetWayMap(buildFrame_) : WayMap(0);
    const int rows = map.GetHeightNum();
    const int columns = map.GetWidthNum();
    // The grid is made anew only when the map's size differs. The row count is tested first
    // because an empty map has no row 0 to measure.
    if (!buildPermissions_ || buildPermissions_.Length() != rows ||
        (rows > 0 && buildPermissions_[0].Length() != columns))
        buildPermissions_ = MakeGrid<int>(rows, columns);
    map.ForEachCell([&](int xi, int yi) {
        // Reset first, since a refused cell returns early and would otherwise keep its old value.
        buildPermissions_[yi][xi] = PERMISSION_NONE;
        if (!IsBuildPossible(buildNo_, xi, yi, replace)) return;
        buildPermissions_[yi][xi] = IsLinked(model, entrances, xi, yi) ? PERMISSION_LINKED : PERMISSION_BUILD;
    });
}

bool GameForm::CheckLink(MapChip& sel, ChipModel& build) const {
    // The entrances are those of the current buildFrame_, so `build` should be the model being
    // placed.
    return IsLinked(build, build.GetWayMap(buildFrame_), sel.GetXi(), sel.GetYi());
}

// STATE_BUILD_ROAD is not among these states.
bool GameForm::CheckTouchEnable() const {
    return state_ == STATE_MAIN || state_ == STATE_BUILD || state_ == STATE_DESTRUCT || state_ == STATE_REPLACE;
}

Ref<MapChipF> GameForm::GetSelectMapChip() const {
    return As<MapChipF>(selectTouchObject_);
}

std::array<int, 2> GameForm::GetCurCellLocation() const {
    return Map::GetCellLocation(SaveInt(SAVEI_CURSOR_X), SaveInt(SAVEI_CURSOR_Y));
}

Ref<MapChipF> GameForm::GetCursorChip() const {
    const auto [xi, yi] = GetCurCellLocation();
    return App().mapFactory_->GetTopChipF(xi, yi);
}

Vector<Array<int>> GameForm::GetBuildRoadList() const {
    Vector<Array<int>> line;
    if (buildRoadStartX_ == NONE) return line;

    const auto [cursorX, cursorY] = GetCurCellLocation();
    // The longer distance decides the direction and a tie goes to the column. From (2, 3) to a
    // cursor at (6, 4) the line covers columns 2 to 6 of row 3.
    const bool alongRow = std::abs(cursorY - buildRoadStartY_) < std::abs(cursorX - buildRoadStartX_);
    const int endX = alongRow ? cursorX : buildRoadStartX_;
    const int endY = alongRow ? buildRoadStartY_ : cursorY;
    // Cells are listed in ascending order whichever way the line was drawn;
    // GetBuildRoadLastLocation has to allow for that.
    for (int yi = std::min(buildRoadStartY_, endY); yi <= std::max(buildRoadStartY_, endY); yi++) {
        for (int xi = std::min(buildRoadStartX_, endX); xi <= std::max(buildRoadStartX_, endX); xi++) {
            const Ref<MapChip> chip = App().mapFactory_->GetTopChip(xi, yi);
            // GetDestructRoadChips dereferences the chip of each listed cell without a test and
            // depends on this one.
            if (chip && chip->GetModel()) line.Add({xi, yi, alongRow ? ALONG_ROW : ALONG_COLUMN});
        }
    }
    return line;
}

int GameForm::GetBuildRoadPrice(int modelNo) {
    int price = 0;
    for (const Array<int>& cell : GetBuildRoadList()) {
        // Refused cells cost nothing: a line of 5 with 2 refused, at 300 each, costs 900.
        if (IsBuildPossible(modelNo, cell[0], cell[1])) price += App().chipModels_[modelNo]->buildCost_;
    }
    return price;
}

Vector<Ref<MapChip>> GameForm::GetDestructRoadChips(int modelNo) const {
    Vector<Ref<MapChip>> chips;
    for (const Array<int>& cell : GetBuildRoadList()) {
        const Ref<MapChip> chip = App().mapFactory_->GetTopChip(cell[0], cell[1]);
        // The row limit is the same as in GetBuildPossible, so chips next to the main building are
        // neither built over nor removed.
        if (chip->GetModelId() == modelNo && chip->GetYi() < GetFactoryRow() - 1) chips.Add(chip);
    }
    return chips;
}

// Counts only the chips that demolishing removes: a chip of the line next to the main building stays, and charging
// for it would take money for nothing.
int GameForm::GetDestructRoadPrice(int modelNo) {
    const int chips = GetDestructRoadChips(modelNo).Size();
    // With no chips the model is not looked up at all, so modelNo need not be a valid index then.
    return chips == 0 ? 0 : chips * App().chipModels_[modelNo]->removalCost_;
}

std::array<int, 2> GameForm::GetBuildRoadLastLocation() const {
    const Vector<Array<int>> line = GetBuildRoadList();
    if (line.IsEmpty()) return GetCurCellLocation();
    Array<int> end = line.LastElement();
    // A line drawn towards lower indexes ends at its start cell: from (6, 3) to (2, 3) the last
    // element is (6, 3), so the far end is the first element.
    if (end[0] == buildRoadStartX_ && end[1] == buildRoadStartY_) end = line.FirstElement();
    return {end[0], end[1]};
}

// Before a line has been started, this is the top chip under the cursor.
Ref<MapChip> GameForm::GetBuildRoadLast() const {
    const auto [xi, yi] = GetBuildRoadLastLocation();
    return App().mapFactory_->GetTopChip(xi, yi);
}

}  // namespace game
