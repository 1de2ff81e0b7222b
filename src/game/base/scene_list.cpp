/*
 * Keeps lists of draw records and paints them. InsertGameObject appends records until
 * ClearZSortObjects empties the lists, and DrawZSortObjects walks one list in the order of
 * insertion, leaving the depth to the mesh manager. Each record becomes a SceneItem, RecordLook
 * sets its alpha, depth and light, and Paint picks the painter by type. A chip travels through a
 * record as a packed number and is looked up again in the shown map, so a list has to be drawn
 * while the map that it was filled from is still the shown one.
 */
#include "game/base/scene_list.h"

#include "framework/render/mesh_builder.h"
#include "framework/render/mesh_manager.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/scene_painters.h"
#include "game/core/app_data.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/resources/race.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/fukidashi.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/sprite_pieces.h"

namespace game::app {

namespace {

/// The records by which a full list grows.
constexpr int LIST_GROWTH = 100;

// A chip key holds column, row and layer in 10 bits each, so each of them has to stay below 1024.
// Such a key is not negative, which leaves -1 free to mean no chip.
constexpr int CHIP_KEY_BITS = 10;
constexpr int CHIP_KEY_MASK = (1 << CHIP_KEY_BITS) - 1;
constexpr int LOW_HALF = 0xFFFF;

constexpr int ALPHA_MODE_STEP = 1000;
constexpr int FLAG_SOLID_ONLY = 1;
constexpr int QUALITY_FULL = 1;
constexpr int CHIP_IDS_PER_MODEL = 10'000;

// A race map, while there is one, takes precedence over the base. Chip keys and cell lights are
// both read through this choice.
Map& GetShownMap() {
    return App().mapRace_ ? *App().mapRace_ : *App().mapFactory_;
}

MapChip* FindChip(int key) {
    if (key == -1) return nullptr;
    // Column 3, row 5 and layer 1 make the key 3150849. Shifted right by 20 it gives 3; shifted by
    // 10 it gives 3077, whose low 10 bits are 5.
    const int xi = key >> 2 * CHIP_KEY_BITS & CHIP_KEY_MASK;
    const int yi = key >> CHIP_KEY_BITS & CHIP_KEY_MASK;
    return GetShownMap().mapchips_[yi][xi][key & CHIP_KEY_MASK].Get();
}

/// A record's alpha, its depth, and its cell's light, set in that order, for as long as it is drawn.
class RecordLook {
public:
    RecordLook(Graphics& g, int alpha, int depth, const MapChip* lightFrom) {
        if (alpha != SCENE_OPAQUE) ApplyAlpha(g, alpha);
        // The depth is not put back afterwards; each record sets its own before it is drawn.
        g.GetMeshManager().SetDepth(depth, false);
        if (!lightFrom) return;
        const ColorF& light = GetShownMap().lightMap_[lightFrom->GetYi()][lightFrom->GetXi()];
        light_.emplace(g, Graphics::BLEND_LIGHT, Graphics::ColorToRgb(light));
    }

private:
    void ApplyAlpha(Graphics& g, int alpha) {
        // The thousands of an alpha name the mode and the remainder is the ratio, so a mode's
        // constant plus 128 asks for that mode at 128. A mode that the switch does not know leaves
        // the drawing unchanged.
        const int ratio = alpha % ALPHA_MODE_STEP;
        switch (alpha - ratio) {
            case SCENEALPHA_TRANSLUCENT:
                // The two ratios add up to 255: a ratio of 100 leaves 155 for what is already
                // there.
                mode_.emplace(g, Graphics::OP_ADD, ratio, 255 - ratio);
                break;
            case SCENEALPHA_DARKEN:
                mode_.emplace(g, Graphics::OP_REPL, ratio, 0);
                break;
            case SCENEALPHA_ADD:
                // What is already there keeps its full 255, so the record is added on top of it.
                mode_.emplace(g, Graphics::OP_ADD, ratio, 255);
                break;
            case SCENEALPHA_WHITE:
                white_.emplace(g, Graphics::BLEND_COLOR, Graphics::GetColorOfRGB(255, 255, 255, ratio));
                break;
            default:
                break;
        }
    }

