// The rules that the body and the parts catalogue share: growth by level and grade, and the terms of appearance.
#pragma once

#include <array>

#include "framework/io/serializable.h"
#include "runtime/runtime.h"

namespace game::catalogue {

/// A stretch of levels, and the percentage of a full level bonus that is gained along it: a row [end, percent].
struct LevelBand {
    int end;
    int percent;
};

/// The one table for the equal statics `LEVELBONUS` of `CarData` and of `PartsData`, whose level bonuses both reckon
/// with it here.
inline constexpr std::array<LevelBand, 6> LEVELBONUS{{{10, 50}, {30, 50}, {99, 200}, {120, 50}, {150, 50}, {200, 50}}};

/// From this level on, each further one takes far more experience.
inline constexpr int STEEP_LEVEL = 99;

/// The first save format that holds a style's or type's level limit and record.
inline constexpr int LEVEL_LIMITS_VERSION = 27;

/// What `level` adds, given the `full` bonus. Past a level that depends on rarity and value class, gains count half.
int GetLevelBonus(int full, int level, int rare, int value);

/// The value class of a model whose line leaves it open.
int GetValueOfRank(int rank);

/// The experience that material gives at `grade`, when it gives `exp` at grade 0.
int GetComposeExp(int exp, int grade);

/// The percentage by which a value class raises fuel use.
int GetFuelRatio(int value);

/// `price` less the team's discount, cut to tens, and at least 1.
int64_t GetDiscountedPrice(int64_t price);

/// Whether any rank or technology level is asked for.
bool HasAppearTerm(int appearRank, const Array<int8_t>& appearTechnology);

/// Whether a shop model that is not on sale yet should be.
bool IsSaleDue(const Array<Array<int>>& saleTerms, bool found);

/// Notes the present for `grade`, if there is such an entry and it is still 0.
void NoteAcquireDate(const Array<int64_t>& dates, int grade);

/// The saved form of those dates. Reading clears them first, and leaves it at that for a save too old to hold them.
void WriteAcquireDates(OutputStream& os, const Array<int64_t>& dates);
void ReadAcquireDates(InputStream& stream, const Array<int64_t>& dates);

/// The format of the save that is being read.
int GetSaveVersion();

/// Entry `grade` of an evolution table; -1 once there is no next grade.
template <class Table>
Table::value_type GetEvolutionEntry(const Table& table, int grade) {
    return grade < std::ssize(table) ? At(table, grade) : -1;
}

/// {levels gained, experience afterwards} if a car or part gained `exp`. What is left at the level limit is lost.
template <class Thing>
std::array<int, 2> GetLevelUpInfo(const Thing& thing, int exp) {
    int level = thing.level_;
    int held = thing.exp_;
    while (exp > 0) {
        const int needed = thing.GetNextExp(level);
        if (needed == -1) break;
        held += exp;
        if (held < needed) break;
        exp = held - needed;
        held = 0;
        level++;
    }
    return {level - thing.level_, held};
}

}  // namespace game::catalogue
