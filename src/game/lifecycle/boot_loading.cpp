#include "game/lifecycle/boot_loading.h"

#include "framework/app/application.h"
#include "framework/app/sound_player.h"
#include "framework/base/data_error.h"
#include "framework/base/jstring.h"
#include "framework/io/asset_reader.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/record_store.h"
#include "framework/io/storage.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/text/pictograph.h"
#include "framework/text/text_layout.h"
#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/byte_image.h"
#include "game/core/game_services.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/records/car_data.h"
#include "game/core/resources/com.h"
#include "game/core/sounds.h"
#include "game/core/table_loading.h"
#include "game/core/thread_load_resource.h"
#include "game/core/thread_pool.h"
#include "game/online/game_friend_manager.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/popup_panel.h"
#include "game/screen/swipe_box.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

constexpr std::array GAME_PACKAGES = {
    RSRES_COM,  RSRES_CONNECT, RSRES_ROOM,       RSRES_RACE,     RSRES_CHIP,  RSRES_FCHIP, RSRES_SEASON, RSRES_BODY,
    RSRES_HEAD, RSRES_CAPS,    RSRES_OWNER_CAPS, RSRES_RESIDENT, RSRES_CHART, RSRES_PARTS, RSRES_DEVCAR, RSRES_BILLING};

// The rows of `resChip_`.
enum ChipRow { CHIP_GROUND, CHIP_ROAD, CHIP_TOWN, CHIP_FACILITY, CHIP_SEASON };

constexpr int GENDERS = 2;
/// The frames that a picture stays in memory after it was last drawn.
constexpr int IMAGE_LIFE_FRAMES = 20;

/// A picture that texts name with "<pic=key>".
struct PictographRow {
    const char* key;
    int seb;
    float scale = 1;
    int frame = 0;
    int margin = 0;
    int wait = 1;
    int y = 0;
};

constexpr PictographRow PICTOGRAPHS[] = {
    {.key = "pt", .seb = RESCOM_RESEARCH_DATA, .scale = 0.75f},
    {.key = "medal", .seb = RESCOM_MEDAL, .scale = 0.38f, .frame = 1},
    {.key = "gold", .seb = RESCOM_MONEY_SIGN, .scale = 0.85f},
    {.key = "icon", .seb = RESCOM_ICON, .scale = 0.85f, .margin = 2},
    {.key = "score", .seb = RESCOM_LEAGUE_SCORE, .scale = 0.92f},
    {.key = "grade", .seb = RESCOM_PARTS_GRADE},
    {.key = "grade_num", .seb = RESCOM_PARTS_GRADE_NUM},
    {.key = "feat", .seb = RESCOM_PARTS_FEATURE},
    {.key = "flag", .seb = RESCOM_FLAG, .frame = Pictograph::ANIMATE, .margin = 2, .wait = 4, .y = -3},
    {.key = "gldwpn", .seb = RESCOM_BADGE, .scale = 0.5f},
    {.key = "pltwpn", .seb = RESCOM_BADGE, .scale = 0.5f, .frame = 1},
    {.key = "key", .seb = RESCOM_KEY, .scale = 0.92f},
    {.key = "up", .seb = RESCOM_UP_MARK},
};

Bytes ReadResource(int rsId) {
    return RecordStore::ReadRecord(RS_RESOURCE, rsId);
}

String PackagedFile(int rsId) {
    return RecordStore::GetFileName(RS_RESOURCE, rsId);
}

/// Loads a package that the game cannot start without. Guards against a game that would run on with a broken package:
/// any failure, a package without any of its pictures too, is the data error of `file`, which fails the load (the
/// title's loading then tells it as its own failure).
template <class Load>
void LoadWhole(const String& file, ResourceManager& package, Load load) {
    LoadPackaged(file, [&] {
        load();
        package.CheckContent(file);
    });
}

/// Puts an empty package in the place of the one in `slot`.
ResourceManager& Renew(Ref<ResourceManager>& slot, Ref<ResourceManager> package = Make<ResourceManager>()) {
    if (slot) slot->Dispose();
    slot = std::move(package);
    return *slot;
}

// ---- Sounds ----

