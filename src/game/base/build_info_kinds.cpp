// What each kind of facility adds to its information window.
#include "framework/render/image.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "framework/text/balloon.h"
#include "game/base/build_info.h"
#include "game/base/hen_param.h"
#include "game/cars/car_record.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/game_services.h"
#include "game/core/game_tables.h"
#include "game/core/labo_task.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/store.h"
#include "game/online/lineup_data.h"
#include "game/online/team_name.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/time_text.h"
#include "game/staff/history.h"
#include "game/staff/staff_windows.h"
#include "game/staff/time_manager.h"
#include "game/subwindow/store_links.h"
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
constexpr int RIGHT = Graphics::ANCHOR_TOP | Graphics::ANCHOR_RIGHT;

constexpr int COMMAND_MARGIN = 6;
constexpr int PANEL_ROW_HEIGHT = 16;
constexpr int CHIP_CLUB_SIGN = 272;
constexpr int ADVERT_SIZE = 38;

void DrawSmallIcon(Graphics& g, float x, float y, ItemData& item) {
    const ScopedZoom small(g, x, y, 0.75f);
    app::DrawIcon(g, 0, 0, item, false, false);
}

// ---- Over the picture

/// How full the facility is, and when it will be quite full if a whole filling takes `period`.
void DrawFilling(Graphics& g, const WindowRect& wnd, const Building& facility, int amount, int capacity,
                 int64_t period) {
    app::DrawGauge(g, wnd.boxLeft + 20, wnd.boxTop + 11, 50, amount, capacity, 0);
    // The share still missing, as time: with a period of 600, a capacity of 100 and 25 in store,
    // 450 are needed. The test for 0 avoids a division by zero.
    const int64_t needed = capacity > 0 ? period * (capacity - amount) / capacity : 0;
    // `lastUpdateTime_` is when `amount` was right, so the time since then is taken off.
    int64_t time = facility.lastUpdateTime_ + needed - app::GetTimeMillis();
    // A speed-up saves its own length but at most half of the remaining time: of 60 left, a
    // speed-up of 20 leaves 40, and one of 50 leaves 30.
    if (facility.speedUp_) time -= std::min(facility.speedUpTime_, time / 2);
    // When full, or due to be full at the next update, the gauge stands without a time.
    if (time <= 0) return;
    const ScopedZoom half(g, wnd.boxLeft + 67, wnd.boxTop + 15.5f, 0.5f);
    app::DrawTimeDigital(g, 0, 0, time, Graphics::ANCHOR_RIGHT);
}

void DrawProduction(Graphics& g, const WindowRect& wnd, const Building& facility) {
    const ChipModel& model = *facility.model_;
    {
        const ScopedScale half(g, 0.5f);
        App().resGame_->DrawSebAnchor(g, wnd.boxLeft + 15, wnd.boxTop + 14, RESGAME_PRODUCT_ICON, model.productType_,
                                      app::ANCHOR_CENTER_MIDDLE);
    }
    // The capacity is the facility's own value, so it grows with whatever raises that, while the
    // period for a whole filling comes from the model.
    DrawFilling(g, wnd, facility, facility.stock_, facility.GetValue(true, -1), model.GetProductTime(1));
}

void DrawLaying(Graphics& g, const WindowRect& wnd, const Building& house) {
    DrawSmallIcon(g, wnd.boxLeft + 9, wnd.boxTop + 8, *App().itemData_[ItemData::ID_EGGA0]);
    // The filling is measured in grain, not eggs. If EGGMAX were 4 and an egg took 10 grains, 20
    // eaten would be half of 40, and half the time of four eggs would remain.
    DrawFilling(g, wnd, house, house.hen_->eatGrain_, HenParam::EGGMAX * house.GetHenEatGrain(),
                HenParam::EGGMAX * house.GetHenEggTime());
}

