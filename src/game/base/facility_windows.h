// What the windows about facilities and technologies share with each other, and with the map's marks.
#pragma once

#include <vector>

#include "game/screen/window_rect.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

using namespace quorvel;

class Building;
class ChipModel;
class DataPack;
class SubForm;
class TechnologyData;

/// In milliseconds.
struct WorkProgress {
    int64_t elapsed = 0;
    int64_t total = 0;

    int64_t GetRemaining() const { return total - elapsed; }
};

/// Of the facility's construction or upgrade; nothing out of nothing when neither runs.
WorkProgress GetSiteProgress(const Building& facility);
bool IsUnderWork(const Building& facility);
bool HasLaboTask(const Building& facility);
bool IsChampionStatue(const ChipModel& model);

/// The car that a champion statue honours, if there is one yet, facing `dir`.
void DrawWinningCar(Graphics& g, int x, int y, const ChipModel& statue, int dir);

/// Where that car stands, from the statue's drawing point, and how it faces.
struct StatueCarPlace {
    int dx;
    int dy;
    int dir;
};
StatueCarPlace GetStatueCarPlace(const ChipModel& statue, int frame);

// Building

/// A model that takes time to build needs a free carpenter.
bool LacksCarpenter(const ChipModel& model);
bool IsOutOfStock(const ChipModel& model);
void TellCarpentersAreBusy(SubForm& form);

/// Has the main screen place the model, unless stock or money is lacking, which the player is then told.
void DecideBuild(SubForm& form, const ChipModel& model);

/// Closes every window.
void ReturnToMainScreen();

// Levels

/// One line of what a new level brings.
struct Unlock {
    Ref<DataPack> thing;
    String text;
    /// The thing gets better, rather than being new.
    bool boost = false;
};

inline constexpr int UNLOCK_ROWS = 3;

/// The rows on show, from `top` down, with their scroll bar. Each text is fitted into `textWidth`; at 0 it is drawn
/// at its own width.
void DrawUnlocks(SubForm& form, Graphics& g, const WindowRect& wnd, int top, const std::vector<Unlock>& unlocks,
                 int textWidth = 0);

/// The blinking arrow between a value and its next; it moves a pixel every five steps of `clock`.
void DrawLevelArrow(Graphics& g, float x, float y, int clock);

/// The button beneath the box that starts the work; a touch on it decides. `lightWhileHeld` draws it pressed while
/// the touch is held.
void DrawStartButton(Graphics& g, const WindowRect& wnd, bool possible, bool lightWhileHeld);

/// Loads the stage on which a new level is celebrated.
void LoadCelebration(SubForm& form);

/// Uncovers `height` pixels of the celebration's text.
void DrawCelebrationText(Graphics& g, const String& text, int height);

void DrawTechnologyBar(Graphics& g, int x, int y, TechnologyData& tech, bool focus, int anchor);

// Power-up labs

/// The labs that could be switched on now, and the research points for all of them.
std::vector<Ref<Building>> GetIdlePowerLabos();
int GetAllPowerLaboCost();

}  // namespace game
