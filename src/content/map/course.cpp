/*
 * Compiles a course by building its track once and dressing it anew for each stage. A stage
 * command is first read into a plan, which gives each straight its surface. The plan feeds the map
 * and the chart of that stage and, once all stages are read, the summary line. Plans refer to
 * their themes without copying them, so the map of themes must outlive them.
 */
#include "content/map/course.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "content/map/chart.h"
#include "content/source/words.h"

namespace content {
namespace {

constexpr int LAST_COURSE = 49;
constexpr size_t MAX_STAGES = 5;
/// For each kind of ground its kind of road: 0 on-road, 1 off-road, 2 wet, 3 frozen.
constexpr std::array<size_t, 11> ROAD_KINDS = {0, 1, 1, 1, 3, 3, 2, 2, 1, 1, 2};
constexpr size_t ROAD_KIND_COUNT = 4;

StagePlan ReadStage(const Command& stage, const Track& track, const std::map<std::string, Theme>& themes, int number) {
    if (stage.name != "stage") stage.FailUnknown("a course after its line");
    stage.Expect(1, 1, "rough");
    const auto theme = themes.find(stage.Arg(0));
    if (theme == themes.end()) stage.Fail("there is no theme " + Quoted(stage.Arg(0)));
    // Every straight starts on surface 0. The seed comes from the course number and the theme's
    // name, so two stages of one course with the same theme share it.
    StagePlan plan{theme->second, std::vector<size_t>(track.Straights().size()),
                   Hash().Add(static_cast<uint64_t>(number)).Add(stage.Arg(0)).Value()};
    if (const auto rough = stage.Find("rough")) {
        const Span span = stage.ToSpan(*rough);
        const int first = static_cast<int>(span.low);
        const int last = static_cast<int>(span.high);
        if (first < 0 || last >= std::ssize(plan.surfaces)) stage.Fail("the course has no such straights");
        // The span includes its last straight, hence the + 1: `rough=2..3` on five straights gives
        // 0, 0, 1, 1, 0.
        std::fill(plan.surfaces.begin() + first, plan.surfaces.begin() + last + 1, 1);
    }
    return plan;
}

/// The percentages of a lap by kind of ground.
std::vector<int> GroundShares(const Track& track, const StagePlan& plan) {
    const auto isRough = [&](const TrackCell& centre) { return plan.SlotAt(centre) != 0; };
    // The division drops the fraction and the main surface gets the rest, so the two add up to
    // 100: 33 rough cells of 200 give 16 and 84.
    const auto rough =
        static_cast<int>(100 * std::ranges::count_if(track.Cells(), isRough) / std::ssize(track.Cells()));
    std::vector<int> shares(ROAD_KINDS.size());
    // Added, not assigned, because both surfaces may have the same kind of ground.
    shares[static_cast<size_t>(plan.theme.surfaces[0].ground)] += 100 - rough;
    shares[static_cast<size_t>(plan.theme.surfaces[1].ground)] += rough;
    return shares;
}

std::vector<int> RoadShares(const std::vector<int>& groundShares) {
    std::vector<int> shares(ROAD_KIND_COUNT);
    for (size_t ground = 0; ground < groundShares.size(); ++ground) {
        // Several kinds of ground share a kind of road. With 84 on ground 0 and 16 on ground 4 the
        // result is 84, 0, 0, 16.
        shares[ROAD_KINDS[ground]] += groundShares[ground];
    }
    return shares;
}

/// The gentle bends, then the sharp ones.
std::string CountBends(const Track& track) {
    // The sign of a turn only tells its side, so the size alone decides.
    const auto isSharp = [](const Straight& straight) { return std::abs(straight.turn) == QUARTER_TURN; };
    const auto sharp = std::ranges::count_if(track.Straights(), isSharp);
    return fmt::format("{},{}", std::ssize(track.Straights()) - sharp, sharp);
}

/// The game has one mark of lighting for a whole course, so a course has it only when every stage is lit.
std::string Summarise(const Command& course, const Track& track, const std::vector<StagePlan>& plans) {
    std::vector<std::string> roads;
    std::vector<std::string> grounds;
    for (const StagePlan& plan : plans) {
        const std::vector<int> shares = GroundShares(track, plan);
        roads.push_back(fmt::format("{}", fmt::join(RoadShares(shares), ",")));
        grounds.push_back(fmt::format("{}", fmt::join(shares, ",")));
    }
    const bool isLit = std::ranges::all_of(plans, [](const StagePlan& plan) { return plan.theme.light.has_value(); });
    // The lap and the bends belong to the track, yet the line repeats them for each stage: a lap
    // of 812.6 in two stages reads 813,813.
    const std::vector distances(plans.size(), std::lround(track.LapLength()));
    const std::vector bends(plans.size(), CountBends(track));
    return fmt::format("{}\t{:d}\t{:d}\t{}\t{}\t{}\t{}", course.Int(0), course.Int("reversible", 1) != 0, isLit,
                       fmt::join(roads, "&"), fmt::join(grounds, "&"), fmt::join(distances, ","),
                       fmt::join(bends, "&"));
}

Area ViewOf(const Track& track) {
    const MapPoint first = DrawPoint(track.ViewCorners()[0]);
    // Draw points are the top left corners of boxes, so one box of 60 by 30 is added to take in
    // the last cell. Points 600 and 300 apart give a view of 660 by 330.
    const MapPoint size = DrawPoint(track.ViewCorners()[1]) - first + MapPoint{2 * STEP_X, 2 * STEP_Y};
    return {static_cast<int>(first.x), static_cast<int>(first.y), static_cast<int>(size.x), static_cast<int>(size.y)};
}

}  // namespace

Course CompileCourse(const Command& command, const std::map<std::string, Theme>& themes, const ChipCatalogue& chips,
                     const Palette& palette) {
    command.Expect(1, 1, "reversible");
    const int number = command.Int(0);
    if (number < 0 || number > LAST_COURSE) command.Fail("courses are numbered from 0 to 49");
    // The size includes the `line`, so 2 to 6 commands pass. It is tested first, so that `front`
    // is not called on an empty body.
    if (command.body.size() < 2 || command.body.size() > 1 + MAX_STAGES || command.body.front().name != "line") {
        command.Fail("a course holds its `line`, and then from 1 to 5 stages");
    }
    const Track track(command.body.front());
    Course course{number, {track.Race(), {}, ViewOf(track)}, {}, ChartScale(track), ""};
    std::vector<StagePlan> plans;
    for (auto stage = command.body.begin() + 1; stage != command.body.end(); ++stage) {
        // The reference holds only until the next `emplace_back`, which may move the plans.
        const StagePlan& plan = plans.emplace_back(ReadStage(*stage, track, themes, number));
        course.map.stages.push_back(DressTrack(track, plan, chips, *stage));
        course.charts.push_back(DrawChart(track, plan, palette, *stage));
    }
    course.summary = Summarise(command, track, plans);
    return course;
}

}  // namespace content
