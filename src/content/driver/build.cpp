/*
 * Compares each package's fingerprint and files with the manifest left by the last run, and
 * recompiles those that differ. Build gathers all compiled files in memory before Publish touches
 * the folder. Publish then stages them, drops the old manifest, moves the files into place,
 * deletes those that no package lists any more and writes the new manifest last. That order
 * matters, because a manifest vouches for the files beside it.
 */
#include "content/driver/build.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "content/source/words.h"

namespace content {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view MANIFEST_FILE = ".manifest";
// Lies inside the output folder so that Publish moves files within one file system; a rename
// cannot cross to another.
constexpr std::string_view STAGING_FOLDER = ".staging";

/// What the output folder holds of one package.
struct Shipment {
    std::string fingerprint;
    std::vector<std::string> files;

    bool operator==(const Shipment&) const = default;
};

/// By package name. On disk, a line of name, fingerprint and files for each.
using Manifest = std::map<std::string, Shipment>;

Manifest ReadManifest(const fs::path& folder) {
    Manifest manifest;
    if (!fs::exists(folder / MANIFEST_FILE)) return manifest;
    for (const std::string& line : Split(ReadFile(folder / MANIFEST_FILE), '\n')) {
        const std::vector<std::string> cells = Split(line, '\t');
        // Cells from the third on are file names, so "a, f, x, y" gives package a the files x and
        // y. Shorter lines, such as a blank one, are skipped.
        if (cells.size() >= 2) manifest[cells[0]] = {cells[1], {cells.begin() + 2, cells.end()}};
    }
    return manifest;
}

void WriteManifest(const fs::path& folder, const Manifest& manifest) {
    std::string text;
    for (const auto& [name, shipment] : manifest) {
        text += fmt::format("{}\t{}\t{}\n", name, shipment.fingerprint, fmt::join(shipment.files, "\t"));
    }
    WriteFile(folder / MANIFEST_FILE, text);
}

bool IsCurrent(const fs::path& folder, const Shipment& shipment, const std::string& fingerprint) {
    const auto exists = [&](const std::string& file) { return fs::exists(folder / file); };
    // For a package that shipped no files the check for existence holds trivially, and the
    // fingerprint alone decides.
    return shipment.fingerprint == fingerprint && std::ranges::all_of(shipment.files, exists);
}

void RemoveStaleFiles(const fs::path& folder, const Manifest& before, const Manifest& after) {
    // Gathered over all packages first, so a file that passed from one package to another is not
    // deleted on account of its former owner.
    std::set<std::string> kept;
    for (const auto& [name, shipment] : after) {
        kept.insert(shipment.files.begin(), shipment.files.end());
    }
    for (const auto& [name, shipment] : before) {
        for (const std::string& file : shipment.files) {
            if (!kept.contains(file)) fs::remove(folder / file);
        }
    }
}

/// Files are written aside and then moved into place. The manifest is absent meanwhile, so that a run which is cut
/// short is followed by a full one.
void Publish(const fs::path& folder, const Files& files, const Manifest& before, const Manifest& after) {
    const fs::path staging = folder / STAGING_FOLDER;
    for (const auto& [name, bytes] : files) {
        WriteFile(staging / name, bytes);
    }
    fs::remove(folder / MANIFEST_FILE);
    for (const auto& [name, bytes] : files) {
        fs::create_directories((folder / name).parent_path());
        fs::rename(staging / name, folder / name);
    }
    fs::remove_all(staging);
    RemoveStaleFiles(folder, before, after);
    WriteManifest(folder, after);
}

}  // namespace

int Build(const Compiler& compiler, const BuildOptions& options) {
    const fs::path folder = options.outputFolder;
    const Manifest before = ReadManifest(folder);
    Manifest after;
    std::vector<const PackageSource*> due;
    for (const auto& [name, source] : compiler.GetProject().packages) {
        // The key and the compiler's version count for every package, so a change of either makes
        // all of them due.
        const uint64_t hash = Hash().Add(options.version).Add(options.key).Add(compiler.Fingerprint(source)).Value();
        const std::string fingerprint = fmt::format("{:016x}", hash);
        const auto shipped = before.find(name);
        const bool isCurrent = shipped != before.end() && IsCurrent(folder, shipped->second, fingerprint);
        // A due package starts with no files; the loop below lists them under its Name(), which
        // must therefore equal its key in the project.
        after[name] = isCurrent ? shipped->second : Shipment{fingerprint, {}};
        if (!isCurrent) due.push_back(&source);
    }

    Files files;
    for (size_t i = 0; i < due.size(); ++i) {
        if (options.progress) options.progress(fmt::format("[{}/{}] {}", i + 1, due.size(), due[i]->Name()));
        for (auto& [name, bytes] : compiler.Compile(*due[i]).Ship(options.key)) {
            after[due[i]->Name()].files.push_back(name);
            files[name] = std::move(bytes);
        }
    }
    // The second test catches a package dropped from the project: nothing is due, yet its files
    // and its manifest entry must go.
    if (!due.empty() || after != before) Publish(folder, files, before, after);
    return static_cast<int>(due.size());
}

}  // namespace content
