// The pages that the game's links open in a browser: terms, privacy and how to play.
#include <fmt/format.h>

#include "server/codec.h"
#include "server/scripts.h"

namespace server {
namespace {

// MakePage inserts this text unescaped, so a literal "<" or "&" must be written as an entity. It
// is an argument of the format and not the format itself, so braces would need no doubling.
constexpr std::string_view TERMS = R"(
<p>Torvane is a game that you run on your own computer. Nothing in it is sold: medals and everything else are earned
by playing, and have no value outside the game.</p>
<p>On a shared server, choose a team name that you would not mind reading yourself, and do not tamper with other
players' data. Whoever runs that server may remove an account or stop the service.</p>
<p>The game comes as it is, without any warranty.</p>
<hr>
<p lang="ja">トルヴェインはお手元のコンピューターで動くゲームです。販売されるものはなく、メダルなどはすべてプレイで手に入り、
ゲームの外では価値を持ちません。共有サーバーでは他の方が不快になるチーム名を避け、他のプレイヤーのデータを改ざんしないで下さい。
サーバーの運営者はアカウントの削除やサービスの停止を行うことがあります。本ゲームは無保証で提供されます。</p>)";

// States what the server stores and what deleting an account removes, so a change to either needs
// a change here, in both languages.
constexpr std::string_view PRIVACY = R"(
<p>The game talks to one server only. Unless you chose another, that server runs inside the game, and nothing leaves
your computer.</p>
<p>The server keeps your team's name, country code, play time, scores, friends and match-race data, and any backup,
transfer or error report that is sent to it. Other players on the same server see your team, never your backups.
Deleting your account in the game removes all of it but error reports.</p>
<hr>
<p lang="ja">ゲームが通信するサーバーは一つだけです。別のサーバーを指定しない限りゲーム内で動作し、データが外部に送られることは
ありません。サーバーはチーム名、国コード、プレイ時間、スコア、フレンド、マッチレースのデータ、および送信されたバックアップ・
引き継ぎデータ・エラー情報を保存します。アカウントを削除すると、エラー情報を除くすべてが消去されます。</p>)";

constexpr std::string_view HOW_TO_PLAY = R"(
<p>You run a racing team. Build facilities on your base, hire drivers and mechanics, and let your crews develop and
tune cars. Enter races to win money, research points and fans; win championships to open greater ones.</p>
<p>Building, research and repairs go on while you are away, and the game saves by itself.</p>
<ul><li>Click to choose, and drag to look around.</li>
<li>The wheel zooms the base and the race, and scrolls lists.</li>
<li>The arrow keys and Enter work in menus; Escape goes back.</li></ul>
<hr>
<p lang="ja">あなたはレーシングチームのオーナーです。施設を建て、ドライバーとメカニックを雇い、マシンを開発してレースに挑みましょう。
建設・研究・修理はゲームを閉じている間も進み、セーブは自動で行われます。クリックで決定、ドラッグで移動、ホイールで拡大縮小、
Escキーで戻ります。</p>)";

// Matches the part anywhere in the path, case-sensitively. The query is not searched, since
// Request cuts the path at the first "?".
bool PathHolds(const Call& call, std::string_view part) {
    return call.request.Path().find(part) != std::string::npos;
}

}  // namespace

// Only the title is escaped. The content goes in as markup, so a caller that builds it from data
// must escape that data first.
std::string MakePage(std::string_view title, std::string_view content) {
    // The doubled braces come out as single ones in the CSS; {0} puts the title in both the tab
    // and the heading.
    return fmt::format(
        "<!doctype html><meta charset=utf-8><title>Torvane: {0}</title>"
        "<style>body {{ max-width: 40em; margin: 3em auto; padding: 0 1em; font: 1.1em/1.5 sans-serif }} "
        "td, th {{ padding: 0.2em 1em; text-align: right }}</style><h1>Torvane: {0}</h1>{1}",
        EscapeHtml(title), content);
}

// The first match wins, so a path with both "kiyaku" and "policy" gives the terms. Any path that
// matches nothing gets the how-to-play page, so there is no failure to handle.
std::string InformationPage(const Call& call) {
    if (PathHolds(call, "kiyaku")) return MakePage("Terms of use", TERMS);
    if (PathHolds(call, "policy") || PathHolds(call, "privacy")) return MakePage("Privacy", PRIVACY);
    return MakePage("How to play", HOW_TO_PLAY);
}

}  // namespace server
