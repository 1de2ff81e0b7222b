// Popup messages: the one-line bands at the bottom of the screen, and the notices that wait for their turn.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class TextLayout;
}  // namespace quorvel

namespace game {

class Character;
class ItemData;

inline constexpr int POPUP_CHARA = 0;  ///< A band with a portrait.
inline constexpr int POPUP_PRIZE = 1;  ///< A band with room for a prize's icon.

/// The frames for which a message shows in full, unless it says otherwise.
inline constexpr int POPUP_LENGTH = 44;

/// A band of the stack. One struct with named members stands for the three-element entry (the layout, the seven
/// parameters from `frame` to `character`, the argument) and keeps its order; `text` keeps the text as it was given,
/// which the layout holds translated, for the test of an equal text.
struct PopupMessage {
    String text;
    Ref<TextLayout> layout;
    int frame = -1;
    int id = POPUP_CHARA;
    int length = POPUP_LENGTH;
    int key = -1;  ///< A message with a key replaces the older ones with that key.
    int wait = 0;  ///< Frames before it shows.
    bool animated = true;
    int character = -1;
    Array<int> arg;
};

/// A notice that comes out, after running its script row, once no message shows. These are saved.
/// One struct with named members stands for the seven-element entry of boxed values; the members keep its order.
struct PopupScript {
    Array<int> script;  ///< Empty for none.
    int id = POPUP_CHARA;
    String message;  ///< Empty for none.
    int character = -1;
    int key = -1;
    int length = POPUP_LENGTH;
    int priority = 0;
};

}  // namespace game

namespace game::app {

/// A text that is showing already is only wound back to `start`.
void AddPopupMessage(int id, const String& msg, int key, int start, int length, int wait, bool isAnimation = true,
                     int character = -1, const Array<int>& arg = nullptr);
void AddPopupMessage(int id, const String& msg, int wait = 0);
void AddPopupMessage(int id, const String& msg, int start, int length);
void AddPopupMessage(int id, const String& msg, const Ref<Character>& chara, int key, const Array<int>& arg,
                     int length);

void ClearPopupMessages();

/// These two cover the waiting notices as well. A key of -1 never matches.
void RemovePopupMessages(int key);
bool ExistPopupMessages(int key);

/// The last message with that key, or null.
Ref<PopupMessage> GetPopupMessage(int key);

/// Ages the messages by one tick.
void UpdatePopupMessage();

void DrawPopupMessage(Graphics& g, int bottom, bool fukidashi = false);

/// A single band that is not in the list.
void DrawPopupMessage(Graphics& g, int id, const String& text, int bottom);

void AddPopupScriptBuffer(const Array<int>& script, int popId, const String& popMsg, Ref<Character> chara, int key,
                          int length, int priority);

/// A notice's finished text, as it waits and is saved: the Japanese source with its arguments (joined by tabs), the
/// sentence translated whole into the current language, as English needs; in Japanese it is the source filled in.
String MakeNoticeText(const String& source, const String& args);

/// An argument of such a text that is written out only when it shows: `count` of the item as the item counts it, and
/// with `named` the item's name before it.
String MakeNoticeCount(const ItemData& item, int count, bool named);

/// A waiting notice's text as it shows. A finished text comes out as it was; one that an older game saved as its
/// source and arguments is translated into the current language.
String GetNoticeText(const String& kept);

}  // namespace game::app
