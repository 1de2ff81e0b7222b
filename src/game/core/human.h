// Human: the one actor class for all that moves on a map: race cars, and the people and traffic of the base.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "framework/base/vector.h"
#include "framework/base/vector3d.h"
#include "game/core/bsp_object.h"
#include "game/core/coordinates.h"

namespace quorvel {
class InputStream;
class OutputStream;
class ResourceManager;
}  // namespace quorvel

namespace game {

class Building;
class Car;
class CarData;
class Character;
class CornerNode;
class EntryData;
class Group;
class Map;
class PartsData;
class RaceRouteNode;
class RouteMap;
class SkillData;
class StraightNode;
class WallObject;
struct Cow;
enum class SkillScript : int;

/// Positions are map pixels, speeds pixels per frame, angles degrees. A line is a place across the road, in percent of
/// its width. Actors are made by `app::CreateHuman`, which also enters them in the lists. An actor keeps no static
/// `apdat_` or `canvas_`: it asks `App()` and `Canvas::GetInstance()` where it needs them.
class Human : public Object, public IBspObject {
public:
    using RaceRouteNode = game::RaceRouteNode;

    enum class AcquireExpType { Overtake, Cornering, HitCar, HitObject, LastSpurt };

    /// x, y and facing.
    using FootPrint = std::array<int, 3>;
    /// Centre x, centre y and radius.
    using CornerCircle = std::array<float, 3>;
    /// Laid out like a record of the scene list.
    using PaintRecord = std::array<int, 12>;

    static constexpr int TYPE_HUMAN = 0;
    static constexpr int TYPE_VEHICLE = 1;
    static constexpr int TYPE_CARPENTER = 2;
    static constexpr int TYPE_SPECIAL = 3;
    static constexpr int TYPE_CHINDON = 4;  ///< A member of the advertising band.
    static constexpr int TYPE_END = 5;

    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_HIDE = 1;
    static constexpr int STATE_WORK = 2;
    static constexpr int STATE_IDLE = 3;
    static constexpr int STATE_ERASE = 4;

    static constexpr int DIR_UP = 0;
    static constexpr int DIR_RIGHT = 1;
    static constexpr int DIR_DOWN = 2;
    static constexpr int DIR_LEFT = 3;

    // The commands of the script, with their operands.
    static constexpr int SCR_MOVE = 0;        ///< x, y, speed
    static constexpr int SCR_MOVE_STEP = 1;   ///< x, y, speed, side
    static constexpr int SCR_MOVE_ROUTE = 2;  ///< x, y, speed, offset
    static constexpr int SCR_ROTATE = 3;      ///< facing, wait
    static constexpr int SCR_STATE = 4;       ///< state, init
    static constexpr int SCR_REMOVE = 5;
    static constexpr int SCR_WAIT = 6;           ///< frames, stop animation
    static constexpr int SCR_FUKIDASHI = 7;      ///< id, time, delay
    static constexpr int SCR_VISIT = 8;          ///< counter, duration
    static constexpr int SCR_VISIT_READY = 9;    ///< xi, yi
    static constexpr int SCR_HEAP_UP = 10;       ///< counter
    static constexpr int SCR_HEAL = 11;          ///< counter, fraction, tail, total
    static constexpr int SCR_STUDY = 12;         ///< counter, gain, levels
    static constexpr int SCR_CONSTRUCTION = 13;  ///< xi, yi, 0
    static constexpr int SCR_CHINDON = 14;       ///< counter, length, xi, yi

    static constexpr int CORNERINGREVISION_NONE = 0;
    static constexpr int CORNERINGREVISION_LOW = 1;
    static constexpr int CORNERINGREVISION_MIDDLE = 2;
    static constexpr int CORNERINGREVISION_HIGH = 3;
    static constexpr int CORNERINGREVISION_TOP = 4;
    static constexpr int CORNERINGREVISION_END = 5;