    // Optional, so that a look which the record does not ask for opens no scope. Members are
    // destroyed in reverse order, which ends the light before the alpha that was set ahead of it.
    std::optional<ScopedRenderMode> mode_;
    std::optional<ScopedBlend> white_;
    std::optional<ScopedBlend> light_;
};

/// Clockwise from the top left. A lit cell blends into its neighbours. These cells, the cell itself, and the quad's
/// vertices, texture coordinates, colours and triangles of DrawLitSprite are the tables `DrawMapChip_chips`,
/// `DrawMapChip_vertices`, `DrawMapChip_texCoords`, `DrawMapChip_colors` and `DrawMapChip_indicies`, kept as locals
/// rather than shared scratch.
std::array<int, 4> GetCornerLights(const MapChip& chip) {
    constexpr std::array<Int2, 4> CORNER_CELLS{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
    const Map& map = GetShownMap();
    const ColorF& own = map.lightMap_[chip.GetYi()][chip.GetXi()];
    std::array<int, 4> colors{};
    std::ranges::transform(CORNER_CELLS, colors.begin(), [&](const Int2& step) {
        const int xi = chip.GetXi() + step[0];
        const int yi = chip.GetYi() + step[1];
        // A corner takes its neighbour's light only if the cell itself has some red in its light
        // and the neighbour is on the map; otherwise it takes the cell's own. The range check has
        // to stand before the lookup, which would index outside the light map at the edge.
        return Graphics::ColorToArgb(own.r > 0.0f && map.CheckDataRange(xi, yi) ? map.lightMap_[yi][xi] : own);
    });
    return colors;
}

void DrawLitSprite(Graphics& g, float x, float y, const Sprite& sp, const Array<Ref<Image>>& imgs,
                   const std::array<int, 4>& lights) {
    // Two triangles that share the diagonal from corner 0 to corner 2. Places, texels and lights
    // all run clockwise from the top left, so one index means the same corner in each.
    constexpr std::array TRIANGLES{0, 1, 2, 0, 2, 3};
    if (!sp || sp.TexId() < 0) return;
    const RectF place(x + sp.X(), y + sp.Y(), sp.W(), sp.H());
    std::array corners{place.X,       place.Y,        0.0f, place.Right(), place.Y,        0.0f,
                       place.Right(), place.Bottom(), 0.0f, place.X,       place.Bottom(), 0.0f};
    float left = sp.U();
    float right = left + sp.W();
    float top = sp.V();
    float bottom = top + sp.H();
    // Swapping the edges mirrors the texture while the quad keeps its place.
    if (sp.ReverseU() != 0) std::swap(left, right);
    if (sp.ReverseV() != 0) std::swap(top, bottom);
    const std::array texels{left, top, right, top, right, bottom, left, bottom};
    g.DrawPolygons(imgs[sp.TexId()], corners, texels, lights, TRIANGLES);
}

void DrawChipLayers(Graphics& g, const SceneItem& item) {
    const ChipSheet sheet = GetChipSheet(item.seb);
    Seb& seb = *sheet.seb;
    const Array<Ref<Image>>& imgs = sheet.resource->img;
    const auto draw = [&](int layer) { DrawMapChip(g, item.x, item.y, item.chip, seb, imgs, item.frame, layer); };

    if (item.layer != SCENE_ALL_LAYERS) {
        // The low half is the first layer and the high half the number of layers: 0x00020003 draws
        // layers 3 and 4.
        const int first = item.layer & LOW_HALF;
        for (int layer = first; layer < first + (item.layer >> 16); layer++) {
            draw(layer);
        }
        return;
    }
    // At any quality but the full one, a chip with an id shows just its model's solid layers; id
    // 120003 belongs to model 12. A model that lists none is drawn with all its layers, so that it
    // does not vanish.
    const bool reduced = item.type == GOBJTYPE_MAPCHIP && item.id != -1 && SaveInt(SAVEI_QUALITY) != QUALITY_FULL;
    const Array<int> solid = reduced ? App().chipModels_[item.id / CHIP_IDS_PER_MODEL]->solidLayers_ : nullptr;
    if (solid && solid.Length() > 0) {
        std::ranges::for_each(solid, draw);
    } else {
        draw(SCENE_ALL_LAYERS);
    }
}

/// A still chip that can be destroyed remembers its quads, so that they can be cut out of the still picture.
void PaintChip(Graphics& g, const SceneItem& item) {
    // The flag that counts depends on the map: being destructible in a race, being open to
    // explosions on the base.
    const int64_t destructible = App().mapRace_ ? ChipModel::FLAG_DESTRUCT_ENABLE : ChipModel::FLAG_EXPLOSION;
    const ChipModel* const model = item.chip ? item.chip->PeekModel() : nullptr;
    if (!model || !model->Check(ChipModel::FLAG_STATIC) || !model->Check(destructible)) {
        DrawChipLayers(g, item);
        return;
    }
    g.BeginMeshRecord();
    // Ends the recording even if the drawing throws. The new quads are joined to those already
    // kept, so a chip that is drawn in several records keeps the quads of them all.
    const Finally keepQuads([&] { item.chip->mesh_ = MeshRecord::Combine(item.chip->mesh_, g.EndMeshRecord()); });
    DrawChipLayers(g, item);
}

void PaintSprite(Graphics& g, const SceneItem& item, const Ref<ResourceManager>& package) {
    if (!package) return;
    if (item.layer == SCENE_ALL_LAYERS) {
        package->DrawSeb(g, item.x, item.y, item.seb, item.frame);
        return;
    }
    // The halves are the other way round from a chip's: 0x00030002 draws layers 3 and 4.
    const int first = item.layer >> 16;
    for (int layer = first; layer < first + (item.layer & LOW_HALF); layer++) {
        package->DrawSeb(g, item.x, item.y, item.seb, item.frame, layer);
    }
}

void PaintSpark(Graphics& g, const SceneItem& item) {
    // The seb field carries an angle in degrees here, and the half turn points the picture the
    // opposite way.
    const ScopedMatrix turned(g, Matrix::Rotate(item.seb + 180));
    App().resRace_->DrawSeb(g, item.x, item.y, RESRACE_NITRO_BOOST, item.frame);
}

void PaintRank(Graphics& g, const SceneItem& item) {
    // The seb field picks the frame of the background, and the frame field that of the number.
    App().resRace_->DrawSeb(g, item.x, item.y, RESRACE_RANKING_BG, item.seb);
    App().resRace_->DrawSeb(g, item.x, item.y, RESRACE_RANKING_NUM, item.frame);
}

void PaintEnergy(Graphics& g, const SceneItem& item) {
    const Character& chara = *GetSceneActor(item).GetCharacter();
    DrawEnergyGauge(g, item.x, item.y, chara.energy_, chara.GetEnergyMax(), 0.5f);
}

void Paint(Graphics& g, const SceneItem& item) {
    // The names are bound by position and have to follow the order of SceneItem's members. What a
    // field means depends on the type: seb is an angle for a spark and a height for a point, and a
    // speech balloon passes its layer on as an argument. Whoever inserts a record and the painter
    // chosen here have to agree on this.
    const auto [type, id, seb, frame, x, y, layer, chip] = item;
    // clang-format off
    switch (type) {
        case GOBJTYPE_MAPCHIP:          return PaintChip(g, item);
        case GOBJTYPE_MAPCHIP_GROUND:   return DrawChipLayers(g, item);
        case GOBJTYPE_RACE:             return PaintSprite(g, item, App().resRace_);
        case GOBJTYPE_GAME:
        case GOBJTYPE_CROP_FUKI:        return PaintSprite(g, item, App().resGame_);
        case GOBJTYPE_COM:              return PaintSprite(g, item, App().resCom_);
        case GOBJTYPE_RESBODY:          return App().resBody_->DrawSeb(g, x, y, seb, frame);

        case GOBJTYPE_HUMAN:            return PaintActor(g, item);
        case GOBJTYPE_VEHICLE:          return DrawCar(g, x, y, GetSceneActor(item), -1, 0);
        case GOBJTYPE_OWNER:            return DrawOwner(g, x, y, seb, frame, *App().owner_);
        case GOBJTYPE_RESIDENT:         return DrawResident(g, x, y, seb, frame, *App().characters_[id]);

        case GOBJTYPE_FUKIDASHI:        return DrawFukidashi(g, x, y, frame, layer, 1.0f);
        case GOBJTYPE_MINI_FUKIDASHI:   return DrawFukidashi(g, x, y, frame, layer, 0.67f);
        case GOBJTYPE_RESEARCH_DATA:    return PaintResearchData(g, item);
        case GOBJTYPE_SPECK_UP:
        case GOBJTYPE_EXP_UP:           return PaintGain(g, item);
        case GOBJTYPE_FUKIDASHI_SKILL:  return PaintSkillBalloon(g, item);
        case GOBJTYPE_FUKIDASHI_CASKET: return PaintCasketBalloon(g, item);
        case GOBJTYPE_GET_EXP:          return PaintExperience(g, item);
        case GOBJTYPE_ATTENTION:        return PaintAttention(g, item);
        case GOBJTYPE_ENERGY_GAUGE:     return PaintEnergy(g, item);

        case GOBJTYPE_DURA_CIRCLE:      return DrawDuraCircle(g, x, y, frame, seb, 1.0f);
        case GOBJTYPE_NITRO_BOOST:      return PaintNitroBoost(g, item);
        case GOBJTYPE_NITRO_SPARK:      return PaintSpark(g, item);
        case GOBJTYPE_AUB_POINT:        return PaintAubPoint(g, item);
        case GOBJTYPE_RANK:             return PaintRank(g, item);
        case GOBJTYPE_BULLET:
        case GOBJTYPE_BULLET_SHADOW:    return PaintBullet(g, item);

        case GOBJTYPE_BAR:              return PaintWorkBar(g, item);
        case GOBJTYPE_WORKBAR_TIME:     return PaintWorkTime(g, item);
        case GOBJTYPE_ICON:             return PaintIcon(g, item);
        case GOBJTYPE_TOUCH_GUIDE:      return DrawTouchGuide(g, x, y, frame);
        case GOBJTYPE_TANK_GAUGE:       return PaintTankGauge(g, item);
        case GOBJTYPE_GARBAGE_CAN:      return PaintGarbageCan(g, item);
        case GOBJTYPE_TRANSPORTER:      return PaintTransporter(g, item);
        case GOBJTYPE_BUILD_TIME:       return PaintBuildTime(g, item);
        case GOBJTYPE_LABO_TIME:        return PaintLaboTime(g, item);
        case GOBJTYPE_RQ:               return PaintRaceCountdown(g, item);
        case GOBJTYPE_HENEGG_FUKIDASHI: return PaintEggs(g, item);
        case GOBJTYPE_VALUE_FUKIDASHI:  return PaintValueBalloon(g, item);
        case GOBJTYPE_WINNING_CAR:      return PaintWinningCar(g, item);
        case GOBJTYPE_PARKING:          return PaintParkedCar(g, item);
        // A type without a painter is passed over silently.
        default:                        return;
    }
    // clang-format on
}

void DrawRecord(Graphics& g, const SceneRecord& record) {
    const SceneItem item{record[GOBJP_TYPE], record[GOBJP_ID], record[GOBJP_SEB],   record[GOBJP_FRAME],
                         record[GOBJP_X],    record[GOBJP_Y],  record[GOBJP_LAYER], FindChip(record[GOBJP_CHIP])};
    // A chip takes the light corner by corner instead.
    const RecordLook look(g, record[GOBJP_ALPHA], record[GOBJP_DEPTH],
                          item.type == GOBJTYPE_MAPCHIP ? nullptr : item.chip);
    // The look has to stay alive up to this call, since its scopes end when it is destroyed.
    Paint(g, item);
}

}  // namespace

int PackChip(const MapChip& chip) {
    return PackChip(chip, chip.GetLayer());
}

// The layer is the index within the cell's list of chips, by which FindChip gets the chip back.
int PackChip(const MapChip& chip, int layer) {
    return chip.GetXi() << 2 * CHIP_KEY_BITS | chip.GetYi() << CHIP_KEY_BITS | layer;
}

void ClearZSortObjects() {
    // Only the counts go back to 0; the records keep their storage for the next filling.
    App().gameObjectSize_.fill(0);
}

// The last two fields start at -1, and the caller can set them through the returned reference.
// That reference holds only until the next insertion into the same list, which may move the
// records. The vertex colours are ignored.
SceneRecord& InsertGameObject(int zlist, int type, int id, int depth, int seb, int frame, int x, int y, int flag,
                              int layer, int alpha, const Array<int>& /*vertexColos*/) {
    std::vector<SceneRecord>& records = At(App().gameObjects_, zlist);
    const int index = At(App().gameObjectSize_, zlist)++;
    // The count rises by one with each call, so it meets the size exactly: a list of 100 records
    // grows to 200 when index 100 is needed.
    if (index == std::ssize(records)) records.resize(index + LIST_GROWTH);
    return At(records, index) = {type, id, depth, seb, frame, x, y, flag, layer, alpha, -1, -1};
}

void DrawZSortObjects(Graphics& g, int zlist, int64_t typeBits) {
    // The later types share the bits of the first ones, which puts a skill's balloon among the balloons.
    constexpr int TYPE_BITS = 32;
    // Any render mode but a plain replacement at 255 counts as translucent, and records with
    // FLAG_SOLID_ONLY are then left out.
    const bool translucent = g.GetRenderModeOperator() != Graphics::OP_REPL || g.GetRenderModeSrcRatio() != 255;
    // Records beyond the count are leftovers of an earlier filling or blank growth, and must not
    // be drawn.
    for (const SceneRecord& record : std::span(At(App().gameObjects_, zlist)).first(At(App().gameObjectSize_, zlist))) {
        // Type 33 is tested by bit 1, as 33 & 31 is 1.
        if ((typeBits >> (record[GOBJP_TYPE] & (TYPE_BITS - 1)) & 1) == 0) continue;
        if (translucent && (record[GOBJP_FLAG] & FLAG_SOLID_ONLY) != 0) continue;
        DrawRecord(g, record);
    }
}

void DrawMapChip(Graphics& g, float x, float y, const MapChip* mc, Seb& seb, const Array<Ref<Image>>& imgs, int frame,
                 int layer) {
    // Without a chip there is no cell to take light from, so the frame is drawn without corner
    // colours.
    if (!mc) {
        seb.DrawFrame(g, x, y, imgs, frame, layer);
        return;
    }
    // The lights depend on the cell alone, so one set serves all the layers.
    const std::array<int, 4> lights = GetCornerLights(*mc);
    const bool all = layer == SCENE_ALL_LAYERS;
    // For a single layer the loop runs once: layer 3 goes from 3 to below 4.
    for (int line = all ? 0 : layer; line < (all ? seb.GetLayersNum() : layer + 1); line++) {
        DrawLitSprite(g, x, y, seb.GetSprite(frame, line), imgs, lights);
    }
}

}  // namespace game::app
