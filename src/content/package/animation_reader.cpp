/*
 * Turns the commands inside an animation into frames of layers, some complete and some with
 * pictures that still need a place on a sheet. ReadAnimation checks the options and hands over to
 * AnimationReader, which settles whether the body lists frames, layers or plain drawing commands.
 * Drawn layers go through DrawLayer, which makes one picture for each look and crops them all to a
 * shared box; ReadSlices then cuts such a layer into pieces. The other kinds of layer become
 * records without pictures.
 */
#include "content/package/animation_reader.h"

#include <algorithm>

#include "content/picture/drawing.h"
#include "content/source/words.h"

namespace content {
namespace {

constexpr std::string_view RECORD_OPTIONS = "blend strength ";
constexpr int MAX_FRAME = 9998;

std::string LayerOptionsAnd(std::string_view others) {
    return std::string(GROUP_OPTIONS).append(RECORD_OPTIONS).append("family cell ").append(others);
}

bool IsLayer(const Command& command) {
    const std::string& name = command.name;
    return name == "layer" || name == "cut" || name == "block" || name == "depth" || name == "mark" || name == "slices";
}

// `slices` counts both as a layer and as a frame: directly in an animation each piece becomes a
// frame, inside a `frame` each piece becomes a layer.
bool IsFrame(const Command& command) {
    return command.name == "frame" || command.name == "slices";
}

SpriteRecord ReadBlend(const Command& command) {
    SpriteRecord record;
    // The choice comes back as a position in the list, so these words must keep the order of
    // Blend.
    record.blend = static_cast<Blend>(command.Choice("blend", {"none", "alpha", "add", "subtract"}));
    // Multiplying first keeps the integer division from dropping strengths below 100 to 0; 100
    // gives exactly OPAQUE.
    record.color.a = static_cast<uint8_t>(std::clamp(command.Int("strength", 100), 0, 100) * Color::OPAQUE / 100);
    return record;
}

/// `cut IMAGE U V W H at=x,y`: a rectangle of an image that is listed by index or chosen by the game.
SpriteRecord ReadCut(const Command& command) {
    command.Expect(5, 5, std::string(RECORD_OPTIONS) + "at flip like");
    SpriteRecord record = ReadBlend(command);
    record.texture = command.Int(0);
    if (record.texture < 0) command.Fail("an image index cannot be negative");
    record.source = {command.Int(1), command.Int(2), command.Int(3), command.Int(4)};
    const std::vector<std::string> at = Split(command.Text("at", "0,0"), ',');
    if (at.size() != 2) command.Fail("write at=x,y");
    record.x = command.ToInt(at[0]);
    record.y = command.ToInt(at[1]);
    // The positions double as bits: x is 1, y is 2 and xy is 3, which sets both flags.
    const int flip = command.Choice("flip", {"none", "x", "y", "xy"});
    record.flipX = (flip & 1) != 0;
    record.flipY = (flip & 2) != 0;
    record.standIn = command.Text("like");
    return record;
}

/// A record without an image, whose rectangle is four arguments from `first` on.
SpriteRecord ReadFigure(const Command& command, int texture, size_t first) {
    SpriteRecord record;
    record.texture = texture;
    record.x = command.Int(first);
    record.y = command.Int(first + 1);
    record.source = {0, 0, command.Int(first + 2), command.Int(first + 3)};
    return record;
}

/// `block X Y W H COLOUR`: a rectangle that the game fills itself.
SpriteRecord ReadBlock(const Command& command, const Palette& palette) {
    command.Expect(5, 5);
    SpriteRecord record = ReadFigure(command, TEXTURE_FILLED_RECTANGLE, 0);
    record.color = palette.Read(command, command.Arg(4));
    record.blend = record.color.a == Color::OPAQUE ? Blend::NONE : Blend::ALPHA;
    return record;
}

/// `mark CODE X Y W H`: a rectangle that only the game's code reads.
SpriteRecord ReadMark(const Command& command) {
    command.Expect(5, 5);
    if (command.Int(0) > TEXTURE_DEPTH_MARKER) command.Fail("the code of a mark is -9 or less");
    return ReadFigure(command, command.Int(0), 1);
}

/// `depth Y`: the layers after it are sorted into the scene as if they stood at this height of the screen.
SpriteRecord ReadDepth(const Command& command) {
    command.Expect(1, 1);
    SpriteRecord record;
    record.texture = TEXTURE_DEPTH_MARKER;
    record.y = command.Int(0);
    record.source = {0, 0, 1, 1};
    return record;
}

// Works on all looks at once, so that they keep equal bounds, and moves the record to the same
// rectangle. The source corner stays 0,0 until a sheet gives it a place. An empty area resets the
// whole layer, which leaves no looks and therefore nothing to pack.
void CropLayer(DrawnLayer& layer, const Area& area) {
    for (Picture& look : layer.looks) {
        look = look.Cropped(area);
    }
    layer.record.x = area.x;
    layer.record.y = area.y;
    layer.record.source = {0, 0, area.width, area.height};
    if (area.IsEmpty()) layer = {};
}

/// The sizes of `columns=` or `rows=`, which must add up to `total`.
std::vector<int> ReadSliceSizes(const Command& command, std::string_view key, int total) {
    std::vector<int> sizes;
    int sum = 0;
    // Without the option the single word is `total` itself, which gives one piece. For a total of
    // 30, `10,15,5` passes and `10,15` fails with a sum of 25.
    for (const std::string& word : Split(command.Text(key, std::to_string(total)), ',')) {
        sizes.push_back(command.ToInt(word));
        sum += sizes.back();
    }
    if (sum != total) command.Fail(std::string(key) + " must add up to the drawing's " + std::to_string(total));
    return sizes;
}

class AnimationReader {
public:
    AnimationReader(const Style& style, const FamilyLooks& families) : style_(style), families_(families) {}