    /// The corner speeds of every state of the car, by the five dimensions below and then the course node.
    using CornerSpeedTable = Array<Array<Array<Array<Array<Array<float>>>>>>;

    // The dimensions of the corner-speed table.
    static constexpr int CORNERSPEED_AURA = 0;
    static constexpr int CORNERSPEED_NITRO = 1;
    static constexpr int CORNERSPEED_FLY = 2;
    static constexpr int CORNERSPEED_CORNER = 3;
    static constexpr int CORNERSPEED_AERO = 4;

    // The columns of `GEARTABLE`.
    static constexpr int GEARP_ACCEL = 0;
    static constexpr int GEARP_SPEED = 1;  ///< Where the car shifts up.

    static constexpr std::array<Float2, 9> GEARTABLE{{
        {0.6f, 3.0f},
        {0.3f, 5.0f},
        {0.08f, 7.0f},
        {0.015f, 10.0f},
        {0.01f, 13.0f},
        {0.008f, 16.0f},
        {0.006f, 19.0f},
        {0.004f, 22.0f},
        {0.002f, std::numeric_limits<float>::quiet_NaN()},
    }};

    static constexpr float COMPETESLOW_REVISION = 0.9f;
    static constexpr float STEERING_ANGLE_MAX = 16.0f;
    static constexpr float BASE_SPEED = 2.23f;
    static constexpr float DEFAULT_SPEED = BASE_SPEED;
    static constexpr int STARTDASH_LENGTH = 40;
    static constexpr int ADRENERGIC_LENGTH = 15;
    static constexpr int ADRENERGIC_WAIT = 100;
    static constexpr int ESCAPE_LENGTH = 15;
    static constexpr int ESCAPE_WAIT = 100;
    static constexpr int SIDEBYSIDE_BONUS = 100;
    static constexpr int BSMOKE_RATIO = 25;  ///< The percentage of durability from which a car trails smoke.
    static constexpr int FUKIDASHI_HEIGHT = 2;
    static constexpr int SHOW_RANK_FRAMES = 40;

    // Life cycle.

    Human();
    /// `charaIndex` is a person's character or a car's body.
    Human(int type, int charaIndex);
    void _init();
    void _init(int type, int charaIndex);
    void _setup();
    void Dispose();
    /// Takes over another actor's identity, place, state, script and band data.
    void Copy(const Human& src);
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    /// Effects belong to the effect list of the game; an actor's own two do nothing.
    void AddEffect(int /*type*/, const Array<int>& /*args*/) {}
    void AddEffectSurplus(const Ref<Map>& /*map*/, int /*deckNo*/, int /*xi*/, int /*yi*/, int /*x*/, int /*y*/,
                          int /*value*/) {}

    /// Makes it a race car. Team and driver must be set first; `entry` may be null.
    void SetCar(Ref<Car> car, const Ref<EntryData>& entry);
    void SetPosition(float x, float y, int dir);
    void ChangeState(int state);

    bool GetBspRect(RectF& rect) override;
    Ref<BspKey> GetBspKey() const override { return bspKey_; }
    void SetBspKey(Ref<BspKey> key) override { bspKey_ = std::move(key); }

    // What it is.

    bool Check(int bit) const { return (flag_ & bit) != 0; }
    bool Visible() const { return state_ != STATE_HIDE; }
    Ref<Character> GetCharacter() const;
    int GetGender() const;
    Ref<Character> GetDriver() const { return driver_; }
    Ref<CarData> GetCarData() const;
    /// The band's leader; null for the leader itself.
    Ref<Human> GetChindonTrack() const;
    float GetH() const { return h_ + static_cast<float>(jump_); }
    /// The height of the circuit's ground under it.
    int GetHeight() const;
    bool CheckOnMapchip(int64_t flag, bool ignoreRoad) const;

    // Every frame.

