// The banner of a limited lottery, the golden lottery, the partner game or the dancing dolls, and what a touch on one
// opens in whichever window shows it.
#include "game/shop/flier.h"

#include "framework/base/string_util.h"
#include "framework/io/record_store.h"
#include "framework/platform/plugin_services.h"
#include "framework/render/resource_manager.h"
#include "framework/text/balloon.h"
#include "framework/text/language.h"
#include "framework/text/text_layout.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/game_services.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/item_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/lottery.h"
#include "game/core/save_slots.h"
#include "game/core/util.h"
#include "game/core/util_geometry.h"
#include "game/online/collaborations.h"
#include "game/screen/car_drawing.h"
#include "game/screen/facility_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/movie.h"
#include "game/screen/paint_records.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/time_text.h"
#include "game/shop/lottery_manager.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/store_links.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

using namespace car_windows;
using Banner = LimitedLotteryData::Banner;

// The frame shared by the banners and their touch areas, in pixels: x runs from 8 to 232, and the
// top is the y handed to DrawFlier.
constexpr int LEFT = 8;
constexpr int WIDTH = 224;
constexpr int HEIGHT = 84;
constexpr float OUTLINE = 0.5f;

// Frames of RESGAME_SPECIAL_LOT.
constexpr int BACK_CAR = 0;
constexpr int BACK_ITEM = 1;
constexpr int BACK_MOVIE = 2;

/// The car whose lottery plays a clip.
constexpr int MOVIE_CAR = 53;
// In milliseconds: 3 days * 24 * 60 * 60 * 1000.
constexpr int64_t MOVIE_DELAY = 259'200'000;
/// The clip is followed by this many banners.
constexpr int BANNERS_BETWEEN_MOVIES = 120;

constexpr int TITLE_RED = app::Opaque(230, 0, 18);
constexpr int WHITE = app::Opaque(255, 255, 255);
constexpr int BLACK = app::Opaque(0, 0, 0);
constexpr int SOLD_OUT_RED = app::Opaque(255, 0, 0);
constexpr int DOLL_OUTLINE = app::Opaque(250, 245, 143);
constexpr int CAR_WITH_WINGS = 0x10000;

// Added to the kind of a plain-number flier to form its touch value. The sums must stay above
// LAST_LOTTERY_ID, and the one for the partner game must equal PARTNER_BANNER, or FollowFlyer
// takes the wrong branch.
constexpr int GOLDEN_ID_BASE = 1000;
// The value in slot 0 that marks a record as a glint. The four constants after it are slot numbers
// in the same record, so the equal 1 of GLINT_AGE is a coincidence.
constexpr int GLINT = 1;
constexpr int GLINT_AGE = 1;
constexpr int GLINT_X = 2;
constexpr int GLINT_Y = 3;
constexpr int GLINT_LIFT = 4;
// The highest age still drawn; AgeGlints removes a glint when its age passes this.
constexpr int GLINT_LIFE = 9;
constexpr int ROPE_LENGTH = 74;
constexpr std::array ROPES{18, 28, 38};

// Model id, x, and y below the top of the banner. The lowest stand comes last, so it covers the
// other two where they overlap.
constexpr std::array DOLL_STANDS{std::array{252, 43, 35}, std::array{253, 87, 35}, std::array{251, 65, 49}};

/// Restores the outline width of text.
class ScopedOutline {
public:
    // The width is a setting of Graphics as a whole, not of one drawing target, so it has to be
    // put back on each way out of the scope. A copy would restore it a second time, hence the
    // deleted copy operations.
    explicit ScopedOutline(float width) : previous_(Graphics::GetOutlineWidth()) { Graphics::SetOutlineWidth(width); }
    ~ScopedOutline() { Graphics::SetOutlineWidth(previous_); }
    ScopedOutline(const ScopedOutline&) = delete;
    ScopedOutline& operator=(const ScopedOutline&) = delete;

private:
    float previous_;
};

