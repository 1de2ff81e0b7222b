/*
 * Puts rectangles into a grid of cells and compares the index's answers with ones worked out by
 * hand or by a plain scan. A box enters through `Add` or `Update` and holds the key that the index
 * gives it. Queries match by cell, so a box can be found without touching the queried rectangle
 * itself.
 */
#include "game/base/bsp_map.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace game {
namespace {

// The rectangle is plain data: changing it tells the index nothing, so a moved box needs an
// `Update`.
struct Box : Object, IBspObject {
    explicit Box(const RectF& place) : rect(place) {}

    bool GetBspRect(RectF& out) override {
        out = rect;
        return true;
    }
    Ref<BspKey> GetBspKey() const override { return key; }
    void SetBspKey(Ref<BspKey> given) override { key = std::move(given); }

    RectF rect;
    Ref<BspKey> key;
};

TEST(BspMap, AnswersByCellThenByRegistration) {
    BspMap<Box> index(60, 45);
    // The left edge -60 falls in column -2, not in -1 as a plain floor would give; the right edge,
    // -60 + 61 = 1, falls in column 0.
    EXPECT_EQ(index.GetBspPoints({-60, -1, 61, 47}), (BspRange{-2, -1, 0, 1}));

    const auto low = Make<Box>(RectF(0, 50, 5, 5));
    const auto wide = Make<Box>(RectF(50, 40, 20, 20));
    const auto left = Make<Box>(RectF(-30, 50, 5, 5));
    // `wide` comes twice: the second registration replaces the first rather than standing beside it.
    for (const Ref<Box>& box : {low, wide, left, wide}) {
        index.Add(box);
    }
    EXPECT_EQ(index.Count(), 3);
    // The answer goes row by row: `wide` starts in row 0, the others lie in row 1, `left` in
    // column -1 and `low` in column 0. `wide` covers four cells but comes back once.
    EXPECT_TRUE(index.GetRange(-500, -500, 1000, 1000).SameElements({wide, left, low}));
    EXPECT_EQ(index.GetRange(5000, 5000, 10, 10).Length(), 0);
}

TEST(BspMap, RefusesAPositionThatWouldGrowTheGridBeyondAnyMap) {
    BspMap<Box> index(60, 45);
    const auto near = Make<Box>(RectF(10, 10, 5, 5));
    index.Add(near);
    // 65,536 cells a side: the count wraps to 0 in 32 bits.
    const auto far = Make<Box>(RectF(60.0f * 65535, 45.0f * 65535, 5, 5));
    EXPECT_THROW(index.Add(far), OverflowException);
    // A refused box must leave neither a count nor a changed cell behind.
    EXPECT_EQ(index.Count(), 1);
    EXPECT_TRUE(index.GetRange(0, 0, 100, 100).SameElements({near}));
}

// The key of another index is no key here: the object is added, counted and removed as any other.
TEST(BspMap, AnObjectThatAnotherIndexHoldsIsAddedHereByAnUpdate) {
    BspMap<Box> walls(120, 120);
    BspMap<Box> index(60, 45);
    const auto ground = Make<Box>(RectF{-200, -200, 400, 400});
    const auto box = Make<Box>(RectF{10, 10, 20, 20});
    index.Add(ground);
    walls.Add(box);
    box->rect = {100, 50, 20, 20};
    index.Update(box);
    EXPECT_EQ(index.Count(), 2);
    EXPECT_EQ(index.Item(1), box);
    EXPECT_EQ(index.GetRange(100, 50, 1, 1).Length(), 2);
    index.Remove(box);
    EXPECT_EQ(index.Count(), 1);
    EXPECT_EQ(index.GetRange(100, 50, 1, 1).Length(), 1);
}

TEST(BspMap, AgreesWithAScanWhileObjectsComeMoveAndGo) {
    std::mt19937 random(7);
    const auto anywhere = [&] {
        const auto draw = [&](int from, int to) { return static_cast<float>(from + int(random() % (to - from))); };
        return RectF{draw(-400, 400), draw(-400, 400), draw(1, 150), draw(1, 150)};
    };
    BspMap<Box> index(60, 45);
    std::vector<Ref<Box>> boxes(30);
    std::ranges::generate(boxes, [&] { return Make<Box>(anywhere()); });
    std::set<Box*> indexed;

    for (int step = 0; step < 1000; step++) {
        const Ref<Box>& box = boxes[random() % boxes.size()];
        if (random() % 4 == 0) {
            index.Remove(box);
            indexed.erase(box.Get());
        } else {
            // The old rectangle is gone before `Update` runs, so the index has to know by itself
            // which cells to clear. A box not yet indexed is added by the same call.
            box->rect = anywhere();
            index.Update(box);
            indexed.insert(box.Get());
        }

        const RectF query = anywhere();
        const BspRange cells = index.GetBspPoints(query);
        std::multiset<Box*> expected;
        for (Box* candidate : indexed) {
            const BspRange own = index.GetBspPoints(candidate->rect);
            if (own.X1 <= cells.X2 && cells.X1 <= own.X2 && own.Y1 <= cells.Y2 && cells.Y1 <= own.Y2) {
                expected.insert(candidate);
            }
        }
        // A multiset, so that a box reported once for each cell it shares with the query would
        // fail the comparison.
        std::multiset<Box*> found;
        for (const Ref<Box>& hit : index.GetRange(query.X, query.Y, query.Width, query.Height)) {
            found.insert(hit.Get());
        }
        ASSERT_EQ(found, expected);
        ASSERT_EQ(index.Count(), std::ssize(indexed));
    }
}

}  // namespace
}  // namespace game
