// How the language chooser looks: its list, and the windows of the translators' import.

#include "framework/base/string_util.h"
#include "framework/platform/language_select_form.h"
#include "framework/platform/library_window.h"
#include "framework/platform/quorvellib.h"
#include "framework/text/font.h"
#include "framework/text/language.h"
#include "framework/text/text_layout.h"

namespace quorvel {
namespace {

using namespace LibraryWindow;

// Rows start this far below the window's top, which leaves room for the title bar, 21 high.
constexpr int LIST_TOP = 24;
constexpr int CELL_W = 150;
constexpr int ROW_H = 28;
constexpr int TIGHT_ROW_H = 26;
/// What a window is wider than its cells.
constexpr int LIST_MARGIN = 2;
constexpr int STRIP_LEFT = 16;
constexpr int STRIP_TOP = 6;
/// How far the mark of the language in use shows around its button.
constexpr int MARK_RIM = 2;
constexpr int NAME_LEFT = 20;
constexpr int NAME_TOP = 4;

/// A landscape screen narrower than this shows two columns at a reduced size.
constexpr int SMALL_SCREEN_W = 400;
constexpr float SMALL_SCREEN_SCALE = 0.75f;

// The pictures of the names whose letters the font lacks.
constexpr Rect THAI_PICTURE{104, 210, 152, 42};
// Lies straight below the Thai picture in the same image: 210 + 42 = 252.
constexpr Rect HINDI_PICTURE{104, 252, 152, 42};
constexpr float PICTURE_SCALE = 0.333f;
// Half the drawn width of a picture, 152 / 3 / 2. It has to follow the source width and
// PICTURE_SCALE, or the names drift off centre.
constexpr float PICTURE_HALF_W = 25.333334f;
constexpr int PICTURE_TOP = 7;

constexpr int SHEET_CELL_W = 220;
constexpr int PROGRESS_W = 200;
constexpr int PROGRESS_H = 110;
constexpr int FRAMES_PER_DOT = 8;
constexpr int MOST_DOTS = 3;

constexpr int PREVIEW_W = 224;
constexpr int PREVIEW_H = 200;
constexpr int PREVIEW_LINES = 12;
constexpr int PREVIEW_TEXT_TOP = 25;
constexpr Rect PREVIEW_BUTTON{52, 172, 120, ROW_H};

/// Draws in the built-in typeface for a scope: Hindi's own has no Latin letters.
class [[nodiscard]] BuiltInTypeface {
public:
    // The flag is raised before the current font is pushed again, so the push already runs with it
    // set. The old value is kept rather than assumed false, which lets scopes nest.
    explicit BuiltInTypeface(Graphics& g) : g_(g), wasCancelled_(std::exchange(Font::FONT_CANCEL, true)) {
        g_.PushFont(*g_.GetFont());
    }
    // A copy would pop the font a second time when it is destroyed.
    BuiltInTypeface(const BuiltInTypeface&) = delete;

