// TechnologyData: a line of research whose level the laboratory limits.
#pragma once

#include "game/core/base_data.h"

namespace game {

class Building;

/// One line of "technology.txt".
class TechnologyData : public BaseData {
public:
    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    static constexpr int FLAG_INIT_FIND = 1;

    static constexpr int ID_GT = 0;
    static constexpr int ID_SPORTS = 1;
    static constexpr int ID_RACING = 2;
    static constexpr int ID_RALLY = 3;

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit TechnologyData(int id);
    /// `id` is the line's position.
    TechnologyData(int id, const String& line);

    void Load(const String& line);
    int GetTiming() override;
    bool CheckTerm() override;
    bool CheckNotFind() override;
    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    void ChangeState(int state);
    void Find(bool popup = true);

    /// The highest level that `labo` allows; null stands for the team's best laboratory.
    int GetLevelLimit(const Ref<Building>& labo) const;
    int GetLevelMax() const { return levelMax_; }
    /// -1 at the last level.
    int GetLevelUpCost() const;
    /// A `level` of -1 is the present one.
    int GetReinforceValue(int level) const;

    String name_;
    int icon_ = 0;
    /// By laboratory level, the level that it allows; -1 for no more than the one before.
    Array<int> laboLevels_;
    /// By present level, the cost of the next; -1 for none.
    Array<int> levelCost_;
    /// What the technology strengthens (-1 for nothing), and by how much at its top level.
    int reinforceType_ = -1;
    int reinforceValue_ = 0;
    int timing_ = 0;
    Array<Array<int>> termsScript_;
    Array<Array<int>> findsScript_;
    String explain_;
    int levelMax_ = 0;

    int state_ = STATE_UNFINDED;
    bool new_ = false;
    int level_ = 0;
};

}  // namespace game
