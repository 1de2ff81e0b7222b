/*
 * Reads the solid commands of a model, each into a cube, ball or cone with a placement. A table
 * pairs command names with reading functions; IsSolid looks a name up there, and ReadSolid relies
 * on that check having passed. Each function checks its arguments, places the unit shape in the
 * space of the enclosing block, and for boxes and prisms cuts it further with planes. ReadExtent
 * turns three ranges into such a placement and also serves decals.
 */
#include "content/model/solid_reader.h"

#include <algorithm>
#include <string>

namespace content {
namespace {

// The space at the end parts these names from the options that are appended.
constexpr std::string_view MATERIAL_OPTIONS = "finish part lines speckle ";

void ExpectSolid(const Command& command, int minArgs, int maxArgs, std::string_view options) {
    command.Expect(minArgs, maxArgs, std::string(MATERIAL_OPTIONS).append(options));
}

/// Cuts a box by planes that are described on the corner where every coordinate is greatest, and mirrored from there.
class BoxCutter {
public:
    // The frame is moved to the middle of the box but not scaled, so insets and bevels keep the
    // units of the command.
    BoxCutter(Solid& solid, const Transform& frame, const Transform& extent)
        : solid_(solid), frame_(frame * Transform::Move(extent.origin)), half_{extent.x.x, extent.y.y, extent.z.z} {}

    /// Leans the side that faces `outward` so that its far end along `towards` moves in by `inset`.
    void Lean(Vec outward, Vec towards, double inset) {
        if (inset <= 0) return;
        // The plane turns about the near edge. With half sizes 4 along `outward` and 5 along
        // `towards`, an inset of 2 gives the normal 10,2 through 4,-5, which reaches 2 at the far
        // end.
        const Vec foot = outward * Reach(outward) - towards * Reach(towards);
        solid_.Cut(frame_, foot, outward * (2 * Reach(towards)) + towards * inset);
    }

    /// Takes `size` off the edge between the sides that face `a` and `b`.
    void Chamfer(Vec a, Vec b, double size) {
        // The normal a + b makes the cut slope evenly: with reaches 4 and 5, a size of 1 passes
        // through 4,4 and 3,5 and so takes 1 off both sides.
        if (size > 0) solid_.Cut(frame_, a * Reach(a) + b * (Reach(b) - size), a + b);
    }

private:
    double Reach(Vec axis) const { return std::abs(Dot(axis, half_)); }