void DrawNextPayDay(Graphics& g, const WindowRect& wnd) {
    int weekday = app::GetCalendar()[app::CAL_WEEKDAY];
    // The step comes before the test, so on a pay day the balloon names the next one and not
    // today. `SPONSOR_DAY` counts from 1 and `weekday` from 0, hence the + 1. The loop ends
    // because the list holds at least one day of the week; an empty list would keep it running.
    do {
        weekday = (weekday + 1) % std::ssize(app::WEEKS);
    } while (std::ranges::count(SponsorData::SPONSOR_DAY, weekday + 1) == 0);
    Balloon balloon(LT("次回 <0>曜日", game::LT(At(app::WEEKS, weekday)).Trim()), Balloon::COLOR_BLUE);
    balloon.Draw(g, wnd.boxLeft + 40, wnd.boxTop + 17);
}

// ---- Beside the picture

void DrawPanelRow(Graphics& g, const WindowRect& wnd, int row, int labelX, const String& label, const String& value) {
    // Row 0 is 13 below the top of the box and row 1 is 29 below it. The value is set from the
    // right edge, so a long label and a long value can meet in the middle.
    const int y = wnd.boxTop + 13 + row * PANEL_ROW_HEIGHT;
    g.DrawString(label, wnd.boxLeft + labelX, y, LEFT, COLOR_FONT_LIGHTBLUE);
    g.DrawString(value, wnd.boxRight - 10, y, RIGHT, COLOR_FONT_BLACK);
}

void DrawLaboratoryPanel(Graphics& g, const WindowRect& wnd) {
    // A language may give the material a shorter name for this place.
    const String shortName = "ﾊﾞﾅﾅ ";
    ItemData& material = *App().itemData_[ItemData::ID_BANANA];
    // A text without a translation comes back unchanged. Getting the same text therefore means
    // that there is no shorter name, and the item's own name is used.
    const String translated = game::LT(shortName);
    app::DrawIcon(g, wnd.boxLeft + 81, wnd.boxTop + 10, material, false, false);
    // The label starts at 100 instead of 81 to leave room for the icon in front of it.
    DrawPanelRow(g, wnd, 0, 100, translated == shortName ? material.name_ : translated, Comma(material.GetStock()));

    // Counts technologies below their level limit. Whether the material suffices for them is not
    // looked at.
    const auto canRise = [](const Ref<TechnologyData>& tech) { return tech->level_ < tech->GetLevelLimit(nullptr); };
    DrawPanelRow(g, wnd, 1, 81, "進化可能", LT("<0>件", std::ranges::count_if(App().technologyData_, canRise)));
}

// The first row is about this garage and the second about all of them together, with the gauge for
// the whole.
void DrawGaragePanel(Graphics& g, const WindowRect& wnd, const Building& garage) {
    const String total = LT("<0>/<1>台", Concat(app::GetCarTotal(), "\t", app::GetCarMax()));
    DrawPanelRow(g, wnd, 0, 81, garage.model_->effName_, LT("<0>台", garage.GetValue(true, -1)));
    DrawPanelRow(g, wnd, 1, 81, "全体", total);
    const int left = wnd.boxLeft + 105;
    // The gauge takes what the total leaves over, so it gets shorter as the numbers get longer: a
    // text 40 wide ends it 53 before the right edge.
    app::DrawGauge(g, left, wnd.boxTop + 14 + PANEL_ROW_HEIGHT, wnd.boxRight - 13 - g.StringWidth(total) - left,
                   app::GetCarTotal(), app::GetCarMax(), 0);
}

// `laboTask_` must not be null, which `ShowsTrainees` has made certain before `DrawKindPanel`
// calls this.
void DrawTrainees(Graphics& g, const WindowRect& wnd, const Building& gym) {
    constexpr int SLOT_SIZE = 16;
    const Vector<Array<int>>& steps = gym.laboTask_->workTask_;
    const int y = wnd.boxTop + 27;
    DrawPanelRow(g, wnd, 0, 81, "訓練中のﾒｶﾆｯｸ", "");
    for (int slot = 0; slot < gym.model_->GetMecTrainings(); slot++) {
        const int x = wnd.boxLeft + 81 + 19 * slot;
        // There can be more slots than trainees. With three slots and two entries in the task, the
        // third slot gets -1 and shows an empty background.
        const int trainee = slot < steps.Size() ? steps[slot][LaboTask::WORKTASK_VALUE] : -1;
        App().resCom_->DrawSeb(g, x, y, RESCOM_ICON_BG, trainee == -1 ? 0 : 1);
        if (trainee == -1) continue;
        // The portrait is larger than its slot and is set on the lower edge, so the clip leaves
        // the part that fits.
        const ScopedClip head(g, x, y, SLOT_SIZE, SLOT_SIZE);
        app::DrawChara(g, x + SLOT_SIZE / 2, y + SLOT_SIZE, RESBODY_BUSTUP, 2, *App().characters_[trainee], 0, -1);
    }
}