ResourceManager& GetLottery() {
    // A reference to the slot in App, so the assignment below fills the shared slot: the first
    // call loads the record and later calls reuse it.
    Ref<ResourceManager>& lottery = App().resLottery_;
    if (!lottery) {
        lottery = Make<ResourceManager>();
        lottery->Load(RecordStore::ReadRecord(RS_RESOURCE, RSRES_LOTTERY), 3);
    }
    return *lottery;
}

void DrawOutlined(Graphics& g, const String& text, int x, int y, int color, int outline, int anchor = UNANCHORED) {
    g.SetColor(color);
    g.DrawStringBold(text, x, y, outline, anchor);
}

void DrawBalloon(Graphics& g, const String& text, int color, float scale, float x, float y) {
    Balloon balloon(text, color);
    balloon.Scale = scale;
    balloon.Draw(g, x, y);
}

/// One line laid out in a box, or two lines drawn apart; black first, then red over it.
struct TitleLayout {
    // The box values serve a title of one line, lineX and lineY a title of two. Vertical values
    // count from the top of the banner.
    int boxX, boxY, boxWidth, boxHeight, boxAnchor;
    int lineX, lineY;
};

void DrawTitle(Graphics& g, const String& title, const String& names, const TitleLayout& at, int y) {
    // Split before the names are filled in, so a break tag inside a name cannot change which
    // layout is chosen.
    const Array<String> lines = StringUtil::Split(title, "<br>");
    const ScopedFont large(g, 16);
    if (lines.Length() == 1) {
        const String text = LT(lines[0], names);
        TextLayout::Draw(g, text, at.boxX, y + at.boxY, at.boxWidth, at.boxHeight, BLACK, 4, at.boxAnchor);
        // The same text one pixel higher; the black copy stays visible beneath it as a shadow.
        TextLayout::Draw(g, text, at.boxX, y + at.boxY - 1, at.boxWidth, at.boxHeight, TITLE_RED, 4, at.boxAnchor);
        return;
    }
    // A third line and beyond are dropped. With y 0 and lineY 20 the black lines sit at 20 and 40,
    // the red ones at 18 and 38 and two pixels further left.
    for (int line = 0; line < std::min(lines.Length(), 2); line++) {
        const String text = LT(lines[line], names);
        DrawText(g, text, at.lineX, y + at.lineY + 20 * line, BLACK);
        DrawOutlined(g, text, at.lineX - 2, y + at.lineY - 2 + 20 * line, TITLE_RED, WHITE);
    }
}

// ---- A limited lottery

bool PlaysMovie(const SubForm& form, const LimitedLotteryData& lottery) {
    // Relies on a banner with at least one element, as do the other functions for a limited
    // lottery.
    const Banner& first = lottery.banner_[0];
    if (first.type_ != Banner::TYPE_CAR || first.contents_ != MOVIE_CAR || form.State<FlierState>().movieWait_ >= 1) {
        return false;
    }
    // Players with an even id get the clip from the start of the lottery, those with an odd id
    // once three days have passed.
    const bool even = QuorvelBase::GetInstance().GetUserIdInt() % 2 == 0;
    return even || app::GetTimeMillis() - lottery.startDate_ >= MOVIE_DELAY;
}

String DrawMovie(SubForm& form, Graphics& g, int y) {
    const CarData& car = *App().carData_[MOVIE_CAR];
    DrawGame(g, RESGAME_SPECIAL_LOT, BACK_MOVIE, LEFT, y);
    FlierState& flier = form.State<FlierState>();
    // Created at the first draw and kept in the state of the window, so playback carries on from
    // one draw to the next until ReleaseFlierMovie ends it.
    if (!flier.movie_) flier.movie_ = Make<Movie>();
    // A true result sets the wait to 1, which makes PlaysMovie refuse and hands the next draws to
    // DrawBanner.
    if (flier.movie_->Draw(g, 13, y + 9)) flier.movieWait_ = 1;
    if (!car.acquired_) app::DrawNew(g, 26, y + 71, CENTER, 1.005f);
    return car.GetName(0);
}

