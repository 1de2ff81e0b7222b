// A convex solid of a model, and where a ray passes through it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "content/model/geometry.h"

namespace content {

struct Ray {
    Vec start;
    Vec direction;

    Vec At(double distance) const { return start + direction * distance; }
};

/// Where a ray meets a surface; the normal points out of the solid.
struct Crossing {
    double distance = 0;
    Vec normal;
};

struct Passage {
    Crossing entry;
    Crossing exit;
};

/// The cube from -1 to 1, perhaps rounded, cut by planes and placed in the model by a transform.
class Solid {
public:
    /// `CONE` is round about z.
    enum class Form { CUBE, BALL, CONE };

    /// `tip` is a cone's radius at the top, where that at the bottom is 1.
    Solid(Form form, const Transform& placement, double tip = 1);

    /// Keeps only what lies behind a plane, given in the space that `frame` places in the model.
    void Cut(const Transform& frame, Vec point, Vec normal);

    std::optional<Passage> Intersect(const Ray& ray) const;
    bool Contains(Vec point) const;

    /// The corners of a box around the solid.
    std::array<Vec, 8> Corners() const;

private:
    struct Plane {
        Vec normal;
        double offset = 0;
    };

    /// Negative inside the rounded surface.
    double Roundness(Vec local) const;
    bool ClipToRound(const Ray& ray, Passage& passage) const;

    Form form_;
    double tip_;
    Transform placement_;
    Transform toLocal_;
    std::vector<Plane> planes_;
};

}  // namespace content
