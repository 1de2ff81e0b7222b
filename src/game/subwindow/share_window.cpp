// The team's card, which fills the screen to be photographed and shared. Its job leaves the rank in `value1_`.

#include <algorithm>
#include <array>
#include <span>

#include "framework/base/boxed.h"
#include "framework/base/charset.h"
#include "framework/base/graph.h"
#include "framework/base/log.h"
#include "framework/platform/sns_share_util.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_lists.h"
#include "game/core/event_ids.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/owner.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/share.h"
#include "game/core/save_slots.h"
#include "game/online/collaborations.h"
#include "game/online/team_name.h"
#include "game/screen/car_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/number_drawing.h"
#include "game/screen/paint_records.h"
#include "game/screen/sprite_drawing.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/web_pages.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

constexpr int IRIS_FRAMES = 5;
constexpr int IRIS_RADIUS = 180;
constexpr int SHARE_FRAME = 2 * IRIS_FRAMES;
/// The pictures are drawn at three times the screen's scale.
constexpr float CARD_SCALE = 0.334f;

// The frames of RESSHARE_CARD.
enum CardPicture {
    CARD_RANKING_PLATE,
    CARD_COLLECTION_PLATE,
    CARD_FAME_PLATE,
    CARD_TEAM_PLATE,
    CARD_LOGO,
    CARD_HEADLINE,
    CARD_BORDER,
    CARD_SCENE_FRONT,
    CARD_SCENE,
    CARD_MASCOT,
    CARD_RANKING_LABEL,
};

struct ShareCard {
    bool shared = false;  ///< The window's `switch1_`: the share function has reported completion.
};

void TYPE_SHARE_Init(SubForm& form) {
    form.ThreadStart(SubForm::THMODE_SHARE);
}

// One text of five lines; the page's address is a setting, so it comes in as a second argument after the friend id.
String MakeInvitation() {
    return LT(
        "「トルヴェイン」\n<1>\nでレースチームを運営しているよ。一緒に参戦しませんか～\nフレンドID: <0>\n#ブランノック",
        Concat(QuorvelBase::GetInstance().GetFriendIdInt(), "\t", GetSharedPage()));
}

void PayShareBonus() {
    const int medals = app::GetShareMedals();
    if (medals <= 0) return;
    app::ExecEvent(EVENT_SHARE_BONUS, nullptr, {medals});
    SaveLong(SAVEL_LAST_SHARE_BONUS_TIME) = app::GetTimeMillis();
    app::AutoSave();
}

bool TYPE_SHARE_Update(SubForm& form) {
    if (form.thState_ == SubForm::THSTATE_NONE && ++form.frame_ == SHARE_FRAME) {
        SNSShareUtil::ShareScreenshot(MakeInvitation(), "",
                                      [window = RefOf(form)] { window->State<ShareCard>().shared = true; });
    }
    if (!form.State<ShareCard>().shared) return true;
    PayShareBonus();
    return form.Pop();
}

void DrawIris(Graphics& g, int width, int height, int radius) {
    g.SetFigureClipBegin(true);
    g.SetFigureClipMode(true);
    g.FillRect(0, 0, width, height);
    g.SetFigureClipMode(false);
    if (radius > 0) g.FillArc(width / 2 - radius, height / 2 - radius, 2 * radius, 2 * radius, 0, 360);
    g.SetFigureClipEnd();
    const Finally unclip([&] { g.ClearFigureClip(); });

    const int grey = Graph::Easing(30, 60, IRIS_RADIUS, radius, -80);
    FillRect(g, 0, 0, width, height, app::Opaque(grey, grey, grey));
}

void DrawPicture(Graphics& g, CardPicture picture, int x, int y, int anchor) {
    const ScopedScale scale(g, CARD_SCALE);
    App().resShare_->DrawSebAnchor(g, x, y, RESSHARE_CARD, picture, anchor);
}

/// At the picture's own origin.
void DrawPicture(Graphics& g, CardPicture picture, int x, int y) {
    const ScopedScale scale(g, CARD_SCALE);
    App().resShare_->DrawSeb(g, x, y, RESSHARE_CARD, picture);
}

void StretchPicture(Graphics& g, CardPicture picture, int y, int width, int height) {
    app::DrawSebScale(g, 0, y, *App().resShare_->seb[RESSHARE_CARD], picture, width, height);
}

void DrawFigures(Graphics& g, int digits, const String& text, int x, int y, int spacing, int anchor) {
    const ScopedScale scale(g, CARD_SCALE);
    app::DrawNumImage(g, *App().resShare_->seb[digits], text, x, y, spacing, anchor);
}