/// A facility kit shows its building, lifted by the building's size.
String DrawItemElement(Graphics& g, const Banner& element, int y) {
    ItemData& item = *App().itemData_[element.contents_];
    // For a building kit, the second value of its first command is the model id. Other items leave
    // the model null and are drawn as an icon below.
    const Ref<ChipModel> model =
        item.category_ == ItemData::CATEGORY_BUILD ? App().chipModels_[item.execsScript_[0][1]] : nullptr;
    float x = element.x_ + 53;
    float top = y + element.y_ + 69;
    // Small buildings are shifted by 8 pixels to suit their footprint: 1 by 1 goes up, 1 by 2 goes
    // left (53 to 45), 2 by 1 goes right (53 to 61). Other sizes stay in place.
    if (model && model->sizeWidth_ == 1 && model->sizeHeight_ == 1) top -= 8;
    if (model && model->sizeWidth_ == 1 && model->sizeHeight_ == 2) x = element.x_ + 45;
    if (model && model->sizeWidth_ == 2 && model->sizeHeight_ == 1) x = element.x_ + 61;
    {
        // scale_ is a percentage on top of a base of 1.5, so 100 draws at 1.5 and 50 at 0.75. The
        // braces end the zoom before the mark for new things is drawn, which keeps its own size.
        const ScopedZoom zoom(g, x, top, element.scale_ * 1.5f / 100);
        if (model) {
            app::DrawChipModel(g, *model, -15, -20, false, model->frame_, false, false);
        } else {
            app::DrawIcon(g, -15, -20, item, true, false);
        }
    }
    if (model && model->state_ == ChipModel::STATE_UNFINDED) app::DrawNew(g, 64, y + 69, CENTER, 1.0f);
    return item.name_;
}

String DrawCarElement(Graphics& g, const Banner& element, int y) {
    const Ref<CarData> car = App().carData_[element.contents_];
    // The lift needs both the wings flag and an altitude of at least 1; otherwise the car stays on
    // the ground.
    const int jump = car->Check(CAR_WITH_WINGS) && car->altitude_ >= 1 ? 12 : 0;
    const PaintCar paint(car, SHOW_DIR, -1, -1, false, 0, 0, 0, jump);
    // A chara_ of -1 means no driver, and the empty PaintChara avoids a lookup with that index.
    const PaintChara driver =
        element.chara_ != -1 ? PaintChara(App().characters_[element.chara_], RESBODY_APPEALS, -1, 0, -1) : PaintChara();
    const float x = element.x_ + 53;
    const float top = y + element.y_ + 69;
    {
        const ScopedZoom zoom(g, x, top, element.scale_ * 1.5f / 100);
        app::DrawCar(g, 0, 0, paint, driver, 0, -1);
    }
    if (!car->acquired_) app::DrawNew(g, x - 5, top, CENTER, 0.67f);
    return car->GetName(0);
}

String DrawBanner(SubForm& form, Graphics& g, int y, const LimitedLotteryData& lottery) {
    const Banner& first = lottery.banner_[0];
    if (first.type_ == Banner::TYPE_CAR && first.contents_ == MOVIE_CAR) {
        int& movieWait = form.State<FlierState>().movieWait_;
        // Counts draws, not seconds. From the 1 set at the end of the clip it climbs to 119 and
        // wraps to 0, where PlaysMovie may start the clip again.
        movieWait = (movieWait + 1) % BANNERS_BETWEEN_MOVIES;
    }
    DrawGame(g, RESGAME_SPECIAL_LOT, first.type_ == Banner::TYPE_ITEM ? BACK_ITEM : BACK_CAR, LEFT, y);
    std::vector<String> names;
    // Elements are drawn in list order, later ones on top. Names are gathered in the same order,
    // so the first item or car fills placeholder 0 of the title; a speech balloon adds no name.
    for (const Banner& element : lottery.banner_) {
        if (element.type_ == Banner::TYPE_ITEM) names.push_back(DrawItemElement(g, element, y));
        if (element.type_ == Banner::TYPE_CAR) names.push_back(DrawCarElement(g, element, y));
        if (element.type_ == Banner::TYPE_FUKIDASHI) {
            DrawBalloon(g, lottery.fukidashi_, Balloon::COLOR_BLUE, element.scale_ / 100.0f, element.x_ + 53,
                        y + 11 + element.y_);
        }
    }
    return StringUtil::Join("\t", names);
}

