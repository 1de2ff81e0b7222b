/*
 * Builds a whole package from its source commands: pictures, sounds and animation layers are made
 * in parallel, then named, listed and packed one after another. Images with an index of their own
 * claim their list slots first, the package's own sheets fill free ones, and only then are
 * animations encoded, because packing is what writes the texture numbers into their layers. The
 * layers stay in `work_` throughout, and the packing steps change them there through pointers.
 */
#include "content/package/resource_compiler.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <utility>

#include "content/package/sheet_packer.h"
#include "content/picture/codecs.h"
#include "content/picture/drawing.h"
#include "content/sound/sound.h"
#include "content/source/parallel.h"
#include "content/source/words.h"

namespace content {
namespace {

constexpr std::string_view LISTING_OPTIONS = "index set options ";
constexpr int MAX_IMAGE_SIZE = 4096;

/// A PNG file, and the command that names it and says where it is listed.
struct ImageFile {
    // Points into the package source, which must outlive this; a variant has its own command here.
    const Command* author;
    Blob bytes;
};

/// The slow part of an item, which is made beside the others.
struct Work {
    const Item* item;
    DrawnFrames frames;
    std::vector<ImageFile> images;
    Blob sound;
};

/// Sheets that share one layout, of which the game chooses one for a texture code: outfits, seasons, road types.
struct Family {
    // Stays null when only members have named the family; PackFamily reports that.
    const Item* declaration = nullptr;
    std::vector<const Item*> members;
};

class ResourceCompiler {
public:
    ResourceCompiler(const PackageSource& source, const Project& project, const ArtKit& kit)
        : source_(source), indexes_(project.indexes), style_{kit, {}, 1}, package_(source.declaration) {}

    // Can run only once, since it moves the results and at last the package out of this object.
    Package Run() {
        GatherFamilies();
        for (const Item& item : source_.items) {
            work_.push_back({&item, {}, {}, {}});
        }
        // GatherFamilies has to be finished by now, as the animations read `looks_`. Each call
        // writes only to its own Work, and `work_` does not grow any more.
        ParallelFor(work_.size(), [&](size_t i) { Make(work_[i]); });
        for (Work& work : work_) {
            AddFiles(work);
        }
        for (const auto& [name, family] : families_) {
            PackFamily(name, family);
        }
        PackOwnSheets();
        for (const Work& work : work_) {
            if (work.item->command.name == "anim") AddAnimation(work);
        }
        return std::move(package_);
    }

private:
    void GatherFamilies() {
        for (const Item& item : source_.items) {
            const Command& command = item.command;
            if (command.name == "family") {
                command.Expect(2, 2);
                // A member may come before its family, so the entry can already exist; only a
                // second declaration finds a pointer that is not null.
                if (std::exchange(families_[command.Arg(0)].declaration, &item)) command.Fail("this name is taken");
            } else if (command.name == "member") {
                command.Expect(2, 2, std::string(LISTING_OPTIONS) + "tags swap");
                families_[command.Arg(1)].members.push_back(&item);
                std::vector<std::string>& looks = looks_[command.Arg(1)];
                // Members tagged red, blue and red give the looks red and blue, in order of first
                // use. Layers and sheets share this order.
                if (std::ranges::count(looks, command.Text("tags")) == 0) looks.push_back(command.Text("tags"));
            }
        }
    }

    // Families, members and documents have nothing to do here; they are completed after the
    // parallel step.
    void Make(Work& work) const {
        const Command& command = work.item->command;
        if (command.name == "anim") {
            work.frames = ReadAnimation(command, style_, looks_);
        } else if (command.name == "image") {
            work.images = DrawImages(command);
        } else if (command.name == "sound") {
            work.sound = CompileSound(command);
        } else if (command.name != "family" && command.name != "member" && command.name != "document") {
            command.FailUnknown("a package");
        }
    }

