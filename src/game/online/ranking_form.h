// RankingForm: the button and the routines of the score boards on the account web site.
#pragma once

#include <functional>

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class TouchEvent;
}  // namespace quorvel

namespace game::RankingForm {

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

// Each starts a routine of the application. A failure opens a dialog with its code.

/// `then` receives the server's reply.
void SetRankData(const String& value, const String& type, const String& pid,
                 std::function<void(const String&)> then = nullptr);
void SetAndViewRankData(const String& value, const String& type, const String& pid);
void SetAndOpenRankData(const String& value, const String& type, const String& pid);
void OpenRankPage(const String& type, const String& pid);
void OpenAllRankPage();

}  // namespace game::RankingForm