void SetUpSound(int id, SoundBase& sound) {
    const bool music = std::ranges::count(app::BGM, id) > 0;
    const bool lasting =
        id == RESSOUND_SQUEAL || id == RESSOUND_ROUGH_ROAD || id == RESSOUND_WET_ROAD || id == RESSOUND_JET2;
    sound.SetSoundType(music ? SoundPlayer::TYPE_BGM : SoundPlayer::TYPE_SE);
    if (lasting || (music && id != RESSOUND_TITLE_MAE)) sound.SetLoop(SoundPlayer::LOOP_INFINITY);
}

void SetLevel(int type, int level) {
    SoundPlayer::GetInstance().SetVolume(type, level * app::VOLUME_PER_LEVEL);
    SoundPlayer::GetInstance().SetMute(type, level == 0);
}

// ---- Packages ----

/// Null for an id that is not one of `GAME_PACKAGES`.
Ref<ResourceManager>* FindSlot(int rsId) {
    AppData& state = App();
    switch (rsId) {
        case RSRES_COM:
            return &state.resCom_;
        case RSRES_CONNECT:
            return &state.resConnect_;
        case RSRES_ROOM:
            return &state.resGame_;
        case RSRES_RACE:
            return &state.resRace_;
        case RSRES_CHIP:
            return &state.resChip_[CHIP_GROUND][0];
        case RSRES_FCHIP:
            return &state.resChip_[CHIP_FACILITY][0];
        case RSRES_SEASON:
            return &state.resChip_[CHIP_SEASON][0];
        case RSRES_BODY:
            return &state.resBody_;
        case RSRES_HEAD:
            return &state.resHead_;
        case RSRES_CAPS:
            return &state.resCaps_;
        case RSRES_OWNER_CAPS:
            return &state.resOwnerCaps_;
        case RSRES_RESIDENT:
            return &state.resResident_;
        case RSRES_CHART:
            return &state.resChart_;
        case RSRES_PARTS:
            return &state.resParts_;
        case RSRES_DEVCAR:
            return &state.resDevCar_;
        case RSRES_BILLING:
            return &state.resBilling_;
        default:
            return nullptr;
    }
}

Ref<ResourceManager> GetPackage(int rsId) {
    const Ref<ResourceManager>* slot = FindSlot(rsId);
    return slot ? *slot : nullptr;
}

/// The chip animations of the roads and the town are kept by their own jobs, so they are passed over.
bool IsChipAnimation(int rsId) {
    return rsId == RSRES_TCHIP || rsId == RSRES_ROAD;
}

void KeepPackage(int rsId, Ref<ResourceManager> package) {
    if (IsChipAnimation(rsId)) return;
    Ref<ResourceManager>* slot = FindSlot(rsId);
    if (!slot) throw Exception(Concat("未対応のリソースID : ", rsId));
    *slot = std::move(package);
}

void LoadCommonPackage(ResourceManager& package) {
    JarInflater archive(ReadResource(RSRES_COM));
    package.Load(archive);
    if (const Bytes hint = archive.GetData("game_hint.txt")) App().atlasHintGame_ = JString::New(hint);
    if (const Bytes hint = archive.GetData("race_hint.txt")) App().atlasHintRace_ = JString::New(hint);
}

/// How far above the feet a pose carries its head.
int MeasureHeadHeight(Seb& pose) {
    constexpr int HEAD_TEXTURE = 0;
    int height = 0;
    for (const Sprite& sprite : pose.GetSprites(0)) {
        if (sprite && sprite.TexId() == HEAD_TEXTURE) height = -sprite.Y();
    }
    return height;
}

void LoadBodyPackage(ResourceManager& package) {
    AppData& state = App();
    JarInflater archive(ReadResource(RSRES_BODY));
    package.Load(archive);

    state.imgBody_[0] = MakeGrid<Ref<Image>>(TEAMCOLOR_END, GENDERS);
    for (int color = 0; color < TEAMCOLOR_END; color++) {
        for (int gender = 0; gender < GENDERS; gender++) {
            state.imgBody_[0][color][gender] =
                ByteImage::Load(archive, Concat(app::GetBodyFile(color, gender), ".png")).ToImage();
        }
    }
    state.bodyHeadHeight_ = Array<int>(package.seb.Length());
    std::ranges::transform(package.seb, state.bodyHeadHeight_.begin(),
                           [](const Ref<Seb>& pose) { return pose ? MeasureHeadHeight(*pose) : 0; });
}

