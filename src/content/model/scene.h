// A model as the renderer sees it: solids with materials, and the paint, carvings and pictures upon them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "content/model/solid.h"
#include "content/picture/style.h"

namespace content {

enum class Finish {
    MATTE,
    GLOSS,  ///< Catches highlights.
    GLOW,   ///< Keeps its colour in any light.
};

/// Darker lines across one axis of the solid: planks, tiles, courses of brick.
struct Ruling {
    int axis = 0;
    double spacing = 0;
};

struct Material {
    Color color;
    Finish finish = Finish::MATTE;
    /// The name by which `only=` and `hide=` select this surface.
    std::string part;
    std::vector<Ruling> rulings;
    /// The share of the surface that is flecked lighter or darker.
    double speckle = 0;
    /// From the model to the space in which the solid was written.
    Transform toWritten;
};

/// A volume that changes the bodies it was written after: it paints them, or carves them away.
struct Tool {
    Solid solid;
    Material material;
    /// For a decal, the picture that is painted, and the map from the model to its pixels.
    Picture picture;
    Transform toPicture;
};

struct Body {
    Solid solid;
    Material material;
    /// Indexes into `Scene::tools`, in the order of writing.
    std::vector<size_t> paints;
    std::vector<size_t> carvings;
};

/// A flat picture pinned to a point, for details that must be pixel-exact from every side: eyes, studs, sparks.
struct Stamp {
    Vec point;
    Picture picture;
    std::string part;
    /// It shows only while this points at the viewer; zero for always.
    Vec facing;
};

struct Scene {
    std::vector<Body> bodies;
    std::vector<Tool> tools;
    std::vector<Stamp> stamps;
};

/// Reads the commands of a model and places everything by `placement`.
Scene ReadScene(std::span<const Command> commands, const Transform& placement, const Style& style);

}  // namespace content
