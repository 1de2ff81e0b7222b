/*
 * Draws the ranking button and carries out what it stands for: registering a score, opening a
 * ranking page, or both. The ids are first enciphered by the server, so each operation is a chain
 * of requests in which one reply's callback starts the next, and the functions return before the
 * chain is done. The button's meaning and the last registration's reply are kept in variables of
 * the namespace, so DrawButton has to run before OnTouchEvent can act on a press.
 */
#include "game/online/ranking_form.h"

#include "framework/app/application.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/base/url_encoder.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/online/login_form.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_text.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace game::RankingForm {
namespace {

// Tells this button from the other touch areas that share ID_DLGSEL.
constexpr int BUTTON_VALUE = 20180209;

/// Something that the account service enciphers, and the code of its failure.
struct Secret {
    const char* kind;
    const char* errorCode;
};
constexpr Secret PID_TO_REGISTER = {"2", ENC_PID_ERR_01};
constexpr Secret PID_TO_VIEW = {"1", ENC_PID_ERR_02};
// The three user entries ask for the same kind and differ only in the error code, which shows in
// the dialog which operation failed.
constexpr Secret USER_TO_REGISTER = {"3", ENC_USRID_ERR_01};
constexpr Secret USER_TO_VIEW = {"3", ENC_USRID_ERR_02};
constexpr Secret USER_TO_VIEW_ALL = {"3", ENC_USRID_ERR_03};
constexpr Secret RESULT_TO_VIEW = {"4", ENC_RET_ERR_02};
constexpr const char* REGISTER_ERROR = ENC_RET_ERR_01;

using Next = std::function<void(const String& reply)>;

// What the button that was drawn last stands for.
String value_;
String type_;
int proc_ = 0;
/// The text of the last failure.
String msg_ = "";
/// The reply to the last registration, until a view of the result takes it.
String ret_ = "";

/// `keep`, when given, receives the reply, an empty one too.
void Post(const String& script, const Array<String>& keys, const char* errorCode, Next next, String* keep = nullptr) {
    // An empty reply ends the chain: `next` is not called, and a dialog shows the error code.
    // `keep` is written when the reply comes, long after this call has returned, so it must point
    // to something that lasts, as ret_ does.
    IApplication& application = IApplication::GetCurrentApp();
    application.StartRoutine(application.DoProcOnSrv(Config::NUMB_SERVER + script, keys),
                             [errorCode, next = std::move(next), keep] {
                                 const String reply = IApplication::GetRetOfSrvProc();
                                 // Stored before the check, so a failed registration also clears
                                 // the reply of an earlier one.
                                 if (keep) *keep = reply;
                                 if (!reply.IsNullOrEmpty()) return next(reply);
                                 msg_ = Concat(LT("サーバーエラーが発生しました。"), "\n(", errorCode, ")");
                                 FormManager::GetInstance().Push(SubForm::MakeDialog(msg_));
                             });
}

void Encipher(const String& text, const Secret& secret, Next next) {
    Post("getEncKeyOpenSSL.php", {text, secret.kind}, secret.errorCode, std::move(next));
}

/// Goes on with an empty text when the device is not linked.
void EncipherUser(const Secret& secret, Next next) {
    // `next` runs at once here, without a request, and the pages are opened with an empty user
    // key.
    if (!LoginForm::IsLogined()) return next("");
    Encipher(LoginForm::GetUsrObjId(), secret, std::move(next));
}

void OpenPage(const String& page) {
    Canvas::OpenBrowser(Config::QUORVEL_ACOUNT_SERVER + page);
}

// Only an empty text and exactly "0" count as no score; "1,200" passes with its comma.
bool IsScore(const String& value) {
    return !value.IsNullOrEmpty() && value != "0";
}

}  // namespace

