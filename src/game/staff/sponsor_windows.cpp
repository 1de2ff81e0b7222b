// The sponsors' windows: the contract of a publicity building, the current contracts, and the pay day.

#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "framework/text/text_layout.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/data_lists.h"
#include "game/core/event_ids.h"
#include "game/core/game_tables.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/resources/resident.h"
#include "game/core/save_slots.h"
#include "game/core/sounds.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/time_text.h"
#include "game/staff/sponsors.h"
#include "game/staff/staff_windows.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {

void DrawSatisfactionGauge(Graphics& g, int left, int right, int y, const SponsorData& sponsor) {
    ResourceManager& art = *App().resCom_;
    Seb& gauge = *art.seb[RESCOM_PUB_GAUGE];
    const int64_t share = int64_t{sponsor.satisfaction_} * 1000 / std::max(sponsor.GetSatisfactionMax(), 1);
    const ScopedMatrix stretched(g, Matrix::Scale(static_cast<float>(right - left) / gauge.GetBRect(0).Width, 1.0f));
    gauge.Draw(g, left, y, 0, Seb::ALL_LAYERS);
    app::DrawSeb(g, left, y, gauge, art.img, 1, static_cast<int>(std::min<int64_t>(share, 1000)), 1000);
}

namespace {

constexpr int COLOR_CANCEL = app::Opaque(220, 30, 30);
constexpr int LEFT = Graphics::ANCHOR_TOP_LEFT;
constexpr int RIGHT = Graphics::ANCHOR_TOP | Graphics::ANCHOR_RIGHT;
constexpr int CENTRE = Graphics::ANCHOR_TOP | Graphics::ANCHOR_CENTER;
constexpr int COMMAND_MARGIN = 6;

// ---- The contract and the current contracts ----

SponsorData& GetShownSponsor(SubForm& form) {
    return *App().sponsorData_[form.list1_[form.page_]];
}

/// The building whose contract the window is about: the one it was opened for, or the one that holds the sponsor.
Ref<Building> GetContractBuilding(SubForm& form) {
    if (form.building_) return form.building_;
    return GetShownSponsor(form).GetPublicity();
}

bool IsBuildingsSponsor(SubForm& form, const SponsorData& sponsor) {
    const Ref<Building> building = GetContractBuilding(form);
    return building && building->sponsor_ == sponsor.id_;
}

/// A contract made since the last pay day cannot be undone or replaced.
bool IsContractLocked(SubForm& form) {
    const Ref<Building> building = GetContractBuilding(form);
    if (!building) return false;
    const Ref<SponsorData> current = building->GetSponsor();
    return current && current->cancelLock_;
}

String GetNextPayWeekday() {
    int weekday = app::GetCalendar()[app::CAL_WEEKDAY];
    do {
        weekday = (weekday + 1) % std::ssize(app::WEEKS);
    } while (std::ranges::count(SponsorData::SPONSOR_DAY, weekday + 1) == 0);
    return LT(At(app::WEEKS, weekday)).Trim();
}

void TYPE_SPONSOR_CONTRACT_Init(SubForm& form) {
    form.list2_ = Array<int>(App().sponsorData_.Length());
}

void CountView(SubForm& form, const SponsorData& sponsor) {
    if (form.list2_ && sponsor.id_ >= 0 && sponsor.id_ < form.list2_.Length()) form.list2_[sponsor.id_]++;
}

void ForgetViewedNewMarks(SubForm& form) {
    if (!form.list2_) return;
    for (int id = 0; id < form.list2_.Length(); id++) {
        if (form.list2_[id] > 0 && App().sponsorData_[id]) App().sponsorData_[id]->new_ = false;
    }
}

void DrawSponsorHead(Graphics& g, const WindowRect& wnd, SponsorData& sponsor) {
    const int y = wnd.boxTop + 4;
    app::DrawIcon(g, wnd.boxLeft + 4, y, sponsor);
    const ScopedFont font(g, 10);
    g.DrawString(sponsor.GetBusinessName(), wnd.boxLeft + 23, y + 3, LEFT, app::COLOR_FONT_LIGHTBLUE);
    g.DrawString(sponsor.name_, wnd.boxRight - 5, y + 3, RIGHT, app::COLOR_FONT_BLACK);
    if (sponsor.new_) app::DrawNew(g, wnd.boxLeft - 4, wnd.boxTop - 6, LEFT, 1.0f);
}

void DrawExplain(Graphics& g, const WindowRect& wnd, const SponsorData& sponsor, int top) {
    const ScopedFont font(g, 12);
    TextLayout::Draw(g, sponsor.explain_, wnd.boxLeft + 6, top, wnd.boxWidth - 12, 36, app::COLOR_FONT_BLACK, 2, 0);
}

void DrawRewards(Graphics& g, const SponsorData& sponsor, int top) {
    constexpr int SPACING = 37;
    constexpr float ICON_SCALE = 1.5f;
    constexpr float STAMP_SCALE = 0.4f;
    const int count = sponsor.rewards_.Length();
    const int first = WINDOW_MIDDLE - (count - 1) * SPACING / 2;
    for (int index = 0; index < count; index++) {
        const Array<int>& reward = sponsor.rewards_[index];
        const int x = first + index * SPACING;
        {
            const ScopedZoom zoom(g, static_cast<float>(x), static_cast<float>(top), ICON_SCALE);
            app::DrawIcon(g, -8, 0, *App().itemData_[reward[SponsorData::REWARD_ITEM]], true, false);
        }
        const int below = top + 27;
        if (index < sponsor.rewardsGet_) {
            const ScopedZoom zoom(g, static_cast<float>(x - 14), static_cast<float>(below - 3), STAMP_SCALE);
            App().resGame_->DrawSeb(g, 0, 0, RESGAME_STAMP, 0);
        } else {
            app::DrawNumImage(g, RESCOM_NUM_SPONSOR, int64_t{reward[SponsorData::REWARD_NUM]}, x, below, 0, CENTRE);
        }
    }
}

void DrawTerms(Graphics& g, const WindowRect& wnd, const SponsorData& sponsor) {
    constexpr int ROW = 15;
    const int label = wnd.boxLeft + 48;
    const int value = wnd.boxLeft + 100;
    const int top = wnd.boxBottom - 3 * ROW - 4;
    const ScopedFont font(g, 10);
    g.DrawString("ｽﾎﾟﾝｻｰ料", label, top, LEFT, app::COLOR_FONT_LIGHTBLUE);
    g.DrawString(YEN(sponsor.GetBasePay()), value, top, LEFT, app::COLOR_FONT_BLACK);
    g.DrawString("契約特典", label, top + ROW, LEFT, app::COLOR_FONT_LIGHTBLUE);
    // A long benefit is fitted to the box, which it would otherwise run past.
    if (const String benefit = sponsor.GetBenefitExplain(); !benefit.IsNullOrEmpty())
        car_windows::DrawFitted(g, benefit, value, top + ROW, wnd.boxRight - 6 - value, app::COLOR_FONT_BLACK, LEFT);
    g.DrawString("活動評価", label, top + 2 * ROW, LEFT, app::COLOR_FONT_LIGHTBLUE);
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(int64_t{sponsor.satisfaction_}, value, top + 2 * ROW, LEFT);
    DrawSatisfactionGauge(g, value + 24, wnd.boxRight - 6, top + 2 * ROW + 3, sponsor);
}

void DrawRepresentative(SubForm& form, Graphics& g, const WindowRect& wnd, const SponsorData& sponsor) {
    Character& person = *App().characters_[sponsor.character_];
    app::DrawResident(g, wnd.boxLeft + 22, wnd.boxBottom - 2, RESRESIDENT_TALK,
                      GetResidentFrame(RESRESIDENT_TALK, form.loopCounter_), person);
}

void DrawContractCommand(SubForm& form, Graphics& g, const WindowRect& wnd, const SponsorData& sponsor) {
    if (form.type_ == TYPE_SPONSOR_CONTRACT && IsContractLocked(form)) {
        const ScopedFont font(g, 10);
        g.DrawString(LT("次回 <0>曜日まで変更不可能", GetNextPayWeekday()), WINDOW_MIDDLE, GetBoxFooterY(wnd.boxBottom),
                     CENTRE, app::COLOR_FONT_LIGHTBLUE);
        return;
    }
    const bool cancels = form.type_ == TYPE_SPONSOR_INFO || IsBuildingsSponsor(form, sponsor);
    g.SetColor(cancels ? COLOR_CANCEL : app::COLOR_FONT_BLACK);
    const Rect area = form.DrawCommand(g, cancels ? "契約を解除する" : "契約を申請する", WINDOW_MIDDLE,
                                       GetBoxFooterY(wnd.boxBottom), Graphics::ANCHOR_CENTER, true, COMMAND_MARGIN,
                                       true, cancels ? COLOR_CANCEL : app::COLOR_COMMAND_TEXT);
    AddTouchRect(g, GameView::ID_DLGCMD, area);
}

void TYPE_SPONSOR_CONTRACT_Draw(SubForm& form, Graphics& g) {
    const String title = form.type_ == TYPE_SPONSOR_CONTRACT ? "ｽﾎﾟﾝｻｰ契約" : "現在のｽﾎﾟﾝｻｰ";
    const WindowRect wnd =
        form.DrawWindow(g, 198, 190, title, 8, 24, 21, WNDFLAG_BOX, form.page_, form.list1_.Length());
    SponsorData& sponsor = GetShownSponsor(form);
    DrawSponsorHead(g, wnd, sponsor);
    DrawLine(g, wnd.boxLeft + 4, wnd.boxTop + 22, wnd.boxRight - 4, wnd.boxTop + 22, app::COLOR_RULED_LINE);
    if (IsBuildingsSponsor(form, sponsor) && sponsor.rewards_.Length() > 0) {
        DrawRewards(g, sponsor, wnd.boxTop + 30);
    } else {
        DrawExplain(g, wnd, sponsor, wnd.boxTop + 28);
    }
    DrawTerms(g, wnd, sponsor);
    DrawRepresentative(form, g, wnd, sponsor);
    DrawContractCommand(form, g, wnd, sponsor);
    CountView(form, sponsor);
}

/// What the question in `dialog_` asked: to cancel the shown sponsor, or to sign it.
struct ContractQuestion {
    bool cancel = false;
};

void AskContract(SubForm& form, SponsorData& sponsor, bool cancel) {
    form.State<ContractQuestion>().cancel = cancel;
    const char* question = cancel ? "<0>との\nｽﾎﾟﾝｻｰ契約を解除します" : "<0>と\nｽﾎﾟﾝｻｰ契約を結びます";
    Ask(form, LT(question, LT(sponsor.name_)));
}

void Cancel(SponsorData& sponsor) {
    app::SponsorCancel(RefOf(sponsor));
    app::ExecEvent(EVENT_SPONSOR_CANCEL);
}

void Sign(SponsorData& sponsor, Building& publicity) {
    app::SponsorContract(sponsor, publicity);
    SaveInt(SAVEI_TALK_CHARA) = sponsor.character_;
    app::ExecEvent(EVENT_SPONSOR_CONTRACT, Concat(LT(sponsor.name_), "\t", LT(sponsor.post_)));
}

/// The result that tells the building's window that the contract changed.
constexpr int CONTRACT_CHANGED = 0;

bool TYPE_SPONSOR_CONTRACT_Update(SubForm& form) {
    if (const std::optional<int> answer = TakeAnswer(form)) {
        if (*answer != ANSWER_YES) return true;
        SponsorData& sponsor = GetShownSponsor(form);
        if (form.State<ContractQuestion>().cancel) {
            Cancel(sponsor);
        } else {
            Sign(sponsor, *form.building_);
        }
        ForgetViewedNewMarks(form);
        return form.Pop(CONTRACT_CHANGED);
    }
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    if (IsDecidePressed() && !IsContractLocked(form)) {
        SponsorData& sponsor = GetShownSponsor(form);
        AskContract(form, sponsor, IsBuildingsSponsor(form, sponsor));
        return true;
    }
    if (!IsBackPressed()) return true;
    ForgetViewedNewMarks(form);
    return form.Pop();
}

bool TYPE_SPONSOR_INFO_Update(SubForm& form) {
    if (const std::optional<int> answer = TakeAnswer(form)) {
        if (*answer != ANSWER_YES) return true;
        Cancel(GetShownSponsor(form));
        return form.Pop(CONTRACT_CHANGED);
    }
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    if (IsDecidePressed() && !IsContractLocked(form)) {
        AskContract(form, GetShownSponsor(form), true);
        return true;
    }
    return !IsBackPressed() || form.Pop();
}

// ---- The pay day ----

constexpr int PAGE_FEES = 0;
constexpr int PAGE_SUPPLIES = 1;

// The columns of a row, in the order in which they are revealed. The total has only the first two.
constexpr int COLUMN_NAME = 0;
constexpr int COLUMN_BASE = 1;
constexpr int COLUMN_BONUS = 2;
constexpr int COLUMNS = 3;
constexpr int TOTAL_COLUMNS = 2;

constexpr int FIRST_ROW_DELAY = 10;
constexpr int ROW_PAUSE = 10;
constexpr int COMMAND_DELAY = 6;
constexpr int NOT_SHOWN = -1;

/// How long each cell has been on show, or NOT_SHOWN; the last row is the total.
struct PayReveal {
    std::vector<std::array<int, COLUMNS>> shown;
    int row = 0;
    int column = 0;
    int wait = FIRST_ROW_DELAY;
    Array<Ref<SponsorData>> sponsors;
};

PayReveal& GetReveal(SubForm& form) {
    return form.State<PayReveal>();
}

void TYPE_SPONSOR_PAY_Init(SubForm& form) {
    PayReveal& reveal = GetReveal(form);
    reveal.sponsors = app::GetContractSponsors();
    std::array<int, COLUMNS> hidden{};
    hidden.fill(NOT_SHOWN);
    reveal.shown.assign(reveal.sponsors.Length() + 1, hidden);
    form.valueL1_ = app::BeginSponsorPay();
}

bool HasSupply(const PayReveal& reveal) {
    return std::ranges::any_of(reveal.sponsors, [](const Ref<SponsorData>& sponsor) {
        return sponsor->benefitType_ == SponsorData::BENEFITTYPE_SUPPLY;
    });
}

void AgeShownCells(PayReveal& reveal) {
    for (std::array<int, COLUMNS>& row : reveal.shown) {
        for (int& age : row) {
            if (age != NOT_SHOWN) age++;
        }
    }
}

/// Shows the next cell; true once the total is out.
bool RevealNextCell(PayReveal& reveal) {
    const bool isTotal = reveal.row == std::ssize(reveal.shown) - 1;
    reveal.shown[reveal.row][reveal.column] = 0;
    const int lastColumn = isTotal ? TOTAL_COLUMNS - 1 : COLUMN_BONUS;
    if (reveal.column == lastColumn) app::PlaySe(RESSOUND_MONEY_CROP);
    if (reveal.column < lastColumn) {
        reveal.column++;
        return false;
    }
    if (isTotal) return true;
    reveal.row++;
    reveal.column = COLUMN_NAME;
    reveal.wait = ROW_PAUSE;
    return false;
}

void UpdateReveal(SubForm& form) {
    PayReveal& reveal = GetReveal(form);
    AgeShownCells(reveal);
    if (reveal.wait > 0) {
        reveal.wait--;
        if (reveal.wait == 0 && form.mode_ == 1) form.switch1_ = true;
        return;
    }
    if (form.mode_ == 0 && RevealNextCell(reveal)) {
        form.mode_ = 1;
        reveal.wait = COMMAND_DELAY;
    }
}

bool TYPE_SPONSOR_PAY_Update(SubForm& form) {
    if (!form.switch1_) {
        UpdateReveal(form);
        return true;
    }
    AgeShownCells(GetReveal(form));
    if (!IsDecidePressed()) return true;
    if (form.page_ == PAGE_FEES) {
        app::CollectSponsorPay(form.valueL1_);
        if (HasSupply(GetReveal(form))) {
            form.page_ = PAGE_SUPPLIES;
            return true;
        }
    }
    app::SettleSponsorPay();
    return form.Pop();
}

int GetPayWindowHeight(int sponsors) {
    constexpr int FEW = 4;
    return sponsors <= FEW ? 162 : 18 * sponsors + 90;
}

/// A figure hops on the frame on which it appears.
int GetHop(int age, int height) {
    return age == 0 ? -height : 0;
}

void DrawMoneyCell(Graphics& g, int64_t amount, int right, int y, int age, int hop) {
    if (age == NOT_SHOWN) return;
    g.DrawString(YEN(amount), right, y + GetHop(age, hop), RIGHT, app::COLOR_FONT_BLACK);
}

void DrawSupply(Graphics& g, int x, int y, const SponsorData& sponsor) {
    if (sponsor.benefitType_ != SponsorData::BENEFITTYPE_SUPPLY) return;
    ItemData& item = *App().itemData_[sponsor.benefitContents_];
    app::DrawIcon(g, x, y - 3, item, false, false);
    g.DrawString(item.name_, x + 18, y, LEFT, app::COLOR_FONT_BLACK);
    if (sponsor.benefitValue_ >= item.GetStock()) App().resCom_->DrawSeb(g, x - 10, y + 3, RESCOM_UP_MARK, 0);
}

void DrawPayRow(Graphics& g, const WindowRect& wnd, int page, const SponsorData& sponsor,
                const std::array<int, COLUMNS>& shown, int y) {
    if (shown[COLUMN_NAME] == NOT_SHOWN) return;
    app::DrawIcon(g, wnd.boxLeft + 4, y - 3, const_cast<SponsorData&>(sponsor));
    g.DrawString(sponsor.name_, wnd.boxLeft + 22, y, LEFT, app::COLOR_FONT_BLACK);
    if (page == PAGE_SUPPLIES) {
        DrawSupply(g, wnd.boxLeft + 122, y, sponsor);
        return;
    }
    DrawMoneyCell(g, sponsor.GetBasePay(), wnd.boxRight - 62, y, shown[COLUMN_BASE], 1);
    DrawMoneyCell(g, sponsor.GetBonusPay(), wnd.boxRight - 6, y, shown[COLUMN_BONUS], 1);
}

void DrawPayHeads(Graphics& g, const WindowRect& wnd, int page) {
    const int y = wnd.boxTop + 4;
    g.DrawString("ｽﾎﾟﾝｻｰ", wnd.boxLeft + 22, y, LEFT, app::COLOR_FONT_LIGHTBLUE);
    if (page == PAGE_SUPPLIES) {
        g.DrawString("支給品", wnd.boxLeft + 140, y, LEFT, app::COLOR_FONT_LIGHTBLUE);
        return;
    }
    g.DrawString("基本料", wnd.boxRight - 62, y, RIGHT, app::COLOR_FONT_LIGHTBLUE);
    g.DrawString("ﾎﾞｰﾅｽ", wnd.boxRight - 6, y, RIGHT, app::COLOR_FONT_LIGHTBLUE);
}

void TYPE_SPONSOR_PAY_Draw(SubForm& form, Graphics& g) {
    constexpr int ROW = 18;
    constexpr int COLOR_SEPARATOR = app::Opaque(153, 153, 153);
    const PayReveal& reveal = GetReveal(form);
    const int count = reveal.sponsors.Length();
    const WindowRect wnd =
        form.DrawWindow(g, 232, GetPayWindowHeight(count), "ｽﾎﾟﾝｻｰ料の支払い", 8, 8, 21, WNDFLAG_BOX);
    const ScopedFont font(g, 10);
    DrawPayHeads(g, wnd, form.page_);
    int y = wnd.boxTop + 4 + ROW;
    for (int row = 0; row < count; row++, y += ROW) {
        DrawLine(g, wnd.boxLeft + 2, y - 4, wnd.boxRight - 2, y - 4, COLOR_SEPARATOR);
        DrawPayRow(g, wnd, form.page_, *reveal.sponsors[row], reveal.shown[row], y);
    }
    DrawLine(g, wnd.boxLeft + 2, y - 4, wnd.boxRight - 2, y - 4, COLOR_SEPARATOR);
    const std::array<int, COLUMNS>& total = reveal.shown.back();
    if (total[COLUMN_NAME] != NOT_SHOWN) {
        g.DrawString("合計", wnd.boxLeft + 22, y, LEFT, app::COLOR_FONT_LIGHTBLUE);
        DrawMoneyCell(g, form.valueL1_, wnd.boxRight - 6, y, total[COLUMN_BASE], 2);
    }
    if (!form.switch1_) return;
    const bool next = form.page_ == PAGE_FEES && HasSupply(reveal);
    DrawClosingCommand(form, g, wnd, next ? "次へ" : "受け取る");
}

}  // namespace

void RegisterSponsorWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_SPONSOR_PAY}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_SPONSOR_CONTRACT, {.init = TYPE_SPONSOR_CONTRACT_Init,
                                        .draw = TYPE_SPONSOR_CONTRACT_Draw,
                                        .update = TYPE_SPONSOR_CONTRACT_Update});
    windows.Add(TYPE_SPONSOR_INFO, {.draw = TYPE_SPONSOR_CONTRACT_Draw, .update = TYPE_SPONSOR_INFO_Update});
    windows.Add(TYPE_SPONSOR_PAY,
                {.init = TYPE_SPONSOR_PAY_Init, .draw = TYPE_SPONSOR_PAY_Draw, .update = TYPE_SPONSOR_PAY_Update});
}

}  // namespace game
