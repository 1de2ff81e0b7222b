// TrainingData: a training that raises a person's statuses, or a paid job.
#pragma once

#include <array>

#include "game/core/base_data.h"

namespace game {

class Character;

/// One line of "trainings.txt".
class TrainingData : public BaseData {
public:
    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    static constexpr int FLAG_INIT_FIND = 1;

    /// The rows of `effect_`, and the status that each trains.
    static constexpr int EFFECT_STR = 0;
    static constexpr int EFFECT_AGI = 1;
    static constexpr int EFFECT_TEC = 2;
    static constexpr int EFFECT_INT = 3;
    static constexpr int EFFECT_ANALYSIS = 4;
    static constexpr int EFFECT_CHR = 5;
    static constexpr int EFFECT_END = 6;
    static constexpr std::array TRAINING_TO_STATUS{0, 1, 2, 3, 4, 5};

    /// Its columns: the base gain, and the most that training can add to the status.
    static constexpr int EFFP_UP = 0;
    static constexpr int EFFP_MAX = 1;

    static constexpr int ANIMATION_TRAINING = 0;
    static constexpr int ANIMATION_STUDY = 1;
    static constexpr int ANIMATION_DANCE = 2;
    static constexpr int ANIMATION_ARBEIT = 3;
    static constexpr int ANIMATION_DRIVE = 4;
    static constexpr int ANIMATION_HIKING = 5;
    static constexpr int ANIMATION_CYCRING = 6;
    static constexpr int ANIMATION_BOOTCAMP = 7;
    static constexpr int ANIMATION_SIRAHA = 8;
    static constexpr int ANIMATION_ROPE = 9;
    static constexpr int ANIMATION_YOGA = 10;
    static constexpr int ANIMATION_HIYOKO = 11;
    static constexpr int ANIMATION_SAUNA = 12;
    static constexpr int ANIMATION_RESTORE = 13;
    static constexpr int ANIMATION_PLANE = 14;
    static constexpr int ANIMATION_NASA = 15;
    static constexpr int ANIMATION_MOON = 16;

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit TrainingData(int id);
    /// The line's own id replaces `id`.
    TrainingData(int id, const String& line);

    void Load(const String& line);
    int GetTiming() override;
    bool CheckTerm() override;
    bool CheckNotFind() override;
    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    void ChangeState(int state);
    /// Finds the training, announces it and runs its script.
    void Find();

    /// The animation that shows it; -1 when the car does.
    int GetSeb() const;
    /// The person's drawing offsets: {x, down, up}, a value of the caller's own rather than one shared array that
    /// every call refills.
    std::array<int, 3> GetOffset() const;
    int GetCost(const Character& chara) const;

    String name_;
    int icon_ = 0;
    Array<Array<int>> effect_;
    int animation_ = ANIMATION_TRAINING;
    /// Negative for a paid job.
    int cost_ = 0;
    /// The energy that it uses.
    int stamina_ = 0;
    int timing_ = 0;
    Array<Array<int>> termsScript_;
    Array<Array<int>> execsScript_;
    String explain_;

    int state_ = STATE_UNFINDED;
    bool new_ = false;
};

}  // namespace game