void DrawTeam(Graphics& g, int width) {
    DrawPicture(g, CARD_TEAM_PLATE, 10, 0);
    DrawPicture(g, CARD_LOGO, width - 5, -1, Graphics::ANCHOR_RIGHT);
    {
        const ScopedFont large(g, 16);
        g.SetColor(COLOR_WHITE_TEXT);
        g.DrawStringBold2(app::GetTeamName(), 25, 10, app::Opaque(0, 64, 255));
    }
    const ScopedFont small(g, 10);
    g.SetColor(COLOR_BLACK_TEXT);
    g.DrawString(LT("ﾗﾝｸ"), 25, 30);
    app::DrawNumImage(g, RESCOM_NUM_RANK, SaveInt(SAVEI_RANK), 45, 29.5f, 0, 0);
    g.DrawString("ID " + Comma(QuorvelBase::GetInstance().GetFriendIdInt()), 80, 30);
}

void DrawRanking(Graphics& g, int height, int rank) {
    DrawPicture(g, CARD_HEADLINE, WINDOW_MIDDLE, 43, Graphics::ANCHOR_CENTER);
    DrawPicture(g, CARD_RANKING_PLATE, WINDOW_MIDDLE, height - 5, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);
    DrawPicture(g, CARD_RANKING_LABEL, WINDOW_MIDDLE, height - 72, Graphics::ANCHOR_CENTER);
    DrawFigures(g, RESSHARE_NUM_RANK, Concat(rank, Jp() ? ":" : ""), WINDOW_MIDDLE, height - 52, -6,
                Graphics::ANCHOR_CENTER);
}

void DrawCollection(Graphics& g, int height) {
    int known = 0;
    int acquired = 0;
    int famed = 0;
    for (const Ref<CarData>& body : app::Records(App().carData_)) {
        if (!body->Check(CarData::FLAG_HIDE) || body->acquired_ || body->CheckSpecialLotteryTerm()) known++;
        if (body->acquired_) acquired++;
        if (body->acquired_ && body->fameRecord_) famed++;
    }
    DrawPicture(g, CARD_COLLECTION_PLATE, 55, height - 120, Graphics::ANCHOR_CENTER);
    DrawFigures(g, RESSHARE_NUM_COUNT, Concat(acquired, ":", known), 55, height - 101, 0, Graphics::ANCHOR_CENTER);
    DrawPicture(g, CARD_FAME_PLATE, 185, height - 120, Graphics::ANCHOR_CENTER);
    // Begins under the middle of its plate, where the collection's count is centred under its own.
    DrawFigures(g, RESSHARE_NUM_COUNT, Concat(famed, Jp() ? ";" : ""), 185, height - 101, 0, 0);
}

/// The owner in a driver's suit; an empty seat when there is no suit to borrow.
PaintChara DressOwnerAsDriver() {
    const Owner& owner = *App().owner_;
    const Table<Character> donors = app::SelectRecords(App().characters_, [&](const Character& person) {
        return person.Check(Character::FLAG_DRIVER) && person.Check(Character::FLAG_BASE) &&
               person.gender_ == owner.gender_;
    });
    if (donors.Length() == 0) return {};

    const auto driver = Make<Character>();
    driver->gender_ = owner.gender_;
    driver->head_ = owner.head_;
    driver->body_ = donors[0]->body_.Clone();
    driver->talk_ = -1;
    if (owner.gender_ == Owner::GENDER_FEMALE) driver->headHeight_ = -1;
    driver->NewGame();
    return {driver, RESBODY_APPEALS, -1, 0, -1};
}

void DrawOwnerAtWheel(Graphics& g, int height) {
    constexpr int HEADING = 2;
    if (App().garage_.IsEmpty()) return;
    const ScopedZoom zoom(g, 33, height - 5, 2);
    app::DrawCar(g, 0, 0, PaintCar(App().garage_[0], HEADING, 0, 0, 0), DressOwnerAsDriver(), 0, app::ALL_LAYERS);
}

void DrawCard(SubForm& form, Graphics& g, int width, int height) {
    constexpr int SCENE_TOP = 46;
    const int sceneHeight = height - 166;
    FillRect(g, 0, 0, width, height, COLOR_BLACK_TEXT);
    StretchPicture(g, CARD_SCENE, SCENE_TOP, width, sceneHeight);
    StretchPicture(g, CARD_BORDER, 0, width, height);
    DrawTeam(g, width);
    StretchPicture(g, CARD_SCENE_FRONT, SCENE_TOP, width, sceneHeight);
    DrawRanking(g, height, form.value1_);
    DrawCollection(g, height);
    DrawPicture(g, CARD_MASCOT, width + 9, height - 50, Graphics::ANCHOR_RIGHT);
    DrawOwnerAtWheel(g, height);
}