void DrawStockLeft(Graphics& g, int y, const LimitedLotteryData& lottery) {
    const Banner& first = lottery.banner_[0];
    if (lottery.max_ == -1 || first.type_ != Banner::TYPE_ITEM) return;
    // With a cap of 5 and a stock of 3, 2 are left. A stock above the cap gives a negative number,
    // which the test below also treats as sold out.
    const int left = lottery.max_ - App().itemData_[first.contents_]->stock_;
    if (left < 1) {
        DrawBalloon(g, LT("品切れ"), SOLD_OUT_RED, 1.0f, 64, y + 17);
    } else {
        DrawBalloon(g, LT("あと<0>個！", left), Balloon::COLOR_BLUE, 1.0f, 64, y + 17);
    }
}

void DrawLimitedLottery(SubForm& form, Graphics& g, int y, LimitedLotteryData& lottery) {
    // Drawing the banner is what counts as reading it, which is why the lottery is not const here.
    lottery.read_ = true;
    const bool itemLottery = lottery.banner_[0].type_ == Banner::TYPE_ITEM;
    const String names = PlaysMovie(form, lottery) ? DrawMovie(form, g, y) : DrawBanner(form, g, y, lottery);
    DrawStockLeft(g, y, lottery);

    String title = lottery.text_;
    // A lottery without a text of its own gets a stock sentence. Its break tag selects the
    // two-line layout in DrawTitle.
    if (title.IsNullOrEmpty())
        title = itemLottery ? LT("<0>が<br>お宝くじに登場!!") : LT("あの<0>が<br>期間限定で登場!!");
    DrawTitle(g, title, names, {98, 14, 125, 44, Graphics::ANCHOR_MIDDLE, 98, 20}, y);

    const Array<int> last = app::GetCalendar(lottery.lastDate_);
    const String date = Concat(last[app::CAL_YEAR], "\t", last[app::CAL_MONTH], "\t", last[app::CAL_DAY]);
    const ScopedFont tiny(g, 9);
    DrawOutlined(g, LT("抽選期間:<0>年<1>月<2>日まで", date), 101, y + 64, BLACK, WHITE);
    // The id of the lottery travels as the touch value, and FollowFlyer uses it to find the record
    // again.
    GameView::AddTouch(g, GameView::ID_SPECIAL_LOTTERY, LEFT, y, WIDTH, HEIGHT, lottery.id_,
                       TouchOption::Create(TouchOption::FLAG_TOUCH_LIGHT));
}

// ---- The golden lottery

/// The first part of rarity 1 of the first parts type.
Ref<PartsData> FindSamplePart() {
    // Slots of the table may be empty, hence the null test before the fields are read.
    for (const Ref<PartsData>& model : App().partsData_) {
        if (model && model->rare_ == 1 && model->type_ == 1) return model;
    }
    return nullptr;
}

void AgeGlints(Vector<Array<int>>& glints) {
    // Runs backwards because Remove closes the gap: going forwards, the glint after a removed one
    // would be skipped. An age of 8 becomes 9 and stays; 9 becomes 10 and goes.
    for (int index = glints.Size() - 1; index >= 0; index--) {
        const Array<int>& glint = glints[index];
        if (glint[0] != GLINT) continue;
        glint[GLINT_AGE]++;
        if (glint[GLINT_AGE] > GLINT_LIFE) glints.Remove(index);
    }
}

