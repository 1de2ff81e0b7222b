// The layers of the main screen's picture, and what they share with its camera. Only `GameForm` calls these.
#pragma once

#include "game/core/coordinates.h"
#include "game/screen/game_form.h"

namespace game {

class Building;

/// How near to an edge of the view a dragged cursor makes it scroll.
inline constexpr int SCROLL_ZONE = 24;

/// The map cursor, in map units.
Int2 GetMapCursor();

/// Takes the cursor back from a touched point to the middle of the view.
void CenterCursor(GameForm& form);

/// In a build mode the cursor leads and the camera follows; otherwise the other way round.
void PanView(GameForm& form, int dx, int dy);

/// Where a map point shows on the game view.
Float2 MapToView(const GameForm& form, float x, float y);

/// Whether a finger is dragging the cursor of a build mode.
bool IsDraggingCursor(const GameForm& form);

/// Puts a sprite of the game package into the dynamic list, as one record.
app::SceneRecord& InsertSprite(int id, int depth, int seb, int frame, int x, int y, int layers = app::SCENE_ALL_LAYERS);

// Into the scene

/// What moves on and above a facility: its effects, gauges, balloons and building site.
void InsertFacilityExtras(GameForm& form, Building& facility, const GameForm::FrontClips& view);

/// The marks of the cursor, and of where one may build. True when the cursor is in play.
bool InsertCursorMarks(GameForm& form);

// Onto the scene, in map units

/// The pulsing target, and the facility about to be placed.
void DrawBuildTarget(GameForm& form, Graphics& g, bool cursorInPlay);

/// While a unique model is being placed, how many of it are left in stock, beside the cursor.
void DrawRemainingStock(const GameForm& form, Graphics& g);

/// The line of a path, and the fingers.
void DrawCursorAids(GameForm& form, Graphics& g);

// Onto the game view

/// The eggs, energy gauges and car boards, which follow their objects.
void DrawFollowers(GameForm& form, Graphics& g);
void DrawDragGuides(GameForm& form, Graphics& g);
void DrawBuildCaption(GameForm& form, Graphics& g);
void DrawProgramChart(GameForm& form, Graphics& g);

/// Moves the rank-point notice's frame counter on by one; returns the y of its number on this frame.
float AdvanceRankNotice(int& frame);

/// Darkens the whole game area; 255 is black.
void DrawBlackCover(Graphics& g, int alpha);

}  // namespace game
