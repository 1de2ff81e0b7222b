/*
 * Draws a contact sheet of the sketches, images, animations and scenes that belong to a subject.
 * Run selects them, sketches first and then packages, and hands each finished tile to a Page,
 * which labels it and sets it in rows. Packages are compiled and images decoded on first use and
 * kept for the rest of the run, so drawing a scene can pull in packages other than the subject's.
 * Layout happens in unzoomed pixels, and the whole page is enlarged once at the end.
 */
#include "content/driver/preview.h"

#include <algorithm>

#include "content/picture/codecs.h"
#include "content/picture/drawing.h"
#include "content/source/words.h"

namespace content {
namespace {

// Counted after enlarging: at a zoom of 3 the rows wrap at 500 unzoomed pixels.
constexpr int PAGE_WIDTH = 1500;
constexpr int GAP = 3;
constexpr int LABEL_HEIGHT = 6;
constexpr Color PAGE_COLOR = {52, 58, 74, Color::OPAQUE};
constexpr Color TILE_COLOR = {150, 172, 164, Color::OPAQUE};
constexpr Color ORIGIN_COLOR = {255, 0, 200, Color::OPAQUE};

/// The layers before any depth marker sort into a scene at the middle of their cell.
constexpr int UNMARKED_DEPTH = 15;
/// Room around a scene's view for the sprites that reach into it.
constexpr int SCENE_SPILL = 300;

struct SceneLayer {
    // Points into the exhibit's scene, which must outlive the layers; the record is a copy, so
    // AddScene can change it.
    const SceneSprite* sprite;
    SpriteRecord record;
    int depth;
};

Picture OnBackground(const Picture& picture, const Area& area, Color color) {
    Picture backed(area);
    area.ForEach([&](int x, int y) { backed.Set(x, y, color); });
    backed.Draw(picture);
    return backed;
}

/// Lays labelled tiles out in rows.
class Page {
public:
    Page(const ArtKit& kit, int width) : kit_(kit), width_(width) {}

    void Add(const std::string& label, const Picture& tile) {
        Picture labelled = Lettering(label);
        // Moves the tile's top left corner to x 0 just below the label, wherever its own origin
        // lies. A tile whose bounds start at -8,-20 is drawn at 8,26.
        labelled.Draw(tile, -tile.Bounds().x, LABEL_HEIGHT - tile.Bounds().y);
        const int width = labelled.Bounds().Right();
        // Without the test for `x_ > 0`, a tile wider than the page would wrap even at the start
        // of a row.
        if (x_ > 0 && x_ + width > width_) {
            x_ = 0;
            // The bottom of everything drawn so far, so the new row clears the tallest tile above
            // it.
            y_ = picture_.Bounds().Bottom() + GAP;
        }
        picture_.Draw(labelled, x_, y_);
        x_ += width + GAP;
    }

    bool IsEmpty() const { return picture_.Bounds().IsEmpty(); }
    Picture Finish() const { return OnBackground(picture_, picture_.Bounds().Grown(GAP), PAGE_COLOR); }

private:
    Picture Lettering(std::string text) const {
        const auto font = kit_.fonts.find("tiny");
        // Characters that cannot be in a name become blanks before the font sees them. Without a
        // font called "tiny" the label is an empty picture and the preview still works.
        std::ranges::replace_if(
            text, [](char c) { return !IsNameCharacter(c); }, ' ');
        return font == kit_.fonts.end() ? Picture() : font->second.Set({}, text, false, 1);
    }

    const ArtKit& kit_;
    int width_;
    int x_ = 0;
    int y_ = 0;
    Picture picture_;
};

class Previewer {
public:
    Previewer(const Compiler& compiler, const PreviewOptions& options)
        : compiler_(compiler), options_(options), page_(compiler.GetKit(), PAGE_WIDTH / options.zoom) {}