    ~BuiltInTypeface() {
        Font::FONT_CANCEL = wasCancelled_;
        g_.PopFont();
    }

private:
    Graphics& g_;
    bool wasCancelled_;
};

void DrawMessageWindow(Graphics& g, float x, float y, int width, int height) {
    DrawFrame(g, x, y, width, height);
    DrawCentered(g, Language::LT("メッセージ"), x, y, width, TITLE_HEIGHT, TITLE_COLOR);
}

}  // namespace

// The measurements of the list for one frame. Width, height and cell sizes are in pixels before
// scaling, so whoever needs screen positions multiplies by scale and then adds left and top. The
// defaults describe a single column, 152 wide.
struct LanguageSelectForm::ListLayout {
    int columns = 1;
    int width = CELL_W + LIST_MARGIN;
    int height = 0;
    int cellWidth = CELL_W;
    int rowHeight = ROW_H;
    float scale = 1;
    // The window's corner on the screen.
    float left = 0;
    float top = 0;
};

// The base's Draw runs first, since it counts the frames. Everything after it is placed from the
// screen's corner. While loading, th_ is tested before thSuccess_, so the preview appears only
// once th_ is empty; with neither set, just the shade is drawn.
void LanguageSelectForm::Draw(Graphics& g) {
    LibraryFormBase::Draw(g);
    const ScreenOrigin origin(g);
    const SizeF screen = GetRenderSize(g);
    Shade(g, screen, SHADE_HALF);
    if (state_ == STATE_SELECT) {
        DrawLanguages(g, screen);
    } else if (state_ == STATE_SHEET_SELECT) {
        DrawSheets(g, screen);
    } else if (state_ == STATE_LOADING && th_) {
        DrawProgress(g, screen);
    } else if (state_ == STATE_LOADING && thSuccess_) {
        DrawPreview(g, screen);
    }
}

LanguageSelectForm::ListLayout LanguageSelectForm::LayOutList(const SizeF& screen) const {
    ListLayout layout;
    if (draw2rows_) {
        layout.columns = 2;
        layout.rowHeight = TIGHT_ROW_H;
        layout.width = 2 * CELL_W + LIST_MARGIN;
        if (screen.Width < SMALL_SCREEN_W && screen.Width > screen.Height) {
            layout.scale = SMALL_SCREEN_SCALE;
        } else {
            // On other screens the cells shrink instead of the scale. A screen 240 wide gives
            // min(302, 240 - 16) = 224 for the window and (224 - 2) / 2 = 111 for each cell.
            layout.width = std::min(layout.width, ToInt(screen.Width) - 2 * BORDER);
            layout.cellWidth = (layout.width - LIST_MARGIN) / 2;
        }
    }
    // Adding columns - 1 rounds the number of rows up, so an odd last entry still gets its row: 13
    // languages in two columns make 14 / 2 = 7 rows, 7 * 26 + 24 = 206 high. The division has to
    // come before the multiplication.
    layout.height = (langs_.Length() + layout.columns - 1) / layout.columns * layout.rowHeight + LIST_TOP;
    // At full scale the last term is zero and the window is simply centred.
    layout.left = screen.Width / 2 - layout.width / 2 + screen.Width / 2 * (1 - layout.scale);
    layout.top = screen.Height / 2 - layout.height / 2 + screen.Height / 2 * (1 - layout.scale);
    return layout;
}

void LanguageSelectForm::DrawLanguages(Graphics& g, const SizeF& screen) {
    const ListLayout layout = LayOutList(screen);
    const bool reduced = layout.scale != 1;
    // Declared ahead of the closing action below, because locals are destroyed in reverse: the
    // local coordinates end first and the matrix is popped after them.
    std::optional<MatrixScope> scaled;
    if (reduced) {
        scaled.emplace(g, layout.scale);
        g.BeginLocalCoordinationAt(layout.left, layout.top);
    } else {
        // Nothing here undoes this; the ScreenOrigin in Draw pops the origin when the frame is
        // done.
        g.SetOrigin(layout.left, layout.top);
    }
    const Finally close([&] {
        if (reduced) g.EndLocalCoordination();
    });

    DrawFrame(g, 0, 0, layout.width, layout.height);
    // The title is centred on the screen's middle, which in the reduced window's own system lies right of its centre.
    const float titleX = reduced ? screen.Width / 2 : static_cast<float>(layout.width / 2);
    g.DrawString(Concat("Select Language(", langs_.Length(), ")"), titleX, TITLE_TOP, Graphics::ANCHOR_CENTER,
                 TITLE_COLOR);
    std::optional<BuiltInTypeface> typeface;
    // Covers the rows only, as the title is already drawn by now. The scope ends with the method.
    if (Language::GetLanguageCode() == "hi") typeface.emplace(g);
    for (int i = 0; i < langs_.Length(); i++) {
        DrawLanguage(g, layout, i);
    }
}

/// From the window's corner.
void LanguageSelectForm::DrawLanguage(Graphics& g, const ListLayout& layout, int index) {
    // Evaluated from left to right, so the remainder picks the column before the width is halved.
    // Entry 3 of two columns in a window 302 wide lands at x = 1 * 302 / 2 = 151 and y = 24 + 26 *
    // 1 = 50. With one column the remainder is 0 for every entry.
    const int x = index % layout.columns * layout.width / 2;
    const int y = LIST_TOP + layout.rowHeight * (index / layout.columns);
    const int stripWidth = layout.cellWidth - 2 * STRIP_LEFT;
    const bool selected = index == select_;
    // index_ is the language in use and select_ is the cursor, and both may be on one entry. The
    // marked strip starts 2 further left and is 4 wider, so its rim stays visible when the
    // cursor's strip is laid over it.
    if (index == index_) {
        DrawStrip(g, x + STRIP_LEFT - MARK_RIM, y + STRIP_TOP - MARK_RIM, stripWidth + 2 * MARK_RIM, Strip::Marked);
    } else {
        DrawStrip(g, x + STRIP_LEFT, y + STRIP_TOP, stripWidth, StripOf(selected));
    }
    // The cursor's strip is drawn once more on top, which deepens its soft edges.
    if (selected) DrawStrip(g, x + STRIP_LEFT, y + STRIP_TOP, stripWidth, Strip::Selected);
    DrawLanguageTitle(g, langs_[index], x, y, layout.cellWidth, layout.rowHeight, LabelColor(selected), 0);
    // This overload takes screen coordinates and knows nothing of the matrix or the origin, so the
    // cell's corner and size are converted by hand. The index travels in the low half of the
    // value, and the base's SetTouchValue stores it in select_.
    AddTouch(ID_DLGCMD, ToInt(layout.left + layout.scale * x), ToInt(layout.top + layout.scale * y),
             ToInt(layout.scale * layout.cellWidth), ToInt(layout.scale * layout.rowHeight), VALUE_SELECT | index,
             nullptr);
}

void LanguageSelectForm::DrawLanguageTitle(Graphics& g, const String& title, float dx, float dy, int width, int height,
                                           int color, int fontOffset) {
    // The three names are matched by their exact text, so a title spelt differently goes through
    // the font. For a picture, color, height and fontOffset have no effect.
    const bool thai = title == "ไทย";
    if (thai || title == HINDI || title == HINDI_VARIANT) {
        const Rect& source = thai ? THAI_PICTURE : HINDI_PICTURE;
        const MatrixScope scaled(g, PICTURE_SCALE);
        // The matrix scales the picture about its drawing point, so the position itself is given
        // in unscaled pixels: a cell 150 wide puts the left edge at 75 - 25.33 from dx.
        g.DrawImage(Quorvellib::img()[Quorvellib::IMG_LANGUAGE_NAMES], width / 2 + dx - PICTURE_HALF_W,
                    dy + PICTURE_TOP, source.X, source.Y, source.Width, source.Height);
    } else {
        DrawCentered(g, title, dx + NAME_LEFT, dy + NAME_TOP + fontOffset, width - 2 * NAME_LEFT, height - 2 * NAME_TOP,
                     color);
    }
}

// Lists the sheets in one column under the access ID, without the scaling or narrowing that the
// language list has.
void LanguageSelectForm::DrawSheets(Graphics& g, const SizeF& screen) {
    const int width = SHEET_CELL_W + LIST_MARGIN;
    const int height = sheets_.Length() * ROW_H + LIST_TOP;
    const float left = screen.Width / 2 - width / 2;
    const float top = screen.Height / 2 - height / 2;
    DrawFrame(g, left, top, width, height);
    DrawCentered(g, accessID_, left, top, width, TITLE_HEIGHT - 1, TITLE_COLOR);
    for (int i = 0; i < sheets_.Length(); i++) {
        const float y = top + LIST_TOP + ROW_H * i;
        const bool selected = i == sheetSelect_;
        DrawStrip(g, left + STRIP_LEFT, y + STRIP_TOP, SHEET_CELL_W - 2 * STRIP_LEFT, StripOf(selected));
        DrawLanguageTitle(g, sheets_[i], left, y, SHEET_CELL_W, ROW_H, LabelColor(selected), 0);
        // A value type of its own keeps this cursor apart from select_: the base's SetTouchValue
        // ignores VALUE_SELMENU.
        AddTouch(ID_DLGCMD, ToInt(left), ToInt(y), SHEET_CELL_W, ROW_H, VALUE_SELMENU | i, nullptr);
    }
}

void LanguageSelectForm::DrawProgress(Graphics& g, const SizeF& screen) {
    const float x = (screen.Width - PROGRESS_W) / 2;
    const float y = (screen.Height - PROGRESS_H) / 2;
    DrawMessageWindow(g, x, y, PROGRESS_W, PROGRESS_H);
    // Frames 0 to 7 show no dot, 8 to 15 one, 24 to 31 three, and frame 32 starts again with none.
    // frame_ must not be negative, since the count becomes an unsigned string length.
    const String dots = std::string(frame_ / FRAMES_PER_DOT % (MOST_DOTS + 1), '.');
    DrawCentered(g, LT("通信中") + dots, x, y + TITLE_HEIGHT, PROGRESS_W, PROGRESS_H - TITLE_HEIGHT, TEXT_COLOR);
}

// Needs receiveBytes_ to hold at least one entry. The text is decoded and split again on every
// frame.
void LanguageSelectForm::DrawPreview(Graphics& g, const SizeF& screen) {
    const float x = (screen.Width - PREVIEW_W) / 2;
    const float y = (screen.Height - PREVIEW_H) / 2;
    DrawMessageWindow(g, x, y, PREVIEW_W, PREVIEW_H);

    const Array<String> lines = StringUtil::GetString(receiveBytes_[0]).Split(u'\n');
    // Limits the preview to its first 12 lines; a shorter text is shown whole.
    const String head = StringUtil::Join("\n", lines.Span(0, std::min(lines.Length(), PREVIEW_LINES)));
    TextLayout::Draw(g, head, x, y + PREVIEW_TEXT_TOP, PREVIEW_W, PREVIEW_BUTTON.Y - PREVIEW_TEXT_TOP, Graphics::BLACK,
                     0, Graphics::ANCHOR_TOP_LEFT);

    const int buttonX = ToInt(x) + PREVIEW_BUTTON.X;
    const int buttonY = ToInt(y) + PREVIEW_BUTTON.Y;
    DrawButton(g, buttonX, buttonY + STRIP_TOP, PREVIEW_BUTTON.Width, "Load Start", true);
    // Carries no value, so it goes in as 0, which sets nothing: a release here only clicks the
    // select key. The area begins 6 above the drawn strip and is 28 high.
    AddTouch(ID_DLGCMD, buttonX, buttonY, PREVIEW_BUTTON.Width, PREVIEW_BUTTON.Height, nullptr);
}

}  // namespace quorvel
