// Sorting a display list by depth.
#include <algorithm>

#include "game/base/scene_list.h"
#include "game/core/app_data.h"

namespace game::app {
namespace {

int DepthAt(std::span<const SceneRecord> records, int index) {
    return At(records, index)[GOBJP_DEPTH];
}

}  // namespace

/// Each pass carries the least remaining depth forward to its place; equal depths are never exchanged.
void Zsort(int zlist) {
    // Only the first gameObjectSize_ records are in use; the rest of the array stays out of the
    // sort.
    const auto records = std::span(At(App().gameObjects_, zlist)).first(At(App().gameObjectSize_, zlist));
    const int count = static_cast<int>(records.size());
    for (int i = 0; i < count - 1; i++) {
        for (int j = count - 1; j > i; j--) {
            if (DepthAt(records, j) < DepthAt(records, j - 1)) std::swap(records[j - 1], records[j]);
        }
    }
}

// The pivot is the larger of two differing depths, so both parts are non-empty and shorter. The
// right part is handled by the loop.
void QuickSort(std::span<SceneRecord> a, int i, int j) {
    while (i != j) {
        const int pivot = Pivot(a, i, j);
        if (pivot == -1) return;
        const int split = Partition(a, i, j, DepthAt(a, pivot));
        QuickSort(a, i, split - 1);
        i = split;
    }
}

// Returns -1 when all depths are equal. Depths 4, 4, 7 give index 2.
int Pivot(std::span<const SceneRecord> a, int i, int j) {
    for (int k = i + 1; k <= j; k++) {
        if (DepthAt(a, k) != DepthAt(a, i)) return DepthAt(a, k) > DepthAt(a, i) ? k : i;
    }
    return -1;
}

// Returns where the depths of at least x begin: 5, 2, 7 with x = 5 becomes 2, 5, 7 and gives 1.
int Partition(std::span<SceneRecord> a, int i, int j, int x) {
    int left = i;
    int right = j;
    while (true) {
        while (left <= j && DepthAt(a, left) < x) {
            left++;
        }
        while (right >= i && DepthAt(a, right) >= x) {
            right--;
        }
        if (right < left) return left;
        std::swap(a[left], a[right]);
        left++;
        right--;
    }
}

}  // namespace game::app