    Picture Run() {
        const Project& project = compiler_.GetProject();
        for (const Item& sketch : project.sketches) {
            if (IsSubject(sketch.origin) && IsWanted(sketch.command.Arg(0))) AddSketch(sketch.command);
        }
        for (const auto& [name, source] : project.packages) {
            const auto fromSubject = [&](const Item& item) { return IsSubject(item.origin); };
            // A package is opened when it is the subject itself or when at least one of its items
            // comes from the subject's file.
            if (name == options_.subject || std::ranges::any_of(source.items, fromSubject)) AddPackage(name);
        }
        // Also reached when the subject exists but `only` filters out everything.
        if (page_.IsEmpty()) throw ContentError("there is nothing to show for " + Quoted(options_.subject));
        return page_.Finish().Enlarged(options_.zoom);
    }

private:
    // A plain comparison of endings: "cars.txt" also matches a path ending in "racecars.txt", and
    // an empty subject matches every origin.
    bool IsSubject(const std::string& origin) const { return origin.ends_with(options_.subject); }

    bool IsWanted(const std::string& name) const {
        const auto matches = [&](const std::string& part) {
            // A part made of digits must equal the whole name, so "12" does not bring up "112";
            // other parts may occur anywhere in it.
            const bool isIndex = part.find_first_not_of("0123456789") == std::string::npos;
            return isIndex ? name == part : name.find(part) != std::string::npos;
        };
        return options_.only.empty() || std::ranges::any_of(options_.only, matches);
    }

    void AddSketch(const Command& sketch) {
        sketch.Expect(1, 1, GROUP_OPTIONS);
        AddPicture(sketch.Arg(0), DrawGroup(sketch, {compiler_.GetKit(), {}, 1}));
    }

    void AddPicture(const std::string& label, const Picture& picture) {
        page_.Add(label, OnBackground(picture, picture.Bounds(), TILE_COLOR));
    }

    void AddPackage(const std::string& name) {
        for (const Exhibit& exhibit : Compiled(name).Exhibits()) {
            // When the package itself is the subject, the origin does not matter; otherwise a
            // package made from several files shows only what the subject's file contributed.
            if ((name != options_.subject && !IsSubject(exhibit.origin)) || !IsWanted(exhibit.name)) continue;
            if (!exhibit.scene.empty()) {
                if (!options_.only.empty()) AddScene(exhibit);
            } else if (exhibit.animation.frames.empty()) {
                AddPicture(exhibit.name, ImageAt(name + "/" + exhibit.name).Trimmed());
            } else {
                AddAnimation(name, exhibit);
            }
        }
    }

    void AddAnimation(const std::string& package, const Exhibit& exhibit) {
        const auto& frames = exhibit.animation.frames;
        std::vector<Picture> pictures;
        // Starts as the single pixel at the origin, so the shared area contains the origin even if
        // no frame reaches it. All frames use this one area, which makes their positions
        // comparable from tile to tile.
        Area area{0, 0, 1, 1};
        for (const std::vector<SpriteRecord>& frame : frames) {
            Picture& picture = pictures.emplace_back();
            for (const SpriteRecord& record : frame) {
                picture.Draw(Cut(record, package, exhibit.set), record.x, record.y);
            }
            picture = picture.Trimmed();
            area = area.United(picture.Bounds());
        }
        for (size_t i = 0; i < pictures.size(); ++i) {
            // The first frame is shown even when empty, as it carries the name. Later ones are
            // left out when empty or equal to the frame just before; labels keep the frame's real
            // number, so a jump from 2 to 5 means that 3 and 4 were left out.
            if (i > 0 && (pictures[i].Bounds().IsEmpty() || frames[i] == frames[i - 1])) continue;
            Picture tile = OnBackground(pictures[i], area.Grown(1), TILE_COLOR);
            // The two marks sit in the one pixel border, clear of the artwork; the column of the
            // first and the row of the second cross at the origin. For an area starting at -8,-20
            // they are at 0,-21 and -9,0.
            tile.Set(0, area.y - 1, ORIGIN_COLOR);
            tile.Set(area.x - 1, 0, ORIGIN_COLOR);
            page_.Add(i == 0 ? exhibit.name : std::to_string(i), tile);
        }
    }

