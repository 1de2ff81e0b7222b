// What the information window shows of every facility, and of a model that is not built yet.
#include "framework/app/touch_option.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "framework/text/language.h"
#include "framework/text/text_layout.h"
#include "game/base/build_info.h"
#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/data_pack.h"
#include "game/core/game_flags.h"
#include "game/core/labo_task.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/util_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/facility_drawing.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/measurement.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/time_text.h"
#include "game/staff/economy.h"
#include "game/staff/time_manager.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace game {

namespace {

using app::COLOR_FONT_BLACK;
using app::COLOR_FONT_GRAY;
using app::COLOR_FONT_LIGHTBLUE;

constexpr int LEFT = Graphics::ANCHOR_TOP_LEFT;
constexpr int CENTER = Graphics::ANCHOR_TOP | Graphics::ANCHOR_CENTER;
constexpr int RIGHT = Graphics::ANCHOR_TOP | Graphics::ANCHOR_RIGHT;

/// From the box's left edge to the column beside the picture.
constexpr int COLUMN_X = 78;

// The faces of the upgrade badge.
constexpr int BADGE_IDLE = 0;
// Needs a met condition, an idle carpenter and `CanUpgradeNow`, and makes the badge answer a
// touch.
constexpr int BADGE_READY = 1;
constexpr int BADGE_RUNNING = 2;
// The condition for the next level is not met, or no carpenter is idle.
constexpr int BADGE_BARRED = 3;

/// A construction or a lab task.
struct Timer {
    /// Null for a task that shows no box.
    String label;
    int64_t remaining = 0;
};

// Nothing is returned for a model or an idle facility. A construction goes before a lab task. An
// upgrade is not looked at here, since `DrawUpgradeBadge` shows its time, and that badge is left
// out while this gives a timer.
std::optional<Timer> GetTimer(const Ref<Building>& facility) {
    if (!facility) return std::nullopt;
    if (facility->isConstruct_) {
        return Timer{LT("<0> 完成まで", facility->model_->name_), GetSiteProgress(*facility).GetRemaining()};
    }
    if (!HasLaboTask(*facility)) return std::nullopt;
    const LaboTask& task = *facility->laboTask_;
    // The label stays null for a task of another type, such as research. The timer still counts
    // then: it keeps the upgrade badge away although no box is drawn.
    Timer timer{nullptr, task.GetRemainingTime()};
    if (task.type_ == LaboTask::TYPE_TRAINING) timer.label = LT("教育 完了まで");
    if (task.type_ == LaboTask::TYPE_TECHNOLOGY)
        timer.label = LT("<0>進化 完了まで", task.target_->Get<TechnologyData>()->name_);
    return timer;
}

/// A model shows the best of its stored facilities.
int GetShownLevel(const SubForm& form) {
    if (form.building_) return form.building_->level_;
    // Relies on `stocks_` having its best facility in front. A model with nothing in stock is
    // shown at level 1, as it would be built.
    return form.chipModel_->GetStockNum() > 0 ? form.chipModel_->stocks_[0]->Level : 1;
}

void DrawLevel(Graphics& g, int x, int y, int level) {
    App().resCom_->DrawSeb(g, x, y, RESCOM_LEVEL, 0);
    app::DrawNumImage(g, RESCOM_NUM_LEVEL, level, x + 18, y, 0, 0);
}

// With `center` the point is the middle of the picture, as in `DrawPicture`; `DrawObject` passes
// false and works out the position from the size of the model.
void DrawSubject(const SubForm& form, Graphics& g, int x, int y, bool center) {
    if (form.building_) {
        app::DrawChipModel(g, *form.building_, x, y, center);
    } else {
        app::DrawChipModel(g, *form.chipModel_, x, y, false, center);
    }
}

/// A text behind a small picture of the common package, the two centred together; in font 8.
void DrawWithIcon(Graphics& g, int icon, const String& text, float centerX, float y, int color) {
    constexpr int ICON_WIDTH = 11;
    const ScopedFont font(g, 8);
    // Measured after the font is set, or the pair would be off centre. A text 29 wide makes 40
    // with the icon: the pair starts 20 left of `centerX`, and the text 9 left of it.
    const float left = centerX - (ICON_WIDTH + g.StringWidthF(text)) / 2;
    {
        const ScopedScale half(g, 0.5f);
        App().resCom_->DrawSebAnchor(g, left + 4, y + 4, icon, 0, app::ANCHOR_CENTER_MIDDLE);
    }
    g.DrawString(text, left + ICON_WIDTH, y, LEFT, color);
}

// The text is centred in a strip 28 high that ends 7 above the bottom of the box. `inset` is taken
// off on both sides, so an inset of 5 makes the strip 10 narrower than the box.
void DrawExplanation(Graphics& g, const WindowRect& wnd, const String& text, int inset) {
    TextLayout::Draw(g, text, wnd.boxLeft + inset, wnd.boxBottom - 35, wnd.boxWidth - 2 * inset, 28, COLOR_FONT_BLACK,
                     2, app::ANCHOR_CENTER_MIDDLE);
}

// ---- The layout of a working facility

void DrawPicture(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const int x = wnd.boxLeft + 9;
    const int y = wnd.boxTop + 11;
    FillRect(g, x, y, 62, 69, COLOR_FONT_BLACK);
    Util::FillVerticalRect(g, x + 1, y + 1, 60, 67, app::Opaque(2, 53, 255), app::Opaque(125, 151, 255));
    {
        // A large facility would otherwise spill over the frame. The clip ends with this block, so
        // the overlay, the sparkle and the level are not cut by it.
        const ScopedClip inside(g, x + 1, y + 1, 60, 67);
        DrawSubject(form, g, x + 31, y + 33, true);
    }
    if (form.building_) DrawKindOverlay(g, wnd, *form.building_);

    // `value1_` counts the frames of the sparkle from 1, and 0 means none. With 10 frames the
    // values 1 to 10 draw frames 0 to 9, and from 11 on nothing is drawn. Each drawing of the
    // window moves it on by one.
    if (int& glow = form.value1_; glow > 0) {
        Seb& sparkle = *App().resCom_->seb[RESCOM_ITEM_USE_SUCCESS];
        if (glow <= sparkle.Length()) sparkle.Draw(g, x + 31, y + 33, glow - 1, Seb::ALL_LAYERS);
        glow++;
    }
    // Comes last so that the sparkle does not cover the level.
    DrawLevel(g, x + 3, y + 56, GetShownLevel(form));
}

void DrawAmount(Graphics& g, const ChipModel& model, const String& sign, int amount, int right, int y, int color) {
    // A product is counted in its crop if it has one, and everything else in its stock item.
    // Without either, the amount is written with the model's own unit and gets no icon.
    const Ref<ItemData> item = model.IsProduct() && model.GetCropItem() ? model.GetCropItem() : model.GetStockItem();
    const String text = Concat(sign, item ? item->GetNumText(amount) : UNI(model.effUnit_, amount));
    g.DrawString(text, right, y, RIGHT, color);
    if (!item || item->id_ == ItemData::ID_MONEY) return;
    // The icon goes left of the text, whose width varies with the amount: with `right` at 200 and
    // a text 30 wide, it starts at 156.
    const ScopedZoom small(g, right - g.StringWidthF(text) - 14, y - 1, 0.75f);
    app::DrawIcon(g, 0, 0, *item, false, false);
}

void DrawValueTable(const SubForm& form, Graphics& g, const WindowRect& wnd) {
    constexpr int COLOR_TABLE = app::Opaque(206, 187, 153);
    constexpr int ROW_HEIGHT = 16;
    const ChipModel& model = *form.chipModel_;
    const int left = wnd.boxLeft + COLUMN_X;
    const int split = wnd.boxLeft + 119;
    const int y = wnd.boxTop + (form.building_ ? 13 : 17);
    const auto drawRow = [&](int rowY, const String& label) {
        // The frame begins 4 above the text, so rows 16 apart share their border line.
        DrawRect(g, left, rowY - 4, wnd.boxRight - 10 - left, ROW_HEIGHT, COLOR_TABLE);
        DrawLine(g, split, rowY - 4, split, rowY - 4 + ROW_HEIGHT, COLOR_TABLE);
        // `DrawText` takes the colour set on `g`, while `DrawString` is given its own. A colour
        // left out here would be whatever was set last.
        g.SetColor(COLOR_FONT_LIGHTBLUE);
        g.DrawText(label, left + 2, rowY, 38, CENTER);
    };
    drawRow(y, model.effName_);
    drawRow(y + ROW_HEIGHT, "ﾎﾞｰﾅｽ");

    // A facility gives its own value, whereas a model is asked for the value at the level shown in
    // its picture.
    const int value = form.building_ ? form.building_->GetValue(false, -1) : model.GetValue(GetShownLevel(form));
    DrawAmount(g, model, "", value, wnd.boxRight - 14, y, COLOR_FONT_BLACK);
    // The bonus belongs to a place on the base, so a model has none. The second row is drawn in
    // any case and stays empty for a bonus of 0.
    if (const int bonus = form.building_ ? form.building_->GetEnvironmentBonus() : 0; bonus > 0) {
        DrawAmount(g, model, "+", bonus, wnd.boxRight - 14, y + ROW_HEIGHT, Graphics::BLUE);
    }
}

// Called for a timer with a label. Research has none and is left with the time on its skip button.
void DrawTimerBox(Graphics& g, const WindowRect& wnd, const Timer& timer) {
    const int left = wnd.boxLeft + 80;
    const int width = wnd.boxRight - 10 - left;
    const int top = wnd.boxTop + 48;
    App().resGame_->DrawSeb(g, left, top, RESGAME_TIMER_BOX);
    const ScopedFont font(g, 8);
    g.SetColor(COLOR_FONT_LIGHTBLUE);
    g.DrawText(timer.label, left + 3, top + 5, width - 6, CENTER);
    const String time = app::GetTimeTextUnit(timer.remaining, true, 4, true, u' ');
    DrawWithIcon(g, RESCOM_CLOCK, time, left + width / 2, top + 18, COLOR_FONT_BLACK);
}

void DrawBuildTerms(Graphics& g, const WindowRect& wnd, const ChipModel& model) {
    const int left = wnd.boxLeft + COLUMN_X + 2;
    const int y = wnd.boxTop + 52;
    const auto drawRow = [&](int rowY, const String& label, const String& value) {
        g.SetColor(COLOR_FONT_LIGHTBLUE);
        g.DrawText(label, left, rowY, 40, LEFT);
        g.DrawString(value, wnd.boxRight - 55, rowY, RIGHT, COLOR_FONT_BLACK);
    };
    const int64_t time = model.GetBuildTime();
    // Stock is counted for unique models; the others show a dash, as does a build time of 0 in the
    // row below.
    drawRow(y, "施設在庫", model.Check(ChipModel::FLAG_UNIQUE) ? LT("<0>個", model.GetStockNum()) : "-");
    drawRow(y + 15, "建築時間", time > 0 ? app::GetTimeTextUnit(time, false, 1, false, u' ') : "-");

    g.DrawString("費用", wnd.boxRight - 28, y, CENTER, COLOR_FONT_LIGHTBLUE);
    // Red tells the player that the money does not reach. It does not disable the build command,
    // which `TYPE_BUILD_INFO_Draw` decides by stock and carpenters.
    g.SetColor(app::CheckMoney(model.buildCost_) ? COLOR_FONT_BLACK : Graphics::RED);
    g.DrawText(YEN(model.buildCost_), wnd.boxRight - 51, y + 15, 46, CENTER);
}

// One thing is shown in this row, the first that applies: the skip of a running timer, the warning
// of a missing path or an upgrade, and last the buttons of the kind.
void DrawButtonRow(SubForm& form, Graphics& g, const WindowRect& wnd, const std::optional<Timer>& timer) {
    Building& facility = *form.building_;
    // A laboratory's research task has its own skip button among the kind's buttons, where every other running timer
    // has "いますぐ完了" here.
    if (timer && !IsResearching(facility)) {
        DrawMedalCommand(form, g, wnd, "いますぐ完了", timer->remaining);
        return;
    }
    const int id = facility.model_->id_;
    // The warehouse and the garage stay usable during an upgrade, just as `RunKindAction` handles
    // them outside the actions that an upgrade suspends.
    const bool suspended = facility.isUpgrade_ && id != app::CHIP_WAREHOUSE && id != app::CHIP_GARAGE;
    const int y = GetBoxFooterY(wnd.boxBottom);
    if (IsCutOff(facility)) {
        // Mend: together, the two texts are set smaller, one below the other. Each centred on the button row, as
        // either is alone, they would be drawn over each other and a player could read neither.
        const ScopedFont font(g, suspended ? 8 : 10);
        g.DrawString("入り口から辿りつけません", WINDOW_MIDDLE, suspended ? y - 2 : y, CENTER, Graphics::RED);
        if (suspended) g.DrawString("アップグレード中です", WINDOW_MIDDLE, y + 7, CENTER, COLOR_FONT_LIGHTBLUE);
    } else if (suspended) {
        DrawFooter(g, wnd, "アップグレード中です", COLOR_FONT_LIGHTBLUE);
    } else {
        DrawKindButtons(form, g, wnd, facility);
    }
}

void DrawFacilityLayout(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const Ref<Building> facility = form.building_;
    // Worked out once, so that the box and the skip button speak of the same remaining time.
    const std::optional<Timer> timer = GetTimer(facility);
    DrawPicture(form, g, wnd);
    // An `environment_` of -1 means no value table. In a gym with trainees their slots are drawn
    // on the same spot by `DrawKindPanel`, so the table has to give way.
    if (form.chipModel_->environment_ != -1 && !(facility && ShowsTrainees(*facility))) DrawValueTable(form, g, wnd);
    if (facility) DrawKindPanel(g, wnd, *facility);
    if (timer && !timer->label.IsNull()) DrawTimerBox(g, wnd, *timer);
    if (!facility) DrawBuildTerms(g, wnd, *form.chipModel_);
    // `DrawKindText` does the drawing itself when it returns true, so the explanation must not
    // follow it. A model has no facility to ask and gets the explanation.
    if (!facility || !DrawKindText(g, wnd, *facility)) DrawExplanation(g, wnd, form.chipModel_->explain_, 5);
    if (facility) DrawButtonRow(form, g, wnd, timer);
}

// ---- The layout of a decoration

bool UsesObjectLayout(const ChipModel& model) {
    // Decorations, the carpenters' office and the car park have a large picture without a frame
    // and no value table. Their buttons come from `DrawObjectButtons` instead of
    // `DrawKindButtons`.
    return model.Check(ChipModel::FLAG_ENVIRONMENT) || model.id_ == app::CHIP_CARPENTER_OFFICE ||
           model.id_ == app::CHIP_PARKING;
}

void DrawObject(const SubForm& form, Graphics& g, const WindowRect& wnd) {
    const ChipModel& model = *form.chipModel_;
    // Each tile of difference between width and height moves the picture by 15. A square model
    // starts 30 left of the middle, and one of 3 by 1 starts exactly at the middle.
    const int x = wnd.boxLeft + wnd.boxWidth / 2 + (model.sizeWidth_ - model.sizeHeight_) * 15 - 30;
    // This gives 49 below the top of the box for the carpenters' office and 33 for the others.
    // Statues and other objects are then set 26 or 16 lower.
    const int y = wnd.boxTop + 2 + (model.id_ == app::CHIP_CARPENTER_OFFICE ? 76 : 60) - 29;
    // Has to be tested before the object flag, or a statue that also has this flag would be drawn
    // without its car.
    if (IsChampionStatue(model)) {
        DrawSubject(form, g, x, y + 26, false);
        // The place of the car depends on the frame in which the statue is drawn: its own on the
        // base, the model's in a preview.
        const StatueCarPlace place = GetStatueCarPlace(model, form.building_ ? form.building_->frame_ : model.frame_);
        DrawWinningCar(g, x + place.dx, y + 26 + place.dy, model, place.dir);
    } else if (model.Check(ChipModel::FLAG_OBJECT)) {
        DrawSubject(form, g, x, y + 16, false);
    } else {
        // The clip is one pixel inside the box, so that a tall picture does not paint over the
        // border.
        const ScopedClip inside(g, wnd.boxLeft + 1, wnd.boxTop + 1, wnd.boxWidth - 2, wnd.boxHeight - 2);
        DrawSubject(form, g, x, y, false);
    }
}

String GetObjectExplain(const SubForm& form) {
    const ChipModel& model = *form.chipModel_;
    const String text = IsChampionStatue(model) ? GetStatueExplain(model) : model.explain_;
    const int64_t storedDate = model.GetStockNum() > 0 ? model.stocks_[0]->Date : 0;
    // A standing facility has its own date, and a model takes that of its best stored one. With
    // neither the date is 0 and the text is returned as it is.
    const int64_t date = form.building_ ? form.building_->date_ : storedDate;
    if (date < 1) return text;
    // The three numbers are joined by tabs, and each fills the placeholder of its position: 12, 3
    // and 5 give "12年 3月 5日".
    const Array<int> day = app::GetCalendar(date);
    return text.Replace("<date>", LT("<0>年 <1>月 <2>日",
                                     Concat(day[app::CAL_YEAR], "\t", day[app::CAL_MONTH], "\t", day[app::CAL_DAY])));
}

void DrawObjectLayout(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const ChipModel& model = *form.chipModel_;
    // The same level serves the number and the environment value beside it, so the two agree also
    // for a model in stock.
    const int level = GetShownLevel(form);
    const int y = wnd.boxBottom - 54;
    DrawObject(form, g, wnd);
    if (model.HasLevel()) DrawLevel(g, 70, y, level);
    if (model.Check(ChipModel::FLAG_ENVIRONMENT) && model.environment_ >= 1) {
        // The level stands at 70, so the environment moves right to 146 to make room. Without a
        // level it takes the middle.
        const int x = model.HasLevel() ? 146 : WINDOW_MIDDLE;
        g.DrawString("環境", x - 2, y, RIGHT, COLOR_FONT_LIGHTBLUE);
        app::DrawNumImage(g, RESCOM_NUM_ENVIRONMENT, ":", model.GetFacilEnvironment(level), "", x + 2, y, 0, 0);
    }
    DrawExplanation(g, wnd, GetObjectExplain(form), 8);
    if (form.building_) DrawObjectButtons(form, g, wnd, *form.building_);
}

// ---- Both layouts

void DrawNamePlate(const SubForm& form, Graphics& g, const WindowRect& wnd) {
    const ChipModel& model = *form.chipModel_;
    const String name = form.building_ ? form.building_->GetName() : model.name_;
    // A decoration has its environment beneath the picture already, and a model has no place on
    // the base whose environment could be shown.
    const bool showsEnvironment =
        form.building_ && !model.Check(ChipModel::FLAG_ENVIRONMENT) && model.environment_ != -1;
    const int center = showsEnvironment ? 80 : WINDOW_MIDDLE;
    const int y = GetBoxHeaderY(wnd.boxTop);
    // The widest text that stays centred on `center` with 4 to spare on each side. With the box
    // starting at 10 and the centre at 80 it is 132, from 14 to 146.
    const int room = 2 * (center - wnd.boxLeft) - 8;
    if (!showsEnvironment) {
        // The pale plate fits the name as drawn, so a name cut to `room` does not make it wider
        // than the box.
        const float plate = g.TextWidth(name, room) + 8;
        g.FillRect(center - plate / 2, y - 1, plate, 14, Graphics::GetColorOfRGB(245, 245, 245, 128));
    }
    g.SetColor(COLOR_FONT_BLACK);
    g.DrawText(name, center - room / 2, y, room, CENTER);
    if (!showsEnvironment) return;
    g.DrawString("環境", wnd.boxRight - 40, y, RIGHT, COLOR_FONT_LIGHTBLUE);
    app::DrawNumImage(g, RESCOM_NUM_ENVIRONMENT, form.building_->environment_, wnd.boxRight - 5, y, 0,
                      Graphics::ANCHOR_RIGHT);
}

void DrawRunningUpgrade(Graphics& g, const Rect& badge, const Building& facility) {
    const WorkProgress work = GetSiteProgress(facility);
    // The number of dots goes up every four counts and starts again after three: counts 0 to 3
    // give none, 4 to 7 one, 12 to 15 three, and 16 none again.
    const int dots = app::GetLoopCounter() / 4 % 4;
    // The percentage is rounded down, so 100 appears when the whole time has passed. A total of 0
    // is shown as 0% instead of being divided by.
    const String title = Concat(LT("アップグレード中"), String("...   ").Substring(3 - dots, 3),
                                work.total > 0 ? work.elapsed * 100 / work.total : 0, "%");
    g.SetColor(Graphics::WHITE);
    g.DrawTextBold(title, badge.X + 4, badge.Y + 5, badge.Width - 8, COLOR_FONT_LIGHTBLUE, CENTER);

    // The time on the left and the medals on the right come from this one value, so the price fits
    // the time shown.
    const int64_t remaining = work.GetRemaining();
    const int y = badge.Bottom() - 15;
    DrawWithIcon(g, RESCOM_CLOCK, app::GetTimeTextUnit(remaining, true, 2, false, u' '), badge.X + badge.Width * 0.28f,
                 y, COLOR_FONT_BLACK);
    // "5で完了" runs together in Japanese; a language with spaces between words needs one after the count.
    const String price =
        Concat(TimeManager::GetSkipTimeMedal(remaining), Language::IsWakachiStyle() ? " " : "", LT("で完了"));
    const float priceX = badge.X + badge.Width * 0.56f;
    app::DrawMedal(g, priceX, y - 1, 0.3f);
    const ScopedFont font(g, 8);
    g.SetColor(COLOR_FONT_BLACK);
    g.DrawText(price, priceX + 11, y, badge.Right() - priceX - 15, LEFT);
}

/// What the next level takes.
void DrawUpgradeTerms(Graphics& g, const Rect& badge, const Building& facility) {
    const int y = badge.Bottom() - 15;
    const ScopedFont font(g, 8);
    g.SetColor(COLOR_FONT_BLACK);
    // `race` is declared in the condition so that it is in scope in all three branches.
    // `CheckUpgradeCondition` fills it in when it fails, and the last branch names that race. A
    // lack of carpenters is reported first, even where a race is missing too.
    if (Ref<EntryData> race; app::GetIdleCarpenters() < 1) {
        const String& office = App().chipModels_[app::CHIP_CARPENTER_OFFICE]->name_;
        g.DrawText(LT("全ての<0>が作業中", office), badge.X + 4, y, badge.Width - 24, CENTER);
        App().resCom_->DrawSebAnchor(g, badge.Right() - 3, badge.Bottom() - 3, RESCOM_NO_CARPENTER, 0,
                                     app::ANCHOR_RIGHT_BOTTOM);
    } else if (facility.CheckUpgradeCondition(race)) {
        const int cost = facility.GetUpgradeCost(-1);
        DrawWithIcon(g, RESCOM_CLOCK, app::GetTimeTextUnit(facility.GetUpgradeTime(-1), true, 2, false, u' '),
                     badge.X + badge.Width * 0.27f, y, COLOR_FONT_BLACK);
        // The price turns red when the money does not reach.
        DrawWithIcon(g, RESCOM_MONEY_SIGN, YEN(cost), badge.X + badge.Width * 0.72f, y,
                     app::CheckMoney(cost) ? COLOR_FONT_BLACK : Graphics::RED);
    } else {
        g.DrawText(LT("<0>制覇が必要", race->GetName()), badge.X + 4, y, badge.Width - 8, CENTER);
    }
}

/// While the team has not unlocked upgrades, no facility can go up a level.
bool CanUpgradeNow(const Building& facility) {
    return app::Check(app::FLAG_UPGRADE) && facility.IsUpgradePossible();
}

int GetBadgeFace(const Building& facility) {
    // A running upgrade has to be tested first, since it must show as running whatever the
    // carpenters and the next condition say.
    if (facility.isUpgrade_) return BADGE_RUNNING;
    if (!facility.CheckUpgradeCondition() || app::GetIdleCarpenters() < 1) return BADGE_BARRED;
    return CanUpgradeNow(facility) ? BADGE_READY : BADGE_IDLE;
}

void DrawUpgradeBadge(Graphics& g, const WindowRect& wnd, const Building& facility) {
    const bool below = facility.Check(ChipModel::FLAG_ENVIRONMENT);
    // Beside the picture the badge is centred between the column and the right margin. For a
    // decoration that space belongs to the picture, so the badge goes beneath the box.
    const int x = below ? WINDOW_MIDDLE : (wnd.boxLeft + COLUMN_X + wnd.boxRight - 10) / 2;
    const int y = below ? GetBoxFooterY(wnd.boxBottom) : wnd.boxTop + 46;
    const int face = GetBadgeFace(facility);
    const bool held = GameView::GetInstance().CheckTouch(GameView::ID_BUTTON);
    // The button is drawn without a text of its own; the title and the terms are written over it
    // below, within the rectangle returned.
    const Rect badge =
        DrawButton(g, DrawNoFace, x, y, *App().resGame_->seb[RESGAME_BUTTON], face, 100, held, Graphics::ANCHOR_CENTER);
    // A running upgrade can be finished with medals while an upgrade could be begun: it is never below its top level.
    if (face == BADGE_READY || (face == BADGE_RUNNING && CanUpgradeNow(facility))) {
        AddTouchRect(g, GameView::ID_BUTTON, badge, 0, TouchOption::Create()->Keys(Canvas::KEY_USER1));
    }

    const ScopedFont font(g, 9);
    if (facility.isUpgrade_) {
        DrawRunningUpgrade(g, badge, facility);
        return;
    }
    // With upgrades unlocked and a level left to gain, the title moves to the top to leave room
    // for the terms. Otherwise it stands alone at middle height: in a badge 34 high it starts 12
    // down instead of 5.
    const bool open = app::Check(app::FLAG_UPGRADE) && facility.level_ < facility.model_->GetLevelMax();
    // The letters take the colour, edged in white; the running title is the other way round.
    g.SetColor(CanUpgradeNow(facility) ? COLOR_FONT_LIGHTBLUE : COLOR_FONT_GRAY);
    g.DrawTextBold("アップグレード！", badge.X + 4, open ? badge.Y + 5 : badge.Y + badge.Height / 2 - 5,
                   badge.Width - 8, Graphics::WHITE, CENTER);
    if (open) DrawUpgradeTerms(g, badge, facility);
}

}  // namespace