    /// Decides: a race car's speed and steering, or the next errand of an idle actor on the base.
    void Control(int index, float mul);
    void ControlOnBase();
    /// False when the actor is to be removed.
    bool Update(int index);
    void UpdateMove(int index);
    void UpdateWing();
    /// Brakes a town vehicle behind whatever moves ahead of it.
    void UpdateBreak(int index);

    // The steps of a race car's `Update` and `UpdateMove` that belong to its boosts, duels and damage.

    /// Runs the waits and the lengths of the adrenergic and the escape boost.
    void UpdatePositionBoosts();
    void UpdateWind();
    void UpdateDownForce();
    /// A flying saucer catches and lifts cows.
    void UpdateAbduction();
    /// The duel, and a rival's share of a duel nearby.
    void UpdateSideBySide();
    void UpdateCompeteSlow();
    void SpendKers();
    /// Takes whole points of `damage_` off the car's durability; true when that has destroyed it.
    bool ApplyWear();

    // Drawing and speech bubbles.

    void UpdatePaintInfo(int offsetX, int offsetY);
    /// Returns the rectangle by value (none when nothing is drawn), in place of the shared int[4] that it would refill.
    std::optional<Int4> GetBoundingRect();
    Ref<ResourceManager> GetResource() const;
    int GetPopHeadOffset() const;
    bool IsTransform() const;
    int GetFukidashi() const;
    /// False when a more important bubble is up. `draw` picks the one that the drawing pass times.
    bool SetFukidashi(int id, int time, bool draw, int fukiArg);
    bool SetFukidashi(int id, int time, int delay, int fukiArg);

    // The command script. A speed (`rapid`) of 0 is the actor's own.

    /// Runs one tick; false when the actor is to be removed.
    bool Script();
    void ClearScript();
    Array<int> GetFirstScript() const;
    int GetFirstScriptId() const;
    int SearchScript(int code) const;
    /// The facility that the script's construction command names, or null.
    Ref<Building> GetConstructionSite() const;
    /// A command that is added while another runs goes right behind that one.
    void AddCommand(Array<int> command);
    void AddCommandMove(int x, int y, int rapid = 0);
    void AddCommandMove(const Int2& pos, int rapid = 0);
    void AddCommandMoveStep(int x, int y, int rapid, bool side);
    void AddCommandMoveStep(int x, int y, int rapid);
    void AddCommandMoveStep(const Int2& pos, bool side);
    void AddCommandMoveStep(const Int2& pos);
    void AddCommandMoveRoute(int x, int y, int rapid = 0, int offset = 0);
    void AddCommandMoveRoute(const Int2& pos, int rapid = 0, int offset = 0);
    void AddCommandRotate(int dir);
    void AddCommandState(int state, bool init = true);
    void AddCommandRemove();
    void AddCommandWait(int wait, bool stopAnimation = true);
    void AddCommandFukidashi(int fukidashiNo, int time, int delay = 0);
    void AddCommandVisit();
    void AddCommandVisitReady(int xi, int yi);
    void AddCommandHeapUp();
    void AddCommandHeal();
    void AddCommandStudy();
    void AddCommandConstruction(const Building& building);
    void AddCommandChindon(int xi, int yi, int max);

    // Walking.

    /// Heads for a point this tick; true when it is there. A negative speed teleports.
    bool Move(float x, float y, float rapid);
    /// Plans a walk and inserts its moves; returns the last waypoint. `queue` is a further point for its end.
    Int2 MoveStart(int x, int y, int rapid, bool justStop, int offset, Ref<RouteMap> nodeMap = nullptr,
                   std::optional<Int2> queue = std::nullopt);
    /// Inserts two moves along the isometric axes; `side` picks the corner between them.
    void AddMoveCommand(int x1, int y1, int x2, int y2, int rapid, bool side);
    void Smooth(std::vector<Int2>& lines) const;
    static int GetHumanDirect(float vx, float vy);
    static int GetDirect(int x1, int y1, int x2, int y2);
    float GetMoveSpeed() const;

