/*
 * Turns queued descriptions into pictures, one at a time. Draw paints the front task in marker
 * colours and leaves its bounds in captureRect_; Update captures the screen in the second step,
 * and in the third ProcessCapture reads the file, converts it and writes the results. A task stays
 * at the front of the queue until it is processed, so Draw and Update work on the same one. After
 * the last task the form shows a dialog and pops itself.
 */
#include "framework/platform/graphics_font_form.h"

#include "framework/app/application.h"
#include "framework/app/surface_base.h"
#include "framework/base/string_ex.h"
#include "framework/platform/dialog.h"
#include "framework/platform/graphics_font_styling.h"
#include "framework/platform/library_window.h"
#include "framework/platform/tessel_util.h"
#include "framework/render/image.h"
#include "framework/text/font.h"
#include "framework/text/language.h"
#include "host/files.h"
#include "host/settings.h"

namespace quorvel {
namespace {

using GraphicsFont::Data;
using GraphicsFont::Picture;

constexpr int CAPTURE_FRAME = 2;
constexpr int PROCESS_FRAME = 3;

// In game pixels.
constexpr int TEXT_CORNER = 20;
constexpr int CAPTURE_MARGIN = 10;
constexpr int CUT_MARGIN = 5;
/// An outline is one pixel wide, and is drawn in this many rings.
constexpr int OUTLINE_RINGS = 3;

std::string TempPath() {
    return host::GetDataFolder() + "/" + GraphicsFontForm::TEMP_FILE;
}

void DrawCopies(Graphics& g, const Data& data, float dx, float dy, int color) {
    const String text = Language::LT(data.Text);
    // A WideSize of 2 draws the text at offsets 0, 1 and 2, which thickens it to the right; 0
    // draws it once.
    for (int copy = 0; copy <= data.WideSize; copy++) {
        g.DrawString(text, TEXT_CORNER + copy + dx, TEXT_CORNER + dy, Graphics::ANCHOR_TOP_LEFT, color);
    }
}

/// The outline that begins `inset` pixels from the letters.
void DrawOutline(Graphics& g, const Data& data, int inset, int color) {
    for (int ring = 1; ring <= OUTLINE_RINGS; ring++) {
        // An inset of 0 gives distances of 1/3, 2/3 and 1, an inset of 1 gives 4/3, 5/3 and 2.
        // Each ring repeats the text in eight directions.
        const float distance = inset + static_cast<float>(ring) / OUTLINE_RINGS;
        for (const int dy : {-1, 0, 1}) {
            for (const int dx : {-1, 0, 1}) {
                if (dx != 0 || dy != 0) DrawCopies(g, data, dx * distance, dy * distance, color);
            }
        }
    }
}

Picture ReadCapture() {
    const std::optional<std::vector<uint8_t>> file = host::ReadFile(TempPath());
    if (!file) throw IOException("The screen was not captured.");
    const Ref<Image> image = Image::Load(Bytes::From(*file));
    const Finally dispose([&] { image->Dispose(); });
    // The returned pixels are fetched before `dispose` runs, as locals are destroyed only after
    // the return value is built.
    return {image->Width(), image->Height(), image->GetPixels(0, 0, image->Width(), image->Height())};
}

Ref<Image> ToImage(const Picture& picture) {
    const Ref<Image> image = Image::CreateImage(picture.width, picture.height, Image::Format::ARGB32);
    image->SetPixels(0, 0, picture.width, picture.height, picture.pixels);
    return image;
}

void WriteResources(const Data& data) {
    const String project = host::settings::GetString("editor.resource_folder", "ResourceData");
    const std::string stem = Concat(project, "/", GraphicsFont::GetFolder(), "/", data.File).Utf8();
    const Bytes png = TesselUtil::EncodeToPNG(data.image_->GetTexture2D());
    host::WriteFile(stem + GraphicsFont::IMAGE_SUFFIX + ".bytes", png.Span());
    // Written as decimal text, the form that GraphicsFont's Load parses, so that a later Create
    // can recognise the picture.
    const Bytes hash = StringEx::GetBytes(String::Of(data.GetHashCode()));
    host::WriteFile(stem + GraphicsFont::HASH_SUFFIX, hash.Span());
}

}  // namespace

bool GraphicsFontForm::Init() {
    LibraryFormBase::Init();
    SetSoftLabel("", "");
    return true;
}

void GraphicsFontForm::Draw(Graphics& g) {
    LibraryFormBase::Draw(g);
    if (GraphicsFont::taskList_.empty()) return;
    const Data& data = *GraphicsFont::taskList_.front();
    g.FillRect(0, 0, view_->GetGameWidth(), view_->GetGameHeight(), Graphics::BLUE);

    const LibraryWindow::FontScope font(g, data.FontSize);
    const int outlines = data.OutlineColors.Length();
    // Each layer covers the middle of the one before, so the order must be outer outline, inner
    // outline, letters. A single outline is black, but of two the outer is black and the inner
    // white. The description's own colours are not used here; it is passed to Convert for that
    // step.
    if (outlines >= 2) DrawOutline(g, data, 1, Graphics::BLACK);
    if (outlines >= 1) DrawOutline(g, data, 0, outlines >= 2 ? Graphics::WHITE : Graphics::BLACK);
    DrawCopies(g, data, 0, 0, Graphics::RED);

    // Includes the extra copies: a text 50 wide with a WideSize of 2 gives 53, and the margins
    // make the area 73 wide.
    const int textWidth = g.StringWidth(Language::LT(data.Text)) + data.WideSize + 1;
    captureRect_ = Rect(TEXT_CORNER - CAPTURE_MARGIN, TEXT_CORNER - CAPTURE_MARGIN, textWidth + 2 * CAPTURE_MARGIN,
                        g.font_->GetHeight() + 2 * CAPTURE_MARGIN);
}

bool GraphicsFontForm::Update() {
    LibraryFormBase::Update();
    std::deque<Ref<Data>>& tasks = GraphicsFont::taskList_;
    if (tasks.empty()) {
        Pop();
        return true;
    }
    // Step 1 only lets the new front task be drawn, step 2 captures it, and step 3 reads the file.
    // Resetting the count afterwards gives the next task the same three steps.
    frame_++;
    if (frame_ == CAPTURE_FRAME) TesselUtil::CaptureScreenshot(TempPath());
    if (frame_ < PROCESS_FRAME) return true;

    ProcessCapture(*tasks.front());
    tasks.pop_front();
    frame_ = 0;
    if (tasks.empty()) {
        const auto dialog = Make<Dialog>(Dialog::DIALOG_INFO, "OK");
        dialog->SetText("グラフィックフォントを作成しました");
        dialog->Show();
        Pop();
    }
    return true;
}

void GraphicsFontForm::ProcessCapture(Data& data) const {
    // The added 0.1 keeps a ratio such as 199.95 from being cut to 199. At 200 percent, a margin
    // of 5 game pixels becomes 10 on the screen.
    const int percent = ToInt(app_->GetScaleRatio(false) + 0.1f);
    const auto toScreen = [percent](int length) { return length * percent / 100; };
    const Rect area(toScreen(captureRect_.X), toScreen(captureRect_.Y), toScreen(captureRect_.Width),
                    toScreen(captureRect_.Height));

    const Picture text = GraphicsFont::CutOutText(ReadCapture(), area, toScreen(CUT_MARGIN));
    // This object is also the one in renderData_, so GraphicsFont::Draw can show the picture at
    // once without loading it. WriteResources reads image_ and must come after this.
    data.image_ = ToImage(GraphicsFont::Convert(data, GraphicsFont::Smooth(text)));
    WriteResources(data);
    host::DeleteFile(TempPath());
}

}  // namespace quorvel
