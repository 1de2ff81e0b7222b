// RaceForm: one race, from the qualifying list to the ceremony.
#pragma once

#include <array>
#include <optional>

#include "framework/base/point.h"
#include "framework/base/rect.h"
#include "framework/base/vector.h"
#include "framework/render/image.h"
#include "game/core/coordinates.h"
#include "game/screen/map_zoom.h"
#include "game/screen/my_form_base.h"
#include "runtime/runtime.h"

namespace quorvel {
class Offscreen;
class ResourceManager;
class Seb;
}  // namespace quorvel

namespace game {

class AttentionEffect;
class AudienceManager;
class Car;
class CarData;
class CasketBox;
class Character;
class ChipModel;
class CircuitData;
class DataPack;
class EntryData;
class Group;
class Human;
class Map;
class MapChip;
class TeamData;

/// A cow on the track, which a flying saucer may carry off.
struct Cow : Object {
    float x_ = 0;
    float y_ = 0;
    float h_ = 0;
    float line_ = 0;  ///< Across the track, in percent.
    float pos_ = 0;   ///< Along the lap.
    int frame_ = 0;
};

/// Its operations lie in one source file for each topic below. It caches no game state, canvas or form manager: it asks
/// `App()`, `Canvas::GetInstance()` and `FormManager::GetInstance()` where it needs them.
class RaceForm final : public MyFormBase {
public:
    static constexpr int STATE_PRELIMINARY = 0;
    static constexpr int STATE_SIGNAL = 1;
    static constexpr int STATE_RACE = 2;
    static constexpr int STATE_RESULT = 3;
    static constexpr int STATE_CELEMONY = 4;

    // The steps that `modeStack_` queues.
    static constexpr int MODE_NONE = -1;
    static constexpr int MODE_FADE_IN = 0;
    static constexpr int MODE_FADE_OUT = 1;
    static constexpr int MODE_PRE_CAMERA = 2;
    static constexpr int MODE_OPENWINDOW = 3;
    static constexpr int MODE_PRE_EXEC = 4;
    static constexpr int MODE_PRE_END = 5;
    static constexpr int MODE_RESULT_RACE = 6;
    static constexpr int MODE_RESULT_PRIZE = 7;
    static constexpr int MODE_RESULT_TEAM_POINT = 8;
    static constexpr int MODE_RESULT_TEAM_RANK = 9;
    static constexpr int MODE_RESULT_SPONSOR = 10;
    static constexpr int MODE_RESULT_EXP = 11;
    static constexpr int MODE_GRID_READY = 12;
    static constexpr int MODE_SIGNAL = 13;
    static constexpr int MODE_CELEMONY = 14;
    static constexpr int MODE_WCHAMPCELEMONY = 15;
    static constexpr int MODE_FIN = 16;
    static constexpr int MODE_SCENE_CHANGE = 17;
    static constexpr int MODE_WAIT = 18;
    static constexpr int MODE_RESULT_MATCH = 19;
    static constexpr int MODE_RESULT_RIVAL = 20;
    static constexpr int MODE_RETRY = 21;
    static constexpr int MODE_RESULT_LICENSE = 22;
    static constexpr int MODE_RESULT_FAME = 23;

    // The columns of a racer's row.
    static constexpr int RACERINFO_TEAM = 0;
    static constexpr int RACERINFO_DRIVER = 1;
    static constexpr int RACERINFO_HUMAN_INDEX = 2;
    static constexpr int RACERINFO_PRE_TIME = 3;
    static constexpr int RACERINFO_MEASURE = 4;      ///< 1 while its qualifying lap is being shown.
    static constexpr int RACERINFO_RESULT_TIME = 5;  ///< The largest int for a retirement.
    static constexpr int RACERINFO_RESULT_RANK = 6;
    static constexpr int RACERINFO_RESULT_POINT = 7;
    static constexpr int RACERINFO_RESULT_PRIZE = 8;
    static constexpr int RACERINFO_END = 9;

    // The columns of a team's row.
    static constexpr int TEAMINFO_TEAM = 0;
    static constexpr int TEAMINFO_DRIVERS = 1;
    static constexpr int TEAMINFO_BESTDRIVER = 2;
    static constexpr int TEAMINFO_POINT = 3;
    static constexpr int TEAMINFO_BEFORE_POINT = 4;
    static constexpr int TEAMINFO_BEFORE_RANK = 5;
    static constexpr int TEAMINFO_AFTER_POINT = 6;
    static constexpr int TEAMINFO_AFTER_RANK = 7;
    static constexpr int TEAMINFO_END = 8;

