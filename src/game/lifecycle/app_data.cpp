/*
 * Builds the game's single shared state object and brings up the services it depends on. Create
 * stores the new object in instance_ and then runs Init, which sets up configuration, storage and
 * surfaces before it makes the title, game and race forms. The constructor only sizes the display
 * lists and the empty package slots, which loading fills later. The free functions at the end give
 * direct access to the slots of the two save blocks, save_ and sysSave_.
 */
#include "game/core/app_data.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/base/fast_math.h"
#include "framework/base/log.h"
#include "framework/io/asset_reader.h"
#include "framework/io/encrypter.h"
#include "framework/io/record_store.h"
#include "framework/io/storage.h"
#include "game/core/game_tables.h"
#include "game/core/store.h"
#include "game/screen/game_form.h"
#include "game/screen/race_form.h"
#include "game/screen/surface_manager.h"
#include "game/screen/title_form.h"
#include "game/staff/history.h"

namespace game {
namespace {

constexpr int DISPLAY_LIST_CAPACITY = 100;

/// The packaged-file checksum table that release and demonstration builds hand to the asset reader. The reader keeps
/// it and consults no entry, so its values only have to stay the same from build to build.
constexpr std::array<int64_t, 56> ASSET_TABLE = [] {
    std::array<int64_t, 56> table{};
    uint64_t word = 0x7A3C'51D9'0E46'B28Full;
    for (int64_t& entry : table) {
        // A xorshift step: the same seed gives the same table in every build. The seed must not be
        // zero, because zero would stay zero through all three shifts.
        word ^= word << 13;
        word ^= word >> 7;
        word ^= word << 17;
        entry = static_cast<int64_t>(word);
    }
    return table;
}();

/// How many packages each thousand of the chip sprites has.
constexpr std::array CHIP_PACKAGES = {1, 3, 1, 1, 1};

void SetUpStorage() {
    // A failure to open or create the record store is logged and start-up goes on; the steps after
    // the try block run either way.
    try {
        if (!RecordStore::Setup()) RecordStore::CreateRecordStore();
    } catch (const Exception& e) {
        Log::Info(e);
    }
    RecordStore::SetResourceFiles(Array<String>::From(app::RSFILENAMESS));
    Storage::Setup(Storage::ACCESS_PLATFORM, Storage::SHARE_APPLICATION, "brannock/" + Config::APPLI_NAME);
    Encrypter::SetEncryptionKey(Encrypter::GetSaveKey());
    // A developers' build that is not a demonstration reads its files as they lie, without the table.
    const bool withTable = !(Config::DEBUG && !Config::PTW);
    AssetReader::SetSecurity(withTable ? Array<int64_t>::From(ASSET_TABLE) : nullptr, true);
}

std::array<std::array<float, 2>, 8> MakeDirections() {
    std::array<std::array<float, 2>, 8> directions = {
        {{2, -1}, {2, 0}, {2, 1}, {0, 1}, {-2, 1}, {-2, 0}, {-2, -1}, {0, -1}}};
    // Scales each direction to length 1, in place through the references. (2, -1) has length 2.236
    // and becomes about (0.894, -0.447). Opposite headings lie four entries apart, such as 1 and
    // 5.
    for (auto& [x, y] : directions) {
        const float length = FastMath::Sqrt(x * x + y * y);
        x /= length;
        y /= length;
    }
    return directions;
}

}  // namespace

Ref<AppData> AppData::instance_;
std::array<std::array<float, 2>, 8> AppData::ROTATE8VECTOR{};

AppData::AppData(SaveShell& shell)
    : SaveRecorder(false, shell), history_(Make<History>()), resChip_(std::ssize(CHIP_PACKAGES)) {
    for (auto& list : gameObjects_) {
        list.resize(DISPLAY_LIST_CAPACITY);
    }
    // Gives each chip row its number of slots, all still null. The loader takes slot 0 of several
    // rows by index, so no count may be 0.
    std::ranges::transform(CHIP_PACKAGES, resChip_.begin(),
                           [](int count) { return Array<Ref<ResourceManager>>(count); });
}

void AppData::SetInstance(Ref<AppData> instance) {
    instance_ = std::move(instance);
}

AppData& AppData::Create() {
    instance_ = Make<AppData>();
    instance_->Init();
    return *instance_;
}

void AppData::Init() {
    canvas_ = &Canvas::GetInstance();
    platform_ = Config::GetPlatform();
    Config::Init(IApplication::GetProperty("MIDlet-Jar-URL"));
    SetUpStorage();
    SurfaceManager::Setup();
    frmTitle_ = Make<TitleForm>();
    frmGame_ = Make<GameForm>();
    frmRace_ = Make<RaceForm>();
    SetUpDirections();
    store_ = RefOf(Store::GetInstance());
}

void AppData::SetUpDirections() {
    ROTATE8VECTOR = MakeDirections();
}

// Returns a reference into the save block, so callers both read and assign through it. The block
// must exist by then, and the reference must not be kept once save_ is replaced.
int& SaveInt(int slot) {
    return App().save_->ints[slot];
}

int64_t& SaveLong(int slot) {
    return App().save_->lngs[slot];
}

String& SaveString(int slot) {
    return App().save_->strs[slot];
}

int& SysSaveInt(int slot) {
    return App().sysSave_->ints[slot];
}

int64_t& SysSaveLong(int slot) {
    return App().sysSave_->lngs[slot];
}

String& SysSaveString(int slot) {
    return App().sysSave_->strs[slot];
}

}  // namespace game
