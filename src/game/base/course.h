// The geometry of a circuit: its ring of straights and corners, the checkpoints that measure it, and its walls.
// Points are vectors whose x and z are the map's x and y. A heading is an index into `ROTATE8VECTOR`.
#pragma once

#include <array>
#include <optional>

#include "framework/base/rect.h"
#include "framework/base/vector3d.h"
#include "game/core/bsp_object.h"

namespace game {

class Map;

class CourseNode : public Object {
public:
    static constexpr int TYPE_STRAIGHT = 0;
    static constexpr int TYPE_CORNER = 1;

    explicit CourseNode(const Ref<Map>& map) : map_(map) {}
    virtual int GetNodeType() const = 0;

    Weak<Map> map_;
};

/// The track between two course points.
class StraightNode : public CourseNode {
public:
    using CourseNode::CourseNode;
    int GetNodeType() const override { return TYPE_STRAIGHT; }

    int rotate_ = -1;                 ///< Heading.
    std::array<Vector3D, 2> inside_;  ///< Start and end on the inside course line.
    std::array<Vector3D, 2> outside_;
    int width_ = 0;
    int length_ = 0;
    Vector3D normal_;
};

/// The bend at one course point.
class CornerNode : public CourseNode {
public:
    using CourseNode::CourseNode;
    int GetNodeType() const override { return TYPE_CORNER; }

    /// True when the outside course line is this bend's inner edge.
    bool CheckReverse() const;

    int inAngle_ = 0;  ///< Heading of the straight that enters.
    int outAngle_ = 0;
    int rotate_ = 0;    ///< The turn in heading steps, -3 to 4.
    Vector3D clipVec_;  ///< The mean of the two headings.
    Vector3D innerPoint_;
    Vector3D outerPoint_;
    int inLine_ = 85;    ///< Where a car enters, in percent of the width from the inner edge.
    int clipLine_ = 10;  ///< 0 takes the widest circle, 100 the tightest.
    int outLine_ = 85;
    float bestCircleX_ = 0.0f;
    float bestCircleY_ = 0.0f;
    float bestCircleRad_ = 0.0f;
    int roadType_ = -1;  ///< Under the middle of the bend.
};

/// One measured stretch of the lap.
class CheckPoint {
public:
    bool IsCorner() const { return arcPos_.has_value(); }

    std::optional<Vector3D> arcPos_;  ///< The centre of a corner's arc.
    Vector3D arcVec1_;                ///< From the centre to the arc's start.
    Vector3D arcVec2_;
    float arcAngle_ = 0.0f;  ///< Signed, in degrees.
    Vector3D arcNormal1_;    ///< The course normal at the arc's start.
    Vector3D arcNormal2_;
    float dist_ = 0.0f;       ///< Its length.
    float untilDist_ = 0.0f;  ///< The lap distance at its start.
    Vector3D targetPos_;      ///< With `targetVec_`: the line that ends it.
    Vector3D targetVec_;
    int rotate_ = 0;   ///< A straight's heading.
    int section_ = 0;  ///< Index of its course node.
};

class WallObject : public Object, public IBspObject {
public:
    WallObject(int x1, int y1, int x2, int y2, float nx, float ny);

    bool GetBspRect(RectF& rect) override {
        rect = rect_;
        return true;
    }
    Ref<BspKey> GetBspKey() const override { return key_; }
    void SetBspKey(Ref<BspKey> key) override { key_ = std::move(key); }

    Vector3D p1_;
    Vector3D p2_;
    Vector3D normal_;
    Ref<BspKey> key_;
    RectF rect_;
};

}  // namespace game
