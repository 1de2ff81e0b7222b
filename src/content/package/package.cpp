/*
 * Collects files and numbered list entries and turns them into what is shipped. AddFile and
 * AddToList record which command made each entry, so a clash can name the earlier place. Ship
 * leaves the stored files alone: it copies them, adds one text per list, and then either prefixes
 * the folder name or packs one archive, scrambled where its name asks for it.
 */
#include "content/package/package.h"

#include <fmt/format.h>

#include <array>

#include "content/source/words.h"

namespace content {
namespace {

void CheckFileName(const std::string& name, const Command& author) {
    const bool escapes = name.starts_with('/') || name.starts_with('.') || name.find("..") != std::string::npos;
    // Listed would cut a name at its comma, and a tab separates the index from the entry in a
    // list.
    if (name.empty() || escapes || name.find_first_of(", \t\\") != std::string::npos) {
        author.Fail(Quoted(name) + " cannot name a packaged file");
    }
}

}  // namespace

// `name_` is declared before `fileName_`, and the default file name depends on that order.
Package::Package(const Command& declaration)
    : name_(declaration.Arg(0)),
      fileName_(declaration.Text("file", name_ + ".dat")),
      isFolder_(declaration.Flag("folder")) {
    CheckFileName(name_, declaration);
    CheckFileName(fileName_, declaration);
}

void Package::AddFile(const std::string& name, Blob bytes, const Command& author) {
    CheckFileName(name, author);
    // `A.png` and `a.png` clash here, while `files_` keeps the spelling given.
    const auto [earlier, added] = authors_.emplace(Lowercase(name), author.where);
    if (!added) author.Fail(fmt::format("\"{}\" is already made at {}", name, earlier->second.Text()));
    files_[name] = std::move(bytes);
}

void Package::AddToList(List list, const std::string& set, int index, const std::string& entry, const Command& author) {
    const auto [earlier, added] = lists_[ListName(list, set)].emplace(index, Slot{entry, author.where});
    if (!added) author.Fail(fmt::format("index {} is already taken at {}", index, earlier->second.where.Text()));
}

std::string Package::Listed(List list, const std::string& set, int index) const {
    const auto slots = lists_.find(ListName(list, set));
    if (slots == lists_.end()) return "";
    const auto slot = slots->second.find(index);
    return slot == slots->second.end() ? "" : slot->second.entry.substr(0, slot->second.entry.find(','));
}

Files Package::Ship(std::string_view key) const {
    Files entries = files_;
    for (const auto& [listName, slots] : lists_) {
        Blob& text = entries[listName];
        // The map yields rising indexes; free slots give no line.
        for (const auto& [index, slot] : slots) {
            // A final line break would count as one more slot.
            text += fmt::format("{}{}\t{}", text.empty() ? "" : "\n", index, slot.entry);
        }
    }

    Files shipped;
    if (isFolder_) {
        for (auto& [name, bytes] : entries) {
            shipped[name_ + "/" + name] = std::move(bytes);
        }
    } else {
        shipped[fileName_] = PackArchive(entries);
        if (IsScrambled(fileName_)) Scramble(shipped[fileName_], key);
    }
    return shipped;
}

std::string Package::ListName(List list, const std::string& set) const {
    // The stems follow the order of List: set `2` of ANIMATIONS is `seb2.txt` in a folder and
    // `seb2.inf` in an archive.
    constexpr std::array<std::string_view, 3> STEMS = {"img", "seb", "snd"};
    return fmt::format("{}{}.{}", STEMS[static_cast<size_t>(list)], set, isFolder_ ? "txt" : "inf");
}

}  // namespace content