    // Speed, acceleration, gears and grip. A road ratio is in percent.

    /// Speed, acceleration or cornering with the setup and, for a rival, the circuit's ratio.
    int GetRaceSpeck(int speckId) const;
    static float GetMaxRapid(int speed);
    float GetMaxRapid(bool road = false) const;
    static float GetAccel(int accel, float ratio);
    float GetAccel() const;
    float GetBrake() const;
    float GetRoadRatio() const;
    float GetRoadRatio(float x, float y, float h) const;
    float GetRoadRatio(int roadType) const;
    /// -1 in the air.
    static int GetRoadType(float x, float y, float h);
    int GetRoadType() const;
    /// -1 for no ground.
    static int GetGeology(float x, float y, float h, bool ignoreRoad);
    int GetGeology(bool ignoreRoad) const;
    int GetAuraSpeed() const;
    int GetAuraAccell() const;
    int GetAuraTime() const;
    float GetNitroSpeed() const;
    float GetNitroAccell() const;
    int GetNitroSteering() const;
    float GetRankDiffRevision() const;
    float GetCompeteSlowRevision() const;
    float GetStartRevision() const;
    float GetTotalLapsDistance() const;
    int GetGear() const;
    static float GetGearChangeRapid(int gear);
    static float GetGearRevise(int gear);
    float GetGearRevise() const;
    int GetKPH() const;
    int GetMaxKPH() const;
    /// The driver's value of one skill.
    int GetSkillValue(const SkillData& skill) const;
    /// The value of an effect, of driver and car together.
    int GetSkillValue(SkillScript script) const;
    /// The same with another person in the driver's place.
    int GetSkillValue(SkillScript script, const Ref<Character>& person) const;
    int GetSkillValue(const PartsData& parts) const;

    // Cornering.

    static float GetSteering(int curve, int aero, float ratio);
    float GetSteering(bool aura, bool nitro, bool fly, int cornering, int aero, int roadType) const;
    float GetSteering() const;
    static float GetSteeringAngle(float stairing, float rapid);
    float GetSteeringAngle(float rapid) const;
    float GetSteeringAngle() const;
    static float CalcRadius(float speed, float stairing);
    static float CalcSpeed(float radius, float stairing);
    /// Fills the table of the speeds at which this car takes each corner.
    void ResetCornerSpeed();
    Array<float> GetCornerNodeMaxSpeedList(bool aura, bool nitro, bool fly, int cornering, int aero) const;
    float GetCornerNodeMaxSpeed(int course, bool aura, bool nitro, bool fly, int cornering, int aero) const;
    float GetCornerNodeMaxSpeed(int course) const;
    float AdjustLeaveSpeed(float speed) const;
    void ChangeCorneringRevision(int level) { corneringRevision_ = level; }
    bool CheckDrift() const { return driftSection_ != -1; }
    /// 1 while the car has aerodynamic grip.
    int GetAeroLevel() const;

    // Moving along the course.

    /// One step of a race car; always true.
    bool Move(float mul);
    /// The drawn direction 0-7, with drift and spin. Asking also eases the angle of a drift that is ending.
    int GetDirect();
    void RecordPosition();
    /// Recomputes the course progress from the position.
    void UpdateMovingPosition();
    /// How far ahead `car` is, within half a lap either way.
    float GetDistDifference(const Human& car) const;
    void AddGeologySplash(int geology);
    void AddGeologySplash(int geology, float x, float y);
    void ResetCheckPosition();
    void AddCheckPosition();
    /// True when the car is stuck.
    bool CheckIrregularPosition();

    // The racing line.

