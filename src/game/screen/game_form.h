// GameForm: the main screen, which shows the team's base and runs its simulation.
#pragma once

#include <array>
#include <exception>
#include <optional>
#include <vector>

#include "framework/base/point.h"
#include "framework/base/rect.h"
#include "framework/base/vector.h"
#include "framework/base/vector3d.h"
#include "framework/render/image.h"
#include "game/core/scene_record.h"
#include "game/screen/map_zoom.h"
#include "game/screen/my_form_base.h"
#include "runtime/runtime.h"

namespace quorvel {
class JThread;
class Offscreen;
class ResourceManager;
class Seb;
}  // namespace quorvel

namespace game {

template <class T>
class BspMap;
class ChipModel;
class EntryData;
class GameObject;
class Group;
class Human;
class ItemData;
class Map;
class MapChip;
class MapChipF;
class PopupPanel;
class ShopPanel;
class Store;

/// Its operations lie in one source file for each topic below.
class GameForm final : public MyFormBase {
public:
    static constexpr int STATE_START = 0;  ///< The opening sequence, each time the base is entered.
    static constexpr int STATE_MAIN = 1;
    static constexpr int STATE_PROGRAM = 2;    ///< Browsing the circuits of the entered race.
    static constexpr int STATE_TRANSPORT = 3;  ///< The journey to the circuit.
    static constexpr int STATE_MOVING = 4;     ///< Relocating the base.
    static constexpr int STATE_FADEIN = 5;
    static constexpr int STATE_BUILD = 6;
    static constexpr int STATE_BUILD_ROAD = 7;
    static constexpr int STATE_DESTRUCT = 8;
    static constexpr int STATE_REPLACE = 9;     ///< Moving a facility.
    static constexpr int STATE_CATCH = 10;      ///< The cursor glides onto a chip.
    static constexpr int STATE_EXTENTION = 11;  ///< The plot grows.

    static constexpr int DLGID_RACE_READY = 100;
    static constexpr int DLGID_LOGIN_RETRY = 100;
    static constexpr int DLGID_BUILD = 106;  ///< Build without a road?

    static constexpr int THSTATE_NONE = 0;
    static constexpr int THSTATE_RUN = 1;
    static constexpr int THSTATE_OK = 2;
    static constexpr int THSTATE_NG = 3;
    static constexpr int THMODE_INIT = 0;
    static constexpr int THMODE_ASYNC = 1;
    static constexpr int THMODE_MATCH = 2;

    // The halves of a relocation, in `movingMode_`.
    static constexpr int MOVING_LEAVE = 0;
    static constexpr int MOVING_ARRIVE = 1;

    /// The key of the popup messages that explain a build mode.
    static constexpr int POPUP_KEY_BUILD = 100;

    // What the placement test says.
    static constexpr int BUILDINFO_OK = 0;
    static constexpr int BUILDINFO_NG = 1;
    static constexpr int BUILDINFO_YET = 2;
    static constexpr int BUILDINFO_EXIST = 3;
    static constexpr int BUILDINFO_WALL = 4;
    static constexpr int BUILDINFO_EQUAL_PLACE = 5;

    // The cells of `buildPermissions_`.
    static constexpr int PERMISSION_NONE = 0;
    static constexpr int PERMISSION_BUILD = 1;
    static constexpr int PERMISSION_LINKED = 2;

    // The stocks whose shown values roll toward their real ones.
    static constexpr int DISPLAY_POINT = 0;
    static constexpr int DISPLAY_FUEL = 1;
    static constexpr int DISPLAY_NITRO = 2;
    static constexpr int DISPLAY_GRAIN = 3;
    static constexpr int DISPLAY_END = 4;

    static constexpr int TOP_INFO_BAR = 20;
    static constexpr int BOTTOM_INFO_BAR = 20;
    static constexpr int BOTTOM_INFO_BAR_MAX = 36;
    static constexpr int CURSOR_HIDE_WAIT = 40;
    static constexpr int PINCH_SACLE_PADDING = MapZoom::PINCH_PADDING;  ///< The dead zone of a pinch.