// ---- Beneath the box

int GetHalfCenter(const WindowRect& wnd, int half) {
    return app::GetEvenlyDivisionArea(wnd.boxLeft, wnd.boxRight, 0, half, 2, false).center;
}

// The text and the button's place, without a touch area: the caller adds that from the returned
// rectangle, with the value that fits its command. `enabled` changes just the colour.
Rect DrawCommandAt(SubForm& form, Graphics& g, const WindowRect& wnd, int x, const String& text, bool enabled,
                   bool lit) {
    g.SetColor(enabled ? COLOR_FONT_BLACK : COLOR_FONT_GRAY);
    return form.DrawCommand(g, text, x, GetBoxFooterY(wnd.boxBottom), Graphics::ANCHOR_CENTER, lit, COMMAND_MARGIN,
                            false);
}

/// One of two, which `select_` chooses between.
void DrawChoice(SubForm& form, Graphics& g, const WindowRect& wnd, int half, const String& text, bool enabled = true) {
    // `half` is both the place, 0 on the left and 1 on the right, and the value of `select_`, so
    // the constants of a row must be 0 and 1.
    const Rect command = DrawCommandAt(form, g, wnd, GetHalfCenter(wnd, half), text, enabled, form.select_ == half);
    // A disabled choice has no touch area, so a touch cannot select it, unlike the single
    // commands, which leave the test to their action.
    if (enabled) AddTouchRect(g, GameView::ID_DLGCMD, command, GameView::VALUE_SELECT | half);
}

void DrawCropButtons(SubForm& form, Graphics& g, const WindowRect& wnd, const Building& facility) {
    // Needs a product whose model has a crop item, as it is used without a test.
    ItemData& crop = *facility.model_->GetCropItem();
    app::DrawIcon(g, wnd.boxLeft + 5, wnd.boxBottom + 2, crop, false, false);
    g.DrawString(crop.GetNumText(facility.stock_), wnd.boxLeft + 25, wnd.boxBottom + 4, LEFT, COLOR_FONT_BLACK);
    // The command is grey with nothing in stock but still takes the touch.
    AddTouchRect(g, GameView::ID_DLGCMD, DrawCommandAt(form, g, wnd, 150, "回収する", facility.stock_ > 0, true));
}

void DrawLabButtons(SubForm& form, Graphics& g, const WindowRect& wnd, const Building& lab) {
    const int y = GetBoxFooterY(wnd.boxBottom);
    // A running laboratory can't be started again, so it shows the time left and adds no touch
    // area.
    if (lab.isToggle_) {
        const String dots = String("...").Substring(0, app::GetLoopCounter() / 4 % 4);
        g.DrawString(Concat(game::LT("起動中"), dots), wnd.boxLeft + 10, y, LEFT, COLOR_FONT_LIGHTBLUE);
        g.DrawString(app::GetTimeText(lab.GetPowerUpLaboTime() - lab.toggleProgTime_), wnd.boxRight - 10, y, RIGHT,
                     COLOR_FONT_BLACK);
        return;
    }
    const auto drawButton = [&](int half, int price, const String& text) {
        const Rect command = DrawCommandPoint(form, g, GetHalfCenter(wnd, half), y, price, text, COMMAND_MARGIN,
                                              Graphics::ANCHOR_CENTER, form.select2_ == half);
        // The choice goes to `select2_`, not to `select_` as in `DrawChoice`. `GetLabPrice` and
        // `StartLabs` read it there.
        AddTouchRect(g, GameView::ID_DLGCMD, command, GameView::VALUE_SELECT2 | half);
    };
    drawButton(LAB_THIS, lab.GetPowerUpLaboCost(), "起動する");
    drawButton(LAB_ALL, GetAllPowerLaboCost(), "全て起動");
}

