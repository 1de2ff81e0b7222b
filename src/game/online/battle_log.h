// BattleLog: one match race, which the player started or which another player ran against the player's snapshot.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class InputStream;
class OutputStream;
}  // namespace quorvel

namespace game {

class Car;
class Character;
class OnlineTeam;
class Owner;
class TeamData;

/// "My" is always the player's side.
class BattleLog : public Object {
public:
    enum class LogType { Offence = 0, Defence = 1 };

    /// How long an attack can be avenged.
    static constexpr int REVANGE_HOUR = 24;

    BattleLog() = default;
    explicit BattleLog(LogType type) : decision_(type == LogType::Offence), type_(type) {}

    /// The snapshot of a team whose league point is `score`.
    static String MakeInfo(const TeamData& team, int score, Ref<Owner> owner, Ref<Car> car, Ref<Character> driver,
                           const Array<int>& simulator);
    /// The owner of a snapshot; null, so that no face is shown, when it cannot be read.
    static Ref<Owner> MakeOwner(const String& info);

    /// Makes `team_` from `vsInfo_`.
    void UnpackInfo();

    /// In milliseconds.
    int64_t GetRevangeRemainTime() const;

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    int vsFriendid_ = 0;
    String vsInfo_;
    // Only an offence has these two: the player's snapshot and upload at the time.
    String myInfo_;
    Bytes data_;
    int result_ = 0;  ///< 1 when the player won.
    // Changes of league points.
    int myScore_ = 0;
    int vsScore_ = 0;
    int revengeScore_ = 0;    ///< What a defence came to in the end.
    bool isRevenge_ = false;  ///< `revengeScore_` has been booked.
    int64_t timestamp_ = 0;
    bool decision_ = false;
    bool sendScore_ = false;  ///< The server has the changes.
    bool sendLog_ = false;    ///< The server has the offence.
    int key_ = 0;             ///< With the two friend ids it names the log on the server.
    LogType type_ = LogType::Offence;
    bool new_ = false;

    // Not saved.
    bool read_ = false;
    Ref<OnlineTeam> team_;
};

}  // namespace game