void DrawRopes(SubForm& form, Graphics& g, ResourceManager& lottery, int y) {
    {
        // Cuts the ropes off at the inner edge of the banner, from 4 to 81 pixels below its top.
        // The glints are drawn after the clip has ended, so they may reach past the band.
        const ScopedClip band(g, LEFT, y + 4, WIDTH, 77);
        for (const int x : ROPES) {
            lottery.DrawSeb(g, x, y, RESLOTTERY_ROPE, 5);
            AddShineRopeEffect(form.State<FlierState>().ropeShines, x, y + 5, ROPE_LENGTH);
        }
    }
    for (const Array<int>& glint : form.State<FlierState>().ropeShines) {
        if (glint[0] != GLINT) continue;
        // Scale and alpha use the same age and the same curve values 8 and 40, so size and
        // brightness change in step.
        const float scale = Util::Easing2(0.0f, 1.0f, 8.0f, static_cast<float>(glint[GLINT_AGE]), 40.0f);
        const int alpha = Util::Easing2(0, 255, 8, glint[GLINT_AGE], 40);
        const ScopedZoom zoom(g, glint[GLINT_X], glint[GLINT_Y] - glint[GLINT_LIFT], scale);
        const ScopedRenderMode light(g, 1, alpha, 255);
        lottery.DrawSeb(g, 0, 0, RESLOTTERY_GLINT, 0);
    }
}

void DrawPrizeBox(Graphics& g, ResourceManager& lottery, int y) {
    {
        // The half-transparent mode is confined to the shadow; without the braces the capsule and
        // the part would be drawn with it too.
        const ScopedRenderMode shadow(g, 1, 128, 127);
        lottery.DrawSeb(g, 63, y + 65, RESLOTTERY_SHADOW, 0);
    }
    lottery.DrawSeb(g, 63, y + 65, RESLOTTERY_CAPSULE, 2);
    // Without a matching part the capsule is simply shown empty.
    if (const Ref<PartsData> sample = FindSamplePart()) {
        app::DrawParts(g, 63, y + 59, sample, 0, 150, app::GetDrawParts(false, false, true, false, true), true, false,
                       -1);
    }
}

void DrawGoldenLottery(SubForm& form, Graphics& g, int y) {
    ResourceManager& lottery = GetLottery();
    DrawGame(g, RESGAME_SPECIAL_LOT, BACK_ITEM, LEFT, y);
    // Ageing comes before DrawRopes adds new glints, so a fresh one is drawn once at the age it
    // was created with.
    AgeGlints(form.State<FlierState>().ropeShines);
    DrawRopes(form, g, lottery, y);
    DrawPrizeBox(g, lottery, y);
    DrawGame(g, RESGAME_SPECIAL_BAR, 0, 110, y + 10);
    {
        const ScopedZoom half(g, 167, y + 5, 0.5f);
        lottery.DrawSebAnchor(g, 0, 0, RESLOTTERY_CATEGORY_TITLE, 2, CENTER);
    }
    // No placeholder, so there are no names to pass. The title has a break tag, so it is placed by
    // the last two numbers, 118 and 40.
    DrawTitle(g, LT("金色のくじが<br>増えてます!!"), nullptr, {116, 39, 106, 36, UNANCHORED, 118, 40}, y);
}

// ---- The dancing dolls

void DrawDollStands(Graphics& g, int y, const DataPack& data) {
    DrawGame(g, RESGAME_SPECIAL_LOT, BACK_ITEM, LEFT, y);
    for (const auto& [model, x, dy] : DOLL_STANDS) {
        // A stand whose model is missing is left out and the others are still drawn.
        if (const Ref<ChipModel> stand = App().chipModels_[model]) {
            app::DrawChipModel(g, *stand, x, y + dy, true, 0, true, true);
        }
    }
    {
        const ScopedFont large(g, 16);
        const String title = LT("情熱のﾀﾞﾝｽ人形");
        // Both black lines go first, two pixels right of and below the red ones, so that they lie
        // underneath as a shadow.
        DrawText(g, title, 115, y + 24, BLACK);
        DrawText(g, "NOW ON SALE!!", 115, y + 46, BLACK);
        DrawOutlined(g, title, 113, y + 22, TITLE_RED, DOLL_OUTLINE);
        DrawOutlined(g, "NOW ON SALE!!", 113, y + 44, TITLE_RED, DOLL_OUTLINE);
    }
    {
        const ScopedFont tiny(g, 8);
        DrawOutlined(g, LT("※買うとクオルベル社が立派になる"), 224, y + 79, BLACK, WHITE, RIGHT_BOTTOM);
    }
    // Sends the item id under the id for limited sales, which leads to OpenShopOfItem. The pack
    // must hold an item; DrawFlier has tested that.
    GameView::AddTouch(g, GameView::ID_LIMITED_SALE, LEFT, y, WIDTH, HEIGHT, data.Get<ItemData>()->id_,
                       TouchOption::Create(TouchOption::FLAG_TOUCH_LIGHT));
}

