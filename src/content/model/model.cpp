#include "content/model/model.h"

#include "content/model/renderer.h"
#include "content/model/solid_reader.h"
#include "content/source/words.h"

namespace content {
namespace {

/// Heading 0 points up and to the right, and they go on clockwise; a model's front, +x, is written in this one.
constexpr double WRITTEN_HEADING = 2;
constexpr double DEGREES_PER_HEADING = 45;

/// Leans the model back from the viewer, who looks down on it by about 35 degrees.
Transform Tilt(double degrees) {
    return Transform::Turn(DEGREES_PER_HEADING) * Transform::Pitch(degrees) * Transform::Turn(-DEGREES_PER_HEADING);
}

}  // namespace

Picture DrawModel(const Command& command, const Style& style) {
    const double turn = (command.Number("heading", WRITTEN_HEADING) - WRITTEN_HEADING) * DEGREES_PER_HEADING;
    const Transform placement = Tilt(command.Number("tilt", 0)) * Transform::Turn(turn);
    View view;
    view.zoom = command.Number("zoom", 1) * style.scale;
    if (view.zoom <= 0) command.Fail("the zoom must be above 0");
    view.outline = command.Number("contour", 1) != 0;
    view.groundShadow = style.kit.palette.ReadOption(command, "ground");
    view.only = Split(command.Text("only"), ',');
    view.hidden = Split(command.Text("hide"), ',');
    if (const auto before = command.Find("before")) view.before = placement.Point(ReadVec(command, *before));
    return Render(ReadScene(command.body, placement, style), view, style.kit.palette);
}

}  // namespace content
