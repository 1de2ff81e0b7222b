// The owner's change of career: the choice, and the speech that announces it. Both hold the new career in `value1_`.

#include "framework/base/graph.h"
#include "framework/io/record_store.h"
#include "framework/render/resource_manager.h"
#include "framework/text/balloon.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/game_save.h"
#include "game/core/owner.h"
#include "game/core/records/career_data.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/event.h"
#include "game/core/resources/game.h"
#include "game/core/resources/sound.h"
#include "game/core/resources/title.h"
#include "game/core/save_slots.h"
#include "game/core/sounds.h"
#include "game/core/util.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/paint_records.h"
#include "game/staff/staff.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

// `career` is the position of a record in `careerData_`, and the returned reference points into
// that record, so it lasts only as long as the record keeps its name.
const String& GetCareerName(int career) {
    return App().careerData_[career]->name_;
}

// ---- The choice ----

// The values of `select_`.
constexpr int ROW_CAREER = 0;
// Touch areas send `VALUE_SELECT` plus the row, so these two numbers must match what the draw
// functions register and what the update compares with `select_`.
constexpr int ROW_COMMAND = 1;

// The title package lives in the shared app data, so it is loaded only when nobody has loaded it
// yet. `ReleaseTitlePackage`, the finish hook of this window, is the counterpart of this load.
void TYPE_CAREER_CHANGE_Init(SubForm& form) {
    if (!App().resTitle_) {
        App().resTitle_ = Make<ResourceManager>("img2.inf", "seb2.inf");
        App().resTitle_->Load(RecordStore::ReadRecord(RS_RESOURCE, RSRES_TITLE));
    }
    std::vector<int> careers;
    for (const Ref<CareerData>& career : app::Records(App().careerData_)) {
        careers.push_back(career->id_);
    }
    // `list1_` holds the ids in record order, and `value1_` is a position in that list. The choice
    // starts on the owner's present career, or on position 0 if no record has that id.
    form.list1_ = Array<int>::From(careers);
    const auto current = std::ranges::find(form.list1_, App().owner_->career_);
    form.value1_ = current == form.list1_.end() ? 0 : static_cast<int>(current - form.list1_.begin());
}

// An answer of yes hands the choice to the speech window. Any other answer, or none, falls through
// to the ordinary input below, so a refusal leaves this window open with the same career showing.
bool TYPE_CAREER_CHANGE_Update(SubForm& form) {
    if (TakeAnswer(form) == ANSWER_YES) {
        const auto speech = Make<SubForm>(TYPE_CAREER_EXEC);
        speech->value1_ = form.value1_;
        // The speech is pushed before this window pops, and `value1_` is copied first because the
        // speech has no other way to learn the choice.
        form.Push(speech);
        return form.Pop();
    }

    const int current = App().owner_->career_;
    // Left and right change the career only on the career row, and the decide key acts only on the
    // command row; pressing it on the career row does nothing.
    if (form.select_ == ROW_CAREER) {
        form.value1_ = StepLeftRight(form.value1_, form.list1_.Length());
    } else if (IsDecidePressed()) {
        if (form.value1_ == current) return form.Pop();
        Ask(form, LT("経歴を<0>から\n<1>へ変更します", GetCareerName(current) + "\t" + GetCareerName(form.value1_)));
    }
    return !IsBackPressed() || form.Pop();
}

// `DrawOwner` takes the whole owner, so the previewed career is written into the live one for the
// length of the call. `Finally` puts the real career back even if drawing throws; without it,
// merely browsing would change the owner. Nothing that saves or reads the career may run in
// between.
void DrawOwnerAs(const SubForm& form, Graphics& g, int x, int y, int career) {
    Owner& owner = *App().owner_;
    const int real = std::exchange(owner.career_, career);
    const Finally restore([&] { owner.career_ = real; });
    app::DrawOwner(g, x, y, RESBODY_O_STAND_R, app::GetBodyFrame(RESBODY_O_STAND_R, form.loopCounter_), owner);
}

