/*
 * Runs the timed collaborations with other games and draws their banner and buttons.
 * `GetCollaboDate` works out a period, from the fixed `PARTNERS` table or, for Hollin, from the
 * season of the calendar; `UpdateCollabo` compares it with the game clock and hands over to
 * `Start` or `End`. The running one is kept in the save slot `SAVEI_COLLABO`, from which the
 * queries for its guest and its points read it. The race query goes by the launch switch, the
 * race's own dates and the entry count instead. The two button functions register the touch area
 * along with the picture.
 */
#include "game/online/collaborations.h"

#include "framework/io/record_store.h"
#include "framework/render/seb.h"
#include "game/core/analytics.h"
#include "game/core/event_ids.h"
#include "game/core/game_services.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/resources/lottery.h"
#include "game/core/save_slots.h"
#include "game/online/online_drawing.h"
#include "game/screen/box_drawing.h"
#include "game/screen/form_manager.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/time_text.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/store_links.h"
#include "host/endpoints.h"
#include "host/settings.h"
#include "service/quorvel_base.h"

namespace game::app {
namespace {

constexpr int NONE = static_cast<int>(Collabos::None);
/// The golden draw's flyer and this banner both name `RESGAME_SPECIAL_BAR` without a frame; its first frame carries
/// the golden draw's title. Guards against that title showing under the partner's: the banner takes the plate alone.
constexpr int PLAIN_PLATE = 1;

struct Date {
    int year;
    int month;
    int day;
};

/// From the start of its first day to the start of the day that the banners name, which is no longer part of it.
struct Period {
    int64_t Begin() const { return GetCalendarTime(from.year, from.month, from.day, 0, 0, 0, 0); }
    int64_t End() const { return GetCalendarTime(until.year, until.month, until.day, 0, 0, 0, 0); }
    bool IsNow() const { return Begin() <= GetTimeMillis() && GetTimeMillis() < End(); }

    Date from;
    Date until;
};

/// A collaboration with another maker's game.
struct Partner {
    // The count is checked before the read, so an argument that was not given counts as off:
    // number 2 needs at least three arguments, and its text must be exactly "on".
    bool IsSwitchedOn() const {
        const QuorvelBase& client = QuorvelBase::GetInstance();
        return client.GetArgumentsNum() > launchArgument && client.GetArgument(launchArgument) == "on";
    }

