// The talk window, in which somebody speaks, or writes a letter, page by page.

#include "framework/base/boxed.h"
#include "framework/render/resource_manager.h"
#include "framework/text/font.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/resident.h"
#include "game/core/save_slots.h"
#include "game/core/util.h"
#include "game/screen/box_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/form_text.h"
#include "game/staff/staff.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

// The cells of a talk entry.
constexpr int CELL_SPEAKER = 0;
// An index into `talks_`, or `NO_TALK` when the conversation ends with this entry.
constexpr int CELL_NEXT = 1;
// This cell and those after it are pages, one to a cell.
constexpr int CELL_PAGES = 2;
constexpr int NO_TALK = -1;

constexpr int SPEAKER_SAVED = -1;  ///< The one in SAVEI_TALK_CHARA.
constexpr int SPEAKER_GUIDE = 0;
// This number and the next stand for a choice rather than a character. `MakeTalkForm` replaces
// them with the id of a crew member before the window is drawn.
constexpr int SPEAKER_ANY_MECHANIC = 22;
constexpr int SPEAKER_ANY_DRIVER = 23;

// SAVEI_TALK_TYPE. Any other value shows nothing.
constexpr int TALKTYPE_CONVERSATION = 0;
constexpr int TALKTYPE_LETTER = 1;

/// The `talk_` of somebody who has no resident's picture.
constexpr int NO_PORTRAIT = -1;

/// Where a talk stands: the page on show, the words that fill its blanks, and the talk that follows or `NO_TALK`;
/// the window keeps them here in place of its own `textIdx_`, `talkArg_` and `nextIndex_`.
struct TalkState {
    int textIdx_ = 0;
    String talkArg_;
    int nextIndex_ = 0;
};

// Only a null argument leaves the text untouched. An empty one still goes through the replacement.
String Filled(const String& text, const String& arg) {
    return arg.IsNull() ? text : app::Replace(text, arg);
}

// The saved slot may itself hold `SPEAKER_SAVED`, so the value is tested a second time and falls
// back to the guide. Without that, -1 would be used as an index into `characters_`.
int ResolveSavedSpeaker(int speaker) {
    if (speaker == SPEAKER_SAVED) speaker = SaveInt(SAVEI_TALK_CHARA);
    return speaker == SPEAKER_SAVED ? SPEAKER_GUIDE : speaker;
}

/// One of the wanted trade, else any member of a crew, else the guide.
int ChooseCrewMember(bool driver) {
    std::vector<int> fitting;
    std::vector<int> others;
    // Asked for a mechanic, this takes everyone without the driver flag as fitting. It does not
    // test for a mechanic's flag.
    for (const Ref<Character>& member : app::GetGroupMembers()) {
        (member->Check(Character::FLAG_DRIVER) == driver ? fitting : others).push_back(member->id_);
    }
    std::vector<int> candidates = fitting.empty() ? others : fitting;
    // The guide is added so that the list is never empty when a random place in it is drawn.
    if (candidates.empty()) candidates.push_back(SPEAKER_GUIDE);
    return At(candidates, Util::Random(static_cast<int>(candidates.size())));
}

void ShowPage(SubForm& form, int page) {
    // The page number and the text in the layout must change together, because `TYPE_TALK_Update`
    // works out the next page from the number. `page` has to be a valid index of `textAry_`.
    form.State<TalkState>().textIdx_ = page;
    form.textLay_->SetText(form.textAry_[page]);
}

void ReadEntry(SubForm& form, const String& entry) {
    // The blanks are filled before the split, so they may stand in any cell, but a tab inside the
    // argument would add a cell. An entry with the cells 0, -1, Hello and Bye lets the guide speak
    // two pages with no talk after them.
    const Array<String> cells = Filled(entry, form.State<TalkState>().talkArg_).Split(u'\t');
    form.humanCharaIndex_ = ResolveSavedSpeaker(JInteger::ParseInt(cells[CELL_SPEAKER]));
    form.State<TalkState>().nextIndex_ = JInteger::ParseInt(cells[CELL_NEXT]);
    // An entry needs at least three cells, since the first page is shown at once.
    form.textAry_ = Array<String>::From(cells.Span(CELL_PAGES, cells.Length() - CELL_PAGES));
    ShowPage(form, 0);
}