void DrawCareerAndSkill(const SubForm& form, Graphics& g, const WindowRect& wnd, const CareerData& career) {
    const auto cell = [&](int index) {
        return app::GetEvenlyDivisionArea(wnd.boxLeft + 10, wnd.boxRight - 10, 6, index, 2, true);
    };
    // Everything in this row hangs from the bottom of the box: 102 pixels up here, while the story
    // below starts 81 pixels up. Moving one means checking the other.
    const int y = wnd.boxBottom - 102;
    const int careerRight = cell(0).right + 15;
    const ScopedFont font(g, 10);
    g.SetColor(app::COLOR_FONT_LIGHTBLUE);
    g.DrawString(LT("経歴"), cell(0).left, y);
    g.DrawString(LT("特技"), cell(1).left + 15, y);
    g.SetColor(app::COLOR_FONT_BLACK);
    DrawLineInBox(g, career.name_, careerRight - 60, y, 50, Graphics::ANCHOR_CENTER);
    g.DrawString(career.GetSKill()->name_, cell(1).right - 20, y, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);

    Seb& arrows = *App().resCom_->seb[RESCOM_BARW];
    // The same sway is subtracted from the left arrow and added to the right one, so the two move
    // apart and together. Both carry the career row as their touch value, so a touch on either
    // also names that row.
    const int sway = GetArrowSway(form.loopCounter_);
    const int value = GameView::VALUE_SELECT + ROW_CAREER;
    GameView::AddTouch(g, GameView::ID_ARROWPRESS_L, careerRight - 65 - sway, y + 4, arrows, BARW_LEFT, value);
    GameView::AddTouch(g, GameView::ID_ARROWPRESS_R, careerRight - 8 + sway, y + 4, arrows, BARW_RIGHT, value);
}

// Seven rules, 11 pixels apart, run from 72 to 6 pixels above the bottom of the box, like lined
// paper. The text is laid over them in an area that starts 81 pixels up and is 77 high, so it ends
// 4 pixels above the bottom.
void DrawCareerStory(Graphics& g, const WindowRect& wnd, const CareerData& career) {
    constexpr int RULES = 7;
    for (int rule = 0; rule < RULES; rule++) {
        const int y = wnd.boxBottom - 72 + 11 * rule;
        DrawLine(g, wnd.boxLeft + 8, y, wnd.boxRight - 8, y, COLOR_PAPER_RULE);
    }
    const ScopedFullSizeText fullSize;
    const ScopedFont font(g, 8);
    TextLayout::Draw(g, career.explain_, wnd.boxLeft + (Jp() ? 10 : 16), wnd.boxBottom - 81,
                     wnd.boxRight - wnd.boxLeft - (Jp() ? 18 : 10), 77, app::COLOR_FONT_BLACK, 3, 0);
}

void TYPE_CAREER_CHANGE_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 202, 220, "経歴の変更", 8, 8, 21, WNDFLAG_BOX);
    // `value1_` is only a position, so it goes through `list1_` to become the id that finds the
    // record.
    const CareerData& career = *App().careerData_[form.list1_[form.value1_]];
    App().resTitle_->DrawSebAnchor(g, WINDOW_MIDDLE, wnd.boxTop + 5, RESTITLE_TEAM_HEADER, 1, Graphics::ANCHOR_CENTER);
    DrawOwnerAs(form, g, wnd.boxLeft + 42, wnd.boxTop + 58, career.id_);
    DrawCareerAndSkill(form, g, wnd, career);
    DrawCareerStory(g, wnd, career);

    // For the career that the owner already has, a note takes the place of the command. Returning
    // here also leaves out the command's touch area, so there is nothing to tap.
    if (career.id_ == App().owner_->career_) {
        DrawFooter(g, wnd, LT("現在の経歴です"), app::COLOR_FONT_LIGHTBLUE);
        return;
    }
    const bool active = form.select_ == ROW_COMMAND;
    g.SetColor(app::COLOR_FONT_BLACK);
    const Rect command = form.DrawCommand(g, LT("この経歴にする"), WINDOW_MIDDLE, GetBoxFooterY(wnd.boxBottom),
                                          Graphics::ANCHOR_CENTER, active, false);
    AddTouchRect(g, GameView::ID_DLGCMD, command, GameView::VALUE_SELECT + ROW_COMMAND,
                 TouchOption::Create(TouchOption::FLAG_TOUCH_F_RECT));
}

// ---- The speech ----

constexpr int FADE_FRAMES = 10;
/// The silence before each line.
constexpr int PAUSE_FRAMES = 20;
/// Where a second press puts the line, past the end of the longest.
constexpr int SKIPPED_FRAME = 100;
// One full bob in draws. `DrawListener` divides by half of it, so a listener stands at offset 0
// for values 0 to 19 and one pixel lower for 20 to 39.
constexpr int BOB_PERIOD = 40;
constexpr int MOST_LISTENERS = 10;