    // The map's rectangle on the game view. During the dynamic pass its size is in map units instead.
    static constexpr int VIEW_X = 0;
    static constexpr int VIEW_Y = TOP_INFO_BAR;
    static inline int VIEW_W = 240;
    static inline int VIEW_H = 240 - TOP_INFO_BAR;

    /// The visible part of the map in the dynamic pass; nothing in the static one.
    using FrontClips = std::optional<Rect>;

    /// Like every form, it keeps no `app_`, `apdat_`, `canvas_` or form manager: it asks `App()`,
    /// `Canvas::GetInstance()` and `FormManager`'s instance where it needs them. Nor does it keep the int[10] work log
    /// or the camera's two int[2] work arrays: the routines that would refill them use locals and return values.
    GameForm();

    // ---- Life cycle ----

    bool Init() override;
    bool Update() override;
    bool Finish() override;
    bool ProcessEvent(const AppEvent& evt) override;
    bool IsPinchable() override { return true; }
    String ToString() const override;
    /// The object's identity hash.
    int GetHashCode() const;

    void ThreadStart(int thMode);
    void Run();
    /// Asks the server for the latest version, on a thread of its own.
    void UpdateVersion();
    void PlayBGM();

    // ---- The control loop ----

    bool _update();
    void ChangeState(int state);
    /// Placing, paving, demolishing or moving, with the map cursor.
    bool IsCursorMode() const { return state_ >= STATE_BUILD && state_ <= STATE_REPLACE; }
    void SetStateSoftLabel(int state);
    /// The left and right soft-key labels of each state, as `SOFT_` indexes, before the changes that
    /// `SetStateSoftLabel` makes for what the state is doing.
    static const std::array<std::array<int, 2>, 12> softLabels_;
    void ProgramMode();
    void TransportMode();
    /// Builds or moves the chosen model at the cursor.
    void BuildRun();

    // ---- The simulation tick ----

    /// False when the tick did not run.
    bool _update(int frameCount);
    void ProgressTime(int add, int frameCount);
    /// True when a new day has begun.
    bool UpdateBootDays();
    /// Restocks the goods that arrive at 6:00 and 18:00.
    void UpdateArrivalItem();
    void UpdateNotifyValue();
    /// Books the result of the race that has just been run.
    void RaceResult();

    // ---- The crews' work ----

    void UpdateGroupWork(bool timeOnly);
    /// Brings real-time work up to now; true when it is finished, or the crew is empty.
    bool ProgressGroupWork(Ref<Group> group, bool complete);
    /// Spends the crews' spare time during a pause on repairs.
    void BackgroundRepair();
    void ProgressRepair(int64_t nowTime);
    /// The balloons and effects of a development step that went well (1) or badly (-1).
    void DevelopBonus(Group& group, int bonus);

    // ---- Actors ----

    /// With a room object that carries it.
    Ref<Human> CreateHuman(int type, int charaIndex);
    void RemoveHuman(Ref<Human> human);
    /// Random arrivals of the next three kinds.
    void Appear();
    void AppearCar();
    void AppearPasser();
    void AppearWorker();
    /// False when the advertising band is there already.
    bool AppearChindon();
    /// Fills the base with actors.
    void ResetPasser();

    // ---- Room objects. A `type` of -1 is any; `data` is the actor, person or car that an object stands for. ----

