// The hall of fame: its explanation, the scene in which a car enters it, and its list.

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/text/font.h"
#include "game/cars/car_record.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_lists.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/records/car_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/event.h"
#include "game/core/resources/sound.h"
#include "game/core/util.h"
#include "game/screen/car_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/paint_records.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/time_text.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

// ---- The explanation, which the opener puts in `text_` ----

void TYPE_FAME_EXPLAIN_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 188, 186, "殿堂ｸﾞﾗﾝﾌﾟﾘのご案内", 8, 24, 21, WNDFLAG_BOX);
    // The scale is made afresh on each pass and ends with it, so the halves do not multiply from
    // one trophy to the next and the notice below is drawn at full size.
    for (const int x : {90, 120, 150}) {
        const ScopedScale half(g, 0.5f);
        App().resCom_->DrawSebAnchor(g, x, wnd.boxTop - 2, RESCOM_FAME_TROPHY, 0,
                                     Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);
    }
    DrawNotice(form, g, wnd);
    DrawClosingCommand(form, g, wnd, LT("了解"));
}

bool TYPE_FAME_EXPLAIN_Update(SubForm& form) {
    ScrollNotice(form);
    // Without a key press the window stays open and Pop is not reached; with one, Pop's own result
    // is returned.
    return !(IsDecidePressed() || IsBackPressed()) || form.Pop();
}

// ---- The scene, of `car_` with `chara_` at the wheel ----

constexpr int CONFIRM_FRAME = 20;

// One twinkle, placed relative to the picture's top left corner and aged by one on each update.
struct Glint {
    int x = 0;
    int y = 0;
    int age = 0;

    // Each picture lasts two updates: ages 0 and 1 give frame 0, ages 2 and 3 give frame 1.
    int GetFrame() const { return age / 2; }
};

/// The glints that twinkle round the car, in place of the window's untyped `ary2_`.
struct FameScene {
    std::vector<Glint> glints;
};

// Valid once the window's init has made the array; the slot is dereferenced without a check.
ResourceManager& GetScene(const SubForm& form) {
    return *form.resEvents_[SubForm::EVENT_FAME];
}

void TYPE_FAME_EVENT_Init(SubForm& form) {
    // The array is indexed by event id, hence its size of EVENT_END although one slot is used
    // here. It and the id list are set before SetEvent, which is given 0, the place in that list.
    form.resEvents_ = Array<Ref<ResourceManager>>(SubForm::EVENT_END);
    form.eventIds_ = {SubForm::EVENT_FAME};
    form.SetEvent(0);
    form.jingle_ = RESSOUND_SUCCESS;
}

/// Anywhere in the picture but on the car.
Glint MakeGlint() {
    constexpr int CLEARANCE = 25;
    while (true) {
        const int x = Util::Random(182);
        const int y = Util::Random(107);
        // Points within 25 of (91, 82) are drawn again, compared as squares to avoid a root. (100,
        // 90) gives 81 + 64 = 145, below 625, and is refused; (91, 57) gives exactly 625 and is
        // kept.
        if ((91 - x) * (91 - x) + (82 - y) * (82 - y) >= CLEARANCE * CLEARANCE) return {x, y};
    }
}

// Ages the glints, drops the finished ones, then adds a new one on every fifth frame. The new one
// comes last so that it is first drawn at age 0.
void UpdateGlints(SubForm& form) {
    constexpr int INTERVAL = 5;
    std::vector<Glint>& glints = form.State<FameScene>().glints;
    for (Glint& glint : glints) {
        glint.age++;
    }
    const int frames = GetScene(form).seb[RESFAME_FLASH]->GetMaxFrame();
    // Keeps every frame number passed to the drawing below the animation's length. With 6 frames,
    // a glint goes when its age reaches 12.
    std::erase_if(glints, [frames](const Glint& glint) { return glint.GetFrame() >= frames; });
    if (form.frame_ % INTERVAL == 0) glints.push_back(MakeGlint());
}

bool TYPE_FAME_EVENT_Update(SubForm& form) {
    // The old value is compared, so the switch turns on in the update that brings `frame_` to 20,
    // and stays on.
    if (form.frame_++ == CONFIRM_FRAME - 1) form.switch1_ = true;
    form.UpdateConfetti();
    if (form.frame_ == 1) form.CreateConfetti();
    UpdateGlints(form);

    // Until the switch is on, the key is not even read, so an early press cannot skip the scene.
    if (!form.switch1_ || !IsDecidePressed()) return true;
    // The entry is made at the closing press, not when the scene opens. It is kept on the car's
    // data, where the list looks for it, and replaces any record already there.
    form.car_->GetData()->fameRecord_ = Make<CarRecord>(CarRecord::Type::Entry, *form.car_, form.chara_);
    return form.Pop();
}

