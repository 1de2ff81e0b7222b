// The spectators of a race: their stands and seats, their cheering, and the attention that it earns.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "framework/base/rect.h"
#include "framework/base/vector.h"
#include "framework/base/vector3d.h"
#include "game/core/bsp_object.h"
#include "game/core/coordinates.h"

namespace game {

class AudienceChip;
class ChipModel;
class Human;
class Map;
class MapChip;

/// One seat.
class AudienceSpot : public Object, public IBspObject {
public:
    bool GetBspRect(RectF& rect) override;
    Ref<BspKey> GetBspKey() const override { return bspKey_; }
    void SetBspKey(Ref<BspKey> key) override { bspKey_ = std::move(key); }

    /// Frames until it may cheer for this crew again.
    int GetWait(int groupId) const;
    void SetFukidashi(int id);

    Weak<AudienceChip> chip_;
    int x_ = 0;
    int y_ = 0;
    int h_ = 0;
    int fukiId_ = -1;
    int fukiFrame_ = 0;
    int attention_ = 0;                 ///< 0 takes no part.
    std::array<int, 3> succeedWait_{};  ///< By crew.
    std::array<int, 3> failedWait_{};
    int position_ = -1;  ///< The course distance that it watches.
    Ref<BspKey> bspKey_;
};

/// One cell of a stand or of a single place.
class AudienceChip : public Object, public IBspObject {
public:
    // clang-format off
    /// Spectators on the four seats of a stand, by its frame variant.
    static constexpr std::array<Int4, 11> STAND_SPOTS{{
        {0, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 2, 1, 2},
        {2, 1, 2, 1}, {2, 2, 2, 2}, {2, 2, 2, 2}, {2, 3, 2, 3}, {3, 2, 3, 2},
    }};
    // clang-format on

    bool GetBspRect(RectF& rect) override;
    Ref<BspKey> GetBspKey() const override { return bspKey_; }
    void SetBspKey(Ref<BspKey> key) override { bspKey_ = std::move(key); }

    Ref<MapChip> GetChip() const { return Chip; }
    Ref<ChipModel> GetModel() const;

    Ref<MapChip> Chip;
    int Xi = 0;
    int Yi = 0;
    int Level = 0;       ///< How full it is.
    int SightLine = -1;  ///< The side that it faces; -1 for all.
    int X = 0;
    int Y = 0;
    bool IsStand = false;
    bool IsChild = false;  ///< A further cell of a large model.
    Ref<AudienceChip> Child;
    Array<Ref<AudienceSpot>> Spots;
    int LevelMin = 0;
    int LevelMax = 0;
    int Priority = 100;  ///< Its weight when a stand is picked to be filled.
    Ref<BspKey> bspKey_;
};

/// Attention points on their way from a seat to a car.
class AttentionEffect {
public:
    /// In percent, by `Size`.
    static constexpr std::array SIZE_SCALE{80, 90, 100, 120, 140};

    AttentionEffect(float x, float y, float h, float vx, float vy, float vh)
        : X(x), Y(y), H(h), Vx(vx), Vy(vy), Vh(vh) {}

    float X;
    float Y;
    float H;
    float Vx;
    float Vy;
    float Vh;
    int Frame = 0;  ///< Negative delays the start.
    Ref<Human> Car;
    int Mode = 0;
    float X1 = 0.0f;  ///< Three points of the curve that it flies along.
    float Y1 = 0.0f;
    float X2 = 0.0f;
    float Y2 = 0.0f;
    float X3 = 0.0f;
    float Y3 = 0.0f;
    int BFrame = 0;
    int BLength = 0;
    int Points = 1;
    int Size = 0;
};

/// The single manager of the stands, made by `GetInstance`, which holds it in place of a field `instance_`. It keeps
/// no `apdat_`: it asks `App()` where it needs the game state.
class AudienceManager {
public:
    static AudienceManager& GetInstance();

    /// Builds the chips and seats of a circuit and, when it has a race, fills them.
    void Create(Map& map);
    void Init(Map& map);
    /// The bounds of the vertices on the ground plane.
    static RectF GetRect(std::span<const Vector3D> vertices);

    void Update();
    /// Lets the seats that a car has just passed cheer; `focus` for the car that the camera follows.
    void Attention(Human& car, bool focus);
    bool CheckPass(const AudienceSpot& spot, float begin, float end) const;
    void AddAttention(Human& car, bool focus, float x, float y, float h, AudienceSpot& spot);

    Array<Array<Ref<AudienceChip>>> map_;  ///< [yi][xi]
    Vector<Ref<AudienceChip>> list_;
    Vector<Ref<AudienceSpot>> spots_;        ///< Those that take part, in course order.
    Vector<Ref<AudienceSpot>> updateSpots_;  ///< Those with a balloon or a wait running.
    Ref<BspMap<AudienceSpot>> bsp_;
    int audienceTotal_ = 0;
    int seatMax_ = 0;
    std::array<bool, 3> lastBoost_{};  ///< By crew: its car was boosting at the last check.

private:
    void AddPlace(const Ref<MapChip>& mapChip);
};

/// The stands of each fill level, in the order in which they reached it.
using StandsByLevel = std::array<std::vector<Ref<AudienceChip>>, 6>;

/// The stand to raise next, out of `stands` in all: the emptier ones are likelier; null when none was drawn.
Ref<AudienceChip> DrawStand(const StandsByLevel& byLevel, int stands);

}  // namespace game