    /// Scenes are large, so only those that are asked for by name are shown.
    void AddScene(const Exhibit& exhibit) {
        std::vector<SceneLayer> layers;
        for (const SceneSprite& sprite : exhibit.scene) {
            int depth = UNMARKED_DEPTH;
            for (const SpriteRecord& record : FrameOf(sprite)) {
                // A marker applies to the records after it in the same frame. For a sprite of
                // depth 100, a marker with y 20 gives 115 to the layers before it and 120 to those
                // after.
                if (record.texture == TEXTURE_DEPTH_MARKER) depth = record.y;
                if (record.texture >= 0) layers.push_back({&sprite, record, sprite.depth + depth});
            }
        }
        // Stable, so layers of equal depth keep the order of the scene and of their frame.
        std::ranges::stable_sort(layers, {}, &SceneLayer::depth);
        Picture picture(exhibit.view.Grown(SCENE_SPILL));
        for (auto& [sprite, record, depth] : layers) {
            // Drops sprites placed more than 150 pixels outside the view; the canvas extends 300,
            // and the crop below removes the surplus.
            if (!exhibit.view.Grown(SCENE_SPILL / 2).Contains(sprite->x, sprite->y)) continue;
            if (!sprite->set.empty()) record.standIn.clear();
            picture.Draw(Cut(record, sprite->package, sprite->set), sprite->x + record.x, sprite->y + record.y);
        }
        AddPicture(exhibit.name, picture.Cropped(exhibit.view));
    }

    /// Empty for a picture that nobody has drawn yet.
    std::vector<SpriteRecord> FrameOf(const SceneSprite& sprite) {
        const std::vector<Exhibit>& exhibits = Compiled(sprite.package).Exhibits();
        const auto found = std::ranges::find(exhibits, sprite.animation, &Exhibit::index);
        if (found == exhibits.end()) return {};
        const auto& frames = found->animation.frames;
        // Frame numbers past the end wrap round: frame 7 of a five-frame animation shows frame 2.
        return frames[static_cast<size_t>(sprite.frame) % frames.size()];
    }

    /// What a record shows, with its top left corner at the origin.
    Picture Cut(const SpriteRecord& record, const std::string& package, const std::string& set) {
        const Area& source = record.source;
        if (record.texture == TEXTURE_FILLED_RECTANGLE) return OnBackground({}, source, record.color);
        const std::string listed = Compiled(package).Listed(List::IMAGES, set, record.texture);
        if (listed.empty() && record.standIn.empty()) return {};
        const Picture& image = ImageAt(record.standIn.empty() ? package + "/" + listed : record.standIn);
        const Picture piece = image.Cropped(source).Flipped(record.flipX, record.flipY);
        // Unblended records ignore the alpha of their colour. For the others it scales each
        // pixel's alpha, so an opaque pixel ends up with exactly the record's alpha.
        const int strength = record.blend == Blend::NONE ? Color::OPAQUE : record.color.a;
        return piece.Moved(-piece.Bounds().x, -piece.Bounds().y).Recolored([&](Color pixel) {
            return pixel.WithAlpha(static_cast<uint8_t>(pixel.a * strength / Color::OPAQUE));
        });
    }

    /// `path` is "package/file.png".
    const Picture& ImageAt(const std::string& path) {
        if (!images_.contains(path)) {
            const size_t slash = path.find('/');
            const Files& files = Compiled(path.substr(0, slash)).Entries();
            const auto file = files.find(path.substr(slash + 1));
            if (file == files.end()) throw ContentError("there is no image " + Quoted(path));
            images_[path] = DecodePng(file->second);
        }
        return images_[path];
    }

    // The returned reference stays valid while further packages are compiled, because a std::map
    // does not move its elements. Loops over exhibits rely on this, as their bodies may call here
    // again.
    const Package& Compiled(const std::string& name) {
        if (const auto done = packages_.find(name); done != packages_.end()) return done->second;
        const auto source = compiler_.GetProject().packages.find(name);
        if (source == compiler_.GetProject().packages.end()) throw ContentError("there is no package " + Quoted(name));
        return packages_.emplace(name, compiler_.Compile(source->second)).first->second;
    }

    // Both references must outlive the previewer; MakePreview creates and runs it in one
    // expression.
    const Compiler& compiler_;
    const PreviewOptions& options_;
    Page page_;
    std::map<std::string, Package> packages_;
    std::map<std::string, Picture> images_;
};

}  // namespace

Picture MakePreview(const Compiler& compiler, const PreviewOptions& options) {
    return Previewer(compiler, options).Run();
}

}  // namespace content
