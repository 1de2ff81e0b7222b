// Packing the pictures that a race draws most into atlases.
#include "framework/render/image_atlas_manager.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/particles.h"
#include "game/core/car.h"
#include "game/core/map.h"
#include "game/core/records/character.h"
#include "game/core/resources/com.h"
#include "game/core/resources/race.h"
#include "game/race/race_car.h"
#include "game/race/race_flow.h"
#include "game/screen/car_drawing.h"
#include "game/screen/form_manager.h"

namespace game {
namespace {

// The bits of the atlas mode.
constexpr int PACK_SPRITES = 1;
// The bits combine, so a mode of 3 packs both.
constexpr int PACK_MAP = 2;

constexpr int ATLAS_SPRITES = 0;
constexpr int ATLAS_CARS = 5;
constexpr int ATLAS_MAP = 10;
constexpr int ATLAS_SIZE = 1024;
constexpr int CAR_PAGES = 4;

// Gathers pictures in the order in which they are first added and keeps one entry for each, so
// that a picture shared by several animations or cars takes up room once.
class ImageSet {
public:
    // A null picture is dropped here, which spares the callers a test of their own.
    void Add(const Ref<Image>& image) {
        if (image && !images_.Contains(image)) images_.Add(image);
    }

    // An id must lie within `package`, because it is used as an index before the null test; an
    // empty slot is skipped.
    void AddAnimations(const ResourceManager& package, std::initializer_list<int> ids) {
        for (const int id : ids) {
            if (const Ref<Seb>& animation = package.seb[id]) AddAnimation(*animation);
        }
    }

    Array<Ref<Image>> ToArray() const { return images_.ToArray(); }

private:
    void AddAnimation(Seb& animation) {
        for (int frame = 0; frame < animation.GetMaxFrame(); frame++) {
            for (const Sprite& sprite : animation.GetSprites(frame)) {
                // A negative number names no picture and must not reach the index. The picture is
                // looked up through the animation's own manager, so it comes from the package that
                // the animation belongs to.
                if (sprite.TexId() >= 0) Add(animation.GetManager()->img[sprite.TexId()]);
            }
        }
    }

