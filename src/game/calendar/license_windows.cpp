/*
 * Runs two windows: one that pages through the licences whose exam can be taken, and the ceremony
 * that grants a licence. In the first, a decision opens the machine window as a child, and the
 * exam starts once that child returns a result. The ceremony counts frames to time its confetti,
 * title and confirmation, and changes the licence's state when the player confirms. Its artwork
 * lives in App().resSociety_, loaded by the init handler and released by the finish handler that
 * RegisterLicenseWindows attaches.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "framework/base/graph.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/text/text_layout.h"
#include "game/calendar/race_facts_drawing.h"
#include "game/core/app_data.h"
#include "game/core/game_tables.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/resident.h"
#include "game/core/resources/society.h"
#include "game/core/resources/sound.h"
#include "game/core/sounds.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/time_text.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

// ---- The exams on offer, whose licences are in `list1_` ----

constexpr int RESULT_EXAM_STARTED = 0;

/// Null past the end of the list.
Ref<LicenseData> GetShownLicense(const SubForm& form) {
    return form.page_ < form.list1_.Length() ? App().licenseData_[form.list1_[form.page_]] : nullptr;
}

/// Null for a licence without one.
Ref<EntryData> GetExam(const LicenseData& license) {
    return license.entry_ == -1 ? nullptr : App().entryData_[license.entry_];
}

void TYPE_LICENSE_Init(SubForm& form) {
    std::vector<int> ids;
    for (const Ref<LicenseData>& license : App().licenseData_) {
        if (license && license->state_ == LicenseData::STATE_FINDED) ids.push_back(license->id_);
    }
    // New licences move to the front while both groups keep their table order: 2, 5, 7 with only 5
    // new becomes 5, 2, 7.
    std::ranges::stable_partition(ids, [](int id) { return App().licenseData_[id]->new_; });
    form.list1_ = Array<int>::From(ids);
}

// The fee is taken here and not in ApplyForExam, so leaving the machine window without a choice
// costs nothing.
void StartExam(const LicenseData& license, EntryData& exam) {
    exam.Entry();
    SaveInt(SAVEI_OPEN_RACE) = exam.id_;
    App().frmGame_->TransportMode();
    app::SubMoney(license.cost_, true);
}

// Only the machine window is kept in dialog_; the message about missing money is not, so
// TYPE_LICENSE_Update never takes its closing for a choice.
void ApplyForExam(SubForm& form, const LicenseData& license) {
    if (!app::CheckMoney(license.cost_)) {
        form.Push(LT("お金が足りません"), ItemData::ID_MONEY, license.cost_);
        return;
    }
    form.dialog_ = Make<SubForm>(TYPE_ENTRY_MACHINE);
    form.dialog_->entry_ = GetExam(license);
    form.Push(form.dialog_);
}

bool TYPE_LICENSE_Update(SubForm& form) {
    // Taking the child out of dialog_ ensures that its result is handled once. A child closed
    // without a result falls through to normal paging.
    const Ref<SubForm> child = std::exchange(form.dialog_, nullptr);
    if (child && child->type_ == TYPE_ENTRY_MACHINE && child->result_ != SubForm::NO_RESULT) {
        // The page has not been stepped yet in this update, so it still shows the licence that the
        // child was opened for.
        StartExam(*GetShownLicense(form), *child->entry_);
        return form.Pop(RESULT_EXAM_STARTED);
    }

    // Stepped before the licence is fetched, so that a decision in the same update applies to the
    // page just reached.
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    const Ref<LicenseData> license = GetShownLicense(form);
    if (IsDecidePressed()) {
        // A licence without an exam race offers nothing to enter: the race-ready window would open on no race.
        if (license && license->state_ == LicenseData::STATE_FINDED && GetExam(*license)) ApplyForExam(form, *license);
    } else if (IsBackPressed()) {
        return form.Pop();
    }
    return true;
}

void DrawLicenseName(Graphics& g, const WindowRect& wnd, const LicenseData& license) {
    constexpr int ICON_WIDTH = 18;
    const String name = LT("『 <0> 』", license.name_);
    // Icon and name are centred as one unit: a name 82 pixels wide makes 100 with the icon, so the
    // icon starts 50 left of the middle and the text 18 further on.
    const int left = WINDOW_MIDDLE - (g.StringWidth(name) + ICON_WIDTH) / 2;
    const int y = GetBoxHeaderY(wnd.boxTop);
    App().resCom_->DrawSeb(g, left, y - 2, RESCOM_ICON, license.icon_);
    g.SetColor(Graphics::WHITE);
    g.DrawStringBold(name, left + ICON_WIDTH, y, app::COLOR_FONT_LIGHTBLUE);
    if (license.new_) app::DrawNew(g, wnd.boxLeft, y + 2, Graphics::ANCHOR_TOP_LEFT, 1);
}

void DrawExamCourse(Graphics& g, const Rect& box, const EntryData& exam) {
    DrawRect(g, box.X, box.Y, box.Width, box.Height, app::COLOR_RULED_LINE);
    CircuitData& circuit = *exam.GetCircuit(0);
    const Ref<Image> chart = circuit.GetChart(false);  // Loading it measures its area.
    if (const std::optional<Rect> area = GetChartArea(circuit); chart && area) {
        // The tightest of three limits, in percent: 60 pixels of width, the height of the box, and
        // half size. An area of 200 by 100 in a box 47 high gives 30, 47 and 50, so it is drawn at
        // 30 percent, 60 by 30.
        const int percent = std::min({6000 / area->Width, 100 * box.Height / area->Height, 50});
        DrawChart(g, chart, *area, box.X + box.Width / 2, box.Y + box.Height / 2, percent / 100.0f);
    }
    const int road = exam.GetRoad(EntryData::NEXT_ROUND);
    g.DrawString(LT(At(app::ROADNAMES, road)), box.X + box.Width - 2, box.Y + box.Height - 1, app::ANCHOR_RIGHT_BOTTOM,
                 GetRoadColor(road));
}

void DrawExamFacts(Graphics& g, const WindowRect& wnd, const LicenseData& license) {
    constexpr int LABEL_WIDTH = 44;
    constexpr int VALUE_WIDTH = 74;
    const Ref<EntryData> exam = GetExam(license);
    const int left = wnd.boxLeft + 6;
    int y = wnd.boxTop + 7;
    // Captures y by reference and moves it down after each line, so the order of the calls is the
    // order of the rows, 16 pixels apart.
    const auto addLine = [&](const char* label, const String& value, int color) {
        DrawFactLabel(g, label, left, y, LABEL_WIDTH);
        g.SetColor(color);
        g.DrawText(value, left + LABEL_WIDTH + 2, y, VALUE_WIDTH, Graphics::ANCHOR_RIGHT);
        y += 16;
    };
    // A licence without an exam keeps this row with an empty value, so the rows below do not
    // shift; the course picture is then left out.
    addLine("試験会場", exam ? exam->GetCircuit(0)->name_ : "", app::COLOR_FONT_BLACK);
    addLine("合格ﾀｲﾑ", app::GetTimeString(license.passTime_), app::COLOR_FONT_BLACK);
    // Uses the same check as ApplyForExam, so the warning colour appears exactly when applying
    // would be refused for lack of money.
    addLine("受験費用", YEN(license.cost_), app::CheckMoney(license.cost_) ? app::COLOR_FONT_BLACK : COLOR_MINUS);
    if (exam) DrawExamCourse(g, Rect(wnd.boxRight - 71, wnd.boxTop + 5, 66, 47), *exam);
}

String ListSeries(const Array<int>& ids) {
    String names = "";
    for (const int id : ids) {
        // Added before every name but the first and outside the colour tags, so the separator
        // keeps the normal text colour. An empty list yields an empty string.
        if (names.Length() > 0) names += LT("、");
        names += Concat("<co=60,100,200>", LT(App().entryData_[id]->GetName()), "</co>");
    }
    return names;
}

void DrawSummary(Graphics& g, const WindowRect& wnd, const LicenseData& license) {
    const int left = wnd.boxLeft + 6;
    const int top = wnd.boxTop + 57;
    DrawFactLabel(g, "概要", left, top, 60);
    String text = LT(license.explain_);
    if (license.grandprixs_.Length() > 0) text += "<br>" + LT("<0>の参加に必要。", ListSeries(license.grandprixs_));

    TextLayout layout;
    // The text starts 13 pixels below the label, so taking 15 off the height leaves 2 pixels above
    // the bottom of the box.
    layout.SetSize(wnd.boxWidth - 12, wnd.boxBottom - top - 15);
    layout.SetFontSize(10);
    layout.SetColor(app::COLOR_FONT_BLACK);
    layout.SetText(text);
    // This layout lives for a single draw and cannot carry progress to the next, unlike one that
    // is kept in a form and advanced by Frame().
    layout.Flush();
    layout.Draw(g, left, top + 13);
}

void TYPE_LICENSE_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd =
        form.DrawWindow(g, 218, 170, "新規ライセンス", 8, 22, 21, WNDFLAG_BOX, form.page_, form.list1_.Length());
    const Ref<LicenseData> license = GetShownLicense(form);
    if (!license) return;

    // Drawing has a side effect here: a licence counts as read as soon as its page has been on
    // screen.
    license->read_ = true;
    DrawLicenseName(g, wnd, *license);
    {
        const ScopedFont font(g, 10);
        DrawExamFacts(g, wnd, *license);
        DrawSummary(g, wnd, *license);
    }
    // list1_ is filled once by the init handler and not refiltered, so the state is tested again
    // here, as it is in the update handler.
    if (license->state_ == LicenseData::STATE_FINDED) {
        DrawClosingCommand(form, g, wnd, LT("試験を受ける"));
    } else {
        DrawFooter(g, wnd, LT("取得済みです"), app::COLOR_FONT_BLACK);
    }
}

// ---- The ceremony for `license_` ----

constexpr int CONFETTI_FRAME = 3;
// The title's effect lasts five frames from here and so ends at CONFIRM_FRAME, when the window
// starts to accept a decision. Moving one of these values calls for checking the other and FRAMES
// in DrawCeremonyTitle.
constexpr int TITLE_FRAME = 5;
constexpr int CONFIRM_FRAME = 10;

// The one test behind the choice of package, hall, guests and presenter, which keeps the artwork
// ids in step with the package that was loaded.
bool IsNational(const SubForm& form) {
    return form.license_->Check(LicenseData::FLAG_NATIONAL);
}

// Expects license_ to be set before the window opens. The package is put into App() only after
// loading, and the hall and the title are drawn from there.
void TYPE_LICENSE_ACQUIRE_Init(SubForm& form) {
    const auto package = Make<ResourceManager>(IsNational(form) ? "img0.inf" : "img1.inf");
    package->Load(RS_RESOURCE, RSRES_SOCIETY, 0);
    App().resSociety_ = package;
    app::PlayJingle(RESSOUND_SUCCESS);
}

bool TYPE_LICENSE_ACQUIRE_Update(SubForm& form) {
    // Tested for equality before the counter moves on, so the confetti is created on one update
    // only.
    if (form.frame_ == CONFETTI_FRAME) form.CreateConfetti();
    form.UpdateConfetti();
    form.frame_++;
    // Follows the increment, so the update that brings frame_ to 10 already accepts a decision.
    // Draw compares with the same constant before it shows the mark and takes touches.
    if (form.frame_ < CONFIRM_FRAME || !IsDecidePressed()) return true;

    // The licence is granted on confirmation, not when the window opens. This call also finds the
    // races that the licence opens up.
    form.license_->ChangeState(LicenseData::STATE_ACQUIRE);
    SaveInt(SAVEI_ACQUIRE_LICENSE) = form.license_->id_;
    return form.Pop();
}

void DrawHall(const SubForm& form, Graphics& g, const Rect& picture) {
    constexpr std::array<std::array<int, 2>, 3> GUEST_SPOTS = {{{22, 120}, {44, 114}, {162, 118}}};
    const bool national = IsNational(form);
    ResourceManager& art = *App().resSociety_;
    art.DrawSeb(g, picture.X, picture.Y, national ? RESSOCIETY_BG_NATIONAL : RESSOCIETY_BG_WORLD, form.frame_);
    int guest = national ? RESSOCIETY_GUEST_NATIONAL : RESSOCIETY_GUEST_WORLD;
    for (const auto& [x, y] : GUEST_SPOTS) {
        // The guests' pictures have consecutive ids starting at the base chosen above, one for
        // each spot, so a further spot needs a further picture after them.
        art.DrawSeb(g, picture.X + x, picture.Y + y, guest++, form.frame_);
    }
}

// charaPresident_ is read in two ways: for a national licence it goes to DrawResident as it is,
// otherwise it is an index into characters_.
void DrawHandover(const SubForm& form, Graphics& g, int floor) {
    constexpr int APART = 16;
    const LicenseData& license = *form.license_;
    if (IsNational(form)) {
        app::DrawResident(g, WINDOW_MIDDLE + APART, floor, RESRESIDENT_TALK,
                          GetResidentFrame(RESRESIDENT_TALK, form.frame_), license.charaPresident_);
    } else {
        app::DrawChara(g, WINDOW_MIDDLE + APART, floor, RESBODY_STAND_L,
                       app::GetBodyFrame(RESBODY_STAND_L, form.frame_), *App().characters_[license.charaPresident_], 0,
                       -1);
    }
    app::DrawOwner(g, WINDOW_MIDDLE - APART, floor, RESBODY_O_HAPPY, app::GetBodyFrame(RESBODY_O_HAPPY, form.frame_),
                   *App().owner_);
    // The icon bobs by one pixel every 8 frames: 22 above the floor for frames 0 to 7, 23 for
    // frames 8 to 15, then back again.
    App().resCom_->DrawSebAnchor(g, WINDOW_MIDDLE, floor - 22 - form.frame_ / 8 % 2, RESCOM_ICON, license.icon_,
                                 app::ANCHOR_CENTER_MIDDLE);
}

// `age` counts frames since the title appeared. Over five of them the white flash goes from alpha
// 255 to 0 while the scale shrinks from 0.6 to 0.5.
void DrawCeremonyTitle(Graphics& g, int y, int licenseId, int age) {
    constexpr int FRAMES = 5;
    const ScopedBlend flash(g, Graphics::BLEND_COLOR,
                            Graphics::GetColorOfRGB(255, 255, 255, Graph::Easing(255, 0, FRAMES, age, 0)));
    const ScopedScale zoom(g, Graph::Easing(60, 50, FRAMES, age, 0) / 100.0f);
    App().resSociety_->DrawSeb(g, WINDOW_MIDDLE, y, RESSOCIETY_TITLE_NAME, licenseId);
    App().resSociety_->DrawSeb(g, WINDOW_MIDDLE, y + 22, RESSOCIETY_TITLE_ACQUIRED, licenseId);
}

void TYPE_LICENSE_ACQUIRE_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 212, 167, "ライセンスの確認", 8, 5, 6, 0);
    const Rect picture(wnd.boxLeft + 2, wnd.boxTop + 2, 192, 136);
    // A filled rectangle one pixel larger on each side; the picture painted over it leaves just
    // its rim visible as a frame.
    FillRect(g, picture.X - 1, picture.Y - 1, picture.Width + 2, picture.Height + 2, app::COLOR_RULED_LINE);
    {
        // Keeps the confetti and the figures within the picture. The title comes after this block,
        // so it lies above the confetti and is not clipped.
        const ScopedClip clip(g, picture.X, picture.Y, picture.Width, picture.Height);
        DrawHall(form, g, picture);
        DrawHandover(form, g, picture.Y + 112);
        form.DrawConffetti(g, picture.X, picture.Y, picture.Width, picture.Height);
    }
    if (form.frame_ >= TITLE_FRAME) DrawCeremonyTitle(g, picture.Y + 22, form.license_->id_, form.frame_ - TITLE_FRAME);
    // Until then neither the mark nor the touch area exists, in line with the update handler,
    // which ignores decisions that early.
    if (form.frame_ < CONFIRM_FRAME) return;

    AdvanceNextMark();
    DrawNextMark(g, wnd.right - 5, wnd.bottom - 8);
    GameView::AddTouch(GameView::ID_DLGCMD);
}

void ReleaseSocietyPackage(SubForm& /*form*/) {
    ReleasePackage(App().resSociety_);
}

}  // namespace

void RegisterLicenseWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_LICENSE_ACQUIRE}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_LICENSE, {.init = TYPE_LICENSE_Init, .draw = TYPE_LICENSE_Draw, .update = TYPE_LICENSE_Update});
    windows.Add(
        TYPE_LICENSE_ACQUIRE,
        {.init = TYPE_LICENSE_ACQUIRE_Init, .draw = TYPE_LICENSE_ACQUIRE_Draw, .update = TYPE_LICENSE_ACQUIRE_Update});
    // Pairs with the loading in the init handler, so the package is given up however the window
    // comes to its end.
    windows.AddFinish({TYPE_LICENSE_ACQUIRE}, ReleaseSocietyPackage);
}

}  // namespace game