    // The columns of the electric billboard.
    static constexpr int ELBOARD_X = 0;
    static constexpr int ELBOARD_Y = 1;
    static constexpr int ELBOARD_XI = 2;
    static constexpr int ELBOARD_YI = 3;
    static constexpr int ELBOARD_MODE = 4;
    static constexpr int ELBOARD_FRAME = 5;
    static constexpr int ELBOARD_DIR = 6;
    static constexpr int ELBOARD_LOOP = 7;
    static constexpr int ELBOARD_END = 8;

    // The commands of the race script.
    static constexpr int SCR_EVENT = 0;
    static constexpr int SCR_WAIT = 1;
    static constexpr int SCR_SCENE = 2;
    static constexpr int SCR_SPECIAL = 3;

    static constexpr int RESTARTMODE_NONE = 0;
    static constexpr int RESTARTMODE_IN = 1;
    static constexpr int RESTARTMODE_OUT = 2;
    static constexpr int RESTARTMODE_RUN = 3;

    static constexpr int BAR_STATE_START = 0;
    static constexpr int BAR_STATE_MOVE = 1;
    static constexpr int BAR_STATE_END = 2;
    static constexpr int BAR_DIR_LEFT = 0;
    static constexpr int BAR_DIR_RIGHT = 1;

    static constexpr int CMODE_ZOOMIN = 0;
    static constexpr int CMODE_RACERESULT = 1;
    static constexpr int CMODE_WCHAMPION = 2;

    static constexpr int BOTTOM_INFO_BAR = 34;
    static constexpr int CURSOR_HIDE_WAIT = 40;
    static constexpr int PINCH_SACLE_PADDING = MapZoom::PINCH_PADDING;  ///< The dead zone of a pinch.
    static constexpr int DEBUG_INDEX = -1;
    static constexpr std::array CTRLPANEL_BTN_POS = {0, 61, 120, 173};
    /// An entry of `audiences_` is a character's id, or this plus a sponsor's.
    static constexpr int AUDIENCE_SPONSOR = 1000;

    // The map's rectangle on the game view. During a render its size is in map pixels instead.
    static constexpr int VIEW_X = 0;
    static constexpr int VIEW_Y = 0;
    static inline int VIEW_W = 240;
    static inline int VIEW_H = 240 - BOTTOM_INFO_BAR;

    // How far the update or the draw has got, for error reports.
    static inline int errLine_ = 0;
    static inline int exErrLine_ = 0;

    /// An orb on the track.
    struct AubPoint : Object {
        static constexpr int STATE_APPEAR = 0;
        static constexpr int STATE_NORMAL = 1;
        static constexpr int STATE_GET = 2;

        Ref<Human> player_;  ///< The car that it flew out of, if any.
        float vx_ = 0;
        float vy_ = 0;
        float vh_ = 0;
        int toX_ = 0;
        int toY_ = 0;
        int x_ = 0;
        int y_ = 0;
        int h_ = 0;
        int frame_ = 0;  ///< Negative while it waits to appear.
        int state_ = STATE_APPEAR;
        float pos_ = 0;  ///< Along the lap.
        int screenDistance_ = 0;
        int screenFrame_ = 0;
    };

    using Cow = game::Cow;

    struct Bullet : Object {
        int team_ = 0;  ///< It never hits a car of this team.
        float x_ = 0;
        float y_ = 0;
        float h_ = 0;
        int dir_ = 0;
        float speed_ = 0;
        int frame_ = 0;
        // Where its trail has got to.
        float locusX_ = 0;
        float locusY_ = 0;
        float locusH_ = 0;
        int mode_ = 0;
    };

    /// What a retry restores.
    struct Backup;

    /// The visible part of the map; nothing for the static picture.
    using Clip = std::optional<Rect>;

    /// Makes no throwaway instances of other classes ahead of their first use: none of them has anything to set up.
    RaceForm() : MyFormBase(FORMID_RACE) {}

    // ---- Life cycle and flow ----

    /// Sets a race up; it runs again for a retry.
    bool Init() override;
    bool Update() override;
    bool Finish() override;
    bool IsPinchable() override { return true; }
    String ToString() const override;

