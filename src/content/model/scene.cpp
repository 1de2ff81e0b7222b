/*
 * Turns the nested commands of a model into flat lists of bodies, tools and stamps. The reader
 * walks the commands in the order of writing and calls itself for the body of a block. A Setting
 * carries placement, role and part name downwards; a block changes only its own copy, so nothing
 * leaks to the commands after it. Solids become bodies or, inside `paint` and `carve`, tools,
 * which are tied by index to bodies already read, so the order of commands matters.
 */
#include "content/model/scene.h"

#include "content/model/solid_reader.h"
#include "content/picture/drawing.h"
#include "content/source/words.h"

namespace content {
namespace {

enum class Role { BODY, PAINT, CARVING };

/// What the enclosing blocks have settled for a command.
struct Setting {
    Transform frame;
    Role role = Role::BODY;
    /// Tools work on the bodies from this one on: those of their own group.
    size_t firstBody = 0;
    std::string part;
};

std::vector<Ruling> ReadRulings(const Command& command) {
    std::vector<Ruling> rulings;
    for (const std::string& word : Split(command.Text("lines"), ',')) {
        // The letters x, y and z become axes 0, 1 and 2, so `z3` gives axis 2 and spacing 3. An
        // empty word yields a null character here and fails the check below.
        const int axis = word[0] - 'x';
        if (axis < 0 || axis > 2) command.Fail("write lines=z3 or lines=x4,y4");
        rulings.push_back({axis, command.ToNumber(word.substr(1))});
        // The renderer divides by the spacing, so 0 must not get through.
        if (rulings.back().spacing <= 0) command.Fail("lines need a spacing above 0");
    }
    return rulings;
}

// Transforms apply from right to left: the group is scaled first, then rolled, pitched and turned
// about its own origin, and moved last.
Transform ReadPlacement(const Command& group) {
    const std::string size = group.Text("size", "1");
    const bool uniform = size.find(',') == std::string::npos;
    const Vec factors = uniform ? Vec{1, 1, 1} * group.ToNumber(size) : ReadVec(group, size);
    // A solid inverts its placement, which a factor of 0 would make impossible.
    if (factors.x * factors.y * factors.z == 0) group.Fail("a size cannot be 0");
    return Transform::Move(ReadVec(group, group.Text("at", "0,0,0"))) * Transform::Turn(group.Number("turn", 0)) *
           Transform::Pitch(group.Number("pitch", 0)) * Transform::Roll(group.Number("roll", 0)) *
           Transform::Scale(factors);
}

/// Takes a decal's box, as the cube from -1 to 1, to picture units that run right and down as seen from outside.
Transform DecalView(const Command& decal, const Transform& extent) {
    // ReadExtent only moves and scales along the axes, so the diagonal holds half the size of the
    // box.
    const Vec half{extent.x.x, extent.y.y, extent.z.z};
    const std::string& side = decal.Arg(0);
    // The offset brings the upper left corner to 0,0. With half.x = 3 and half.z = 2, the side
    // `+y` takes x = -1, z = 1 to 0,0 and x = 1, z = -1 to 6,4.
    const auto wall = [&](Vec fromX, Vec fromY) {
        return Transform{fromX, fromY, {0, -half.z, 0}, {Length(fromX + fromY), half.z, 0}};
    };
    if (side == "+y") return wall({half.x, 0, 0}, {});
    if (side == "-y") return wall({-half.x, 0, 0}, {});
    if (side == "+x") return wall({}, {-half.y, 0, 0});
    if (side == "-x") return wall({}, {half.y, 0, 0});
    if (side != "top") decal.Fail("a decal faces +x, -x, +y, -y or top");
    return {{half.x, 0, 0}, {0, half.y, 0}, {}, {half.x, half.y, 0}};
}

class SceneReader {
public:
    explicit SceneReader(const Style& style) : style_(style) {}

    void Read(std::span<const Command> commands, const Setting& setting) {
        for (const Command& command : commands) {
            Read(command, setting);
        }
    }

    Scene Take() { return std::move(scene_); }

private:
    void Read(const Command& command, const Setting& setting) {
        const std::string& name = command.name;
        if (IsSolid(command)) return AddSolid(command, setting);
        if (name == "group") return ReadGroup(command, setting);
        if (name == "mirror") return ReadMirror(command, setting);
        if (name == "paint" || name == "carve") return ReadTools(command, setting);
        if (name == "decal") return AddDecal(command, setting);
        if (name == "stamp") return AddStamp(command, setting);
        if (name != "when" && name != "unless") command.FailUnknown("a model");
        // These blocks open no group, so tools inside them still reach the bodies of the enclosing
        // one.
        if (style_.Admits(command)) Read(command.body, setting);
    }