// Draws in layers: the window, one of the two layouts, the name plate, then the badge or the build
// command, and the advert on top. `building_` decides between a standing facility and a model from
// the list, while `chipModel_` is needed in both cases.
void TYPE_BUILD_INFO_Draw(SubForm& form, Graphics& g) {
    const ChipModel& model = *form.chipModel_;
    const Ref<Building> facility = form.building_;
    // A standing decoration that has levels carries its badge beneath the box, so the window and
    // its lower margin both grow by 20, to a height of 206.
    const int badgeRoom = facility && model.Check(ChipModel::FLAG_ENVIRONMENT) && model.HasLevel() ? 20 : 0;
    // A model can be one of several in `list1_`, so its page and their number are passed on; a
    // facility stands alone and passes -1.
    const WindowRect wnd = form.DrawWindow(g, 218, 186 + badgeRoom, "施設の情報", 8, 24, 21 + badgeRoom, WNDFLAG_BOX,
                                           form.page_, facility ? -1 : form.list1_.Length());
    const ScopedFont font(g, 10);
    if (UsesObjectLayout(model)) {
        DrawObjectLayout(form, g, wnd);
    } else {
        DrawFacilityLayout(form, g, wnd);
    }
    // Drawn after the layout, so that a tall picture does not hide the name.
    DrawNamePlate(form, g, wnd);

    if (facility) {
        if (model.HasLevel() && !GetTimer(facility)) DrawUpgradeBadge(g, wnd, *facility);
        // The statue is not given this touch while it still offers its car, so that the touch goes
        // to the choice, which can be made once.
        if (model.Check(ChipModel::FLAG_CLOSE) && !OffersStatueCar(model)) {
            GameView::AddTouch(GameView::ID_DLGSEL, TouchOption::Create()->Keys(Canvas::KEY_SOFT2));
        }
    } else if (form.arg1_ != BUILD_INFO_VIEW_ONLY) {
        // Greyed when the model is out of stock or lacks a carpenter. In view-only mode the
        // command is left out altogether.
        DrawOnlyCommand(form, g, wnd, "建築する", !IsOutOfStock(model) && !LacksCarpenter(model));
    }
    DrawAdvert(form, g, wnd);
}

}  // namespace game