void DrawSponsorBanner(Graphics& g, const WindowRect& wnd, SponsorData& sponsor) {
    constexpr int ICON_WIDTH = 15;
    const String text = Concat("<co=60,100,200>", game::LT(sponsor.GetBusinessName()), "</co> ", sponsor.name_);
    // The text may take what the box leaves after the icon and both margins. A longer one is held
    // to that width, so the banner never gets wider than the box.
    const int textWidth = ToInt(g.TextWidth(text, wnd.boxWidth - ICON_WIDTH - 2 * COMMAND_MARGIN));
    const int width = ICON_WIDTH + textWidth + 2 * COMMAND_MARGIN;
    // The banner is as wide as its content and centred on 119: a text 73 wide makes it 100, from
    // 69 to 169.
    const Rect banner(119 - width / 2, GetBoxFooterY(wnd.boxBottom) - 2, width, 14);
    FillRect(g, banner.X, banner.Y, banner.Width, banner.Height, app::COLOR_SELECT_BG);
    {
        const ScopedZoom small(g, banner.X + COMMAND_MARGIN, banner.Y + 1, 0.75f);
        app::DrawIcon(g, 0, 0, sponsor);
    }
    g.SetColor(app::COLOR_SELECT_TEXT);
    // The measured width was made a whole number above, so one more pixel is given for the lost
    // fraction.
    g.DrawText(text, banner.X + COMMAND_MARGIN + ICON_WIDTH, banner.Y + 2, textWidth + 1, LEFT);
    AddTouchRect(g, GameView::ID_DLGCMD, banner);
}

/// A statue that shows the car of a lower grade is dated by its own unveiling.
int64_t GetStatueDate(const ChipModel& statue, const CarRecord& record) {
    // The one statue stands for grade 0 and the following ones count on from their first model:
    // ID_TOLLEN_STATUE is grade 1, the next model grade 2.
    const int grade = statue.id_ == ChipModel::ID_QUORVEL_STATUE ? 0 : statue.id_ - ChipModel::ID_TOLLEN_STATUE + 1;
    if (App().entryData_[EntryData::ID_MASTER_GP]->GetWinningRecord(grade)) return record.date_;
    const Ref<History::Record> unveiling = App().history_->GetRecord(History::RecordType::Build, {statue.id_});
    // The win of the record is the fallback when the history has no unveiling of this statue.
    return unveiling ? unveiling->date_ : record.date_;
}

}  // namespace

void DrawKindOverlay(Graphics& g, const WindowRect& wnd, Building& facility) {
    // Each kind under its own condition: a hen house shows its laying also while it is built or upgraded.
    if (facility.IsProduct() && !IsUnderWork(facility)) DrawProduction(g, wnd, facility);
    if (facility.model_->id_ == app::CHIP_HENHOUSE) DrawLaying(g, wnd, facility);
    if (facility.model_->id_ == app::CHIP_PUBLICITY && !IsUnderWork(facility)) DrawNextPayDay(g, wnd);
}

bool ShowsTrainees(const Building& facility) {
    const Ref<LaboTask>& task = facility.laboTask_;
    // All three parts are needed: a laboratory's task can be of another type, and a training
    // without trainees leaves the value table in place.
    return task && task->type_ == LaboTask::TYPE_TRAINING && !task->workTask_.IsEmpty();
}

void DrawKindPanel(Graphics& g, const WindowRect& wnd, Building& facility) {
    // The laboratory and garage panels depend on the model, but the trainees on the running task,
    // so they appear and vanish with it.
    if (facility.model_->id_ == app::CHIP_LABORATORY) DrawLaboratoryPanel(g, wnd);
    if (facility.model_->id_ == app::CHIP_GARAGE) DrawGaragePanel(g, wnd, facility);
    if (ShowsTrainees(facility)) DrawTrainees(g, wnd, facility);
}