/// It drops in, large and white.
void DrawSceneTitle(ResourceManager& scene, Graphics& g, int y, int age) {
    constexpr int FRAMES = 3;
    // Both easings run over the same 3 frames: at age 0 the title is fully white and twice its
    // size, at age 3 it has its own colours and size.
    const ScopedBlend flash(g, Graphics::BLEND_COLOR,
                            Graphics::GetColorOfRGB(255, 255, 255, Graph::Easing(255, 0, FRAMES, age, 80)));
    // The braces accept FRAMES because it is a constant that a float holds exactly; a variable int
    // would not compile here.
    const ScopedScale scale(g, Graph::Easing(2.0f, 1.0f, float{FRAMES}, static_cast<float>(age), 80.0f));
    scene.DrawSeb(g, WINDOW_MIDDLE, y, RESFAME_STR, Jp() ? 0 : 1);
}

void DrawSparkle(SubForm& form, Graphics& g, const Rect& picture) {
    // A glint may start right at the picture's edge, so it is clipped to keep it off the window's
    // frame.
    const ScopedClip clip(g, picture.X, picture.Y, picture.Width, picture.Height);
    for (const Glint& glint : form.State<FameScene>().glints) {
        GetScene(form).DrawSeb(g, picture.X + glint.x, picture.Y + glint.y, RESFAME_FLASH, glint.GetFrame());
    }
    form.DrawConffetti(g, picture.X, picture.Y, picture.Width, picture.Height);
}

void TYPE_FAME_EVENT_Draw(SubForm& form, Graphics& g) {
    constexpr int TITLE_FRAME = 3;
    constexpr int HEADING = 4;
    if (!app::IsTopForm(form)) return;
    const WindowRect wnd = form.DrawWindow(g, 206, 160, "イベント", 8, 8, 21, WNDFLAG_BOX);
    ResourceManager& scene = GetScene(form);
    const Rect bounds = app::GetBRectSeb(*scene.seb[RESFAME_BG], 0, 0, 0);
    // The picture takes its size from the background's bounds, while MakeGlint has its range and
    // the car's place as fixed numbers. A background of another size needs those changed too.
    const Rect picture(wnd.boxLeft + 4, wnd.boxTop + 4, bounds.Width, bounds.Height);

    scene.DrawSeb(g, picture.X, picture.Y, RESFAME_BG, 0);
    app::DrawCar(g, WINDOW_MIDDLE, wnd.boxTop + picture.Height - 11,
                 PaintCar(form.car_, HEADING, 0, 0, 0).SetLoop(form.frame_),
                 PaintChara(form.chara_, RESBODY_APPEALS, -1, 0, -1), 0, app::ALL_LAYERS);
    DrawSparkle(form, g, picture);
    // The age passed starts at 0 on frame 3, so the title has settled by frame 6.
    if (form.frame_ >= TITLE_FRAME) DrawSceneTitle(scene, g, wnd.boxTop + 29, form.frame_ - TITLE_FRAME);
    // The same switch lets the update answer the key, so the message, the mark and the touch area
    // appear just when a press begins to count.
    if (!form.switch1_) return;

    g.SetColor(COLOR_BLACK_TEXT);
    DrawLineInBox(g, LT("<0>が登録されました!!", form.car_->GetData()->GetName(0)), wnd.left + 5,
                  GetBoxFooterY(wnd.boxBottom), wnd.width - 9, Graphics::ANCHOR_CENTER);
    AdvanceNextMark();
    DrawNextMark(g, wnd.right - 5, wnd.bottom - 8);
    GameView::AddTouch(GameView::ID_KEYCLICK);
}

// ---- The list, of the bodies in `list1_` ----

constexpr int SHOW_FAMELIST_H = 7;

void TYPE_FAME_LIST_Init(SubForm& form) {
    // The list is fixed as the window opens: acquired bodies, with or without a record, ordered by
    // `sort_`, where equal values keep their table order. The ids kept are later used as indexes
    // into `carData_`.
    const Table<CarData> bodies =
        app::SelectRecords(App().carData_, [](const CarData& body) { return body.acquired_; });
    std::ranges::stable_sort(bodies, {}, [](const Ref<CarData>& body) { return body->sort_; });
    form.list1_ = Array<int>(bodies.Length());
    std::ranges::transform(bodies, form.list1_.begin(), [](const Ref<CarData>& body) { return body->id_; });
}