void FillPackage(int rsId, ResourceManager& package) {
    if (IsChipAnimation(rsId)) return;
    const String file = rsId == RSRES_CHIP ? "chip/" : PackagedFile(rsId);
    LoadWhole(file, package, [&] {
        if (rsId == RSRES_COM) {
            LoadCommonPackage(package);
        } else if (rsId == RSRES_CHIP) {
            package.Load(String("chip"));
        } else if (rsId == RSRES_BODY) {
            IApplication::RunOnUiThread([&] { LoadBodyPackage(package); }, true);
        } else {
            package.Load(ReadResource(rsId));
        }
    });
}

/// The first `slots` of `row`; their images depend on the map, and come with it.
void LoadChipAnimations(ChipRow row, int slots, int rsId) {
    const String file = PackagedFile(rsId);
    const Bytes archive = LoadPackaged(file, [&] { return ReadResource(rsId); });
    for (Ref<ResourceManager>& slot : App().resChip_[row].Span(0, slots)) {
        ResourceManager& package = Renew(slot, Make<ResourceManager>("", nullptr, "", "", "", "", ""));
        LoadWhole(file, package, [&] { package.Load(archive); });
    }
}

void LoadPackages(int& loadCnt, int& loadMax) {
    std::vector<PackageEntry> list;
    for (const int rsId : GAME_PACKAGES) {
        list.push_back({rsId});
    }
    ThreadLoadResource::Init(std::move(list), GetPackage, KeepPackage);
    ThreadLoadResource::RegistLoadImage(FillPackage);
    ThreadLoadResource::Load(nullptr, loadCnt, loadMax);
}

void LoadChipsAndTables(int& loadCnt) {
    const auto queueStep = [&loadCnt](std::function<void()> step) {
        ThreadPool::QueueThread([&loadCnt, step = std::move(step)] {
            step();
            loadCnt++;
        });
    };
    // The jobs may outlive this call, if it is interrupted.
    const auto courseInfo = std::make_shared<Array<String>>();
    queueStep([] { LoadChipAnimations(CHIP_ROAD, App().resChip_[CHIP_ROAD].Length(), RSRES_ROAD); });
    queueStep([] { LoadChipAnimations(CHIP_TOWN, 1, RSRES_TCHIP); });
    queueStep([courseInfo] {
        *courseInfo = LoadPackaged("map.dat", [] { return IApplication::RunOnUiThread(LoadCourseInfo, true); });
    });
    ThreadPool::QueueThread([&loadCnt] { LoadPackaged(PackagedFile(RSRES_XLS), [&] { LoadXls(loadCnt); }); });
    ThreadPool::Wait();

    ApplyCourseInfo(*courseInfo);
    // Guards against friends' teams stored before the tables were read that name looks past them, which would fail
    // wherever drawn: they are dropped.
    GameFriendManager::GetInstance().DropUnknownLooks();
}

// ---- Pictures ----

/// By colour and grade; each is read when it is first drawn, and null where the package has none.
AppData::ImageGrid MakeVehicleImages(const Ref<CarData>& body, bool damaged) {
    if (!body) return AppData::ImageGrid(0);
    const int colors = body->Check(damaged ? CarData::FLAG_DAMAGED_PAINT : CarData::FLAG_PAINT) ? TEAMCOLOR_END : 1;
    const int grades = std::ssize(CarData::GRADEFILES);
    const AppData::ImageGrid images = MakeGrid<Ref<Image>>(colors, grades);
    const String folder = "vehicle/";
    const String extension = ".png";
    for (int color = 0; color < colors; color++) {
        for (int grade = 0; grade < grades; grade++) {
            const String file = folder + body->GetImageFile(color, grade, damaged) + extension;
            if (!Storage::Exists(Storage::MEDIA_RESOURCE, file)) continue;
            images[color][grade] = Make<Image>(file, Image::Format::Default, Image::Filter::Default);
        }
    }
    return images;
}

