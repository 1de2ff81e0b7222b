// GraphicsFontForm: the editor's generator of graphics fonts. It draws each waiting text in code colours, captures the
// screen, and makes the picture from that.
#pragma once

#include "framework/base/rect.h"
#include "framework/platform/graphics_font.h"
#include "framework/platform/library_form_base.h"

namespace quorvel {

class GraphicsFontForm : public LibraryFormBase {
public:
    static constexpr const char* TEMP_FILE = "gfont_temp.png";

    GraphicsFontForm() : LibraryFormBase(FORMID_GRAPHICS_FONT) {}

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;

private:
    void ProcessCapture(GraphicsFont::Data& data) const;

    Rect captureRect_;  ///< Holds the text, in game pixels.
    int frame_ = 0;     ///< Spent on the present text.
};

}  // namespace quorvel
