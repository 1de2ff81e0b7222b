// A compiled package: its files, its index lists, and what previews show of it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/package/animation.h"
#include "content/package/archive.h"
#include "content/source/command.h"

namespace content {

/// The three lists through which the game reaches a package's files by index.
enum class List { IMAGES, ANIMATIONS, SOUNDS };

/// A frame of some package's animation, placed in a scene.
struct SceneSprite {
    std::string package;
    /// The set of lists in which its images are found.
    std::string set;
    int animation = 0;
    int frame = 0;
    int x = 0;
    int y = 0;
    /// The height on the screen by which it is sorted; its depth markers add to this.
    int depth = 0;
};

/// Something worth a look: an animation, a scene, or else the picture file `name`.
struct Exhibit {
    std::string name;
    /// The source file that added it.
    std::string origin;
    /// The set of lists in which the animation's images are found.
    std::string set;
    Animation animation;
    /// Where the animation is listed.
    int index = -1;
    std::vector<SceneSprite> scene;
    /// The part of the scene that is shown.
    Area view;
};

class Package {
public:
    /// `declaration` is the `package` command, whose options say how the files are shipped.
    explicit Package(const Command& declaration);

    /// Fails at `author` when the name is taken or is no plain relative path.
    void AddFile(const std::string& name, Blob bytes, const Command& author);

    /// Lists `entry` (a file name and its options) in "img<set>.inf", "seb<set>.inf" or "snd<set>.inf".
    void AddToList(List list, const std::string& set, int index, const std::string& entry, const Command& author);

    /// The name of the file listed at `index`; empty for a free slot.
    std::string Listed(List list, const std::string& set, int index) const;

    void AddExhibit(Exhibit exhibit) { exhibits_.push_back(std::move(exhibit)); }
    const std::vector<Exhibit>& Exhibits() const { return exhibits_; }
    const Files& Entries() const { return files_; }

    /// What goes under "Data/": one archive, scrambled with `key` if its name asks for it, or a folder of loose files.
    Files Ship(std::string_view key) const;

private:
    struct Slot {
        std::string entry;
        Location where;
    };

    std::string ListName(List list, const std::string& set) const;

    std::string name_;
    std::string fileName_;
    bool isFolder_;
    Files files_;
    /// By lower-case name, as the game looks files up.
    std::map<std::string, Location> authors_;
    std::map<std::string, std::map<int, Slot>> lists_;
    std::vector<Exhibit> exhibits_;
};

}  // namespace content
