/*
 * Chooses sprites and frames for a training while it plays and when it ends. A training with a
 * sprite of its own gets its end from `GetTrainingEndInfo`; when that yields nothing, the caller
 * turns to `GetFallbackEndPose`, which has an answer for every animation. Some sprites carry their
 * end poses in their last three frames, and `GetTainingMaxFrame` leaves those out of the playing
 * cycle.
 */
#include "game/staff/training_poses.h"

#include <array>

#include "framework/render/resource_manager.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/records/character.h"
#include "game/core/records/training_data.h"
#include "game/core/resources/body.h"

namespace game {
namespace {

/// Poses whose last three frames are end poses.
constexpr std::array WITH_END_FRAMES{
    RESBODY_TRAINING_BOOTCAMP, RESBODY_TRAINING_SAUNA,  RESBODY_TRAINING_ROPE, RESBODY_TRAINING_NASA,
    RESBODY_TRAINING_HIKING,   RESBODY_TRAINING_HIYOKO, RESBODY_TRAINING_MOON,
};
constexpr int END_FRAMES = 3;

bool HasEndFrames(int seb) {
    return std::ranges::find(WITH_END_FRAMES, seb) != WITH_END_FRAMES.end();
}

int GetFrameCount(int seb) {
    return App().resBody_->seb[seb]->GetMaxFrame();
}

/// By kind of end: the plain completion, the big bonus and no change, and whether each moves.
struct FallbackPoses {
    int animation;
    std::array<int, 3> sebs;
};

constexpr std::array<FallbackPoses, 4> FALLBACKS{{
    {TrainingData::ANIMATION_TRAINING, {RESBODY_TRAINING, RESBODY_TRAINING_HAPPY, RESBODY_TRAINING_SAD}},
    {TrainingData::ANIMATION_STUDY, {RESBODY_STUDY_HAPPY, RESBODY_STUDY_HAPPY, RESBODY_STUDY_SAD}},
    {TrainingData::ANIMATION_DANCE, {RESBODY_DANCE, RESBODY_DANCE_HAPPY, RESBODY_DANCE_SAD}},
    {TrainingData::ANIMATION_ARBEIT, {RESBODY_ARBEIT, RESBODY_ARBEIT_HAPPY, RESBODY_ARBEIT_SAD}},
}};
constexpr std::array OTHER_FALLBACK{RESBODY_STAND_L, RESBODY_HAPPY, RESBODY_SAD};

}  // namespace

int GetTainingMaxFrame(int seb, bool& loop) {
    // `loop` is cleared but never set here, so the caller must start it as true.
    if (seb == RESBODY_TRAINING_SIRAHA) loop = false;
    const int frames = GetFrameCount(seb);
    return HasEndFrames(seb) ? frames - END_FRAMES : frames;
}

std::optional<TrainingEnd> GetTrainingEndInfo(const TrainingData* training, int kind) {
    // A level-up has no training, and the animations up to this one have their ends in
    // `FALLBACKS`.
    if (!training || training->animation_ <= TrainingData::ANIMATION_ARBEIT) return std::nullopt;
    const int seb = training->GetSeb();
    if (seb == -1 || seb == RESBODY_TRAINING_PLANE) return std::nullopt;
    // Without end frames the shared training sprites serve. Frames 0 and 1 alternate, except for a
    // plain completion, which stands still on frame 0.
    if (!HasEndFrames(seb)) {
        if (kind == END_NO_CHANGE) return TrainingEnd{RESBODY_TRAINING_SAD, 0, 1};
        if (kind == END_BIG_BONUS) return TrainingEnd{RESBODY_TRAINING_HAPPY, 0, 1};
        return TrainingEnd{RESBODY_TRAINING, 0, 0};
    }
    // With 12 frames the end poses are 9 to 11: no change alternates 9 and 11, a big bonus 9 and
    // 10, and a plain completion holds 9.
    const int n = GetFrameCount(seb);
    if (kind == END_NO_CHANGE) return TrainingEnd{seb, n - 3, n - 1};
    if (kind == END_BIG_BONUS) return TrainingEnd{seb, n - 3, n - 2};
    return TrainingEnd{seb, n - 3, n - 3};
}

std::pair<int, bool> GetFallbackEndPose(int animation, int kind) {
    for (const FallbackPoses& poses : FALLBACKS) {
        // `kind` indexes the sprites directly, so it must be one of the `END_` values 0 to 2.
        if (poses.animation == animation) return {At(poses.sebs, kind), kind != END_DONE};
    }
    return {At(OTHER_FALLBACK, kind), kind != END_DONE};
}

void DrawTrainingStatus(Graphics& g, SubForm& /*form*/, const TrainingData& training) {
    constexpr int APART = 16;
    for (int status = 0; status < Character::STATUS_END; status++) {
        const int gain = training.effect_[status][TrainingData::EFFP_UP];
        const int size = std::abs(gain);
        // A size of 100 gives one arrow, 150 two and 151 three; a gain of 0 draws the name alone.
        const int arrows = size <= 100 ? 1 : size <= 150 ? 2 : 3;
        const int y = APART * status;
        car_windows::DrawText(g, LT(Character::STATUSNAME[status]), 0, y, car_windows::LABEL);
        for (int arrow = 0; arrow < arrows && gain != 0; arrow++) {
            car_windows::DrawCom(g, RESCOM_BARW, gain > 0 ? 0 : 2, 30 + 5 * arrow, y + 1);
        }
    }
}

}  // namespace game
