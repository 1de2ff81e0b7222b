// The grid route search.
#include "framework/base/pass_finder.h"

#include <gtest/gtest.h>

#include "framework/base/dir.h"

namespace quorvel {
namespace {

Array<Array<int>> OpenGrid(int size) {
    Array<Array<int>> grid = MakeGrid<int>(size, size);
    for (const Array<int>& row : grid) {
        row.Fill(1);
    }
    return grid;
}

/// One letter for each step: Up, Right, Down or Left.
std::string Steps(const Array<Location>& route) {
    std::string steps;
    for (int i = 1; i < route.Length(); i++) {
        steps += At("URDL", Dir::GetDirect(route[i - 1], route[i], true));
    }
    return steps;
}

TEST(PassFinder, PrefersStraightRunsAndTheGivenFirstDirection) {
    PassFinder finder;
    finder.Init(OpenGrid(5));
    int cost = 0;
    EXPECT_EQ(Steps(finder.Search(0, 0, 3, 0, cost, Dir::NONE)), "RRR");
    EXPECT_EQ(cost, 6);
    EXPECT_EQ(Steps(finder.Search(0, 0, 2, 2, cost, Dir::NONE)), "DDRR");
    EXPECT_EQ(cost, 12);
    EXPECT_EQ(Steps(finder.Search(1, 1, 2, 0, Dir::RIGHT)), "RU");
    EXPECT_EQ(Steps(finder.Search(1, 1, 2, 0, Dir::UP)), "UR");
    EXPECT_EQ(Steps(finder.Search(0, 3, Rect(2, 1, 3, 4), Dir::NONE)), "RR");
    EXPECT_EQ(finder.Search(1, 1, 1, 1, cost, Dir::NONE).Length(), 1);
    EXPECT_EQ(cost, 0);

    // A smaller grid reuses the nodes of the larger one, within its own bounds.
    finder.Init({{1, -1, 1}, {1, -1, 1}, {1, 1, 1}});
    EXPECT_EQ(Steps(finder.Search(0, 0, 2, 0, Dir::NONE)), "DDRRUU");
    EXPECT_THROW(finder.Search(0, 0, 3, 0, Dir::NONE), IndexOutOfRangeException);
}

TEST(PassFinder, FindsTheGapInAWallOrReportsNoRoute) {
    const Array<Array<int>> grid = {{1, -1, 1}, {1, -1, 1}, {1, 1, 1}};
    PassFinder finder;
    EXPECT_THROW(finder.Search(0, 0, 2, 0, Dir::NONE), Exception);
    finder.Init(grid);
    EXPECT_THROW(finder.Search(0, 0, 3, 0, Dir::NONE), IndexOutOfRangeException);
    EXPECT_EQ(Steps(finder.Search(0, 0, 2, 0, Dir::NONE)), "DDRRUU");

    grid[2][1] = -1;
    int cost = 0;
    EXPECT_FALSE(finder.Search(0, 0, 2, 0, cost, Dir::NONE));
    EXPECT_EQ(cost, -1);
}

TEST(PassFinder, ItsQueueGrowsOnALargeOpenGrid) {
    constexpr int SIZE = 200;
    const Array<Array<int>> grid = OpenGrid(SIZE);
    // So dear a goal is taken only after the search has spread over the whole grid.
    grid[0][0] = 10 * SIZE;
    PassFinder finder;
    finder.Init(grid);
    EXPECT_EQ(finder.Search(SIZE / 2, SIZE / 2, 0, 0, Dir::NONE).Length(), SIZE + 1);
}

}  // namespace
}  // namespace quorvel