// Shock and Reveal act on particular frames of their line, while Wave is worked out afresh on each
// frame.
enum class Gesture { None, Shock, Reveal, Wave };

struct SpeechLine {
    const char* text;  ///< "<0>" is the old career and "<1>" the new.
    // Updates for which the line stays up after the pause. With the default the page turns at
    // frame 20 + 60 = 80. A value above 80 would put the end past `SKIPPED_FRAME`, and a press
    // would no longer finish the line.
    int frames = 60;
    Gesture gesture = Gesture::None;
};

// `page_` indexes this table, and its last entry is the one that ends the speech. The size is
// written out, so taking a line away without lowering the 12 leaves an entry with a null text at
// the end.
constexpr std::array<SpeechLine, 12> SPEECH = {{
    {"皆さん、おはようございます"},
    {"今日は大切なお知らせがあります"},
    {"私の経歴についてですが…"},
    {"皆さんには<0>とお伝えしてきました"},
    {"しかし、よくよく考えてみると…"},
    {"どうやらそれは私の勘違いだったようです", 60, Gesture::Shock},
    {"私の本当の経歴は…", 80},
    {"<1>なのです!!", 80, Gesture::Reveal},
    {"どうしてこのような勘違いが起きたのか…"},
    {"それは私にもｻｯﾊﾟﾘ分かりませんが、"},
    {"今日からﾌﾚｯｼｭな気持ちで頑張りますので"},
    {"これからもよろしく", 60, Gesture::Wave},
}};

struct Listener {
    Ref<Character> person;
    int bob = 0;
    int shockLeft = 0;  ///< The draws for which a balloon still shows.
};

/// What the speech window keeps, in place of its `list1_` and `list2_` (the members who listen and their bobbing),
/// `qlist1_` (their "!?" balloons), `value2_` (the old career), `value3_` (the owner's pose) and `mode_` (the
/// phase); the lines are the constant `SPEECH`, in place of `object_`.
struct Assembly {
    // The phases run in this order and never go back. `frame_` restarts when the speech begins but
    // runs on into Done, where it drives the waving.
    enum class Phase { FadeIn, Speech, Done };
    enum class Pose { Standing, Surprised, Raised };

    std::vector<Listener> listeners;
    int oldCareer = 0;
    Phase phase = Phase::FadeIn;
    Pose pose = Pose::Standing;
};
using Phase = Assembly::Phase;
using Pose = Assembly::Pose;

// Members are dropped at random until ten are left. The removal works on a clone, which keeps the
// team's own list out of it.
void TYPE_CAREER_EXEC_Init(SubForm& form) {
    const Vector<Ref<Character>> staff = app::GetStaffs(-1).Clone();
    while (staff.Size() > MOST_LISTENERS) {
        staff.RemoveElementAt(Util::Random(staff.Size()));
    }
    Assembly& assembly = form.State<Assembly>();
    for (const Ref<Character>& person : staff) {
        // A random starting point for each listener keeps the row from bobbing in step.
        assembly.listeners.push_back({person, Util::Random(BOB_PERIOD)});
    }
    // Taken now because `Reveal` overwrites the owner's career partway through the speech, after
    // which the old one could not be read from the owner.
    assembly.oldCareer = App().owner_->career_;

    // `resEvents_` is indexed by the event's id, as the draw function does with `EVENT_HAPPY`, so
    // it needs `EVENT_END` slots even though only one event is used.
    form.resEvents_ = Array<Ref<ResourceManager>>(SubForm::EVENT_END);
    form.eventIds_ = {SubForm::EVENT_HAPPY};
    form.SetEvent(0);
}

// Out of every 40 frames, remainders 0 to 20 stand and 21 to 39 raise the arms.
Pose GetWavingPose(int frame) {
    return frame % 40 <= 20 ? Pose::Standing : Pose::Raised;
}

// Draws half as many times as there are listeners, but the same one can come up twice, so fewer
// may show a balloon. With ten listeners there are five draws and one to five balloons; with a
// single listener there are none.
void ShockListeners(std::vector<Listener>& listeners) {
    constexpr int BALLOON_FRAMES = 39;
    const int count = static_cast<int>(listeners.size());
    for (int i = 0; i < count / 2; i++) {
        At(listeners, Util::Random(count)).shockLeft = BALLOON_FRAMES;
    }
}

