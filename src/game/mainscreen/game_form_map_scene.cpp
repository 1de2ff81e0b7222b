// Filling the scene's lists with the base's chips, its crews' work and its actors.
#include <optional>

#include "framework/render/depth_info.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/actors.h"
#include "game/base/bsp_map.h"
#include "game/base/facility_windows.h"
#include "game/base/particles.h"
#include "game/base/rooms.h"
#include "game/base/scene_list.h"
#include "game/cars/composition.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/game_object.h"
#include "game/core/game_services.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/mainscreen/view_layers.h"
#include "game/screen/fukidashi.h"
#include "game/screen/game_view.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/time_text.h"
#include "game/staff/group.h"
#include "game/staff/touch_guides.h"

namespace game {

namespace {

// Fills the static and dynamic scene lists with depth-keyed records; a greater depth stands
// further in front. MakeZObjects works in two passes chosen by its view argument: without a view
// it gathers still chips and the desk for the static list, and with one it gathers live chips,
// actors, other objects and effects for the dynamic list. Chips are first collected in
// drawMapChips_ and then inserted, where the model really drawn decides the list. Crews' work
// marks are added in both passes. Actors build on their own paint records, whose first depth also
// places their balloons.
constexpr int PER_PIXEL = MapChip::DEPTH_PER_PIXEL;

/// What lies flat goes this much below everything else, and a balloon this much above.
constexpr int FAR_DEPTH = 500'000;

constexpr int ERRLINE_SCENE_BUILDER = 13;
// Stands in for full opacity in InsertBody, so only paint records with an alpha of 255 take the
// highlight.
constexpr int HIGHLIGHT = app::SCENEALPHA_WHITE + 128;
constexpr int GUIDE_DOWN = 2;

// The conditional binds last, so the result is 1 only when the time effect is enabled and it is
// night. Chips and bodies carry it in their flag field, while marks and sprites pass 0.
int GetNightFlag() {
    return app::IsTimeEffectEnable() && app::CheckNightTime() ? 1 : 0;
}

// For marks that are not pictures, the fields carry other values: a bar keeps its per mille in
// `id`, a work time keeps its seconds in `seb`, and a balloon keeps its age in `layer`. What draws
// a type must read the fields the same way.
void InsertMark(int type, int id, int depth, int seb, int frame, int x, int y, int layer = app::SCENE_ALL_LAYERS) {
    app::InsertGameObject(app::ZLIST_DYNAMIC, type, id, depth, seb, frame, x, y, 0, layer, app::SCENE_OPAQUE);
}

// ---- Chips

/// Every chip of the base can carry a facility.
MapChipF& AsBaseChip(MapChip& chip) {
    // The cast is not checked at run time, so a map whose chips are of another class must not come
    // through here.
    return static_cast<MapChipF&>(chip);
}

// Construction is not tested here, so a static chip being built counts as both still and live.
// InsertChip settles the matter by the flags of the site's model.
bool IsStill(MapChip& chip) {
    return !AsBaseChip(chip).CheckChild() && chip.Check(ChipModel::FLAG_STATIC);
}

// Construction comes first and outweighs the other tests: even a child chip or a static one is
// live while it is being built.
bool IsLive(MapChip& chip) {
    return chip.IsConstructing() || (!AsBaseChip(chip).CheckChild() && !chip.Check(ChipModel::FLAG_STATIC));
}

/// Leaves out what other chips hide altogether.
void CollectStillChips(const Map& map, std::vector<Ref<MapChip>>& chips) {
    // Each cell's chips are read from index 0 until one fails CheckSpace(). That chip is still
    // collected itself, because it is added before the test, and the break ends only this cell's
    // walk.
    chips.clear();
    map.ForEachCell([&](int xi, int yi) {
        for (const Ref<MapChip>& chip : map.mapchips_[yi][xi]) {
            if (!chip) continue;
            if (IsStill(*chip)) chips.push_back(chip);
            if (!chip->CheckSpace()) break;
        }
    });
}

void CollectLiveChips(const Map& map, const Rect& view, std::vector<Ref<MapChip>>& chips) {
    // The returned count becomes the vector's size. Entries beyond it, such as leftovers of an
    // earlier pass, are gone before the filter dereferences what remains.
    chips.resize(map.bspMap_->GetRange(view.X, view.Y, view.Width, view.Height, chips));
    std::erase_if(chips, [](const Ref<MapChip>& chip) { return !IsLive(*chip); });
}

/// The frames that a facility's picture moves on while it works.
int GetWorkingFrames(const Building& facility) {
    const Array<int>& animation = facility.model_->productAnimation_;
    // The picture moves only while the facility is linked to the gate, is not being upgraded and
    // has stock below its limit. Otherwise the production part of the offset is 0.
    const bool producing = animation.Length() > 0 && facility.linkedGate_ && !facility.isUpgrade_ &&
                           facility.stock_ < facility.GetValue(true, -1);
    // Each entry lasts five counts. With four entries and count_ at 17, 17 / 5 gives 3, and 3 % 4
    // picks entry 3. A laboratory task then moves the result one frame further, also when nothing
    // is produced.
    return (producing ? animation[facility.count_ / 5 % animation.Length()] : 0) + (HasLaboTask(facility) ? 1 : 0);
}

/// A facility at which carpenters work steps back behind its scaffolding.
int GetSetback(const Ref<Building>& facility, const ChipModel& drawn) {
    // The result is subtracted from the depth. `drawn` is the model on screen, so during
    // construction the size of the site's picture counts and not that of the finished facility.
    if (!facility || !IsUnderWork(*facility)) return 0;
    if (drawn.sizeWidth_ != 2 || drawn.sizeHeight_ != 2) return 1'000;
    return facility->isConstruct_ ? 7'500 : 6'000;
}

// One chip becomes one record per depth slice. While it is being built, the site's model and the
// build frame replace the chip's own model and frame together, since a frame number is valid only
// for its own model.
void InsertChip(MapChipF& chip, const GameForm::FrontClips& view) {
    const bool isSite = chip.IsConstructing();
    const Ref<ChipModel> model = isSite ? App().chipModels_[app::CHIP_KOUZI] : chip.GetModel();
    if (!model || model->Check(ChipModel::FLAG_INVISIBLE)) return;
    const Ref<Building> facility = chip.GetBuilding();
    const int frame = isSite ? chip.GetBuildFrame() : chip.GetFrame() + (facility ? GetWorkingFrames(*facility) : 0);
    const int x = chip.GetDrawX();
    const int y = chip.GetDrawY();

    // What is drawn decides the list: the site of a still facility changes, so it stays out of the static layer.
    const int lists = model->Check(ChipModel::FLAG_STATIC)
                          ? GameForm::ZLISTBIT_STATIC
                          : GameForm::GetZListBitsFront(view, app::GetBRectSeb(*model->GetSeb(), x, y, frame));
    // Zero means either that the picture misses the view, or that the static layer is being built
    // and this model is not static.
    if (lists == 0) return;
    const int depth =
        chip.GetDepth(0) - (model->Check(ChipModel::FLAG_LOWEST) ? FAR_DEPTH : 0) - GetSetback(facility, *model);
    // All slices share position and frame, but each has its own depth and layer, so an actor can
    // stand in front of one part of a building and behind another. The frame must be a valid index
    // into depthLayers_.
    for (const Int2& slice : model->depthLayers_[frame]) {
        GameForm::InsertGameObjectLayer(lists, app::GOBJTYPE_MAPCHIP, model->id_ * 10'000,
                                        depth + slice[ChipModel::DLAY_DEPTH], model->seb_, frame, x, y, GetNightFlag(),
                                        slice[ChipModel::DLAY_LAYER], &chip);
    }
}

/// In two pieces, between which the owner sits.
void InsertDesk(const Map& map) {
    // The room number picks both the offsets and the pictures: room 3 uses frames 6 and 7. The
    // desk is placed relative to the factory chip, which must therefore be on the map.
    const int room = SaveInt(SAVEI_ROOM);
    const auto [deskX, deskY, chairX, chairY] = At(app::FACTORY_DESK, room);
    const MapChip& factory = *map.GetFactoryChip()->mapchip_;
    const int x = factory.GetDrawX() + deskX;
    const int y = factory.GetDrawY() + deskY;
    const auto insert = [](int frame, int pieceX, int pieceY, int depth) {
        GameForm::InsertGameObject(GameForm::ZLISTBIT_STATIC, app::GOBJTYPE_GAME, 0, depth, RESGAME_OWNER_DESK, frame,
                                   pieceX, pieceY, 0, nullptr);
    };
    insert(2 * room, x, y, y * PER_PIXEL);
    // The second piece is drawn at chairY + 2 but sorted as if at chairY - 1, three pixels further
    // back than its drawing position.
    insert(2 * room + 1, x + chairX + 2, y + chairY + 2, (y + chairY - 1) * PER_PIXEL);
}

// ---- The crews' work

struct WorkState {
    // Progress in thousandths, handed to the bar through the record's id.
    int perMille = 0;
    /// Empty for work that is not timed. A repair past the whole car leaves less than nothing, which shows as nothing.
    std::optional<int64_t> remaining;
};

// Every kind of work not named here is taken for evolution and dereferences mecData_. GetWorkState
// therefore asks only after CanMecWorkSkip() has agreed.
int64_t GetWorkLength(const Group& crew) {
    switch (crew.mecWork_) {
        case Group::MECWORK_RESEARCH:
            return App().itemData_[crew.mecResearchItem_]->GetResearchProgressMax();
        case Group::MECWORK_TUNECAR:
            return App().carData_[crew.mecCar_]->GetTuneProgressMax(crew.mecCarTune_);
        case Group::MECWORK_ANALYSIS:
            return crew.car_->GetAnalysisProgressMax();
        default:
            return app::GetEvolutionTime(*crew.mecData_);
    }
}

/// What the work still needs, also while nobody is at it.
int64_t GetWorkRemainTime(const Group& crew, float left) {
    // `left` is in the units of GetWorkLength, so both switches must sort the kinds of work alike.
    // A new kind needs a case in each.
    switch (crew.mecWork_) {
        case Group::MECWORK_RESEARCH:
            return crew.GetResearchTime(*App().itemData_[crew.mecResearchItem_], left);
        case Group::MECWORK_TUNECAR:
            return crew.GetTuneTime(*App().carData_[crew.mecCar_], crew.mecCarTune_, left);
        case Group::MECWORK_ANALYSIS:
            return crew.GetAnalysisTime(*crew.car_, left);
        default:
            return crew.GetEvolutionTime(*crew.mecData_, left);
    }
}

WorkState GetWorkState(const Group& crew) {
    // Skippable work is measured by progress: 30 done of a length of 120 gives 250 per mille, and
    // the time is worked out from the 90 left.
    if (crew.CanMecWorkSkip()) {
        const auto length = static_cast<float>(GetWorkLength(crew));
        return {ToInt(crew.mecProgress_ * 1000.0f / length), GetWorkRemainTime(crew, length - crew.mecProgress_)};
    }
    // Other work apart from repairs runs on a clock and leaves `remaining` empty. Dividing by one
    // less than the maximum fills the bar on the last tick: with a maximum of 101, time 50 gives
    // 500 and time 100 gives 1000. The lower bound of 1 prevents a division by zero.
    if (crew.mecWork_ != Group::MECWORK_REPAIR) return {crew.mecTime_ * 1000 / std::max(crew.mecMaxTime_ - 1, 1)};
    const Car& car = *crew.car_;
    const int whole = car.GetDurabilityMax();
    // Repair already done but not yet added to the durability is taken off: 100 whole, 80 left and
    // 5 repaired make a damage of 15.
    const float damage = static_cast<float>(whole - car.durability_) - car.repair_;
    // The bar measures against all but one point of durability; a car of a single point would divide by zero.
    return {car.durability_ * 1000 / std::max(whole - 1, 1), crew.GetRepairTime(car, damage)};
}

/// The driver, or else the mechanic who stands furthest back.
Ref<Human> FindForeman(const Group& crew) {
    // A crew with a driver never falls back on its mechanics, even when the search finds nobody.
    // The caller must be ready for null.
    if (crew.driver_ != -1) return app::SearchHuman(crew.driver_);
    Ref<Human> foreman;
    for (const int id : crew.mechanic_) {
        const Ref<Human> mechanic = app::SearchHuman(id);
        // The smallest y is furthest back. Mechanics who are not found are skipped, and of two at
        // the same y the earlier in the list stays.
        if (mechanic && (!foreman || mechanic->y_ < foreman->y_)) foreman = mechanic;
    }
    return foreman;
}

Int2 GetWorkMarkPlace(const Group& crew) {
    // The mark hangs over the foreman's head and follows him; with no foreman it takes a fixed
    // offset from the crew's own position.
    if (const Ref<Human> foreman = FindForeman(crew))
        return {ToInt(foreman->x_), ToInt(foreman->y_) + foreman->GetPopHeadOffset()};
    const auto [x, y] = app::GetGroupPosition(crew.id_);
    return {x - 1, y + 18};
}

void InsertWorkMark(const Group& crew) {
    const int label = crew.GetWorkStrFrame();
    // A label of -1 means there is no work to show. Leaving here also keeps GetWorkState from
    // reading the car or the data of a crew that has none at hand.
    if (label == -1) return;
    const auto [x, y] = GetWorkMarkPlace(crew);
    // Bar, label and time share this base and add 1, 2 and 3, so the label lies over the bar and
    // the time over both.
    const int depth = y * PER_PIXEL + 11'000;
    const WorkState work = GetWorkState(crew);
    InsertMark(app::GOBJTYPE_BAR, work.perMille, depth + 1, RESGAME_TIME_GAUGE, 1, x - 25, y - 40);
    InsertSprite(0, depth + 2, RESGAME_WORKSTR, label, x + 25, y - 37);
    // The time is cut to whole thousands before it is stored: 90,500 becomes 90.
    if (work.remaining)
        InsertMark(app::GOBJTYPE_WORKBAR_TIME, 0, depth + 3, static_cast<int>(*work.remaining / 1000), 0, x, y - 37);
}

// ---- Actors

bool IsHighlighted(const GameForm& form, const Human& actor) {
    const Ref<GameObject> object = form.GetSelectObject();
    const Ref<Human> selected = object ? object->GetHuman() : nullptr;
    if (!selected) return false;
    // An actor lights up along with the selected one when they share a character or a car. Both
    // sides are tested for null first, or two actors without a character would match each other.
    return (actor.GetCharacter() && actor.GetCharacter() == selected->GetCharacter()) ||
           (actor.car_ && actor.car_ == selected->car_);
}

void InsertBody(Human& actor, int index, int plainAlpha) {
    using namespace app;
    // Only the first paintNum_ records belong to the current picture; paintInfo_ may hold more,
    // but never fewer.
    for (Human::PaintRecord& paint : std::span(actor.paintInfo_).first(actor.paintNum_)) {
        // An id of -1 stands for the actor's own index. It is written back into the actor's
        // record, not just into the scene.
        if (paint[GOBJP_ID] == -1) paint[GOBJP_ID] = index;
        // A record that is already translucent keeps its alpha even when the actor is highlighted:
        // 255 becomes plainAlpha, while 120 stays 120.
        InsertGameObject(ZLIST_DYNAMIC, paint[GOBJP_TYPE], paint[GOBJP_ID], paint[GOBJP_DEPTH], paint[GOBJP_SEB],
                         paint[GOBJP_FRAME], paint[GOBJP_X], paint[GOBJP_Y], GetNightFlag(), paint[GOBJP_LAYER],
                         paint[GOBJP_ALPHA] == 255 ? plainAlpha : paint[GOBJP_ALPHA]);
    }
}

void InsertSpeech(const GameForm& form, Human& actor, int index) {
    // An actor that was never painted has no first record; it counts as a zeroed one.
    const int depth = actor.paintInfo_.empty() ? 0 : actor.paintInfo_[0][app::GOBJP_DEPTH];
    // The balloon's age travels in the layer argument, and the id of -1 ties it to no actor.
    const auto say = [&](int balloon, int time) {
        InsertMark(app::GOBJTYPE_FUKIDASHI, -1, depth + FAR_DEPTH, RESCOM_FUKIDASHI, balloon, actor.headCenterX_,
                   actor.headTopY_ + actor.GetPopHeadOffset() - Human::FUKIDASHI_HEIGHT, time);
    };
    // A balloon set through drawFukidashiNo_ goes before the actor's own and shows in any state of
    // the form. Its clock advances here, once per insertion: starting from 0 with a maximum of 3,
    // it is shown at ages 0, 1 and 2 and then cleared.
    if (actor.drawFukidashiNo_ != app::FUKIDASHI_NONE) {
        say(actor.drawFukidashiNo_, actor.drawFukidashiTime_);
        if (++actor.drawFukidashiTime_ >= actor.drawFukidashiTimeMax_) actor.drawFukidashiNo_ = app::FUKIDASHI_NONE;
        return;
    }
    const int balloon = actor.GetFukidashi();
    if (form.state_ != GameForm::STATE_MAIN || balloon == app::FUKIDASHI_NONE || actor.fukidashiDelay_ > 0) return;
    // These two are marks at the actor's position instead of balloons over the head. They carry
    // the actor's index as id and the age as frame.
    if (balloon == app::FUKIDASHI_EXP_UP || balloon == app::FUKIDASHI_RESEARCH_DATA) {
        const int type = balloon == app::FUKIDASHI_EXP_UP ? app::GOBJTYPE_EXP_UP : app::GOBJTYPE_RESEARCH_DATA;
        InsertMark(type, index, depth + 4'000, 0, actor.fukidashiTime_, ToInt(actor.x_), ToInt(actor.y_));
    } else if (balloon < app::FUKIDASHI_ACCEL2_UP || balloon > app::FUKIDASHI_ANALYSIS_UP) {
        say(balloon, actor.fukidashiTime_);
    }
}

// InsertChassis and IsPointedAt rely on this test before they index groups_ with belong_ or
// dereference car_.
bool IsCrewCar(const Human& actor) {
    return actor.type_ == Human::TYPE_VEHICLE && actor.belong_ != -1 && actor.car_;
}

/// The stand of a car that is being built, and the parts fitted so far, each of which drops into place.
void InsertChassis(const Human& actor) {
    // Indexed by a part's age and added to y, so negative values lift the part: it is 3 pixels up
    // at age 1, 4 at age 3, 2 at age 5 and at rest from age 7 on.
    constexpr std::array DROP_BY_AGE{0, -3, -3, -4, -4, -2, -2, 0};
    const Group& crew = *App().groups_[actor.belong_];
    const Car& car = *actor.car_;
    if ((!car.IsDevelop() && car.state_ != Car::STATE_PARTS) || crew.mecTime_ >= crew.mecMaxTime_) return;
    const int x = ToInt(actor.x_) - 2;
    const int y = ToInt(actor.y_) - 1;
    InsertSprite(0, y * PER_PIXEL, RESGAME_STAND, 0, x, y);
    // During a test the stand remains, but no separate parts are laid on it.
    if (car.state_ == Car::STATE_TEST) return;
    // The first zero ends the loop, so parts must be entered without gaps; one after a gap would
    // not be drawn.
    for (int part = 0; part < crew.devCarParts_.Length() && crew.devCarParts_[part] != 0; part++) {
        const int drop = At(DROP_BY_AGE, std::clamp<int64_t>(crew.devCarParts_[part], 0, std::ssize(DROP_BY_AGE) - 1));
        // Each part lies 10 deeper in front than the one before: parts 0, 1 and 2 add 510, 520 and
        // 530. The drop moves only the picture, not the depth.
        InsertSprite(0, y * PER_PIXEL + 510 + 10 * part, RESGAME_CHASSIS, part, x, y + drop);
    }
}

bool IsPointedAt(const Human& actor) {
    if (IsCrewCar(actor)) {
        // The compose and parts guides point at every crew car, the analysis guide only at the car
        // whose id is saved as the lead scrap car.
        return app::IsTouchGuideVisible(TGUIDE_COMPOSE) || app::IsTouchGuideVisible(TGUIDE_PARTS) ||
               (app::IsTouchGuideVisible(TGUIDE_ANALYZE) && actor.car_->id_ == SaveInt(SAVEI_LEAD_SCRAP_CAR));
    }
    const Ref<Character> chara = actor.GetCharacter();
    // Only the driver of the first group is meant. The null test keeps actors without a character
    // from matching a group without a driver.
    return app::IsTouchGuideVisible(TGUIDE_TRAINING) && chara && chara == App().groups_[0]->GetDriver();
}

void InsertActor(const GameForm& form, const Ref<Human>& actor) {
    // An actor that is not drawn skips everything below, so the clock of its balloon stands still
    // as well.
    if (!actor->draw_) return;
    const int index = App().allHumans_.IndexOf(actor);
    InsertBody(*actor, index, IsHighlighted(form, *actor) ? HIGHLIGHT : app::SCENE_OPAQUE);
    InsertSpeech(form, *actor, index);
    if (IsCrewCar(*actor)) InsertChassis(*actor);
    if (form.state_ == GameForm::STATE_MAIN && IsPointedAt(*actor)) {
        InsertMark(app::GOBJTYPE_TOUCH_GUIDE, 0, ToInt(actor->y_ + 10.0f) * PER_PIXEL, 0, GUIDE_DOWN, ToInt(actor->x_),
                   ToInt(actor->y_) - 30);
    }
}

/// The list that takes the first record of an insertion.
int GetFirstList(int zlistBits) {
    // Must prefer the dynamic list, as the loop in InsertGameObjectLayer does; otherwise
    // InsertGameObject would look for its first record in the wrong list.
    return (zlistBits & GameForm::ZLISTBIT_DYNAMIC) != 0 ? app::ZLIST_DYNAMIC : app::ZLIST_STATIC;
}

}  // namespace

// The reference points into a list that can move as it grows, so use it before the next insertion.
app::SceneRecord& InsertSprite(int id, int depth, int seb, int frame, int x, int y, int layers) {
    return app::InsertGameObject(app::ZLIST_DYNAMIC, app::GOBJTYPE_GAME, id, depth, seb, frame, x, y, 0, layers,
                                 app::SCENE_OPAQUE);
}

void GameForm::MakeZObjects(Map& map, const std::vector<Ref<Human>>& humans, const FrontClips& frontClips) {
    errLine_ = ERRLINE_SCENE_BUILDER;
    MakeZMapChips(map, frontClips);
    // Also while the static layer is built: they go into the dynamic list, which that pass does not draw.
    for (const Ref<Group>& crew : App().groups_) {
        InsertWorkMark(*crew);
    }
    // Leaving here also keeps the static pass from advancing the balloons' clocks, which
    // InsertActor does as a side effect.
    if (!frontClips) {
        InsertDesk(map);
        return;
    }
    for (const Ref<Human>& actor : humans) {
        InsertActor(*this, actor);
    }
    for (const Ref<GameObject>& object : gameObjects_) {
        object->Render(frontClips);
    }
    app::DrawEffect3D(camX_, camY_, {VIEW_X, VIEW_Y, VIEW_W, VIEW_H});
}

void GameForm::MakeZMapChips(Map& map, const FrontClips& frontClips) {
    // Both passes reuse drawMapChips_, so its contents hold only until the next call.
    if (frontClips) {
        CollectLiveChips(map, *frontClips, drawMapChips_);
    } else {
        CollectStillChips(map, drawMapChips_);
    }
    for (const Ref<MapChip>& chip : drawMapChips_) {
        InsertChip(AsBaseChip(*chip), frontClips);
    }
    if (!frontClips) return;
    // All facilities are passed on, in view or not; nothing is filtered by the view here.
    for (const Ref<Building>& facility : map.buildings_) {
        InsertFacilityExtras(*this, *facility, frontClips);
    }
}

// Art with depth information is cut into runs of layers, each inserted at its own depth; anything
// else becomes a single record over all layers. The result points into a list, holds only until
// that list grows, and is null when nothing was added.
app::SceneRecord* GameForm::InsertGameObject(int zlistBits, int type, int id, int depth, int seb, int frame, int x,
                                             int y, int flag, const MapChip* chip) {
    // For other types `seb` may hold something that is not an index of a picture, so it is looked
    // up only for these two.
    const bool isSprite = type == app::GOBJTYPE_GAME || type == app::GOBJTYPE_COM;
    const Ref<Seb> art = isSprite ? (type == app::GOBJTYPE_GAME ? App().resGame_ : App().resCom_)->seb[seb] : nullptr;
    const Array<Ref<DepthInfo>> runs = art ? art->GetDepthInfo(frame, PER_PIXEL, 0) : nullptr;
    if (!runs)
        return InsertGameObjectLayer(zlistBits, type, id, depth, seb, frame, x, y, flag, app::SCENE_ALL_LAYERS, chip);

    // The list may move as it grows, so the first record is found by its place.
    const int list = GetFirstList(zlistBits);
    // The size before inserting is the index of the first new record. If the size has not changed
    // afterwards, there were no runs or no list was chosen.
    const int first = At(App().gameObjectSize_, list);
    for (const Ref<DepthInfo>& run : runs) {
        InsertGameObjectLayer(zlistBits, type, id, depth + run->depth, seb, frame, x, y, 0,
                              app::PackLayers(run->start, run->length), nullptr);
    }
    return first < At(App().gameObjectSize_, list) ? &At(At(App().gameObjects_, list), first) : nullptr;
}

app::SceneRecord* GameForm::InsertGameObjectLayer(int zlistBits, int type, int id, int depth, int seb, int frame, int x,
                                                  int y, int flag, int layer, const MapChip* chip) {
    app::SceneRecord* first = nullptr;
    for (const int list : {app::ZLIST_DYNAMIC, app::ZLIST_STATIC}) {
        // The shift binds before the mask, so bit n chooses list n: with bits of 2, list 1 is
        // taken and list 0 is skipped.
        if ((zlistBits >> list & 1) == 0) continue;
        app::SceneRecord& record =
            app::InsertGameObject(list, type, id, depth, seb, frame, x, y, flag, layer, app::SCENE_OPAQUE);
        if (chip) record[app::GOBJP_CHIP] = app::PackChip(*chip);
        // With both lists chosen, the dynamic record is returned. Adding to the static list
        // afterwards does not grow the dynamic one.
        if (!first) first = &record;
    }
    return first;
}

// Unlike the overload that takes a rectangle, this one answers yes or no and gives no list bits.
// Without a view nothing counts as visible.
bool GameForm::GetZListBitsFront(const FrontClips& frontClips, int x, int y, int width, int height) {
    return frontClips && GameView::CheckHitRect(x, y, width, height, frontClips->X, frontClips->Y, frontClips->Width,
                                                frontClips->Height);
}

int GameForm::GetZListBitsFront(const FrontClips& frontClips, const Rect& rect) {
    return GetZListBitsFront(frontClips, rect.X, rect.Y, rect.Width, rect.Height) ? ZLISTBIT_DYNAMIC : 0;
}

// Without a view this chooses the dynamic list whatever the rectangle, where GetZListBitsFront
// would choose none.
int GameForm::GetZListBits(const FrontClips& frontClips, const Rect& rect) {
    return frontClips ? GetZListBitsFront(frontClips, rect) : ZLISTBIT_DYNAMIC;
}

// The counterpart for the static layer: it chooses a list only while that layer is being built,
// and position plays no part.
int GameForm::GetZListBitsBack(const FrontClips& frontClips, const Rect& /*rect*/) {
    return frontClips ? 0 : ZLISTBIT_STATIC;
}

Ref<GameObject> GameForm::GetSelectObject() const {
    return As<GameObject>(selectTouchObject_);
}

}  // namespace game
