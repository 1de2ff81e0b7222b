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

// What the texture id of a pose's sprite stands for. The ids between these are pictures of the body package.
inline constexpr int BODYTEX_HEAD = 0;    ///< The person's head; so is 1.
inline constexpr int BODYTEX_SHEET = 10;  ///< The person's body sheet; so is every higher id.

/// A body code below this counts the body package's pictures from `BODYTEX_SHEET` on.
inline constexpr int BODY_CODES_OF_PACKAGE = 100;

/// `sebId` is a `RESBODY_` pose and `flag` holds `PaintChara::FLAG_` bits. A `headDir` of -1 is the pose's own.
void DrawChara(Graphics& g, float x, float y, int sebId, int frame, Character& chara, int flag, int headDir);
void DrawOwner(Graphics& g, float x, float y, int sebId, int frame, Owner& owner);
/// `seb` is a `RESRESIDENT_` pose and `id` the resident's image.
void DrawResident(Graphics& g, float x, float y, int seb, int frame, int id);
void DrawResident(Graphics& g, float x, float y, int seb, int frame, Character& chara);

/// The level of the aura that a person shows under these `PaintChara::FLAG_` bits, or -1.
int GetShownAuraLevel(const Character& chara, int flag);

/// The flickering aura of a level, around someone who stands at (x, y) or, when `seated`, around a driver's head.
void DrawAura(Graphics& g, float x, float y, int level, bool seated);

/// The counts for which each frame of a pose lasts.
int GetBodyFrameDivisor(int seb);

/// The frame of a pose for a running counter; 0 for a pose whose frames last no count.
int GetBodyFrame(int seb, int frame);
/// The name of the body sheet in a team colour, such as "bodym_red"; its file adds ".png".
String GetBodyFile(int color, int gender);

}  // namespace game::app
