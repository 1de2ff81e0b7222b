/*
 * Gives drawn layers their places on sprite sheets and paints their looks there. PackSheets keeps
 * opening sheets until no layer is left, while PackOnto extends one existing sheet without a
 * height limit. Both run a short-lived Shelves, which sorts, places and paints in that order,
 * because painting reads the source corners that placing wrote.
 */
#include "content/package/sheet_packer.h"

#include <algorithm>
#include <limits>

namespace content {
namespace {

/// Clear pixels between sprites, so that none bleeds into its neighbour when it is drawn scaled.
constexpr int GUTTER = 1;

const Area& AreaOf(const DrawnLayer* layer) {
    return layer->looks.front().Bounds();
}

// The width tells apart pictures with equal pixel runs, such as clear ones of 2 x 6 and 3 x 4.
// Where the bounds lie does not matter.
bool LookAlike(const DrawnLayer& a, const DrawnLayer& b) {
    return AreaOf(&a).width == AreaOf(&b).width &&
           std::ranges::equal(a.looks, b.looks, {}, &Picture::Pixels, &Picture::Pixels);
}

/// Fills a sheet with rows of sprites, tallest first.
class Shelves {
public:
    Shelves(Sheet& sheet, int maxHeight) : sheet_(sheet), maxHeight_(maxHeight) {
        for (const Picture& look : sheet.looks) {
            if (!look.Bounds().IsEmpty()) bottom_ = std::max(bottom_, look.Bounds().Bottom() + GUTTER);
        }
    }

    /// Places what fits and returns the rest.
    std::vector<DrawnLayer*> Fill(std::vector<DrawnLayer*> layers) {
        // The sprite that opens a shelf sets its height. With the tallest first, Place needs to
        // check only the width of later ones.
        std::ranges::stable_sort(layers, std::greater(), [](DrawnLayer* layer) { return AreaOf(layer).height; });
        std::vector<DrawnLayer*> rest;
        for (DrawnLayer* layer : layers) {
            if (Share(*layer) || Place(*layer)) {
                sheet_.layers.push_back(layer);
            } else {
                rest.push_back(layer);
            }
        }
        Paint();
        return rest;
    }

private:
    struct Shelf {
        int y = 0;
        int used = 0;
    };

    bool Share(DrawnLayer& layer) const {
        const auto twin = std::ranges::find_if(placed_, [&](DrawnLayer* other) { return LookAlike(*other, layer); });
        if (twin == placed_.end()) return false;
        layer.record.source.x = (*twin)->record.source.x;
        layer.record.source.y = (*twin)->record.source.y;
        return true;
    }

    /// A sprite larger than a sheet still gets a new shelf, or a new sheet, to itself.
    bool Place(DrawnLayer& layer) {
        const Area& area = AreaOf(&layer);
        // After two sprites 100 wide, `used` is 202 with gutters: one of 54 still fits, ending at
        // 256, but one of 55 needs another shelf.
        auto shelf = std::ranges::find_if(shelves_, [&](const Shelf& s) { return s.used + area.width <= SHEET_SIZE; });
        if (shelf == shelves_.end()) {
            // The first shelf is never refused, so each pass of PackSheets places at least one
            // layer and its loop ends.
            if (!shelves_.empty() && bottom_ + area.height > maxHeight_) return false;
            shelf = shelves_.insert(shelves_.end(), {bottom_, 0});
            bottom_ += area.height + GUTTER;
        }
        layer.record.source.x = shelf->used;
        layer.record.source.y = shelf->y;
        shelf->used += area.width + GUTTER;
        placed_.push_back(&layer);
        return true;
    }

    void Paint() {
        int width = 1;
        for (const Shelf& shelf : shelves_) {
            width = std::max(width, shelf.used);
        }
        for (size_t i = 0; i < sheet_.looks.size(); ++i) {
            sheet_.looks[i].Include({0, 0, width, std::max(bottom_, 1)});
            for (const DrawnLayer* layer : placed_) {
                const Area& source = layer->record.source;
                // Bounds may start anywhere: with their x at -8 and a source x of 33, the shift is
                // 41.
                sheet_.looks[i].Draw(layer->looks[i], source.x - AreaOf(layer).x, source.y - AreaOf(layer).y);
            }
        }
    }

    Sheet& sheet_;
    int maxHeight_;
    int bottom_ = 0;
    std::vector<Shelf> shelves_;
    std::vector<DrawnLayer*> placed_;
};

}  // namespace

std::vector<Sheet> PackSheets(std::vector<DrawnLayer*> layers) {
    std::vector<Sheet> sheets;
    while (!layers.empty()) {
        Sheet& sheet = sheets.emplace_back(Sheet{{Picture()}, {}});
        layers = Shelves(sheet, SHEET_SIZE).Fill(std::move(layers));
    }
    return sheets;
}

void PackOnto(Sheet& sheet, std::vector<DrawnLayer*> layers) {
    // With this limit no layer is left over, so the returned rest can be dropped.
    Shelves(sheet, std::numeric_limits<int>::max()).Fill(std::move(layers));
}

}  // namespace content