void DrawArrows(SubForm& form, Graphics& g, int y, const Ref<DataPack>& data, const Vector<Ref<DataPack>>& fliers) {
    // Arrows make sense only when there is another flier to turn to and the one shown belongs to
    // the list; a missing list is accepted.
    if (!fliers || fliers.Size() < 2 || !fliers.Contains(data)) return;
    constexpr int ARROW_LEFT = 3;
    constexpr int ARROW_RIGHT = 1;
    // Steps through 0, 1, 2, 3, holding each value for 5 counts: counter 33 gives 13, then 2. The
    // arrows move apart by that many pixels.
    const int bounce = form.loopCounter_ % 20 / 5;
    Seb& arrows = *App().resCom_->seb[RESCOM_BARW];
    GameView::AddTouch(g, GameView::ID_ARROWPRESS_L, LEFT - bounce, y + 40, arrows, ARROW_LEFT, Canvas::KEYID_USER2);
    GameView::AddTouch(g, GameView::ID_ARROWPRESS_R, 228 + bounce, y + 40, arrows, ARROW_RIGHT, Canvas::KEYID_USER3);
}

bool IsShown(const DataPack& data) {
    if (data.type_ != DataPack::TYPE_ITEM_DATA) return true;
    // An item with nothing left to sell hides its flier completely.
    return data.Get<ItemData>()->saleNum_ >= 1;
}

// The values of the two banners that are no record's id.
constexpr int PARTNER_BANNER = 1002;
// Touch values up to this are ids in limitedLotData_; larger ones stand for the plain-number
// fliers and must not be looked up there.
constexpr int LAST_LOTTERY_ID = 999;

void OpenShopOfItem(SubForm& form, int itemId) {
    constexpr std::array SHOP_WINDOWS = {TYPE_CAR_SHOP, TYPE_ITEM_SHOP, TYPE_TREASURE_SHOP};
    const Ref<ItemData> item = App().itemData_[itemId];
    // saleShop_ is the index into the list above: 0 opens the car shop, 1 the item shop, 2 the
    // treasure shop.
    const auto shop = Make<SubForm>(At(SHOP_WINDOWS, item->saleShop_));
    shop->itemData_ = item;
    form.Push(shop);
}

void FollowPartnerBanner() {
    const String package = GetPartnerPackage();
    // Both conditions are needed for the bonus event. A game that is not installed, or whose bonus
    // slot is already set, leads to the store page.
    if (QuorvelPlugin::IsInstalledApplication(package) && SaveInt(SAVEI_HOLLIN_INSTALL_BONUS) == 0) {
        app::ExecEvent(EVENT_HOLLIN_BONUS);
    } else {
        OpenStorePage(package);
    }
}

void ShowFacilityPrize(SubForm& form, const ItemData& item) {
    // Items that are no building kit have no info window here, so the touch does nothing.
    if (item.category_ != ItemData::CATEGORY_BUILD) return;
    // The first command of a facility kit names its model.
    const int model = item.execsScript_[0][1];
    const auto info = Make<SubForm>(TYPE_BUILD_INFO);
    info->list1_ = Array<int>{model};
    info->chipModel_ = App().chipModels_[model];
    info->arg1_ = 1;
    form.Push(info);
}

void ShowCarPrizes(SubForm& form, const LimitedLotteryData& lottery) {
    const auto info = Make<SubForm>(TYPE_MODELCAR_INFO);
    // Sized in advance because transform writes into existing places: contents with ids 53 and 7
    // give the list 53, 7.
    info->list1_ = Array<int>(lottery.contents_.Length());
    std::ranges::transform(lottery.contents_, info->list1_.begin(),
                           [](const Array<int>& content) { return content[LimitedLotteryData::CONTENT_ID]; });
    form.Push(info);
}

