// The framed list of prizes that several windows hand over at once, and the card of one prize.
#pragma once

#include "framework/base/rect.h"
#include "framework/base/vector.h"
#include "game/core/app_data.h"
#include "game/screen/window_rect.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class Character;
class DataPack;
class LotObject;
class SubForm;

/// A prize with the person who gives it, `character` -1 for nobody.
using PrizeRow = AudienceGift;

/// The list window of the lottery's boxes, centred in the box (bx, by, bw, bh). `frame` opens it from 0 up; the
/// window keeps the list's scroller in `swipeBox2_`, and sets `switch1_` once the list shows.
void DrawGetItemWindow(SubForm& form, Graphics& g, int bx, int by, int bw, int bh, int frame,
                       const Vector<Ref<LotObject>>& boxes);
/// The same for prizes that are given, not drawn. The two overloads stand for the one call whose last argument says
/// whether the list holds a lottery's boxes: here the type of the list says it.
void DrawGetItemWindow(SubForm& form, Graphics& g, int bx, int by, int bw, int bh, int frame,
                       const std::vector<PrizeRow>& rows);

/// Where the card of one prize lies when it is anchored at (x, y).
Rect GetPrizeCardRect(int x, int y, int anchor);
/// The card of one prize, anchored at (x, y). `box`, `chara` may be null; in the lottery counts are not shown. The
/// first takes the prize from the box; the first two draw without a giver.
void DrawGetItemBox(Graphics& g, int x, int y, const LotObject& box, bool lottery, int anchor);
void DrawGetItemBox(Graphics& g, int x, int y, const LotObject& box, const DataPack& data, bool lottery, int anchor);
void DrawGetItemBox(Graphics& g, int x, int y, const LotObject* box, const DataPack& data, bool lottery,
                    const Character* chara, int anchor);

/// A framed announcement with a title plate and a text that unrolls with the window's frame; returns its frame.
WindowRect DrawGetWindow(SubForm& form, Graphics& g, const String& caption, const String& title, const String& text,
                         bool push);

}  // namespace game
