// The event scene and the newspaper, and the loading of scenes for every window that shows one.

#include "game/subwindow/event_windows.h"
#include "framework/base/boxed.h"
#include "framework/base/log.h"
#include "framework/io/record_store.h"
#include "framework/render/resource_manager.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/game_services.h"
#include "game/core/resources/com.h"
#include "game/core/resources/event.h"
#include "game/core/resources/sound.h"
#include "game/core/save_slots.h"
#include "game/screen/box_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

// ---- The event scene ----

constexpr int FIGURES = 3;
/// A page cannot be left until it has been drawn this often.
constexpr int READY_FRAME = 17;

/// How far a figure stands below its place; each entry lasts two frames, and the last for good.
using JumpTable = std::array<int, 25>;
// The figures start 10 pixels low and reach their place at entry 10. They dip by 4 around entries
// 19 and 20 and come to rest at 0.
constexpr JumpTable HAPPY_JUMP = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 4, 3, 2, 1, 0};
// This one sinks slowly to 7 at entries 13 and 14 and rises faster. Its last entry is 3, so the
// figures stay 3 pixels low for as long as the page is shown.
constexpr JumpTable UNHAPPY_JUMP = {0, 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6, 7, 7, 6, 5, 4, 3, 2, 1, 1, 1, 2, 3};

// The window must come from `MakeEvent`, because the page kinds have to be filled in before the
// first scene can be chosen. The array of scenes is made first, since `SetEvent` looks up its slot
// by kind.
void TYPE_EVENT_Init(SubForm& form) {
    form.resEvents_ = Array<Ref<ResourceManager>>(SubForm::EVENT_END);
    form.SetEvent(0);
}