    int GetThisSection() const;
    void SetTargetSection(int section);
    /// True when the point has passed the node.
    bool CheckNode(const RaceRouteNode& node, float x, float y) const;
    void MakeRoute();
    void RemakeRouteInStraight();
    void RemakeRouteInCorner();
    /// Does nothing: the plan of a bend is made by `MakeRoute` and the remakes.
    void Corner(StraightNode& in, CornerNode& corner, StraightNode& out);
    /// Turns an arc of the plan into a plain turn to the heading of the next straight.
    void StraightenOut(RaceRouteNode& arc);
    bool ChangeLine(int line);
    bool ChangeLine(int line, Ref<Human> pass, Ref<Human> tackle);
    /// True when no car is in the way of a change to `line`.
    bool CheckLineChange(int line) const;
    /// True when the plan's lines are mirrored.
    bool CheckLineReverse() const;
    /// True on unpaved ground beside a paved road.
    bool CheckDart(bool ignoreRoad) const;
    float AdjustLineMoveSpeed(float speed) const;
    int GetLineWidth(float pixel) const;
    /// Starts to pass on whichever side is free; false when neither is.
    bool SwerveAround(Human& target);
    /// The same, unless one of the two is tackling the other.
    bool Avoid(Human& target);
    void ResetCurve() { changeLine_ = -1; }

    // Contact and damage.

    void CollisionCar(float mul);
    void CollisionCar(Human& hit);
    /// Pushes the car sideways, away from one that overlaps it.
    void Rejected();
    float GetHitRadius() const;
    float GetBoundingCircleX() const;
    float GetBoundingCircleY() const;
    static bool CheckHitCircle(const Float2& p1, float r1, const Float2& p2, float r2);
    bool IsSkyCollision() const;
    /// Who caused a contact: 0 this car, 1 the other, -1 both.
    int GetImpact(const Human& hit) const;
    bool IsRocketHeadButt() const;
    void CollisionWall(float mul);
    bool _collisionWall(float mul);
    void Damage(float damage);
    void DamageFrame();
    void DamageCar(float speedDiff);
    void DamageWall(float oldRapid, float newRapid);
    /// With `ANALYSIS_POINT_SHOCK`, what was gathered may turn into research points.
    void AddAnalyzeData(int damage, int shock);
    static constexpr int ANALYSIS_POINT_SHOCK = 100;
    void Destroy();
    void PlaySe(int se);
    void Vibrator(int64_t ms);

    // Boosts and brakes.

    void NitroBoost(bool on);
    void NitroUpdate();
    bool CheckNitro() const { return nitroPower_ > 0; }
    void AddKers(float v);
    void SubKers(float v);
    void UseKers(bool on);
    bool CheckKers() const { return useKers_; }
    void UseUserBrake(bool on);
    void SetBrakeLamp();
    bool CheckAura() const;
    bool CheckAdrenerigicBoost() const;
    float GetSideBySideBonus() const;

    // Experience and attention.

    /// `args` holds the index of the racer overtaken, or the corner's radius.
    void AddAcquireExpValue(AcquireExpType type, const Array<int>& args = nullptr);
    /// The points that a raw value is worth to a mechanic, or to the driver (null).
    int GetAcquireExpFromValue(int ratio, const Ref<Character>& mechanic) const;
    void AddAttention(int up);

    // Identity.

    int id_ = 0;
    int characterIndex_ = 0;
    int type_ = 0;
    int state_ = 0;
    int flag_ = 0;
    int team_ = 0;  ///< 0 is the player's.
    int color_ = 0;
    int belong_ = 0;     ///< The crew of an actor on the base; -1 for traffic.
    int dataRank_ = -1;  ///< A rival's row in the entry.
    bool debug_ = false;
    bool draw_ = false;  ///< It is in the current scene list.
    Ref<BspKey> bspKey_;

    // Position and motion.