    Vector<Ref<GameObject>> GetRoomObjects() const { return gameObjects_; }
    Array<Ref<GameObject>> GetRoomObjects(int type) const;
    Ref<GameObject> GetRoomObject(int type) const;
    Ref<GameObject> GetRoomObject(int type, const Ref<Object>& data) const;
    Ref<GameObject> GetRoomObject(const Ref<Object>& data) const { return GetRoomObject(-1, data); }
    bool ExistRoomObject(int type) const { return GetRoomObject(type) != nullptr; }
    bool ExistRoomObject(int type, const Ref<Object>& data) const { return GetRoomObject(type, data) != nullptr; }
    bool ExistRoomObject(const Ref<Object>& data) const { return GetRoomObject(data) != nullptr; }
    bool CheckTouchableRoomObject(int type) const;
    bool CheckTouchableRoomObject(const Ref<Object>& data) const;
    void RemoveRoomObject(int type);
    /// Makes, moves or removes the fixed ones: the owner, the garbage can, the transporter and the guests.
    void UpdateFactoryObjects();

    // ---- Camera and touch ----

    /// The size of the visible map, in map units.
    int GetGameWidth() const;
    int GetGameHeight() const;
    int GetScaleMin() const;
    int GetScaleMax() const { return MapZoom::SCALE_MAX; }
    /// Returned by value in place of the shared `getScaleRange_tmp`.
    std::array<int, 2> GetScaleRange() const { return {GetScaleMin(), GetScaleMax()}; }
    /// Zooms around the centre of the view.
    void SetScale(int scale);
    /// Moves the cursor, and centres the camera on it.
    void SetCursor(int x, int y);
    /// Moves the camera, and puts the cursor at its centre.
    void SetCameraPosition(int x, int y);
    /// Centres it on the main building.
    void ResetCamera();
    /// A phone's screen never changes its size; a desktop window does, whenever the player resizes it. So on this
    /// platform the camera keeps its centre, as it does in a zoom, when the window's size has changed, and the cursor
    /// stays where it is. When only the soft keys hide or return, the camera keeps its corner, as on the phone.
    void KeepViewCentre();
    /// Keys, edge scrolling and inertia; true when something moved.
    bool MoveCursor(bool key = true);
    /// Glides onto a chip without leaving the build mode.
    void StartCatch2(Ref<MapChip> mc);

    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    // False when the event was taken.
    bool OnTouchEvent(TouchEvent& e) override;
    bool OnTouchShopPanel(TouchEvent& e);
    bool OnTouchFactoryInfo(TouchEvent& e);
    void OnTouchCamera(int type, int v, TouchEvent& e);
    /// The `MapChip` or `GameObject` at a map point, or null.
    Ref<Object> GetTouchObject(int x, int y);
    bool CheckTouchChindon(int x, int y);
    bool CheckTouchCell(int xi, int yi, int tx, int ty);
    bool CheckTouchEnable() const;
    // What the last press picked, when it is of that kind.
    Ref<GameObject> GetSelectObject() const;
    Ref<MapChipF> GetSelectMapChip() const;

    // ---- Building, moving and demolishing. `no` and `id` are chip models; cells are column and row. ----

    bool BuildMode(int no, bool focusCamera);
    bool BuildMode(int no, bool init, bool focusCamera);
    bool BuildMode(int no, bool init, Ref<MapChip> replace, bool focusCamera);
    bool BuildMode(int no, bool init, Ref<MapChip> replace, int frame, bool focusCamera);
    bool ReplaceMode(Ref<MapChipF> from);
    bool DestructMode(bool focusCamera);
    void MovingMode();
    void ExtentionMode(int lines);
    void RotateBuildModel();
    /// What follows any change to the base.
    void BuildAfter();
    // Steps of building that have nothing to do.
    void AutoRotateBuilde() {}
    void BuildBefore() {}
    void SetBuildCamera() {}

