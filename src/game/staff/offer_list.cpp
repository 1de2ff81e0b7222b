// The recruitment list, which turns over by the hour.
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"
#include "game/core/util.h"
#include "game/screen/time_text.h"
#include "game/staff/staff.h"
#include "game/staff/time_manager.h"

namespace game::app {

namespace {

using People = Vector<Ref<Character>>;

/// Enough turns to fill a new list.
constexpr int FIRST_TURNS = 10;
constexpr int NOON = 12;

// Those who leave are drawn from the longest listed, those who join from the longest unlisted.
constexpr int LEAVER_CHOICE = 2;
constexpr int JOINER_CHOICE = 3;

/// Takes the whole hours off the list's clock, and returns them.
int64_t TakeElapsedHours() {
    int64_t& last = SaveLong(SAVEL_LAST_OFFER_TIME);
    if (last == 0) {
        const Array<int> today = GetCalendar();
        const int hour = today[CAL_HOUR] < NOON ? 0 : NOON;
        last = GetCalendarTime(today[CAL_YEAR], today[CAL_MONTH], today[CAL_DAY], hour, 0, 0, 0);
        return FIRST_TURNS;
    }
    const int64_t hours = (GetTimeMillis() - last) / TimeManager::HOUR;
    last = hours < 0 ? 0 : last + hours * TimeManager::HOUR;
    return std::max<int64_t>(hours, 0);
}

bool IsCandidate(const Character& chara) {
    return chara.IsStaff() && (!chara.team_ || chara.IsInPlayerTeam()) && chara.CheckOfferPass();
}

int DrawListSize() {
    const int rank = SaveInt(SAVEI_RANK);
    const int size = 4 + (rank > 10 ? 1 : 0) + (rank > 30 ? 1 : 0) + (rank > 50 ? 1 : 0);
    return size + Util::Random(2);
}

/// How many offers end: one each turn, and by chance more, the more people there are to offer.
int DrawTurnover(int64_t turns, int candidates, int listSize) {
    constexpr std::array EXTRA_BY_TENS{0, 120, 150, 180, 210};
    const int extra = At(EXTRA_BY_TENS, std::min<int64_t>(candidates / 10, std::ssize(EXTRA_BY_TENS) - 1));
    int turnover = 0;
    for (int64_t turn = 0; turn < turns && turnover < listSize; turn++) {
        turnover += 1 + (extra > 0 ? Util::Random(extra) / 100 : 0);
    }
    return std::min(turnover, listSize);
}

/// Bubbles people toward the front. `overtakes` need not be a strict ordering, so no library sort will do.
template <class Overtakes>
void BubbleForward(const People& people, Overtakes overtakes) {
    for (int settled = 0; settled < people.Size() - 1; settled++) {
        for (int index = people.Size() - 1; index > settled; index--) {
            if (overtakes(*people[index], *people[index - 1])) Util::ArrayChange(people, index, index - 1);
        }
    }
}

bool WasOfferedEarlier(const Character& chara, const Character& other) {
    return chara.offerTime_ < other.offerTime_;
}

bool DeservesOfferMore(const Character& chara, const Character& other) {
    return (chara.new_ && !other.new_) || WasOfferedEarlier(chara, other);
}

People SelectTrade(const People& people, bool drivers) {
    const People selected;
    for (const Ref<Character>& chara : people) {
        if (chara->IsDriver() == drivers) selected.Add(chara);
    }
    return selected;
}

Ref<Character> DrawFromFront(const People& people, int choice) {
    return people[Util::Random(std::min(people.Size(), choice))];
}

void EndOneOffer(const People& offered, const People& others) {
    const Ref<Character> leaver = DrawFromFront(offered, LEAVER_CHOICE);
    leaver->isOffer_ = false;
    offered.RemoveElement(leaver);
    others.Add(leaver);
}

/// Keeps the two trades in balance while there are people of both.
void MakeOneOffer(const People& offered, const People& others) {
    const bool driversLead = 2 * SelectTrade(offered, true).Size() > offered.Size();
    const People wanted = SelectTrade(others, !driversLead);
    const Ref<Character> joiner = DrawFromFront(wanted.IsEmpty() ? others : wanted, JOINER_CHOICE);
    joiner->ChangeState(Character::STATE_FINDED);
    joiner->AddOfferList();
    others.RemoveElement(joiner);
    offered.Add(joiner);
}

}  // namespace

void UpdateOfferList(int forceUpdate) {
    const int64_t turns = TakeElapsedHours() + forceUpdate;
    if (turns < 1) return;

    const Table<Character> candidates = SelectRecords(App().characters_, IsCandidate);
    const int listSize = DrawListSize();
    const int kept = listSize - DrawTurnover(turns, candidates.Length(), listSize);

    const People offered;
    const People others;
    for (const Ref<Character>& chara : candidates) {
        if (!chara->team_) (chara->isOffer_ ? offered : others).Add(chara);
    }
    BubbleForward(offered, WasOfferedEarlier);
    BubbleForward(others, DeservesOfferMore);

    while (offered.Size() > kept) {
        EndOneOffer(offered, others);
    }
    while (offered.Size() < listSize && !others.IsEmpty()) {
        MakeOneOffer(offered, others);
    }
}

}  // namespace game::app