    /// Step `frameCount` of a frame; false once this form is no longer on top.
    bool _update(int frameCount);
    void ChangeState(int state);
    void SetStateSoftLabel(int state);
    /// For each state, the left and right soft-key labels as indexes into `app::softLabels_`; all empty.
    static constexpr std::array<std::array<int, 2>, 5> softLabels_{};
    /// Enters the next mode of `modeStack_`.
    void NextMode();
    /// 1 for the modes in which the central window shows: `MODE_OPENWINDOW` to `MODE_RESULT_EXP`.
    static constexpr std::array<int, 24> MODEFLAG = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    /// Whether `MODEFLAG` holds 1 for a mode; `MODE_NONE`, outside the table, shows no window.
    static constexpr bool IsWindowMode(int mode) {
        return mode >= 0 && mode < static_cast<int>(MODEFLAG.size()) && MODEFLAG[mode] == 1;
    }
    void SetSkipMode(bool skip);
    void SetRestartMode(int mode);
    bool isSharing() const;

    void backup();
    /// One backup serves one restore.
    void restore();

    // ---- The race ----

    void RaceUpdate();
    /// Fixes the results, and starts to show them.
    void Goal(bool retire);
    // These three are null when there is none.
    Ref<Human> GetFocusCar() const;
    Ref<Human> GetCarObject(TeamData& team) const;
    Array<int> GetTeamInfo(int team) const;

    /// With a null `car` and -1, scatters orbs over the track.
    void MakeAub(Ref<Human> car, int num);
    void MakeCasket(int num);
    void MakeCow(Human& car);
    void ShotBullet(int team, float x, float y, float h, int dir, float rapid);

    // ---- The race script ----

    void ClearScript() { script_.Clear(); }
    void AddCommandWait(int wait);
    void AddCommandEvent(int evtId);
    void AddCommandScene(int on);
    void AddCommandSpecial(const Array<int>& arg);
    Array<int> GetFirstScript() const { return script_.FirstElement(); }
    void Script();

    // ---- Sound. `car` may be null. ----

    /// In percent, by the car's distance from the camera.
    int GetSoundVolume(const Ref<Human>& car);
    void PlaySe(int se, const Ref<Human>& car);
    /// Only for the followed car, while it is close.
    void Vibrator(int64_t ms, const Ref<Human>& car);

    // ---- Ceremonies ----

    void InitCelemony();
    void ChampionshipCelemony();
    bool _celemonyUpdate(int frameCount);
    void _celemonyDraw(Graphics& g);
    void DrawRacqueen(Graphics& g, int x, int y, int rcType, int anim, int dir, int frame);
    void Createconfettis(int scale = 1);

    // ---- Camera and touch ----

    /// The size of the visible map, in map pixels.
    int GetGameWidth() const;
    int GetGameHeight() const;
    int GetScaleMin() const;
    int GetScaleMax() const { return MapZoom::SCALE_MAX; }
    /// By value, in place of a shared `getScaleRange_tmp`.
    std::array<int, 2> GetScaleRange() const { return {GetScaleMin(), GetScaleMax()}; }
    /// Zooms around the centre of the view.
    void SetScale(int scale);
    /// Moves the cursor, and the camera with it.
    void SetCursor(int x, int y);
    /// Moves the camera, and the cursor with it.
    void SetCemeraPosition(int x, int y);
    /// Derives the camera from the cursor.
    void SetCamera();
    /// The point to look at to follow the focused car, by value in place of a shared `getCameraPos_tmp`.
    Point GetCameraPos();
    /// By the direction keys; true when it moved.
    bool MoveCursor();
    /// Where a map point is on the screen, by value in place of a shared `GetScreenLocation_Result`.
    PointF GetScreenLocation(float x, float y) const;
    /// Centres a box of that size on the game area.
    void SetCenterOrigin(Graphics& g, int width, int height);

    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    bool OnTouchEvent(TouchEvent& e) override;
    void OnTouchCamera(int type, int value, TouchEvent& e);

    // ---- Drawing ----

    void Draw(Graphics& g) override;
    void _draw(Graphics& g);
    /// One row of the lap board.
    void DrawTime(Graphics& g, int y, int64_t time, int sebId);
    using MyFormBase::DrawWindow;
    /// The qualifying list and the result tables.
    void DrawWindow(Graphics& g);
    void DrawControlPanel(Graphics& g);
    /// A `useFrame` of -1 offers the retry; from 0 it is being paid for.
    void DrawRetryButton(Graphics& g, int x, int y, int useFrame);
    void ProBottomBar();

    void InitOffscreen();
    void GameScreenLayout(int& width, int& height, Image::Format& format, Image::Filter& filterMode);
    /// The map calls this when it changes. The still picture is made once for a race, and stays.
    void ResetOffscreen() {}
    bool RenderGameScreen(Graphics& g, Offscreen& offscreen);
    bool StaticRender(Graphics& g, Offscreen& offscreen);
    void UpdateAtlasMode();