void ListVehicleImages() {
    AppData& state = App();
    if (state.imgVehicle_) return;
    const auto list = [&](bool damaged) {
        const Array<AppData::ImageGrid> bodies(state.carData_.Length());
        std::ranges::transform(state.carData_, bodies.begin(),
                               [&](const Ref<CarData>& body) { return MakeVehicleImages(body, damaged); });
        return bodies;
    };
    state.imgVehicle_ = list(false);
    state.imgDamagedVehicle_ = list(true);
}

void AddPictographs() {
    Graphics::SetAutoTextLayout(true);
    for (const PictographRow& row : PICTOGRAPHS) {
        const Ref<Pictograph> picture =
            TextLayout::AddPictograph(row.key, App().resCom_->seb[row.seb], row.frame, row.wait, 0, row.y, row.margin,
                                      Pictograph::NATURAL_SCALE, false);
        if (row.scale != 1) picture->Transform = Matrix::Scale(row.scale, row.scale);
    }
}

/// Takes a window without content through a frame, so that the first real one opens without delay.
void WarmUpWindows(int& loadCnt) {
    const auto window = Make<SubForm>(TYPE_END);
    IApplication::RunOnUiThread([&] { window->Init(); }, true);
    loadCnt++;
    IApplication::RunOnUiThread([&] { window->Draw(*Make<Graphics>()); }, true);
    loadCnt++;
    window->Update();
    loadCnt++;
}

Vector<Ref<Human>> MakeCarModels() {
    constexpr int MODEL_BODY = 1000;
    Vector<Ref<Human>> models;
    for (int color = 0; color < TEAMCOLOR_END; color++) {
        const auto model = Make<Human>(Human::TYPE_VEHICLE, MODEL_BODY);
        model->color_ = color;
        // Guards against a model drawn as crew 0's, which would read a crew not made yet: it belongs to none.
        model->belong_ = -1;
        models.Add(model);
    }
    return models;
}

/// Prepares the pictures that the models use.
void PrepareModels(const Vector<Ref<Human>>& models) {
    IApplication::RunOnUiThread([&] { app::UpdateResource(Vector<Ref<Object>>::From(models)); }, true);
}

}  // namespace

void LoadTitleResources() {
    AppData& state = App();
    ResourceManager& title = Renew(state.resTitle_);
    LoadWhole(PackagedFile(RSRES_TITLE), title, [&] { title.Load(ReadResource(RSRES_TITLE)); });
    ResourceManager& sounds = Renew(state.resSound_);
    LoadWhole("sound/", sounds, [&] { sounds.Load(String("sound")); });

    for (int id = 0; id < sounds.sound.Length(); id++) {
        if (sounds.sound[id]) SetUpSound(id, *sounds.sound[id]);
    }
    SetLevel(SoundPlayer::TYPE_BGM, SysSaveInt(SYSSAVEI_BGM_LEVEL));
    SetLevel(SoundPlayer::TYPE_SE, SysSaveInt(SYSSAVEI_SE_LEVEL));
}

Vector<Ref<Human>> LoadGameResources(int& loadCnt, int& loadMax) {
    // One of each is made and dropped while the screen still shows the loader, before any window needs one.
    Make<PopupPanel>();
    Make<SwipeBox>();
    // The vehicles' folder alone holds some three thousand files, which the package and the lists below look up.
    const AssetReader::ListedFolders listed;
    ResourceManager& vehicles = Renew(App().resVehicle_);
    LoadWhole("vehicle/", vehicles, [&] { vehicles.Load(String("vehicle")); });
    LoadPackages(loadCnt, loadMax);
    LoadChipsAndTables(loadCnt);
    Image::SetSourceImageValidateFrames(IMAGE_LIFE_FRAMES);
    ListVehicleImages();
    app::Gc();
    WarmUpWindows(loadCnt);
    BuildPlayTables();
    AddPictographs();
    const Vector<Ref<Human>> models = MakeCarModels();
    SetUpTitleTeams();
    PrepareModels(models);
    loadCnt++;
    return models;
}

}  // namespace game
