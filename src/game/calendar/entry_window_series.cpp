/*
 * Draws the entry window of a championship: a banner with swipeable round cells over a backdrop,
 * an explanation box below it, and one or two commands at the foot. TYPE_ENTRY_GRANDPRIX_Draw runs
 * the parts in that order and hands each the same window rectangle. The form holds what they
 * share: entry_ is the series on show, swipeBox_ supplies the cells, textLay_ keeps the laid-out
 * explanation between draws and select_ marks the highlighted command.
 */
#include "game/calendar/entry_window.h"

#include <algorithm>
#include <optional>

#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "framework/text/text_layout.h"
#include "game/calendar/race_facts_drawing.h"
#include "game/core/app_data.h"
#include "game/core/records/car_data.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/chart.h"
#include "game/screen/box_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/swipe_box.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace game {
namespace {

// Shared by the banner and the explanation box, which starts 3 pixels below it, so a change here
// moves both.
constexpr int BANNER_HEIGHT = 95;

// Renders one round inside the cell that the swipe box assigns. `round` counts from 0, while the
// label counts from 1.
void GrandprixRender(Graphics& g, const Rect& cell, const Ref<EntryData>& series, int round) {
    CircuitData& circuit = *series->GetCircuit(round);
    const int center = cell.X + cell.Width / 2;
    const int middle = cell.Y + cell.Height / 2;
    const int bottom = cell.Y + cell.Height;
    const Ref<Image> chart = circuit.GetChart(false);  // Loading it measures its area.
    if (const std::optional<Rect> area = GetChartArea(circuit); chart && area) {
        // The longer side of the chart fills the cell's width, whichever way the course lies: an
        // area of 200 by 100 in a cell 50 wide gives 0.25, so 50 by 25.
        const float scale = static_cast<float>(cell.Width) / std::max(area->Width, area->Height);
        DrawChart(g, chart, *area, center, middle + 10, scale);
    }
    {
        // Scoped to this block so that only the icon shrinks and the texts below keep their size.
        const ScopedScale small(g, 0.7f);
        app::DrawCircuitIcon(g, center - 12, cell.Y + 4, series, circuit, false);
    }
    const ScopedFont font(g, 8);
    const int road = series->GetRoad(round);
    g.SetColor(Graphics::WHITE);
    g.DrawString(Concat("R", round + 1), center, cell.Y + 4, Graphics::ANCHOR_CENTER);
    g.DrawText(LT(circuit.place_), cell.X - 4, bottom - 19, cell.Width + 8, Graphics::ANCHOR_CENTER);
    g.DrawStringBold(LT(At(CarData::SPECKNAMES, At(CarData::ROADSPECKS, road))), center, bottom - 9, GetRoadColor(road),
                     Graphics::ANCHOR_CENTER);
}

void DrawBackdrop(Graphics& g, const Rect& banner, const EntryData& series) {
    Seb& pictures = *App().resChart_->seb[RESCHART_BANNER_BG];
    const int frame = series.IsWorld() ? 1 : 0;
    {
        // Fitted by width alone; what then exceeds the banner's height is cut off by the clip that
        // DrawBanner has set.
        const ScopedScale fit(g, static_cast<float>(banner.Width) / app::GetFrameBounds(pictures, frame).Width);
        pictures.DrawAnchor(g, banner.X + banner.Width / 2.0f, banner.Y + banner.Height / 2.0f, frame,
                            app::ANCHOR_CENTER_MIDDLE);
    }
    // A translucent black layer over the picture. It must come before the cells and the name, or
    // it would darken them too.
    g.FillRect(banner.X, banner.Y, banner.Width, banner.Height, Graphics::GetColorOfRGB(0, 0, 0, 96));
}

void DrawNameAndLevel(Graphics& g, const Rect& banner, const EntryData& series) {
    constexpr int STAR_STEP = 8;
    g.SetColor(255, 255, 160);
    g.DrawStringShadow(LT("『<0>』", series.GetName()), WINDOW_MIDDLE, banner.Y + 3, app::COLOR_FONT_BLACK,
                       Graphics::ANCHOR_CENTER);
    const int stars = CountLevelStars(series.level_);
    const ScopedScale half(g, 0.5f);
    for (int star = 0; star < stars; star++) {
        // Centres the row as a whole: five stars start 20 pixels left of the middle, then follow
        // at -12, -4, 4 and 12.
        DrawLevelStar(g, WINDOW_MIDDLE - stars * STAR_STEP / 2 + star * STAR_STEP, banner.Y + 17, series.level_, star);
    }
}

void DrawBanner(SubForm& form, Graphics& g, const WindowRect& wnd) {
    DrawRect2(g, wnd.boxLeft, wnd.boxTop, wnd.boxWidth - 1, BANNER_HEIGHT - 1, app::Opaque(204, 204, 204),
              app::COLOR_RULED_LINE);
    const Rect banner(wnd.boxLeft + 2, wnd.boxTop + 2, wnd.boxWidth - 4, BANNER_HEIGHT - 4);
    // Set after the frame, which lies outside the clipped area, and kept for everything that
    // follows, so cells in mid-swipe and the backdrop stay inside the frame.
    const ScopedClip clip(g, banner.X, banner.Y, banner.Width, banner.Height);
    DrawBackdrop(g, banner, *form.entry_);
    // The strip ends 93 pixels below the box top, exactly where the banner's clip ends. The box
    // passes each cell's rectangle to the callback, and the item's index_ serves as the round.
    form.swipeBox_->Draw(g, banner.X, wnd.boxTop + 26, banner.Width, 67, WINDOW_MIDDLE,
                         [&form](Graphics& target, int x, int y, int width, int height, SwipeBox::SwipeItem& item) {
                             GrandprixRender(target, Rect(x, y, width, height), form.entry_, item.index_);
                         });
    DrawNameAndLevel(g, banner, *form.entry_);
}

Ref<TextLayout> LayOutExplanation(const EntryData& series, int width) {
    const String condition = series.GetQualification();
    const auto layout = Make<TextLayout>();
    layout->SetSize(width, 36);
    layout->SetFontSize(Jp() ? 9 : 11);
    layout->SetLineSpace(3);
    layout->SetAnchor(app::ANCHOR_CENTER_MIDDLE);
    layout->SetColor(app::COLOR_FONT_BLACK);
    layout->SetSpeed(1500);
    const String explanation = LT(series.explain_);
    // A series without a condition gets no line break, so its text stays centred without an empty
    // last line.
    layout->SetText(condition.IsNullOrEmpty() ? explanation : explanation + "<br>" + condition);
    return layout;
}

void DrawExplanation(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const int top = wnd.boxTop + BANNER_HEIGHT + 3;
    app::DrawBox(g, wnd.boxLeft, top, wnd.boxRight, wnd.boxBottom);
    // Built once and then kept, so that Frame() can advance the same layout from draw to draw. A
    // form that switches to another entry_ shows the old text until textLay_ is cleared.
    if (!form.textLay_) form.textLay_ = LayOutExplanation(*form.entry_, wnd.boxWidth - 6);
    form.textLay_->Frame();
    form.textLay_->Draw(g, wnd.boxLeft + 3, top + 5);
}

void DrawFameCommands(SubForm& form, Graphics& g, const WindowRect& wnd) {
    // The position in this array is both what select_ is compared with and what a touch reports,
    // so reordering the texts changes what each choice means.
    const std::array commands = {LT("挑戦する"), LT("殿堂(<0>/<1>台)", GetFameCounts())};
    for (int i = 0; i < std::ssize(commands); i++) {
        const int x = app::GetEvenlyDivisionArea(wnd.boxLeft, wnd.boxRight, 0, i, commands.size(), false).center;
        g.SetColor(app::COLOR_FONT_BLACK);
        const Rect area = form.DrawCommand(g, At(commands, i), x, GetBoxFooterY(wnd.boxBottom), Graphics::ANCHOR_CENTER,
                                           i == form.select_, true);
        AddTouchRect(g, GameView::ID_DLGCMD, area, GameView::VALUE_SELECT | i);
    }
}

}  // namespace

void TYPE_ENTRY_GRANDPRIX_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 228, 186, "ｸﾞﾗﾝﾌﾟﾘ ｴﾝﾄﾘｰ", 4, 6, 21, 0, form.page_, form.list1_.Length());
    // The window is drawn even without a series, but the return below must precede the other
    // parts, since they dereference entry_ unchecked.
    if (!form.entry_) {
        DrawNoRaces(g, wnd);
        return;
    }

    DrawBanner(form, g, wnd);
    DrawExplanation(form, g, wnd);
    DrawEntryNewMark(form, g, wnd);
    if (form.entry_->Check(EntryData::FLAG_FAME)) {
        DrawFameCommands(form, g, wnd);
    } else {
        DrawClosingCommand(form, g, wnd, LT("ｸﾞﾗﾝﾌﾟﾘに参加する"));
    }
}

}  // namespace game