// Does the setup that both kinds of talk share. The argument is stored here because `ReadEntry`
// needs it at once, and again for each talk that follows in the chain. The caller still has to
// supply the speaker and the pages.
Ref<SubForm> MakeTalk(Ref<TextLayout> layout, const String& arg) {
    layout->SetSize(172, 60);
    layout->SetSpeed(TALK_SPEED);
    layout->SetColor(COLOR_TALK_TEXT);
    layout->SetLineSpace(4);
    const auto talk = Make<SubForm>(TYPE_TALK);
    talk->State<TalkState>().talkArg_ = arg;
    talk->textLay_ = std::move(layout);
    return talk;
}

void DrawFrame(Graphics& g, const String& title) {
    app::DrawWindow(g, 204, 132, 0, title, 0, 0);
    app::DrawBox(g, 26, 81, 213, 158);
    App().resCom_->DrawSeb(g, 166, 156, RESCOM_BOX_TAIL);
}

void DrawPage(SubForm& form, Graphics& g) {
    form.textLay_->Draw(g, 36, 90);
    // The mark appears only once the whole page is out, which is also when a key press leads on
    // instead of completing the text.
    if (form.textLay_->IsEnd()) DrawNextMark(g, 201, 151);
}

void DrawPortrait(const SubForm& form, Graphics& g, int resident) {
    app::DrawResident(g, 186, 179, RESRESIDENT_TALK, GetResidentFrame(RESRESIDENT_TALK, form.loopCounter_), resident);
}

int GetTalkingPose(const Character& speaker) {
    // This flag is tested first, so it decides the pose even for somebody who is a mechanic too.
    if (speaker.Check(Character::FLAG_CHINDON)) return RESBODY_A_STAND_D;
    return speaker.Check(Character::FLAG_MECHANIC) ? RESBODY_W_DOWN : RESBODY_STAND_L;
}

void DrawConversation(SubForm& form, Graphics& g, Character& speaker) {
    DrawFrame(g, LT("会話ウィンドウ"));
    DrawPage(form, g);
    g.SetColor(COLOR_TALK_TEXT);
    g.DrawString(speaker.name_, 104, 166, Graphics::ANCHOR_CENTER);
    if (speaker.talk_ == NO_PORTRAIT) {
        const int pose = GetTalkingPose(speaker);
        app::DrawChara(g, 186, 179, pose, app::GetBodyFrame(pose, form.loopCounter_), speaker, 0, -1);
    } else {
        DrawPortrait(form, g, speaker.talk_);
    }
}

void DrawRules(const TextLayout& text, Graphics& g) {
    constexpr int MOST_RULES = 10;
    for (int i = 0; i < MOST_RULES; i++) {
        // Each rule lies at the foot of a text line. With a line height of 12 and a step of 16
        // they fall at 103, 119, 135 and 151, and the next at 167 would leave the paper. The fixed
        // count of ten limits the loop for small steps.
        const int y = 91 + text.GetLineHeight() + i * text.GetLineStep();
        if (y > 157) break;
        DrawLine(g, 35, y, 205, y, COLOR_PAPER_RULE);
    }
}

void DrawSenderFigure(Graphics& g, int x, int y, Character& sender) {
    constexpr int SENDER_WITHOUT_BUST = 45;
    constexpr int FACING_LEFT = 3;
    // This sender is tested by id before anything else and gets the talking picture in place of
    // the bust.
    if (sender.id_ == SENDER_WITHOUT_BUST) {
        app::DrawResident(g, x, y, RESRESIDENT_TALK_R, 0, sender.talk_);
    } else if (sender.talk_ == NO_PORTRAIT) {
        app::DrawChara(g, x, y, RESBODY_BUSTUP, FACING_LEFT, sender, 0, -1);
    } else {
        app::DrawResident(g, x, y, RESRESIDENT_BUSTUP, FACING_LEFT, sender.talk_);
    }
}