    // ---- The scene. Bits 0 and 1 of `zlistBits` are the two display lists; `chip`, if any, lends its light. ----

    void MakeZObjects(const Clip& clip);
    void MakeZObjects(Map& map, const Clip& clip);
    void MakeZMapChips(Map& map, const Clip& clip);
    void MakeZMapChip(const Ref<MapChip>& chip, const Clip& clip);
    /// 1 when the two overlap or touch.
    static int GetZListBitsFront(const Rect& clip, const Rect& rect);
    void InsertGameObject(int zlistBits, int type, int id, int depth, int seb, int frame, int x, int y, int flag,
                          const Ref<MapChip>& chip);
    void InsertGameObjectLayer(int zlistBits, int type, int id, int depth, int seb, int frame, int x, int y, int flag,
                               int layer, const Ref<MapChip>& chip);
    // The same with flag 0. The race itself passes a flag.
    void InsertGameObject(int zlistBits, int type, int id, int depth, int seb, int frame, int x, int y,
                          const Ref<MapChip>& chip);
    void InsertGameObjectLayer(int zlistBits, int type, int id, int depth, int seb, int frame, int x, int y, int layer,
                               const Ref<MapChip>& chip);
    /// The main screen's layout overlay has no counterpart in the race: this only looks up the race sprite's frame
    /// and adds nothing. Nothing in the race calls it.
    void DrawLayout(const Ref<MapChip>& mc, int zlist, int x, int y, int seb, int frame, int flag = 0,
                    int depthOffset = 0);
    /// The race has no cursor chip: always null.
    Ref<MapChip> GetCursorChip() const { return nullptr; }
    static Ref<Seb> GetChipSeb(ChipModel& model);
    static Ref<ResourceManager> GetChipResource(ChipModel& model);

    // ---- Fields ----

    int state_ = STATE_PRELIMINARY;
    int frame_ = 0;  ///< Steps since the last change of state.
    int mode_ = MODE_FADE_IN;
    int modeFrame_ = 0;
    Vector<int> modeStack_;  ///< The first is next.
    Vector<Array<int>> script_;
    bool sceneMode_ = false;
    bool stop_ = false;

    // In milliseconds.
    int64_t proTime_ = 0;
    int64_t drawTime_ = 0;
    int64_t controlPanelTime_ = 0;
    int64_t lastUpdateTime_ = 0;
    int frameSkips_ = 0;
    int errFunc_ = 0;     ///< 1 while updating, 2 while drawing.
    bool error_ = false;  ///< Stops the updates.
    bool debugProStop_ = false;

    Ref<EntryData> entry_;
    Ref<CircuitData> circuit_;
    int stage_ = 0;
    int bgm_ = 0;
    int64_t randomSeed_ = 0;
    bool safetyRace_ = false;
    bool championshipCelemony_ = false;  ///< Set before `Init`, it opens the form for that ceremony alone.
    int backupOpenRace_ = 0;             ///< The open race to go back to after such a visit, or -1.

    Array<Ref<Human>> players_;  ///< The player's one or two cars.
    Vector<Ref<Group>> playerGroups_;
    Vector<Ref<Car>> playerCars_;
    Array<Ref<CarData>> defaultCars_;  ///< By rival row; a retry keeps them.
    Array<Ref<Human>> rankCars_;       ///< By place.
    // No `calcRankBuf_`: `RankField` sorts a local list that stands for it.
    Ref<Human> focus_;
    int focusIndex_ = 0;  ///< Into `players_`, or -1.
    bool focusGoal_ = false;
    int focusGoalWait_ = 0;

    Array<Array<int>> racerInfo_;
    Array<Array<int>> teamInfo_;
    // The rows of those two that the window has shown so far.
    Vector<Array<int>> prelimRacers_;
    Vector<Array<int>> resultRacers_;
    Vector<Array<int>> resultTeams_;
    int windowSize_ = 0;  ///< In rows.

    /// The opening position, and the targets of the opening pan and the grid pan: three points in place of three rows
    /// of two ints.
    std::array<Int2, 3> camParam_{};
    int catchStartX_ = 0;
    int catchStartY_ = 0;
    int catchFrame_ = 0;
    int signalMode_ = 0;  ///< -1 hidden, 0 dropping in, 1 counting, 2 lifting away.
    int signalFrame_ = 0;
    int signalTime_ = 0;
    int carInfoFrame_ = 0;