    DrawnFrames Read(const Command& animation) const {
        // Without frames or slices the whole body is one frame.
        if (std::ranges::none_of(animation.body, IsFrame)) return {ReadLayers(animation)};
        if (!animation.options.empty()) animation.Fail("give these options to the frames");
        DrawnFrames frames;
        for (const Command& command : animation.body) {
            if (!IsFrame(command)) command.Fail(Quoted(command.name) + " stands outside of any frame");
            if (command.name == "frame") {
                AddFrame(command, frames);
            } else {
                AddSliceFrames(command, frames);
            }
        }
        return frames;
    }

private:
    /// `frame [NUMBER] [hold=N]`; frames that a number skips stay empty.
    void AddFrame(const Command& command, DrawnFrames& frames) const {
        command.Expect(0, 1, LayerOptionsAnd("hold"));
        const int next = static_cast<int>(frames.size());
        const int number = command.args.empty() ? next : command.Int(0);
        const int hold = command.Int("hold", 1);
        // This also keeps the resize below from cutting off frames that are already there.
        if (number < next) command.Fail("frames must come in rising order; the next is " + std::to_string(next));
        if (number > MAX_FRAME || hold < 1 || hold > MAX_FRAME) command.Fail("an animation has from 1 to 9999 frames");
        // With 3 frames so far, `frame 5 hold=2` leaves 3 and 4 empty, fills 5 and 6 with the same
        // layers, and makes 7 the next number. The total can still pass the limit here;
        // EncodeAnimation checks it.
        frames.resize(static_cast<size_t>(number));
        frames.insert(frames.end(), static_cast<size_t>(hold), ReadLayers(command));
    }

    void AddSliceFrames(const Command& command, DrawnFrames& frames) const {
        for (DrawnLayer& slice : ReadSlices(command)) {
            // Each piece moves to the origin, so the frames show them in the same spot instead of
            // where they lay in the drawing.
            slice.record.x = 0;
            slice.record.y = 0;
            frames.push_back({std::move(slice)});
        }
    }

