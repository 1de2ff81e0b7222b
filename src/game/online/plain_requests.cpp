/*
 * Builds the addresses of the score and data scripts and passes them to Http::Connect. Each Cgi
 * request has its own URL function, which adds the game's version and those parameters that are
 * not null. PhpDlFile and Post put their addresses together themselves and send no version.
 */
#include "game/online/plain_requests.h"

#include "framework/base/config.h"
#include "framework/base/jstring.h"
#include "framework/base/string_ex.h"
#include "framework/io/http.h"
#include "framework/text/language.h"
#include "game/core/my_config.h"

namespace game::app {
namespace {

// The version is joined with "&", so the script's address must already contain its "?".
String Versioned(const String& script) {
    return Concat(script, "&ver=", MyConfig::APPLI_VERSION);
}

}  // namespace

String GetHttpErrorText() {
    // The text of Http comes first; the built-in advice is for a failure that left none.
    const String text = Http::GetErrorText();
    return text.IsNullOrEmpty() ? Language::LT("通信を許可し電波状況\nを確認して下さい") : text;
}

String MakeQuery(const String& query, const String& param) {
    // An empty param that is not null is still sent, as in "&r=".
    return param.IsNull() ? "" : query + param;
}

String CgiRegistURL(const String& cm, const String& r) {
    return Versioned(Config::URL_REGIST) + MakeQuery("&cm=", cm) + MakeQuery("&r=", r);
}

String CgiRegistScoreURL(const String& m, const String& s, const String& r) {
    return Versioned(Config::URL_REGIST_SCORE) + MakeQuery("&m=", m) + MakeQuery("&s=", s) + MakeQuery("&r=", r);
}

String CgiGetScoreURL(const String& m) {
    return Versioned(Config::URL_GET_SCORE) + MakeQuery("&m=", m);
}

String CgiRankingURL(const String& m, const String& r, const String& p) {
    return Versioned(Config::URL_RANKING) + MakeQuery("&m=", m) + MakeQuery("&r=", r) + MakeQuery("&p=", p);
}

Bytes CgiRegist(const String& cm, const String& r) {
    const String reply = JString::New(Http::Connect(CgiRegistURL(cm, r), nullptr, true));
    return StringEx::GetBytes(Concat(reply, "\n", MyConfig::APPLI_VERSION));
}

Bytes CgiRegistScore(const String& m, const String& s, const String& r) {
    return Http::Connect(CgiRegistScoreURL(m, s, r), nullptr, false);
}

Bytes CgiGetScore(const String& m) {
    return Http::Connect(CgiGetScoreURL(m), nullptr, false);
}

Bytes CgiRanking(const String& m, const String& r, const String& p) {
    return Http::Connect(CgiRankingURL(m, r, p), nullptr, false);
}

Array<Bytes> PhpDlFile(const String& dir, const String& file) {
    // With "a" and "b" the path ends in a/b.dat, and with a null dir in b.dat.
    const String folder = dir.IsNull() ? "" : dir + "/";
    return Http::Connect(Concat(Config::URL_DATA, folder, file, ".dat"), nullptr, false, true);
}

void Post(const String& url, const String& file, const String& index, const String& date, const Bytes& data) {
    Http::Connect(Concat(url, "&file=", file, "&index=", index, "&date=(", date, ")"), data, true);
}

}  // namespace game::app
