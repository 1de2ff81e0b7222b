// LineupManager: keeps the list of the maker's other games up to date, and picks those to recommend.
#pragma once

#include <vector>

#include "game/online/lineup_data.h"

namespace game {

/// Nothing that goes wrong here reaches the player, who then sees an older list or none.
class LineupManager : public Object {
public:
    using Entries = std::vector<Ref<LineupData>>;

    void Init() {}

    // Its block of the system save.
    void Load(const Bytes& data);
    Bytes Write() const;

    /// Refreshes the list, and picks `num` games with their pictures, or none. It blocks.
    void Start(int num);

    bool CheckShowableLineup() const { return !showLineups_.empty(); }
    const Entries& GetShowableLineups() const { return showLineups_; }

    /// Every game that can be recommended in the current language.
    const Entries& GetLineups();

    /// A line to a game: its product id, then an entry for each language. A damaged list changes nothing.
    void LoadLineupList(const Bytes& data);

    void UnloadImage();

private:
    void BuildLinkTemplate();
    void CountEveryGame(const Bytes& list);
    std::vector<int64_t> GetWeights();
    Entries Pick(int num);

    String appliLinkUrl_;  ///< The store page of a game, its id put in for "<0>".
    Entries lineupList_;
    std::vector<int> showCount_;  ///< By product id.
    Entries showLineups_;
};

}  // namespace game