bool DrawKindText(Graphics& g, const WindowRect& wnd, Building& facility) {
    const Ref<SponsorData> sponsor = facility.model_->id_ == app::CHIP_PUBLICITY ? facility.GetSponsor() : nullptr;
    // An office without a sponsor also returns false and so shows its usual explanation.
    if (!sponsor) return false;
    const int y = wnd.boxBottom - 35;
    const auto drawRow = [&](int rowY, const String& label, const String& value, int width) {
        g.SetColor(COLOR_FONT_LIGHTBLUE);
        g.DrawText(label, wnd.boxLeft + 10, rowY, 48, LEFT);
        g.SetColor(COLOR_FONT_BLACK);
        // A null value leaves the label standing alone.
        if (!value.IsNull()) g.DrawText(value, wnd.boxLeft + 60, rowY, width, LEFT);
    };
    drawRow(y, "ｽﾎﾟﾝｻｰ料", YEN(sponsor->GetBasePay()), 68);
    drawRow(y + PANEL_ROW_HEIGHT, "契約特典", sponsor->GetBenefitExplain(), wnd.boxWidth - 70);
    // `rewardsGet_` counts the rewards already received and is thus the index of the next one.
    // With three rewards and one received, `rewards_[1]` is shown; after the third there is no
    // icon.
    if (sponsor->rewardsGet_ < sponsor->rewards_.Length()) {
        const int reward = sponsor->rewards_[sponsor->rewardsGet_][SponsorData::REWARD_ITEM];
        app::DrawIcon(g, wnd.boxLeft + 130, y - 3, *App().itemData_[reward], false, false);
    }
    DrawSatisfactionGauge(g, wnd.boxLeft + 148, wnd.boxRight - 10, y, *sponsor);
    return true;
}

bool IsResearching(const Building& facility) {
    return facility.model_->id_ == app::CHIP_LABORATORY && facility.laboTask_ &&
           facility.laboTask_->type_ == LaboTask::TYPE_RESEARCH;
}

// The order decides: research has to come before the plain laboratory, or its skip would be hidden
// by the command for technologies. A hen house with no room for grain reaches the last branch and
// offers to close.
void DrawKindButtons(SubForm& form, Graphics& g, const WindowRect& wnd, Building& facility) {
    const int id = facility.model_->id_;
    if (id == app::CHIP_PUBLICITY && facility.GetSponsor()) {
        DrawSponsorBanner(g, wnd, *facility.GetSponsor());
    } else if (id == app::CHIP_PUBLICITY) {
        DrawOnlyCommand(form, g, wnd, "スポンサーを探す");
    } else if (id == app::CHIP_GYM) {
        DrawOnlyCommand(form, g, wnd, "ﾒｶﾆｯｸを教育する", HasAnyMechanic());
    } else if (IsResearching(facility)) {
        DrawMedalCommand(form, g, wnd, "で完了", facility.laboTask_->GetRemainingTime());
    } else if (id == app::CHIP_LABORATORY) {
        DrawOnlyCommand(form, g, wnd, "ﾃｸﾉﾛｼﾞｰを進化");
    } else if (facility.IsProduct()) {
        DrawCropButtons(form, g, wnd, facility);
    } else if (facility.IsPowerUpLabo()) {
        DrawLabButtons(form, g, wnd, facility);
    } else if (id == app::CHIP_HENHOUSE && HasRoomForGrain()) {
        DrawChoice(form, g, wnd, HEN_BUY_GRAIN, "<pic=icon,199>お店で買う");
        DrawChoice(form, g, wnd, HEN_WIN_GRAIN, "<pic=flag>対戦でｹﾞｯﾄ!!");
    } else if (id == app::CHIP_GARAGE) {
        DrawOnlyCommand(form, g, wnd, "車の一覧", app::GetCarTotal() > 0);
    } else if (id == app::CHIP_WAREHOUSE) {
        DrawOnlyCommand(form, g, wnd, "持ち物の一覧", Store::GetInstance().GetTotal() > 0);
    } else {
        DrawOnlyCommand(form, g, wnd, "閉じる");
    }
}

