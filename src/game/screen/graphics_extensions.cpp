#include "game/screen/graphics_extensions.h"

#include "framework/render/graphics.h"
#include "framework/text/font.h"
#include "game/core/name.h"

namespace game::GraphicsExtensions {

void DrawString(Graphics& g, const IName* name, int x, int y, int anchor) {
    if (name == nullptr) return;
    if (name->GetNameWidth() < 1) {
        g.DrawString(name->GetName(), x, y, anchor);
        return;
    }

    // A name's width is given for this font size, and scales with the font.
    constexpr int NOMINAL_FONT_SIZE = 12;
    const int width = name->GetNameWidth() * g.GetFont()->GetHeight() / NOMINAL_FONT_SIZE;
    if (anchor & Graphics::ANCHOR_CENTER) {
        x -= width / 2;
    } else if (anchor & Graphics::ANCHOR_RIGHT) {
        x -= width;
    }
    g.DrawText(name->GetName(), x, y, width, anchor);
}

}  // namespace game::GraphicsExtensions