String GetDateText(int64_t time) {
    const Array<int> date = app::GetCalendar(time);
    // Pads with a zero, so a field of 3 reads 03. The tabs in the joined text separate the values
    // for <0>, <1> and <2>.
    const auto twoDigits = [&](int field) { return MyFormBase::Format(date[field], 2, u'0'); };
    return LT("<0>年<1>月<2>日",
              Concat(date[app::CAL_YEAR], "\t", twoDigits(app::CAL_MONTH), "\t", twoDigits(app::CAL_DAY)));
}

void DrawRecord(Graphics& g, const WindowRect& wnd, int y, const CarRecord& record) {
    constexpr int DATE_RIGHT = 10;
    constexpr int TROPHY_RIGHT = 85;
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(GetDateText(record.date_), wnd.boxRight - DATE_RIGHT, y + 3, Graphics::ANCHOR_RIGHT);
    // Set after the date is written, so it shrinks the trophy alone.
    const ScopedScale third(g, 0.34f);
    App().resCom_->DrawSebAnchor(g, wnd.boxRight - TROPHY_RIGHT, y, RESCOM_FAME_TROPHY, 0, Graphics::ANCHOR_RIGHT);
}

void DrawBody(Graphics& g, const WindowRect& wnd, int y, CarData& body) {
    constexpr int HEADING = 1;
    // A body with a record is shown in the colour and grade that the record holds; one without is
    // drawn from its plain data.
    if (const Ref<CarRecord>& record = body.fameRecord_) {
        app::DrawIcon(g, wnd.boxLeft + 10, y,
                      PaintCar(record->GetData(), HEADING, record->color_, record->grade_, false, 0, 0, 0, 0), false);
    } else {
        app::DrawIcon(g, wnd.boxLeft + 10, y, body, false);
    }
    g.SetColor(app::COLOR_FONT_BLACK);
    // The name is that of grade 0 even beside an icon of a higher grade, and matches the name
    // announced in the scene.
    g.DrawString(body.GetName(0), wnd.boxLeft + 35, y + 3);
    if (body.fameRecord_) {
        DrawRecord(g, wnd, y, *body.fameRecord_);
        return;
    }
    g.SetColor(app::COLOR_FONT_GRAY);
    g.DrawString(LT("未達成"), wnd.boxRight - 45, y + 3, Graphics::ANCHOR_CENTER);
}

void TYPE_FAME_LIST_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 218, 186, "殿堂入りした車", 8, 24, 8, WNDFLAG_BOX);
    const int count = form.list1_.Length();
    if (count > 0) DrawScroll(form, g, wnd, count, SHOW_FAMELIST_H, 0, -1);
    g.SetColor(app::COLOR_FONT_LIGHTBLUE);
    g.DrawString(LT("車種"), wnd.boxLeft + 10, GetBoxHeaderY(wnd.boxTop));
    g.DrawString(LT("達成日"), wnd.boxRight - 10, GetBoxHeaderY(wnd.boxTop), Graphics::ANCHOR_RIGHT);

    const ScopedFont font(g, 10);
    // Stops at the end of the list or after 7 rows. With 9 bodies scrolled by 2, it draws entries
    // 2 to 8; with 3 unscrolled, rows 0 to 2; an empty list leaves the headings alone.
    for (int row = 0; row < SHOW_FAMELIST_H && row + form.scrollValue_ < count; row++) {
        DrawBody(g, wnd, wnd.boxTop + 7 + 18 * row, *App().carData_[form.list1_[row + form.scrollValue_]]);
    }
}

bool TYPE_FAME_LIST_Update(SubForm& form) {
    return !IsBackPressed() || form.Pop();
}

}  // namespace

void RegisterFameWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_FAME_EVENT}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_FAME_EXPLAIN, {.draw = TYPE_FAME_EXPLAIN_Draw, .update = TYPE_FAME_EXPLAIN_Update});
    // These handlers are given by position, so they must stay in the order init, draw, update. The
    // explanation has no init and names its two instead.
    windows.Add(TYPE_FAME_EVENT, {TYPE_FAME_EVENT_Init, TYPE_FAME_EVENT_Draw, TYPE_FAME_EVENT_Update});
    windows.Add(TYPE_FAME_LIST, {TYPE_FAME_LIST_Init, TYPE_FAME_LIST_Draw, TYPE_FAME_LIST_Update});
}

}  // namespace game