void DrawButton(Graphics& g, int x, int y, int type, const String& value, int proc) {
    // The touch event carries only BUTTON_VALUE, so what a press should do is noted here on each
    // draw.
    value_ = value;
    type_ = String::Of(type);
    proc_ = proc;

    const Ref<Seb> button = Quorvellib::Ranking();
    const Sprite face = button->GetSprite(0, 0);
    // The face is drawn at half scale, so its offset and size are halved too: a face 200 wide gets
    // an area 100 wide. The area stays the same while the held button is drawn slightly larger.
    GameView::AddTouch(g, GameView::ID_DLGSEL, x + face.X() / 2, y + face.Y() / 2, face.W() / 2, face.H() / 2,
                       BUTTON_VALUE);

    const bool held = GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL, BUTTON_VALUE);
    const ScopedScale scale(g, held ? 0.55f : 0.5f);
    const ScopedBlend light(g, held ? Graphics::BLEND_COLOR : Graphics::BLEND_NONE,
                            Graphics::GetColorOfRGB(255, 255, 255, 128));
    button->DrawFrame(g, x, y, Quorvellib::resource->img, 0, Seb::ALL_LAYERS);
}

bool OnTouchEvent(TouchEvent& e) {
    if (!e.component || e.component->id != GameView::ID_DLGSEL || e.component->value != BUTTON_VALUE) return true;
    // The press acts on release. Other events on the button are answered with false as well, but
    // do nothing.
    if (e.type == TouchEvent::TYPE_UP) DoProcRanking(proc_, type_, value_);
    return false;
}

void DoProcRanking(int proc, const String& type, const String& value) {
    const String pid = String::Of(Config::PID);
    switch (proc) {
        case PROC_TYPE_OPEN:
            return OpenRankPage(type, pid);
        case PROC_TYPE_SET:
            return SetRankData(value, type, pid);
        case PROC_TYPE_SET_VIEW:
            return SetAndViewRankData(value, type, pid);
        case PROC_TYPE_SET_OPEN:
            return SetAndOpenRankData(value, type, pid);
        default:
            return;
    }
}

// Needs a linked account and a score, and otherwise only logs. `then` may be empty; it runs only
// after a registration that brought a reply, when ret_ already holds it.
void SetRankData(const String& value, const String& type, const String& pid, Next then) {
    if (!LoginForm::IsLogined()) return Log::Println("ランキング登録にはクオルベルアカウント連携が必要です。");
    if (!IsScore(value)) return Log::Println("登録するランキングデータがありません。");

    const Next registered = [then = std::move(then)](const String& reply) {
        Log::Println(reply);
        if (then) then(reply);
    };
    Encipher(pid, PID_TO_REGISTER, [=](const String& product) {
        EncipherUser(USER_TO_REGISTER, [=](const String& user) {
            // The score is sent without separators, "12,300" as "12300".
            Post("ranking/accessRankData.php", {product, user, type, value.Replace(",", "")}, REGISTER_ERROR,
                 registered, &ret_);
        });
    });
}

void SetAndViewRankData(const String& value, const String& type, const String& pid) {
    if (!LoginForm::IsLogined()) return;
    // Runs after a new registration or, without a score, at once on a reply still kept from an
    // earlier one. With neither, no page opens.
    const auto view = [value](const String&) {
        if (ret_.IsNullOrEmpty()) return;
        // A reply "R" for the score "12,300" is enciphered as "R#12,300"; the commas stay here.
        ret_ = ret_ + "#" + value;
        Encipher(ret_, RESULT_TO_VIEW, [](const String& result) {
            OpenPage("retSetRanking.php?keyword=" + URLEncoder::Encode(result));
            // Cleared once the page is opened, so the same result is not shown again.
            ret_ = "";
        });
    };
    if (IsScore(value)) return SetRankData(value, type, pid, view);
    view("");
}

void SetAndOpenRankData(const String& value, const String& type, const String& pid) {
    // The page is not passed as `then`, so it is opened even when the registration is skipped or
    // fails.
    if (LoginForm::IsLogined() && IsScore(value)) SetRankData(value, type, pid);
    OpenRankPage(type, pid);
}

void OpenRankPage(const String& type, const String& pid) {
    Encipher(pid, PID_TO_VIEW, [type](const String& product) {
        EncipherUser(USER_TO_VIEW, [=](const String& user) {
            // The enciphered texts are URL-encoded so that none of their characters can break up
            // the query.
            OpenPage(Concat("ranking.php?keyword1=", URLEncoder::Encode(product),
                            "&keyword2=", URLEncoder::Encode(user), "&keyword3=", type));
        });
    });
}

void OpenAllRankPage() {
    EncipherUser(USER_TO_VIEW_ALL,
                 [](const String& user) { OpenPage("scoreRanking.php?keyword=" + URLEncoder::Encode(user)); });
}

void SetAndOpenAllRankData() {}

}  // namespace game::RankingForm