/// The text is uncovered from the top.
void DrawSceneText(SubForm& form, Graphics& g) {
    constexpr int TEXT_HEIGHT = 49;
    // The clip grows 3 pixels a frame: 48 at frame 16, and at frame 17 the full 49. That is
    // `READY_FRAME`, so a page can be left as soon as its text is wholly visible.
    const ScopedClip clip(g, 28, 146, 182, std::min(3 * form.frame_, TEXT_HEIGHT));
    const ScopedFullSizeText fullSize;
    TextLayout::Draw(g, form.State<EventPages>().eventTexts_[form.page_], 28, 146, 182, 44, COLOR_STORY_TEXT, 4,
                     Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
}

// Draws the three figures 46 pixels apart, at x 74, 120 and 166, each with its own counter in
// `eventAnim_`. The counters advance here, so the jump moves only when the window is drawn.
void DrawFigures(SubForm& form, Graphics& g, ResourceManager& scene, const JumpTable& jump) {
    const ScopedClip clip(g, 30, 59, 178, 78);
    for (int i = 0; i < FIGURES; i++) {
        // Counter 7 gives entry 3. From 48 on the clamp holds the last entry, so the counter may
        // run on without leaving the table.
        const int step = std::clamp(form.eventAnim_[i] / 2, 0, static_cast<int>(jump.size()) - 1);
        scene.DrawSeb(g, 74 + 46 * i, 138 + At(jump, step), RESHAPPY_SEB_CHARA, i);
        form.eventAnim_[i]++;
    }
    // The two side pictures follow `loopCounter_`, which `SetEvent` leaves alone, so a change of
    // scene does not restart them through it.
    for (const int x : {45, 195}) {
        scene.DrawSeb(g, x, 136, RESHAPPY_SEB_MINI, form.loopCounter_);
    }
}

// `frame_` is counted here and not in the update. Under another form this returns early, so a
// covered page does not uncover its text or become ready.
void TYPE_EVENT_Draw(SubForm& form, Graphics& g) {
    if (!app::IsTopForm(form)) return;
    const int kind = form.eventIds_[form.page_];
    // Only the slot of the current kind is filled, so this relies on `SetEvent` having succeeded
    // for `page_`.
    ResourceManager& scene = *form.resEvents_[kind];
    app::DrawWindow(g, 200, 170, 0, LT("イベント"), 0, 0);
    app::DrawBox(g, 26, 54, 212, 199);
    scene.DrawSeb(g, 29, 58, RESHAPPY_SEB_BG, 0);

    form.frame_++;
    DrawSceneText(form, g);
    if (kind == SubForm::EVENT_HAPPY) DrawFigures(form, g, scene, HAPPY_JUMP);
    if (kind == SubForm::EVENT_UNHAPPY) DrawFigures(form, g, scene, UNHAPPY_JUMP);
    if (form.frame_ >= READY_FRAME) DrawNextMark(g, 203, 201);
    GameView::AddTouch(GameView::ID_KEYCLICK);
}

bool TYPE_EVENT_Update(SubForm& form) {
    // Holding the hurry key makes the page ready and also passes the key test below, so the page
    // is turned in this same call.
    if (IsHurryHeld()) form.frame_ = READY_FRAME;
    if (form.frame_ < READY_FRAME) return true;
    AdvanceNextMark();
    if (!IsDecidePressed() && !IsHurryHeld()) return true;
    form.page_++;
    // This must come before `SetEvent`, which would read a kind past the last page.
    if (form.page_ >= form.eventIds_.Length()) return form.Pop();

    try {
        form.SetEvent(form.page_);
    } catch (const Exception& error) {
        // `SetEvent` disposes of the old scene before it loads the next, so after a failure there
        // may be no picture to draw and the window closes.
        Log::Info(error);
        form.Pop();
    }
    return true;
}

// ---- The newspaper ----

constexpr int NEWS_LINES = 6;
constexpr int NEWS_LINE_SPACE = 6;
constexpr int NEWS_LINE_STEP = 18;

// The saved count rises when a newspaper is closed, so here it is the number read before this one.
// In Japanese the first has a name and the second is number 1; otherwise the first is number 1.
String GetIssueText() {
    const int read = SaveInt(SAVEI_NEWS_COUNT);
    if (Jp() && read == 0) return LT("創刊号");
    return LT("第 <0>号", Jp() ? read : read + 1);
}

void TYPE_NEWS_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 180, 180, "ﾃﾞｲﾘｰｸﾞﾗﾝﾌﾟﾘ", 8, 37, 8, WNDFLAG_BOX, form.page_,
                                           form.State<EventPages>().pagesNum_);
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(GetIssueText(), 178, GetBoxHeaderY(wnd.boxTop), Graphics::ANCHOR_RIGHT);
    App().resCom_->DrawSeb(g, 40, wnd.boxTop - 2, RESCOM_NEWS_MASTHEAD, 0);
    App().resCom_->DrawSeb(g, 200, wnd.boxTop - 4, RESCOM_NEWS_MASTHEAD, 1);
    // A page is a scroll offset of 6 * 18 = 108 pixels into one long text: page 0 starts at 0,
    // page 2 at 216.
    form.textLay_->Draw(g, 47, wnd.boxTop + 9, form.page_ * NEWS_LINES * NEWS_LINE_STEP);
    GameView::AddTouch(GameView::ID_DLGCMD, TouchOption::Create(TouchOption::FLAG_MIN_PRIORITY));
}

bool TYPE_NEWS_Update(SubForm& form) {
    const int pages = form.State<EventPages>().pagesNum_;
    form.frame_ = (form.frame_ + 1) % 20;
    // A text of no line has no page to turn to; the select key closes it.
    if (pages > 0) form.page_ = StepLeftRight(form.page_, pages);
    const bool turns = IsDecidePressed() || IsHurryHeld();
    // Decide or hurry goes forward and closes the window only on the last page, while back closes
    // it on any page. With no pages the test fails, so the same keys close it at once.
    if (turns && form.page_ + 1 < pages) {
        form.page_++;
    } else if (turns || IsBackPressed()) {
        // Counting on closing keeps the issue number steady while the pages are being drawn.
        SaveInt(SAVEI_NEWS_COUNT)++;
        form.Pop();
    }
    return true;
}

}  // namespace

