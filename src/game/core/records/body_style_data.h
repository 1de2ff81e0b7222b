// BodyStyleData: a family of bodies, with the grade and level limits that research raises.
#pragma once

#include "game/core/base_data.h"

namespace game {

/// One line of "body_styles.txt".
class BodyStyleData : public BaseData {
public:
    static constexpr int ID_GT = 0;
    static constexpr int ID_SPORTS = 1;
    static constexpr int ID_RACING = 2;
    static constexpr int ID_RALLY = 3;

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit BodyStyleData(int id);
    /// `id` is the line's position.
    BodyStyleData(int id, const String& src);

    void Load(const String& src);
    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    String name_;
    String omit_;
    int icon_ = 0;
    /// The skill whose icon stands for mastery of the style.
    int masterly_ = 0;
    String explain_;

    int gradeLimit_ = 0;
    int levelLimit_ = FIRST_LEVEL_LIMIT;
    /// The highest level that any of the team's cars of this style has reached.
    int levelHigh_ = 1;

private:
    static constexpr int FIRST_LEVEL_LIMIT = 99;
};

}  // namespace game