    /// A `BUILDINFO_`. `replace` is the facility that is being moved.
    int GetBuildPossible(int id, int xi, int yi, const Ref<MapChip>& replace = nullptr, bool once = false);
    int GetBuildPossible(int id, int xi, int yi, bool once) { return GetBuildPossible(id, xi, yi, nullptr, once); }
    bool IsBuildPossible(int id, int xi, int yi, const Ref<MapChip>& replace = nullptr) {
        return GetBuildPossible(id, xi, yi, replace) == BUILDINFO_OK;
    }
    static String GetBuildImpossibleExplain(int info);
    void UpdateBuildPermissions(const Ref<MapChip>& replace = nullptr);
    /// Whether such a facility would reach a road that leads to the gate.
    bool CheckLink(MapChip& sel, ChipModel& build) const;

    /// The cell under the cursor, returned by value in place of the shared `getCurCellLocation_tmp`.
    std::array<int, 2> GetCurCellLocation() const;
    /// Null outside the map.
    Ref<MapChipF> GetCursorChip() const;
    /// The cells of the straight line from the road's start to the cursor.
    Vector<Array<int>> GetBuildRoadList() const;
    int GetBuildRoadPrice(int modelNo);
    /// The chips that demolishing the line removes: those of that model, above the main building's row.
    Vector<Ref<MapChip>> GetDestructRoadChips(int modelNo) const;
    int GetDestructRoadPrice(int modelNo);
    /// The end of the line that is not its start.
    std::array<int, 2> GetBuildRoadLastLocation() const;
    Ref<MapChip> GetBuildRoadLast() const;

    using MyFormBase::Push;
    /// Opens the offer of `SubForm::MakeDialog(text, itemId, num)`.
    bool Push(const String& text, int itemId, int64_t num);

    // ---- The map view ----

    void Draw(Graphics& g) override;
    void _draw(Graphics& g);
    /// The dynamic pass; true when it drew.
    bool RenderGameScreen(Graphics& g, Offscreen& offscreen);
    bool StaticRender(Graphics& g, Offscreen& offscreen);
    /// The size and the pixels of the picture that the map is rendered into.
    void GameScreenLayout(int& width, int& height, Image::Format& format, Image::Filter& filter) const;
    /// Call it whenever the still part of the map's picture changes.
    void ResetOffscreen() { resetOffscreen_ = true; }
    void UpdateAtlasMode();
    /// A chip's sprite and the package that holds it, as the chip gives them.
    Ref<Seb> GetChipSeb(const MapChip& mc) const;
    Ref<ResourceManager> GetChipResource(const MapChip& mc) const;

    // ---- The scene. Bit 0 of `zlistBits` is the dynamic list, and bit 1 the static one. ----

    static constexpr int ZLISTBIT_DYNAMIC = 1;
    static constexpr int ZLISTBIT_STATIC = 2;

    void MakeZObjects(Map& map, const std::vector<Ref<Human>>& humans, const FrontClips& frontClips);
    void MakeZMapChips(Map& map, const FrontClips& frontClips);
    /// Both return the first record that they inserted, which holds until the next insertion, or null. `chip`, which
    /// may be null, lends its light. The first cuts a sprite into its depth slices.
    static app::SceneRecord* InsertGameObject(int zlistBits, int type, int id, int depth, int seb, int frame, int x,
                                              int y, int flag, const MapChip* chip);
    static app::SceneRecord* InsertGameObjectLayer(int zlistBits, int type, int id, int depth, int seb, int frame,
                                                   int x, int y, int flag, int layer, const MapChip* chip);
    /// The same with flag 0.
    static app::SceneRecord* InsertGameObjectLayer(int zlistBits, int type, int id, int depth, int seb, int frame,
                                                   int x, int y, int layer, const MapChip* chip) {
        return InsertGameObjectLayer(zlistBits, type, id, depth, seb, frame, x, y, 0, layer, chip);
    }
    /// The dynamic list's bit when `rect` is in view.
    static int GetZListBitsFront(const FrontClips& frontClips, const Rect& rect);
    static bool GetZListBitsFront(const FrontClips& frontClips, int x, int y, int width, int height);
    /// The same, but everything belongs to a static pass.
    static int GetZListBits(const FrontClips& frontClips, const Rect& rect);
    /// The static list's bit in a static pass.
    static int GetZListBitsBack(const FrontClips& frontClips, const Rect& rect);

