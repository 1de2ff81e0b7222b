// ComposeSelection: the materials that could be fed to a car or a part, and the five that the player has chosen.
#pragma once

#include <array>
#include <vector>

#include "framework/base/vector.h"
#include "game/core/data_pack.h"

namespace game {

class ComposeSelection {
public:
    static constexpr int SLOTS = 5;
    static constexpr int EMPTY = -1;

    struct Candidate {
        Ref<DataPack> pack;
        int available = 1;
        int chosen = 0;

        /// Locked by the player, or entered in the race for the hall of fame.
        bool IsProtected() const;
    };

    ComposeSelection() = default;
    /// The target is `parts` or, when that is null, `car`.
    ComposeSelection(Ref<Car> car, Ref<Parts> parts);

    int Count() const { return static_cast<int>(candidates_.size()); }
    const Candidate& operator[](int row) const { return At(candidates_, row); }
    /// Null for an empty slot.
    Ref<DataPack> GetSlot(int slot) const;
    bool IsAtLevelLimit() const;

    bool CanPutIn(int row) const;
    // Each returns the slot that it changed.
    int PutIn(int row);
    int TakeOut(int row);
    /// Empties the slots, and returns what they held; that is no longer available.
    Vector<Ref<DataPack>> Spend();

    // Of all the chosen materials.
    int GetExp() const;
    int64_t GetCost() const;
    /// Whether one is a car or a kit of rank A or better.
    bool HasPrecious() const;

    Ref<Car> car_;
    Ref<Parts> parts_;

private:
    std::vector<Candidate> candidates_;
    std::array<int, SLOTS> slots_{EMPTY, EMPTY, EMPTY, EMPTY, EMPTY};  ///< Rows of `candidates_`.
};

/// The rank of a packed car or kit; -1 for anything else.
int GetMaterialRank(const DataPack& pack);

}  // namespace game