    /// `image FILE W H { drawing; variant FILE swap=... }`: the picture is drawn once and recoloured for each variant.
    std::vector<ImageFile> DrawImages(const Command& command) const {
        command.Expect(3, 3, std::string(LISTING_OPTIONS) + "scale tags swap");
        const Style style = style_.With(command);
        const Area area{0, 0, style.Pixels(command.Number(1)), style.Pixels(command.Number(2))};
        if (area.IsEmpty() || std::max(area.width, area.height) > MAX_IMAGE_SIZE) {
            command.Fail("an image is from 1 to 4096 pixels each way");
        }
        std::vector<Command> drawing = command.body;
        // Variants name further files and are not part of the drawing, so they go before Draw sees
        // the commands.
        std::erase_if(drawing, [](const Command& child) { return child.name == "variant"; });
        const Picture picture = Draw(drawing, style).Cropped(area);

        std::vector<ImageFile> files = {Encode(picture, command)};
        // Walks the original body and not the trimmed copy, since Encode keeps a pointer to the
        // child. Each variant swaps colours on the same drawn picture, so swaps do not add up.
        for (const Command& child : command.body) {
            if (child.name != "variant") continue;
            child.Expect(1, 1, std::string(LISTING_OPTIONS) + "swap");
            files.push_back(Encode(picture, child));
        }
        return files;
    }

    ImageFile Encode(const Picture& picture, const Command& author) const {
        if (!author.Arg(0).ends_with(".png")) author.Fail("the name of an image ends with .png");
        return {&author, EncodePng(style_.kit.palette.Swap(picture, author, author.Text("swap")))};
    }

    void AddFiles(Work& work) {
        const Command& command = work.item->command;
        for (ImageFile& image : work.images) {
            AddImage(std::move(image), *work.item);
        }
        if (command.name == "image") package_.AddExhibit({command.Arg(0), work.item->origin, "", {}});
        if (command.name == "sound") AddSound(work);
        if (command.name == "document") {
            command.Expect(1, 1);
            package_.AddFile(command.Arg(0), fmt::format("{}", fmt::join(command.Rows(), "\n")), command);
        }
    }

    void AddImage(ImageFile image, const Item& item) {
        const Command& author = *image.author;
        package_.AddFile(author.Arg(0), std::move(image.bytes), author);
        // An image without `index` is shipped but not listed.
        if (const auto index = author.Find("index")) {
            package_.AddToList(List::IMAGES, author.Text("set", item.set), indexes_.Resolve(author, *index),
                               ImageEntry(author.Arg(0), author.Text("options")), author);
        }
    }

    std::string ImageEntry(std::string file, const std::string& options) const {
        // With `images=a` and `options=b` the entry is `file.png,a,b`: the package's options
        // precede the image's own.
        for (const std::string& option : Split(source_.declaration.Text("images") + "," + options, ',')) {
            file += "," + option;
        }
        return file;
    }

    void AddSound(Work& work) {
        const Command& command = work.item->command;
        if (!source_.declaration.Flag("folder")) command.Fail("sounds play only from a package with folder=1");
        const std::string file = Lowercase(command.Arg(1)) + ".ogg";
        package_.AddToList(List::SOUNDS, work.item->set, indexes_.Resolve(command, command.Arg(0)), file, command);
        package_.AddFile(file, std::move(work.sound), command);
    }

    /// The layers still to be packed whose item and family pass `filter`.
    template <typename Filter>
    std::vector<DrawnLayer*> CollectLayers(Filter filter) {
        // The pointers lead into `work_`, so packing writes straight to the layers that
        // AddAnimation reads later.
        std::vector<DrawnLayer*> layers;
        for (Work& work : work_) {
            for (std::vector<DrawnLayer>& frame : work.frames) {
                for (DrawnLayer& layer : frame) {
                    // Layers without looks, such as cuts and blocks, are complete already, and
                    // empty drawings have nothing to place.
                    if (!layer.looks.empty() && filter(*work.item, layer.family)) layers.push_back(&layer);
                }
            }
        }
        return layers;
    }

