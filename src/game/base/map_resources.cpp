#include "game/base/map_resources.h"

#include <algorithm>
#include <map>
#include <set>

#include "framework/app/application.h"
#include "framework/io/jar_inflater.h"
#include "framework/render/image_atlas_manager.h"
#include "framework/render/resource_manager.h"
#include "game/base/stage.h"
#include "game/core/app_data.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/online/map_hooks.h"
#include "game/subwindow/window_families.h"

namespace game {
namespace {

constexpr const char* MAP_ARCHIVE = "map";
constexpr int ATLAS_SIZE = 1024;
/// The atlas that the chips' pictures are packed into; every caller also names it as the atlas to create.
constexpr int CHIPS_ATLAS = 10;
constexpr int SLICE_MILLIS = 50;

/// The models whose sheets are so large that only the frames which a map shows are loaded.
constexpr std::array FRAME_EXACT_MODELS{78, 19, 22, 23, 27, 55, 56, 312, 313, 314, 315, 20, 21};

template <class Visit>
void ForEachImageOfFrame(Seb& seb, int frame, Visit visit) {
    for (const Sprite& sprite : seb.GetSprites(frame)) {
        if (sprite && sprite.TexId() >= 0) visit(sprite.TexId());
    }
}

/// The frames that a map or any of its stages shows, by sheet of the main chip package.
std::map<int, std::set<int>> FindShownFrames(const Map& map) {
    std::map<int, std::set<int>> shown;
    const auto note = [&](const Ref<ChipModel>& model, int frame) {
        if (model && model->seb_ >= 0 && model->seb_ < CHIP_SHEETS_PER_ROW) shown[model->seb_].insert(frame);
    };
    map.ForEachChip([&](const Ref<MapChip>& chip) { note(chip->GetModel(), chip->GetFrame()); });
    for (const Ref<Stage>& stage : map.stages_) {
        for (const Stage::Chip& cell : stage->chipList_) {
            for (int layer = 0; layer < cell.GetLayerCount(); layer++) {
                const int model = cell.layers_[2 * layer];
                if (model != -1) note(App().chipModels_[model], cell.layers_[2 * layer + 1]);
            }
        }
    }
    return shown;
}

bool IsLoadedByFrame(int sheet) {
    return std::ranges::any_of(FRAME_EXACT_MODELS, [&](int id) { return App().chipModels_[id]->seb_ == sheet; });
}

/// The indexes of the images in use, held as a set in place of a use table of 1024 flags: a slot gets the same answer
/// from either.
std::set<int> FindUsedImages(const Map& map, const ResourceManager& chips) {
    std::set<int> used;
    for (const auto& [sheet, frames] : FindShownFrames(map)) {
        Seb& seb = *chips.seb[sheet];
        const auto keep = [&](int frame) { ForEachImageOfFrame(seb, frame, [&](int image) { used.insert(image); }); };
        if (IsLoadedByFrame(sheet)) {
            std::ranges::for_each(frames, keep);
        } else {
            for (int frame = 0; frame < seb.GetMaxFrame(); frame++) {
                keep(frame);
            }
        }
    }
    return used;
}

void KeepOrRelease(Image& image, bool used) {
    if (used) {
        image.Use();
    } else {
        image.Unuse();
    }
    image.SetExpiration(!used);
}

/// Gathers the images of chip frames, each once and in the order met.
class ImageCollector {
public:
    void AddFrame(int sebId, int frame) {
        if (!seenFrames_.insert({sebId, frame}).second) return;
        const Ref<ResourceManager> resource = GetChipResource(sebId);
        ForEachImageOfFrame(*GetChipSeb(sebId), frame, [&](int index) {
            const Ref<Image>& image = resource->img[index];
            if (image && !images_.Contains(image)) images_.Add(image);
        });
    }

    void AddSheet(int sebId) {
        for (int frame = 0; frame < GetChipSeb(sebId)->GetMaxFrame(); frame++) {
            AddFrame(sebId, frame);
        }
    }

    Array<Ref<Image>> Images() const { return images_.ToArray(); }

private:
    std::set<Int2> seenFrames_;
    Vector<Ref<Image>> images_;
};

/// What a circuit shows; on a base, the scenery and then everything that the player could build.
Array<Ref<Image>> CollectAtlasImages(const Map& map) {
    ImageCollector collector;
    map.ForEachChip([&](const Ref<MapChip>& chip) {
        const Ref<ChipModel> model = chip->GetModel();
        if (!model) return;
        const bool isPlayers = model->type_ == ChipModel::TYPE_FACTORY || model->Check(ChipModel::FLAG_BUILD_ENABLE);
        if (!map.isFactory_ || !isPlayers) collector.AddFrame(model->seb_, chip->GetFrame());
    });
    if (map.isFactory_) {
        for (const Ref<ChipModel>& model : App().chipModels_) {
            if (model->Check(ChipModel::FLAG_BUILD_ENABLE)) collector.AddSheet(model->seb_);
        }
    }
    return collector.Images();
}

/// Null when the stage has none.
String ReadAtlasHint(const Map& map) {
    const String name = Concat(map.file_.Substring(0, map.file_.LastIndexOf(u'.')), "_", map.stageNo_, ".txt");
    const Bytes hint = JarInflater(String(MAP_ARCHIVE)).GetData(name);
    return hint ? String(std::string(hint.begin(), hint.end())) : nullptr;
}

}  // namespace

Array<int> Map::CreateImageAtras(int id, bool loadHint) {
    ImageAtlasManager& atlases = ImageAtlasManager::GetInstance();
    atlases.CreateImageAtlas(id, ATLAS_SIZE, ATLAS_SIZE, Image::Format::ARGB32, Image::Filter::Default);
    const String hint = loadHint ? ReadAtlasHint(*this) : nullptr;
    atlases.ImageToAtlas(CHIPS_ATLAS, ATLAS_SIZE, CollectAtlasImages(*this), hint);
    return {id};
}

Ref<Map> app::LoadMap(const String& file, bool init, const Ref<EntryData>& entry) {
    const Bytes source = JarInflater(String(MAP_ARCHIVE)).GetData(file);
    const auto map = Make<Map>(file, file.Contains("factory"));
    if (init) {
        map->Init(source, entry);
    } else {
        map->LoadMap(source, entry);
    }
    return map;
}

void app::LoadMapChipResource(const Ref<Map>& map) {
    if (!map) return;
    const Ref<ResourceManager> chips = App().resChip_[0][0];
    std::set<int> used;
    IApplication::RunOnUiThread([&] { used = FindUsedImages(*map, *chips); }, true);
    // The resource manager's own slicing holds: it ends a slice once 50 ms have passed after a slot, an empty one too,
    // rather than before the next slot that holds an image; the images end up the same either way.
    ResourceManager::StartAsyncTask(SLICE_MILLIS, [&](int index) {
        if (index >= chips->img.Length()) return false;
        if (const Ref<Image> image = chips->img[index]) KeepOrRelease(*image, used.contains(index));
        return true;
    });
}

void InstallMapHooks() {
    GetMapHooks() = {.updateEnvironments = [](Map& map) { map.UpdateEnviroments(true); },
                     .loadChipResources = app::LoadMapChipResource};
}

}  // namespace game
