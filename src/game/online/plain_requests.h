// Requests to the older score and data scripts, which take plain queries and need no login. They block.
#pragma once

#include "runtime/runtime.h"

namespace game::app {

/// What to tell the player after a failed request.
String GetHttpErrorText();

/// `query` and `param` as they stand; nothing for a null `param`.
String MakeQuery(const String& query, const String& param);

String CgiRegistURL(const String& cm, const String& r);
String CgiRegistScoreURL(const String& m, const String& s, const String& r);
String CgiGetScoreURL(const String& m);
String CgiRankingURL(const String& m, const String& r, const String& p);

/// The reply, with the game's version as a further line.
Bytes CgiRegist(const String& cm, const String& r);
Bytes CgiRegistScore(const String& m, const String& s, const String& r);
Bytes CgiGetScore(const String& m);
Bytes CgiRanking(const String& m, const String& r, const String& p);

/// The parts of a downloadable file; `dir` may be null.
Array<Bytes> PhpDlFile(const String& dir, const String& file);
void Post(const String& url, const String& file, const String& index, const String& date, const Bytes& data);

}  // namespace game::app
