// OnlineTeam: the opponent of a match race, from another player's snapshot or from the built-in table.
#pragma once

#include "game/core/game_tables.h"
#include "runtime/runtime.h"

namespace quorvel {
class GameDataRecord;
class InputStream;
class OutputStream;
}  // namespace quorvel

namespace game {

class Car;
class Character;
class OnlineTeamData;
class Owner;

/// A snapshot is five lines, each a tag, "|" and values separated by commas:
///
///     cm|name,colour,league point
///     ow|gender,head,career
///     dr|six statuses|skill,level,skill,level...
///     ca|body,drive,colour,grade,level|specs
///     sim|a power for each road type
class OnlineTeam : public Object {
public:
    /// How long a team that was attacked is left in peace, in milliseconds.
    static constexpr int64_t DEFENSED_INTERVAL = 10'800'000;
    static constexpr int SCORE_MAX = 5000;
    static constexpr int NO_FRIEND_ID = -1;

    /// An empty one, for a save or a snapshot to fill.
    OnlineTeam() : exist_(true) {}
    OnlineTeam(int friendId, String name, int leaguePoint, int color, Ref<Owner> owner, Ref<Car> car,
               Ref<Character> driver, const Array<int>& simulator);
    explicit OnlineTeam(const String& infoData) { UnpackInfo(infoData); }
    explicit OnlineTeam(const GameDataRecord& record);
    explicit OnlineTeam(Ref<OnlineTeamData> data) { Set(std::move(data)); }

    void Set(Ref<OnlineTeamData> data);
    void NewGame();

    String PackInfo() const;
    /// A snapshot that is incomplete, or names what this game lacks, throws FormatException.
    void UnpackInfo(const String& info);

    /// The whole of an owner, a car and a driver, as the server's column "d0" holds them.
    static Bytes PackUpload(const Owner& owner, const Car& car, const Character& driver);
    /// Reads them over those that the snapshot made.
    void UnpackUpload(const Bytes& data);

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    void DeserializeFinal();

    int chara_code = 0;
    int car_code = 0;
    Ref<OnlineTeamData> data_;  ///< Null for a real player's team.
    String name_;
    Ref<Owner> owner_;
    int color_ = 0;
    int friendId_ = 0;
    int league_ = 0;
    int leaguePoint_ = 0;
    int grain_ = 0;
    int64_t money_ = 0;
    Ref<Character> driver_;
    Ref<Car> car_;
    int64_t defensed_ = 0;  ///< When it was last attacked; 0 until the server was asked.
    bool exist_ = false;
    Array<int> carSpeck_;
    Array<int> simulator_ = Array<int>(ROAD_END);

private:
    void UnpackLine(const String& tag, const Array<String>& cells, const String& list);
    void UnpackDriver(const Array<String>& statuses, const String& skills);
    void UnpackCar(const Array<String>& cells, const String& specks);
    /// The owner as the team's driver, in the body that `donor` lends.
    Ref<Character> MakeOwnerDriver(const Character& donor) const;

    int deserialize_ = -1;  ///< The driver's id, between `Deserialize` and `DeserializeFinal`.
};

}  // namespace game
