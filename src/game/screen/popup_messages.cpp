/*
 * Keeps a stack of short notices and slides them in and out as bands. AddPopupMessage appends to
 * the shared list, UpdatePopupMessage advances the counters and drops what has run out, and
 * DrawPopupMessage derives the bands' heights from the same counters, so drawing changes no state.
 * Index 0 is the oldest message and the lowest band. Buffered scripts sit in a second list and
 * share their keys with the messages. The notice functions separately pack a text with its
 * arguments and write it out in the current language.
 */
#include "game/screen/popup_messages.h"

#include <array>

#include "framework/base/boxed.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/text/language.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/game_pad.h"
#include "game/screen/game_view.h"

namespace game::app {

namespace {

// Shared by all messages without a key, so it never selects one for removal.
constexpr int NO_KEY = -1;
constexpr int DEFAULT_SPEAKER = 0;

constexpr int TEXT_COLOR = Graphics::GetColorOfRGB(30, 30, 30);
constexpr int TEXT_SIZE = 10;

constexpr int BAND_WIDTH = 240;
constexpr int BAND_HEIGHT = 17;
/// The lowest band shows whole; the others overlap.
constexpr int STACKED_HEIGHT = 15;

/// A band takes this many frames to grow before its full length, and as many to shrink after it.
constexpr int SLIDE_FRAMES = 6;

Ref<TextLayout> MakeLayout(const String& text) {
    const Ref<TextLayout> layout = Make<TextLayout>();
    layout->SetColor(TEXT_COLOR);
    layout->SetFontSize(TEXT_SIZE);
    layout->SetAnchor(Graphics::ANCHOR_MIDDLE);
    layout->SetSize(BAND_WIDTH, TEXT_SIZE);
    layout->SetText(text);
    // Mend: nothing ever types a band's layout, so without this a new text would stay hidden and the band show blank.
    layout->Flush();
    return layout;
}

// A length of 60 ends at frame 72; the message is removed once its frame goes past that.
int GetLastFrame(const PopupMessage& message) {
    return message.length + 2 * SLIDE_FRAMES;
}

/// The room that the message at `index` takes in the stack now; 0 while it does not show.
int GetHeight(int index) {
    const PopupMessage& message = *App().popupMessages_[index];
    if (message.wait >= 1) return 0;
    // This goes by the present index, so when the oldest message is removed, the next one becomes
    // the lowest band and takes the full height.
    const int full = index == 0 ? BAND_HEIGHT : STACKED_HEIGHT;
    if (!message.animated) return full;
    const int framesLeft = GetLastFrame(message) + 1 - message.frame;
    // With a length of 60 and a full height of 17, frame 3 gives 17 * 3 / 6 = 8, and so does frame
    // 70, with 3 frames left. In between, the minimum holds the band at 17. A start frame of -1
    // would give a negative height, which the last line raises to 0.
    const int grown = message.frame <= SLIDE_FRAMES ? message.frame : std::min(framesLeft, SLIDE_FRAMES);
    return std::max(full * grown / SLIDE_FRAMES, 0);
}

void DrawPortrait(Graphics& g, Character& speaker, float y) {
    constexpr float SCALE = 0.84f;
    g.PushMatrix(Matrix::Scale(SCALE, SCALE));
    const Finally restore([&] { g.PopMatrix(); });
    DrawChara(g, 226, y + BAND_HEIGHT, RESBODY_BUSTUP, 0, speaker, 0, -1);
}

void DrawBand(Graphics& g, const PopupMessage& message, float x, float y) {
    const bool prize = message.id == POPUP_PRIZE;
    App().resCom_->DrawSeb(g, x, y, RESCOM_NOTICE, prize ? 1 : 0);
    // The index holds because AddPopupMessage replaces a character of -1 with DEFAULT_SPEAKER for
    // this kind.
    if (message.id == POPUP_CHARA) DrawPortrait(g, *App().characters_[message.character], y);
    message.layout->Draw(g, x + (prize ? 30.0f : 8.0f), y + 4);
}

/// The newest is at the top. With `fukidashi` the bands take their room and draw nothing.
void DrawBands(Graphics& g, int x, int y, bool fukidashi) {
    // Going from newest to oldest draws each band over the lower edge of the one above it.
    for (int index = App().popupMessages_.Size() - 1; index >= 0; index--) {
        const int height = GetHeight(index);
        if (height == 0) continue;
        if (!fukidashi) DrawBand(g, *App().popupMessages_[index], static_cast<float>(x), static_cast<float>(y));
        y += height;
    }
}

void DrawShrunkBands(Graphics& g, int x, int y, float scale, bool fukidashi) {
    // The smaller the scale, the further down the stack starts: 0.8 moves it by 4 + 1 = 5.
    y += ToInt((1.0f - scale) * 21.0f) + 1;
    g.PushMatrix(Matrix::Scale(scale, scale));
    g.BeginLocalCoordination(x, y);
    // The two states are nested, so they are undone in the reverse order.
    const Finally restore([&] {
        g.EndLocalCoordination();
        g.PopMatrix();
    });
    DrawBands(g, x, y, fukidashi);
}

}  // namespace

void AddPopupMessage(int id, const String& msg, int key, int start, int length, int wait, bool isAnimation,
                     int character, const Array<int>& arg) {
    if (!App().popupMessageEnable_) return;
    for (const Ref<PopupMessage>& shown : App().popupMessages_) {
        // Only the text decides what a repeat is; id and key do not count. The message already
        // there keeps its other settings and is at most wound back: at frame 40, a start of -1
        // makes it slide in again. This path returns before the removal by key.
        if (shown->text != msg) continue;
        shown->frame = std::min(shown->frame, start);
        return;
    }
    // A new text under the same key replaces the old message, and also drops a buffered script
    // with that key.
    RemovePopupMessages(key);
    if (id == POPUP_CHARA && character == -1) character = DEFAULT_SPEAKER;
    App().popupMessages_.Add(Make<PopupMessage>(PopupMessage{.text = msg,
                                                             .layout = MakeLayout(msg),
                                                             .frame = start,
                                                             .id = id,
                                                             .length = length,
                                                             .key = key,
                                                             .wait = wait,
                                                             .animated = isAnimation,
                                                             .character = character,
                                                             .arg = arg}));
}

void AddPopupMessage(int id, const String& msg, int wait) {
    // Starting at -1, the first counted update brings the frame to 0, where the band still has no
    // height.
    AddPopupMessage(id, msg, NO_KEY, -1, POPUP_LENGTH, wait);
}

void AddPopupMessage(int id, const String& msg, int start, int length) {
    AddPopupMessage(id, msg, NO_KEY, start, length, 0);
}

void AddPopupMessage(int id, const String& msg, const Ref<Character>& chara, int key, const Array<int>& arg,
                     int length) {
    AddPopupMessage(id, msg, key, -1, length, 0, true, chara ? chara->id_ : -1, arg);
}

void ClearPopupMessages() {
    App().popupMessages_.Clear();
}

// Without the early return, one call with NO_KEY would clear every message that was added without
// a key.
void RemovePopupMessages(int key) {
    if (key == NO_KEY) return;
    const auto hasKey = [key](const auto& notice) { return notice->key == key; };
    std::erase_if(App().popupMessages_.List(), hasKey);
    std::erase_if(App().popupScriptBuffer_.List(), hasKey);
}

// A script that is still buffered counts too, so this can be true while GetPopupMessage returns
// null.
bool ExistPopupMessages(int key) {
    if (key == NO_KEY) return false;
    const auto hasKey = [key](const auto& notice) { return notice->key == key; };
    return std::ranges::any_of(App().popupMessages_.List(), hasKey) ||
           std::ranges::any_of(App().popupScriptBuffer_.List(), hasKey);
}

// Returns the newest match, or null. NO_KEY is not special here: it finds the newest message
// without a key.
Ref<PopupMessage> GetPopupMessage(int key) {
    Ref<PopupMessage> last;
    for (const Ref<PopupMessage>& message : App().popupMessages_) {
        if (message->key == key) last = message;
    }
    return last;
}

void UpdatePopupMessage() {
    const Vector<Ref<PopupMessage>>& messages = App().popupMessages_;
    // Going backwards, a removal shifts only entries that were already handled, so none is
    // skipped.
    for (int index = messages.Size() - 1; index >= 0; index--) {
        PopupMessage& message = *messages[index];
        // A wait of 3 lets the frame move at the third update; waits of 0 and 1 both let it move
        // at the first.
        if (--message.wait > 0) continue;
        if (++message.frame > GetLastFrame(message)) messages.RemoveElementAt(index);
    }
}

void DrawPopupMessage(Graphics& g, int bottom, bool fukidashi) {
    // An empty stack draws nothing, so it is not laid out either.
    if (App().popupMessages_.IsEmpty()) return;
    // The stack grows upwards from the bottom edge. With two full bands and a bottom of 200, the
    // top is 200 - 17 - 15 = 168; the newer band is drawn there and the older at 183, which ends
    // at 200.
    int top = bottom;
    for (int index = 0; index < App().popupMessages_.Size(); index++) {
        top -= GetHeight(index);
    }

    // Where the soft keys overlap the view, the bands lie between them.
    const bool overlapped = GamePad::GetInstance().GetMode() == GamePad::MODE_OVERLAP;
    GameView& view = GameView::GetInstance();
    const int left = overlapped ? view.GetSideSoftWidth() : 0;
    const int room = view.GetGameWidth() - 2 * left;
    // A view 300 wide with 40 taken on each side leaves 220, so the bands shrink to 220 / 240 of
    // their size. With 240 or more they are only moved in.
    if (overlapped && room < BAND_WIDTH) {
        DrawShrunkBands(g, left, top, static_cast<float>(room) / BAND_WIDTH, fukidashi);
    } else {
        DrawBands(g, left, top, fukidashi);
    }
}

// Draws a single band directly, with no entry in the stack, so it neither slides nor runs out: it
// shows for as long as the caller keeps drawing it.
void DrawPopupMessage(Graphics& g, [[maybe_unused]] int id, const String& text, int bottom) {
    const auto y = static_cast<float>(bottom);
    App().resCom_->DrawSebAnchor(g, 0, y, RESCOM_NOTICE, Graphics::ANCHOR_BOTTOM);
    g.PushFont(TEXT_SIZE);
    const Finally restore([&] { g.PopFont(); });
    g.SetColor(TEXT_COLOR);
    g.DrawString(text, 6, y - 4, Graphics::ANCHOR_BOTTOM);
}

// Parts the source from the arguments in a notice that an older game kept untranslated; no text of the game holds it.
constexpr char16_t NOTICE_ARGUMENTS = u'\x1f';

// Opens an argument that is written out only when the notice shows: a kind, an item id, a comma and a count.
constexpr char16_t NOTICE_COUNTED = u'\x1e';
constexpr char16_t COUNT_ONLY = u'c';
constexpr char16_t NAME_AND_COUNT = u'n';

// For item 12, count 5 and a name, this writes the opening mark, then "n12,5". WriteCounted reads
// the kind at index 1 and the id from index 2, so the two must change together.
String MakeNoticeCount(const ItemData& item, int count, bool named) {
    const std::array<char16_t, 2> opening{NOTICE_COUNTED, named ? NAME_AND_COUNT : COUNT_ONLY};
    return String(std::u16string_view(opening.data(), opening.size())) + String::Of(item.id_) + "," + String::Of(count);
}

namespace {

/// The count of an item in the current language, with its name before it when asked; an item that the tables no
/// longer hold shows as nothing.
String WriteCounted(const String& argument) {
    const int comma = argument.IndexOf(u',');
    // An argument that lacks the expected form is shown as it stands, while one whose numbers
    // cannot be parsed becomes empty.
    if (argument.Length() < 2 || comma == -1) return argument;
    int id = -1;
    int count = 0;
    try {
        id = JInteger::ParseInt(argument.Substring(2, comma - 2));
        count = JInteger::ParseInt(argument.Substring(comma + 1));
    } catch (const FormatException&) {
        return "";
    }
    const Ref<ItemData> item = id >= 0 && id < App().itemData_.Length() ? App().itemData_[id] : nullptr;
    if (!item) return "";
    const String counted = item->GetNumText(count);
    return argument[1] == NAME_AND_COUNT ? Language::LT(item->name_) + " " + counted : counted;
}

}  // namespace

String GetNoticeText(const String& kept) {
    // A null text, or one without the separator, is returned unchanged and is not translated here.
    const int split = kept.IsNull() ? -1 : kept.IndexOf(NOTICE_ARGUMENTS);
    if (split == -1) return kept;
    String args = kept.Substring(split + 1);
    if (args.IndexOf(NOTICE_COUNTED) != -1) {
        // Arguments are separated by tabs. Only those with the opening mark are rewritten, and the
        // rest are joined again in the same order, empty ones included, so that each keeps its
        // position.
        const Array<String> pieces = args.Split(u'\t');
        args = "";
        for (int index = 0; index < pieces.Length(); index++) {
            const String& piece = pieces[index];
            const bool counted = piece.Length() > 0 && piece[0] == NOTICE_COUNTED;
            args = args + (index == 0 ? "" : "\t") + (counted ? WriteCounted(piece) : piece);
        }
    }
    return Language::LT(kept.Substring(0, split), args);
}

// Builds the kept form and reads it back at once, so a notice shown now and one shown later from
// storage get their text in the same way. Null arguments count as empty, but the separator is
// still written, so the source does get translated.
String MakeNoticeText(const String& source, const String& args) {
    return GetNoticeText(source + String(std::u16string_view(&NOTICE_ARGUMENTS, 1)) + (args.IsNull() ? "" : args));
}

// Null arguments are replaced here, so a buffered entry holds an array and a text that are not
// null. Unlike AddPopupMessage, this does not look at popupMessageEnable_.
void AddPopupScriptBuffer(const Array<int>& script, int popId, const String& popMsg, Ref<Character> chara, int key,
                          int length, int priority) {
    const int nobody = popId == POPUP_CHARA ? DEFAULT_SPEAKER : -1;
    RemovePopupMessages(key);
    App().popupScriptBuffer_.Add(Make<PopupScript>(PopupScript{.script = script ? script : Array<int>(0),
                                                               .id = popId,
                                                               .message = popMsg.IsNull() ? "" : popMsg,
                                                               .character = chara ? chara->id_ : nobody,
                                                               .key = key,
                                                               .length = length,
                                                               .priority = priority}));
}

}  // namespace game::app