    Solid& solid_;
    Transform frame_;
    Vec half_;
};

Solid ReadBox(const Command& command, const Transform& frame) {
    constexpr Vec FRONT = {1, 0, 0};
    constexpr Vec BACK = {-1, 0, 0};
    constexpr Vec UP = {0, 0, 1};
    ExpectSolid(command, 4, 4, "front back sides taper nose tail bevel corners");
    const Transform extent = ReadExtent(command, 0);
    Solid solid(Solid::Form::CUBE, frame * extent);
    BoxCutter cutter(solid, frame, extent);
    const double taper = command.Number("taper", 0);
    const double bevel = command.Number("bevel", 0);
    // Upright corners follow `bevel` unless they are given, just as the leaning sides follow
    // `taper`. The edges at the bottom are never bevelled.
    const double corners = command.Number("corners", bevel);
    cutter.Lean(FRONT, UP, command.Number("front", taper));
    cutter.Lean(BACK, UP, command.Number("back", taper));
    cutter.Chamfer(FRONT, UP, bevel);
    cutter.Chamfer(BACK, UP, bevel);
    for (const Vec side : {Vec{0, 1, 0}, Vec{0, -1, 0}}) {
        cutter.Lean(side, UP, command.Number("sides", taper));
        cutter.Lean(side, FRONT, command.Number("nose", 0));
        cutter.Lean(side, BACK, command.Number("tail", 0));
        cutter.Chamfer(side, UP, bevel);
        cutter.Chamfer(side, FRONT, corners);
        cutter.Chamfer(side, BACK, corners);
    }
    return solid;
}

Solid ReadBall(const Command& command, const Transform& frame) {
    ExpectSolid(command, 4, 4, "");
    return {Solid::Form::BALL, frame * ReadExtent(command, 0)};
}

double ReadTip(const Command& command) {
    const double tip = command.Number("tip", 1);
    // Within this range the radius never turns negative, nor does the cone grow beyond its box.
    if (tip < 0 || tip > 1) command.Fail("tip must be from 0 to 1");
    return tip;
}

Solid ReadCylinder(const Command& command, const Transform& frame) {
    // Each entry turns the cone's z towards the named axis, in the order of the choices below. It
    // applies before the extent and maps the cube onto itself, so the solid still fills the ranges
    // as written.
    constexpr std::array<Transform, 3> AXES = {{
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {}},
    }};
    ExpectSolid(command, 4, 4, "axis tip");
    const Transform& axis = AXES[static_cast<size_t>(command.Choice("axis", {"z", "x", "y"}))];
    return {Solid::Form::CONE, frame * ReadExtent(command, 0) * axis, ReadTip(command)};
}

/// `rod FROM TO RADIUS COLOUR`.
Solid ReadRod(const Command& command, const Transform& frame) {
    ExpectSolid(command, 4, 4, "tip");
    const Vec from = ReadVec(command, command.Arg(0));
    const Vec half = (ReadVec(command, command.Arg(1)) - from) * 0.5;
    const double radius = command.Number(2);
    if (Length(half) == 0 || radius <= 0) command.Fail("this rod has no size");
    // Any direction square to the rod will do. A vertical rod is parallel to z, where the cross
    // product would vanish, so x stands in.
    const Vec across = Unit(Cross(half, half.x == 0 && half.y == 0 ? Vec{1, 0, 0} : Vec{0, 0, 1}));
    // Local z runs along the rod, with -1 at FROM and 1 at TO, so `tip` narrows the TO end.
    const Transform placement{across * radius, Unit(Cross(half, across)) * radius, half, from + half};
    return {Solid::Form::CONE, frame * placement, ReadTip(command)};
}

/// `prism Y x,z x,z ... COLOUR`: the convex hull of a side view, drawn out along y.
Solid ReadPrism(const Command& command, const Transform& frame) {
    constexpr double SLACK = 1e-9;
    // At least five arguments: the width, three points and the colour.
    ExpectSolid(command, 5, Command::ANY_NUMBER, "");
    const Span width = command.ToSpan(command.Arg(0));
    std::vector<Vec> profile;
    for (size_t i = 1; i + 1 < command.args.size(); ++i) {
        const std::vector<double> xz = command.ToNumbers(command.args[i], 2);
        profile.push_back({xz[0], 0, xz[1]});
    }
    const auto [back, front] = std::ranges::minmax(profile, {}, &Vec::x);
    const auto [bottom, top] = std::ranges::minmax(profile, {}, &Vec::z);
    const Vec half{(front.x - back.x) / 2, width.Size() / 2, (top.z - bottom.z) / 2};
    if (half.x * half.y * half.z == 0) command.Fail("this prism has no size");

    // The box around the profile comes first; the cuts below then trim it to the hull.
    const Transform extent = Transform::Move(Vec{back.x, width.low, bottom.z} + half) * Transform::Scale(half);
    Solid solid(Solid::Form::CUBE, frame * extent);
    for (const Vec a : profile) {
        for (const Vec b : profile) {
            // For a step towards greater x this normal points up. Both orders of a pair are tried,
            // and the one facing away from the other points is kept: with 0,0 4,6 and 8,0 the step
            // from 0,0 to 4,6 cuts, while its reverse has 8,0 in front and does not.
            const Vec normal = Cross(b - a, {0, 1, 0});
            const auto behind = [&](Vec p) { return Dot(p - a, normal) <= SLACK; };
            // Repeated points give no normal and are skipped. Points in line along an edge only
            // repeat the same cut.
            if (Length(normal) > 0 && std::ranges::all_of(profile, behind)) solid.Cut(frame, a, normal);
        }
    }
    return solid;
}

struct SolidKind {
    std::string_view name;
    Solid (*read)(const Command&, const Transform&);
};

constexpr std::array<SolidKind, 5> SOLID_KINDS = {
    {{"box", ReadBox}, {"ball", ReadBall}, {"cylinder", ReadCylinder}, {"rod", ReadRod}, {"prism", ReadPrism}}};

}  // namespace

bool IsSolid(const Command& command) {
    return std::ranges::find(SOLID_KINDS, command.name, &SolidKind::name) != SOLID_KINDS.end();
}

Solid ReadSolid(const Command& command, const Transform& frame) {
    // The result of the search is used unchecked, so call this only when IsSolid holds.
    return std::ranges::find(SOLID_KINDS, command.name, &SolidKind::name)->read(command, frame);
}

// `first` is the argument that holds the x range. The range 2 to 8 has middle 5 and half size 3,
// so the cube's -1 and 1 land on 2 and 8. Callers read the half sizes off the diagonal, so no
// rotation may be added here.
Transform ReadExtent(const Command& command, size_t first) {
    const Span x = command.ToSpan(command.Arg(first));
    const Span y = command.ToSpan(command.Arg(first + 1));
    const Span z = command.ToSpan(command.Arg(first + 2));
    // A flat solid would have a placement without an inverse.
    if (x.Size() * y.Size() * z.Size() == 0) command.Fail("a range of this solid is empty");
    return Transform::Move({x.Middle(), y.Middle(), z.Middle()}) *
           Transform::Scale(Vec{x.Size(), y.Size(), z.Size()} * 0.5);
}

Vec ReadVec(const Command& command, std::string_view word) {
    const std::vector<double> xyz = command.ToNumbers(word, 3);
    return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace content
