/*
 * Files objects under the cells of a uniform grid, stored as one flat vector whose offsets let
 * cell numbers be negative. The main list owns the registrations, while the cells hold bare
 * pointers to them, so a registration must leave its cells before it leaves the list. Adding and
 * updating grow the grid before entering cells, since cell access checks no bounds. Queries clip
 * to the grid and gather each registration once.
 */
#include "game/base/bsp_map.h"

#include <algorithm>

namespace game {
namespace {

// Its last column lies before its first, so it contains no cell and excludes nothing when passed
// as the exception.
constexpr BspRange NO_CELLS{0, 0, -1, -1};

/// A negative multiple of the size counts to the cell before it.
int CellOf(float coordinate, int size) {
    const int value = ToInt(coordinate);
    return value >= 0 ? Div(value, size) : Div(value, size) - 1;
}

}  // namespace

BspGrid::BspGrid(int width, int height) : bspWidth_(width), bspHeight_(height), nodes_(1) {}

BspRange BspGrid::GetBspPoints(const RectF& rect) const {
    // The far edge is exclusive: with cells of 32, a rectangle from 0 to 32 ends at 31 and stays
    // in cell 0.
    return {CellOf(rect.X, bspWidth_), CellOf(rect.Y, bspHeight_), CellOf(rect.Right() - 1.0f, bspWidth_),
            CellOf(rect.Bottom() - 1.0f, bspHeight_)};
}

void BspGrid::Expand(const BspRange& range) {
    // The offset grows to the left and upwards: a 1 by 1 grid asked for columns -2 to 1 gets
    // offset 2 and 2 + 2 = 4 columns.
    const int offsetX = std::max(offsetX_, -range.X1);
    const int offsetY = std::max(offsetY_, -range.Y1);
    const int columns = offsetX + std::max(columns_ - offsetX_, range.X2 + 1);
    const int rows = offsetY + std::max(rows_ - offsetY_, range.Y2 + 1);
    // A larger offset always raises the count too, so equal counts mean equal offsets.
    if (columns == columns_ && rows == rows_) return;
    // Thrown before any member changes, so the grid stays as it was.
    if (int64_t{columns} * rows > MAX_CELLS) throw OverflowException("An object lies too far out to be indexed.");

    std::vector<BspNode> nodes(columns * rows);
    for (int row = 0; row < rows_; row++) {
        const auto first = nodes_.begin() + row * columns_;
        std::move(first, first + columns_, nodes.begin() + (row + offsetY - offsetY_) * columns + offsetX - offsetX_);
    }
    nodes_ = std::move(nodes);
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    columns_ = columns;
    rows_ = rows;
}

void BspGrid::Add(Ref<Object> owner, IBspObject& object) {
    RectF rect;
    if (!object.GetBspRect(rect)) return;
    const BspRange range = GetBspPoints(rect);
    Expand(range);
    // Comes after the growth, so that a range too large to index leaves the earlier registration
    // in place.
    Remove(object);

    const auto contents = Make<BspContents>(BspContents{std::move(owner), this, range});
    object.SetBspKey(Make<BspKey>(BspKey{contents}));
    Enter(*contents, range, NO_CELLS);
    list_.push_back(contents);
}

void BspGrid::Remove(IBspObject& object) {
    const Ref<BspContents> contents = FindContents(object);
    if (!contents) return;
    Leave(*contents, contents->range_, NO_CELLS);
    std::erase(list_, contents);
}

void BspGrid::Update(Ref<Object> owner, IBspObject& object) {
    const Ref<BspContents> contents = FindContents(object);
    if (!contents) {
        Add(std::move(owner), object);
        return;
    }
    RectF rect;
    // An object that has lost its rectangle keeps its old cells.
    if (!object.GetBspRect(rect)) return;
    const BspRange range = GetBspPoints(rect);
    if (range == contents->range_) return;

    Expand(range);
    // Cells common to both ranges are left alone: going from columns 0-1 to 1-2 in one row leaves
    // 0 and enters 2.
    Leave(*contents, contents->range_, range);
    Enter(*contents, range, contents->range_);
    contents->range_ = range;
}

const std::vector<BspContents*>& BspGrid::Collect(const RectF& rect) {
    const BspRange range = GetBspPoints(rect);
    // With 4 columns and offset 2, the last cell is 4 - 2 - 1 = 1.
    const int lastRow = std::min(range.Y2, rows_ - offsetY_ - 1);
    const int lastColumn = std::min(range.X2, columns_ - offsetX_ - 1);
    bspList_.clear();
    for (int row = std::max(range.Y1, -offsetY_); row <= lastRow; row++) {
        for (int column = std::max(range.X1, -offsetX_); column <= lastColumn; column++) {
            for (BspContents* contents : Node(column, row).list_) {
                if (contents->check_) continue;
                contents->check_ = true;
                bspList_.push_back(contents);
            }
        }
    }
    // Marks are cleared only after the scan, as an object spanning several cells is met again.
    for (BspContents* contents : bspList_) {
        contents->check_ = false;
    }
    return bspList_;
}

// Mend: a key that another index handed out is no key here; acting on it would reach cells that this grid may not
// have and would file the other index's registration in these cells without counting the object.
Ref<BspContents> BspGrid::FindContents(const IBspObject& object) const {
    const Ref<BspKey> key = object.GetBspKey();
    const Ref<BspContents> contents = key ? key->contents_.Lock() : nullptr;
    return contents && contents->grid_ == this ? contents : nullptr;
}

void BspGrid::Enter(BspContents& contents, const BspRange& cells, const BspRange& except) {
    for (int row = cells.Y1; row <= cells.Y2; row++) {
        for (int column = cells.X1; column <= cells.X2; column++) {
            if (!except.Contains(column, row)) Node(column, row).list_.push_back(&contents);
        }
    }
}

void BspGrid::Leave(BspContents& contents, const BspRange& cells, const BspRange& except) {
    for (int row = cells.Y1; row <= cells.Y2; row++) {
        for (int column = cells.X1; column <= cells.X2; column++) {
            if (!except.Contains(column, row)) std::erase(Node(column, row).list_, &contents);
        }
    }
}

}  // namespace game