void TYPE_SHARE_Draw(SubForm& form, Graphics& g) {
    const int width = GameView::GetInstance().GetGameWidth();
    const int height = GameView::GetInstance().GetGameHeight();
    if (form.frame_ <= IRIS_FRAMES) {
        DrawIris(g, width, height, Graph::Easing(IRIS_RADIUS, 0, IRIS_FRAMES, form.frame_, 80));
        return;
    }
    DrawCard(form, g, width, height);
    if (form.frame_ < SHARE_FRAME)
        DrawIris(g, width, height, Graph::Easing(0, IRIS_RADIUS, IRIS_FRAMES, form.frame_ - IRIS_FRAMES, -80));
}

/// A failed job may have left the package half loaded.
void ReleaseSharePackage(SubForm& /*form*/) {
    try {
        ReleasePackage(App().resShare_);
    } catch (const Exception& error) {
        Log::Info(error);
    }
}

/// The first touch explains sharing; later ones open the share window in place of this one.
void Share(SubForm& form, int /*value*/) {
    if (app::CheckAlreadyEvent(EVENT_SHARE_EXPLAIN)) {
        form.Push(Make<SubForm>(TYPE_SHARE));
        form.Pop();
    } else {
        app::ExecEvent(EVENT_SHARE_EXPLAIN);
    }
}

/// Yes to the question "take a picture?" opens the share window in place of the window that asked it.
bool AnswerShareQuestion(SubForm& form, bool agreed) {
    if (!agreed) return false;
    form.Push(Make<SubForm>(TYPE_SHARE));
    form.Pop();
    return true;
}

struct Standing {
    int rank = 0;
    String text;  ///< The rank, "/" and the number of players.
};

/// The first line of the reply has a "rank|players" for each period, of which the fourth is all time. A reply that does
/// not hold one, or whose rank is not a number, is null: read as it stands it would throw from the result handler and
/// end the game in the error dialog, so it is told as a failed request instead. A byte-order mark before the reply is
/// not part of the text.
std::optional<Standing> ParseAllTimeStanding(const WindowJobResult& result) {
    constexpr int ALL_TIME = 3;
    const Bytes* reply = std::get_if<Bytes>(&result);
    if (reply == nullptr || reply->IsNull()) return std::nullopt;

    std::span<const uint8_t> text = reply->Span();
    constexpr std::array<uint8_t, 3> BYTE_ORDER_MARK = {0xEF, 0xBB, 0xBF};
    if (text.size() >= BYTE_ORDER_MARK.size() && std::ranges::equal(text.first(3), BYTE_ORDER_MARK)) {
        text = text.subspan(BYTE_ORDER_MARK.size());
    }
    const Array<String> periods = Charset::Decode(text, "UTF-8").Split(u'\n')[0].Split(u',');
    if (periods.Length() <= ALL_TIME) return std::nullopt;
    const Array<String> fields = periods[ALL_TIME].Split(u'|');
    if (fields.Length() < 2) return std::nullopt;
    try {
        return Standing{JInteger::ParseInt(fields[0]), fields[0] + "/" + fields[1]};
    } catch (const Exception&) {
        return std::nullopt;
    }
}

bool OnShareRankFetched(SubForm& form) {
    const std::optional<Standing> standing = ParseAllTimeStanding(form.thResult_);
    if (!standing) {
        form.Push(LT("エラーが発生しました"));
        form.Pop();
        return SubForm::END_UPDATE;
    }
    SysSaveString(SYSSAVES_RANK_PLAYSCORE) = standing->text;
    form.value1_ = standing->rank;
    App().SaveSystem();
    return SubForm::GO_ON;
}

}  // namespace

void RegisterShareWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_SHARE}, {.labels = {SOFT_NONE, SOFT_NONE}, .fullScreen = true});
    windows.Add(TYPE_SHARE, {.init = TYPE_SHARE_Init, .draw = TYPE_SHARE_Draw, .update = TYPE_SHARE_Update});
    windows.AddFinish({TYPE_SHARE}, ReleaseSharePackage, WindowRegistry::FINISH_AFTER_SCRIPT);
    windows.AddJobResult(SubForm::THMODE_SHARE, OnShareRankFetched);
}

void RegisterShareButton(WindowRegistry& windows) {
    windows.AddTouch(GameView::ID_SHARE_BUTTON, OnTouch<TouchEvent::TYPE_CLICK, Share>);
}

void RegisterShareQuestion(WindowRegistry& windows) {
    windows.AddDialogAnswer(DLGID_SHARE, AnswerShareQuestion);
}

}  // namespace game
