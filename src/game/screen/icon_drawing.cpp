/*
 * Draws the small icons of items, races, cars, parts and other records, through one overload per
 * kind. A DataPack is first moved to its anchor and then handed by its type to the matching
 * overload. Some overloads pick a numbered frame from a shared set of icons, while others shrink
 * the real drawing of a building, a character or a car to icon size. Every form of car ends in the
 * overload for PaintCar, except a kit, which draws its car inside a box. Scales, fonts and
 * matrices are set by scoped objects, so what is drawn inside such a scope depends on where it
 * closes.
 */
#include "game/screen/icon_drawing.h"

#include <optional>

#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/records/training_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/colors.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/facility_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"

namespace game::app {
namespace {

// Marks an icon or a feature that is not set; 0 is a valid number for both.
constexpr int NONE = -1;
constexpr int ICON_SIZE = 16;
/// In percent: the scale at which a part fills an icon.
constexpr int PARTS_ICON_SCALE = 50;
// Stands in when a special race has no item as its first prize.
constexpr int ICON_NO_PRIZE = 62;
constexpr int BUST_FRAME = 2;

constexpr int CIRCUIT_ICON_COLUMNS = 8;
// Both where the name starts after the picture and what GetCircuitIconWidth counts for the
// picture, so that drawing and measuring agree.
constexpr float CIRCUIT_ICON_WIDTH = 15.5f;
constexpr int PLACE_FONT_SIZE = 7;
constexpr int COLOR_PLACE = Opaque(243, 244, 204);
constexpr int COLOR_PLACE_OUTLINE = Opaque(41, 41, 68);

void DrawCommonIcon(Graphics& g, float x, float y, int icon) {
    App().resCom_->DrawSeb(g, x, y, RESCOM_ICON, icon);
}

/// Along the lower edge of an icon.
void DrawLevelMarks(Graphics& g, float x, float y, int rare, int level) {
    const ScopedScale small(g, 0.67f);
    DrawSebIconLevel(g, x - 1, y, rare, 0);
    DrawNumImage(g, RESCOM_NUM_ICON_LEVEL, level, x + 6, y, 0, 0);
}

/// What the first command of the item's script builds.
ChipModel& GetFacility(const ItemData& item) {
    // The second entry of the command is an index into the models. The item must have a script;
    // DrawIcon asks for this only when one of the item's two facility flags is set.
    return *App().chipModels_[item.execsScript_[0][1]];
}

/// Without its ground, and the smaller the more cells it covers.
void DrawFacilityIcon(Graphics& g, float x, float y, ChipModel& model, bool large) {
    const int cells = model.sizeWidth_ * model.sizeHeight_;
    // Cells are counted, not sides: 2 by 2 gives 0.125 and a drop of 3, 1 by 2 gives 0.25 and no
    // drop, and a single cell gives 0.25 and is raised by 4.
    float scale = cells >= 4 ? 0.125f : 0.25f;
    int drop = cells >= 4 ? 3 : 0;
    if (cells == 1) drop = -4;
    if (large) {
        // The large form keeps the proportions and lifts the picture a little: 2 by 2 becomes
        // 0.3125 with a drop of 2, a single cell 0.625 with a drop of -6.
        scale *= 2.5f;
        drop -= cells == 1 ? 2 : 1;
    }
    const ScopedZoom zoom(g, x + 8, y + 11 + drop, scale);
    DrawChipModel(g, model, 0, 0, false, model.frame_, true, false);
}

void DrawPrizeIcon(Graphics& g, float x, float y, EntryData& entry) {
    // The count is checked before the first prize is asked for; a race without prizes goes on with
    // null and ends at the substitute icon.
    const Ref<DataPack> prize = entry.GetPrizeItemNum() > 0 ? entry.GetPrizeItem(0) : nullptr;
    if (const Ref<ItemData> item = prize ? prize->Get<ItemData>() : nullptr) {
        // The overload for items moves its picture down by one, which the -1 takes back.
        DrawIcon(g, x, y - 1, *item, false, false);
    } else {
        DrawCommonIcon(g, x, y, ICON_NO_PRIZE);
    }
}

void DrawMascotIcon(Graphics& g, float x, float y, const EntryData& entry) {
    for (const auto& week : EntryData::WEEKRACES) {
        // The table links a race to its mascot. The first matching row is drawn and ends the
        // search; a race in no row gets no picture.
        if (week[EntryData::WR_RACE] != entry.id_) continue;
        Character& mascot = *App().characters_[week[EntryData::WR_CHARA]];
        return DrawResident(g, x + 9, y + 13, RESRESIDENT_BUSTUP, BUST_FRAME, mascot);
    }
}

void DrawRivalIcon(Graphics& g, float x, float y, const EntryData& entry) {
    // The first racer in the list is taken as the rival, so the list must not be empty.
    Character& rival = *App().characters_[entry.GetRacers()[0][EntryData::RACER_CHARA]];
    DrawChara(g, x + 9, y + 13, RESBODY_BUSTUP, BUST_FRAME, rival, 0, -1);
}

void DrawCircuitCell(Graphics& g, float x, float y, const CircuitData& circuit) {
    ResourceManager& com = *App().resCom_;
    const Sprite cell = GetSprite(*com.seb[RESCOM_CIRCUIT_ICON], 0);
    // The sheet is read from the corner of its texture in rows of 8 cells, and sprite 0 only
    // supplies the texture and the cell size. Icon 10 is therefore column 2 of row 1.
    g.DrawImage(com.GetImage(cell.TexId()), x, y, circuit.icon_ % CIRCUIT_ICON_COLUMNS * cell.W(),
                circuit.icon_ / CIRCUIT_ICON_COLUMNS * cell.H(), cell.W(), cell.H());
}

String GetPlace(const Ref<EntryData>& entry, const CircuitData& circuit) {
    // Both conditions must hold for the country to be shown; a race that is null, or is only one
    // of the two, shows the place of the circuit.
    return entry && entry->IsGrandPrix() && entry->IsWorld() ? circuit.country_ : circuit.place_;
}

void DrawPackedItem(Graphics& g, float x, float y, ItemData& item) {
    // An item's icon is drawn one pixel in, for which a full-sized one has no room.
    const Sprite icon = GetSprite(*App().resCom_->seb[RESCOM_ICON], item.icon_);
    // An icon 16 or more wide is moved back by the pixel that DrawIcon adds, so it starts exactly
    // at the corner; a narrower one keeps its margin.
    const int overhang = icon && icon.W() >= ICON_SIZE ? 1 : 0;
    DrawIcon(g, x - overhang, y - overhang, item, false, false);
}

void DrawPackedThing(Graphics& g, float x, float y, const DataPack& data) {
    switch (data.type_) {
        case DataPack::TYPE_PARTS:
            // The part goes on as a reference, because its overload accepts null. The other cases
            // dereference what the pack holds, so there the content has to match the type.
            return DrawIcon(g, x, y, data.Get<Parts>(), false, true, PARTS_ICON_SCALE);
        case DataPack::TYPE_CAR:
            return DrawIcon(g, x, y, *data.Get<Car>(), true);
        case DataPack::TYPE_ITEM_DATA:
            return DrawPackedItem(g, x, y, *data.Get<ItemData>());
        case DataPack::TYPE_CARKIT:
            return DrawIcon(g, x, y, *data.Get<CarKit>(), true);
        case DataPack::TYPE_TECHNOLOGY: {
            // Technology icons are made smaller and moved left to fit the same square as the rest.
            const ScopedScale small(g, 0.89f);
            return DrawIcon(g, x - 6, y, *data.Get<TechnologyData>());
        }
        case DataPack::TYPE_BODYSTYLE:
            return DrawIcon(g, x + 1, y + 1, *data.Get<BodyStyleData>());
        case DataPack::TYPE_PARTSTYPE:
            return DrawIcon(g, x + 1, y + 1, *data.Get<PartsTypeData>());
        case DataPack::TYPE_SPONSOR:
            return DrawIcon(g, x, y, *data.Get<SponsorData>());
        default:
            // A pack of any other type leaves the square empty.
            return;
    }
}

}  // namespace

void DrawIcon(Graphics& g, float x, float y, ItemData& item, bool bg, bool large) {
    ResourceManager& com = *App().resCom_;
    if (bg) com.DrawSeb(g, x, y, RESCOM_ICON_BG, 1);

    // The order of the tests decides: a medal stays a medal whatever its flags, and the numbered
    // icon is used only when no special picture applies.
    if (item.id_ == ItemData::ID_MEDAL || item.category_ == ItemData::CATEGORY_MEDAL) {
        DrawMedal(g, x + 1, y + 1, 0.43f);
    } else if (item.category_ == ItemData::CATEGORY_AUB) {
        const ScopedZoom zoom(g, x, y, 0.35f);
        com.DrawSeb(g, 1, 1, RESCOM_AUB, item.data_[0][0]);
    } else if (item.Check(ItemData::FLAG_OBJECT)) {
        // The zoom makes the middle of the 16 pixel square the origin, so the model is drawn at 0,
        // 0.
        const ScopedZoom zoom(g, x + 8, y + 8, 0.25f);
        DrawChipModel(g, GetFacility(item), 0, 0, false, true);
    } else if (item.Check(ItemData::FLAG_REAL_ICON)) {
        DrawFacilityIcon(g, x, y, GetFacility(item), large);
    } else {
        // This offset of one pixel is what the callers for packs and prizes allow for; changing it
        // means changing them as well.
        DrawCommonIcon(g, x + 1, y + 1, item.icon_);
    }
}

void DrawIcon(Graphics& g, float x, float y, EntryData& entry) {
    switch (entry.type_) {
        case EntryData::TYPE_FREE:
        case EntryData::TYPE_COLLABO_RACE:
            DrawCircuitCell(g, x, y + 1, *entry.GetCircuit(0));
            break;
        case EntryData::TYPE_SPECIAL:
            DrawPrizeIcon(g, x, y, entry);
            break;
        case EntryData::TYPE_WEEK:
            DrawMascotIcon(g, x, y, entry);
            break;
        case EntryData::TYPE_RIVAL:
            DrawRivalIcon(g, x, y, entry);
            break;
        default:
            break;
    }
    // Comes last, so a race's own icon lies over the picture of its type. For types without a
    // picture it is all there is.
    if (entry.icon_ != NONE) DrawCommonIcon(g, x, y, entry.icon_);
}

void DrawIcon(Graphics& g, float x, float y, TechnologyData& tech) {
    DrawCommonIcon(g, x, y, tech.icon_);
}

void DrawIcon(Graphics& g, float x, float y, TrainingData& training) {
    DrawCommonIcon(g, x, y, training.icon_);
}

void DrawIcon(Graphics& g, float x, float y, SkillData& skill) {
    DrawCommonIcon(g, x, y, skill.icon_);
}

void DrawIcon(Graphics& g, float x, float y, SponsorData& sponsor) {
    DrawCommonIcon(g, x, y, sponsor.icon_);
}

void DrawIcon(Graphics& g, float x, float y, BodyStyleData& style) {
    DrawCommonIcon(g, x, y, style.icon_);
}

void DrawIcon(Graphics& g, float x, float y, PartsTypeData& partsType) {
    DrawCommonIcon(g, x, y, partsType.icon_);
}

void DrawIcon(Graphics& g, float x, float y, const Ref<Parts>& parts, bool bg, bool level, int scale) {
    // Runs for null too, which leaves the look of an empty slot to DrawParts; the marks below need
    // a real part.
    DrawParts(g, x, y, parts, scale, DRAWPARTS_IMAGE | DRAWPARTS_GRADE | (bg ? DRAWPARTS_BG : 0), false, true);
    if (!parts) return;
    if (level && parts->HasLevel()) {
        // Keeps the marks 6 above the lower edge at every scale: 50 percent gives y + 10, 100
        // percent gives y + 26.
        DrawLevelMarks(g, x, y + ICON_SIZE * scale / PARTS_ICON_SCALE - 6, parts->GetRare(), parts->level_);
    }
    if (parts->feature_ != NONE) {
        const ScopedScale small(g, 0.34f);
        App().resCom_->DrawSeb(g, x, y, RESCOM_PARTS_FEATURE, parts->feature_);
    }
}

void DrawIcon(Graphics& g, float x, float y, PartsData& parts, int grade, bool bg) {
    // Here the feature is drawn by DrawParts through its flag, while the overload for an owned
    // part draws it by itself afterwards.
    const int flags = DRAWPARTS_IMAGE | DRAWPARTS_GRADE | DRAWPARTS_FEATURE | (bg ? DRAWPARTS_BG : 0);
    DrawParts(g, x, y, RefOf(parts), grade, PARTS_ICON_SCALE, flags, false, true, NONE);
}

void DrawIcon(Graphics& g, float x, float y, Car& car, bool level) {
    DrawIcon(g, x, y, PaintCar(RefOf(car), 2, 0, 0, 0), false);
    // The marks are added here because the overload for PaintCar does nothing with its level
    // argument.
    if (level) DrawLevelMarks(g, x, y + 10, car.GetRare(), car.level_);
}

void DrawIcon(Graphics& g, float x, float y, CarData& car, bool level) {
    DrawIcon(g, x, y, PaintCar(RefOf(car), 1, PaintCar::TEAM_COLOR, 0, false, 0, 0, 0, 0), level);
}

/// Only the icon of a team car carries level marks.
void DrawIcon(Graphics& g, float x, float y, const PaintCar& car, [[maybe_unused]] bool level) {
    // The car is drawn around the new origin at half size, which puts it 9 right of and 12 below
    // the icon's corner.
    const ScopedZoom zoom(g, x + 9, y + 12, 0.5f);
    DrawCar(g, 0, 0, car, 0, ALL_LAYERS);
}

void DrawIcon(Graphics& g, float x, float y, CarKit& kit, bool level) {
    ResourceManager& com = *App().resCom_;
    const float left = x - 3;
    {
        const ScopedZoom zoom(g, left, y, 0.38f);
        com.DrawSebAnchor(g, 0, 0, RESCOM_KITBOX, kit.GetBox(), Graphics::ANCHOR_TOP_LEFT);
        // In the units of the box, which are 0.38 of a pixel: 23 and 34 come to about 9 and 13
        // pixels. The zoom ends with this block, so the marks after it are placed in plain pixels.
        DrawCar(g, 23, 34, PaintKitCar(kit), 0, ALL_LAYERS);
    }
    // Grade 0 has no mark.
    if (kit.grade_ > 0) {
        const ScopedScale half(g, 0.5f);
        com.DrawSebAnchor(g, left + 20, y + 1, RESCOM_PARTS_GRADE, kit.grade_, Graphics::ANCHOR_RIGHT);
    }
    if (level) DrawLevelMarks(g, left, y + 10, kit.GetData()->rare_, kit.level_);
}

void DrawIcon(Graphics& g, float x, float y, DataPack& data, int anchor) {
    auto [left, top] = Graphics::GetAnchorPositionF(x, y, ICON_SIZE, ICON_SIZE, anchor);
    // Under the caller's matrix, the icon is moved from the anchor to its corner by a matrix of its own.
    std::optional<ScopedMatrix> moved;
    if (g.CheckLocalMatrix()) {
        // The shift now carries the anchor, so the position goes back to x and y or the offset
        // would count twice. Centred on x = 100, left is 92: the matrix moves by -8 and the icon
        // is drawn at 100.
        moved.emplace(g, Matrix::Translate(left - x, top - y));
        left = x;
        top = y;
    }
    DrawPackedThing(g, left, top, data);
}

void DrawCircuitIcon(Graphics& g, int x, int y, const Ref<EntryData>& entry, CircuitData& circuit, bool name) {
    DrawCircuitCell(g, x, y, circuit);
    if (!name) return;

    const ScopedFont font(g, PLACE_FONT_SIZE);
    // The outline width belongs to Graphics as a whole and not to g. The old value is captured
    // when this object is made, so it has to stand before the change.
    const Finally restore([width = Graphics::GetOutlineWidth()] { Graphics::SetOutlineWidth(width); });
    Graphics::SetOutlineWidth(0.5f);
    g.SetColor(COLOR_PLACE);
    g.DrawStringBold(GetPlace(entry, circuit), x + CIRCUIT_ICON_WIDTH, y + 3.8f, COLOR_PLACE_OUTLINE);
}

// Has to use the same font size and the same choice of name as DrawCircuitIcon, or whatever is
// laid out after the icon would overlap it or leave a gap.
float GetCircuitIconWidth(Graphics& g, const Ref<EntryData>& entry, CircuitData& circuit, bool name) {
    if (!name) return CIRCUIT_ICON_WIDTH;
    const ScopedFont font(g, PLACE_FONT_SIZE);
    return CIRCUIT_ICON_WIDTH + g.StringWidthF(GetPlace(entry, circuit));
}

void DrawMedal(Graphics& g, float x, float y, float scale) {
    // The scale changes the size of the medal for this one drawing and ends with the function; the
    // item icon passes 0.43.
    const ScopedScale scaled(g, scale);
    App().resCom_->DrawSeb(g, x, y, RESCOM_MEDAL, 1);
}

void DrawWorkEvolutionMark(Graphics& g, int x, int y, const Ref<Object>& /*obj*/, int anchor) {
    App().resGame_->DrawSebAnchor(g, x, y, RESGAME_WORK_MARK, 0, anchor);
}

}  // namespace game::app