// Surprised from frame 1, raised from 20, standing from 40. The pose is set only on those frames
// and holds in between. A press during the pause moves the frame to exactly 20, so the career
// still changes and the jingle still plays.
void Reveal(const SubForm& form, Assembly& assembly) {
    if (form.frame_ == 1) assembly.pose = Pose::Surprised;
    if (form.frame_ == 2 * PAUSE_FRAMES) assembly.pose = Pose::Standing;
    if (form.frame_ != PAUSE_FRAMES) return;
    assembly.pose = Pose::Raised;
    App().owner_->career_ = form.value1_;
    app::PlayJingle(RESSOUND_LOTTERY_RESULT);
}

void Gesticulate(const SubForm& form, Assembly& assembly, Gesture gesture) {
    // Returning early matters: the last line of this function would reset the pose on each update
    // and undo what `Reveal` set on an earlier frame.
    if (gesture == Gesture::Reveal) return Reveal(form, assembly);
    if (gesture == Gesture::Shock && form.frame_ == PAUSE_FRAMES) ShockListeners(assembly.listeners);
    assembly.pose = gesture == Gesture::Wave ? GetWavingPose(form.frame_) : Pose::Standing;
}

// Each line passes through a silent pause up to frame 20, its text, and then the turn of the page.
// The gesture runs after a press has moved the frame, so it sees the same frame as the text does.
void Speak(SubForm& form, Assembly& assembly) {
    const SpeechLine& line = At(SPEECH, form.page_);
    const int end = PAUSE_FRAMES + line.frames;
    // A press in the pause brings the line up at once; a later one jumps to frame 100, which is at
    // or past the end of every line, so the page turns in this same update.
    if (IsDecidePressed()) form.frame_ = form.frame_ < PAUSE_FRAMES ? PAUSE_FRAMES : SKIPPED_FRAME;
    Gesticulate(form, assembly, line.gesture);

    const bool last = form.page_ + 1 == std::ssize(SPEECH);
    // A press on the update that reaches the pause jumps past it: the last line still ends the speech, not past it.
    if (form.frame_ == PAUSE_FRAMES || (last && form.frame_ > PAUSE_FRAMES)) {
        // The tab separates the values for "<0>" and "<1>". Both are passed for each line, whether
        // it uses them or not.
        form.text_ = LT(line.text, GetCareerName(assembly.oldCareer) + "\t" + GetCareerName(form.value1_));
        // Leaving here keeps the text on show while the window waits, and keeps `page_` from
        // running past the table.
        if (last) {
            assembly.phase = Phase::Done;
            return;
        }
    }
    if (form.frame_ >= end) {
        form.text_ = nullptr;
        form.frame_ = 0;
        form.page_++;
    }
}

// The career is written again because a press on the very update that reaches frame 20 jumps to
// 100, and `Reveal` then misses its step. The item is spent only here, and both changes come
// before the save so that it holds them together.
bool Conclude(SubForm& form) {
    App().owner_->career_ = form.value1_;
    App().itemData_[ItemData::ID_JOBCHANGE]->SubStock(1);
    app::AutoSave();
    return form.Pop();
}

bool TYPE_CAREER_EXEC_Update(SubForm& form) {
    Assembly& assembly = form.State<Assembly>();
    // Counting comes first, so after a reset to 0 the next update sees frame 1, the value on which
    // `Reveal` starts its surprise.
    form.frame_++;
    if (assembly.phase == Phase::Speech) {
        Speak(form, assembly);
    } else if (assembly.phase == Phase::Done) {
        assembly.pose = GetWavingPose(form.frame_);
        if (IsDecidePressed()) return Conclude(form);
    } else if (form.frame_ >= FADE_FRAMES) {
        assembly.phase = Phase::Speech;
        form.frame_ = 0;
    }
    return true;
}

void DrawBalloon(Graphics& g, const WindowRect& wnd, const String& text, int x, int y) {
    const auto balloon = Make<Balloon>(text, Balloon::COLOR_BLUE);
    balloon->WidthMax = wnd.width - 19;
    balloon->Draw(g, x, y);
}