    Vector<Ref<Image>> images_;
};

/// In about the order in which they are drawn. The dashboard's experience plate is an animation of the race package
/// and its digits one of the common package, as the dashboard draws them: taken the other way round, the plate's
/// number would name a race animation beyond the end of the package.
Array<Ref<Image>> ListSprites() {
    const ResourceManager& race = *App().resRace_;
    const ResourceManager& common = *App().resCom_;
    ImageSet set;
    set.AddAnimations(race, {RESRACE_DASHBOARD, RESRACE_DASHBOARD_EXP});
    set.AddAnimations(common, {RESCOM_NUM_EXP_DB, RESCOM_DURA_CIRCLE, RESCOM_NUM_HP});
    set.AddAnimations(race, {RESRACE_SPEED_METER, RESRACE_KMH});
    set.AddAnimations(common, {RESCOM_NUM_SPEED, RESCOM_NUM_GEAR});
    set.AddAnimations(race, {RESRACE_PANEL_BUTTON, RESRACE_BRAKE_ICON, RESRACE_AURA_ICON, RESRACE_BUTTON_STR,
                             RESRACE_MENU_BAR, RESRACE_MENU_ICON});
    set.AddAnimations(common, {RESCOM_NITORPUS_BG, RESCOM_NITORPUS_GAUGE, RESCOM_HEART, RESCOM_NUM_HEART});
    set.AddAnimations(race, {RESRACE_MARK});
    set.AddAnimations(common, {RESCOM_NUM10B, RESCOM_NUM10, RESCOM_NUM_EXP, RESCOM_EXP_PLATE});
    set.AddAnimations(race, {RESRACE_RANKING_BG, RESRACE_RANKING_NUM, RESRACE_EFFECT_DESTRUCT_SMOKE, RESRACE_WING});
    set.AddAnimations(common, {RESCOM_BLACKSMOKE, RESCOM_DURA_CIRCLE});  // The dial's pictures are kept once.
    set.AddAnimations(race, {RESRACE_EFFECT_BLACKSMOKE, RESRACE_EFFECT_DRIFT_SMOKE_R, RESRACE_NITRO_BOOST,
                             RESRACE_RAIN_RIPPLE, RESRACE_FLAME, RESRACE_SPARE_EFFECT, RESRACE_MAGMA_RIPPLE});
    for (const int splash : app::EFF3DSPLASH) {
        // -1 marks an entry without an animation and would be no valid index.
        if (splash != -1) set.AddAnimations(race, {splash});
    }
    return set.ToArray();
}

// Bodies below `BODY_SHEETS` come from the body package, shifted by ten: body 0 is picture 10.
// From `BODY_SHEETS` on they come from the sheets sorted by colour and gender, where the remainder
// picks the row, so that body `BODY_SHEETS` itself is row 0.
Ref<Image> GetDriverBody(const Character& driver) {
    constexpr int SEATED_BODIES = 10;
    const int body = driver.body_[0];
    if (body < AppData::BODY_SHEETS) return App().resBody_->img[body + SEATED_BODIES];
    return App().imgBody_[body % AppData::BODY_SHEETS][driver.GetColor()][driver.gender_];
}

void AddCar(ImageSet& set, const Human& racer) {
    constexpr int FIRST_SHADOW = 20;
    constexpr int LAST_SHADOW = 29;
    constexpr int FIRST_SPINNING_TIRE = 40;
    const Array<Ref<Image>>& vehicle = App().resVehicle_->img;
    const Car& car = *racer.car_;
    // Of the car's first frame only the pictures numbered 20 to 29 are taken. The car's own
    // picture and its tires are added by themselves below.
    for (const Sprite& sprite : car.GetSeb()->GetSprites(0)) {
        if (sprite.TexId() >= FIRST_SHADOW && sprite.TexId() <= LAST_SHADOW) set.Add(vehicle[sprite.TexId()]);
    }
    // A `tire_` of -1 means that none is set on the car, so `GetTire` decides.
    const int tire = car.tire_ == -1 ? car.GetTire() : car.tire_;
    set.Add(car.GetImage());
    set.Add(vehicle[tire]);
    set.Add(App().resHead_->img[racer.driver_->head_]);
    set.Add(GetDriverBody(*racer.driver_));
    // Three tires in a row share one spinning picture: 0 to 2 use 40, and 3 to 5 use 41.
    set.Add(vehicle[tire / 3 + FIRST_SPINNING_TIRE]);
    // -1 means a car without lamps. One number picks both the ordinary lamp and the brake lamp.
    if (const int lamp = car.GetData()->lamp_; lamp != -1) {
        set.Add(App().imgCarLamp_[lamp]);
        set.Add(App().imgBreakeLamp_[lamp]);
    }
}

// The race's cars must be in place before this, as the second atlas is filled from their bodies,
// drivers and tires.
void PackSprites() {
    ImageAtlasManager& atlases = ImageAtlasManager::GetInstance();
    atlases.ImageToAtlas(ATLAS_SPRITES, ATLAS_SIZE, ListSprites(), App().atlasHintRace_);
    ImageSet cars;
    for (const Ref<Human>& racer : RaceCars()) {
        AddCar(cars, *racer);
    }
    atlases.ImageToAtlas(ATLAS_CARS, CAR_PAGES, ATLAS_SIZE, cars.ToArray(), nullptr);
}

}  // namespace

void RaceForm::UpdateAtlasMode() {
    constexpr int NORMAL_FPS = 20;
    // An unchanged setting ends here, so the method may be called again and again and packs only
    // after a change.
    if (SysSaveInt(SYSSAVEI_ATLAS_SKIP) == 1 || atlasMode_ == SaveInt(SAVEI_ATLASMODE)) return;
    atlasMode_ = SaveInt(SAVEI_ATLASMODE);
    if (atlasMode_ == 0) return;
    if (Check(atlasMode_, PACK_SPRITES)) PackSprites();
    if (Check(atlasMode_, PACK_MAP)) RaceMap().CreateImageAtras(ATLAS_MAP, true);
    // Reached only after a change to a mode other than 0. A target of 20 passes true, one of 30
    // false.
    SetFrameRate(FormManager::GetInstance().GetTargetFps() <= NORMAL_FPS);
}

}  // namespace game