void DrawObjectButtons(SubForm& form, Graphics& g, const WindowRect& wnd, Building& facility) {
    const ChipModel& model = *facility.model_;
    if (model.id_ == app::CHIP_PARKING) {
        // The list is made with this car park in mind, so its own car counts: the button stays lit
        // when the only car is already parked here.
        DrawChoice(form, g, wnd, PARKING_CHOOSE, "車を選ぶ", !app::GetParkingCarList(form.building_).IsEmpty());
        DrawChoice(form, g, wnd, PARKING_REMOVE, "外す", facility.car_ != nullptr);
    } else if (OffersStatueCar(model)) {
        const Rect command = DrawCommandAt(form, g, wnd, WINDOW_MIDDLE, "車を選ぶ(1回だけ可能)", true, true);
        // The offer is a single choice, so it is drawn lit and passes 0 for `select_`.
        AddTouchRect(g, GameView::ID_DLGCMD, command, GameView::VALUE_SELECT | 0);
    } else if (GetPartner(model) != -1) {
        DrawOnlyCommand(form, g, wnd, "遊びに行く");
    }
}

// The explanation has a place for the team's name. The date line is added once the statue has a
// winning record; before that the text stands alone.
String GetStatueExplain(const ChipModel& statue) {
    const String text = LT(statue.explain_, app::GetTeamName());
    const Ref<CarRecord> record = statue.GetWinningRecord();
    if (!record) return text;
    const Array<int> day = app::GetCalendar(GetStatueDate(statue, *record));
    return Concat(
        text, "\n",
        LT("～ <0>年 <1>月 <2>日 ～", Concat(day[app::CAL_YEAR], "\t", day[app::CAL_MONTH], "\t", day[app::CAL_DAY])));
}

void DrawAdvert(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const ChipModel& model = *form.chipModel_;
    // Both adverts use this corner beneath the box, left of the commands.
    const Rect place(wnd.left + 1, wnd.boxBottom + 1, ADVERT_SIZE, ADVERT_SIZE);
    // The club's banner appears in the Japanese version alone.
    if (model.id_ == CHIP_CLUB_SIGN && Jp()) {
        app::DrawSebScale(g, place.X, place.Y, *App().resGame_->seb[RESGAME_CLUB_BANNER], 0, ADVERT_SIZE, ADVERT_SIZE);
        AddTouchRect(g, GameView::ID_APPLINK, place, APPLINK_CLUB);
    }
    const Ref<Image> advert = form.lineup_ ? form.lineup_->GetImage() : nullptr;
    // The picture can be missing, and then there is neither an advert nor a touch area. Models
    // with the speed-up flag show none either.
    if (advert && !model.Check(ChipModel::FLAG_SPEEDUP)) {
        g.DrawScaledImage(advert, place.X, place.Y, ADVERT_SIZE, ADVERT_SIZE, 0, 0, advert->GetWidth(),
                          advert->GetHeight());
        AddTouchRect(g, GameView::ID_APPLINK, place, form.lineup_->GetGameId());
    }
}

void DrawOnlyCommand(SubForm& form, Graphics& g, const WindowRect& wnd, const String& text, bool enabled) {
    // The touch area is there even when `enabled` is false, so an action behind a grey command has
    // to test its own condition, as `RunKindAction` does for the garage without cars.
    AddTouchRect(g, GameView::ID_DLGCMD, DrawCommandAt(form, g, wnd, WINDOW_MIDDLE, text, enabled, true));
}

void DrawMedalCommand(SubForm& form, Graphics& g, const WindowRect& wnd, const String& text, int64_t remainingTime) {
    // Once the time is up the price is 0, without asking for the price of a time that is zero or
    // negative.
    const int price = remainingTime > 0 ? TimeManager::GetSkipTimeMedal(remainingTime) : 0;
    AddTouchRect(g, GameView::ID_DLGCMD,
                 DrawCommandMedal(form, g, WINDOW_MIDDLE, GetBoxFooterY(wnd.boxBottom), price, text, COMMAND_MARGIN,
                                  Graphics::ANCHOR_CENTER, true));
}

}  // namespace game
