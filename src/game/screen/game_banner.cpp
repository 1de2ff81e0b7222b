/*
 * Fills a strip of the screen with a picture from `banner.dat` until an advertisement has loaded.
 * `Draw` drives everything: it frees the picture while the strip is hidden, and otherwise lets
 * `Rotate` start the advertisements or call `Load` before painting. The index of the banner on
 * show, `current_`, steers the next choice and travels with the touch area to `OnTouchEvent`.
 */
#include "game/screen/game_banner.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/surface_manager_base.h"
#include "framework/base/config.h"
#include "framework/base/jstring.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/io/asset_reader.h"
#include "framework/io/jar_inflater.h"
#include "framework/platform/ad_mob_view.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "game/screen/form_manager.h"
#include "game/screen/my_form_base.h"

namespace game {
namespace {

// The `BANNER_` constants are positions in this list; everything from `BANNER_FIRST_PORTAL` on
// opens the site when clicked.
constexpr std::array FILENAMES = {"friend_banner_00.png", "ad_off_banner_00.png", "vantry_banner_00.png",
                                  "vantry_banner_01.png", "vantry_banner_02.png", "vantry_banner_03.png",
                                  "vantry_banner_04.png"};
constexpr int BANNER_FRIEND = 0;
constexpr int BANNER_AD_OFF = 1;
constexpr int BANNER_FIRST_PORTAL = 2;

constexpr int ID_BANNER = 0;
constexpr int64_t AD_START_DELAY_MS = 10'000;
constexpr int64_t ROTATION_MS = 20'000;

// Searches the whole stack, so a title screen covered by other forms counts too.
bool IsTitleStacked() {
    const FormManager& forms = FormManager::GetInstance();
    for (int index = 0; index < forms.GetFormsNum(); index++) {
        if (forms.GetForm(index)->GetId() == FORMID_TITLE) return true;
    }
    return false;
}

}  // namespace

// The delay before advertisements start is counted from here, the first use of the instance.
GameBanner::GameBanner() : showBeginTime_(JSystem::CurrentTimeMillis()) {}

GameBanner& GameBanner::GetInstance() {
    if (!instance_) instance_ = Make<GameBanner>();
    return *instance_;
}

bool GameBanner::Visible() const {
    const Ref<AdMobView>& ads = Canvas::GetInstance().GetAdMobView();
    // A strip moved to or below the bottom edge counts as hidden.
    return GetY() < IApplication::GetHeight() && !(ads && ads->IsLoad());
}

void GameBanner::Draw(Graphics& g) {
    // Comes before the visibility test, so a rotation neither paints the strip nor drops its
    // picture.
    if (IApplication::GetSurfaceManager()->IsRotating()) return;
    if (!Visible()) {
        Unload();
        return;
    }
    Rotate();
    g.SetColor(Graphics::BLACK);
    g.FillRect(0, 0, GetGameWidth(), GetGameHeight());
    if (image_) DrawBanner(g);
}

void GameBanner::Rotate() {
    const int64_t now = JSystem::CurrentTimeMillis();
    const Ref<AdMobView> ads = Canvas::GetInstance().GetAdMobView();
    if (ads && useAdmob_ && !ads->IsStart() && now - showBeginTime_ >= AD_START_DELAY_MS) ads->Start();
    // Once advertisements have started, the banner no longer changes, even before one has loaded.
    if (ads && ads->IsStart()) return;
    if (!image_ || now - currentBeginTime_ > ROTATION_MS) Load();
}

void GameBanner::DrawBanner(Graphics& g) {
    const int height = GetGameHeight();
    // Fits the picture to the strip's height and keeps its proportions: 640 x 100 in a strip 50
    // high becomes 320 wide.
    const int width = Div(image_->Width() * height, image_->Height());
    const int x = (GetGameWidth() - width) / 2;

    g.PushRenderMode();
    const Finally restore([&] { g.PopRenderMode(); });
    // A touch lights the banner, which is otherwise a little dim.
    if (!CheckTouch(ID_BANNER) && !CheckFirstTouch(ID_BANNER)) g.SetRenderMode(Graphics::OP_ADD, 240, 15);
    g.DrawScaledImage(image_, x, 0, width, height, 0, 0, image_->Width(), image_->Height());
    AddTouchComponent(ID_BANNER, x, 0, width, height, current_);
}

void GameBanner::OnTouchEvent(TouchEvent& e) {
    if (e.type != TouchEvent::TYPE_CLICK || e.component->id != ID_BANNER) return;
    if (e.component->value >= BANNER_FIRST_PORTAL) Canvas::OpenBrowser(Config::URL_SITE);
}

/// The friends' banner comes first, and no banner follows itself.
std::vector<int> GameBanner::GetCandidates(const JarInflater& archive) const {
    std::vector<int> candidates;
    for (int banner = 0; banner < std::ssize(FILENAMES); banner++) {
        if (banner != BANNER_FRIEND && !image_) continue;
        if (banner == current_ || !archive.Exist(At(FILENAMES, banner))) continue;
        if (banner == BANNER_AD_OFF && IsTitleStacked()) continue;
        candidates.push_back(banner);
    }
    return candidates;
}

void GameBanner::Load() {
    try {
        const Bytes data = AssetReader::GetData("banner.dat");
        if (!data) return Unload();
        const JarInflater archive(data);
        if (const Bytes text = archive.GetData("friend_banner.txt")) friendBanner_ = JString::New(text);

        const std::vector<int> candidates = GetCandidates(archive);
        // Must follow `GetCandidates`, since it clears the two fields that the choice depends on.
        Unload();
        if (candidates.empty()) return;
        // The remainder is taken before `abs`, so a negative random number still gives a valid
        // index: -7 with 3 candidates gives -1, then 1.
        const int banner = At(candidates, std::abs(random_.NextInt() % std::ssize(candidates)));
        image_ = Image::Load(archive.GetData(At(FILENAMES, banner)));
        // Set only after the picture has loaded, so a failure leaves no banner marked as current.
        current_ = banner;
        currentBeginTime_ = JSystem::CurrentTimeMillis();
    } catch (const Exception& e) {
        Log::Info(e);  // A developer's line only; the strip is left black either way.
        Unload();
    }
}

// Harmless to repeat. Forgetting `current_` as well means the next `Load` begins with the friends'
// banner again.
void GameBanner::Unload() {
    if (image_) image_->Dispose();
    image_ = nullptr;
    current_ = NO_BANNER;
}

}  // namespace game