    float x_ = 0.0f;
    float y_ = 0.0f;
    float h_ = 0.0f;
    int jump_ = 0;
    float vx_ = 0.0f;
    float vy_ = 0.0f;
    float nvx_ = 0.0f;  ///< The unit heading.
    float nvy_ = 0.0f;
    float exVX_ = 0.0f;  ///< The push from collisions.
    float exVY_ = 0.0f;
    float exSlipstream_ = 0.0f;  ///< 0 to 100.
    float oldX_ = 0.0f;
    float oldY_ = 0.0f;
    float oldVX_ = 0.0f;
    float oldVY_ = 0.0f;
    float oldPaintX_ = 0.0f;  ///< Where it stood when it was last drawn.
    float oldPaintY_ = 0.0f;
    float frameVecX_ = 0.0f;  ///< The car's own velocity of this step.
    float frameVecY_ = 0.0f;
    float odx_ = 0.0f;  ///< Displacement and velocity of the last `Move` to a point.
    float ody_ = 0.0f;
    float ovx_ = 0.0f;
    float ovy_ = 0.0f;
    float rotate_ = 0.0f;  ///< Heading.
    float rapid_ = 0.0f;   ///< Speed.
    float oldRapid_ = 0.0f;
    float baseMaxRapid_ = 0.0f;
    float accel_ = 0.0f;  ///< A town vehicle's share of its speed.
    int dir_ = 0;         ///< 0-3 for people, 0-7 for cars.
    int delayDir_ = 0;
    int delayDirCount_ = 0;
    int headDir_ = 0;  ///< -1 follows the body.
    int frame_ = 0;
    int gear_ = 1;
    Array<Float2> positionList_;  ///< A ring of recent positions.
    int positionIndex_ = 0;
    int positionListNum_ = 0;
    Array<Float2> positionCheckList_;  ///< A longer one, to notice a stuck car.
    int positionCheckIndex_ = 0;
    int positionCheckListNum_ = 0;
    Array<Float2> rotateList_;  ///< A ring of recent headings.
    int rotateIndex_ = 0;
    int rotateListNum_ = 0;

    // Drawing.

    int drawX_ = 0;
    int drawY_ = 0;
    /// Its body, then its effects: one record per drawn piece in a list, not a fixed table of ten rows of numbers.
    std::vector<PaintRecord> paintInfo_;
    int paintNum_ = 0;
    int paintCalcOffsetX_ = 0;
    int paintCalcOffsetY_ = 0;
    int headCenterX_ = 0;  ///< With `headTopY_`, the anchor of marks above it.
    int headCenterU_ = 0;
    int headTopY_ = 0;
    int headTopV_ = 0;
    int overwriteSeb_ = -1;
    bool lamp_ = false;
    int wingCount_ = 0;
    int wingFrame_ = 0;

    // The script and the speech bubbles.

    Vector<Array<int>> script_;
    int insertScriptIndex_ = -1;  ///< -1 appends.
    Int2 moveStart_tmp{};         ///< The end of the last walk planned.
    int fukidashiNo_ = -1;
    int fukidashiTime_ = 0;
    int fukidashiTimeMax_ = 0;
    int fukidashiDelay_ = 0;
    int fukidashiArg_ = 0;
    int drawFukidashiNo_ = -1;
    int drawFukidashiTime_ = 0;
    int drawFukidashiTimeMax_ = 0;
    int drawFukidashiArg_ = 0;

    // Carpenters and the band.

    Weak<Building> carpenterOffice_;
    Vector<FootPrint> chindonFootPrint_ = nullptr;  ///< Newest first.
    int trackOffset_ = 0;                           ///< Which of the leader's footprints it follows.
    int chindonNumber_ = 0;                         ///< 0 leads.
    int chindonReadCnt_ = 0;
    int chindonPlayCnt_ = 0;
    int chindonTalkCnt_ = 0;
    bool chindonCmEnd_ = false;  ///< The advertising is over.
    bool chindonEnter_ = false;  ///< The band has entered the site.

    // The race car.