    // ---- Overlays and the race programme ----

    void DrawMain(Graphics& g);
    void DrawTopBar(Graphics& g);
    /// The three tabs along the bottom edge.
    void DrawFactoryInfo(Graphics& g, bool active);
    int GetFactoryInfoHeight() const;
    /// Centres a 240 x 240 square on the game area; with `bar`, a little lower.
    void SetCenterOrigin(Graphics& g, bool bar);
    /// Loads the chart pictures of the entry's circuits into `imgCircuits_`, each course and stage once.
    void _loadChart(EntryData& entry);
    /// Only forwards to `_loadChart`.
    void LoadChart(EntryData& entry);
    void DisposeChart();
    bool isSharing() const;

    // ---- Fields ----

    int state_ = STATE_START;
    int frame_ = 0;          ///< Since the last change of state.
    int startFrame_ = 0;     ///< Frames drawn since the base was entered.
    int eventWait_ = 0;      ///< Ticks before facilities may raise events.
    bool init_ = false;      ///< What is done once in a run has been done.
    bool backRace_ = false;  ///< The race is returning to this screen.
    // How far the update has got, for error reports.
    int errFunc_ = 0;
    int errLine_ = 0;

    Ref<SubForm> menu_;
    Ref<ShopPanel> shopPanel_;
    Ref<PopupPanel> popupPanel_;
    int select_ = 0;
    int select2_ = 0;
    int focusCount_ = 0;
    int idleWait_ = 0;            ///< Reset with the counters on entering; nothing waits on it.
    Array<int> raceNoticeFrame_;  ///< Two frames, reset on entering; nothing reads them.
    Ref<Store> store_;            ///< The warehouse, from entering on.

    Vector<Ref<GameObject>> gameObjects_;
    Ref<BspMap<Human>> bspHuman_;  ///< Finds the actors by place; null while the screen is not up.
    Vector<Ref<Human>> passerCars_;
    /// The pictures pinned as the base opens: what the room may show at any time, the actors on the map as they are
    /// reset, and the passing traffic, which must never wait for its picture.
    Vector<Ref<Object>> roomCars_;
    Vector<Ref<ItemData>> popEggs_;  ///< Laid since the last notice.
    int entryMapType_ = 1;

    // By `DISPLAY_`: the value on show, and the value and time from which it started to roll.
    std::array<int, DISPLAY_END> displayValue_{};
    std::array<int, DISPLAY_END> displayBegin_{};
    std::array<int64_t, DISPLAY_END> displayTime_{};
    int pullFactoryInfoFrame_ = 0;  ///< 0 to 3.
    // For each crew, the three figures of its car in development, their last gains and the age of those.
    Array<Array<int>> showCarStatus_ = MakeGrid<int>(4, 3);
    Array<Array<int>> showCarStatusAdd_ = MakeGrid<int>(4, 3);
    Array<Array<int>> showCarStatusFrame_ = MakeGrid<int>(4, 3);
    int vsFriendId_ = 0;  ///< The challenger on show.
    int vsTime_ = 0;

    int mainFrame_ = 0;
    int shopSaleFrame_ = 0;
    int bootDayCheckFrame_ = 0;
    int seasonFrame_ = 0;
    int rackMoneyCount_ = 0;  ///< Ticks for which the team has been short of money.
    int wayCheckTime_ = 0;
    int lastCheckRank_ = 0;
    Array<int> lastCheckTechnology_;
    int64_t lastLaboUpgradePopup_ = 0;
    int64_t loginNewsDate_ = 0;  ///< 0 for never.
    bool playChime_ = false;     ///< The transporter's arrival has been rung in.