    bool gpResultComment_ = false;
    AudienceManager* audienceMan_ = nullptr;
    Vector<int> audiences_;
    // For each of those: the points still to hand out, the gifts and the animation.
    Array<int> publicity_;
    Array<Vector<Ref<DataPack>>> audienceGifts_;
    Array<Array<int>> audienceParam_;
    int fanPoints_ = 0;
    Vector<Array<int>> expList_;  ///< Rows of 0 and a character.
    // For each of those: the experience still to hand out, the levels gained and the animation.
    Array<int> experience_;
    Array<int> lvupList_;
    Array<int> levelupFrame_;
    int levelupWait_ = 0;
    Ref<Character> expAnalyzer_;
    int expAnalyzeFrame_ = 0;
    int expAnalyzeMode_ = 0;

    bool showRetryButton_ = false;
    bool isRetry_ = false;  ///< The next `Init` is a retry.
    int retryMode_ = 0;     ///< 0 none, 1 paying, 2 restarting.
    int retryFrame_ = 0;
    Ref<Backup> backups_;  ///< Its copy of the events' run counters stands for `backupEventNum_`.

    Vector<Ref<AttentionEffect>> attentionEffects_;
    int attentionUpFrame_ = 0;
    int attentionHopFrame_ = 0;
    Vector<Ref<AubPoint>> aubPoints_;
    Vector<Ref<CasketBox>> caskets_;
    Vector<Ref<Cow>> cows_;
    Vector<Ref<Bullet>> bulltes_;
    Vector<Array<int>> controlTower_;  ///< The tower's goal flashes; element 0 of each counts the steps shown.
    Array<int> electricBuillboard_;    ///< Null when the circuit has none.
    int zawamekiFrame_ = 0;            ///< The envelope of the crowd's murmur.
    int zawamekiInside_ = 0;           ///< 1 while a stand is in view.
    bool useJet_ = false;
    bool useJet2_ = false;

    bool skipMode_ = false;  ///< Fast-forward.
    Array<Array<int>> skipModeInfo_;
    Array<Vector<Array<int>>> skipSmokes_;

    int camX_ = 0;  ///< The map pixel at the top left of the view.
    int camY_ = 0;
    int camVX_ = 0;
    int camVY_ = 0;
    int scale_ = 100;  ///< In percent.
    int pinchScaleValue_ = 0;
    int cursorPressCnt_ = 0;
    int cursorHideWait_ = 0;
    bool tracking_ = true;
    bool touchDragCamera_ = false;
    bool touchBuildDrag_ = false;
    Ref<Offscreen> offScreen_;
    int offScreenWidth_ = 0;
    int offScreenHeight_ = 0;
    int atlasMode_ = 0;
    bool resetOffscreen_ = false;
    bool resetMainDraw_ = false;

    Ref<SubForm> menu_;
    int selMenu_ = 0;  ///< The tab that was touched last: 0 switches cars, 1 opens the menu.
    int barState_ = BAR_STATE_END;
    int barMoveDir_ = BAR_DIR_RIGHT;
    int barMovePos_ = 0;
    int barStartPos_ = 0;
    int barMoveFrame_ = 0;
    int barMaxWidth = 0;
    int speedMeter_ = 0;
    int speedMeterPlayer_ = 0;
    int rapFrame_ = 0;
    int showAllRankWait_ = 0;
    int dforceEvent_ = 0;
    int select_ = 0;
    int fadeFrame_ = 0;
    int fadeType_ = 0;  ///< 1 to black, 2 from black.
    int restartMode_ = RESTARTMODE_NONE;
    int restartFrame_ = 0;
    float restartX_ = 0;

    int celemonyMode_ = CMODE_ZOOMIN;
    int celemonyCamX_ = 0;
    int celemonyCamY_ = 0;
    int celemonyFrame_ = 0;
    int celemonyProcess_ = 0;
    int celemonyMsgFrame_ = 0;
    bool celemonyEnd_ = false;
    Array<Array<int>> winners_;  ///< The racers' rows of the podium.
    Array<int> winnersFrame_;
    int bestPlayer_ = 0;                      ///< The player's best place on the podium, or -1.
    Vector<Array<int>> celemonyAudience_;     ///< Rows of type and bob counter.
    Vector<Array<int>> confettis_ = nullptr;  ///< Rows of x, y, frame and phase.
    Vector<String> celemonyMessage_;          ///< Nothing of the ceremony reads or writes it.
    Array<Array<int>> championCharas_;        ///< Rows of character, slot and kind.
    Array<Ref<Car>> championCars_;
};

}  // namespace game