    Ref<Car> car_;
    Ref<Character> driver_;
    Ref<Group> group_;
    Array<int> speck_;  ///< The car's specs for this race.
    Array<int> partsPerformances_;
    int fuelSpeckRatio_ = 100;
    int orgDurability_ = 0;
    int oldAnalyzeDurability_ = 0;
    int analyze_ = 0;
    Vector<int64_t> analysisPoints_;  ///< The distances at which it gathers data, ascending.
    float damage_ = 0.0f;             ///< In thousandths of a durability point.
    bool destroy_ = false;
    int destroyFrame_ = 0;
    int destroyRank_ = 0;
    int downForce_ = 0;  ///< 0 to 20.
    /// [aura 2][nitro 2][fly 2][cornering level 5][aero 2][course node]; only the corners' entries are filled.
    CornerSpeedTable cornerNodeMaxSpeed_;

    // Course progress.

    int targetSection_ = 0;  ///< The course node that it drives toward.
    int targetSectionInLine_ = 0;
    int targetSectionClipLine_ = 0;
    int targetSectionOutLine_ = 0;
    int targetSectionInLineBase_ = 0;  ///< Before drift or nitro changed it.
    int targetSectionClipLineBase_ = 0;
    int targetSectionOutLineBase_ = 0;
    int checkPoint_ = 0;
    int checkPointLoop_ = 0;
    float movingLine_ = 0.0f;
    float movingPosition_ = 0.0f;       ///< Within the lap, from the first checkpoint.
    float movingTotalPosition_ = 0.0f;  ///< In the whole race, from the start line.
    float attentionPosition_ = 0.0f;
    float lastAttentionPosition_ = std::numeric_limits<float>::quiet_NaN();
    Vector3D courseNormal_;
    Float2 centerLinePosition_{};

    // Laps, rank and goal.

    Array<int64_t> lapTime_;  ///< Milliseconds, by lap.
    int thisLap_ = 0;
    bool startLine_ = false;  ///< It has crossed the start line.
    bool measureTime_ = false;
    float lapTotalMovePosition_ = 0.0f;
    int rank_ = 0;  ///< 0 leads; -1 before the grid is set.
    int showRankWait_ = 0;
    int grid_ = 0;
    bool goal_ = false;
    bool goalReserve_ = false;
    int goalFrame_ = 0;
    int goalTime_ = -1;
    float goalCamX_ = 0.0f;
    float goalCamY_ = 0.0f;
    float goalX_ = 0.0f;
    float goalY_ = 0.0f;

    // The racing line and the cars around.

    Vector<Ref<RaceRouteNode>> route_;  ///< The next node first.
    CornerCircle minCircle_{};
    CornerCircle maxCircle_{};
    CornerCircle thisCircle_{};
    /// The last fit, while the plan follows it; empty marks that there is none, where clearing the first point would
    /// (nothing reads the other two without the first).
    std::optional<std::array<Vector3D, 3>> triangle_;
    int changeLine_ = 0;  ///< The line that it is changing to, or -1.
    int changeLineTime_ = 0;
    int changeLineWait_ = 0;
    Weak<Human> passCar_;
    Weak<Human> tackleCar_;
    Weak<Human> frontCar_;
    Weak<Human> backCar_;
    int tackleCount_ = 0;
    int tackleWait_ = 0;
    int tackleFinWait_ = 0;
    int tackleSlowWait_ = 0;
    int tacklePutCount_ = 0;
    bool startStraight_ = false;  ///< No straight has been its target yet.
    bool startStriaght_ = false;  ///< Cleared at the end of an arc; not the flag above.
    bool startCornering_ = false;
    bool drift_ = false;
    int driftFrame_ = 0;
    int driftDelay_ = 0;
    float driftRotate_ = 0.0f;
    int driftSection_ = 0;  ///< -1 when no drift is planned.
    int breakFrame_ = 0;

    // Factors on its speed.

