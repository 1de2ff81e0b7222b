// How the records of a scene that are more than a sprite are drawn. Only the scene list calls these.
#pragma once

#include "game/base/scene_list.h"

namespace game {
class Human;
}

namespace game::app {

/// A record with its fields by name.
struct SceneItem {
    int type;
    int id;
    int seb;
    int frame;
    int x;
    int y;
    int layer;
    MapChip* chip;  ///< May be null.
};

// Actors, and what rises from them. The record's id is the actor's index, and a balloon's frame is its age.

Human& GetSceneActor(const SceneItem& item);
void PaintActor(Graphics& g, const SceneItem& item);
void PaintNitroBoost(Graphics& g, const SceneItem& item);
void PaintResearchData(Graphics& g, const SceneItem& item);
void PaintGain(Graphics& g, const SceneItem& item);
void PaintSkillBalloon(Graphics& g, const SceneItem& item);
void PaintCasketBalloon(Graphics& g, const SceneItem& item);
void PaintExperience(Graphics& g, const SceneItem& item);
void PaintAttention(Graphics& g, const SceneItem& item);
void PaintAubPoint(Graphics& g, const SceneItem& item);
void PaintBullet(Graphics& g, const SceneItem& item);

// The marks of the base

void PaintTankGauge(Graphics& g, const SceneItem& item);
void PaintGarbageCan(Graphics& g, const SceneItem& item);
void PaintTransporter(Graphics& g, const SceneItem& item);
void PaintBuildTime(Graphics& g, const SceneItem& item);
void PaintLaboTime(Graphics& g, const SceneItem& item);
void PaintRaceCountdown(Graphics& g, const SceneItem& item);
void PaintWorkBar(Graphics& g, const SceneItem& item);
void PaintWorkTime(Graphics& g, const SceneItem& item);
void PaintIcon(Graphics& g, const SceneItem& item);
void PaintEggs(Graphics& g, const SceneItem& item);
void PaintValueBalloon(Graphics& g, const SceneItem& item);
void PaintWinningCar(Graphics& g, const SceneItem& item);
void PaintParkedCar(Graphics& g, const SceneItem& item);

}  // namespace game::app