    void ReadGroup(const Command& command, Setting setting) {
        command.Expect(0, 0, "at turn pitch roll size part");
        setting.frame = setting.frame * ReadPlacement(command);
        setting.part = command.Text("part", setting.part);
        // Within a tool block the range must stay as it is: starting it at the end of the list
        // would leave the tools no bodies to work on.
        if (setting.role == Role::BODY) setting.firstBody = scene_.bodies.size();
        Read(command.body, setting);
    }

    void ReadMirror(const Command& command, Setting setting) {
        command.Expect(0, 0, "axis");
        // The body is read twice, first as written and then reflected. Tools in the second pass
        // also reach the bodies of the first, unless an inner group narrows the range.
        Read(command.body, setting);
        const bool alongX = command.Choice("axis", {"y", "x"}) == 1;
        setting.frame = setting.frame * Transform::Scale(alongX ? Vec{-1, 1, 1} : Vec{1, -1, 1});
        Read(command.body, setting);
    }

    void ReadTools(const Command& command, Setting setting) {
        command.Expect(0, 0, "last");
        setting.role = command.name == "paint" ? Role::PAINT : Role::CARVING;
        if (const int last = command.Int("last", 0); last > 0) {
            // With 5 bodies, `last=2` starts at body 3. The count is clamped so that the unsigned
            // subtraction cannot wrap, and it may reach back past the start of the group.
            setting.firstBody = scene_.bodies.size() - std::min(scene_.bodies.size(), static_cast<size_t>(last));
        }
        Read(command.body, setting);
    }

    void AddSolid(const Command& command, const Setting& setting) {
        Solid solid = ReadSolid(command, setting.frame);
        Material material = ReadMaterial(command, setting);
        // The colour is the last argument of every solid. For a carving it is the colour of the
        // walls that the hollow lays bare.
        material.color = style_.kit.palette.Read(command, command.args.back());
        if (setting.role == Role::BODY) {
            scene_.bodies.push_back({std::move(solid), std::move(material), {}, {}});
        } else {
            AddTool({std::move(solid), std::move(material), {}, {}}, setting);
        }
    }

    /// `decal SIDE X Y Z { drawing }`.
    void AddDecal(const Command& command, Setting setting) {
        command.Expect(4, 4, "finish part");
        const Transform extent = ReadExtent(command, 1);
        const Transform placement = setting.frame * extent;
        const Transform toPixels = Transform::Scale(Vec{1, 1, 1} * style_.scale);
        Picture picture = Draw(command.body, style_);
        // The renderer takes a tool without a picture for plain paint, so an empty decal would
        // cover its whole box in the material's colour.
        if (picture.Bounds().IsEmpty()) return;
        // A decal paints even when it is written inside a `carve` block.
        setting.role = Role::PAINT;
        // From right to left, the map takes a model point into the decal's cube, then to picture
        // units, then to pixels.
        AddTool({Solid(Solid::Form::CUBE, placement), ReadMaterial(command, setting), std::move(picture),
                 toPixels * DecalView(command, extent) * placement.Inverse()},
                setting);
    }

    /// `stamp x,y,z { drawing }`.
    void AddStamp(const Command& command, const Setting& setting) {
        command.Expect(1, 1, "part facing");
        // The point moves with the frame, while `facing` is only a direction; zero stays zero,
        // which means that the stamp shows from every side.
        scene_.stamps.push_back({setting.frame.Point(ReadVec(command, command.Arg(0))), Draw(command.body, style_),
                                 command.Text("part", setting.part),
                                 setting.frame.Direction(ReadVec(command, command.Text("facing", "0,0,0")))});
    }

    void AddTool(Tool tool, const Setting& setting) {
        // The index is taken before the tool is stored, so it is the place the tool is about to
        // fill. Bodies added later never see it.
        for (size_t i = setting.firstBody; i < scene_.bodies.size(); ++i) {
            Body& body = scene_.bodies[i];
            (setting.role == Role::PAINT ? body.paints : body.carvings).push_back(scene_.tools.size());
        }
        scene_.tools.push_back(std::move(tool));
    }

    static Material ReadMaterial(const Command& command, const Setting& setting) {
        Material material;
        // The names must stand in the order of the Finish enumerators, since the index is cast
        // directly.
        material.finish = static_cast<Finish>(command.Choice("finish", {"matte", "gloss", "glow"}));
        material.part = command.Text("part", setting.part);
        material.rulings = ReadRulings(command);
        material.speckle = command.Number("speckle", 0) / 100;
        // Rulings are measured in the coordinates of the enclosing block, not from the solid's own
        // edge, so neighbouring solids of a group share their lines.
        material.toWritten = setting.frame.Inverse();
        return material;
    }

    const Style& style_;
    Scene scene_;
};

}  // namespace

Scene ReadScene(std::span<const Command> commands, const Transform& placement, const Style& style) {
    SceneReader reader(style);
    reader.Read(commands, {placement, Role::BODY, 0, ""});
    return reader.Take();
}

}  // namespace content
