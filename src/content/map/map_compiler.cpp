/*
 * Compiles the package of maps: the base maps, the courses with their charts, and the lists that
 * describe them. A first pass over the items compiles bases at once, collects themes by name and
 * sets the courses aside. The courses are then compiled in parallel and added one by one in source
 * order, so the package is only changed outside the parallel part. Last come the lists and a check
 * of the circuits, both of which need all courses.
 */
#include "content/map/map_compiler.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "content/map/base_map.h"
#include "content/map/course.h"
#include "content/picture/codecs.h"
#include "content/source/parallel.h"

namespace content {
namespace {

/// The packages of chips, by a sprite's thousands.
constexpr std::array<std::string_view, 5> CHIP_PACKAGES = {"chip", "road", "tchip", "fchip", "season_chip"};
constexpr int SPRITES_PER_PACKAGE = 1000;
/// What lies flat sorts into a scene as if it were this much further up the screen.
constexpr int LOWEST_SHIFT = 1000;

// The tables live in another package of the project, which the declaration names in `needs=`.
const PackageSource& FindTables(const PackageSource& source, const Project& project) {
    const auto tables = project.packages.find(source.declaration.Text("needs"));
    if (tables == project.packages.end()) source.declaration.Fail("`needs=` must name the package of the tables");
    return tables->second;
}

SceneSprite ShowChip(const Chip& chip, GridPoint cell, const MapStage& stage, const ChipFacts& facts) {
    // A sprite number holds the package and the animation: 3012 is animation 12 of `fchip`.
    const std::string_view package =
        CHIP_PACKAGES[static_cast<size_t>(facts.sprite / SPRITES_PER_PACKAGE) % CHIP_PACKAGES.size()];
    const int animation = facts.sprite % SPRITES_PER_PACKAGE;
    const int x = static_cast<int>(DrawPoint(cell).x);
    const int y = static_cast<int>(DrawPoint(cell).y);
    // Only road chips get a set, since the same chip shows a different road from stage to stage;
    // the animation picks the slot.
    const std::string set =
        package == "road" ? std::to_string(stage.roads[static_cast<size_t>(animation) % ROAD_SLOTS]) : "";
    // The chip is still drawn at y and only its place in the sorting moves: a flat one at 300
    // sorts as if at -700.
    return {std::string(package), set, animation, chip.frame, x, y, y - (facts.isLowest ? LOWEST_SHIFT : 0)};
}

class MapCompiler {
public:
    MapCompiler(const PackageSource& source, const Project& project, const ArtKit& kit)
        : source_(source),
          kit_(kit),
          tables_(FindTables(source, project), project.indexes),
          chips_(tables_, source.declaration),
          package_(source.declaration) {}

    // Moves the package out at the end, so a compiler can run only once.
    Package Run() {
        for (const Item& item : source_.items) {
            Sort(item);
        }
        std::vector<Course> courses(courseItems_.size());
        // The workers only read the themes and the chips, and each writes its own element. The
        // results therefore keep the source order, whichever course is finished first.
        ParallelFor(courses.size(), [&](size_t i) {
            courses[i] = CompileCourse(courseItems_[i]->command, themes_, chips_, kit_.palette);
        });
        for (size_t i = 0; i < courses.size(); ++i) {
            AddCourse(courses[i], *courseItems_[i]);
        }
        AddLists(courses);
        CheckCircuits(courses);
        return std::move(package_);
    }

private:
    void Sort(const Item& item) {
        const Command& command = item.command;
        if (command.name == "base") {
            AddMap(fmt::format("factory{:02}", command.Int(0)), CompileBase(command, chips_), item);
        } else if (command.name == "course") {
            // Courses wait until all items are sorted, so a theme may stand below a course that
            // uses it. The pointer leads into the source's items, which must outlive this
            // compiler.
            courseItems_.push_back(&item);
        } else if (command.name != "theme") {
            command.FailUnknown("the maps");
        } else if (!themes_.emplace(command.Arg(0), ReadTheme(command, chips_)).second) {
            command.Fail("there is already a theme of this name");
        }
    }

    void AddMap(const std::string& name, const MapFile& map, const Item& item) {
        package_.AddFile(name + ".mab", EncodeMap(map, item.command), item.command);
        for (size_t i = 0; i < map.stages.size(); ++i) {
            const MapStage& stage = map.stages[i];
            Exhibit exhibit{.name = fmt::format("{}_{}_map", name, i), .origin = item.origin, .view = map.view};
            stage.cells.ForEach([&](GridPoint cell) {
                // A stack begins with its topmost chip, so it is read backwards to hand the scene
                // the bottom chip first.
                for (auto chip = stage.cells[cell].rbegin(); chip != stage.cells[cell].rend(); ++chip) {
                    exhibit.scene.push_back(ShowChip(*chip, cell, stage, chips_.FactsOf(chip->model)));
                }
            });
            package_.AddExhibit(std::move(exhibit));
        }
    }

    void AddCourse(const Course& course, const Item& item) {
        const std::string name = fmt::format("course{:02}", course.number);
        AddMap(name, course.map, item);
        // Charts and stages share their numbering from 0, so the third stage of course 7 has its
        // chart in `course07_2.png`.
        for (size_t stage = 0; stage < course.charts.size(); ++stage) {
            const std::string file = fmt::format("{}_{}.png", name, stage);
            package_.AddFile(file, EncodePng(course.charts[stage]), item.command);
            package_.AddExhibit({.name = file, .origin = item.origin});
        }
    }

    void AddLists(const std::vector<Course>& courses) {
        std::string scales = "course,stage,scale";
        std::vector<std::string> summaries;
        for (const Course& course : courses) {
            summaries.push_back(course.summary);
            for (size_t stage = 0; stage < course.charts.size(); ++stage) {
                // The scale belongs to the track, so the rows of one course differ only in the
                // stage.
                scales += fmt::format("\n{},{},{}", course.number, stage, course.chartScale);
            }
        }
        package_.AddFile("info.csv", scales, source_.declaration);
        package_.AddFile("course_info.txt", fmt::format("{}", fmt::join(summaries, "\n")), source_.declaration);
    }

    /// Every circuit of the tables must run on a stage that exists.
    void CheckCircuits(const std::vector<Course>& courses) const {
        const Table* circuits = tables_.Find("circuit");
        // Without a table of circuits there is nothing to check.
        if (circuits == nullptr) return;
        for (const Record& circuit : circuits->records) {
            const int number = circuit.source.ToInt(circuits->CellOf(circuit, "course"));
            const int stage = circuit.source.ToInt(circuits->CellOf(circuit, "stage"));
            const auto course = std::ranges::find(courses, number, &Course::number);
            // The test for a missing course comes first, as `course` cannot be read at the end.
            // Stages count from 0: a course with 3 charts has a stage 2, while stage 3 fails.
            if (course == courses.end() || stage >= std::ssize(course->charts)) {
                circuit.source.Fail(fmt::format("there is no stage {} of course {}", stage, number));
            }
        }
    }

    const PackageSource& source_;
    const ArtKit& kit_;
    // Must stay above `chips_`, which is built from these tables and keeps a reference to them.
    Tables tables_;
    ChipCatalogue chips_;
    Package package_;
    std::map<std::string, Theme> themes_;
    std::vector<const Item*> courseItems_;
};

}  // namespace

Package CompileMaps(const PackageSource& source, const Project& project, const ArtKit& kit) {
    return MapCompiler(source, project, kit).Run();
}

}  // namespace content