    int launchArgument;
    Period period;
    int appearEvent;
    int endEvent;
    // Separate from `period` because the race outlasts it: Tovik's collaboration stops at the
    // start of 1 January 2018, its race at the start of the 15th.
    Period racePeriod;
    int raceEvent;
    int firstItem;  ///< Of the three in its shop.
    int pointSlot;
};

/// By `Collabos`.
constexpr std::array<Partner, 2> PARTNERS{{
    {2,
     {{2017, 12, 1}, {2018, 1, 1}},
     EVENT_TOVIK_APPEAR,
     EVENT_TOVIK_TIMELIMIT1,
     {{2017, 12, 15}, {2018, 1, 15}},
     EVENT_COLLABO_TOVIK_RACE,
     ItemData::ID_TOVIK_CAR - 1,
     SAVEI_PEACE},
    {3,
     {{2018, 2, 1}, {2018, 2, 28}},
     EVENT_BRISEL_APPEAR,
     EVENT_BRISEL_TIMELIMIT1,
     {{2018, 2, 15}, {2018, 3, 15}},
     EVENT_COLLABO_BRISEL_RACE,
     ItemData::ID_BRISEL_CAR - 1,
     SAVEI_BRISEL},
}};

/// Null for the maker's own game, and for none.
const Partner* FindPartner(int collabo) {
    // Hollin and none both come out as null, so a caller that treats them differently has to look
    // at the number itself.
    return collabo >= 0 && collabo < std::ssize(PARTNERS) ? &PARTNERS[collabo] : nullptr;
}

/// The present one or the next.
Period GetHollinPeriod() {
    const Array<int> now = GetCalendar();
    const int month = now[CAL_MONTH];
    // From October on, the next season lies in the following year: November 2018 gives 1 February
    // to 31 March 2019, while May 2018 gives 1 August to 30 September 2018.
    const int year = now[CAL_YEAR] + (month >= 10 ? 1 : 0);
    return month >= 4 && month <= 9 ? Period{{year, 8, 1}, {year, 9, 30}} : Period{{year, 2, 1}, {year, 3, 31}};
}

// Each kind has its own guard against starting twice. A partner's collaboration comes once, so its
// guest's appearance event bars it for good; Hollin's returns every season, so the beginning of
// the last started season is saved and compared.
void Start(int collabo, int64_t begin) {
    const Partner* partner = FindPartner(collabo);
    if (partner ? CheckAlreadyEvent(partner->appearEvent) : begin == SaveLong(SAVEL_HOLLIN_TIME)) return;
    if (!partner) SaveLong(SAVEL_HOLLIN_TIME) = begin;
    SaveInt(SAVEI_COLLABO) = collabo;
    ExecEvent(EVENT_COLLABO_ATTENTION);
}

/// Once the guest has been met, it is the farewell's script that ends it.
void End(int collabo) {
    const Partner* partner = FindPartner(collabo);
    // A guest who never appeared needs no farewell, so the slot is freed at once. Otherwise it
    // stays occupied here, and `UpdateCollabo` may call again; the check of `endEvent` keeps a
    // partner's farewell from being run a second time.
    if (!CheckAlreadyEvent(partner ? partner->appearEvent : GetHollinAppearEvent())) {
        SaveInt(SAVEI_COLLABO) = NONE;
    } else if (!partner) {
        ExecEvent(EVENT_HOLLIN_TIMELIMIT);
    } else if (!CheckAlreadyEvent(partner->endEvent)) {
        ExecEvent(partner->endEvent);
    }
    EndEvent(EVENT_COLLABO_ATTENTION);
}

// Packs the date into one number that sorts like the calendar: 31 January 2018 becomes 20180131,
// which is less than 20180201.
int GetDayNumber(int64_t time) {
    const Array<int> date = GetCalendar(time);
    return date[CAL_YEAR] * 10000 + date[CAL_MONTH] * 100 + date[CAL_DAY];
}

Rect GetBounds(const ResourceManager& package, int seb, int x, int y) {
    return GetBRectSeb(*package.seb[seb], x, y, 0);
}

void DrawPartnerPicture(Graphics& g, const Rect& frame) {
    constexpr int INSET = 4;
    // The lottery pictures are loaded on the first draw and then stay in the application's shared
    // slot.
    Ref<ResourceManager>& lottery = App().resLottery_;
    if (!lottery) {
        lottery = Make<ResourceManager>();
        lottery->Load(RecordStore::ReadRecord(RS_RESOURCE, RSRES_LOTTERY));
    }
    const Rect inner(frame.X + INSET, frame.Y + INSET, frame.Width - 2 * INSET, frame.Height - 2 * INSET);
    constexpr int RADIUS = 11;
    g.SetColor(Graphics::BLACK);
    FillArcRect(g, inner.X, inner.Y, inner.Width, inner.Height, RADIUS);
    // The picture shows only inside the rounded rectangle.
    g.SetFigureClipBegin(true);
    // What is filled between the begin and the end of the clip becomes its shape instead of a
    // visible picture, so this call repeats the black rectangle's measures exactly.
    g.SetFigureClipMode(true);
    FillArcRect(g, inner.X, inner.Y, inner.Width, inner.Height, RADIUS);
    g.SetFigureClipEnd();
    {
        const ScopedZoom zoom(g, frame.X + frame.Width / 2, frame.Y + frame.Height / 2, 0.45f);
        lottery->DrawSebAnchor(g, 0, 0, RESLOTTERY_PARTNER_PICTURE, 0,
                               Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    }
    // Without this, whatever is drawn next would still be cut to the rounded rectangle.
    g.ClearFigureClip();
}

void DrawInstallReward(Graphics& g, int x, int y) {
    constexpr int MEDALS = 700;
    constexpr int FRAME_UNIT = 10;
    const ScopedFont font(g, 14);
    const String text = game::LT("ｲﾝｽﾄｰﾙすると");
    // The grey copy goes first, 2 to the right and 2 down, so that the bold text covers it and
    // leaves only a shadow.
    g.DrawString(text, x + 164, y + 42, ALIGN_CENTER, Opaque(148, 149, 143));
    g.SetColor(230, 100, 18);
    g.DrawStringBold(text, x + 162, y + 40, COLOR_WHITE_TEXT, ALIGN_CENTER);
    DrawMedal(g, x + 132, y + 55, 0.55f);
    const ScopedZoom zoom(g, x + 152, y + 58, 1.1f);
    const int width = DrawNumImage(g, RESCOM_NUM_MEDAL, String::Of(MEDALS), 0, 0, 0, ALIGN_LEFT);
    // `width` is that of the number just drawn, so the unit follows directly behind its last
    // digit, in Japanese only.
    if (Jp()) App().resCom_->DrawSeb(g, width, 0, RESCOM_NUM_MEDAL, FRAME_UNIT);
}

}  // namespace

int GetCollabo() {
    return SaveInt(SAVEI_COLLABO);
}

void GetCollaboDate(Collabos collabo, int64_t& begin, int64_t& end) {
    const Partner* partner = FindPartner(static_cast<int>(collabo));
    begin = end = 0;
    // A partner depends on its launch switch, Hollin has none and passes, and any other value
    // leaves with both times 0.
    if (partner ? !partner->IsSwitchedOn() : collabo != Collabos::Hollin) return;
    const Period period = partner ? partner->period : GetHollinPeriod();
    begin = period.Begin();
    end = period.End();
}

// Makes at most one start or end per call. A collaboration starts only while the slot holds
// `NONE`, so two with overlapping periods never run together.
void UpdateCollabo() {
    for (const Collabos collabo : CollaboList) {
        int64_t begin = 0;
        int64_t end = 0;
        GetCollaboDate(collabo, begin, end);
        // Equal times mean switched off; such a collaboration is neither started nor ended.
        if (begin == end) continue;
        const bool open = begin <= GetTimeMillis() && GetTimeMillis() < end;
        if (open && GetCollabo() == NONE) return Start(static_cast<int>(collabo), begin);
        if (!open && GetCollabo() == static_cast<int>(collabo)) return End(GetCollabo());
    }
}

// Adds up the prices of the shop items not bought yet and takes off the points already held: with
// items at 30 and 50 left and 20 points saved, 60 remain. Hollin and none have no point slot and
// give 0.
int GetRemainCollaboPoint() {
    constexpr int ITEMS = 3;
    const Partner* partner = FindPartner(GetCollabo());
    if (!partner) return 0;
    int price = 0;
    for (int id = partner->firstItem; id < partner->firstItem + ITEMS; id++) {
        if (App().itemData_[id]->buyNum_ == 0) price += App().itemData_[id]->firstResearchData_;
    }
    return price - SaveInt(partner->pointSlot);
}

Ref<Character> GetCollaboChara() {
    // Indexed by the number of the `Collabos`, so the order must follow that enumeration. `NONE`
    // is sorted out before the lookup.
    constexpr std::array GUESTS{CHARA_TOVIKREL, CHARA_BRISEL, CHARA_HOLLIN};
    return GetCollabo() == NONE ? nullptr : App().characters_[At(GUESTS, GetCollabo())];
}

int GetCollaboRaceEvent() {
    // A player who has not entered any race yet gets no announcement.
    if (SaveInt(SAVEI_TOTAL_ENTRY) <= 0) return -1;
    for (const Partner& partner : PARTNERS) {
        if (partner.IsSwitchedOn() && partner.racePeriod.IsNow()) return partner.raceEvent;
    }
    return -1;
}

void OpenCollaboWeb(Collabos collabo) {
    constexpr std::array SITES{"Tovik site", "Brisel store", "Hollin store"};
    switch (collabo) {
        case Collabos::Tovik:
            Canvas::OpenBrowser(host::settings::GetString("collabo.tovik_page",
                                                          Concat(host::endpoints::GAME_SERVER, "partners/tovik.html")));
            break;
        case Collabos::Brisel:
            // The store of the build's kind: on an iPhone build the browser turns the store link into its store's page.
            OpenStorePage(host::settings::GetString("collabo.brisel_package", "invalid.partner.brisel"));
            break;
        case Collabos::Hollin:
            OpenStorePage(GetPartnerPackage());
            break;
        default:
            // Leaving here also skips the tracking below, whose lookup in `SITES` needs one of the
            // three numbers handled above.
            return;
    }
    analytics::AnalyticsTracker::TrackPageView(true, {At(SITES, static_cast<int>(collabo))});
}

void DrawHollinBannar(Graphics& g, int bx, int by) {
    ResourceManager& package = *App().resGame_;
    package.DrawSeb(g, bx, by, RESGAME_SPECIAL_LOT, 1);
    // The frame is taken from the bounds of another picture of the package, placed at the banner's
    // own corner.
    DrawPartnerPicture(g, GetBounds(package, RESGAME_BUILL14_EFFECT, bx, by));
    package.DrawSeb(g, bx + 102, by + 10, RESGAME_SPECIAL_BAR, PLAIN_PLATE);
    {
        const Date last = GetHollinPeriod().until;
        const ScopedFont font(g, 9);
        g.SetColor(COLOR_WHITE_TEXT);
        g.DrawString(game::LT("ホリン"), bx + 110, by + 14);
        // The tabs separate the values for the numbered places: 2018, 9 and 30 fill <0>, <1> and
        // <2>.
        g.DrawString(game::LT("<0>年<1>月<2>日まで", Concat(last.year, "\t", last.month, "\t", last.day)), bx + 210,
                     by + 24, ALIGN_RIGHT);
    }
    DrawInstallReward(g, bx, by);
}

// Compares calendar days, not elapsed hours: a share at 23:59 allows the next bonus a minute
// later, while a second one on the same day brings 0.
int GetShareMedals() {
    constexpr int DAILY_MEDALS = 5;
    return GetDayNumber(SaveLong(SAVEL_LAST_SHARE_BONUS_TIME)) < GetDayNumber(GetTimeMillis()) ? DAILY_MEDALS : 0;
}

void DrawShareButton(Graphics& g, int x, int y) {
    constexpr int PITCH = 5;
    App().resCom_->DrawSeb(g, x, y, RESCOM_SHARE_BUTTON, 0);
    g.SetColor(COLOR_WHITE_TEXT);
    g.DrawStringBold(game::LT("シェア"), x + 48, y + 6, COLOR_FONT_BLACK, ALIGN_CENTER);
    const int medals = GetShareMedals();
    for (int medal = 0; medal < medals; medal++) {
        // Half the row's width is taken off to centre it: five medals stand at x + 33, 38, 43, 48
        // and 53. With none to win the loop draws nothing.
        DrawMedal(g, x + 45 + PITCH * medal - PITCH * medals / 2, y + 21, 0.23f);
    }
    // The bounds picture of the button's own, not 191, which the collaboration shop and the race's spectator points
    // draw as the Brisel point marker: its small square would leave most of the button untouchable.
    AddTouchRect(g, GameView::ID_SHARE_BUTTON, GetBounds(*App().resCom_, RESCOM_SHARE_BUTTON_BOUNDS, x, y));
}

void DrawChatButton(Graphics& g, int x, int y) {
    // The English game gets neither the picture nor the touch area.
    if (En()) return;
    const bool held = GameView::GetInstance().CheckTouch(GameView::ID_CHAT);
    {
        const ScopedBlend glow(g, held ? Graphics::BLEND_COLOR : Graphics::BLEND_NONE,
                               Graphics::GetColorOfRGB(255, 255, 255, 128));
        // The two frames of the picture alternate every 10 counts of the loop counter.
        App().resGame_->DrawSeb(g, x, y, RESGAME_CHAT_BUTTON, FormManager::GetInstance().loopCounter_ / 10 % 2);
    }
    AddTouchRect(g, GameView::ID_CHAT, GetBounds(*App().resGame_, RESGAME_CHAT_BUTTON_BOUNDS, x, y), 0,
                 TouchOption::Create()->Margin(10, 10, 10, 10));
}

}  // namespace game::app
