// The contents of those balloons in the scene list that show more than a text. Each goes to `Balloon::SetSpace`.
#pragma once

#include "framework/text/balloon.h"

namespace game::app {

using namespace quorvel;

/// "+value", for `GOBJTYPE_SPECK_UP` and `GOBJTYPE_EXP_UP`.
Balloon::BalloonRender MakeGainPainter(int value);

/// The item that a car has picked up, for `GOBJTYPE_FUKIDASHI_CASKET`.
Balloon::BalloonRender MakeCasketPainter(int itemId);

/// The experience that a car has earned, for `GOBJTYPE_GET_EXP`. The number hops in the pop-up's frames 1 to 4.
Balloon::BalloonRender MakeExperiencePainter(int value, int popFrame);

/// A gauge of `attention` percent, for `GOBJTYPE_ATTENTION`.
Balloon::BalloonRender MakeAttentionPainter(int attention);

/// The grain that a hen lacks, for `GOBJTYPE_HENEGG_FUKIDASHI`.
Balloon::BalloonRender MakeGrainShortagePainter();

/// A facility's change of value, for `GOBJTYPE_VALUE_FUKIDASHI`; the digit set tells a loss from a gain.
Balloon::BalloonRender MakeValueChangePainter(int add);

}  // namespace game::app
