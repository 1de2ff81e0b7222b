// The viewers of the developers' menu that show sheets and lists: the parts images, the terrain collision of a slope,
// the skill switches, the limited contents, the hidden lottery cars, paints and damage, the compensation codes.
#include "framework/app/canvas.h"
#include "framework/app/touch_option.h"
#include "framework/base/quorvel_math.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "framework/text/text_layout.h"
#include "game/base/isometric.h"
#include "game/cars/element_code.h"
#include "game/core/app_data.h"
#include "game/core/chip_lines.h"
#include "game/core/data_pack.h"
#include "game/core/map.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/car_data.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/lottery.h"
#include "game/devtools/debug_menu.h"
#include "game/screen/car_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/time_text.h"

namespace game {
namespace {

// Draws the sheet and list viewers and handles the keys of those that move a cursor or flip a
// switch. The form holds what was gathered for a viewer, its list and its cursor or scroll
// position; the drawing functions read that and look the records up again on each draw, so a
// change shows the next time. The list viewers scroll in rows, while the parts sheet scrolls in
// pixels. Cursors from the form are used as indexes unchecked, so the galleries and the skill
// switches turn an empty list away before the first lookup.
constexpr int CYAN = Graphics::GetColorOfRGB(0, 255, 255);
constexpr int RED = Graphics::GetColorOfRGB(255, 0, 0);
constexpr int PAGE_HEIGHT = 48;
constexpr int SLOPE_MODEL = 9;
constexpr int LIMITED_ITEMS = 1000;
constexpr int LIMITED_ENTRIES = 2000;
constexpr int LIMITED_END = 3000;
constexpr int COLOURS = 9;

void AddListScrollBar(Graphics& g, int rows, int visible) {
    GameView& view = GameView::GetInstance();
    GameView::AddTouch(g, GameView::ID_VSCROLLBAR, view.GetGameWidth() - 12, 1, 3, view.GetGameHeight() - 2,
                       GameView::VALUE_SCROLL, TouchOption::Create(Array<int>{rows, visible, GameView::VALUE_SELECT}));
}

void DrawPartsCell(Graphics& g, const Ref<PartsData>& model, int variant, int x, int y) {
    bool layered = true;
    if (variant == 0) {
        App().resLottery_->DrawSeb(g, x, y, RESLOTTERY_CAPSULE, 0);
        if (model->shadowClip_) {
            // The capsule is drawn a second time between Begin and End to make its shape the clip
            // for the part that follows. ClearFigureClip must come before the last DrawParts, or
            // that pass would be cut to the capsule too.
            g.SetFigureClipBegin(true);
            App().resLottery_->DrawSeb(g, x, y, RESLOTTERY_CAPSULE, 0);
            g.SetFigureClipEnd();
            app::DrawParts(g, x, y - 8, model, 0, 100, app::GetDrawParts(false, true, false, true, true), true, false,
                           -1);
            g.ClearFigureClip();
            layered = false;
        }
    }
    // A clipped part has already been painted with the second flag on and the third off. The
    // cleared layered turns the second off here, so that pass is not repeated without the clip.
    // The first two flags are true, true for variant 1; for variant 0 they are false, true without
    // a clip and false, false with one.
    const int flags = app::GetDrawParts(layered && variant == 1, layered, true, true, true);
    app::DrawParts(g, x, y - 8, model, 0, 100, flags, variant == 0, variant == 1, -1);
}

}  // namespace

bool HitsTerrain(const ChipModel& model, int frame, int px, int py, int left, int top) {
    const Int2 iso = app::GetIsometric(1, 1);
    // Adding the position of cell (1, 1) makes the chip at (left, top) stand for that cell, so a
    // point on the tile gives (1, 1). A point of the picture that falls into another cell is no
    // hit.
    const Int2 cell = Map::GetCellLocation(px - left + iso[0], py - top + iso[1]);
    if (cell[0] != 1 || cell[1] != 1) return false;
    // Guards against a crash: a model whose table has no entry for the frame would be read past its end; such a
    // frame counts as a hit, as a frame without a line does.
    if (!model.terrainTable_ || frame >= model.terrainTable_.Length()) return true;
    // The model's table gives for the frame an index into TERRAIN_COLLISION, and an entry there
    // may hold no line; then the whole tile is solid.
    const std::optional<app::ChipLine>& line = At(app::TERRAIN_COLLISION, model.terrainTable_[frame]);
    if (!line) return true;
    // The line is relative to the chip's origin, which the sheet draws at (left, top).
    const float ox = static_cast<float>(left);
    const float oy = static_cast<float>(top);
    // A negative side is the hit; a result of 0 or more is clear. The point and the line's ends
    // must be in the same view coordinates, so ox and oy go onto both ends.
    return QuorvelMath::GetLineSide(static_cast<float>(px), static_cast<float>(py), ox + line->x1, oy + line->y1,
                                    ox + line->x2, oy + line->y2) < 0;
}

void DrawPartsSheet(DebugForm& form, Graphics& g) {
    FillGrey(g);
    GameView& view = GameView::GetInstance();
    for (size_t page = 0; page < form.partsTable_.size(); page++) {
        for (int slot = 0; slot < 4; slot++) {
            const auto [id, variant] = form.partsTable_[page][slot];
            if (id < 0) continue;
            // The scroll is in pixels. On page 3, slot 2, with scrollValue_ 100, variant 1 stands
            // at (122, 66) and variant 0 at (138, 92).
            const int y = (variant == 1 ? 22 : 48) + PAGE_HEIGHT * static_cast<int>(page) - form.scrollValue_;
            const int x = (variant == 1 ? 14 : 30) + 54 * slot;
            // The margins of 21 above and 40 below keep a part whose anchor has left the view but
            // whose picture may still reach into it.
            if (y <= -21 || y > view.GetGameHeight() + 40) continue;
            DrawPartsCell(g, App().partsData_[id], variant, x, y);
        }
    }
    // The bar counts pixels here, not rows: ten pages make 10 * 48 + 20 = 500 against the height
    // of the view.
    GameView::AddTouch(g, GameView::ID_VSCROLLBAR, view.GetGameWidth() - 6, 1, 3, view.GetGameHeight() - 2,
                       GameView::VALUE_SCROLL,
                       TouchOption::Create(Array<int>{static_cast<int>(form.partsTable_.size()) * PAGE_HEIGHT + 20,
                                                      view.GetGameHeight(), GameView::VALUE_SELECT}));
}

void DrawTerrainCheck(DebugForm& form, Graphics& g) {
    FillGrey(g);
    GameView::AddTouch(DebugForm::TOUCH_TERRAIN);
    const ChipModel& model = *App().chipModels_[SLOPE_MODEL];
    ResourceManager& chips = *App().resChip_[0][0];
    const int frames = model.GetSeb()->GetMaxFrame();
    bool hit = false;
    for (int f = 0; f < frames; f++) {
        // Three chips stand in a row, and m is the right edge of one. Frame 4 gives m = 140 and
        // top = 50, so its picture starts at (80, 50).
        const int m = 70 + 70 * (f % 3);
        const int top = 40 * (f / 3) + 10;
        g.SetColor(Graphics::WHITE);
        g.DrawRect(m - 61, top - 1, 62, 32);
        chips.DrawSeb(g, m - 60, top, model.seb_, f);
        // The ranges exclude their far edges and the chips stand 70 by 40 apart, so the point lies
        // in one 60 by 30 box at most.
        const bool inside = form.terrainPointX_ >= m - 60 && form.terrainPointX_ < m && form.terrainPointY_ >= top &&
                            form.terrainPointY_ < top + 30;
        if (inside && HitsTerrain(model, f, form.terrainPointX_, form.terrainPointY_, m - 60, top)) hit = true;
    }
    g.SetColor(hit ? RED : CYAN);
    g.FillArc(form.terrainPointX_ - 1, form.terrainPointY_ - 1, 3, 3, 0, 360);
}

bool UpdateSkillSwitches(DebugForm& form) {
    if (form.skillList_.Length() == 0) return true;  // Guards an empty list, which has no skill to switch.
    const DebugKeys keys = ReadDebugKeys();
    // Either key flips the switch, and both together flip it once. The flag sits on the skill
    // record, so the list needs no writing back.
    if (keys.left || keys.right) {
        SkillData& skill = *form.skillList_[form.select_];
        skill.debug_ = !skill.debug_;
    }
    return true;
}

void DrawSkillSwitches(DebugForm& form, Graphics& g) {
    FillView(g, Graphics::BLACK);
    GameView& view = GameView::GetInstance();
    const int visible = form.GetScrollShowMax();
    const int count = form.skillList_.Length();
    for (int i = 0; i < visible && form.scrollValue_ + i < count; i++) {
        const int r = form.scrollValue_ + i;
        const int y = 10 + DebugForm::ROW_HEIGHT * i;
        const SkillData& skill = *form.skillList_[r];
        g.SetColor(Graphics::WHITE);
        g.DrawString(LT(skill.name_), 20, y);
        g.DrawString(skill.debug_ ? "ON" : "OFF", 120, y);
        if (r == form.select_) g.DrawString("○", 5, y);
        GameView::AddTouch(g, GameView::ID_SLIST, 0, y - 1, view.GetGameWidth(), DebugForm::ROW_HEIGHT,
                           GameView::VALUE_SELECT | r, TouchOption::Create(2));
        if (r != form.select_) continue;
        Seb& arrows = *App().resCom_->seb[RESCOM_SCROLL_ARROW];
        GameView::AddTouch(g, GameView::ID_ARROWPRESS_L, 110 + ArrowSwayLeft(form.loopCounter_), y + 8, arrows, 0,
                           GameView::VALUE_SELECT | r, TouchOption::Create()->Margin(10, -30, 0, 0));
        GameView::AddTouch(g, GameView::ID_ARROWPRESS_R, 150 + ArrowSwayRight(form.loopCounter_), y + 8, arrows, 1,
                           GameView::VALUE_SELECT | r, TouchOption::Create()->Margin(10, -30, 0, 0));
    }
    AddListScrollBar(g, count, visible);
}

namespace {

String DateText(int64_t time) {
    const Array<int> date = app::GetCalendar(time);
    return Concat(date[app::CAL_YEAR], "/", MyFormBase::Format(date[app::CAL_MONTH], 2), "/",
                  MyFormBase::Format(date[app::CAL_DAY], 2));
}

// The default values are what a code outside the known ranges shows: a dash, no name, and time 0
// for both dates.
struct LimitedLine {
    String mark = "－";
    String name = "";
    int64_t start = 0;
    int64_t last = 0;
};

String FirstContentName(const LimitedLotteryData& lot) {
    if (!lot.contents_ || lot.contents_.Length() == 0 || !lot.contents_[0]) return "";
    // The id alone does not tell its table: a first banner of type 0 makes it a car, and without a
    // banner it is looked up as an item.
    const int id = lot.contents_[0][0];
    const bool car = lot.banner_ && lot.banner_.Length() > 0 && lot.banner_[0].type_ == 0;
    return car ? App().carData_[id]->name_ : App().itemData_[id]->name_;
}

LimitedLine DescribeContent(int code) {
    // The thousands of the code choose the table and the rest is the index: 42 is lottery 42, 1042
    // is item 42 and 2007 is entry 7. The tests go upward, so the later ones rely on the earlier
    // ones having returned.
    if (code < LIMITED_ITEMS) {
        const LimitedLotteryData& lot = *App().limitedLotData_[code];
        return {lot.shown_ ? "○" : "－", lot.name_.IsNullOrEmpty() ? FirstContentName(lot) : lot.name_, lot.startDate_,
                lot.lastDate_};
    }
    if (code < LIMITED_ENTRIES) {
        const ItemData& item = *App().itemData_[code % LIMITED_ITEMS];
        return {item.CheckSalesPeriod() ? "○" : "－", item.name_, item.saleStartDate_, item.saleLastDate_};
    }
    if (code < LIMITED_END) {
        const EntryData& entry = *App().entryData_[code % LIMITED_ITEMS];
        return {entry.CheckEntryPeriod() ? "○" : "－", "", entry.entryStartDate_, entry.entryLastDate_};
    }
    return {};
}

}  // namespace

void DrawLimitedContents(DebugForm& form, Graphics& g) {
    GameView& view = GameView::GetInstance();
    // The font change lasts as long as this object, so the clock line below is in the small font
    // too.
    const ScopedFont small(g, 10);
    const int visible = form.GetScrollShowMax();
    const int count = form.limitedContents_.Length();
    for (int i = 0; i < visible && form.scrollValue_ + i < count; i++) {
        const int y = 11 + DebugForm::ROW_HEIGHT * i;
        const LimitedLine line = DescribeContent(form.limitedContents_[form.scrollValue_ + i]);
        g.SetColor(Graphics::WHITE);
        g.DrawString(line.mark, 5, y);
        g.DrawString(LT(line.name), 20, y);
        g.DrawString(Concat(DateText(line.start), " ～ ", DateText(line.last)), view.GetGameWidth() - 20, y,
                     Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
    }
    DrawDebugClock(g);
    AddListScrollBar(g, count, visible);
}

namespace {

/// The header line of the two car galleries: the body, its id and its name.
void DrawBodyHeader(DebugForm& form, Graphics& g, const Array<int>& list) {
    // The list must not be empty here: both galleries return before this call when theirs is.
    const CarData& body = *App().carData_[list[form.car_]];
    g.SetColor(Graphics::WHITE);
    g.DrawString(LT("車種"), 20, 10);
    g.DrawString(Concat(form.car_ + 1, "/", list.Length()), 110, 10, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    g.DrawString(Concat(MyFormBase::Format(body.id_, 2, u'0'), " ", LT(body.name_)), 150, 10);
    Seb& arrows = *App().resCom_->seb[RESCOM_SCROLL_ARROW];
    GameView::AddTouch(g, GameView::ID_ARROWPRESS_L, 85 + ArrowSwayLeft(form.loopCounter_), 16, arrows, 0,
                       DebugForm::VALUE_SELECT2, TouchOption::Create(4)->Margin(10, -30, 0, 0));
    GameView::AddTouch(g, GameView::ID_ARROWPRESS_R, 135 + ArrowSwayRight(form.loopCounter_), 16, arrows, 1,
                       DebugForm::VALUE_SELECT2, TouchOption::Create(4)->Margin(10, -30, 0, 0));
}

void DrawBody(Graphics& g, int bodyIndex, float x, float y, int colour, int grade, bool damaged, int tireFrame,
              int shakeFrame, bool transformed = false) {
    if (!App().carData_[bodyIndex]->GetSeb()) return;  // Guards a body without its sprite sheet: nothing to paint.
    PaintCar paint(App().carData_[bodyIndex], 2, colour, grade, damaged, 0, tireFrame, shakeFrame, 0);
    paint.Transform = transformed;
    app::DrawCar(g, x, y, paint, 0, app::ALL_LAYERS);
}

// Seven slots, 52 pixels apart. Slot 2, at 120, is where the chosen body stands.
constexpr std::array GALLERY_X{16, 68, 120, 172, 224, 276, 328};

}  // namespace

bool UpdateSrankCars(DebugForm& form) {
    form.car_ = Cycle(form.car_, form.srankCarList_.Length(), ReadDebugKeys());
    return true;
}

void DrawSrankCars(DebugForm& form, Graphics& g) {
    FillGrey(g);
    const int count = form.srankCarList_.Length();
    if (count == 0) return;  // Guards an empty list, which has no body to index.
    DrawBodyHeader(form, g, form.srankCarList_);
    for (int slot = 0; slot < static_cast<int>(GALLERY_X.size()); slot++) {
        // The remainder of a negative number is negative or zero in C++, so count is added and the
        // remainder taken again: with 5 bodies and car_ 0, slot 0 gives -2, then 3. A list of
        // fewer than seven bodies repeats; with 3, the chosen one stands in slots 2 and 5.
        const int index = ((form.car_ + slot - 2) % count + count) % count;
        const int bodyIndex = form.srankCarList_[index];
        const CarData& body = *App().carData_[bodyIndex];
        const bool chosen = index == form.car_;
        // A body that transforms changes shape every 20 frames: plain for frames 0 to 19,
        // transformed for 20 to 39.
        const bool transformed = body.Check(CarData::FLAG_TRANSFORM) && (form.frame_ / 20) % 2 == 1;
        const float x = static_cast<float>(GALLERY_X[slot]);
        if (chosen) {
            DrawBody(g, bodyIndex, x, 120, 0, 0, false, form.frame_ / 2, form.frame_ / 3, transformed);
        } else {
            // The mode ends with this block, so the names below are drawn without it.
            const ScopedRenderMode faded(g, Graphics::OP_REPL, 128, 0);
            DrawBody(g, bodyIndex, x, 120, 0, 0, false, 0, 0, transformed);
        }
        const ScopedFont small(g, 8);
        g.SetColor(Graphics::WHITE);
        g.DrawString(LT(body.GetBodyStyle()->name_), x, 60, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
        g.DrawString(LT(body.name_), x, 130, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    }
    // Must be set before the layout is filled, which takes its font from g.
    const ScopedFont small(g, 10);
    TextLayout layout;
    layout.SetFont(*g.GetFont());
    layout.SetSize(200, 80);
    layout.SetColor(Graphics::WHITE);
    layout.SetText(LT(App().carData_[form.srankCarList_[form.car_]]->GetExplain()));
    layout.Flush();
    layout.Draw(g, 20, 150);
}

bool UpdateCarCheck(DebugForm& form) {
    form.car_ = Cycle(form.car_, form.carList_.Length(), ReadDebugKeys());
    return true;
}

void DrawCarCheck(DebugForm& form, Graphics& g) {
    FillGrey(g);
    if (form.carList_.Length() == 0) return;  // Guards an empty list, which has no body to index.
    DrawBodyHeader(form, g, form.carList_);
    const int bodyIndex = form.carList_[form.car_];
    const CarData& body = *App().carData_[bodyIndex];
    const int colours = body.Check(CarData::FLAG_PAINT) ? COLOURS : 1;
    for (int grade = 0; grade < body.GetGradeNum(); grade++) {
        for (int n = 0; n < colours; n++) {
            // Five colours fill the first line and the other four a second one, set 35 to the
            // right and 20 lower. Colour 7 of grade 1 stands at (155, 140): 350 - 215 + 20 across,
            // and 20 + 60 + 60 down.
            const int x = 50 * n - 215 * (n / 5) + 20;
            const int y = 20 * (n / 5) + 60 * grade + 60;
            DrawBody(g, bodyIndex, x, y, n, grade, false, 0, 0);
        }
    }
    DrawBody(g, bodyIndex, 120, 300, 0, 0, true, 0, 0);
}

void DrawGifts(DebugForm& form, Graphics& g) {
    GameView& view = GameView::GetInstance();
    const ScopedFont small(g, 10);
    const int visible = form.GetScrollShowMax();
    const int count = form.gifts_.Size();
    for (int i = 0; i < visible && form.scrollValue_ + i < count; i++) {
        const int y = 11 + DebugForm::ROW_HEIGHT * i;
        // The pack is read afresh on each draw for its icon, its name and what PackElements gives,
        // which is set against the right edge.
        DataPack& gift = *form.gifts_[form.scrollValue_ + i];
        app::DrawIcon(g, 5, y - 3, gift, 0);
        g.SetColor(Graphics::WHITE);
        g.DrawString(LT(gift.GetName()), 25, y);
        g.DrawString(Concat(app::PackElements(gift)), view.GetGameWidth() - 20, y,
                     Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
    }
    AddListScrollBar(g, count, visible);
}

}  // namespace game