    // The job thread and the version thread write these and the UI thread reads them: plain fields, since every
    // thread that reads or writes them holds the world lock.
    Ref<JThread> th_;
    std::exception_ptr thExp_;
    int thState_ = THSTATE_NONE;
    int thMode_ = THMODE_INIT;
    Ref<Object> thResult_;  ///< Null: the match-race job brings nothing back but the state.
    bool initialMatchUpdate_ = true;
    Ref<JThread> threadVersion_;
    int64_t lastCheckVersionTime_ = 0;
    int latestVersion_ = 0;

    int selectCircuit_ = 0;
    // The race programme's view, which every change of circuit resets; nothing else reads it.
    int mapViewX_ = 0;
    int mapViewY_ = 0;
    int mapViewFrame_ = 0;
    int mapViewMode_ = 0;
    int transportFrame_ = 0;
    int transportFade_ = 0;
    Array<Array<Ref<Image>>> imgCircuits_;  ///< Charts by course and stage.
    int movingMode_ = 0;
    int movingFrame_ = 0;
    Array<int> extentionRange_;  ///< The plot before it grows: x, y, width and height in cells.
    int extentionLines_ = 0;

    int buildNo_ = 0;  ///< The model being placed, or -1.
    int buildFrame_ = 0;
    bool buildRotate_ = false;
    Array<Array<int>> buildPermissions_;  ///< By row and column.
    int buildEffectX_ = 0;
    int buildEffectY_ = 0;
    int buildEffectWait_ = 0;
    int replaceFromX_ = 0;  ///< The cell of the facility being moved, or -1.
    int replaceFromY_ = 0;
    int buildRoadStartX_ = 0;  ///< The cell at which a line begins, or -1.
    int buildRoadStartY_ = 0;
    int destructRoadModel_ = 0;
    int constructBlinkWait_ = 0;
    int buildTouchFrame_ = 0;

    int camX_ = 0;  ///< The map point at the top left of the view.
    int camY_ = 0;
    /// The view's width and height in map points when the camera was last placed; 0 before.
    std::array<int, 2> cameraView_{};
    std::array<int, 2> windowSize_{};  ///< The canvas's size at the last update; 0 before.
    int initCamX_ = 0;
    int initCamY_ = 0;
    int scale_ = 0;  ///< In percent.
    int pinchScaleValue_ = 0;
    int cursorHideWait_ = 0;
    int cursorPressCnt_ = 0;
    Ref<Human> focus_;
    bool trackingFocus_ = false;
    Ref<MapChip> catchMapChip_;
    int catchFrame_ = 0;
    int catchStartCursorX_ = 0;
    int catchStartCursorY_ = 0;
    bool isBuildTrack_ = false;

    Ref<Object> selectTouchObject_;  ///< A `MapChip` or a `GameObject`.
    int selectTouchFrame_ = 0;
    Vector3D touchCameraSpeed_;  ///< Map units an update; z is the map's vertical.
    Vector3D touchCameraDecimal_;
    std::vector<Point> touchCameraPoint_;  ///< The latest steps of a drag, newest first.
    bool touchDragCamera_ = false;
    bool touchBuildDrag_ = false;  ///< The press drags the cursor instead.
    int touchBuildDragFrame_ = 0;
    int buildDownX_ = 0;
    int buildDownY_ = 0;
    bool buildLock_ = false;            ///< The press has hardly moved yet.
    bool touchCursorRevision_ = false;  ///< The cursor has left the centre of the view for a touched point.

    Ref<Offscreen> offGameScreen_;
    bool resetOffscreen_ = false;
    bool deactiveRenderGameScreen_ = false;  ///< Rendered once while covered, and now pausing.
    int atlasMode_ = 0;
    // What is in view; kept so that a frame allocates nothing. The list's size stands for `drawMapChipCount_`.
    std::vector<Ref<MapChip>> drawMapChips_;
    std::vector<Ref<Human>> drawHumans_;
};

}  // namespace game
