// LicenseData: a racing licence, which is won in an exam race and opens the events that require it.
#pragma once

#include "game/core/base_data.h"
#include "runtime/runtime.h"

namespace game {

class LicenseData : public BaseData {
public:
    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;  ///< The exam can be taken.
    static constexpr int STATE_ACQUIRE = 2;

    static constexpr int64_t FLAG_INIT_FIND = 1;
    static constexpr int64_t FLAG_NATIONAL = 2;

    /// Columns of `termRace_`: an event, and the place (from 1) to be reached in it.
    enum { TERM_ENTRY, TERM_PLACE };

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit LicenseData(int id);
    /// Reads the line with `Load`.
    explicit LicenseData(const String& src);

    /// The game state is reached as `App()`, so no static `apdat_` is kept.
    void Load(const String& src);

    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    /// Obtaining the licence finds the races that were waiting for it.
    void ChangeState(int state);

    /// Whether the exam may be offered.
    bool CheckAchievementTerm() const;

    String name_;
    int icon_ = 0;
    Array<Array<int>> termRace_;
    Array<Array<int>> termScript_;
    int cost_ = 0;
    int entry_ = -1;  ///< The exam race.
    int passTime_ = 0;
    int charaStaff_ = 0;
    int charaPresident_ = 0;
    Array<Array<int>> prizes_;
    Array<Array<int>> script_;  ///< Runs once the licence is obtained.
    String explain_;

    int state_ = STATE_UNFINDED;
    bool new_ = false;
    bool read_ = false;

    /// The ids of the events that require it.
    Array<int> grandprixs_;
    Array<int> freeRaces_;

private:
    void FindOpenedRaces() const;
};

namespace app {

/// Offers every licence whose conditions have come true.
void UpdateLicense();

}  // namespace app
}  // namespace game
