// People: staff, passers-by, residents and the owner. The origin is at their feet.
#pragma once

#include "game/core/resources/body.h"
#include "game/core/resources/resident.h"
#include "game/screen/paint_records.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}  // namespace quorvel

namespace game::app {

/// `sebId` is a `RESBODY_` pose and `flag` holds `PaintChara::FLAG_` bits. A `headDir` of -1 is the pose's own.
void DrawChara(Graphics& g, float x, float y, int sebId, int frame, Character& chara, int flag, int headDir);
void DrawOwner(Graphics& g, float x, float y, int sebId, int frame, Owner& owner);
/// `seb` is a `RESRESIDENT_` pose and `id` the resident's image.
void DrawResident(Graphics& g, float x, float y, int seb, int frame, int id);
void DrawResident(Graphics& g, float x, float y, int seb, int frame, Character& chara);

/// The frame of a pose for a running counter.
int GetBodyFrame(int seb, int frame);
/// The name of the body sheet in a team colour, such as "bodym_red.png".
String GetBodyFile(int color, int gender);

}  // namespace game::app