// Loads the scene for a page and keeps just one kind loaded at a time. `eventIds_` and
// `resEvents_` must be set up before the call.
void SubForm::SetEvent(int index) {
    const int kind = eventIds_[index];
    // The early return leaves `frame_` as it is, so the next text of the same kind appears in full
    // at once instead of being uncovered.
    if (resEvents_[kind]) return;  // Pages of one kind run on as one picture.

    for (Ref<ResourceManager>& scene : resEvents_) {
        if (scene) scene->Dispose();
        scene = nullptr;
    }
    // The kind is part of both names: kind 1 reads img1.inf and seb1.inf.
    resEvents_[kind] = Make<ResourceManager>(Concat("img", kind, ".inf"), Concat("seb", kind, ".inf"));
    constexpr int MODEL_VERSION = 3;
    resEvents_[kind]->Load(RecordStore::ReadRecord(RS_RESOURCE, RSRES_EVENT), MODEL_VERSION);

    frame_ = 0;
    // Windows other than the event scene may have no figures and so no array here.
    if (eventAnim_) eventAnim_.Fill(0);
    if (type_ != TYPE_EVENT) return;
    if (kind == EVENT_HAPPY) jingle_ = RESSOUND_SUCCESS;
    if (kind == EVENT_UNHAPPY) jingle_ = RESSOUND_FAILURE;
}

// Each page is written as kind, '&', text, with tabs between pages. "1&Won<tab>0&A & B" gives
// kinds 1 and 0 with the texts "Won" and "A & B". The argument is put in before the split, so a
// tab inside it would start another page.
Ref<SubForm> SubForm::MakeEvent(const String& message, const String& arg) {
    const Array<String> pages = app::Replace(message, arg).Split(u'\t');
    const auto event = Make<SubForm>(TYPE_EVENT);
    event->eventIds_ = Array<int>(pages.Length());
    event->State<EventPages>().eventTexts_ = Array<String>(pages.Length());
    event->eventAnim_ = Array<int>(FIGURES);
    for (int i = 0; i < pages.Length(); i++) {
        const int separator = pages[i].IndexOf(u'&');  // Any later one belongs to a name.
        event->eventIds_[i] = JInteger::ParseInt(pages[i].Substring(0, separator));
        event->State<EventPages>().eventTexts_[i] = pages[i].Substring(separator + 1);
    }
    return event;
}

Ref<SubForm> SubForm::MakeNews(int id, const String& arg) {
    const auto news = Make<SubForm>(TYPE_NEWS);
    news->text_ = app::Replace(App().newsTexts_[id], arg);
    news->textLay_ = Make<TextLayout>(false, false);
    TextLayout& layout = *news->textLay_;
    layout.SetSize(146, 106);
    layout.SetColor(COLOR_STORY_TEXT);
    layout.SetLineSpace(NEWS_LINE_SPACE);
    layout.SetText(news->text_);
    layout.Flush();

    // Lines are 18 apart with no gap after the last, so the gap is added back before dividing.
    // Seven lines are 7 * 18 - 6 = 120 high, and (120 + 6) / 18 = 7. Rounded up by six, that makes
    // 2 pages; a height of 0 makes none.
    const int lines = (layout.GetHeight() + NEWS_LINE_SPACE) / NEWS_LINE_STEP;
    news->State<EventPages>().pagesNum_ = (lines + NEWS_LINES - 1) / NEWS_LINES;
    return news;
}

void RegisterEventWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_EVENT}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_EVENT, {.init = TYPE_EVENT_Init, .draw = TYPE_EVENT_Draw, .update = TYPE_EVENT_Update});
    windows.Add(TYPE_NEWS, {.draw = TYPE_NEWS_Draw, .update = TYPE_NEWS_Update});
}

}  // namespace game