    void PackFamily(const std::string& name, const Family& family) {
        if (family.members.empty()) return;
        const Item& first = *family.members.front();
        if (family.declaration == nullptr) first.command.Fail("this package has no family " + Quoted(name));
        const Command& declaration = family.declaration->command;
        const std::vector<std::string>& looks = looks_[name];

        Sheet sheet;
        for (const std::string& tags : looks) {
            const Picture head = Draw(declaration.body, WithTags(style_, tags));
            // The crop starts at 0,0 and not at the drawing's left edge, so the head keeps its
            // place: one that spans 4 to 14 gives a picture 14 wide.
            sheet.looks.push_back(head.Cropped({0, 0, head.Bounds().Right(), head.Bounds().Bottom()}));
        }
        PackOnto(sheet, CollectLayers([&](const Item&, const std::string& of) { return of == name; }));
        for (DrawnLayer* layer : sheet.layers) {
            // All packed layers of a family get the one code from its declaration, whichever
            // member the game chooses; for previews the first member's file stands in.
            layer->record.texture = indexes_.Resolve(declaration, declaration.Arg(1));
            layer->record.standIn = source_.Name() + "/" + first.command.Arg(0);
        }
        for (const Item* member : family.members) {
            // Always found, because GatherFamilies took in the tags of each member. With looks red
            // and blue, a second red member uses the first sheet again, with its own `swap`.
            const auto look = std::ranges::find(looks, member->command.Text("tags")) - looks.begin();
            AddImage(Encode(sheet.looks[static_cast<size_t>(look)], member->command), *member);
        }
        package_.AddExhibit({first.command.Arg(0), family.declaration->origin, "", {}});
    }

    /// Each set of lists gets sheets of its own, in its lowest free image slots.
    void PackOwnSheets() {
        // The set is sorted, so the plain lists with their empty name go first. That matters
        // because ListSheet copies their sheets into the `image_sets`, whose own sheets then skip
        // the slots taken.
        std::set<std::string> sets;
        for (const Item& item : source_.items) {
            sets.insert(item.set);
        }
        const Command& declaration = source_.declaration;
        for (const std::string& set : sets) {
            const auto belongs = [&](const Item& item, const std::string& family) {
                return item.set == set && family.empty();
            };
            int index = declaration.Int("first_sheet", 0);
            for (const Sheet& sheet : PackSheets(CollectLayers(belongs))) {
                // With 0, 1 and 3 taken and a start of 0, the first sheet gets 2 and the next 4.
                // The index needs no step after a sheet, since ListSheet has just filled that
                // slot.
                while (!package_.Listed(List::IMAGES, set, index).empty()) {
                    ++index;
                }
                const std::string file = fmt::format("sheet{}_{}.png", set, index);
                // These layers belong to no family, so they have one look and the sheet needs just
                // one file.
                package_.AddFile(file, EncodePng(sheet.looks.front()), declaration);
                ListSheet(file, set, index);
                for (DrawnLayer* layer : sheet.layers) {
                    layer->record.texture = index;
                }
            }
        }
    }

    /// Animations of the plain list may be loaded with any of the package's `image_sets`, which all need their sheets.
    void ListSheet(const std::string& file, const std::string& set, int index) {
        const Command& declaration = source_.declaration;
        package_.AddToList(List::IMAGES, set, index, ImageEntry(file, ""), declaration);
        if (!set.empty()) return;
        // The index was only found free in the plain list; if one of these lists already uses it,
        // AddToList fails.
        for (const std::string& other : Split(declaration.Text("image_sets"), ',')) {
            package_.AddToList(List::IMAGES, other, index, ImageEntry(file, ""), declaration);
        }
    }

    void AddAnimation(const Work& work) {
        const Item& item = *work.item;
        const Command& command = item.command;
        Animation animation;
        for (const std::vector<DrawnLayer>& frame : work.frames) {
            // Only the records go on; the texture numbers of packed layers are final by now.
            std::ranges::transform(frame, std::back_inserter(animation.frames.emplace_back()), &DrawnLayer::record);
        }
        const int index = indexes_.Resolve(command, command.Arg(0));
        const std::string file = fmt::format("anim{}_{}.seb", item.set, index);
        package_.AddToList(List::ANIMATIONS, item.set, index, file, command);
        // Must come before the exhibit is added, which moves the animation away.
        package_.AddFile(file, EncodeAnimation(animation, command.where), command);
        const std::string label = IsName(command.Arg(0)) ? command.Arg(0) : std::to_string(index);
        package_.AddExhibit({label, item.origin, item.set, std::move(animation), index});
    }

    const PackageSource& source_;
    const NamedIndexes& indexes_;
    Style style_;
    Package package_;
    std::map<std::string, Family> families_;
    FamilyLooks looks_;
    // One entry for each item of the source, in its order, so files are added in the same order on
    // each run.
    std::vector<Work> work_;
};

}  // namespace

Package CompileResources(const PackageSource& source, const Project& project, const ArtKit& kit) {
    return ResourceCompiler(source, project, kit).Run();
}

}  // namespace content