void ShowPrizes(SubForm& form, const LimitedLotteryData& lottery) {
    // The first banner element decides the kind. An item lottery shows just its first content, a
    // car lottery its whole list, and another kind opens nothing.
    const int kind = lottery.banner_[0].type_;
    if (kind == LimitedLotteryData::Banner::TYPE_ITEM) {
        ShowFacilityPrize(form, *App().itemData_[lottery.contents_[0][LimitedLotteryData::CONTENT_ID]]);
    } else if (kind == LimitedLotteryData::Banner::TYPE_CAR) {
        ShowCarPrizes(form, lottery);
    }
}

/// Outside the lottery a lottery's banner opens it; inside, it shows the lottery's prizes.
void FollowFlyer(SubForm& form, int value) {
    // Tested first because the partner banner acts the same in whichever window it hangs.
    if (value == PARTNER_BANNER) {
        FollowPartnerBanner();
    } else if (form.type_ != TYPE_LOTTERY) {
        form.Push(Make<SubForm>(TYPE_LOTTERY));
    } else if (value <= LAST_LOTTERY_ID) {
        // Reached inside the lottery window for a real lottery id. The golden lottery's value lies
        // above the limit, so touching it there has no effect.
        ShowPrizes(form, *App().limitedLotData_[value]);
    }
}

}  // namespace

// Picks the drawing by the type of the pack. A null pack or a sold-out item leaves nothing at all:
// no picture, touch area or arrows. An item other than the Quorvel stand has no banner here and
// gets at most the arrows.
void DrawFlier(SubForm& form, Graphics& g, int y, const Ref<DataPack>& data, [[maybe_unused]] int frame,
               const Vector<Ref<DataPack>>& dataList) {
    if (!data || !IsShown(*data)) return;
    const ScopedOutline outline(OUTLINE);
    if (data->type_ == DataPack::TYPE_LIMITED_LOT) {
        DrawLimitedLottery(form, g, y, *data->Get<LimitedLotteryData>());
    } else if (data->type_ == DataPack::TYPE_INTEGER) {
        // Called for its effect: the lottery pictures are loaded before either plain-number banner
        // is drawn.
        GetLottery();
        const int kind = data->Get<int>();
        if (kind == FLIER_PARTNER_GAME) {
            app::DrawHollinBannar(g, LEFT, y);
        } else {
            DrawGoldenLottery(form, g, y);
        }
        GameView::AddTouch(g, GameView::ID_SPECIAL_LOTTERY, LEFT, y, WIDTH, HEIGHT, kind + GOLDEN_ID_BASE,
                           TouchOption::Create(TouchOption::FLAG_TOUCH_LIGHT));
    } else if (data->type_ == DataPack::TYPE_ITEM_DATA && data->Get<ItemData>()->id_ == ItemData::ID_STAND_QUORVEL) {
        DrawDollStands(g, y, *data);
    }
    // Last, so that the arrows lie over the banner and their areas are added after the one
    // covering the whole flier.
    DrawArrows(form, g, y, data, dataList);
}

// Ties the two touch ids used by the banners to their handlers; the value given to AddTouch while
// drawing arrives as itemId or value. The arrow ids are not registered here.
void RegisterFlierAreas(WindowRegistry& windows) {
    windows.AddTouch(GameView::ID_LIMITED_SALE, OnTouch<TouchEvent::TYPE_CLICK, OpenShopOfItem>);
    windows.AddTouch(GameView::ID_SPECIAL_LOTTERY, OnTouch<TouchEvent::TYPE_CLICK, FollowFlyer>);
}

void ReleaseFlierMovie(SubForm& form) {
    // A reference into the window's state, so the null below clears the stored movie and DrawMovie
    // can create a new one. The movie may be missing if no clip was drawn. movieWait_ keeps its
    // count.
    Ref<Movie>& movie = form.State<FlierState>().movie_;
    if (movie) movie->Dispose();
    movie = nullptr;
}

}  // namespace game