// Drawing also moves the listener on: the balloon's count goes down and the bob advances here, so
// both run at the rate of draws, not updates. The bob advances in about eight draws out of ten,
// which makes the rhythm uneven.
void DrawListener(Graphics& g, const WindowRect& wnd, int x, Listener& listener) {
    constexpr int FROM_BEHIND = 7;
    const int y = wnd.boxBottom + listener.bob / (BOB_PERIOD / 2);
    if (listener.person->Check(Character::FLAG_DRIVER)) {
        app::DrawChara(g, x, y + 1, RESBODY_DRIVE, FROM_BEHIND, *listener.person, PaintChara::FLAG_NO_AURA, -1);
    } else {
        app::DrawChara(g, x, y, RESBODY_W_HEAD, 1, *listener.person, 0, -1);
    }
    if (listener.shockLeft > 0) {
        listener.shockLeft--;
        DrawBalloon(g, wnd, "!?", x, wnd.boxBottom - 15);
    }
    if (Util::Random(10) < 8) listener.bob = (listener.bob + 1) % BOB_PERIOD;
}

void DrawListeners(Graphics& g, const WindowRect& wnd, std::vector<Listener>& listeners) {
    // The listeners stand on the bottom edge of the box, so the clip cuts them off there instead
    // of letting them spill over the frame.
    const ScopedClip clip(g, wnd.boxLeft + 4, wnd.boxTop, wnd.boxWidth - 8, wnd.boxHeight - 4);
    const int count = static_cast<int>(listeners.size());
    for (int i = 0; i < count; i++) {
        DrawListener(g, wnd, app::GetEvenlyDivisionArea(wnd.boxLeft + 20, wnd.boxRight - 20, 0, i, count, true).center,
                     At(listeners, i));
    }
}

void TYPE_CAREER_EXEC_Draw(SubForm& form, Graphics& g) {
    Assembly& assembly = form.State<Assembly>();
    const WindowRect wnd = form.DrawWindow(g, 199, 129, "朝礼", 8, 8, 21, WNDFLAG_BOX);
    form.resEvents_[SubForm::EVENT_HAPPY]->DrawSeb(g, wnd.boxLeft + 2, wnd.boxTop + 2, RESHAPPY_SEB_BG, 0);
    App().resGame_->DrawSeb(g, WINDOW_MIDDLE, wnd.bottom - 36, RESGAME_PODIUM);
    // Three poses come from two bodies: Surprised is frame 1 of the sad one, Raised is frame 1 of
    // the happy one, and Standing is frame 0 of the happy one.
    const int pose = assembly.pose == Pose::Surprised ? RESBODY_O_SAD : RESBODY_O_HAPPY;
    app::DrawOwner(g, WINDOW_MIDDLE, wnd.bottom - 46, pose, assembly.pose == Pose::Standing ? 0 : 1, *App().owner_);
    if (!form.text_.IsNull()) DrawBalloon(g, wnd, form.text_, WINDOW_MIDDLE, wnd.bottom - 78);
    DrawListeners(g, wnd, assembly.listeners);

    if (assembly.phase == Phase::FadeIn) {
        // A black veil over the finished scene goes from alpha 255 towards 0 in ten frames. It is
        // drawn after everything else so that it covers the owner and the listeners too.
        const int veil = Graphics::GetColorOfRGB(0, 0, 0, Graph::Easing(255, 0, FADE_FRAMES, form.frame_, 0));
        FillRect(g, wnd.boxLeft + 3, wnd.boxTop + 3, wnd.boxWidth - 6, wnd.boxHeight - 6, veil);
    } else if (assembly.phase == Phase::Done) {
        DrawFooter(g, wnd, LT("経歴が変更されました"), app::COLOR_FONT_LIGHTBLUE);
        AdvanceNextMark();
        DrawNextMark(g, wnd.right - 5, wnd.bottom - 3);
    }
    GameView::AddTouch(GameView::ID_KEYCLICK);
}

void ReleaseTitlePackage(SubForm& /*form*/) {
    ReleasePackage(App().resTitle_);
}

}  // namespace

void RegisterCareerWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_CAREER_EXEC}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_CAREER_CHANGE, {TYPE_CAREER_CHANGE_Init, TYPE_CAREER_CHANGE_Draw, TYPE_CAREER_CHANGE_Update});
    windows.Add(TYPE_CAREER_EXEC, {TYPE_CAREER_EXEC_Init, TYPE_CAREER_EXEC_Draw, TYPE_CAREER_EXEC_Update});
    // Only the choice draws from the title package, so only the choice has a finish hook to
    // release it.
    windows.AddFinish({TYPE_CAREER_CHANGE}, ReleaseTitlePackage);
}

}  // namespace game
