// The ring around a picture. It is worked out from the picture's pixels and drawn as rows of plain colour, so it needs
// no render target and takes part in batches like any other shape. Stamping the silhouette black onto two shared work
// pictures (`imgOutline1_`, `imgOutline2_` with their contexts) and subtracting one from the other needs a context that
// draws into a picture at once; a context of this renderer that draws into a picture only builds meshes, so nothing it
// drew can be read back, or made transparent, within the call. The ring drawn here is the same set of pixels: the
// silhouette moved by the line width in eight directions, less the silhouette itself.
#include <vector>

#include "framework/render/seb_data.h"
#include "game/screen/box_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/sprite_pieces.h"

namespace game::app {
namespace {

/// A sprite and the picture that it is cut from.
struct Stamp {
    Ref<Image> image;
    Sprite sprite;
};

/// Which pixels some stamps cover, relative to their origin.
class Silhouette {
public:
    explicit Silhouette(std::span<const Stamp> stamps)
        : bounds_(Measure(stamps)), solid_(bounds_.Width * bounds_.Height) {
        for (const Stamp& stamp : stamps) {
            Add(stamp);
        }
    }

    const Rect& GetBounds() const { return bounds_; }

    /// Whether a pixel is outside, but inside once the silhouette moves by `distance` in one of eight directions.
    bool IsOnRing(int x, int y, int distance) const {
        if (Covers(x, y)) return false;
        for (const int dy : {-distance, 0, distance}) {
            for (const int dx : {-distance, 0, distance}) {
                if (Covers(x + dx, y + dy)) return true;
            }
        }
        return false;
    }

private:
    static Rect Measure(std::span<const Stamp> stamps) {
        RectUnion bounds;
        for (const Stamp& stamp : stamps) {
            bounds.Add(stamp.sprite);
        }
        return bounds.ToRect();
    }

    void Add(const Stamp& stamp) {
        const Sprite& sp = stamp.sprite;
        stamp.image->CheckUse();
        for (int y = 0; y < sp.H(); y++) {
            const int v = sp.V() + (sp.ReverseV() ? sp.H() - 1 - y : y);
            for (int x = 0; x < sp.W(); x++) {
                const int u = sp.U() + (sp.ReverseU() ? sp.W() - 1 - x : x);
                if (Graphics::GetColorElements(stamp.image->GetARGBPixel(u, v)).A == 0) continue;
                solid_[IndexOf(sp.X() + x, sp.Y() + y)] = true;
            }
        }
    }

    bool Covers(int x, int y) const { return bounds_.Contains(x, y) && solid_[IndexOf(x, y)]; }
    int IndexOf(int x, int y) const { return (y - bounds_.Y) * bounds_.Width + x - bounds_.X; }

    Rect bounds_;
    Array<bool> solid_;
};

void DrawRing(Graphics& g, int x, int y, std::span<const Stamp> stamps, int lineWidth, int color) {
    // Black is the ring picture's transparent colour, so an outline of black, at any alpha, leaves nothing.
    if ((color & ~Graphics::BLACK) == 0) return;
    const Silhouette shape(stamps);
    const Rect& bounds = shape.GetBounds();
    const ScopedFrame local(g, x, y);
    for (int row = bounds.Top() - lineWidth; row < bounds.Bottom() + lineWidth; row++) {
        int run = 0;
        for (int column = bounds.Left() - lineWidth; column <= bounds.Right() + lineWidth; column++) {
            if (shape.IsOnRing(column, row, lineWidth)) {
                run++;
            } else if (run > 0) {
                g.FillRect(x + column - run, y + row, run, 1, color | Graphics::BLACK);
                run = 0;
            }
        }
    }
}

}  // namespace

void DrawOutline(Graphics& g, int x, int y, Seb& seb, const Array<Ref<Image>>& images, int frame, int lineWidth,
                 int color) {
    std::vector<Stamp> stamps;
    for (const Sprite& sp : GetImageSprites(seb, frame)) {
        stamps.push_back({images[sp.TexId()], sp});
    }
    DrawRing(g, x, y, stamps, lineWidth, color);
}

void DrawOutline(Graphics& g, int x, int y, std::span<const OutlinePart> parts, int lineWidth, int color) {
    std::vector<Stamp> stamps;
    for (const OutlinePart& part : parts) {
        for (Sprite& sp : GetImageSprites(*part.seb, part.frame)) {
            sp[Sprite::SP_TRANS_X] += part.offsetX;
            sp[Sprite::SP_TRANS_Y] += part.offsetY;
            stamps.push_back({part.images[sp.TexId()], sp});
        }
    }
    DrawRing(g, x, y, stamps, lineWidth, color);
}

void DrawOutline(Graphics& g, int x, int y, const Ref<Image>& img, int u, int v, int w, int h, int lineWidth,
                 int color) {
    const Sprite region = Array<int>(Sprite::SP_END);
    region[Sprite::SP_U] = u;
    region[Sprite::SP_V] = v;
    region[Sprite::SP_W] = w;
    region[Sprite::SP_H] = h;
    DrawRing(g, x, y, std::array{Stamp{img, region}}, lineWidth, color);
}

}  // namespace game::app