    float rankDiffRevision_ = 0.0f;
    int rankDifRevChange_ = 0;
    float betweenRevision_ = 0.0f;
    int betweenDistance_ = 0;
    float startRevision_ = 0.0f;
    float learningRevision_ = 0.0f;
    int corneringRevision_ = 0;
    int competeFrame_ = 0;
    int competeSlow_ = 0;  ///< A rival backs off while this runs.
    int startFrames_ = 0;
    int startDashFrame_ = 0;
    float gridDashRatio_ = 0.0f;
    float sideBySideFrame_ = 0.0f;
    float sideBySidePower_ = 0.0f;
    int sideBySideBonus_ = 0;
    Weak<Human> sideBySideTarget_;
    float aroundSideBySideBonus_ = 0.0f;
    int aroundSideBySideFrame_ = 0;

    // Nitro.

    bool nitroSwitch_ = false;
    float nitroConsume_ = 0.0f;  ///< Burnt per step.
    float nitroBuffer_ = 0.0f;   ///< Burnt since ignition.
    int nitroPower_ = 0;         ///< 100 while it burns, then fading.
    int nitroFrame_ = 0;
    int nitroIgnitionFrame_ = 0;
    int nitroIgnitionPower_ = 0;
    int nitroResidualLength_ = 0;
    int nitroResidualFrame_ = 0;
    float nitroBoostRotate_ = 0.0f;
    int nitroBoostDir_ = 0;

    // Other boosts, brakes and effects.

    int turboFrame_ = 0;
    int turboRatio_ = 0;
    int rocketFrame_ = 0;
    int rocketRatio_ = 0;
    bool useKers_ = false;
    float kersBuffer_ = 0.0f;
    float chargeKers_ = 0.0f;
    int kersFrame_ = 0;
    int kersBrake_ = 0;
    bool userBrake_ = false;
    bool checkBrake_ = false;
    int checkBrakeFrame_ = 0;
    bool brakeLamp_ = false;
    int brakeLampFrame_ = 0;
    int auraFrame_ = 0;
    int adrenergicWait_ = 0;
    int adrenergicBoost_ = 0;
    int escapeWait_ = 0;
    int escapeBoost_ = 0;
    bool lastSpurt_ = false;
    bool isWind_ = false;
    int windFrame_ = 0;
    int windEndFrame_ = 0;
    int windLoopFrame_ = 0;
    Array<int> shots_;  ///< The age of each shot, or -1.
    bool shooting_ = false;
    int acquireCasketFrame_ = 0;
    int cattleMutilation_ = 0;  ///< Steps of lifting `cow_`.
    Ref<Cow> cow_;

    // Collisions.

    int blow_ = 0;  ///< The step of being knocked away; 0 for none.
    int blowTime_ = 0;
    int blowScale_ = 0;
    bool blowSpin_ = false;
    int hitSeFrame_ = 0;
    int irregularWait_ = 0;
    int irregularCount_ = 0;  ///< Contacts with a wall in a row.
    Vector3D _collisionWall_hit;
    Ref<WallObject> _collisionWall_HitWall;
    float _collisionWall_Length = 0.0f;
    Array<float> hitLine_;  ///< The last wall hit, for the debug view.
    int smokeFrame_ = 0;
    int geoFrame_ = 0;

    // Experience and attention.

    int acquireExpValue_ = 0;  ///< The raw value of this race.
    int acquireExpLast_ = 0;   ///< Points announced so far.
    int acquireExpAdd_ = 0;    ///< Announced but not yet in the total.
    int acquireExpTotal_ = 0;
    int acquireExp_ = 0;  ///< What the pop-up shows.
    int acquireExpFrame_ = 0;
    Array<Int2> acquireExpCount_;  ///< By racer; the first counts overtakes.
    int acquireExpHitCarWait_ = 0;
    int acquireExpHitCarCount_ = 0;
    int acquireExpHitObjWait_ = 0;
    int acquireExpHitObjCount_ = 0;
    int acquireCornerFailed_ = 0;
    int circleTime_ = 0;
    int attention_ = 0;
    int attentionAdd_ = 0;
    int attentionFrame_ = 0;
    int aubFrame_ = 0;
    int aubFrameLength_ = 0;
};

}  // namespace game
