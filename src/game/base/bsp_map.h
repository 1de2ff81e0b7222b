// BspMap: a uniform grid that finds the objects near a rectangle, and grows in every direction as they are added.
// Only the game's maps and actors use it, so it lives in the game's layer rather than among the framework's own.
#pragma once

#include <vector>

#include "framework/base/rect.h"
#include "game/core/bsp_object.h"

namespace game {

/// The inclusive columns and rows of the cells that a rectangle covers.
struct BspRange {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;

    bool Contains(int column, int row) const { return X1 <= column && column <= X2 && Y1 <= row && row <= Y2; }
    bool operator==(const BspRange&) const = default;
};

class BspGrid;

/// One object's registration.
struct BspContents {
    Ref<Object> contents_;
    const BspGrid* grid_ = nullptr;  ///< The index that made it; another index takes its key for none.
    BspRange range_;
    bool check_ = false;  ///< Set while a query has met it.
};

/// What an object keeps in order to find its registration; it expires when the object leaves the index, so that
/// updating a removed object registers it afresh instead of moving it back into the cells but not the list, where
/// queries would find an object that the index no longer counts or keeps alive.
class BspKey {
public:
    Weak<BspContents> contents_;
};

/// The part of `BspMap` that does not depend on the type of the objects.
class BspGrid {
public:
    /// Takes the size of one cell.
    BspGrid(int width, int height);
    BspGrid(const BspGrid&) = delete;
    BspGrid& operator=(const BspGrid&) = delete;

    int Count() const { return static_cast<int>(list_.size()); }
    BspRange GetBspPoints(const RectF& rect) const;
    void Expand(const BspRange& range);

protected:
    void Add(Ref<Object> owner, IBspObject& object);
    void Remove(IBspObject& object);
    void Update(Ref<Object> owner, IBspObject& object);

    /// The registrations in the cells under `rect`, each once; valid until the next query.
    const std::vector<BspContents*>& Collect(const RectF& rect);

    /// In the order added. Each object is kept through its registration, which holds it; `Item` gives the object.
    std::vector<Ref<BspContents>> list_;

private:
    /// Far beyond any map: only a damaged position asks for more, and it would otherwise overflow the cell count and
    /// move the nodes outside the grid, or ask for gigabytes of them.
    static constexpr int MAX_CELLS = 1 << 22;

    struct BspNode {
        std::vector<BspContents*> list_;
    };

    Ref<BspContents> FindContents(const IBspObject& object) const;
    BspNode& Node(int column, int row) { return nodes_[(row + offsetY_) * columns_ + column + offsetX_]; }
    void Enter(BspContents& contents, const BspRange& cells, const BspRange& except);
    void Leave(BspContents& contents, const BspRange& cells, const BspRange& except);

    int bspWidth_;
    int bspHeight_;
    int offsetX_ = 0;  ///< The grid column of cell 0.
    int offsetY_ = 0;
    int columns_ = 1;
    int rows_ = 1;
    std::vector<BspNode> nodes_;  ///< The grid's rows one after another, `columns_` cells each.
    /// A query's scratch list: a vector grown as needed, not an array doubled when full.
    std::vector<BspContents*> bspList_;
};

/// `T` derives from `Object` and `IBspObject`. The index keeps its objects alive.
template <class T>
class BspMap : public BspGrid {
public:
    using BspGrid::BspGrid;

    /// An object without a rectangle is left out; one that is in the index already is registered afresh, since a second
    /// registration would stay in its cells after the object is removed or moved.
    void Add(const Ref<T>& contents) { BspGrid::Add(contents, *contents); }
    void Remove(const Ref<T>& contents) { BspGrid::Remove(*contents); }
    /// Follows an object that moved, and adds one that is not in the index.
    void Update(const Ref<T>& contents) { BspGrid::Update(contents, *contents); }

    Ref<T> Item(int index) const { return Typed(*At(list_, index)); }

    /// Refills `list` with the objects whose cells overlap the rectangle and returns their number. They come by cell
    /// row, then column, then order of registration. A caller that keeps its list allocates nothing; the caller's list
    /// stands in place of the index's own reusable `bspResult_`.
    int GetRange(float x, float y, float width, float height, std::vector<Ref<T>>& list) {
        list.clear();
        for (const BspContents* found : Collect({x, y, width, height})) {
            list.push_back(Typed(*found));
        }
        return static_cast<int>(list.size());
    }

    Array<Ref<T>> GetRange(float x, float y, float width, float height) {
        std::vector<Ref<T>> list;
        GetRange(x, y, width, height, list);
        return Array<Ref<T>>::From(list);
    }

private:
    static Ref<T> Typed(const BspContents& contents) {
        return Ref<T>(std::static_pointer_cast<T>(contents.contents_.Shared()));
    }
};

}  // namespace game