/// An organisation signs with its name alone, a person with a small figure too.
void DrawSender(Graphics& g, Character& sender) {
    const String from = "From:";
    const bool personal = sender.organization_.IsNullOrEmpty();
    const String name = personal ? sender.name_ : sender.organization_;
    const int figureWidth = personal ? 20 : 0;
    const int fromWidth = g.GetFont()->StringWidth(from);
    // Centres the whole signature on x = 100. With widths of 30 for the label, 20 for the figure
    // and 50 for the name, the label starts at 50 and the name at 100, and the figure stands at
    // 90, in the middle of the gap between them.
    const int left = 100 - (fromWidth + figureWidth + g.GetFont()->StringWidth(name)) / 2;

    g.SetColor(COLOR_TALK_TEXT);
    g.DrawString(from, left, 166);
    g.DrawString(name, left + fromWidth + figureWidth, 166);
    if (personal) DrawSenderFigure(g, left + fromWidth + figureWidth / 2, 178, sender);
}

void DrawLetter(SubForm& form, Graphics& g, Character& sender) {
    constexpr int POSTMAN = 169;
    DrawFrame(g, LT("手紙ウィンドウ"));
    // The rules are drawn before the page so that the writing lies on top of them.
    DrawRules(*form.textLay_, g);
    DrawPage(form, g);
    DrawSender(g, sender);
    // The large picture is that of the postman, whoever the sender is; the sender appears only in
    // the signature.
    DrawPortrait(form, g, POSTMAN);
}

void TYPE_TALK_Draw(SubForm& form, Graphics& g) {
    GameView::AddTouch(GameView::ID_DLGCMD);
    // The look is read from the save slot at every draw and is not kept in the window.
    // `MakeTalkForm` does not set it, so it has to be right before the window is shown and stay so
    // while it is open.
    const int look = SaveInt(SAVEI_TALK_TYPE);
    if (look == TALKTYPE_CONVERSATION) DrawConversation(form, g, *App().characters_[form.humanCharaIndex_]);
    if (look == TALKTYPE_LETTER) DrawLetter(form, g, *App().characters_[form.humanCharaIndex_]);
}

bool TYPE_TALK_Update(SubForm& form) {
    form.textLay_->Frame();
    AdvanceNextMark();
    // The hurry key counts for as long as it is held, so holding it runs through pages and
    // following talks without further presses.
    if (!IsDecidePressed() && !IsHurryHeld()) return true;

    const TalkState& talk = form.State<TalkState>();
    // One press does one thing, in this order: complete the page, turn to the next, go on to the
    // following talk, close the window. With two pages, a press at the end of page 0 shows page 1,
    // and one at the end of page 1 looks for a following talk.
    if (!form.textLay_->IsEnd()) {
        form.textLay_->Flush();
    } else if (talk.textIdx_ + 1 < form.textAry_.Length()) {
        ShowPage(form, talk.textIdx_ + 1);
    } else if (talk.nextIndex_ != NO_TALK) {
        ReadEntry(form, App().talks_[talk.nextIndex_]);
    } else {
        form.Pop();
    }
    return true;
}

}  // namespace

Ref<SubForm> SubForm::MakeTalkForm(int msgId, const String& arg) {
    return MakeTalkForm(App().talks_[msgId], arg);
}

Ref<SubForm> SubForm::MakeTalkForm(const String& text, const String& arg) {
    const Ref<SubForm> talk = MakeTalk(Make<TextLayout>(true, false), arg);
    ReadEntry(*talk, text);
    // A reference, so that the choice below is written straight into the window. The choice is
    // made once, here, and so the same member speaks for the whole entry.
    int& speaker = talk->humanCharaIndex_;
    if (speaker == SPEAKER_ANY_MECHANIC || speaker == SPEAKER_ANY_DRIVER)
        speaker = ChooseCrewMember(speaker == SPEAKER_ANY_DRIVER);
    return talk;
}

Ref<SubForm> SubForm::MakeTalkForm(int characterIndex, const String& text, const String& arg) {
    const Ref<SubForm> talk = MakeTalk(Make<TextLayout>(), arg);
    talk->humanCharaIndex_ = characterIndex;
    talk->State<TalkState>().nextIndex_ = NO_TALK;
    // This text holds pages only, without cells for a speaker or a following talk: two parts with
    // a tab between them are two pages. The speaker comes from the caller and is used as given, so
    // it must be a real index of `characters_`.
    talk->textAry_ = Filled(text, arg).Split(u'\t');
    ShowPage(*talk, 0);
    return talk;
}

void RegisterTalkWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_TALK}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_TALK, {.draw = TYPE_TALK_Draw, .update = TYPE_TALK_Update});
}

}  // namespace game