    /// A frame is either a list of layers or one drawing.
    std::vector<DrawnLayer> ReadLayers(const Command& frame) const {
        // A body without any layer command is drawn as a single layer. As soon as there is one,
        // the other commands in the body must be layers too, which ReadLayer enforces.
        if (std::ranges::none_of(frame.body, IsLayer)) return {DrawLayer(frame)};
        const auto isForLayers = [](const Option& option) { return option.key != "hold"; };
        if (std::ranges::any_of(frame.options, isForLayers)) frame.Fail("give these options to the layers");
        std::vector<DrawnLayer> layers;
        for (const Command& command : frame.body) {
            if (command.name == "slices") {
                std::ranges::move(ReadSlices(command), std::back_inserter(layers));
            } else {
                layers.push_back(ReadLayer(command));
            }
        }
        return layers;
    }

    DrawnLayer ReadLayer(const Command& command) const {
        if (command.name == "cut") return {ReadCut(command)};
        if (command.name == "block") return {ReadBlock(command, style_.kit.palette)};
        if (command.name == "mark") return {ReadMark(command)};
        if (command.name == "depth") return {ReadDepth(command)};
        if (command.name != "layer") command.Fail(Quoted(command.name) + " stands outside of any layer");
        command.Expect(0, 0, LayerOptionsAnd(""));
        return DrawLayer(command);
    }

    DrawnLayer DrawLayer(const Command& command) const {
        DrawnLayer layer{ReadBlend(command), {}, command.Text("family")};
        Area area;
        // The record has only one position and size, so the crop waits until the boxes of all
        // looks are joined. Looks that span 0 to 10 and 5 to 17 both get the box from 0 to 17.
        for (const std::string& tags : LooksOf(command, layer.family)) {
            layer.looks.push_back(DrawGroup(command, WithTags(style_, tags)));
            area = area.United(layer.looks.back().Bounds());
        }
        CropLayer(layer, area);
        // Must come after the crop, which overwrites the source. The cell changes only the
        // recorded size, not the pictures.
        if (command.Find("cell")) {
            const std::vector<double> cell = command.Numbers("cell", 2);
            layer.record.source = {0, 0, static_cast<int>(cell[0]), static_cast<int>(cell[1])};
        }
        return layer;
    }

    std::vector<std::string> LooksOf(const Command& command, const std::string& family) const {
        if (family.empty()) return {""};
        const auto found = families_.find(family);
        if (found == families_.end()) command.Fail("this package has no family " + Quoted(family) + " with members");
        return found->second;
    }

    /// `slices columns=a,b,c rows=d,e,f { drawing }`: its pieces in reading order.
    std::vector<DrawnLayer> ReadSlices(const Command& command) const {
        command.Expect(0, 0, LayerOptionsAnd("columns rows"));
        const DrawnLayer whole = DrawLayer(command);
        const Area area = whole.record.Target();
        std::vector<DrawnLayer> slices;
        int y = area.y;
        // For an area at 2,3 of 30 by 20, `columns=10,20 rows=8,12` gives pieces at 2,3 then 12,3
        // then 2,11 then 12,11. The sums must match the recorded size, which is the cell's when
        // `cell` is given.
        for (const int height : ReadSliceSizes(command, "rows", area.height)) {
            int x = area.x;
            for (const int width : ReadSliceSizes(command, "columns", area.width)) {
                CropLayer(slices.emplace_back(whole), {x, y, width, height});
                x += width;
            }
            y += height;
        }
        return slices;
    }

    const Style& style_;
    const FamilyLooks& families_;
};

}  // namespace

DrawnFrames ReadAnimation(const Command& command, const Style& style, const FamilyLooks& families) {
    command.Expect(1, 1, LayerOptionsAnd(""));
    return AnimationReader(style, families).Read(command);
}

// Takes the style by value and adds to that copy, so the caller's style keeps its own tags.
Style WithTags(Style style, const std::string& tags) {
    std::ranges::copy(Split(tags, ','), std::back_inserter(style.tags));
    return style;
}

}  // namespace content
