// RankingForm: the button and the routines of the score boards on the account web site.
#pragma once

#include <functional>

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class TouchEvent;
}  // namespace quorvel

namespace game::RankingForm {

/// The id of the form whose routines these were; nothing pushes one, so none is made.
inline constexpr int FORMID_RANKING = 912;

// What a press does. Those for all boards start nothing.
inline constexpr int PROC_TYPE_OPEN = 10;
inline constexpr int PROC_TYPE_OPEN_ALL = 11;
inline constexpr int PROC_TYPE_SET = 20;
inline constexpr int PROC_TYPE_SET_VIEW = 21;
inline constexpr int PROC_TYPE_SET_OPEN = 22;
inline constexpr int PROC_TYPE_SET_OPEN_ALL = 23;

/// `value` is the score for board `type`, and may hold commas.
void DrawButton(Graphics& g, int x, int y, int type, const String& value, int proc);
/// False when the event was the button's.
bool OnTouchEvent(TouchEvent& e);
void DoProcRanking(int proc, const String& type, const String& value);

// The codes of the failures, which the dialog shows.
inline constexpr const char* ENC_PID_ERR_01 = "E201";
inline constexpr const char* ENC_PID_ERR_02 = "E202";
inline constexpr const char* ENC_USRID_ERR_01 = "E211";
inline constexpr const char* ENC_USRID_ERR_02 = "E212";
inline constexpr const char* ENC_USRID_ERR_03 = "E213";
inline constexpr const char* ENC_RET_ERR_01 = "E221";
inline constexpr const char* ENC_RET_ERR_02 = "E222";

// Each starts a routine of the application, which is reached as the current application and the form manager's
// instance in place of the form's references to them (`app_`, `main_`, `formMan_`). A failure opens a dialog with
// its code.

/// `then` receives the server's reply.
void SetRankData(const String& value, const String& type, const String& pid,
                 std::function<void(const String&)> then = nullptr);
void SetAndViewRankData(const String& value, const String& type, const String& pid);
void SetAndOpenRankData(const String& value, const String& type, const String& pid);
void OpenRankPage(const String& type, const String& pid);
void OpenAllRankPage();
/// Does nothing.
void SetAndOpenAllRankData();

}  // namespace game::RankingForm
